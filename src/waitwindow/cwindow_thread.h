#pragma once

#include "wait_types.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

class TCustomThreadWindow;
class TCWindowThread;

enum TPosWindowThread { pwtDefault, pwtDesigned, pwtTopLeft, pwtBottomRight };

// The class of window a component shows: makes one for the owner with the message.
using TClassThreadWindow = std::function<std::unique_ptr<TCustomThreadWindow>(
    TCWindowThread* owner, const QString& message)>;

// The wait-window component: it holds every setting while hidden and, while shown, one thread
// window (and so one thread) that it forwards its settings to. Visible := true shows a new
// window each time; Visible := false copies the window's settings back and ends its thread.
// Used on the interface thread only (the window thread reads the placement under a lock).
class TCWindowThread {
public:
    TCWindowThread();
    virtual ~TCWindowThread();
    TCWindowThread(const TCWindowThread&) = delete;
    TCWindowThread& operator=(const TCWindowThread&) = delete;

    bool Visible() const { return fWindow != nullptr; }
    virtual void SetVisible(bool value);

    TPosWindowThread Position() const;
    void SetPosition(TPosWindowThread value);
    bool UseSysFont() const { return fUseSysFont; }
    void SetUseSysFont(bool value);
    std::uint32_t Interval();
    void SetInterval(std::uint32_t value);
    int TotalTimeSec();
    void SetTotalTimeSec(int value);
    bool Canceled();
    void SetCanceled(bool value);
    bool Enabled();
    void SetEnabled(bool value);
    int Percent();
    void SetPercent(int value);
    QString Text() const { return fText; }
    void SetText(const QString& value);
    QString Caption() const { return fCaption; }
    void SetCaption(const QString& value);
    bool Ctl3d() const { return fCtl3d; }
    void SetCtl3d(bool value);
    TColor Color() const { return fColor; }
    void SetColor(TColor value);
    TColor CaptionColor() const { return fCaptionColor; }
    void SetCaptionColor(TColor value);
    // Fonts with their colours; used only when UseSysFont is false.
    QFont Font() const { return fFont; }
    void SetFont(const QFont& value, TColor color);
    TColor FontColor() const { return fFontColor; }
    QFont CaptionFont() const { return fCaptionFont; }
    void SetCaptionFont(const QFont& value, TColor color);
    TColor CaptionFontColor() const { return fCaptionFontColor; }
    QFont TimerFont() const { return fTimerFont; }
    void SetTimerFont(const QFont& value, TColor color);
    TColor TimerFontColor() const { return fTimerFontColor; }
    bool AlphaShow() const { return fAlphaShow; }
    void SetAlphaShow(bool value);
    QImage Icon() const { return fIcon; }
    void SetIcon(const QImage& value);
    QString IconResourceName() const { return fIconResourceName; }
    void SetIconResourceName(const QString& value);
    int IconSize() const { return fIconSize; }
    void SetIconSize(int value);
    int IconIndex() const { return fIconIndex; }
    void SetIconIndex(int value);
    int Height();
    void SetHeight(int value);
    int Width();
    void SetWidth(int value);
    TCustomThreadWindow* Window() const { return fWindow.get(); }
    TClassThreadWindow ClassWindow() const { return fClassWindow; }
    void SetClassWindow(TClassThreadWindow value) { fClassWindow = std::move(value); }
    // Days since 30 December 1899.
    double TotalTime();
    void SetTotalTime(double value);
    double StartTime();
    void SetStartTime(double value);
    TRect BoundsRect();
    void SetBoundsRect(const TRect& value);

    // A setting changed since the settings were last copied back from a window.
    bool Changed() const { return fChanged; }
    // The error that ended the last window's thread (see TThreadWindow::TerminateError).
    QString LastThreadError() const { return fLastThreadError; }

    // What the window thread reads to place the window, and where it stores the result.
    struct Placement {
        TPosWindowThread position;
        TRect boundsRect;
    };
    Placement placement() const;
    void setPlacedBounds(const TRect& rect);

protected:
    virtual std::unique_ptr<TCustomThreadWindow> CreateWindowThread();
    virtual void FreeWindowThread();

private:
    bool Forwarding() const { return fWindow && !fSetProp; }
    void Touch() { fChanged = true; }
    void SendIcon(TCustomThreadWindow& window);
    void SendFonts(TCustomThreadWindow& window, bool useSysFont);
    void PlaceWindow(TCustomThreadWindow& window);
    void CopyBack();

    bool fSetProp = false;
    bool fChanged = false;
    std::unique_ptr<TCustomThreadWindow> fWindow;
    QString fText = QStringLiteral("Дождитесь окончания текущей операции!");
    QString fCaption;
    TClassThreadWindow fClassWindow;
    std::uint32_t fInterval = 1000;
    bool fEnabled = false;
    bool fCanceled = false;
    bool fCtl3d = false;
    int fPercent = -1;
    double fStartTime = 0;
    double fTotalTime = 0;
    TColor fColor;
    TColor fCaptionColor;
    QFont fFont, fCaptionFont, fTimerFont;
    TColor fFontColor, fCaptionFontColor, fTimerFontColor;
    bool fUseSysFont = true;
    bool fAlphaShow = false;
    mutable std::mutex fPlacementMutex; // fBoundsRect and fPosition
    TRect fBoundsRect;
    QImage fIcon;
    int fIconSize = 32;
    TPosWindowThread fPosition = pwtDefault;
    QString fIconResourceName;
    int fIconIndex = 0;
    QString fLastThreadError;
};
