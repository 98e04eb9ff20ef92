// Wrapping of long lines, per document: the Wrap long lines toggle, and the rule that opens a
// file unwrapped when wrapping it would keep the program busy.
#pragma once

#include "documents/document_host.h"
#include "documents/document_session.h"
#include "documents/text_file.h"

namespace zentrel {

class LanguageStrings;

// Wrapping lays out every line of the text (in the background, but the program stays busy
// meanwhile), and a wrapped line is laid out again at each keystroke in it: above these a
// file opens unwrapped, and the user may still turn wrapping on.
inline constexpr qsizetype WrapMaxTextBytes = 4 * 1024 * 1024;
inline constexpr qsizetype WrapMaxLineBytes = 64 * 1024;

// True when a file of this plan may open wrapped.
bool wrapsOnOpen(const TextFilePlan& plan);

// Opening a file into `slot`: a document that would wrap a file too large for it opens
// unwrapped, and the status bar says so. Called before the text is loaded.
void applyWrapRuleOnOpen(DocumentSession& session, DocumentHost& host, int slot,
                         const TextFilePlan& plan, const LanguageStrings* strings);

// ToggleWrap: the document's WrapLines turns over and the window follows; the menu check and
// the toolbar button follow the active document.
void toggleWrap(DocumentSession& session, DocumentHost& host, int slot);

} // namespace zentrel
