/*
 * Checks EAN-13 handling in Ean13Symbol. checkDigit and validate are tested on accepted card
 * values, bars must throw a ReportError prefixed with the object's name for values that cannot be
 * a composed value, and the bars must fill the requested box.
 */
#include "reports/ean13_symbol.h"
#include "reports/report_error.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Ean13, CheckDigitOfTheCardsValues) {
    for (const QString& v : {u"1200032123848"_s, u"1301101363001"_s, u"1901125800003"_s,
                             u"1500420344696"_s, u"1711001950001"_s, u"4006381333931"_s}) {
        // The thirteenth digit of each accepted value must equal the computed check digit.
        EXPECT_EQ(Ean13Symbol::checkDigit(v), v.at(12).digitValue()) << v.toStdString();
        EXPECT_NO_THROW(Ean13Symbol::validate(v, u"B"_s));
    }
}

TEST(Ean13, RejectsWhatCannotBeTheComposedValue) {
    // A wrong check digit, a short value (zint would pad it silently), letters, empty.
    for (const QString& v :
         {u"1200032123847"_s, u"120003212384"_s, u"12000321238A8"_s, u""_s, u"12000321238488"_s}) {
        try {
            Ean13Symbol::bars(v, QSizeF(32.7, 7), u"BarCode1"_s);
            ADD_FAILURE() << v.toStdString();
        } catch (const ReportError& e) {
            // The error names the object passed to bars, followed by a colon and a space.
            EXPECT_TRUE(e.message().startsWith(u"BarCode1: ")) << e.message().toStdString();
        }
    }
}

TEST(Ean13, BarsFillTheBoxWithThirtyBars) {
    const QList<QRectF> bars = Ean13Symbol::bars(u"1200032123848"_s, QSizeF(32.7, 7), u"B"_s);
    ASSERT_EQ(bars.size(), 30); // 3 guards of 2 bars, 12 digits of 2 bars
    QRectF extent;
    // The union of all bars must start at the origin and span the full requested width and height.
    for (const QRectF& bar : bars)
        extent |= bar;
    EXPECT_NEAR(extent.left(), 0, 1e-6);
    EXPECT_NEAR(extent.top(), 0, 1e-6);
    EXPECT_NEAR(extent.width(), 32.7, 1e-4);
    EXPECT_NEAR(extent.height(), 7, 1e-4);
}
