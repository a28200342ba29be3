/*
 * Puts the program's hint timing and colour on top of the platform style. install makes one proxy
 * style both the application style and an application-wide event filter, then sets the tooltip
 * palette. styleHint answers the wake-up delay, and eventFilter gives the hide pause to widgets
 * that keep Qt's default duration.
 */
#include "hint_style.h"

#include "platform/hint_settings.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

void HintStyle::install() {
    auto* style = new HintStyle;
    QApplication::setStyle(style); // the application takes ownership
    qApp->installEventFilter(style);
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, HintSettings::color());
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
}

HintStyle::HintStyle() : QProxyStyle() {
}

int HintStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay)
        return HintSettings::pauseMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

bool HintStyle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Negative is Qt's default and means the widget has no duration of its own; a value
        // already set on the widget is kept.
        if (widget->toolTipDuration() < 0)
            widget->setToolTipDuration(HintSettings::hidePauseMs);
    }
    return QProxyStyle::eventFilter(watched, event);
}
