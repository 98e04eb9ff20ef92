// Go To: figures, target and move.
#include "editing/go_to.h"

#include "tools/leading_number.h"

#include <algorithm>
#include <cmath>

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

bool isEmptyLine(const RichTextBox& box, int line) {
    return box.lineLength(box.lineIndex(line)) == 0;
}

struct ParagraphCount {
    qsizetype total = 0;
    qsizetype current = 0; // the paragraph the caret is in, or the last one before it
};

// A paragraph is a line that is not empty; a text of empty lines has one, at its start.
ParagraphCount countParagraphs(const RichTextBox& box) {
    const qsizetype caret = box.selStart();
    const int lines = box.lineCount();
    ParagraphCount count;
    for (int line = 0; line < lines; ++line) {
        if (isEmptyLine(box, line))
            continue;
        ++count.total;
        if (box.lineIndex(line) <= caret)
            count.current = count.total;
    }
    count.total = std::max<qsizetype>(count.total, 1);
    count.current = std::max<qsizetype>(count.current, 1);
    return count;
}

// The start of the n-th paragraph (from 1); 0 when there are fewer.
qsizetype paragraphStart(const RichTextBox& box, qsizetype n) {
    const int lines = box.lineCount();
    qsizetype seen = 0;
    for (int line = 0; line < lines; ++line) {
        if (!isEmptyLine(box, line) && ++seen == n)
            return box.lineIndex(line);
    }
    return 0;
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
        const ParagraphCount count = countParagraphs(box);
        return {count.current, count.total};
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
        const ParagraphCount count = countParagraphs(box);
        const qsizetype target =
            std::clamp<qsizetype>(goToTarget(entry, count.current), 1, count.total);
        box.setSelStart(paragraphStart(box, target));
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
