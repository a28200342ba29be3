#pragma once

// The window thread's messages, its property protocol and the areas it repaints.

#include "wait_visual_types.h"

#include <QPoint>
#include <cstdint>
#include <memory>

class PropertyCall;

// One message of the window thread's queue; also the record a processed message leaves in
// fLastMessage. Wnd names the popup window a message is addressed to (0: the thread itself).
struct TMessage {
    std::uint32_t Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
    std::uintptr_t Wnd = 0;
    std::uint64_t serial = 0; // set by the queue; lets a caller take back a message it posted
    // The synchronous property call this message carries (its data and its reply); none for a
    // message that was only posted.
    std::shared_ptr<PropertyCall> call;
};

// Descriptor of a get-property buffer. The old 32-bit layout (three 32-bit fields) carried a
// pointer in the third field; here the pointer travels pointer-sized, and Size must equal
// sizeof(TBufferDesc).
struct TBufferDesc {
    std::int32_t Size = sizeof(TBufferDesc);
    std::int32_t Bytes = 0;
    void* Buffer = nullptr;
};

// Message numbers of the window thread.
namespace wm {
inline constexpr std::uint32_t Null = 0x0000;
inline constexpr std::uint32_t ShowWindow = 0x0018;
inline constexpr std::uint32_t EraseBkgnd = 0x0014;
inline constexpr std::uint32_t Quit = 0x0012;
inline constexpr std::uint32_t WindowPosChanged = 0x0047;
inline constexpr std::uint32_t Timer = 0x0113;
inline constexpr std::uint32_t MouseMove = 0x0200;
inline constexpr std::uint32_t LButtonDown = 0x0201;
inline constexpr std::uint32_t LButtonUp = 0x0202;
inline constexpr std::uint32_t User = 0x0400;
inline constexpr std::uint32_t GetProperty = 1026;
inline constexpr std::uint32_t SetProperty = 1027;
} // namespace wm

// First parameter of a property message: index in the low 16 bits, sub-index in the high.
constexpr std::uintptr_t PropParam(int index, int subIndex = 0) {
    return std::uintptr_t(std::uint32_t(index & 0xFFFF) | (std::uint32_t(subIndex & 0xFFFF) << 16));
}
// Packs a client point into a mouse message's second parameter (x low, y high, signed 16 bits).
constexpr std::intptr_t PointParam(int x, int y) {
    return std::intptr_t(std::uint32_t(std::uint16_t(x)) | (std::uint32_t(std::uint16_t(y)) << 16));
}
inline QPoint PointFromParam(std::intptr_t p) {
    return QPoint(std::int16_t(p & 0xFFFF), std::int16_t((p >> 16) & 0xFFFF));
}

// Property indexes of the protocol.
namespace prop {
inline constexpr int Visible = 1, Color = 2, FontColor = 3, Icon = 4, IconIndex = 5, IconSize = 6,
                     BoundsRect = 7, Text = 8, AlphaBlendValue = 9, Font = 10, Canceled = 11,
                     DefaultRect = 12;
} // namespace prop

enum TCallDispath { cdNone, cdOutThread, cdInThread, cdInWindow };

enum TUpdateArea { uaAll, uaWindow, uaIcon, uaProgress, uaButton, uaCaption, uaTimer };
using TUpdateAreas = std::uint32_t; // bit n for value n
constexpr TUpdateAreas ua(TUpdateArea a) {
    return TUpdateAreas(1) << a;
}
