#pragma once

#include <QProxyStyle>

// The program's hint behaviour on top of the platform style: hints appear after the hint
// pause, stay for the hide pause and are drawn on the hint colour. Install once with
// HintStyle::install(); the application owns the style.
class HintStyle : public QProxyStyle {
    Q_OBJECT
public:
    static void install();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

protected:
    // Gives every widget without a hint duration of its own the hide pause.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HintStyle();
};
