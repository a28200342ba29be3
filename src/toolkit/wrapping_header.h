#pragma once

#include <QHash>
#include <QHeaderView>

// A horizontal header with captions of its own (instead of the model's header texts), centred
// and wrapped at their section's width; the header grows to fit them. Sections cannot be
// moved or resized by the user and stretch over the view.
class WrappingHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit WrappingHeader(QWidget* parent = nullptr);

    void setCaption(int logicalIndex, const QString& caption);
    QString caption(int logicalIndex) const { return fCaptions.value(logicalIndex); }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    QHash<int, QString> fCaptions;
};
