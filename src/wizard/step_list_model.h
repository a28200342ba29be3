#pragma once

#include "data/table_model.h"

// The step list's rows: the step's picture (by ImageIdx) and its caption (PageName). A screen
// reader hears the caption in both cells; the picture's number means nothing to a listener.
class StepListModel : public TableModel {
    Q_OBJECT
public:
    static constexpr int pictureColumn = 0;
    static constexpr int captionColumn = 1;

    // The table is the process catalogue; it must outlive the model.
    explicit StepListModel(TMemTable* process, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
