#pragma once

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QStringList>
#include <memory>

// The printers installed on the computer and the devices that print on them. The program installs
// the print system's implementation for its whole run and tests install their own, each
// through a Printers::Scope; until one is installed the computer has no printer.
class Printers {
public:
    virtual ~Printers() = default;

    // Names of the installed printers. Only the installed list is examined: a printer that is
    // present but offline is still listed.
    virtual QStringList installed() const = 0;
    // The printer documents go to: the system's default one, else the first installed one;
    // empty when there is none.
    virtual QString defaultPrinter() const = 0;
    // A device printing the document `docName` on `printer`: its pages have the size and
    // orientation of `layout` and are painted from the corner of the paper, without margins.
    // Painting on it (QPainter::begin) starts the job, which fails when the printer cannot
    // take it; ending the painter sends it. nullptr when no such printer is installed.
    virtual std::unique_ptr<QPagedPaintDevice> open(const QString& printer, const QString& docName,
                                                    const QPageLayout& layout) = 0;

    // The installed implementation.
    static Printers& current();

    // Installs an implementation for the guard's lifetime; the one installed before comes
    // back when it ends.
    class Scope {
    public:
        explicit Scope(Printers& printers);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Printers* fPrevious;
    };
};
