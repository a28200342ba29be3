#pragma once

class QTextDocument;

// Sets a rich text smaller, every character in proportion to its own size, until it is no
// higher than a given height at its present text width.
class TextFit {
public:
    // The size steps: 2.5 % of the text's own sizes at a time.
    static constexpr double ScaleStep = 0.025;

    // Shrinks the document only as far as needed, not below `smallestScale` of its sizes,
    // and returns the scale it is left at (1 when it fits as it is). A text that would not fit
    // even at the smallest scale is left at that scale.
    static double shrinkToHeight(QTextDocument& document, double height, double smallestScale);
};
