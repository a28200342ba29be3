#include "report_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>

using namespace Qt::StringLiterals;

namespace {

struct Registry {
    QString sans;
    QString serif;
    QString tahoma;
};

QString addFont(const QString& path) {
    if (!QFile::exists(path))
        return {};
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

const Registry& registry() {
    static const Registry r = [] {
        Registry reg;
        for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"}) {
            const QString s = QString::fromLatin1(style);
            reg.sans = addFont(u":/fonts/LiberationSans-%1.ttf"_s.arg(s));
            reg.serif = addFont(u":/fonts/LiberationSerif-%1.ttf"_s.arg(s));
        }
        // Tahoma is not ours to ship; the Wine fonts package installs a metric twin.
        const QString tahoma = addFont(u"/usr/share/wine/fonts/tahoma.ttf"_s);
        if (!tahoma.isEmpty() && !addFont(u"/usr/share/wine/fonts/tahomabd.ttf"_s).isEmpty())
            reg.tahoma = tahoma;
        if (reg.tahoma.isEmpty())
            reg.tahoma = reg.sans;
        return reg;
    }();
    return r;
}

} // namespace

void ReportFonts::ensureRegistered() {
    registry();
}

QString ReportFonts::family(const QString& templateFamily) {
    const Registry& r = registry();
    const QString f = templateFamily.toLower();
    if (f == u"tahoma")
        return r.tahoma;
    if (f == u"times new roman" || f.contains(u"serif"))
        return r.serif;
    return r.sans; // Arial and anything else
}

QFont ReportFonts::font(const FontSpec& spec) {
    // A character the family lacks (the Ukrainian apostrophe ʼ is not in Tahoma) is taken
    // from the compiled-in Liberation Sans, not from whatever font the machine has.
    QFont f;
    f.setFamilies({family(spec.family), registry().sans});
    f.setPointSizeF(spec.size);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Qt scales absolute letter spacing from 1/96-inch pixels to the device itself.
    if (spec.letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, spec.letterSpacing);
    return f;
}
