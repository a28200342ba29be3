#pragma once

#include <QString>
#include <vector>

// One row of the territorial units catalogue, plus what the institutions generator needs.
struct Territory {
    enum Type {
        Region = 0,
        City = 1,
        District = 2,
        CityDistrict = 3,
        Settlement = 4,
        Village = 5,
        RuralSettlement = 6
    };

    QString terID;
    QString parentID;
    QString terName;
    int terType = Region;
    QString terAddress;
    QString regID;
    int rcid = 0;
    QString terMask;

    QString baseName; // the name without its kind prefix ("Жмеринка", "Київ")
};

using TerritoryList = std::vector<Territory>; // ordered by terID
