/*
 * Keeps one process-wide pointer to the installed Printers, first aimed at a built-in
 * implementation with no printers; current() reads it, and each Scope swaps it and restores its
 * predecessor on exit.
 */
#include "printers.h"

namespace {

// A computer without printers: nothing is listed and no job ever starts.
class NoPrinters : public Printers {
public:
    QStringList installed() const override { return {}; }
    QString defaultPrinter() const override { return {}; }
    std::unique_ptr<QPagedPaintDevice> open(const QString&, const QString&,
                                            const QPageLayout&) override {
        return nullptr;
    }
};

Printers*& installedPrinters() {
    static NoPrinters none;
    static Printers* printers = &none;
    return printers;
}

} // namespace

Printers& Printers::current() {
    return *installedPrinters();
}

Printers::Scope::Scope(Printers& printers) : fPrevious(installedPrinters()) {
    installedPrinters() = &printers;
}

Printers::Scope::~Scope() {
    // Scopes must therefore end in the reverse order of their creation.
    installedPrinters() = fPrevious;
}
