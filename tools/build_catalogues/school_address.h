#pragma once

#include "school.h"
#include "territory.h"

#include <QHash>
#include <cstdint>

class RandomSource;

// Street, house number and postal code of a generated institution. Postal codes lie in the
// range of the unit's region; every unit has one code of its own (a town spreads a little
// around it), so institutions of one village share their code.
class SchoolAddress {
public:
    explicit SchoolAddress(std::uint64_t seed) : fSeed(seed) {}

    // Fills streetType, streetName, houseNum and postIndex. urban: a city or city district.
    // Throws std::runtime_error for a region without a postal range.
    void fill(School& school, const Territory& unit, bool urban, bool regionCentre,
              RandomSource& random) const;

private:
    QString postIndex(const Territory& unit, bool urban, bool regionCentre,
                      RandomSource& random) const;

    std::uint64_t fSeed;
};
