#include "printers.h"

#include <QPrinterInfo>

namespace {
std::optional<QStringList> testList;
}

QStringList Printers::installed() {
    if (testList)
        return *testList;
    return QPrinterInfo::availablePrinterNames();
}

void Printers::setTestList(std::optional<QStringList> names) {
    testList = std::move(names);
}
