// The expression evaluator behind Compute: a tokenizer and a precedence-climbing parser over
// doubles with arithmetic, comparison and bitwise operators and thirty-three functions.
//   ComputeRandom random;                       // one per program, for rnd()
//   ComputeResult r = evaluateExpression(u"2^3^2", random);
//   if (r.ok()) use(r.value); else show(computeErrorMessage(r.error, strings));
// The evaluator shows nothing itself; compute_command.h turns a failure into its message.
// prepareComputeExpression is what Compute makes of the selected text before evaluating it.
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace zentrel {

enum class ComputeErrorKind {
    None,
    Error,           // "Error!": a bad token, tokens left over, any arithmetic failure
    Expecting,       // "Expecting " + detail (the token that was expected: "(" or ")")
    UnknownFunction, // "Unknown Function '" + detail + "'"
};

struct ComputeError {
    ComputeErrorKind kind = ComputeErrorKind::None;
    QString detail;
    friend bool operator==(const ComputeError&, const ComputeError&) = default;
};

struct ComputeResult {
    double value = 0;
    ComputeError error; // the first error of the evaluation
    bool ok() const { return error.kind == ComputeErrorKind::None; }
};

// rnd(x): x < 0 starts the sequence afresh from x (the same x gives the same number), x = 0
// repeats the last number, x > 0 gives the next one; each in [0, 1). A 24-bit linear
// congruential generator, so a seeded sequence is the same on every machine.
class ComputeRandom {
public:
    double next(double x);

private:
    std::uint32_t state_ = 0x50000;
};

// Deeper nesting of brackets, signs or "not" than this is an error, not a stack overflow.
inline constexpr int ComputeMaxNesting = 1000;

// Evaluates `expression` as it stands (see prepareComputeExpression). Every result and intermediate
// value is finite: a division by zero, an overflow, a square root or logarithm outside its domain,
// a power without a real value or an integer conversion outside 32 bits is an "Error!".
ComputeResult evaluateExpression(QStringView expression, ComputeRandom& random);

// The expression Compute evaluates: the selection without surrounding spaces, a final "="
// taken off, the first "PI" (any case) made "3.141593" and then the first "EE" "exp(1)".
struct ComputeExpression {
    QString expression;
    bool endedWithEquals = false;
};
ComputeExpression prepareComputeExpression(const QString& selected);

} // namespace zentrel
