// Rewrapping a text to a width: hard line breaks so that no line reaches column W.
//   RewrapResult r = rewrapText(box.text(), width, removeTrailingSpaces, progress);
//   if (r.status == RewrapStatus::Done) <set r.text as the whole text, as one edit>
//
// Existing CR LF line breaks stay when they come before column W; a longer line is broken at
// its last space before the column (the space left out with removeTrailingSpaces, kept at the
// line's end otherwise), and a word longer than the width is cut at W characters. Every line
// after a break loses its leading spaces and the end of the text its trailing spaces; empty
// lines stay, and a text shorter than W is returned as it is. So lines ending with CR LF are at
// most W - 2 characters long and the last line at most W - 1, except that a cut never falls
// inside a CR LF pair (nor inside a surrogate pair): a CR LF standing right at column W ends
// its line there.
#pragma once

#include "commands/command_record.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace zentrel {

class Progress;

enum class RewrapStatus {
    Done,
    Cancelled,    // Esc: no result
    InvalidWidth, // a width below 1 (from a record, which skips the dialog): refused
};

struct RewrapResult {
    QString text;
    RewrapStatus status = RewrapStatus::Done;
};

RewrapResult rewrapText(QStringView text, int width, bool removeTrailingSpaces,
                        Progress* progress = nullptr);

struct RewrapOptions {
    int width = 70;
    bool removeTrailingSpaces = true;
    friend bool operator==(const RewrapOptions&, const RewrapOptions&) = default;
};

// The last-command record of kind 8 (P1 width, P2 remove trailing spaces 1 or 0) and the
// options a record holds; none when a value is not a number or P2 is neither 1 nor 0. The
// width is not checked here: rewrapText refuses one below 1.
CommandRecord rewrapRecord(const RewrapOptions& options);
std::optional<RewrapOptions> rewrapOptionsFromRecord(const CommandRecord& record);

} // namespace zentrel
