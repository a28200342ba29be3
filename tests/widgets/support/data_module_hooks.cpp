/*
 * Records wait-notice calls as text, and swaps the data module's wait notice or territory filter
 * for the length of one scope.
 */
#include "data_module_hooks.h"

#include "data/tdm.h"

using namespace Qt::StringLiterals;

void RecordingNotice::initNotEnabled(const QString& text) {
    events << u"show "_s + text;
}

void RecordingNotice::reset() {
    events << u"hide"_s;
}

ScopedWaitNotice::ScopedWaitNotice(WaitNotice* notice) : fPrevious(DM->waitNotice()) {
    DM->setWaitNotice(notice);
}

ScopedWaitNotice::~ScopedWaitNotice() {
    DM->setWaitNotice(fPrevious);
}

ScopedTerritoryFilter::ScopedTerritoryFilter(TMemTable::FilterFn filter) {
    DM->mdKOATUU->setFilter(std::move(filter));
}

// The filter that was active before the constructor is not saved, so the module's own record
// filter is what comes back.
ScopedTerritoryFilter::~ScopedTerritoryFilter() {
    DM->mdKOATUU->setFilter(
        [](const TMemTable& t, int row) { return DM->mdKOATUUFilterRecord(t, row); });
}
