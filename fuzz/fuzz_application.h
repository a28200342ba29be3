#pragma once

#include <QByteArray>
#include <QtGlobal>

// Creates the Qt application object a target needs once, for the whole run (from
// LLVMFuzzerInitialize). Its arguments are its own: the fuzzer's options are not Qt's.
template <typename Application> void startFuzzApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    new Application(argc, argv); // never destroyed: the process ends with the run
}
