/*
 * Builds version information from the compile-time ORMIS_VERSION text; while a TestResource lives,
 * read() instead answers its stored value, or throws when it holds none, and fileVersion falls
 * back to the fixed numbers when the text is empty.
 */
#include "version_info.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

bool testActive = false;
std::optional<VersionResource> testResource;

VersionResource buildResource() {
    VersionResource resource;
    resource.fileVersion = QStringLiteral(ORMIS_VERSION);
    const QStringList parts = resource.fileVersion.split(u'.');
    // Only as many numbers as the text has parts are set, at most four: "2.0" gives 2, 0, 0, 0,
    // and a non-numeric part becomes 0 through toInt.
    for (size_t i = 0; i < resource.fixed.size() && i < size_t(parts.size()); ++i)
        resource.fixed[i] = parts[qsizetype(i)].toInt();
    return resource;
}

} // namespace

VersionResource VersionInfo::read() {
    if (!testActive)
        return buildResource();
    if (!testResource)
        throw std::runtime_error("the program file has no readable version information");
    return *testResource;
}

QString VersionInfo::fileVersion() {
    const VersionResource resource = read();
    if (!resource.fileVersion.isEmpty())
        return resource.fileVersion;
    return u"%1.%2.%3.%4"_s.arg(resource.fixed[0])
        .arg(resource.fixed[1])
        .arg(resource.fixed[2])
        .arg(resource.fixed[3]);
}

VersionInfo::TestResource::TestResource(std::optional<VersionResource> resource) {
    testActive = true;
    testResource = std::move(resource);
}

VersionInfo::TestResource::~TestResource() {
    testActive = false;
    testResource.reset();
}
