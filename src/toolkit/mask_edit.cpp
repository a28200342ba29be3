#include "mask_edit.h"

#include "data/mem_table.h"
#include "field_binding.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// The focus goes to another window, a drop-down or the menu bar and comes back: the field
// is not left.
bool leftForAMoment(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

} // namespace

// Gives the editor what is typed or pasted to reshape (upper case, a date's dots), then
// applies the mask.
class MaskEdit::Validator : public QValidator {
public:
    explicit Validator(MaskEdit* editor) : QValidator(editor), fEditor(editor) {}

    QRegularExpressionValidator expression;

    State validate(QString& input, int& pos) const override {
        fEditor->shapeInput(input, pos);
        if (expression.regularExpression().pattern().isEmpty())
            return Acceptable;
        return expression.validate(input, pos);
    }

private:
    const MaskEdit* fEditor;
};

MaskEdit::MaskEdit(QWidget* parent)
    : QLineEdit(parent), fValidator(new Validator(this)), fBinding(new FieldBinding(this)) {
    setValidator(fValidator);
    connect(this, &QLineEdit::textEdited, this, [this] { setChanged(true); });
    connect(this, &QLineEdit::textChanged, this, &MaskEdit::onTextChanged);
    connect(fBinding, &FieldBinding::fieldChanged, this, &MaskEdit::showFieldValue);
}

MaskEdit::~MaskEdit() {
    setChanged(false); // removes the application event filter
}

void MaskEdit::setMask(const QString& pattern) {
    fValidator->expression.setRegularExpression(QRegularExpression(pattern));
}

QString MaskEdit::mask() const {
    return fValidator->expression.regularExpression().pattern();
}

void MaskEdit::setUpperCase(bool on) {
    fUpperCase = on;
}

void MaskEdit::shapeInput(QString& input, int& /*pos*/) const {
    if (!fUpperCase)
        return;
    // Letter by letter, so that the length and the cursor stay as they are.
    for (QChar& c : input)
        c = c.toUpper();
}

void MaskEdit::bind(TMemTable* table, const QString& field) {
    const FieldDef& def = table->field(table->requireField(field));
    setMaxLength(def.isTextual() && def.width > 0 ? def.width : 32767);
    fBinding->bind(table, field);
}

void MaskEdit::unbind() {
    fBinding->unbind();
}

bool MaskEdit::isBound() const {
    return fBinding->isBound();
}

QVariant MaskEdit::valueFromText(const QString& text) const {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString MaskEdit::textFromValue(const QVariant& value) const {
    return value.isValid() ? value.toString() : QString();
}

bool MaskEdit::maskAccepts(const QString& text) const {
    if (text.isEmpty() || mask().isEmpty())
        return true;
    QString copy = text;
    int pos = 0;
    return fValidator->expression.validate(copy, pos) == QValidator::Acceptable;
}

QString MaskEdit::maskErrorText() const {
    return QCoreApplication::translate("Toolkit", "The edit value is invalid");
}

void MaskEdit::setValue(const QVariant& value) {
    {
        const bool wasShowing = fShowing;
        fShowing = true;
        setText(textFromValue(value));
        fShowing = wasShowing;
    }
    commitValue(valueFromText(text()));
}

void MaskEdit::commitValue(const QVariant& value) {
    const bool changed = !SameValue(value, fValue);
    fValue = value;
    fBinding->post(value);
    if (changed)
        emit editValueChanged();
}

void MaskEdit::showFieldValue(const QVariant& value) {
    const bool wasShowing = fShowing;
    fShowing = true;
    setText(textFromValue(value));
    fShowing = wasShowing;
    const bool changed = !SameValue(value, fValue);
    fValue = value;
    if (changed)
        emit editValueChanged();
}

void MaskEdit::onTextChanged(const QString& text) {
    if (!fShowing && fValueFollowsText)
        commitValue(valueFromText(text));
}

void MaskEdit::setChanged(bool changed) {
    if (changed == fChanged)
        return;
    fChanged = changed;
    // While a change waits for validation, a mouse press elsewhere is looked at
    // before it moves the focus.
    if (changed)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool MaskEdit::validateEdit() {
    if (!fChanged || fValidating)
        return true;
    fValidating = true;
    const auto done = qScopeGuard([this] { fValidating = false; });
    const QString typed = text();
    EditValidation validation{typed, !maskAccepts(typed), maskErrorText()};
    emit validate(validation);
    if (validation.error) {
        setFocus(Qt::OtherFocusReason);
        setChanged(true); // still to be validated, whichever way the focus came back
        showError(validation.errorText);
        return false;
    }
    const QString shown =
        validation.displayValue.isValid() ? validation.displayValue.toString() : QString();
    if (shown != text())
        setText(shown);
    commitValue(valueFromText(text()));
    setChanged(false);
    if (shown == typed && !validation.rejected)
        return true;
    setFocus(Qt::OtherFocusReason);
    return false;
}

void MaskEdit::showError(const QString& text) {
    QApplication::beep();
    QToolTip::showText(mapToGlobal(QPoint(0, height())), text, this);
}

void MaskEdit::focusInEvent(QFocusEvent* event) {
    // Coming back from another window or a menu is not receiving the focus anew.
    if (!leftForAMoment(event->reason()))
        setChanged(false);
    QLineEdit::focusInEvent(event);
}

void MaskEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (leftForAMoment(event->reason()))
        return;
    // The focus went elsewhere by a way that was not looked at first (a program's
    // setFocus, a hidden page): validate once the focus change is over.
    if (fChanged)
        QTimer::singleShot(0, this, [this] { validateEdit(); });
}

void MaskEdit::keyPressEvent(QKeyEvent* event) {
    // Enter validates; a rejected text keeps the key here, an accepted one lets
    // it go on as usual (a dialog's default button).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !validateEdit()) {
        event->accept();
        return;
    }
    const QString before = text();
    const int cursor = cursorPosition();
    QLineEdit::keyPressEvent(event);
    // After an undone and redone replacement, the line edit's own undo steps no longer fit
    // its text: a character the mask refuses then leaves a text the mask cannot complete
    // (with a zero character in it) instead of the text before. The text before comes back.
    if (!maskAllows(text())) {
        setText(before);
        setCursorPosition(cursor);
    }
}

bool MaskEdit::maskAllows(const QString& text) const {
    if (mask().isEmpty())
        return true;
    QString copy = text;
    int pos = 0;
    return fValidator->expression.validate(copy, pos) != QValidator::Invalid;
}

bool MaskEdit::focusNextPrevChild(bool next) {
    if (!validateEdit())
        return true;
    return QLineEdit::focusNextPrevChild(next);
}

bool MaskEdit::pressMovesFocusAway(const QWidget* target) const {
    // The control a press focuses: the first enabled one that takes the focus by
    // a click, from the one under the mouse up to the window.
    for (const QWidget* w = target; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus))
            return w != this && !isAncestorOf(w);
        if (w->isWindow())
            break;
    }
    return false;
}

bool MaskEdit::eventFilter(QObject* watched, QEvent* event) {
    // Presses reach the window before any control: the focus has not moved yet.
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) ||
        !watched->isWindowType() || !fChanged || !hasFocus() || watched != window()->windowHandle())
        return QLineEdit::eventFilter(watched, event);
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    const QWidget* target = window()->childAt(window()->mapFromGlobal(global));
    if (!pressMovesFocusAway(target) || validateEdit())
        return QLineEdit::eventFilter(watched, event);
    return true; // dropped: its release finds no pressed control
}
