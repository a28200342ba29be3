#include "interface_fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <utility>

using namespace Qt::StringLiterals;

void RegisterInterfaceFonts() {
    // Once per process: each registration of a file adds another copy of its fonts, which a
    // program run again in the same process (tests, benchmarks) would pile up.
    static bool done = false;
    if (std::exchange(done, true))
        return;
    bool registered = false;
    for (const QString& file :
         {u"/usr/share/wine/fonts/tahoma.ttf"_s, u"/usr/share/wine/fonts/tahomabd.ttf"_s}) {
        if (QFile::exists(file) && QFontDatabase::addApplicationFont(file) >= 0)
            registered = true;
    }
    if (!registered && !QFontDatabase::hasFamily(u"Tahoma"_s))
        QFont::insertSubstitution(u"Tahoma"_s, u"Liberation Sans"_s);
}
