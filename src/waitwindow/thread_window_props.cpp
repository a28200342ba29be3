// The property calls of the wait window: the accessors other threads use and the handlers
// that serve them in the window thread.

#include "color_luma.h"
#include "icon_resources.h"
#include "thread_window.h"
#include "thread_window_error.h"

#include <cstring>

// ---- property calls from outside ---------------------------------------------------------------

std::intptr_t TThreadWindow::SetProp(int index, int subIndex, std::intptr_t value) {
    // Packs the property index and sub-index into WParam and returns the Result the handler sets:
    // 1 when the call is accepted, 0 for an unknown index or an unchanged alpha value. For text,
    // rect and font properties the value is a pointer into the caller's memory.
    return Perform(wm::SetProperty, PropParam(index, subIndex), value);
}

// Rejects a non-positive size or a null buffer before sending. The handler then fills exactly
// bytes bytes, truncating or zero-padding the property's value to fit.
std::intptr_t TThreadWindow::GetProp(int index, int subIndex, void* buffer, int bytes) {
    if (bytes <= 0)
        throw EThreadWindow::invalidParameter(QStringLiteral("Size"), QString::number(bytes));
    if (!buffer)
        throw EThreadWindow::invalidParameter(QStringLiteral("Buffer"), QStringLiteral("nil"));
    TBufferDesc desc;
    desc.Bytes = bytes;
    desc.Buffer = buffer;
    return Perform(wm::GetProperty, PropParam(index, subIndex),
                   reinterpret_cast<std::intptr_t>(&desc));
}

QString TThreadWindow::GetTextProp(int subIndex) {
    // The empty descriptor is the one form WMGetProperty accepts without a buffer; for Text,
    // CopyOutText answers it by allocating.
    TBufferDesc desc; // size 0 and no buffer: the window thread allocates one
    if (Perform(wm::GetProperty, PropParam(prop::Text, subIndex),
                reinterpret_cast<std::intptr_t>(&desc)) != 1 ||
        !desc.Buffer)
        return {};
    // The buffer is allocated by CopyOutText with new[] and now belongs to this caller, which is
    // why it is freed here. Bytes counts the terminating zero: "Wait" comes back as 10 bytes, and
    // 10/2-1 gives 4 characters.
    const auto* text = static_cast<const char16_t*>(desc.Buffer);
    const QString result = QString::fromUtf16(text, desc.Bytes / 2 - 1);
    delete[] text;
    return result;
}

std::intptr_t TThreadWindow::GetHandleProp(int index, int subIndex) {
    // Stays 0 when the handler copies nothing.
    std::intptr_t handle = 0;
    GetProp(index, subIndex, &handle, sizeof handle);
    return handle;
}

bool TThreadWindow::Visible() {
    std::uint8_t value = 0;
    // Visible travels as a single byte, which matches the std::uint8_t the handler copies.
    GetProp(prop::Visible, 0, &value, 1);
    return value != 0;
}
void TThreadWindow::SetVisible(bool value) {
    SetProp(prop::Visible, 0, value);
}
void TThreadWindow::SetColor(TColor value) {
    SetProp(prop::Color, 0, value);
}
void TThreadWindow::SetCaptionColor(TColor value) {
    // Sub-index 1 selects the caption's value under the same property index, and 0 selects the
    // window's. The handler treats every non-zero sub-index as the caption.
    SetProp(prop::Color, 1, value);
}
void TThreadWindow::SetFontColor(TColor value) {
    SetProp(prop::FontColor, 0, value);
}
void TThreadWindow::SetCaptionFontColor(TColor value) {
    SetProp(prop::FontColor, 1, value);
}
std::intptr_t TThreadWindow::Icon() {
    return GetHandleProp(prop::Icon, 0);
}
void TThreadWindow::SetIcon(std::intptr_t handle) {
    SetProp(prop::Icon, 0, handle);
}
void TThreadWindow::SetIconIndex(int value) {
    SetProp(prop::IconIndex, 0, value);
}
void TThreadWindow::SetIconSize(int value) {
    SetProp(prop::IconSize, 0, value);
}
TRect TThreadWindow::BoundsRect() {
    TRect rect;
    GetProp(prop::BoundsRect, 0, &rect, sizeof rect);
    return rect;
}
void TThreadWindow::SetBoundsRect(const TRect& value) {
    // Passes the address of value; the handler reads the rect through it and ignores it when the
    // rect equals the current bounds.
    SetProp(prop::BoundsRect, 0, reinterpret_cast<std::intptr_t>(&value));
}
QString TThreadWindow::Text() {
    return GetTextProp(0);
}
void TThreadWindow::SetText(const QString& value) {
    // Passes a pointer to the string's UTF-16 data; the handler rebuilds the text from it up to
    // the terminating zero.
    SetProp(prop::Text, 0, reinterpret_cast<std::intptr_t>(value.utf16()));
}
QString TThreadWindow::Caption() {
    return GetTextProp(1);
}
void TThreadWindow::SetCaption(const QString& value) {
    SetProp(prop::Text, 1, reinterpret_cast<std::intptr_t>(value.utf16()));
}
int TThreadWindow::AlphaBlendValue() {
    std::uint8_t value = 0;
    GetProp(prop::AlphaBlendValue, 0, &value, 1);
    return value;
}
std::intptr_t TThreadWindow::SetAlphaBlendValue(int value) {
    // Only the low byte is sent, so 300 becomes 44. The return value is 0 when the window already
    // has that value.
    return SetProp(prop::AlphaBlendValue, 0, value & 0xFF);
}
std::intptr_t TThreadWindow::Font() {
    return GetHandleProp(prop::Font, 0);
}
void TThreadWindow::SetFont(const QFont* font) {
    // The handler stores its own copy of the font resolved by GetFontIndirect, so the caller's
    // font is read only during the call.
    SetProp(prop::Font, 0, reinterpret_cast<std::intptr_t>(font));
}
std::intptr_t TThreadWindow::CaptionFont() {
    return GetHandleProp(prop::Font, 1);
}
void TThreadWindow::SetCaptionFont(const QFont* font) {
    SetProp(prop::Font, 1, reinterpret_cast<std::intptr_t>(font));
}
std::intptr_t TThreadWindow::TimerFont() {
    // Sub-index 2 is the timer font; the handler maps any sub-index other than 0 and 1 to the same
    // slot.
    return GetHandleProp(prop::Font, 2);
}
void TThreadWindow::SetTimerFont(const QFont* font) {
    SetProp(prop::Font, 2, reinterpret_cast<std::intptr_t>(font));
}
void TThreadWindow::SetCanceled(bool value) {
    // There is no matching getter: WMGetProperty answers Canceled with result 0.
    SetProp(prop::Canceled, 0, value);
}
TRect TThreadWindow::DefaultRect() {
    TRect rect;
    // The handler computes the default rect from the current state at each call; it is not stored.
    GetProp(prop::DefaultRect, 0, &rect, sizeof rect);
    return rect;
}

// ---- property handlers (window thread, or the caller while there is no thread) ----------------

void TThreadWindow::CopyOut(const TMessage& message, const void* value, int bytes) {
    // Does nothing when the descriptor has no room. Otherwise the whole buffer is zeroed, then at
    // most its size is copied. A 16-byte rect into an 8-byte buffer keeps the first 8 bytes, and a
    // 1-byte value into a 4-byte buffer leaves 3 zero bytes.
    auto* desc = reinterpret_cast<TBufferDesc*>(message.LParam);
    if (desc->Bytes <= 0)
        return;
    std::memset(desc->Buffer, 0, std::size_t(desc->Bytes));
    std::memcpy(desc->Buffer, value, std::size_t(std::min(bytes, int(desc->Bytes))));
}

void TThreadWindow::CopyOutText(const TMessage& message, const QString& text) {
    auto* desc = reinterpret_cast<TBufferDesc*>(message.LParam);
    // Counts the terminating zero: "Wait" needs (4+1)*2 = 10 bytes.
    const int bytes = int(text.size() + 1) * 2;
    // With no buffer, a new array of the exact size is handed to the caller, who must free it with
    // delete[], as GetTextProp does.
    if (!desc->Buffer) {
        auto* buffer = new char16_t[std::size_t(text.size()) + 1];
        std::memcpy(buffer, text.utf16(), std::size_t(bytes));
        desc->Buffer = buffer;
        desc->Bytes = bytes;
        return;
    }
    // With a caller buffer the text is cut like any other value, so a short buffer may end without
    // a terminating zero.
    CopyOut(message, text.utf16(), bytes);
}

void TThreadWindow::WMGetProperty(TMessage& message) {
    const auto* desc = reinterpret_cast<const TBufferDesc*>(message.LParam);
    // Ignores a descriptor whose Size field is not this struct's size, and one where Bytes and
    // Buffer disagree. The only accepted form without a buffer is Bytes 0 with a null Buffer. For
    // properties other than Text that form still returns 1 but copies nothing.
    if (!desc || desc->Size != std::int32_t(sizeof(TBufferDesc)))
        return;
    if ((desc->Bytes > 0) != (desc->Buffer != nullptr))
        return;
    // The low 16 bits of WParam hold the property index and the high 16 bits the sub-index, as
    // PropParam packs them.
    const int index = int(message.WParam & 0xFFFF), sub = int((message.WParam >> 16) & 0xFFFF);
    // Copies the value with its own type's size and marks success, so a getter's buffer should
    // match that type: one byte for Visible, a full TRect for the rects.
    const auto copy = [&](const auto& value) {
        CopyOut(message, &value, int(sizeof value));
        message.Result = 1;
    };
    switch (index) {
    case prop::Visible:
        copy(std::uint8_t(fVisible));
        break;
    case prop::Color:
        // Any sub-index other than 0 reads the caption's color.
        copy(sub == 0 ? fColor.load() : fCaptionColor.load());
        break;
    case prop::FontColor:
        copy(sub == 0 ? fFontColor.load() : fCaptionFontColor.load());
        break;
    case prop::Icon:
        copy(fIcon);
        break;
    case prop::IconIndex:
        copy(std::int32_t(fIconIndex.load()));
        break;
    case prop::IconSize:
        copy(std::int32_t(fIconSize.load()));
        break;
    case prop::BoundsRect:
        copy(fBoundsRect);
        break;
    case prop::Text:
        CopyOutText(message, sub == 0 ? fText : fCaption);
        message.Result = 1;
        break;
    case prop::AlphaBlendValue:
        copy(fAlphaBlendValue);
        break;
    case prop::Font:
        // Returns the address of the window's own font object for that slot, not the caller's; it
        // is 0 while the slot is still unset.
        copy(reinterpret_cast<std::intptr_t>(OwnFont(sub)));
        break;
    case prop::DefaultRect: {
        TRect rect;
        CalcDefaultRect(rect);
        copy(rect);
        break;
    }
    default:
        break; // Canceled and unknown indexes: result 0
    }
}

// Sub-index 0 is the message font, 1 the caption font, and every other value the timer font.
QFont* TThreadWindow::OwnFont(int subIndex) {
    switch (subIndex) {
    case 0:
        return fFont.get();
    case 1:
        return fCaptionFont.get();
    default:
        return fTimerFont.get();
    }
}

bool TThreadWindow::SetFontProp(int subIndex, const QFont* font) {
    static constexpr TDefaultFont defaults[] = {dMessageFont, dSmCaptionFont, dTimeFont};
    // The clamp keeps the default table in range and matches the slot choice below: sub-index 5
    // uses the timer default and the timer slot.
    const QFont wanted = GetFontIndirect(font, defaults[std::clamp(subIndex, 0, 2)]);
    std::unique_ptr<QFont>& own = subIndex == 0 ? fFont : subIndex == 1 ? fCaptionFont : fTimerFont;
    // Returns false for an equal font so the caller skips the repaint; CreateWindowHandle relies
    // on this when it passes the slot's own font back in.
    if (own && *own == wanted)
        return false;
    own = std::make_unique<QFont>(wanted);
    return true;
}

void TThreadWindow::WMSetProperty(TMessage& message) {
    const int index = int(message.WParam & 0xFFFF), sub = int((message.WParam >> 16) & 0xFFFF);
    const std::intptr_t value = message.LParam;
    // Result starts at 1, so an accepted call that changes nothing still returns 1. Only an
    // unknown index and an unchanged alpha value return 0.
    message.Result = 1;
    switch (index) {
    case prop::Visible:
        fVisible = value != 0;
        break;
    case prop::Color: {
        // Colors are compared and stored after ColorToRGB, so the field always holds the converted
        // value.
        const TColor color = ColorToRGB(TColor(value));
        std::atomic<TColor>& field = sub == 0 ? fColor : fCaptionColor;
        if (field.load() == color)
            break;
        field = color;
        // The brushes change only while a window exists; otherwise CreateWindowHandle copies them
        // from the colors when it makes the window.
        if (fWND.load()) {
            (sub == 0 ? fBrush : fCaptionBrush) = color;
            UpdateArea(sub == 0 ? ua(uaWindow) : ua(uaCaption));
        }
        break;
    }
    case prop::FontColor: {
        const TColor color = ColorToRGB(TColor(value));
        std::atomic<TColor>& field = sub == 0 ? fFontColor : fCaptionFontColor;
        if (field.load() == color)
            break;
        field = color;
        // This repaint is queued even with no window, because UpdateArea only collects flags for
        // Tick.
        UpdateArea(sub == 0 ? ua(uaWindow) : ua(uaCaption));
        break;
    }
    case prop::Icon: {
        const auto* image = reinterpret_cast<const QImage*>(value);
        // A value of -1 or a stored icon size of -1 both load the default icon and reset the size
        // to the system icon size. A value of 0 removes the icon. A pointer to a null image loads
        // the default but keeps the size. Any other image is copied.
        const bool wantDefault = value == -1 || fIconSize.load() == -1;
        if (wantDefault || value == 0 || !image || image->isNull()) {
            if (value == 0 && !wantDefault) {
                fIconCopy.reset();
                fIcon = 0;
            } else {
                if (wantDefault)
                    fIconSize = IconResources::SystemIconSize;
                fIcon = -1;
                LoadDefaultIcon();
            }
        } else {
            SetOwnIcon(*image);
        }
        UpdateArea(ua(uaIcon));
        break;
    }
    case prop::IconIndex:
        if (fIconIndex.load() != int(value)) {
            fIconIndex = int(value);
            UpdateArea(ua(uaIcon));
        }
        break;
    case prop::IconSize:
        if (fIconSize.load() != int(value)) {
            fIconSize = int(value);
            // A new icon size can change the whole layout, so everything is repainted; an icon
            // index change repaints only the icon.
            UpdateArea(ua(uaAll));
        }
        break;
    case prop::BoundsRect: {
        const TRect rect = *reinterpret_cast<const TRect*>(value);
        if (rect == fBoundsRect)
            break;
        fBoundsRect = rect;
        CalcWindowRects(fBoundsRect, fWindowRect, fClientRect);
        // Without a live surface only the rects are recomputed; the stored bounds are used when
        // the window is next made.
        if (fSurface && fSurface->exists()) {
            fSurface->setGeometry(fWindowRect);
            UpdateArea(ua(uaAll));
        }
        break;
    }
    case prop::Text: {
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(value));
        QString& field = sub == 0 ? fText : fCaption;
        if (field == text)
            break;
        // A caption that appears or disappears changes the layout and forces a full repaint; a
        // caption that only changes its text repaints just the caption area.
        const bool captionComesOrGoes = sub == 1 && field.isEmpty() != text.isEmpty();
        field = text;
        UpdateArea(sub == 0 ? ua(uaWindow) : captionComesOrGoes ? ua(uaAll) : ua(uaCaption));
        break;
    }
    case prop::AlphaBlendValue:
        if (fAlphaBlendValue == std::uint8_t(value)) {
            message.Result = 0;
            break;
        }
        fAlphaBlendValue = std::uint8_t(value);
        // During the fade-in, opacity is left to Tick, which ends the fade at fAlphaBlendValue.
        if (fWND.load() && !fAlphaShow.load())
            SetOpacity(fAlphaBlendValue);
        break;
    case prop::Font:
        if (SetFontProp(sub, reinterpret_cast<const QFont*>(value)))
            UpdateArea(ua(uaAll));
        break;
    case prop::Canceled: {
        const bool canceled = value != 0;
        if (fCanceled.load() == canceled)
            break;
        fCanceled = canceled;
        // The pressed bit of the button follows the canceled flag in both directions.
        if (canceled)
            fStateButton |= bsPressed;
        else
            fStateButton &= ~bsPressed;
        UpdateArea(ua(uaButton));
        break;
    }
    default:
        message.Result = 0;
        break;
    }
}

void TThreadWindow::SetOwnIcon(const QImage& image) {
    // The deep copy means later changes to the caller's image do not reach the window. fIcon holds
    // the copy's address, which is what Icon() returns until the copy is replaced or reset.
    fIconCopy = std::make_unique<QImage>(image.copy());
    fIcon = reinterpret_cast<std::intptr_t>(fIconCopy.get());
}

void TThreadWindow::LoadDefaultIcon() {
    // Loaded at the device size, so that the icon is as sharp as the text beside it.
    const int size = std::max(DeviceSize(QSize(fIconSize.load(), 0)).width(), 0);
    // Each source is tried only when the one before it returned a null image; the result of the
    // last attempt is stored even if it is null.
    QImage image = IconResources::load(QStringLiteral("MESICON9"), size);
    if (image.isNull())
        image = IconResources::load(QStringLiteral("MAINICON"), size);
    if (image.isNull())
        image = IconResources::applicationIcon(size);
    SetOwnIcon(image);
}
