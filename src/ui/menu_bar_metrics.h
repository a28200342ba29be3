#pragma once

// Tells the platform layer's window metrics how high a menu bar is: the height the
// application's style gives a one-row menu bar in the menu font. Install once at start-up,
// after the application object exists.
void InstallMenuBarMeasure();

// The style's height of a one-row menu bar, in pixels.
int StyleMenuBarHeight();
