// A captured tool's output as it becomes a new document: the document's caption and tab
// caption, its text decoded as an opened file's (UTF-8, else the ANSI code page; line breaks
// as the text control holds them), and the note shown when the run did not end by itself.
//   DecodedText text = decodeToolOutput(run.output(), ansi);   // text.utf8, text.format
//   window caption commandOutputCaption(slot, strings): "Command output:3"
#pragma once

#include "documents/text_file.h"
#include "extensions/tool_run.h"

#include <QString>

namespace zentrel {

class LanguageStrings;

// "Command output:" + slot, the window's caption.
QString commandOutputCaption(int slot, const LanguageStrings* strings = nullptr);
// "Command Output:" + slot, the document tab's caption.
QString commandOutputTabCaption(int slot, const LanguageStrings* strings = nullptr);

// As a file of these bytes would open; output holding NUL characters is read one character
// per byte, as the raw-read fallback reads such a file.
DecodedText decodeToolOutput(const QByteArray& output, const CodePage& ansi);

// A message for a run that was stopped at the output limit; empty for any other outcome (a
// cancelled run shows what it wrote up to then, without a message).
QString capturedOutputNotice(const CapturedToolRun& run, const LanguageStrings* strings = nullptr);

} // namespace zentrel
