#include "platform/display_platform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Session {
    const char* name;
    const char* qtPlatform; // QT_QPA_PLATFORM; nullptr: unset
    const char* display;    // DISPLAY
    const char* wayland;    // WAYLAND_DISPLAY
    const char* type;       // XDG_SESSION_TYPE
    const char* expected;   // the platform asked for; "": Qt chooses
};

class DisplayPlatformChoice : public testing::TestWithParam<Session> {};

// On a Wayland desktop Qt would choose its Wayland platform, where the wait window is never
// seen; its X server is used instead whenever there is one and the user chose nothing.
TEST_P(DisplayPlatformChoice, PrefersX11WhereThereIsAnXServer) {
    const Session& s = GetParam();
    QProcessEnvironment environment;
    const auto set = [&](const QString& name, const char* value) {
        if (value)
            environment.insert(name, QString::fromUtf8(value));
    };
    set(u"QT_QPA_PLATFORM"_s, s.qtPlatform);
    set(u"DISPLAY"_s, s.display);
    set(u"WAYLAND_DISPLAY"_s, s.wayland);
    set(u"XDG_SESSION_TYPE"_s, s.type);
    EXPECT_EQ(DisplayPlatform::preferred(environment).toStdString(), s.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, DisplayPlatformChoice,
    testing::Values(Session{"x11", nullptr, ":0", nullptr, "x11", "xcb"},
                    Session{"wayland_with_x_server", nullptr, ":0", "wayland-0", "wayland", "xcb"},
                    Session{"wayland_without_x_server", nullptr, nullptr, "wayland-0", "wayland",
                            ""},
                    Session{"empty_display", nullptr, "", "wayland-0", "wayland", ""},
                    Session{"no_display_at_all", nullptr, nullptr, nullptr, "tty", ""},
                    Session{"user_chose_wayland", "wayland", ":0", "wayland-0", "wayland", ""},
                    Session{"user_chose_offscreen", "offscreen", ":0", nullptr, "x11", ""},
                    // An empty QT_QPA_PLATFORM is no choice: Qt itself ignores it.
                    Session{"empty_choice", "", ":0", "wayland-0", "wayland", "xcb"}),
    [](const testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

} // namespace
