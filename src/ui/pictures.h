#pragma once

#include <QPixmap>

// The program's own pictures, painted on demand: the message dialog's four pictures, the
// splash logo, the step-list icons, the button glyphs, the finish picture and the About box's
// information picture.
class Pictures {
public:
    enum class Glyph {
        Check,
        Cross,
        ArrowLeft,
        ArrowRight,
        Finish,
        Printer,
        Play,
        Pause,
        Stop,
        Exit
    };

    // 48x48 picture of a message kind (0 warning, 1 error, 2 information, 3 confirmation);
    // a null pixmap for any other kind.
    static QPixmap message(int kind);
    // The program's logo, 305x80.
    static QPixmap logo();
    // 24x24 icon of a step-list row by its ImageIdx (0..22); other indexes get a plain disc.
    static QPixmap stepIcon(int index);
    // A button glyph in a square of the given side.
    static QPixmap glyph(Glyph glyph, int side);
    // The large picture of the last step, 256x256.
    static QPixmap finish();
    // A blue disc with a white letter i, 32x32.
    static QPixmap info();
};
