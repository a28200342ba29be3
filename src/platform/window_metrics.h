#pragma once

#include <QString>
#include <functional>
#include <optional>

// The desktop's window metrics as the program reads them: the "MenuHeight" value, the menu
// bar's height kept the old way, as text holding -15 x the height in pixels ("-285" for a
// 19-pixel bar).
class WindowMetrics {
public:
    // The value, measured by the installed measure; "" (a missing value) when none is
    // installed.
    static QString menuHeight();
    // How the menu bar's height in pixels is measured: the widget side installs the style's
    // measure at start-up. An empty function removes it.
    static void setMenuBarMeasure(std::function<int()> measure);

    // Tests: while one lives, menuHeight() answers its value (std::nullopt: the value is
    // missing). Not nested.
    class TestMenuHeight {
    public:
        explicit TestMenuHeight(std::optional<QString> value);
        ~TestMenuHeight();
        TestMenuHeight(const TestMenuHeight&) = delete;
        TestMenuHeight& operator=(const TestMenuHeight&) = delete;
    };
};
