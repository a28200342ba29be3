#pragma once

#include "mask_edit.h"

#include <QDate>

// A nullable date editor that takes dates only as typed text "dd.MM.yyyy" (no
// calendar, no spin buttons). Typing is limited to that shape, whose dots come by
// themselves (see ShapeTypedDate), so the date can be typed as digits alone; the
// editor's own check flags a text that is not complete. The value is a date, or null for an
// empty text or one that is not a real date; it changes only when typed text is
// validated (leaving the editor, Enter) or the value is set, never on each
// keystroke. The context menu's "Очистити" empties the value.
class TypedDateEdit : public MaskEdit {
    Q_OBJECT
public:
    explicit TypedDateEdit(QWidget* parent = nullptr);

    // The value as a date; invalid when null.
    QDate date() const { return value().toDate(); }

    static constexpr const char* format = "dd.MM.yyyy";

protected:
    QVariant valueFromText(const QString& text) const override;
    QString textFromValue(const QVariant& value) const override;
    QString maskErrorText() const override;
    void shapeInput(QString& input, int& pos) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
