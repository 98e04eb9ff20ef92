// libFuzzer harness for Compute's evaluator: any text is either evaluated to a finite number,
// which formats, or refused with one of its three errors; nothing crashes or overflows the stack.
//
// Built with the others by tools/fuzz.sh (a clang tree with -DZENTREL_FUZZ=ON).
// The seed corpus holds expressions with every operator, functions, constants and errors.
#include "tools/compute_expression.h"
#include "tools/compute_number_format.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    ComputeRandom random;
    const ComputeExpression prepared = prepareComputeExpression(text);
    for (const QString& expression : {text, prepared.expression}) {
        const ComputeResult result = evaluateExpression(expression, random);
        if (result.ok()) {
            if (!std::isfinite(result.value) || formatGeneralNumber(result.value).isEmpty())
                __builtin_trap();
        } else if (result.value != 0) {
            __builtin_trap();
        } else if (result.error.kind == ComputeErrorKind::Expecting &&
                   result.error.detail != QLatin1String("(") &&
                   result.error.detail != QLatin1String(")")) {
            __builtin_trap();
        }
    }
    return 0;
}
