// Go To: figures, target and move.
#include "editing/go_to.h"

#include "base/leading_number.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zentrel {
namespace {

// Far beyond any line count or position, but well inside qsizetype when summed.
constexpr double TargetLimit = 1e15;

qsizetype wholeNumber(double value) {
    return qsizetype(std::nearbyint(std::clamp(value, -TargetLimit, TargetLimit)));
}

// The caret is the selection's start; its own line is the one shown, even at a line's end.
qsizetype caretLine(const RichTextBox& box) {
    return box.lineFromChar(box.selStart());
}

// Walks the text's paragraphs (its lines that are not empty) from the start, calling `visit`
// with each one's number (from 1) and the byte where it starts, until it returns false. Lines
// end at CR LF, LF or a lone CR, as the text control's lines do. One pass over the text's own
// bytes: no position is mapped per line.
template <typename Visit> void walkParagraphs(const RichTextBox& box, Visit visit) {
    const QByteArrayView text = box.utf8Range(0, box.utf8Length());
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // The next LF and the next CR at or after the line's start, each found once.
    auto next = [end](const char* from, char c) {
        const void* found = from < end ? std::memchr(from, c, size_t(end - from)) : nullptr;
        return found ? static_cast<const char*>(found) : end;
    };
    const char* nextLf = next(begin, '\n');
    const char* nextCr = next(begin, '\r');
    qsizetype number = 0;
    for (const char* line = begin;;) {
        if (nextLf < line)
            nextLf = next(line, '\n');
        if (nextCr < line)
            nextCr = next(line, '\r');
        const char* lineEnd = std::min(nextLf, nextCr);
        if (lineEnd > line && !visit(++number, qsizetype(line - begin)))
            return;
        if (lineEnd == end)
            return;
        line = lineEnd + (*lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n' ? 2 : 1);
    }
}

// The paragraph the caret is in, or the last one before it; 1 when there is none.
qsizetype currentParagraph(const RichTextBox& box) {
    const qsizetype caret = box.byteOfUnit(box.selStart());
    qsizetype current = 1;
    walkParagraphs(box, [&](qsizetype number, qsizetype start) {
        if (start > caret)
            return false;
        current = number;
        return true;
    });
    return current;
}

// The start of the n-th paragraph, of the last one when there are fewer; 0 when there is none.
qsizetype paragraphStart(const RichTextBox& box, qsizetype n) {
    qsizetype found = 0;
    walkParagraphs(box, [&](qsizetype number, qsizetype start) {
        found = start;
        return number < n;
    });
    return box.unitOfByte(found);
}

} // namespace

text::Id goToKindText(GoToKind kind) {
    switch (kind) {
    case GoToKind::Line:
        break;
    case GoToKind::Paragraph:
        return text::GoToParagraph;
    case GoToKind::Position:
        return text::GoToPosition;
    }
    return text::GoToLine;
}

GoToFigures goToFigures(const RichTextBox& box, GoToKind kind) {
    switch (kind) {
    case GoToKind::Line:
        break;
    case GoToKind::Paragraph: {
        const qsizetype caret = box.byteOfUnit(box.selStart());
        // A text of empty lines has one paragraph, at its start.
        GoToFigures figures{1, 1};
        walkParagraphs(box, [&](qsizetype number, qsizetype start) {
            figures.total = number;
            if (start <= caret)
                figures.current = number;
            return true;
        });
        return figures;
    }
    case GoToKind::Position:
        return {box.selStart(), box.length()};
    }
    return {caretLine(box) + 1, box.lineCount()};
}

int goToEntryLength(GoToKind kind) {
    return kind == GoToKind::Position ? 7 : 6;
}

bool goToAllowed(QStringView entry) {
    return leadingNumber(entry) != 0;
}

qsizetype goToTarget(QStringView entry, qsizetype current) {
    const QStringView s = entry.trimmed();
    if (s.startsWith(QLatin1Char('+')) || s.startsWith(QLatin1Char('-'))) {
        const double distance = leadingNumber(s.sliced(1));
        return wholeNumber(s.front() == QLatin1Char('+') ? double(current) + distance
                                                         : double(current) - distance);
    }
    return wholeNumber(leadingNumber(s));
}

void goTo(RichTextBox& box, GoToKind kind, QStringView entry) {
    switch (kind) {
    case GoToKind::Line: {
        const qsizetype current = caretLine(box);
        const qsizetype target =
            std::clamp<qsizetype>(goToTarget(entry, current + 1) - 1, 0, box.lineCount() - 1);
        // The view moves by the distance first; placing the caret then brings the line in view.
        box.lineScroll(int(target - current));
        box.setSelStart(box.lineIndex(int(target)));
        return;
    }
    case GoToKind::Paragraph: {
        const QStringView s = entry.trimmed();
        const bool relative = s.startsWith(QLatin1Char('+')) || s.startsWith(QLatin1Char('-'));
        // Beyond the last is the last: the walk stops there, so the total is never needed.
        const qsizetype target = goToTarget(entry, relative ? currentParagraph(box) : 0);
        box.setSelStart(paragraphStart(box, std::max<qsizetype>(target, 1)));
        return;
    }
    case GoToKind::Position: {
        qsizetype target =
            std::clamp<qsizetype>(goToTarget(entry, box.selStart()), 0, box.length());
        // Between CR and LF the caret goes before the pair (the control would select it).
        if (target > 0 && box.textRange(target - 1, 2) == QLatin1String("\r\n"))
            --target;
        box.setSelStart(target);
        return;
    }
    }
}

} // namespace zentrel
