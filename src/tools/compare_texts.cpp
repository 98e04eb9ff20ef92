// Compare by character position, and the Compare dialog's buttons.
#include "tools/compare_texts.h"

#include "documents/textbox/rich_text_box.h"

namespace zentrel {
namespace {

// Compares two documents unit by unit over a span of each and drives the dialog's buttons with the
// outcome. ok() compares whole texts or selections and next() compares what follows a known
// position; both reach compareSpans() and hand its result to showDifference(). That method selects
// the differing characters and stores their positions, which the following next() starts from.
// When no difference is found the stored positions go back to -1.
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
};

Span spanOf(const RichTextBox& box, CompareScope scope) {
    if (scope == CompareScope::Selections)
        return {box.selStart(), box.selLength()};
    return {0, box.length()};
}

// With 10 characters and `after` 9 the span is empty at position 10; with `after` -1 it is the
// whole text. The clamp keeps a position past the end from giving a negative length.
Span spanAfter(const RichTextBox& box, qsizetype after) {
    const qsizetype from = std::clamp<qsizetype>(after + 1, 0, box.length());
    return {from, box.length() - from};
}

// Folding works on one UTF-16 unit at a time, so foldings that change the length, such as "ß" to
// "ss", do not match.
bool sameCharacter(QChar a, QChar b, bool matchCase) {
    return a == b || (!matchCase && a.toCaseFolded() == b.toCaseFolded());
}

void selectOne(RichTextBox& box, qsizetype position, qsizetype length) {
    box.setSelStart(position);
    box.setSelLength(length);
}

CompareResult compareSpans(const RichTextBox& a, Span sa, const RichTextBox& b, Span sb,
                           bool matchCase) {
    CompareResult result;
    result.sizeEqual = sa.length == sb.length;
    const qsizetype n = std::min(sa.length, sb.length);
    // Spans of 20000 and 10000 characters are read as 8192 and then 1808, since only the shorter
    // length is compared. If either span is empty the loop does not run and the sizes alone decide
    // the result.
    for (qsizetype done = 0; done < n; done += CompareChunk) {
        const qsizetype size = std::min(CompareChunk, n - done);
        const QString pieceA = a.textRange(sa.start + done, size);
        const QString pieceB = b.textRange(sb.start + done, size);
        // Keeps the index inside both pieces should one come back shorter than asked for.
        const qsizetype common = std::min(pieceA.size(), pieceB.size());
        for (qsizetype i = 0; i < common; ++i) {
            if (!sameCharacter(pieceA.at(i), pieceB.at(i), matchCase)) {
                result.content = CompareContent::NotEqual;
                // Positions count from the start of the document, not of the span: start 100,
                // second piece, index 5 gives 100 + 8192 + 5 = 8297.
                result.positionA = sa.start + done + i;
                result.positionB = sb.start + done + i;
                return result;
            }
        }
    }
    result.content = result.sizeEqual ? CompareContent::Equal : CompareContent::EqualToShorterEnd;
    return result;
}

} // namespace

CompareResult compareTexts(const RichTextBox& a, const RichTextBox& b, bool matchCase,
                           CompareScope scope) {
    return compareSpans(a, spanOf(a, scope), b, spanOf(b, scope), matchCase);
}

CompareResult compareTextsAfter(const RichTextBox& a, qsizetype afterA, const RichTextBox& b,
                                qsizetype afterB, bool matchCase) {
    return compareSpans(a, spanAfter(a, afterA), b, spanAfter(b, afterB), matchCase);
}

QString compareResultMessage(const CompareResult& result, const LanguageStrings* strings) {
    QString message =
        uiText(strings, result.sizeEqual ? text::CompareSizeEqual : text::CompareSizeNotEqual);
    message += QStringLiteral("\r\n");
    switch (result.content) {
    case CompareContent::NotEqual:
        return message + uiText(strings, text::CompareContentNotEqual);
    case CompareContent::EqualToShorterEnd:
        return message + uiText(strings, text::CompareContentEqualToEnd);
    case CompareContent::Equal:
        return message + uiText(strings, text::CompareContentEqual);
    }
    return message;
}

qsizetype documentIndexForCaption(const QStringList& captions, const QString& caption) {
    return captions.lastIndexOf(caption);
}

// Both positions are set or cleared together, so next() never continues from half a difference.
CompareStep CompareCommand::showDifference(const CompareRequest& r, const CompareResult& result) {
    if (result.content != CompareContent::NotEqual) {
        lastA_ = lastB_ = -1;
        return {};
    }
    lastA_ = result.positionA;
    lastB_ = result.positionB;
    selectOne(*r.compare, result.positionA, 1);
    selectOne(*r.with, result.positionB, 1);
    return {true, false};
}

CompareStep CompareCommand::ok(const CompareRequest& r) {
    // Cleared before the checks, so after a refused request next() starts from the selections and
    // not from an older difference.
    lastA_ = lastB_ = -1;
    // Documents are told apart by caption here. This check needs only `with`, so it can stand
    // before the test for missing documents.
    if (r.with && r.compareCaption == r.withCaption) {
        prompts_.fail(prompts_.text(text::CompareItselfStart) + r.compareCaption +
                          prompts_.text(text::CompareItselfEnd),
                      style::Critical);
        return {false, true};
    }
    if (!r.with || !r.compare) {
        prompts_.beep();
        return {false, true};
    }
    if (r.selectedText && (r.compare->selLength() == 0 || r.with->selLength() == 0)) {
        prompts_.fail(prompts_.text(text::CompareNoSelection), style::Critical);
        return {};
    }
    const CompareResult result =
        compareTexts(*r.compare, *r.with, r.matchCase,
                     r.selectedText ? CompareScope::Selections : CompareScope::WholeTexts);
    // The differences are selected before the message is shown.
    const CompareStep step = showDifference(r, result);
    prompts_.prompts.messageBox(compareResultMessage(result, prompts_.strings), style::Critical);
    return step;
}

CompareStep CompareCommand::next(const CompareRequest& r) {
    if (!r.with || !r.compare) {
        prompts_.beep();
        return {false, true};
    }
    const bool after = lastA_ >= 0 && lastB_ >= 0;
    // The starting character itself is skipped, because spanAfter() begins one further on.
    const CompareResult result =
        compareTextsAfter(*r.compare, after ? lastA_ : r.compare->selStart(), *r.with,
                          after ? lastB_ : r.with->selStart(), r.matchCase);
    const CompareStep step = showDifference(r, result);
    if (!step.nextEnabled) {
        r.compare->setSelLength(0);
        r.with->setSelLength(0);
    }
    return step;
}

} // namespace zentrel
