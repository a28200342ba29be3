#pragma once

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
    // Tests see the paths and addresses instead of starting a viewer; an empty function goes
    // back to the desktop's viewer.
    static void setTestOpener(std::function<bool(const QString& pathOrAddress)> opener);

    // Sets a test opener for the lifetime of a scope.
    class TestOpener {
    public:
        explicit TestOpener(std::function<bool(const QString&)> opener) {
            setTestOpener(std::move(opener));
        }
        ~TestOpener() { setTestOpener({}); }
        TestOpener(const TestOpener&) = delete;
        TestOpener& operator=(const TestOpener&) = delete;
    };
};
