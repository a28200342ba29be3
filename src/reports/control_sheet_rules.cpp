#include "control_sheet_rules.h"

#include "data/tdm.h"
#include "report_layout.h"
#include "text_block.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int InventoryLines = 7;
constexpr double LineHeight = 6.0; // design height of a line, mm
constexpr double FirstLineTop = 201.2;
constexpr int LongName = 84;                // characters
constexpr int FirstCell = 17;               // cells are numbered by line, four per line
const QStringList Copies = {u""_s, u"R"_s}; // the left copy and the right one
constexpr double SmallestName = 5.0;        // points

// The longest names (a translation of 134 characters) need four lines at the designed 7 pt,
// more than the 9 mm a line gets when two of them share the form: such a name is set smaller,
// half a point at a time, until it fits its cell.
void fitName(ReportObject& cell, const QString& name) {
    const auto needed = [&](const FontSpec& font) {
        return TextBlock({{name}}, font, cell.rect.width() - 2 * ReportLayout::GapX, cell.hAlign,
                         cell.wordWrap, ReportLayout::GapX)
                   .height() +
               2 * ReportLayout::GapY;
    };
    while (cell.font.size > SmallestName && needed(cell.font) > cell.rect.height())
        cell.font.size -= 0.5;
}

void rptOtherOnStartReport(ReportTemplate& report, const TDM& dm) {
    QStringList names;
    for (int i = 1; i <= InventoryLines; ++i)
        names << (dm.mdOther->isActive() && dm.mdOther->currentStoredRow() >= 0
                      ? dm.mdOther->fieldText(u"name%1"_s.arg(i))
                      : QString());
    const QList<InventoryLine> lines = layOutInventoryLines(names);
    for (int i = 0; i < InventoryLines; ++i) {
        for (const QString& copy : Copies) {
            for (int cell = 0; cell < 4; ++cell) {
                ReportObject* obj =
                    report.findObject(u"Memo%1%2"_s.arg(FirstCell + 4 * i + cell).arg(copy));
                if (!obj)
                    continue;
                obj->visible = lines[i].visible;
                obj->rect.setTop(lines[i].top);
                obj->rect.setHeight(lines[i].height);
                if (cell == 1)
                    fitName(*obj, names[i]);
            }
        }
    }
}

} // namespace

QList<InventoryLine> layOutInventoryLines(const QStringList& names) {
    QList<double> k;
    for (int i = 0; i < InventoryLines; ++i)
        k << (names.value(i).size() > LongName ? 1.5 : 1.0);
    double sum = 0;
    for (double f : k)
        sum += f;
    if (sum != std::floor(sum)) {
        sum = 0;
        for (double& f : k) {
            f = std::floor(f + 0.5);
            sum += f;
        }
    }
    QList<InventoryLine> lines;
    double before = 0; // factors of the lines above
    for (int i = 0; i < InventoryLines; ++i) {
        InventoryLine line{FirstLineTop + LineHeight * i, LineHeight, true};
        if (i >= 2)
            line = {FirstLineTop + LineHeight * before, LineHeight * k[i], true};
        before += k[i];
        lines << line;
    }
    lines.last().visible = sum <= InventoryLines;
    return lines;
}

ReportRules controlSheetRules() {
    ReportRules rules;
    rules.onStartReport = rptOtherOnStartReport;
    return rules;
}
