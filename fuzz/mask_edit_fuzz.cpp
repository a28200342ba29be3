// Any string of keys (characters, editing keys, selections, cut, paste, undo, redo) in the
// wizard's masked editors: after every key the text is still one its mask can complete and no
// longer than the editor allows. Where the typed text is then checked by a rule (a date, a
// post index), what the rule accepts is a complete match of the mask.
#include "fuzz_application.h"
#include "toolkit/mask_edit.h"
#include "toolkit/typed_date_edit.h"
#include "wizard/step200_page.h"
#include "wizard/step210_page.h"
#include "wizard/typed_value_rules.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

enum class Rule { None, Date, PostIndex };

struct Editor {
    const char* name;
    MaskEdit* edit;
    QString mask; // the mask the editor must keep its text within
    Rule rule;
};

// The wizard's editors with masks, as its pages set them up: telephones, post index, street
// name, a date, and an upper-case editor whose limit is its field's width.
QList<Editor>& editors() {
    static QList<Editor> list = [] {
        auto masked = [](const QString& mask) {
            auto* edit = new MaskEdit;
            edit->setMask(mask);
            return edit;
        };
        auto* upper = new MaskEdit;
        upper->setUpperCase(true);
        upper->setMaxLength(15);
        auto* date = new TypedDateEdit;
        return QList<Editor>{
            {"phones", masked(Step200Page::PhonesMask), Step200Page::PhonesMask, Rule::None},
            {"post index", masked(Step210Page::PostIndexMask), Step210Page::PostIndexMask,
             Rule::PostIndex},
            {"street name", masked(Step210Page::StreetNameMask), Step210Page::StreetNameMask,
             Rule::None},
            {"date", date, date->mask(), Rule::Date},
            {"upper case", upper, QString(), Rule::None},
        };
    }();
    return list;
}

struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
};

// Editing keys beside the characters typed.
constexpr Key kKeys[] = {
    {Qt::Key_Backspace, Qt::NoModifier},
    {Qt::Key_Delete, Qt::NoModifier},
    {Qt::Key_Left, Qt::NoModifier},
    {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_Home, Qt::NoModifier},
    {Qt::Key_End, Qt::NoModifier},
    {Qt::Key_Left, Qt::ShiftModifier},
    {Qt::Key_Right, Qt::ShiftModifier},
    {Qt::Key_Home, Qt::ShiftModifier},
    {Qt::Key_End, Qt::ShiftModifier},
    {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_X, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},
    {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_Y, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_Backspace, Qt::ControlModifier},
    {Qt::Key_Delete, Qt::ControlModifier},
    {Qt::Key_Left, Qt::ControlModifier},
    {Qt::Key_Return, Qt::NoModifier},
};

void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &up);
}

// One step of the key string: a character typed, an editing key, or new clipboard text.
void step(MaskEdit* edit, FuzzedDataProvider& input) {
    const int choice = input.ConsumeIntegralInRange<int>(0, 2 * int(std::size(kKeys)));
    if (choice < int(std::size(kKeys))) {
        press(edit, kKeys[choice].key, kKeys[choice].modifiers, QString());
    } else if (choice == int(std::size(kKeys))) {
        QApplication::clipboard()->setText(
            QString::fromStdString(input.ConsumeRandomLengthString(40)));
    } else {
        const QString typed = QString::fromStdString(
            input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(1, 4)));
        press(edit, Qt::Key_unknown, Qt::NoModifier, typed);
    }
}

[[noreturn]] void broken(const char* rule, const Editor& editor, const QString& text) {
    std::fprintf(stderr, "mask editor rule broken: %s\n  editor: %s\n  text: \"%s\"\n", rule,
                 editor.name, text.toUtf8().constData());
    std::abort();
}

// A letter whose capital is one character ("ß" has none: it stays as it is).
bool hasOwnCapital(QChar c) {
    return c.toUpper() != c;
}

QValidator::State maskState(const QString& mask, QString text) {
    if (mask.isEmpty())
        return QValidator::Acceptable;
    QRegularExpressionValidator validator{QRegularExpression(mask)};
    int pos = 0;
    return validator.validate(text, pos);
}

void checkText(const Editor& editor) {
    const QString text = editor.edit->text();
    if (text.size() > editor.edit->maxLength())
        broken("the text is no longer than the editor allows", editor, text);
    if (maskState(editor.mask, text) == QValidator::Invalid)
        broken("the text stays one its mask can complete", editor, text);
    if (editor.edit->upperCase() && std::any_of(text.cbegin(), text.cend(), hasOwnCapital))
        broken("an upper-case editor holds no letter that has a capital of its own", editor, text);
}

// The rule the page runs on the typed text once it is left, with the editor's own check.
void checkRule(const Editor& editor) {
    const QString text = editor.edit->text();
    const bool complete = text.isEmpty() || maskState(editor.mask, text) == QValidator::Acceptable;
    bool accepted = false;
    if (editor.rule == Rule::Date)
        accepted =
            TypedDateRuleMessage(text, !complete, QDate(1900, 1, 1), QDate(2012, 5, 30)).isEmpty();
    else if (editor.rule == Rule::PostIndex)
        accepted = PostIndexRuleMessage(text).isEmpty();
    if (accepted && (text.isEmpty() || !complete))
        broken("a value the rule accepts is a complete match of the mask", editor, text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzApplication<QApplication>();
    editors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const Editor& editor =
        editors().at(input.ConsumeIntegralInRange<qsizetype>(0, editors().size() - 1));
    editor.edit->setText(QString()); // a fresh editor: no text, no undo steps
    for (int n = 0; n < 200 && input.remaining_bytes() > 0; ++n) {
        step(editor.edit, input);
        checkText(editor);
    }
    checkRule(editor);
    return 0;
}
