#pragma once

class TDM;

// Copies the subjects ticked at the subjects step, in catalogue order, into the one row of
// mdSubjLang: up to MaxSubjects places of subject code, subject name and translation
// language name ("*****" for none or an empty place), and BarCode: the two-digit code of each
// used place's subject/language pair followed by "00" for each empty place.
void GetSelectedSubjs(TDM& dm);
