#pragma once

class TDM;

// Makes the regional centre that serves the applicant's place of residence the current row of
// mdRegCenters: the applicant's TerPlace is looked up among all territorial units, whatever
// filter a picker left on, and that unit's RCID is located. False, with the current row
// unchanged, when TerPlace is empty, unknown or served by no centre of the catalogue.
bool LocateApplicantRegCenter(TDM& dm);
