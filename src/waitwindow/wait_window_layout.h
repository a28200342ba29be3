#pragma once

#include "wait_window_state.h"

// The wait window's natural size and the places of its elements, as pure functions of what it
// shows.
class WaitWindowLayout {
public:
    // The natural bounds: text wrapped at half the work area's width, the icon to its left, room
    // for the progress bar, the cancel button and the caption strip; centred in the upper two
    // thirds of the work area.
    static TRect DefaultRect(const WaitWindowState& state, const QRect& workArea);
    // The places of the elements inside state.ClientRect.
    static TElementPos Layout(const WaitWindowState& state);
    // Height of the small caption strip for its font.
    static int SmallCaptionHeight(const QFont& captionFont);
    // The cancel button's text.
    static const QString& CancelText();
    // Countdown text for the start, length and current time (days); empty once it has run out.
    static QString CountdownText(double startTime, double totalTime, double now);
};
