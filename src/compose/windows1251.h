#pragma once

#include <QByteArray>
#include <QStringView>

// The bytes of a text in the Windows-1251 (Cyrillic) code page: ASCII as is, Cyrillic and the
// page's punctuation by its table, every other character as "?" (one byte per character,
// also for characters outside the basic plane).
QByteArray toWindows1251(QStringView text);
