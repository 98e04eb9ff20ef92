// Finding and replacing in one document's text control. The engine returns what happened;
// the search commands turn that into the program's messages and beeps.
#pragma once

#include "documents/textbox/rich_text_box.h"
#include "search/search_request.h"

namespace zentrel {

class Progress;

enum class SearchStatus {
    Found,        // FindMatch: the match is selected
    NotFound,     // "Match not found."
    Replaced,     // ReplaceAll: `count` replacements, the document changed in one edit
    Cancelled,    // Esc during a replace-all: the document is unchanged
    BadPattern,   // the regular expression does not compile; `error` says why, and where
    EmptyRequest, // nothing to find: refused before any search
    OutOfMemory,  // ReplaceAll: not the memory for the new text; the document is unchanged
    BadText,      // the find text or the replacement is not valid UTF-16 (half a pair)
    MatchFailed,  // the matcher gave up (`error` says why): nothing was changed
};

struct SearchOutcome {
    SearchStatus status = SearchStatus::NotFound;
    qsizetype count = 0;
    QString error;             // BadPattern, MatchFailed: the matcher's reason
    qsizetype errorOffset = 0; // BadPattern: where it stopped, in the pattern as typed
};

// How a regular-expression replacement uses the match: by the last of "\&", "\U", "\L", "\C"
// that occurs; only the first occurrence of that escape is substituted.
struct ReplacementTemplate {
    enum Mode { Literal, Match, Upper, Lower, Proper } mode = Literal;
    QString before; // the whole replacement for Literal
    QString after;
    static ReplacementTemplate parse(const QString& replaceWith);
    QString build(QStringView matched) const;
};

class SearchEngine {
public:
    // Finds according to the request and selects the match. Never wraps around. The text is
    // searched where the control holds it, from the selection on (or back from it).
    static SearchOutcome findMatch(const SearchRequest& request, RichTextBox& box);

    // Replaces every match in one pass over the text and sets the result in one edit.
    // Plain: from the selection start (to the selection end for scope Selected text).
    // Regular expression: the whole text, or the selection for scope Selected text.
    // `progress` shows the percentage and is asked for Esc between matches.
    static SearchOutcome replaceAllInDocument(const SearchRequest& request, RichTextBox& box,
                                              Progress* progress);
};

} // namespace zentrel
