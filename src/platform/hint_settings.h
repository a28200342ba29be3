#pragma once

#include <QColor>

// How hints (tool tips) behave in every window of the program.
struct HintSettings {
    static constexpr int pauseMs = 300;      // before a control's hint is shown
    static constexpr int hidePauseMs = 3000; // how long a hint stays visible
    static QColor color() { return QColor(249, 245, 219); }
};
