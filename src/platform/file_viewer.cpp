#include "file_viewer.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<bool(const QString&)> testOpener;
}

bool FileViewer::open(const QString& path) {
    if (testOpener)
        return testOpener(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void FileViewer::setTestOpener(std::function<bool(const QString&)> opener) {
    testOpener = std::move(opener);
}
