// The Compute evaluator: tokens, the precedence-climbing parser, operators and functions.
#include "tools/compute_expression.h"

#include "base/leading_number.h"

#include <QHash>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace zentrel {
namespace {

// The constant that stands for half of pi in the inverse functions, as the results always had.
constexpr double HalfPi = 1.5708;

// Letters outside ASCII do not form names; next() turns each into a token of its own, which no
// rule accepts.
bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Expects lower case. These words become token types of their own, so they cannot serve as
// function names.
bool isKeyword(const QString& lower) {
    static const QStringList keywords = {
        QStringLiteral("and"), QStringLiteral("eqv"), QStringLiteral("imp"), QStringLiteral("mod"),
        QStringLiteral("not"), QStringLiteral("or"),  QStringLiteral("xor")};
    return keywords.contains(lower);
}

// The level of a two-operand operator, or -1 for a token that ends an expression.
int operatorLevel(const QString& type) {
    // A higher level binds tighter. primary() passes 11 and 6 to parse() for the minus sign and
    // "not", so renumbering these levels means changing those calls too.
    static const QHash<QString, int> levels = {
        {QStringLiteral("^"), 11},  {QStringLiteral("*"), 10},  {QStringLiteral("/"), 10},
        {QStringLiteral("\\"), 9},  {QStringLiteral("mod"), 8}, {QStringLiteral("+"), 7},
        {QStringLiteral("-"), 7},   {QStringLiteral("="), 6},   {QStringLiteral("<"), 6},
        {QStringLiteral(">"), 6},   {QStringLiteral("<>"), 6},  {QStringLiteral("<="), 6},
        {QStringLiteral(">="), 6},  {QStringLiteral("and"), 5}, {QStringLiteral("or"), 4},
        {QStringLiteral("xor"), 3}, {QStringLiteral("eqv"), 2}, {QStringLiteral("imp"), 1},
    };
    return levels.value(type, -1);
}

// Strips spaces only; tabs and line breaks stay for next() to skip.
QString withoutSurroundingSpaces(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

// Replaces the first occurrence only, in any case, as plain text without regard to tokens.
void replaceFirst(QString& text, QLatin1String what, QLatin1String with) {
    const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, what.size(), with);
}

// True is -1 because all its bits are set, so the bitwise operators also work as logical ones: not
// -1 is 0.
double truthValue(bool on) {
    return on ? -1.0 : 0.0;
}

// Parses and evaluates in one pass, without building a tree. next() keeps one current token in
// type_ and text_; parse() handles two-operand operators and calls primary() for operands, which
// calls parse() again for brackets, signs and arguments. Errors are not thrown: the first one is
// stored, helpers return 0, and callers test failed() to stop.
class Parser {
public:
    // Only a view of the input is kept, so the text must outlive the parser.
    Parser(QStringView input, ComputeRandom& random) : input_(input), random_(random) {}

    ComputeResult run() {
        next();
        const double value = parse(1);
        // A complete expression must use up the input. In "2 3" the 3 is left over, which is an
        // error.
        if (!failed() && !type_.isEmpty())
            fail(ComputeErrorKind::Error);
        if (failed())
            return {0, error_};
        return {value, {}};
    }

private:
    bool failed() const { return error_.kind != ComputeErrorKind::None; }
    void fail(ComputeErrorKind kind, const QString& detail = {}) {
        // The first error wins, so later failures caused by it do not replace its message.
        if (!failed())
            error_ = {kind, detail};
    }
    // Every value passes through here: infinities and NaN are errors.
    double checked(double v) {
        if (!std::isfinite(v)) {
            fail(ComputeErrorKind::Error);
            return 0;
        }
        return v;
    }
    double divide(double a, double b) {
        // Tested before dividing, and true for negative zero as well.
        if (b == 0) {
            fail(ComputeErrorKind::Error);
            return 0;
        }
        return checked(a / b);
    }
    double squareRoot(double x) {
        if (x < 0) {
            fail(ComputeErrorKind::Error);
            return 0;
        }
        return std::sqrt(x);
    }
    double logarithm(double x) {
        if (x <= 0) {
            fail(ComputeErrorKind::Error);
            return 0;
        }
        return std::log(x);
    }
    double exponential(double x) { return checked(std::exp(x)); }
    // The nearest whole number, halves to the even neighbour, as a signed 32-bit integer.
    qint64 integer(double x) {
        const double rounded = std::nearbyint(x);
        // The negated form also rejects NaN, for which every comparison is false.
        if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
            fail(ComputeErrorKind::Error);
            return 0;
        }
        return qint64(rounded);
    }
    double integerResult(qint64 v) {
        if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) {
            fail(ComputeErrorKind::Error);
            return 0;
        }
        return double(v);
    }
    static double sign(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

    void next();
    double parse(int level);
    double primary();
    // Moves on even after a mismatch; that does no harm, as the stored error already decides the
    // result.
    void expect(const QString& type) {
        if (type_ != type)
            fail(ComputeErrorKind::Expecting, type);
        next();
    }
    double apply(const QString& op, double a, double b);
    double function(const QString& name, double x);

    QStringView input_;
    qsizetype at_ = 0;
    QString type_; // the current token's type; empty at the end of the input
    QString text_; // the current token's text
    ComputeRandom& random_;
    ComputeError error_;
    int depth_ = 0;
};

// Sets type_ to "num", "id", a lower-case keyword or the operator's own characters. An empty type
// means the end of the input, and calling again there changes nothing.
void Parser::next() {
    while (at_ < input_.size() &&
           (input_[at_] == QLatin1Char(' ') || input_[at_] == QLatin1Char('\t') ||
            input_[at_] == QLatin1Char('\r') || input_[at_] == QLatin1Char('\n')))
        ++at_;
    if (at_ >= input_.size()) {
        type_.clear();
        text_.clear();
        return;
    }
    const qsizetype start = at_;
    const QChar c = input_[at_];
    // Takes in a whole run of digits and points. There is no exponent form: "1e5" gives the number
    // 1 and then the name "e5", which is an error.
    if (isAsciiDigit(c) || c == QLatin1Char('.')) {
        while (at_ < input_.size() &&
               (isAsciiDigit(input_[at_]) || input_[at_] == QLatin1Char('.')))
            ++at_;
        type_ = QStringLiteral("num");
        text_ = input_.mid(start, at_ - start).toString();
        return;
    }
    if (isAsciiLetter(c) || c == QLatin1Char('_')) {
        while (at_ < input_.size() && (isAsciiLetter(input_[at_]) || isAsciiDigit(input_[at_]) ||
                                       input_[at_] == QLatin1Char('_')))
            ++at_;
        const QString name = input_.mid(start, at_ - start).toString();
        const QString lower = name.toLower();
        type_ = isKeyword(lower) ? lower : QStringLiteral("id");
        // Keeps the first letter as typed and lowers the rest, so "SIN" becomes "Sin"; an unknown
        // function is reported in this form.
        text_ = name.left(1) + lower.mid(1);
        return;
    }
    ++at_;
    // Reads "<=", ">=" and "<>" as one token. ">>" is joined too, but has no level and so ends in
    // an error.
    if ((c == QLatin1Char('<') || c == QLatin1Char('>')) && at_ < input_.size() &&
        (input_[at_] == QLatin1Char('=') || input_[at_] == QLatin1Char('>')))
        ++at_;
    type_ = input_.mid(start, at_ - start).toString();
    text_ = type_;
}

// Evaluates operators of at least `level`, leaving the first weaker one as the current token for
// the caller. For "2+3*4", parse(1) reads 2 and "+" (7) and calls parse(8); that takes 3*4, since
// "*" is 10, and returns 12, so the sum is 14.
double Parser::parse(int level) {
    // Each level of brackets, signs or "not" comes back here; the limit keeps the stack small.
    if (depth_ >= ComputeMaxNesting) {
        fail(ComputeErrorKind::Error);
        return 0;
    }
    ++depth_;
    double value = primary();
    while (!failed()) {
        const int own = operatorLevel(type_);
        if (own < 0 || own < level)
            break;
        const QString op = type_;
        next();
        // One level higher makes equal operators group from the left: 10-4-3 is (10-4)-3 = 3, and
        // 2^3^2 is 8^2 = 64.
        const double right = parse(own + 1);
        if (failed())
            break;
        value = apply(op, value, right);
    }
    --depth_;
    return failed() ? 0 : value;
}

double Parser::primary() {
    if (type_ == QLatin1String("num")) {
        // Digits with at most one decimal point ("1.2.3" is 1.2); too large is infinite.
        const double v = checked(leadingNumber(text_));
        // The value is taken first because next() overwrites text_.
        next();
        return v;
    }
    if (type_ == QLatin1String("-")) {
        next();
        // So -2^2 is -(2^2) = -4, while in -2*3 only the 2 is negated before multiplying.
        return -parse(11); // weaker than "^", stronger than "*"
    }
    if (type_ == QLatin1String("not")) {
        next();
        // Level 6 takes in arithmetic and comparisons but stops before "and": "not 1=2 and 1" is
        // (not (1=2)) and 1, that is -1 and 1 = 1.
        const double operand = parse(6);
        if (failed())
            return 0;
        const qint64 whole = integer(operand);
        return failed() ? 0 : double(~qint32(whole));
    }
    if (type_ == QLatin1String("(")) {
        next();
        const double v = parse(1);
        expect(QStringLiteral(")"));
        return v;
    }
    if (type_ == QLatin1String("id")) {
        // Copied because next() replaces text_. A name must be followed by a bracketed single
        // argument; without the bracket the error is "expecting (".
        const QString name = text_;
        next();
        expect(QStringLiteral("("));
        const double x = parse(1);
        expect(QStringLiteral(")"));
        // An error in the argument is reported ahead of an unknown name, and "rnd" does not
        // advance the random state for a failed argument.
        if (failed())
            return 0;
        return function(name, x);
    }
    // No operand can start with this token, or the input has ended, as after the "+" in "2+".
    fail(ComputeErrorKind::Error);
    return 0;
}

double Parser::apply(const QString& op, double a, double b) {
    // A null character for longer operators, so "<=" or "mod" matches none of the single-character
    // cases.
    const QChar c = op.size() == 1 ? op.at(0) : QChar();
    if (c == QLatin1Char('^'))
        return checked(std::pow(a, b)); // no real value: NaN; too large: infinity
    if (c == QLatin1Char('*'))
        return checked(a * b);
    if (c == QLatin1Char('/'))
        return divide(a, b);
    if (c == QLatin1Char('+'))
        return checked(a + b);
    if (c == QLatin1Char('-'))
        return checked(a - b);
    if (c == QLatin1Char('='))
        return truthValue(a == b);
    if (c == QLatin1Char('<'))
        return truthValue(a < b);
    if (c == QLatin1Char('>'))
        return truthValue(a > b);
    if (op == QLatin1String("<>"))
        return truthValue(a != b);
    if (op == QLatin1String("<="))
        return truthValue(a <= b);
    if (op == QLatin1String(">="))
        return truthValue(a >= b);

    const qint64 x = integer(a);
    const qint64 y = integer(b);
    if (failed())
        return 0;
    if (c == QLatin1Char('\\') || op == QLatin1String("mod")) {
        if (y == 0) {
            fail(ComputeErrorKind::Error);
            return 0;
        }
        // C++ division truncates toward zero and the remainder takes the left operand's sign.
        return integerResult(c == QLatin1Char('\\') ? x / y : x % y);
    }
    // The bits are combined unsigned and read back as signed at the end: 1 imp 0 is ~1 | 0, which
    // gives -2.
    const auto x32 = std::uint32_t(qint32(x));
    const auto y32 = std::uint32_t(qint32(y));
    std::uint32_t r = 0;
    if (op == QLatin1String("and"))
        r = x32 & y32;
    else if (op == QLatin1String("or"))
        r = x32 | y32;
    else if (op == QLatin1String("xor"))
        r = x32 ^ y32;
    else if (op == QLatin1String("eqv"))
        r = ~(x32 ^ y32);
    else if (op == QLatin1String("imp"))
        r = ~x32 | y32;
    return double(std::bit_cast<qint32>(r));
}

double Parser::function(const QString& name, double x) {
    using Fn = std::function<double(Parser&, double)>;
    // Built on the first call and shared by all parsers, so an entry must use the parser passed to
    // it and keep no state. Entries go through the parser's helpers where an argument can be out
    // of range; a helper that fails returns 0 and the formula runs on to its end.
    static const QHash<QString, Fn> functions = {
        {QStringLiteral("abs"), [](Parser&, double v) { return std::fabs(v); }},
        {QStringLiteral("sgn"), [](Parser&, double v) { return sign(v); }},
        {QStringLiteral("int"), [](Parser&, double v) { return std::floor(v); }},
        {QStringLiteral("fix"), [](Parser&, double v) { return std::trunc(v); }},
        {QStringLiteral("sqr"), [](Parser& p, double v) { return p.squareRoot(v); }},
        {QStringLiteral("exp"), [](Parser& p, double v) { return p.exponential(v); }},
        {QStringLiteral("ln"), [](Parser& p, double v) { return p.logarithm(v); }},
        {QStringLiteral("log"),
         [](Parser& p, double v) { return p.divide(p.logarithm(v), std::log(10.0)); }},
        {QStringLiteral("rnd"), [](Parser& p, double v) { return p.random_.next(v); }},
        {QStringLiteral("sin"), [](Parser&, double v) { return std::sin(v); }},
        {QStringLiteral("cos"), [](Parser&, double v) { return std::cos(v); }},
        {QStringLiteral("tan"), [](Parser& p, double v) { return p.checked(std::tan(v)); }},
        {QStringLiteral("atn"), [](Parser&, double v) { return std::atan(v); }},
        {QStringLiteral("sec"), [](Parser& p, double v) { return p.divide(1, std::cos(v)); }},
        {QStringLiteral("cosec"), [](Parser& p, double v) { return p.divide(1, std::sin(v)); }},
        {QStringLiteral("ctn"), [](Parser& p, double v) { return p.divide(1, std::tan(v)); }},
        {QStringLiteral("asin"),
         [](Parser& p, double v) { return std::atan(p.divide(v, p.squareRoot(-v * v + 1))); }},
        {QStringLiteral("acos"),
         [](Parser& p, double v) {
             // For 0.5 the quotient is -0.577, its arctangent -0.5236, and adding HalfPi gives
             // 1.0472.
             return std::atan(p.divide(-v, p.squareRoot(-v * v + 1))) + HalfPi;
         }},
        {QStringLiteral("asec"),
         [](Parser& p, double v) {
             return std::atan(p.divide(v, p.squareRoot(p.checked(v * v) - 1))) +
                    sign(sign(v) - 1) * HalfPi;
         }},
        {QStringLiteral("acosec"),
         [](Parser& p, double v) {
             return std::atan(p.divide(v, p.squareRoot(p.checked(v * v) - 1))) +
                    (sign(v) - 1) * HalfPi;
         }},
        {QStringLiteral("actn"), [](Parser&, double v) { return std::atan(v) + HalfPi; }},
        {QStringLiteral("sinh"),
         [](Parser& p, double v) { return p.checked((p.exponential(v) - p.exponential(-v)) / 2); }},
        {QStringLiteral("cosh"),
         [](Parser& p, double v) { return p.checked((p.exponential(v) + p.exponential(-v)) / 2); }},
        {QStringLiteral("tanh"),
         [](Parser& p, double v) {
             const double a = p.exponential(v), b = p.exponential(-v);
             return p.divide(a - b, a + b);
         }},
        {QStringLiteral("sech"),
         [](Parser& p, double v) { return p.divide(2, p.exponential(v) + p.exponential(-v)); }},
        {QStringLiteral("cosech"),
         [](Parser& p, double v) { return p.divide(2, p.exponential(v) - p.exponential(-v)); }},
        {QStringLiteral("ctnh"),
         [](Parser& p, double v) {
             // At 0 both exponentials are 1, so the difference is 0 and divide() reports the
             // error.
             const double a = p.exponential(v), b = p.exponential(-v);
             return p.divide(a + b, a - b);
         }},
        {QStringLiteral("asinh"),
         [](Parser& p, double v) { return p.logarithm(v + p.squareRoot(p.checked(v * v) + 1)); }},
        {QStringLiteral("acosh"),
         [](Parser& p, double v) { return p.logarithm(v + p.squareRoot(p.checked(v * v) - 1)); }},
        {QStringLiteral("atanh"),
         [](Parser& p, double v) { return p.logarithm(p.divide(1 + v, 1 - v)) / 2; }},
        {QStringLiteral("asech"),
         [](Parser& p, double v) {
             // Gives a result for 0 < v <= 1 only: above 1 the root fails, at 0 the division, and
             // below 0 the logarithm.
             return p.logarithm(p.divide(p.squareRoot(-v * v + 1) + 1, v));
         }},
        {QStringLiteral("acosech"),
         [](Parser& p, double v) {
             // The sign keeps the quotient positive for negative arguments: for -1 it is (-1.414 +
             // 1) / -1 = 0.414, whose logarithm is -0.881.
             return p.logarithm(p.divide(sign(v) * p.squareRoot(p.checked(v * v) + 1) + 1, v));
         }},
        {QStringLiteral("actnh"),
         [](Parser& p, double v) { return p.logarithm(p.divide(v + 1, v - 1)) / 2; }},
    };
    const auto found = functions.constFind(name.toLower());
    if (found == functions.constEnd()) {
        fail(ComputeErrorKind::UnknownFunction, name);
        return 0;
    }
    const double v = (*found)(*this, x);
    // Discards the value computed from a failed helper's 0 and catches results that are not
    // finite.
    return failed() ? 0 : checked(v);
}

} // namespace

// A negative argument restarts the sequence and then steps it, a positive one steps it, and 0
// returns the previous number again. The 24-bit state divided by 2^24 gives a result from 0 up to
// but not including 1.
double ComputeRandom::next(double x) {
    constexpr std::uint32_t Mask = 0xFFFFFF;
    if (x < 0) {
        // The same negative number always starts the same sequence.
        const auto bits64 = std::bit_cast<std::uint64_t>(x);
        // Folds both halves of the double into 32 bits, since whole numbers such as -1 and -2
        // differ only in the upper half; the next line folds the top byte into the 24 bits kept.
        const auto bits = std::uint32_t(bits64 ^ (bits64 >> 32));
        state_ = (bits + (bits >> 24)) & Mask;
    }
    if (x != 0)
        state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & Mask;
    return double(state_) / double(Mask + 1);
}

ComputeExpression prepareComputeExpression(const QString& selected) {
    ComputeExpression prepared;
    // Spaces go first, so that "2+3= " is still seen to end with "=".
    prepared.expression = withoutSurroundingSpaces(selected);
    if (prepared.expression.endsWith(QLatin1Char('='))) {
        // Removes one "=" only; left in place it would be read as a comparison lacking its right
        // operand.
        prepared.expression.chop(1);
        prepared.endedWithEquals = true;
    }
    // Done on the text before parsing, so the parser needs no constants: "2*pi" becomes
    // "2*3.141593", and "ee" becomes an ordinary call of exp.
    replaceFirst(prepared.expression, QLatin1String("PI"), QLatin1String("3.141593"));
    replaceFirst(prepared.expression, QLatin1String("EE"), QLatin1String("exp(1)"));
    return prepared;
}

// Each call gets a fresh parser; only `random` carries state from one evaluation to the next.
ComputeResult evaluateExpression(QStringView expression, ComputeRandom& random) {
    return Parser(expression, random).run();
}

} // namespace zentrel
