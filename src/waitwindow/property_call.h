#pragma once

#include "thread_event.h"
#include "wait_types.h"

#include <QFont>
#include <QImage>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

// One synchronous property call on its way to the window thread. What the call's second
// parameter points to (a text, a rectangle, an icon, a font, a get-buffer and its descriptor)
// is copied in here, the window thread works on the copies only, and the caller copies a get's
// answer back once the call is done. Caller and thread share the call, so whichever side leaves
// first (a caller whose wait ran out, a thread that ended) leaves the other nothing dangling.
class PropertyCall {
public:
    PropertyCall(std::shared_ptr<EventHub> hub, std::uint32_t msg, std::uintptr_t first,
                 std::intptr_t second);
    ~PropertyCall();
    PropertyCall(const PropertyCall&) = delete;
    PropertyCall& operator=(const PropertyCall&) = delete;

    // The message to post (without the call itself): its second parameter points in here.
    TMessage message() const;

    // ---- window thread ------------------------------------------------------------------------
    // The handler has run: keeps its result and signals done().
    void complete(std::intptr_t result);
    // The thread was told to end before it ran the handler: the caller answers the call itself.
    void giveBack() { fGivenBack = true; }

    // ---- caller -------------------------------------------------------------------------------
    // Manual-reset, in the window's hub: signalled once complete() has run.
    ThreadEvent& done() { return fDone; }
    bool givenBack() const { return fGivenBack.load(); }
    // After done(): the handler's result; a get's answer is copied into the caller's own
    // descriptor (callerSecond) and buffer.
    std::intptr_t takeResult(std::intptr_t callerSecond);

private:
    void copySetValue();
    void copyGetBuffer();

    ThreadEvent fDone;
    std::atomic<bool> fGivenBack{false};
    std::intptr_t fResult = -1;
    std::uint32_t fMsg;
    std::uintptr_t fFirst;
    std::intptr_t fSecond;
    // The copies the second parameter may point to.
    std::u16string fText;
    TRect fRect;
    QImage fIcon;
    QFont fFont;
    TBufferDesc fDesc;
    bool fCallerBuffer = false;    // the caller gave a buffer (else the handler may allocate one)
    std::int32_t fCallerBytes = 0; // its size
    std::vector<char> fBuffer;
};
