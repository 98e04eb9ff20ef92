// Sorting the lines of a text: alphabetically or by numeric value, ascending or descending,
// by the whole line or by the field after the N-th separator, optionally dropping empty
// lines. The caller takes the selection's text or the whole text and puts the result back:
//   SortOptions options = ...;                       // from the dialog, or read from a record
//   SortResult sorted = sortLines(box.selText(), options, progress, QLocale::system());
//   if (!sorted.cancelled) <put sorted.text in place of what was sorted, as one edit>
// Lines end at CR LF and at a lone CR (a lone LF stays inside its line); a text ending with a
// line break has an empty last line. The result joins the lines with CR LF, with nothing after
// the last one.
//
// The order of lines whose keys are equal is that of a diminishing-gap exchange sort: for
// each gap (half the last index, then halved down to 1) the lines are exchanged, pass after
// pass, with the line one gap further on while that one's key is smaller (ascending) or
// larger (descending). Equal keys are never exchanged. So lines with equal keys do not keep
// their order in general (a case-insensitive sort of "b", "B", "a", ... shows it).
#pragma once

#include "commands/command_record.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace zentrel {

class Progress;

inline constexpr int MaxSortField = 99;

struct SortOptions {
    bool descending = false;
    // By character codes; otherwise by the locale's comparison, ignoring case.
    bool matchCase = false;
    // 0: the whole line is the key; 1 to 99: the text after the field-th separator, up to the
    // next one (a line with fewer separators has the empty key).
    int field = 0;
    char16_t separator = 0;
    bool selectedText = false; // for the caller: sort the selection rather than the whole text
    bool stripBlankLines = false;
    // By the number each key begins with (the leading-number rule with "&H", "&O" and a "D"
    // exponent); a key that begins with no number counts as 0.
    bool numeric = false;
    friend bool operator==(const SortOptions&, const SortOptions&) = default;
};

// The separators the Sort dialog offers: Tab, space, "#", "@", ":", ";", "%", "*", ".".
bool isSortSeparator(int code);

struct SortResult {
    QString text;
    bool cancelled = false; // Esc: no result
    int error = 0;          // no result either: error::OutOfMemory for a text beyond 2^32 units
};

// `locale` gives the case-insensitive comparison (the user's: QLocale::system()). The work is
// spread over a few threads; the calling thread shows the progress and asks `progress` about
// Esc meanwhile, so it must be the thread `progress` belongs to.
SortResult sortLines(QStringView text, const SortOptions& options, Progress* progress = nullptr,
                     const QLocale& locale = QLocale());

// The last-command record of kind 3 (P1 order, P2 match case, P3 "", P4 field, P5 separator
// code, P6 selected text, P7 strip blank lines, P8 numeric), and the options a record holds;
// none when a value is out of range, so a damaged macro never sorts by a guess.
CommandRecord sortRecord(const SortOptions& options);
std::optional<SortOptions> sortOptionsFromRecord(const CommandRecord& record);

} // namespace zentrel
