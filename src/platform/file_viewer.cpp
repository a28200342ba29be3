#include "file_viewer.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
FileViewer::Opener testOpener; // empty: the desktop's viewer
}

bool FileViewer::open(const QString& path) {
    if (testOpener)
        return testOpener(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool FileViewer::openUrl(const QString& address) {
    if (testOpener)
        return testOpener(address);
    // Only web addresses go to the browser: a text that names a file or another scheme is
    // not run.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

FileViewer::TestOpener::TestOpener(Opener opener) : ScopedOverride(testOpener, std::move(opener)) {
}
