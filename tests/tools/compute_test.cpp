// Compute: the evaluator's grammar, operators, functions and errors, the number format, and
// the two commands on the in-memory control.
#include "base/language_strings.h"
#include "documents/textbox/memory_text_box.h"
#include "support/text_picture.h"
#include "text_check_prompts.h"
#include "tools/compute_command.h"
#include "tools/compute_number_format.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zentrel;
using namespace zentrel::test;

namespace {

// Every call builds its own ComputeRandom, so no expression evaluated here can depend on an
// earlier one. Tests of the rnd sequence therefore keep one generator and call evaluateExpression
// directly.
ComputeResult evaluate(const QString& expression) {
    ComputeRandom random;
    return evaluateExpression(expression, random);
}

} // namespace

TEST(ComputeEvaluator, OperatorsLevelsAndFunctions) {
    struct Row {
        const char* name;
        const char* expression;
        double value;
    };
    const Row rows[] = {
        {"product_before_sum", "2+3*4", 14},
        {"power_is_left_associative", "2^3^2", 64},
        {"unary_minus_weaker_than_power", "-2^2", -4},
        {"unary_minus_stronger_than_product", "-2*3", -6},
        {"minus_of_minus", "2 - -3", 5},
        {"minus_after_power", "2^-1", 0.5},
        {"brackets", "(1+2)*3", 9},
        {"white_space_of_every_kind", " 2\t+\r\n3 ", 5},
        {"mod", "7 mod 3", 1},
        {"mod_takes_the_left_sign", "-7 mod 3", -1},
        {"integer_quotient", "7\\2", 3},
        {"integer_quotient_toward_zero", "-7\\2", -3},
        {"quotient", "5/2", 2.5},
        {"half_rounds_to_even_down", "2.5\\1", 2},
        {"half_rounds_to_even_up", "3.5\\1", 4},
        {"less", "1<2", -1},
        {"not_equal", "1<>2", -1},
        {"less_or_equal", "2<=2", -1},
        {"greater_or_equal", "3>=4", 0},
        {"not_zero", "not 0", -1},
        {"not_takes_the_comparison", "not 1 = 1", 0},
        {"and", "3 and 5", 1},
        {"comparisons_before_and", "1 = 1 and 2 = 2", -1},
        {"or", "3 or 4", 7},
        {"xor", "5 xor 3", 6},
        {"eqv", "0 eqv 0", -1},
        {"imp_false_false", "0 imp 0", -1},
        {"imp_true_false", "-1 imp 0", 0},
        {"keywords_in_any_case", "3 AND 5 Or 8", 9},
        {"number_stops_at_second_point", "1.2.3", 1.2},
        {"point_alone_is_zero", ".+1", 1},
        {"largest_integer_operand", "2147483647 and 1", 1},
        {"abs", "abs(-3)", 3},
        {"function_names_in_any_case", "ABS(-3)", 3},
        {"sgn", "sgn(-2)", -1},
        {"int_goes_down", "int(-2.5)", -3},
        {"fix_goes_to_zero", "fix(-2.5)", -2},
        {"sqr", "sqr(16)", 4},
        {"ln_of_exp", "ln(exp(2))", 2},
        {"acos_uses_the_rounded_half_pi", "acos(0)", 1.5708},
        {"actn", "actn(0)", 1.5708},
        {"cosh", "cosh(0)", 1},
        {"asinh", "asinh(0)", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const ComputeResult result = evaluate(QString::fromUtf8(r.expression));
        // ASSERT leaves the whole test, so the rows after a failing one are not tried; the trace
        // name and the error detail tell which row it was.
        ASSERT_TRUE(result.ok()) << result.error.detail.toStdString();
        // Allows four units in the last place, far too little for 1.570796 to pass as 1.5708.
        EXPECT_DOUBLE_EQ(result.value, r.value);
    }
    // log is the base-ten logarithm, unlike ln, and atn answers in radians: atn(1) is pi/4. Both
    // results may carry rounding noise, hence a fixed tolerance instead of a row in the table.
    EXPECT_NEAR(evaluate("log(1000)").value, 3, 1e-12);
    EXPECT_NEAR(evaluate("atn(1)*4").value, M_PI, 1e-12);
}

TEST(ComputeEvaluator, ErrorsAndTheirFirstCause) {
    using K = ComputeErrorKind;
    struct Row {
        const char* name;
        const char* expression;
        K kind;
        const char* detail;
    };
    const Row rows[] = {
        {"division_by_zero", "1/0", K::Error, ""},
        {"two_numbers", "2 3", K::Error, ""},
        {"empty", "", K::Error, ""},
        {"function_without_brackets", "sqr 4", K::Expecting, "("},
        {"name_alone", "x", K::Expecting, "("},
        {"unclosed_bracket", "(1", K::Expecting, ")"},
        {"unknown_function_as_typed_then_small", "fOO(1)", K::UnknownFunction, "foo"},
        {"unknown_function_first_letter_kept", "Foo(1)", K::UnknownFunction, "Foo"},
        {"argument_error_comes_first", "foo(1/0)", K::Error, ""},
        {"extra_bracket", "(1))", K::Error, ""},
        {"exponent_is_no_number_form", "1E5", K::Error, ""},
        {"lone_operator", "*", K::Error, ""},
        {"shift_token_is_no_operator", "1>>2", K::Error, ""},
        {"letter_outside_ascii", "2*\u00e9", K::Error, ""},
        {"negative_square_root", "sqr(-1)", K::Error, ""},
        {"log_of_zero", "ln(0)", K::Error, ""},
        {"log_of_negative", "log(-1)", K::Error, ""},
        {"power_without_real_value", "(-8)^(1/3)", K::Error, ""},
        {"power_overflow", "10^400", K::Error, ""},
        {"product_overflow", "10^300*10^10", K::Error, ""},
        {"number_too_large",
         "1"
         "0000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000",
         K::Error, ""},
        {"exp_overflow", "exp(1000)", K::Error, ""},
        {"sinh_overflow", "sinh(1000)", K::Error, ""},
        {"asin_of_one_divides_by_zero", "asin(1)", K::Error, ""},
        {"integer_operand_too_large", "2147483648 and 1", K::Error, ""},
        {"integer_quotient_overflow", "-2147483648 \\ -1", K::Error, ""},
        {"integer_quotient_by_zero", "1\\0.4", K::Error, ""},
        {"mod_by_zero", "1 mod 0", K::Error, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const ComputeResult result = evaluate(QString::fromUtf8(r.expression));
        EXPECT_EQ(result.error.kind, r.kind);
        EXPECT_EQ(result.error.detail, QString::fromUtf8(r.detail));
    }
}

// A past fault: a deep expression overflowed the stack instead of reporting an error.
TEST(ComputeEvaluator, DeepNestingIsAnErrorNotAStackOverflow) {
    // Far deeper than any limit the evaluator could reach by recursion on an ordinary stack.
    // Brackets, unary minus and "not" are tried separately because each is its own way to nest.
    const int deep = 100000;
    for (const QString& opening :
         {QStringLiteral("("), QStringLiteral("-"), QStringLiteral("not ")}) {
        SCOPED_TRACE(opening.toStdString());
        QString expression = opening.repeated(deep) + "1";
        // Only brackets need a partner. Without the closing ones the text would also be wrong for
        // being unclosed, and the depth would not be what is tested.
        if (opening == "(")
            expression += QString(")").repeated(deep);
        EXPECT_EQ(evaluate(expression).error.kind, ComputeErrorKind::Error);
    }
    // The other side of the limit: 7 inside one bracket fewer than ComputeMaxNesting must still
    // evaluate, so a guard that stops too early fails here.
    const int fits = ComputeMaxNesting - 1;
    const ComputeResult nested =
        evaluate(QString("(").repeated(fits) + "7" + QString(")").repeated(fits));
    ASSERT_TRUE(nested.ok());
    EXPECT_EQ(nested.value, 7);
}

TEST(ComputeEvaluator, RandomNumbersRepeatBySeedAndByZero) {
    // One generator serves all the calls below, and their order matters: each checks the state the
    // previous one left.
    ComputeRandom random;
    const double seeded = evaluateExpression(u"rnd(-1)", random).value;
    // Zero gives the last number again, so this must come directly after the seeding call.
    EXPECT_EQ(evaluateExpression(u"rnd(0)", random).value, seeded);
    const double next = evaluateExpression(u"rnd(1)", random).value;
    EXPECT_NE(next, seeded);
    // rnd(1) has moved the sequence on by now; getting the first value again shows that a negative
    // argument restarts it whatever the state was.
    EXPECT_EQ(evaluateExpression(u"rnd(-1)", random).value, seeded);
    EXPECT_NE(evaluateExpression(u"rnd(-2)", random).value, seeded);
    EXPECT_TRUE(evaluateExpression(u"rnd(-10^300)", random).ok()) << "any seed, however large";
    // Asks the generator itself, without the evaluator, for numbers in the half-open range: 0 may
    // occur, 1 may not.
    for (int i = 0; i < 1000; ++i) {
        const double r = random.next(1);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 1);
    }
}

TEST(ComputeNumberFormat, FifteenDigitsLocaleSeparatorAndExponents) {
    struct Row {
        const char* name;
        double value;
        const char* english;
    };
    // Values are cut to fifteen significant digits: 0.1 + 0.2 is stored as 0.30000000000000004 and
    // comes out as 0.3. 999999999999999 has just fifteen digits and stays plain, while 1e15 needs
    // a sixteenth and takes an exponent. On the small side 0.0001 is the last of these rows
    // without one. Exponents have a sign and at least two digits, as in 1E-05, and negative zero
    // loses its sign.
    const Row rows[] = {
        {"whole", 14, "14"},
        {"negative", -4, "-4"},
        {"fraction", 2.5, "2.5"},
        {"rounded_pi_twice", 3.141593 * 2, "6.283186"},
        {"binary_fraction_noise_rounds_away", 0.1 + 0.2, "0.3"},
        {"fifteen_digits", 1.0 / 3, "0.333333333333333"},
        {"largest_without_exponent", 999999999999999, "999999999999999"},
        {"exponent_from_1e15", 1e15, "1E+15"},
        {"large", 1e20, "1E+20"},
        {"large_with_digits", 123456789012345678.0, "1.23456789012346E+17"},
        {"three_digit_exponent", 1e100, "1E+100"},
        {"small_without_exponent", 0.0001, "0.0001"},
        {"small", 0.00001, "1E-05"},
        {"small_with_digits", 1.5e-7, "1.5E-07"},
        {"negative_zero", -0.0, "0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(formatGeneralNumber(r.value, QLocale::c()), QString::fromLatin1(r.english));
    }
    // Croatian writes a decimal comma and groups thousands with points; only the comma may appear,
    // so 1234567 must not become 1.234.567.
    const QLocale croatian(QLocale::Croatian, QLocale::Croatia);
    EXPECT_EQ(formatGeneralNumber(2.5, croatian), "2,5");
    EXPECT_EQ(formatGeneralNumber(1.5e-7, croatian), "1,5E-07");
    EXPECT_EQ(formatGeneralNumber(1234567, croatian), "1234567") << "no group separators";
}

TEST(ComputeExpressionPreparation, TrimsEqualsAndFirstConstants) {
    struct Row {
        const char* name;
        const char* selected;
        const char* expression;
        bool equals;
    };
    // Only spaces are trimmed, so the tab in the first row stays and shields nothing but itself.
    // The "=" is looked for after trimming, which is how "2+3 = " is seen to end with it; the
    // space before it remains, as trimming is not repeated. One pi and one ee are replaced, the
    // first of each, in any case of letters.
    const Row rows[] = {
        {"spaces_only_are_trimmed", "  2+3\t ", "2+3\t", false},
        {"final_equals", "2+3=", "2+3", true},
        {"equals_after_spaces", "2+3 = ", "2+3 ", true},
        {"first_pi_in_any_case", "pI*Pi", "3.141593*Pi", false},
        {"first_ee", "2*eE+ee", "2*exp(1)+ee", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const ComputeExpression e = prepareComputeExpression(QString::fromUtf8(r.selected));
        EXPECT_EQ(e.expression, QString::fromUtf8(r.expression));
        EXPECT_EQ(e.endedWithEquals, r.equals);
    }
}

class ComputeCommandTest : public ::testing::Test {
protected:
    PromptLog prompts;
    // Changed by a test after its command is built, and expected to take effect, so the commands
    // must see this member and not a copy of its first value.
    bool sound = true;
    ComputeRandom random;
    // Built from prompts, sound and random, so it must stay declared below them: members are
    // initialized in the order of declaration. The null pointer means no translations, and
    // messages come out in English.
    ComputeCommand compute{CheckPrompts{prompts, sound, nullptr}, random, QLocale::c()};
    MemoryTextBox box;
};

TEST_F(ComputeCommandTest, InsertAndReplaceWriteTheResult) {
    struct Row {
        const char* name;
        const char* before;
        ComputeMode mode;
        const char* after;
    };
    // In these pictures "[" and "]" enclose the selection and "|" is the caret. Insert keeps the
    // selected text and adds "=" and the result, but does not double an "=" already there: both
    // 2+3*4 and 2+3*4= end as 2+3*4=14. Replace drops the whole selection, its "=" included.
    // Spaces are trimmed for the evaluation only, so " 1+1 " stays in the text as it was.
    const Row rows[] = {
        {"insert", "[2+3*4]", ComputeMode::Insert, "2+3*4=14|"},
        {"insert_after_equals", "[2+3*4=]", ComputeMode::Insert, "2+3*4=14|"},
        {"replace", "[2+3*4]", ComputeMode::Replace, "14|"},
        {"replace_after_equals", "x [2+3*4=] y", ComputeMode::Replace, "x 14| y"},
        {"insert_after_trailing_space", "[ 1+1 ]x", ComputeMode::Insert, " 1+1 =2|x"},
        {"pi", "[pi*2]", ComputeMode::Insert, "pi*2=6.283186|"},
        {"ee", "[2*ee]", ComputeMode::Replace, "5.43656365691809|"},
        {"power", "[2^3^2]", ComputeMode::Replace, "64|"},
        {"negative_power", "[-2^2]", ComputeMode::Replace, "-4|"},
        {"integer_quotient", "[2.5\\1]", ComputeMode::Replace, "2|"},
        {"logical", "[1 = 1 and 2 = 2]", ComputeMode::Replace, "-1|"},
        {"across_lines", "[1+\r\n2]", ComputeMode::Insert, "1+\r\n2=3|"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        setPicture(box, QString::fromUtf8(r.before));
        EXPECT_TRUE(compute.run(box, r.mode));
        EXPECT_EQ(pictureOf(box), QString::fromUtf8(r.after));
    }
    // Nothing clears the log between rows, so one check here covers them all: success neither
    // beeps nor shows a message.
    EXPECT_TRUE(prompts.seen.isEmpty());
}

TEST_F(ComputeCommandTest, ErrorsBeepShowTheMessageAndLeaveTheText) {
    struct Row {
        const char* name;
        const char* before;
        const char* message;
    };
    // pi*pi is evaluated as 3.141593*pi, and the second pi is then a name without its bracket.
    // With nothing selected the expression is empty, which is an error too.
    const Row rows[] = {
        {"only_the_first_pi_is_replaced", "[pi*pi]", "Expecting (|16"},
        {"division_by_zero", "[1/0]", "Error!|16"},
        {"two_numbers", "[2 3]", "Error!|16"},
        {"function_without_brackets", "[sqr 4]", "Expecting (|16"},
        {"unknown_function", "[foo(1)]", "Unknown Function 'foo'|16"},
        {"empty_selection", "ab|c", "Error!|16"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (ComputeMode mode : {ComputeMode::Insert, ComputeMode::Replace}) {
            // The log is shared by all the rounds, and the comparison below wants exactly this
            // round's entries.
            prompts.seen.clear();
            setPicture(box, QString::fromUtf8(r.before));
            EXPECT_FALSE(compute.run(box, mode));
            EXPECT_EQ(pictureOf(box), QString::fromUtf8(r.before));
            // The order counts: the beep comes before the message.
            EXPECT_EQ(prompts.seen, (QStringList{"beep", QString::fromUtf8(r.message)}));
        }
    }
}

TEST_F(ComputeCommandTest, MessagesFollowTheLibraryAndTheSoundSetting) {
    LanguageStrings croatian;
    // The string ends in a space because the missing bracket is appended to it: "Očekuje se " and
    // "(" make the message expected below.
    croatian.set(text::ComputeExpecting, QStringLiteral("Očekuje se "));
    ComputeCommand translated{CheckPrompts{prompts, sound, &croatian}, random, QLocale::c()};
    // Set after the command was built, so the setting has to be looked up when the command runs.
    // The log then holds the message without a beep.
    sound = false;
    setPicture(box, "[sqr 4]");
    EXPECT_FALSE(translated.run(box, ComputeMode::Insert));
    EXPECT_EQ(prompts.seen, QStringList{QStringLiteral("Očekuje se (|16")});
}

TEST_F(ComputeCommandTest, ResultUsesTheLocaleDecimalSeparator) {
    ComputeCommand croatian{CheckPrompts{prompts, sound, nullptr}, random,
                            QLocale(QLocale::Croatian, QLocale::Croatia)};
    // The locale reaches the command through its constructor, and the written result must follow
    // it. The expression holds no decimal separator, so this tests the output alone.
    setPicture(box, "[5/2]");
    EXPECT_TRUE(croatian.run(box, ComputeMode::Insert));
    EXPECT_EQ(box.text(), "5/2=2,5");
}
