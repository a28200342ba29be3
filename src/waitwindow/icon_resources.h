#pragma once

#include <QImage>
#include <QString>

// The program's icon resources ("MESICON9", the hourglass of the wait window; "MAINICON", the
// program's icon), compiled in as ":/icons/<NAME>.png". Safe to call from any thread.
class IconResources {
public:
    // The icon scaled to size × size (its own size when size ≤ 0); null when there is no
    // resource of that name. The name is matched as given (upper case).
    static QImage load(const QString& name, int size);
    // The fallback when neither of the program's icons can be loaded: a plain window glyph.
    static QImage applicationIcon(int size);
    // Edge of an icon when none is asked for.
    static constexpr int SystemIconSize = 32;
};
