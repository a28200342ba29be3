#pragma once

#include <QString>

// Turns a classifier name written in capitals into ordinary capitalisation: every word and
// every part of a hyphenated word starts with a capital ("МОГИЛІВ-ПОДІЛЬСЬКИЙ" →
// "Могилів-Подільський", "СОЛОМ'ЯНСЬКИЙ" → "Солом'янський"), the joining words "на" and "і"
// stay small ("Василівка-на-Дніпрі"), and a bracketed remark is set off by a space and
// written small ("ВЕЛИКА БІЛОЗЕРКА(ЧАСТИНА 1 СЕЛА)" → "Велика Білозерка (частина 1 села)").
QString ordinaryCase(const QString& upper);

// The name without the "/…" suffix the classifier adds to regions, districts and councils.
QString withoutSuffix(const QString& name);
