#pragma once

struct _XDisplay;

// The X display of the running application when Qt uses the xcb platform, else null
// (offscreen tests, Wayland, no application yet).
_XDisplay* x11Display();
