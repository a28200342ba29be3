// Any bytes as a report template: a template or the reader's Ukrainian error naming the file,
// never a crash, a hang or memory without end (repeats and group copies multiply objects).
#include "fuzz_application.h"
#include "reports/report_error.h"
#include "reports/report_template.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzApplication<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        ReportTemplate::parse(json, QStringLiteral("fuzz.json"));
    } catch (const ReportError& error) {
        if (!error.message().startsWith(QStringLiteral("Шаблон звіту fuzz.json: "))) {
            std::fprintf(stderr, "template error without the file's name: %s\n", error.what());
            std::abort();
        }
    }
    return 0;
}
