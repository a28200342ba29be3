#include "common/dialog_responder.h"
#include "data/data_error.h"
#include "ui/error_guard.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

using namespace Qt::StringLiterals;

class ErrorGuardTest : public QObject {
    Q_OBJECT
private slots:
    void reportsWhatWasThrown_data();
    void reportsWhatWasThrown();
    void quietWhenNothingIsThrown();
    void guardedSlotKeepsTheProgramRunning();
    void handlerWithoutParameters();
};

void ErrorGuardTest::reportsWhatWasThrown_data() {
    QTest::addColumn<std::function<void()>>("handler");
    QTest::addColumn<QString>("shown");
    QTest::newRow("data error") << std::function<void()>([] {
        throw DataError(u"Поле 'TerID' не знайдено"_s);
    }) << u"Поле 'TerID' не знайдено"_s;
    QTest::newRow("runtime error, UTF-8 text")
        << std::function<void()>([] { throw std::runtime_error("Час очікування минув"); })
        << u"Час очікування минув"_s;
    QTest::newRow("runtime error without a text")
        << std::function<void()>([] { throw std::runtime_error(""); }) << UnknownErrorText();
    // A standard library's own English text means nothing to the user.
    QTest::newRow("logic error") << std::function<void()>([] {
        throw std::out_of_range("vector::_M_range_check");
    }) << UnknownErrorText();
    QTest::newRow("not an exception class")
        << std::function<void()>([] { throw 42; }) << UnknownErrorText();
}

void ErrorGuardTest::reportsWhatWasThrown() {
    QFETCH(std::function<void()>, handler);
    QFETCH(QString, shown);
    ScopedDialogResponder responder;
    QVERIFY(!RunGuarded(handler));
    QCOMPARE(responder.messages().size(), 1);
    QCOMPARE(responder.messages().at(0).text, shown);
    QCOMPARE(responder.messages().at(0).type, int(TfrmDoalog::mtError));
    QVERIFY(!UnknownErrorText().isEmpty());
}

void ErrorGuardTest::quietWhenNothingIsThrown() {
    ScopedDialogResponder responder;
    int runs = 0;
    QVERIFY(RunGuarded([&] { ++runs; }));
    QCOMPARE(runs, 1);
    QVERIFY(responder.messages().isEmpty());
}

void ErrorGuardTest::guardedSlotKeepsTheProgramRunning() {
    // A handler connected to a signal gets the signal's arguments; its own scope guard has
    // put its controls back by the time the message is shown, and the caller of the signal
    // goes on.
    QPushButton button;
    button.setCheckable(true);
    bool enabledWhenShown = false;
    ScopedDialogResponder responder([&](const QString&, int) {
        enabledWhenShown = button.isEnabled();
        return int(TfrmDoalog::mrOk);
    });
    bool received = false;
    QObject::connect(&button, &QPushButton::toggled, &button, guarded([&](bool checked) {
        received = checked;
        button.setEnabled(false);
        struct Restore {
            QPushButton& b;
            ~Restore() { b.setEnabled(true); }
        } restore{button};
        throw DataError(u"Довідник не завантажено"_s);
    }));
    button.toggle();
    QVERIFY(received);
    QCOMPARE(responder.messages().size(), 1);
    QCOMPARE(responder.messages().at(0).text, u"Довідник не завантажено"_s);
    QVERIFY(enabledWhenShown);
    QVERIFY(button.isEnabled());
}

void ErrorGuardTest::handlerWithoutParameters() {
    // A handler without parameters did not compile on a signal with arguments, nor on one that
    // carries Qt's private tag (a timer's timeout).
    QPushButton button;
    QTimer timer;
    timer.setSingleShot(true);
    int runs = 0;
    QObject::connect(&button, &QPushButton::clicked, &button, guarded([&] { ++runs; }));
    QObject::connect(&timer, &QTimer::timeout, &button, guarded([&] { ++runs; }));
    button.click();
    timer.start(0);
    QTRY_COMPARE(runs, 2);
}

QTEST_MAIN(ErrorGuardTest)
#include "error_guard_test.moc"
