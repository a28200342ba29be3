#include "interface_fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

using namespace Qt::StringLiterals;

void RegisterInterfaceFonts() {
    bool registered = false;
    for (const QString& file :
         {u"/usr/share/wine/fonts/tahoma.ttf"_s, u"/usr/share/wine/fonts/tahomabd.ttf"_s}) {
        if (QFile::exists(file) && QFontDatabase::addApplicationFont(file) >= 0)
            registered = true;
    }
    if (!registered && !QFontDatabase::hasFamily(u"Tahoma"_s))
        QFont::insertSubstitution(u"Tahoma"_s, u"Liberation Sans"_s);
}
