#pragma once

#include <QString>

class TDM;

// Digest of a text over its Windows-1251 bytes: rotate left by 5, fold ASCII capitals to
// lower case, XOR the byte; one more rotation after the last byte.
quint32 NameHash(QStringView text);

// A new random GUID as braced upper-case text: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
QString NewGUIDString();

// The ten-digit registration number of an identifier: its NameHash, left-padded with zeros.
QString RegNumOf(QStringView stid);

// Gives the applicant record a fresh identifier (STID) and registration number (RegNum) and
// marks the card as pending. The record changes only while it is in edit or insert mode.
void GetRegNum(TDM& dm);
