#pragma once

#include "scoped_override.h"

#include <QString>
#include <functional>

// Opens a file with the program the desktop associates with its type (PDF viewer), and web
// addresses with the system's browser.
class FileViewer {
public:
    // False when no viewer could be started.
    static bool open(const QString& path);
    // A web address such as "http://ormis.example.org"; false when it is not an http or https
    // address or no browser could be started.
    static bool openUrl(const QString& address);
    using Opener = std::function<bool(const QString& pathOrAddress)>;

    // Tests: the opener sees the paths and addresses instead of a viewer for the guard's
    // lifetime; the opener before it (or the desktop's viewer) comes back when it ends, also
    // after a failed check.
    class TestOpener : public ScopedOverride<Opener> {
    public:
        explicit TestOpener(Opener opener);
    };
};
