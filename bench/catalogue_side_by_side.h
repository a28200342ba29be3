#pragma once

// The benchmarks of catalogue_side_by_side.cpp are picked by this filter.
inline constexpr const char* SideBySideBenchmarks = "^(SideLoad|SideFilters|Growth)";

// Adds the exponent of each grown figure's cost from 1x to 16x (1 is linear) to the figures;
// call after the growth benchmarks ran.
void NoteGrowthSlopes();
