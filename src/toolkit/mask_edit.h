#pragma once

#include <QLineEdit>
#include <QVariant>

class FieldBinding;
class QRegularExpressionValidator;
class TMemTable;

// What a validate handler receives and may change: the text to keep, whether it
// is in error and the error's text.
struct EditValidation {
    QVariant displayValue;
    bool error = false;
    QString errorText;
    // Set by a handler that refused the text with a message of its own: the focus stays in
    // the editor even when the display value is the typed one (an emptied editor).
    bool rejected = false;
};

// A single-line text editor that can be bound to a table field, with an
// optional regular-expression mask, upper-casing, and a validate event.
//
// Value: the text, null while the text is empty; it follows every change of the
// text and is written into the bound field at once. editValueChanged fires only
// on a real change.
//
// Mask: typing is limited to text that can still become a match of the whole
// expression, so nothing longer than the expression allows can be entered.
// Upper case: letters are stored and shown in upper case however they are typed
// or pasted.
//
// Validation: when the user has changed the text since the editor last received
// the focus or was last validated, leaving the editor (Tab, a mouse press that
// would focus another control, any other focus change) or pressing Enter raises
// validate. The mask flags text that is not a complete match, never the empty
// text. A handler may clear the error and change the display value (empty the
// editor). The typed text is rejected when an error remains, the handler
// replaced it or marked it rejected: the focus stays in the editor, and a mouse
// press that caused the validation is dropped, so the control under the mouse
// neither acts on it nor stays pressed. An untouched editor raises nothing, nor one emptied by a
// handler and then left untouched.
class MaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget* parent = nullptr);
    ~MaskEdit() override;

    // An empty pattern removes the mask.
    void setMask(const QString& pattern);
    QString mask() const;
    void setUpperCase(bool on);
    bool upperCase() const { return fUpperCase; }

    // Binds the editor to a field (the editor shows its value at once; a text
    // field's width limits the text) or detaches it (unbind()).
    void bind(TMemTable* table, const QString& field);
    void unbind();
    bool isBound() const;

    QVariant value() const { return fValue; }
    // Shows the value and writes it into the bound field.
    void setValue(const QVariant& value);

    // Whether the user changed the text since the editor last received the focus
    // or was last validated.
    bool isChangedSinceValidation() const { return fChanged; }
    // Validates a changed text (see above); false when the text was rejected.
    bool validateEdit();

signals:
    void validate(EditValidation& validation);
    void editValueChanged();

protected:
    // How text and value convert; a subclass with another kind of value overrides
    // them.
    virtual QVariant valueFromText(const QString& text) const;
    virtual QString textFromValue(const QVariant& value) const;
    // Text the mask accepts as it is when validated (the empty text always).
    virtual bool maskAccepts(const QString& text) const;
    virtual QString maskErrorText() const;
    // Reshapes what is typed or pasted before the mask looks at it, moving the cursor with it:
    // upper case when that is set; a subclass with a shape of its own extends it.
    virtual void shapeInput(QString& input, int& pos) const;
    // Whether the value follows each change of the text or only validated text.
    void setValueFollowsText(bool on) { fValueFollowsText = on; }

    // Takes the value: writes it into the bound field and reports a real change.
    void commitValue(const QVariant& value);

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setChanged(bool changed);
    void showFieldValue(const QVariant& value);
    void onTextChanged(const QString& text);
    bool pressMovesFocusAway(const QWidget* target) const;
    // Text the mask can still complete (the empty text too); any text without a mask.
    bool maskAllows(const QString& text) const;
    void showError(const QString& text);

    class Validator;
    Validator* fValidator;
    FieldBinding* fBinding;
    QVariant fValue;
    bool fUpperCase = false;
    bool fValueFollowsText = true;
    bool fChanged = false;
    bool fValidating = false;
    bool fShowing = false; // the text is being set from the value
};
