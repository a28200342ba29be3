#pragma once

#include <QString>
#include <array>
#include <optional>
#include <stdexcept>

// The program file's version information: its "FileVersion" text and the four numbers of
// the fixed file version. The program's are the build's version (2.0.0.1).
struct VersionResource {
    QString fileVersion;
    std::array<int, 4> fixed{};
};

class VersionInfo {
public:
    // The version text: "FileVersion", or the fixed numbers as "a.b.c.d" when that text is
    // empty. Throws std::runtime_error when the information cannot be read.
    static QString fileVersion();
    // The information of the running program's file.
    static VersionResource read();

    // Tests: while one lives, the program file holds `resource` (std::nullopt: no readable
    // version information). Not nested.
    class TestResource {
    public:
        explicit TestResource(std::optional<VersionResource> resource);
        ~TestResource();
        TestResource(const TestResource&) = delete;
        TestResource& operator=(const TestResource&) = delete;
    };
};
