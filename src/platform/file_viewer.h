#pragma once

#include <QString>
#include <functional>

// Opens a file with the program the desktop associates with its type (PDF viewer).
class FileViewer {
public:
    // False when no viewer could be started.
    static bool open(const QString& path);
    // Tests see the paths instead of starting a viewer; an empty function goes back to the
    // desktop's viewer.
    static void setTestOpener(std::function<bool(const QString& path)> opener);
};
