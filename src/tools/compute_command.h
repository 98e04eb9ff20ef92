// Compute on the active document: the selected expression is evaluated and the result goes
// after it ("2+3*4" becomes "2+3*4=14", Ctrl+=) or in its place ("14", Ctrl+Shift+=).
//   ComputeCommand compute({prompts, sound, strings}, random);
//   compute.run(box, ComputeMode::Insert); // false after the error message; text unchanged
#pragma once

#include "tools/check_prompts.h"
#include "tools/compute_expression.h"

#include <QLocale>

namespace zentrel {

class LanguageStrings;
class RichTextBox;

enum class ComputeMode {
    Insert,  // "=" and the result after the selection (or only the result after a final "=")
    Replace, // the result in place of the selection
};

// The message of an error in the words of the selected library (nullptr: English).
QString computeErrorMessage(const ComputeError& error, const LanguageStrings* strings);

class ComputeCommand {
public:
    ComputeCommand(CheckPrompts prompts, ComputeRandom& random, QLocale locale = QLocale())
        : prompts_(prompts), random_(random), locale_(std::move(locale)) {}

    // Evaluates the selection of `box` and writes the result as one edit. On an error: the
    // beep (when sounds are on), the message with style 16, the text unchanged, false.
    bool run(RichTextBox& box, ComputeMode mode);

private:
    CheckPrompts prompts_;
    ComputeRandom& random_;
    QLocale locale_;
};

} // namespace zentrel
