// The leading-number rule, plain and in the sort's full form.
#include "base/leading_number.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using namespace zentrel;

// Checks leadingNumber, which reads a number from the start of a string and ignores whatever
// follows it. Each row is read twice, in the default form and in LeadingNumberForm::Full; rows
// whose two results differ show what the full form adds: D exponents, leading Tabs and line
// breaks, and the &H and &O prefixes. A second test covers overflow, underflow and the locale.
TEST(LeadingNumber, ReadsAsFarAsTheNumberGoes) {
    struct Row {
        const char* text;
        double plain;
        double full;
    };
    const Row rows[] = {
        {"", 0, 0},          {"x", 0, 0},           {"10", 10, 10},
        {"  -1", -1, -1},    {"+7abc", 7, 7},       {"3.25.5", 3.25, 3.25},
        {".5", 0.5, 0.5},    {"-", 0, 0},           {".", 0, 0},
        {"1e3", 1000, 1000}, {"1E-2x", 0.01, 0.01}, {"2e", 2, 2},
        {"2e+", 2, 2},       {"1D2", 1, 100},       {"1d-1", 1, 0.1},
        {"\t5", 0, 5},       {"\n\t 6", 0, 6},      {"&H1F", 0, 31},
        {"&hff zz", 0, 255}, {"&O17", 0, 15},       {"&o9", 0, 0},
        {"&X1", 0, 0},       {"1 2", 1, 1},         {"- 5", 0, 0},
        {"007", 7, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(r.text)), r.plain);
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(r.text), LeadingNumberForm::Full), r.full);
    }
}

TEST(LeadingNumber, ExtremesAndTheUsersLocale) {
    EXPECT_TRUE(std::isinf(leadingNumber(QStringLiteral("1e999"))));
    EXPECT_LT(leadingNumber(QStringLiteral("-1e999")), 0);
    EXPECT_EQ(leadingNumber(QStringLiteral("1e-999")), 0.0);
    // 400 nines pass the largest double, about 1.8e308, so plain digits without an exponent must
    // overflow to infinity too.
    EXPECT_TRUE(std::isinf(leadingNumber(QString(400, QLatin1Char('9')))));
    // A locale whose decimal point is "," changes nothing: the point is ".".
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Croatian, QLocale::Croatia));
    // Where the system lacks this locale the call returns null and changes nothing; the Qt default
    // set above still applies.
    std::setlocale(LC_NUMERIC, "hr_HR.UTF-8");
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("3.5")), 3.5);
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("3,5")), 3);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(previous);
}
