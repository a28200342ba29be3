#pragma once

#include <QString>

// The adjective of a place name as institutions use it: "Жмеринка" → "Жмеринськ" + "а"/"ий"
// ("Жмеринська гімназія", "Жмеринський ліцей"), "Вінниця" → "Вінницьк", "Аграрне" →
// "Аграрненськ", "Київ" → "Київськ". Returns the stem, or an empty text when the name has no
// reliable regular form (the institution is then named after the place instead).
QString placeAdjectiveStem(const QString& name);
