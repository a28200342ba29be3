#pragma once

#include "wait_visual_types.h"

#include <QFont>
#include <QImage>
#include <QString>

// What the wait window shows at one moment, as a plain value: its layout and its painting
// are functions of this alone (fonts resolved, colours in RGB, the current time included).
struct WaitWindowState {
    QString Text;
    QString Caption; // empty: no caption strip
    QFont Font, CaptionFont, TimerFont;
    bool HasIcon = false; // the icon's place is kept out of the background even without a picture
    QImage Icon;
    int IconSize = -1;             // 0 or less: no icon place
    int Percent = -1;              // −1: no progress bar; 0..1000
    bool Enabled = true;           // the cancel button is shown and takes clicks
    bool Ctl3D = false;            // raised bevels instead of flat frames
    std::uint32_t StateButton = 0; // bsPressed, bsHot, bsGrayed
    // Days since 30 December 1899; StartTime 0: no countdown.
    double StartTime = 0, TotalTime = 0, Now = 0;
    TColor Color = 0;                // the window's colour
    TColor Brush = clNoColor;        // what the background is filled with
    TColor CaptionBrush = clNoColor; // what the caption strip is filled with
    TColor FontColor = 0, CaptionColor = 0, CaptionFontColor = 0;
    TRect ClientRect;
};
