#pragma once

#include "data/tdm.h"

#include <QVariantHash>
#include <gtest/gtest.h>

// A data module with the small fixture territories and institutions, the program's own small
// catalogues and the applicant record in edit mode, for the composition operations.
class ComposeFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Writes the given fields of the applicant record (a null QVariant clears one).
    void setStudent(const QVariantHash& fields);
    // Ticks subjects at the subjects step: SubjID -> chosen language (null for none).
    void tickSubjects(const QList<QPair<int, QVariant>>& ticks);
    // Makes the institution with this EONID the chosen one (the current mdSchools row).
    void chooseSchool(const QString& eonid);

    TDM dm;
};
