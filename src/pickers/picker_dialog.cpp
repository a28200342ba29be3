#include "picker_dialog.h"

#include "toolkit/button_enter_key.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

PickerDialog::ShownHook shownHook;

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumSize(100, 25);
    return button;
}

// The window the picker is centred on: the active one (the main window, whose page opens the
// picker), or the main window itself when no window is active.
QWidget* pickerOwner() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == u"frmMain" && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

PickerDialog::ScopedShownHook::ScopedShownHook(ShownHook hook)
    : ScopedOverride(shownHook, std::move(hook)) {
}

PickerDialog::PickerDialog(const QString& name, const QString& title, QSize clientSize)
    : QDialog(pickerOwner(), Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(name);
    setWindowTitle(title);
    setFont(QFont(u"Tahoma"_s, 8));
    setFixedSize(clientSize);
    // No border of the system's: a frame of its own shows where the window ends.
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setGeometry(rect());
    frame->lower();

    fButtonRow = new QWidget(this);
    btnOk = makeButton(fButtonRow, u"btnOk"_s, u"Обрати"_s);
    btnCancel = makeButton(fButtonRow, u"btnCancel"_s, u"Відмовитися"_s);
    auto* row = new QHBoxLayout(fButtonRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    connect(btnOk, &QPushButton::clicked, this, &PickerDialog::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &PickerDialog::btnCancelClick);
    CanCloseForm = false; // FormCreate
}

QWidget* PickerDialog::buttonRow() {
    return fButtonRow;
}

void PickerDialog::btnOkClick() {
    CanCloseForm = true;
    accept();
}

void PickerDialog::btnCancelClick() {
    CanCloseForm = true;
    reject();
}

void PickerDialog::rethrowHandlerError() {
    if (fHandlerError)
        std::rethrow_exception(std::exchange(fHandlerError, nullptr));
}

bool PickerDialog::showModal() {
    rethrowHandlerError();
    fPreparing = false;
    placeOnOwner();
    if (shownHook)
        QTimer::singleShot(0, this, [this] {
            if (shownHook)
                shownHook(*this);
        });
    return exec() == QDialog::Accepted;
}

void PickerDialog::closeEvent(QCloseEvent* event) {
    if (!CanCloseForm) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void PickerDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is "Відмовитися", as in every dialog, so that the keyboard always has a way out;
    // the buttons stay the only way out, and the system's close command is still refused. While
    // a catalogue loads the button is disabled and Escape does nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (btnCancel->isEnabled())
            btnCancel->click();
        event->accept();
        return;
    }
    // Enter that a list leaves to its window: the picker's own rule, never the dialog's
    // default button.
    if (ButtonEnterKey::isEnter(*event)) {
        if (!event->isAutoRepeat())
            enterPressed(focusWidget());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PickerDialog::placeOnOwner() {
    // Placed here rather than by the dialog's own placement, which guesses a system frame for
    // a borderless main window and so opens the picker off its centre.
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = owner ? owner->screen() : this->screen();
    if (!screen)
        return;
    const QRect area = owner ? owner->frameGeometry() : screen->availableGeometry();
    QRect placed(QPoint(), size());
    placed.moveCenter(area.center());
    const QRect room = screen->availableGeometry();
    placed.moveRight(std::min(placed.right(), room.right()));
    placed.moveBottom(std::min(placed.bottom(), room.bottom()));
    placed.moveLeft(std::max(placed.left(), room.left()));
    placed.moveTop(std::max(placed.top(), room.top()));
    move(placed.topLeft());
}

void PickerDialog::enterPressed(QWidget*) {
}

void PickerDialog::done(int result) {
    if (!CanCloseForm)
        return;
    QDialog::done(result);
}
