#pragma once

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

// A connection of its own to the X display named by DISPLAY, with that display's default
// screen; closed with the object. A display that cannot be reached leaves screen() null.
class X11Connection {
public:
    X11Connection();
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* get() const { return fConnection; }
    const xcb_screen_t* screen() const { return fScreen; }
    bool ok() const { return fScreen != nullptr; }

private:
    xcb_connection_t* fConnection = nullptr;
    const xcb_screen_t* fScreen = nullptr;
};

// A reply of the X library, freed with the pointer.
template <typename T> std::unique_ptr<T, decltype(&std::free)> XcbOwned(T* reply) {
    return {reply, &std::free};
}
