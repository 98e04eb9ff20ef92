// One edit for a tool's result.
#include "editing/tool_result.h"

#include <algorithm>

namespace zentrel {
namespace {

// Lengths of the common start and common end of two texts, not overlapping, and never ending
// or beginning between the halves of a CR LF or a surrogate pair.
std::pair<qsizetype, qsizetype> commonEnds(const QString& a, const QString& b) {
    const qsizetype limit = std::min(a.size(), b.size());
    const auto mismatch = std::mismatch(a.cbegin(), a.cbegin() + limit, b.cbegin());
    qsizetype prefix = mismatch.first - a.cbegin();
    if (prefix > 0 && (a[prefix - 1] == QLatin1Char('\r') || a[prefix - 1].isHighSurrogate()))
        --prefix;
    const qsizetype room = limit - prefix;
    qsizetype suffix = 0;
    while (suffix < room && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    if (suffix > 0 &&
        (a[a.size() - suffix] == QLatin1Char('\n') || a[a.size() - suffix].isLowSurrogate()))
        --suffix;
    return {prefix, suffix};
}

} // namespace

bool putToolResult(RichTextBox& box, ToolScope scope, const QString& before, const QString& after) {
    const qsizetype base = scope == ToolScope::Selection ? box.selStart() : 0;
    const qsizetype caret = box.selStart();
    const bool changed = before != after;
    if (changed) {
        const auto [prefix, suffix] = commonEnds(before, after);
        box.setRedraw(false);
        box.replaceRange(base + prefix, before.size() - prefix - suffix,
                         after.sliced(prefix, after.size() - prefix - suffix));
    }
    if (scope == ToolScope::Selection) {
        box.setSelStart(base + after.size());
    } else {
        // Where the caret stood, unless that is now inside a CR LF or a surrogate pair.
        qsizetype at = std::min(caret, box.length());
        const QString around = at > 0 ? box.textRange(at - 1, 2) : QString();
        if (around.size() == 2 &&
            ((around[0] == QLatin1Char('\r') && around[1] == QLatin1Char('\n')) ||
             (around[0].isHighSurrogate() && around[1].isLowSurrogate())))
            --at;
        box.setSelStart(at);
    }
    if (changed) {
        box.setRedraw(true);
        box.refresh();
    }
    return changed;
}

} // namespace zentrel
