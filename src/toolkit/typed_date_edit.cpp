/*
 * Fits MaskEdit to dates. The mask fixes the shape of what can be typed, and shapeInput hands each
 * edit to ShapeTypedDate. valueFromText and textFromValue convert between text and date through
 * the dd.MM.yyyy format.
 */
#include "typed_date_edit.h"

#include "date_typing.h"
#include "platform/date_format.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <memory>

using namespace Qt::StringLiterals;

TypedDateEdit::TypedDateEdit(QWidget* parent) : MaskEdit(parent) {
    setMask(u"\\d\\d\\.\\d\\d\\.\\d\\d\\d\\d"_s);
    setValueFollowsText(false);
}

QVariant TypedDateEdit::valueFromText(const QString& text) const {
    const QDate date = QDate::fromString(text, QLatin1StringView(format));
    // A complete text that is no real date, such as day 31 of month 02, gives a null value rather
    // than an error.
    return date.isValid() ? QVariant(date) : QVariant();
}

QString TypedDateEdit::textFromValue(const QVariant& value) const {
    // A null value shows as an empty text.
    return value.isValid() ? value.toDate().toString(QLatin1StringView(format)) : QString();
}

QString TypedDateEdit::maskErrorText() const {
    return QCoreApplication::translate("Toolkit", "Invalid Date");
}

void TypedDateEdit::shapeInput(QString& input, int& pos) const {
    ShapeTypedDate(input, pos);
}

void TypedDateEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The menu is deleted when the handler returns, after exec has closed it.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->addSeparator();
    QAction* clear = menu->addAction(QCoreApplication::translate("Toolkit", "Clear"));
    clear->setObjectName(u"clearDate"_s);
    // Greyed when the editor cannot be changed.
    clear->setEnabled(isEnabled() && !isReadOnly());
    // Setting a null value also empties the text through textFromValue.
    connect(clear, &QAction::triggered, this, [this] { setValue(QVariant()); });
    menu->exec(event->globalPos());
}
