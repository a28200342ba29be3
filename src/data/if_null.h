#pragma once

#include <QVariant>

// The default when the value is null, otherwise the value itself.
inline QVariant IfNull(const QVariant& value, const QVariant& defaultValue) {
    return value.isValid() ? value : defaultValue;
}
