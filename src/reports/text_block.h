#pragma once

#include "report_expressions.h"
#include "report_page.h"

// A text object's runs broken into lines for a given width, at the fixed layout resolution.
// Positions are millimetres from the top-left of the text area (inside the object's gaps),
// with each line already aligned horizontally; the caller aligns the block vertically.
// Letter spacing after a line's last character is not part of the line when it is aligned.
class TextBlock {
public:
    static constexpr double LayoutDpi = 1200.0;

    // `gap` is the inner gap on each side of the area: a text without line breaks that would
    // wrap in `width` but fits on one line in width + 2 * gap stays on one line, and the gaps
    // give way to it (its runs may then start left of the area).
    TextBlock(const QList<TextRun>& runs, const FontSpec& font, double width, HAlign align,
              bool wordWrap, double gap = 0);

    const QList<PageOp::Glyphs>& runs() const { return fRuns; }
    double height() const { return fHeight; } // mm
    // Whether a line had to be broken because the text was wider than the area (breaks
    // written in the text do not count).
    bool wrapped() const { return fWrapped; }

    // A 1x1 image at LayoutDpi: the device every layout measures with.
    static class QPaintDevice* layoutDevice();
    static double toMm(double layoutPixels) { return layoutPixels * 25.4 / LayoutDpi; }
    static double toPixels(double mm) { return mm * LayoutDpi / 25.4; }

private:
    QList<PageOp::Glyphs> fRuns;
    double fHeight = 0;
    bool fWrapped = false;
};
