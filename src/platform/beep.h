#pragma once

// The default system sound. Every call is counted so that tests can see whether (and how
// often) the program beeped; on a display without a bell (offscreen) nothing is heard.
class Beep {
public:
    static void play();
    static int count();
    static void resetCount();
};
