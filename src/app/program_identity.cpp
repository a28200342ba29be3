#include "program_identity.h"

#include <QApplication>
#include <QIcon>

using namespace Qt::StringLiterals;

QString ProgramIdentity::desktopFileName() {
    return QStringLiteral(ORMIS_APP_ID);
}

void ProgramIdentity::install() {
    // On X11 the application's name is the class of every window (WM_CLASS).
    QCoreApplication::setApplicationName(desktopFileName());
    QGuiApplication::setDesktopFileName(desktopFileName());
    QIcon icon;
    for (const int size : {48, 256})
        icon.addFile(u":/icons/program/%1.png"_s.arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}
