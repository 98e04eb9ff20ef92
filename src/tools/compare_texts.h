// Compare: two documents' texts (or selections) side by side by character position, their
// sizes and contents, and the first difference selected in both; Next steps to the next one.
// The Compare dialog gathers the two documents and its check boxes and calls:
//   CompareCommand compare({prompts, sound, strings});
//   CompareStep step = compare.ok(request);   // message shown, differences selected
//   step = compare.next(request);             // no message
//   nextButton->setEnabled(step.nextEnabled); if (step.focusWithList) withList->setFocus();
// The lists hold the documents' captions in table order; documentIndexForCaption picks the
// document a chosen caption stands for.
#pragma once

#include "tools/check_prompts.h"

#include <QStringList>

namespace zentrel {

class RichTextBox;

enum class CompareScope {
    WholeTexts, // each whole text, from position 0
    Selections, // each selection, from its start
};

enum class CompareContent {
    NotEqual = 0,
    EqualToShorterEnd = 1, // equal up to the end of the shorter text
    Equal = 2,
};

struct CompareResult {
    bool sizeEqual = false;
    CompareContent content = CompareContent::Equal;
    // For NotEqual: the position of the first differing character in each document.
    qsizetype positionA = -1;
    qsizetype positionB = -1;
    friend bool operator==(const CompareResult&, const CompareResult&) = default;
};

// The texts are read in pieces of this many characters, so neither is copied whole.
inline constexpr qsizetype CompareChunk = 8192;

// Without matchCase two characters are equal when their case-folded forms are.
CompareResult compareTexts(const RichTextBox& a, const RichTextBox& b, bool matchCase,
                           CompareScope scope);

// Next: each text from the character after `afterA` and `afterB` on.
CompareResult compareTextsAfter(const RichTextBox& a, qsizetype afterA, const RichTextBox& b,
                                qsizetype afterB, bool matchCase);

// "Size: ..." CR LF "Content: ...".
QString compareResultMessage(const CompareResult& result, const LanguageStrings* strings);

// The index in `captions` (table order) of the document a chosen caption stands for: of two
// documents with the same caption the later one; -1 when none has it.
qsizetype documentIndexForCaption(const QStringList& captions, const QString& caption);

struct CompareRequest {
    RichTextBox* compare = nullptr; // "Comp&are"
    QString compareCaption;
    RichTextBox* with = nullptr; // "&With"; nullptr while nothing is chosen there
    QString withCaption;
    bool matchCase = false;
    bool selectedText = false;
};

// What the dialog does after a button: enable "&Next" or not, put the focus on "&With".
struct CompareStep {
    bool nextEnabled = false;
    bool focusWithList = false;
};

class CompareCommand {
public:
    explicit CompareCommand(CheckPrompts prompts) : prompts_(prompts) {}

    // "&Ok": refuses a document compared with itself, nothing chosen in "&With", and (with
    // "&Selected Text") a document without a selection; otherwise compares, selects the first
    // differing character in both and shows the result.
    CompareStep ok(const CompareRequest& request);
    // "&Next": the next difference after the last one (after both selection starts when
    // there was none), selected without a message; when there is none both selections
    // collapse and "&Next" goes off.
    CompareStep next(const CompareRequest& request);

private:
    CompareStep showDifference(const CompareRequest& request, const CompareResult& result);

    CheckPrompts prompts_;
    // The last difference: Next goes on after it, also where selecting it had to take in the
    // whole of a CR LF pair and so moved the selection start.
    qsizetype lastA_ = -1;
    qsizetype lastB_ = -1;
};

} // namespace zentrel
