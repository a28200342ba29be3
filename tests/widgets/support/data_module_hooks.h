#pragma once

#include "data/mem_table.h"
#include "data/wait_notice.h"

#include <QStringList>

// Test hooks on the data module (DM), each undone when it goes out of scope.

// A wait notice that records what it was asked: "show <text>" and "hide".
class RecordingNotice : public WaitNotice {
public:
    QStringList events;
    void initNotEnabled(const QString& text) override;
    void reset() override;
};

// Installs a wait notice in the data module.
class ScopedWaitNotice {
public:
    explicit ScopedWaitNotice(WaitNotice* notice);
    ~ScopedWaitNotice();
    ScopedWaitNotice(const ScopedWaitNotice&) = delete;
    ScopedWaitNotice& operator=(const ScopedWaitNotice&) = delete;

private:
    WaitNotice* fPrevious;
};

// Replaces the territory catalogue's filter (for a slow or failing one); the data module's
// own filter comes back at the end.
class ScopedTerritoryFilter {
public:
    explicit ScopedTerritoryFilter(TMemTable::FilterFn filter);
    ~ScopedTerritoryFilter();
    ScopedTerritoryFilter(const ScopedTerritoryFilter&) = delete;
    ScopedTerritoryFilter& operator=(const ScopedTerritoryFilter&) = delete;
};
