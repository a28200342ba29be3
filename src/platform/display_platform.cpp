/*
 * Picks "xcb" only when the user set no QT_QPA_PLATFORM and DISPLAY is set; applyPreferred writes
 * that choice into the process environment.
 */
#include "display_platform.h"

using namespace Qt::StringLiterals;

QString DisplayPlatform::preferred(const QProcessEnvironment& environment) {
    if (!environment.value(u"QT_QPA_PLATFORM"_s).isEmpty())
        return {};
    return environment.value(u"DISPLAY"_s).isEmpty() ? QString() : u"xcb"_s;
}

void DisplayPlatform::applyPreferred() {
    const QString platform = preferred(QProcessEnvironment::systemEnvironment());
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform.toUtf8());
}
