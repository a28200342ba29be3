#pragma once

class TDM;

// Composes the card's line about the applicant's education into mdStudent.FullSchoolInfo,
// by registration type: the chosen institution (the current mdSchools row, name and location
// on two lines) for 101, a fixed sentence for 102, 103 and 109; any other type leaves the
// field as it is.
void GetFullSchool(TDM& dm);
