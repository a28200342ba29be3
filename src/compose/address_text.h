#pragma once

class TDM;

// Composes the applicant's postal address in one line into mdStudent.FullAddress: street kind
// and name, house, flat, the territory written out and the postal code, e.g.
// "вул. Садова, буд.12, кв.5, м.Сімферополь, Автономна Республіка Крим, 95000".
// Leaves mdStreetTypes on the applicant's street kind and mdKOATUU on the applicant's unit
// (searched among all units, whatever filter a picker left on).
void GetFullAddress(TDM& dm);
