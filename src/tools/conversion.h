// The Convert command's conversions by their codes: the source and target codes that the
// Convert dialog builds, the last-command record of kind 4 holds, and Repeat and macros replay.
//   ConversionCodes codes{2, 3};                                   // CP1250 => CP852
//   ConversionResult r = convertText(box.text(), codes, context, progress);
//   if (r.outcome.status == ToolStatus::Done) <set r.text as one edit; record.format = r.format>
// (text_tools.h does exactly that on a RichTextBox.)
//
//   source      target      conversion
//   0           1..n        custom conversion n, in the order of custom.cnv
//   1..14       1..15       code page table to code page table (15, "None", a target only)
//   64          128         ANSI to DOS
//   128         64          DOS to ANSI
//   256         512         rich-text markup to plain text ("RTF => Text")
//   512         256         plain text to rich-text markup ("Text => RTF")
//   1024..1026  1024..1026  line ends: 1024 Dos, 1025 Unix, 1026 Mac
#pragma once

#include "documents/code_page.h"
#include "documents/text_file.h"
#include "documents/textbox/rich_text_box.h"
#include "commands/command_record.h"
#include "tools/tool_outcome.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace zentrel {

class Progress;

namespace conversion_code {
inline constexpr int Custom = 0;
inline constexpr int AnsiText = 64;
inline constexpr int DosText = 128;
inline constexpr int RtfMarkup = 256;
inline constexpr int PlainText = 512;
inline constexpr int DosLineEnds = 1024;
inline constexpr int UnixLineEnds = 1025;
inline constexpr int MacLineEnds = 1026;
} // namespace conversion_code

enum class ConversionKind {
    Custom,
    CodePages,
    AnsiToDos,
    DosToAnsi,
    RtfToText,
    TextToRtf,
    LineEnds
};

struct ConversionCodes {
    int source = 0;
    int target = 0;
    friend bool operator==(const ConversionCodes&, const ConversionCodes&) = default;
};

// The conversion a pair of codes names; none for a pair the table above does not hold. (A
// custom conversion's number is checked against the file when it is applied.)
std::optional<ConversionKind> conversionKind(const ConversionCodes& codes);

// The line-end kind of codes 1024 to 1026.
LineEnds lineEndsOfCode(int code);
int codeOfLineEnds(LineEnds kind);

// What a conversion needs besides the text.
struct ConversionContext {
    const CodePage& ansi;  // the ANSI page (text is handled in it)
    const CodePage& oem;   // the OEM (DOS) page
    QString customFile;    // custom.cnv, for source code 0
    TextFileFormat format; // the document's, for the line-end conversions
    TextFont font;         // the document's, for "Text => RTF"
};

struct ConversionResult {
    // Done: the text or the format changed, `text` is the new text (the same text when only
    // the line-end kind changed); Unchanged: nothing changed.
    ToolOutcome outcome;
    QString text;
    TextFileFormat format; // the document's format afterwards (line ends change it)
};

// Converts the whole text. Codes no conversion has fail with InvalidRecord, so a damaged
// record never converts by a guess; a failure or Esc leaves `text` and the format as they were.
ConversionResult convertText(const QString& text, const ConversionCodes& codes,
                             const ConversionContext& context, Progress* progress = nullptr);

// The last-command record of kind 4 (P1 source, P2 target), and the codes a record holds when
// they name a conversion.
CommandRecord convertRecord(const ConversionCodes& codes);
std::optional<ConversionCodes> conversionCodesFromRecord(const CommandRecord& record);

} // namespace zentrel
