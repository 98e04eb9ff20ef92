// Indentation: the Indent dialog's operation, Increase and Decrease indent, auto indent.
#include "editing/indentation.h"

#include "base/error_text.h"
#include "base/progress.h"
#include "base/text_catalogue.h"
#include "commands/record_values.h"
#include "documents/document_table.h"
#include "editing/text_scan.h"
#include "editing/tool_result.h"

#include <algorithm>
#include <new>

namespace zentrel {
namespace {

// An amount of 0 is valid: together with convertExisting it strips the existing indent and adds
// nothing.
bool validOptions(const IndentOptions& options) {
    return (options.character == IndentTab || options.character == IndentSpace) &&
           options.amount >= 0 && options.amount <= MaxIndentAmount;
}

// Only the space and the tab count as indent; other white space, such as a no-break space, is kept
// as text.
bool isIndentCharacter(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The end of the line break starting at `at` (after both halves of a CR LF); `at` when none.
qsizetype lineBreakEnd(QStringView text, qsizetype at) {
    // Callers take a result equal to `at` as "no line break here". In "a\r\nb", position 0 gives 0
    // and position 1 gives 3, so the pair is passed in one step.
    if (at >= text.size())
        return at;
    if (text[at] == QLatin1Char('\r'))
        return at + 1 < text.size() && text[at + 1] == QLatin1Char('\n') ? at + 2 : at + 1;
    return text[at] == QLatin1Char('\n') ? at + 1 : at;
}

// The block of whole lines the selection touches: from the start of the selection's first
// line to just after the line break that ends its last line (the text's end when none does).
// A selection that ends right after a line break stops there.
std::pair<qsizetype, qsizetype> selectedLines(const RichTextBox& box) {
    const qsizetype start = lineStartAt(box, box.selStart());
    const qsizetype selEnd = box.selStart() + box.selLength();
    // In "ab\ncd\nef" a selection from 1 of length 2 ends at 3, just after the first break, and
    // the block is 0 to 3. Without this test the search would go on from 3 and take in the line
    // "cd". With length 3 the selection reaches into "cd" and the block is 0 to 6.
    if (box.selLength() > 0 && isLineBreak(charAt(box, selEnd - 1)))
        return {start, selEnd};
    return {start, nextLineStart(box, selEnd)};
}

// Puts the new block of lines in place of the old one as one edit and selects it.
void replaceBlock(RichTextBox& box, qsizetype start, qsizetype length, const QString& block) {
    // Drawing stays off until both the text and the selection are in place, so no state in between
    // is shown. Selecting the new block lets the next Increase or Decrease work on the same lines.
    box.setRedraw(false);
    box.replaceRange(start, length, block);
    box.setSelStart(start);
    box.setSelLength(block.size());
    box.setRedraw(true);
    box.refresh();
}

} // namespace

QString indentStep(int character, int amount) {
    // An amount out of range is clamped, not refused, so a negative one gives an empty step. Any
    // character other than IndentSpace gives tabs.
    return QString(std::clamp(amount, 0, MaxIndentAmount),
                   QChar(character == IndentSpace ? ' ' : '\t'));
}

CommandRecord indentRecord(const IndentOptions& options) {
    CommandRecord record;
    record.kind = command_kind::Indent;
    // The positions 1 to 4 are shared with indentOptionsFromRecord and must change in both places.
    // The two flags are stored differently when set: 1 here, -1 for the whole text.
    record.set(1, qint16(options.convertExisting ? 1 : 0));
    record.set(2, qint16(options.wholeText ? -1 : 0));
    record.set(3, qint16(options.character));
    record.set(4, qint16(options.amount));
    return record;
}

std::optional<IndentOptions> indentOptionsFromRecord(const CommandRecord& record) {
    if (record.kind != command_kind::Indent)
        return std::nullopt;
    const auto convert = record_values::flag(record, 1);
    const auto whole = record_values::flag(record, 2);
    const auto character = record_values::integer(record, 3);
    const auto amount = record_values::inRange(record, 4, 0, MaxIndentAmount);
    // One missing or unsuitable value rejects the entire record; nothing is clamped or filled in
    // by default.
    if (!convert || !whole || !character || !amount ||
        (*character != IndentTab && *character != IndentSpace))
        return std::nullopt;
    return IndentOptions{*convert, *whole, *character, *amount};
}

// With a tab as the step, "a\r\n  b" becomes "\ta\r\n\tb" when existing indent is converted and
// "\ta\r\n\t  b" when it is not. Empty lines get the step too, also the one after a final break:
// "a\n" becomes "\ta\n\t". The result is nullopt only when the run was stopped.
std::optional<QString> indentedText(QStringView source, const IndentOptions& options,
                                    Progress* progress) {
    const QString step = indentStep(options.character, options.amount);
    // A CR LF pair counts twice, so the reserved size can be too large but never too small.
    const qsizetype breaks = source.count(QLatin1Char('\n')) + source.count(QLatin1Char('\r'));
    QString out;
    out.reserve(source.size() + (breaks + 1) * step.size());
    ToolProgress run(progress, source.size());
    qsizetype lineStart = 0;
    while (true) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < source.size() && !isLineBreak(source[lineEnd]))
            ++lineEnd;
        const qsizetype next = lineBreakEnd(source, lineEnd);
        // The stop is checked once per line, before that line is added.
        if (run.stopAt(next, next - lineStart + 1))
            return std::nullopt;
        qsizetype textStart = lineStart;
        if (options.convertExisting)
            while (textStart < lineEnd && isIndentCharacter(source[textStart]))
                ++textStart;
        out += step;
        out += source.sliced(textStart, next - textStart);
        // Equal positions mean that no break ended this line, so it is the last one.
        if (next == lineEnd) // the last line, which has no line break
            break;
        lineStart = next;
    }
    run.show(source.size());
    return out;
}

IndentOutcome indentDocument(RichTextBox& box, const IndentOptions& options, Progress* progress) {
    // Checked here because indentStep would otherwise quietly clamp or replace bad values.
    if (!validOptions(options))
        return {IndentStatus::Failed, error::BadCall};
    try {
        const ToolScope scope = options.wholeText ? ToolScope::WholeText : ToolScope::Selection;
        const QString before = options.wholeText ? box.text() : box.selText();
        // The new text is built completely before the box is touched, so a cancelled run leaves
        // the document as it was.
        const std::optional<QString> after = indentedText(before, options, progress);
        if (!after)
            return {IndentStatus::Cancelled, 0};
        return {putToolResult(box, scope, before, *after) ? IndentStatus::Done
                                                          : IndentStatus::Unchanged,
                0};
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes an ordinary failed outcome and does not leave this
        // function as an exception.
        return {IndentStatus::Failed, error::OutOfMemory};
    }
}

QString indentFailureMessage(const IndentOutcome& outcome, const LanguageStrings* strings) {
    return uiText(strings, text::CantComplete) + errorText(outcome.errorNumber, strings);
}

void increaseIndent(RichTextBox& box) {
    const auto [start, end] = selectedLines(box);
    const QString block = box.textRange(start, end - start);
    QString indented;
    indented.reserve(block.size() + block.size() / 8 + 1);
    // The first line has no break before it in the block, so its tab is added ahead of the loop.
    indented += QLatin1Char('\t');
    for (qsizetype i = 0; i < block.size();) {
        const qsizetype next = lineBreakEnd(block, i);
        if (next == i) {
            indented += block[i++];
            continue;
        }
        indented += block.sliced(i, next - i);
        // No tab follows a break that ends the block, since it would land on the next, unselected
        // line: "a\nb\n" becomes "\ta\n\tb\n".
        if (next < block.size())
            indented += QLatin1Char('\t');
        i = next;
    }
    replaceBlock(box, start, end - start, indented);
}

bool decreaseIndent(RichTextBox& box) {
    const auto [start, end] = selectedLines(box);
    const QString block = box.textRange(start, end - start);
    // The whole lines are selected even when there turns out to be nothing to remove.
    box.setSelStart(start);
    box.setSelLength(end - start);
    if (!block.contains(QLatin1Char('\t')))
        return false;
    QString unindented;
    unindented.reserve(block.size());
    // One tab at most is taken from the start of each line, and leading spaces stay: "\t\ta\n  b"
    // becomes "\ta\n  b". The first line is handled here, the others after their preceding break.
    qsizetype i = block.startsWith(QLatin1Char('\t')) ? 1 : 0;
    while (i < block.size()) {
        const qsizetype next = lineBreakEnd(block, i);
        if (next == i) {
            unindented += block[i++];
            continue;
        }
        unindented += block.sliced(i, next - i);
        i = next;
        if (i < block.size() && block[i] == QLatin1Char('\t'))
            ++i;
    }
    // Tabs inside a line pass the earlier test but are not removed, as in "a\tb"; the text is then
    // not edited.
    if (unindented == block)
        return false;
    replaceBlock(box, start, end - start, unindented);
    return true;
}

bool autoIndentAfterEnter(RichTextBox& box, const DocumentRecord& document) {
    if (!document.autoIndent)
        return false;
    const QString step = indentStep(document.indentChar, document.indentAmount);
    // An amount of 0 gives an empty step, and the text is left untouched.
    if (step.isEmpty())
        return false;
    box.setSelText(step);
    return true;
}

} // namespace zentrel
