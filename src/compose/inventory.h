#pragma once

class TDM;

// Writes the numbered list of documents the applicant posts ("опис") into the one row of
// mdOther: the card, the copy of the identity document, the school document, the medical
// conclusion when special conditions are asked for and the certified translations declared.
// Only the numbers and names are filled (counts, values and totals are left for the hand);
// unused lines up to the seventh stay null.
void GetOpys(TDM& dm);
