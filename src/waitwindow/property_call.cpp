#include "property_call.h"

#include <algorithm>
#include <cstring>

PropertyCall::PropertyCall(std::shared_ptr<EventHub> hub, std::uint32_t msg, std::uintptr_t first,
                           std::intptr_t second)
    : fDone(std::move(hub), true, false), fMsg(msg), fFirst(first), fSecond(second) {
    if (msg == wm::SetProperty)
        copySetValue();
    else if (msg == wm::GetProperty)
        copyGetBuffer();
}

PropertyCall::~PropertyCall() {
    // A text buffer the handler allocated that no caller took over.
    if (!fCallerBuffer && fDesc.Buffer)
        delete[] static_cast<char16_t*>(fDesc.Buffer);
}

TMessage PropertyCall::message() const {
    TMessage message;
    message.Msg = fMsg;
    message.WParam = fFirst;
    message.LParam = fSecond;
    return message;
}

void PropertyCall::copySetValue() {
    if (fSecond == 0)
        return;
    switch (int(fFirst & 0xFFFF)) {
    case prop::Icon:
        if (fSecond == -1) // the default icon: a value, not a pointer
            return;
        fIcon = reinterpret_cast<const QImage*>(fSecond)->copy();
        fSecond = reinterpret_cast<std::intptr_t>(&fIcon);
        break;
    case prop::BoundsRect:
        fRect = *reinterpret_cast<const TRect*>(fSecond);
        fSecond = reinterpret_cast<std::intptr_t>(&fRect);
        break;
    case prop::Text:
        fText = reinterpret_cast<const char16_t*>(fSecond);
        fSecond = reinterpret_cast<std::intptr_t>(fText.c_str());
        break;
    case prop::Font:
        fFont = *reinterpret_cast<const QFont*>(fSecond);
        fSecond = reinterpret_cast<std::intptr_t>(&fFont);
        break;
    default:
        break; // the other properties travel as values
    }
}

void PropertyCall::copyGetBuffer() {
    if (fSecond == 0)
        return;
    const auto* caller = reinterpret_cast<const TBufferDesc*>(fSecond);
    fSecond = reinterpret_cast<std::intptr_t>(&fDesc);
    // A descriptor of another size is refused by the handler: nothing past its size is read.
    fDesc.Size = caller->Size;
    if (caller->Size != std::int32_t(sizeof(TBufferDesc)))
        return;
    fDesc.Bytes = caller->Bytes;
    fCallerBuffer = caller->Buffer != nullptr;
    if (!fCallerBuffer)
        return;
    // The caller's bytes are copied in and all of them copied back, so a handler that writes
    // only part of them (or refuses) leaves the rest as the caller had it.
    fCallerBytes = std::max(caller->Bytes, 0);
    fBuffer.resize(std::size_t(fCallerBytes) + 1); // never empty: a buffer stays a buffer
    std::memcpy(fBuffer.data(), caller->Buffer, std::size_t(fCallerBytes));
    fDesc.Buffer = fBuffer.data();
}

void PropertyCall::complete(std::intptr_t result) {
    fResult = result;
    fDone.set();
}

std::intptr_t PropertyCall::takeResult(std::intptr_t callerSecond) {
    if (fMsg != wm::GetProperty || callerSecond == 0 ||
        fDesc.Size != std::int32_t(sizeof(TBufferDesc)))
        return fResult;
    auto* caller = reinterpret_cast<TBufferDesc*>(callerSecond);
    if (fCallerBuffer) {
        std::memcpy(caller->Buffer, fBuffer.data(), std::size_t(fCallerBytes));
    } else if (fDesc.Buffer) { // the handler allocated the text: the caller owns it now
        caller->Buffer = std::exchange(fDesc.Buffer, nullptr);
        caller->Bytes = fDesc.Bytes;
    }
    return fResult;
}
