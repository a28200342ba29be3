#pragma once

#include <QString>
#include <vector>

// One row of the educational institutions catalogue.
struct School {
    QString eoid;
    QString eonid;
    QString eoName;
    QString terPlace;
    QString terAddress;
    int streetType = 0; // 0 = no street: then streetName and houseNum are null
    QString streetName;
    QString houseNum;
    QString postIndex;
    int eoType = 0;
    int isPrison = 0;
};

using SchoolList = std::vector<School>;
