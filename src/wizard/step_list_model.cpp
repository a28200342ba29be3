/*
 * Shows the process table's ImageIdx and PageName columns; for accessible text any cell answers
 * with the caption column's trimmed display text, while other roles pass through unchanged.
 */
#include "step_list_model.h"

using namespace Qt::StringLiterals;

StepListModel::StepListModel(TMemTable* process, QObject* parent)
    : TableModel(process, {u"ImageIdx"_s, u"PageName"_s}, parent) {
}

QVariant StepListModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::AccessibleTextRole && index.isValid())
        return TableModel::displayText(
                   TableModel::data(index.siblingAtColumn(captionColumn), Qt::DisplayRole))
            .trimmed();
    return TableModel::data(index, role);
}
