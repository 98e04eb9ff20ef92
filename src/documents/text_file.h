// Turning a text file's bytes into what the text control holds (UTF-8, CR LF line breaks)
// and back, so that an unedited document saves byte for byte as it was read.
#pragma once

#include "documents/code_page.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

namespace zentrel {

enum class FileEncoding { Ansi, Utf8, Utf8WithBom, Utf16LeWithBom, Utf16BeWithBom };

// The stored numbers are those of the document record's LineEnds field.
enum class LineEnds { Dos = 0, Unix = 1, Mac = 2 };

// How a file's bytes became the control's text; writing reverses each step.
struct TextFileFormat {
    FileEncoding encoding = FileEncoding::Utf8;
    LineEnds lineEnds = LineEnds::Dos;
    // The file's line breaks were not all of the kind `lineEnds` names (mixed, or only at the
    // very end): the text holds them exactly as read and is written back without conversion.
    bool lineBreaksAsRead = false;
    // Raw-read fallback: one character per byte through the ANSI page, written back byte for
    // byte.
    bool readAsBytes = false;
    friend bool operator==(const TextFileFormat&, const TextFileFormat&) = default;
};

// Line breaks (CR, LF) at the very end are ignored; no CR left gives Unix (also for an empty
// text), CR with LF gives Dos, CR alone gives Mac.
LineEnds detectLineEnds(QStringView text);
LineEnds detectLineEnds(QByteArrayView bytes);

struct DecodedText {
    QByteArray utf8; // the control's text
    TextFileFormat format;
    int error = 0; // error::BinaryData when the text holds NUL characters (utf8 then empty)
};

// Decodes a whole file: BOM, then strict UTF-8 (plain ASCII included), then the ANSI page.
// One scan to classify, one pass to write the UTF-8.
DecodedText decodeTextFile(const QByteArray& bytes, const CodePage& ansi);
// The raw-read fallback: every byte becomes one character of the ANSI page.
DecodedText decodeBytesAsCharacters(const QByteArray& bytes, const CodePage& ansi);

// Receives the decoded text piece by piece.
using Utf8PieceWriter = std::function<void(QByteArrayView piece)>;

// How a file's bytes become the control's text, found in one scan that writes nothing, so that
// the text can then be written straight into the control (writeDecodedText) without a second
// buffer the size of the file.
struct TextFilePlan {
    enum class Source { Utf8, SingleByte, Utf16Le, Utf16Be };
    TextFileFormat format;
    int error = 0;          // error::BinaryData when the text holds NUL characters
    qsizetype utf8Size = 0; // bytes of the decoded text
    Source source = Source::Utf8;
    qsizetype skip = 0;         // BOM bytes of UTF-8 and UTF-16
    char convertToCrLf = 0;     // '\n' or '\r': every such lone break becomes CR LF
    qsizetype longestLine = -1; // bytes of the file's longest line; -1 when not followed (UTF-16)
};

// Finds a file's plan from its bytes given in chunks, in order. `add` returns how many of
// the bytes it used; the rest (a few: a character, a surrogate pair or a CR LF pair cut
// by the chunk's end) must come again at the start of the next chunk. With `atEnd` (the last
// call) it uses them all. The plan needs the whole file: ask for it after the last call.
//
// A large file may be planned in ranges at once: the planner of each range after the first is
// made with FollowingBytes (no BOM is looked for at its start) and given its range's last
// bytes with `atEnd`; `append` then joins the ranges' plans in order. A range starts after
// the continuation bytes (continuationBytesAtStart) that end the character before it.
class TextFilePlanner {
public:
    struct FollowingBytes {};
    explicit TextFilePlanner(const CodePage& ansi);
    TextFilePlanner(const CodePage& ansi, FollowingBytes);
    static qsizetype continuationBytesAtStart(QByteArrayView bytes);
    // Takes in the plan of the range that comes right after this planner's: this planner then
    // stands for both. Only for the byte stages (a file without a UTF-16 BOM).
    void append(const TextFilePlanner& following);
    ~TextFilePlanner();
    TextFilePlanner(TextFilePlanner&&) noexcept;
    TextFilePlanner& operator=(TextFilePlanner&&) noexcept;
    qsizetype add(QByteArrayView bytes, bool atEnd);
    TextFilePlan plan() const;        // that of planTextFile
    TextFilePlan planAsBytes() const; // that of planBytesAsCharacters

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Writes the text a plan makes of a file's bytes, given in chunks as to TextFilePlanner. The
// pieces are always whole characters, at most about a megabyte each, or a chunk itself when
// its bytes need no change.
class TextDecoder {
public:
    TextDecoder(const TextFilePlan& plan, const CodePage& ansi);
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;
    qsizetype add(QByteArrayView bytes, bool atEnd, const Utf8PieceWriter& write);
    qsizetype written() const; // bytes of text written so far

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The plans of decodeTextFile and decodeBytesAsCharacters.
TextFilePlan planTextFile(const QByteArray& bytes, const CodePage& ansi);
TextFilePlan planBytesAsCharacters(const QByteArray& bytes, const CodePage& ansi);
// Writes the text that `plan` makes of `bytes` (always valid UTF-8, plan.utf8Size bytes).
void writeDecodedText(const QByteArray& bytes, const TextFilePlan& plan, const CodePage& ansi,
                      const Utf8PieceWriter& write);
// The whole text in memory; it shares `bytes` when they need no change.
DecodedText decodeWithPlan(const QByteArray& bytes, const TextFilePlan& plan, const CodePage& ansi);

struct EncodedText {
    QByteArray bytes;
    bool ok = true;
    char32_t unheldCharacter = 0; // when !ok: the first character the encoding cannot hold
};

// The control's UTF-8 text as the file's bytes in `format`.
EncodedText encodeTextFile(const QByteArray& utf8, const TextFileFormat& format,
                           const CodePage& ansi);

// "UTF-8", "UTF-16 LE", or the ANSI page's name, for messages and the properties.
QString encodingName(FileEncoding encoding, const CodePage& ansi);

struct TextFileRead {
    DecodedText text;
    int error = 0; // error number of a failed read, 0 when it worked
};

// Opens and closes the file for reading: 0, or the error number that stops reading it (also
// error::NotARegularFile).
int probeReadable(const QString& path);

// Reads and decodes a file, falling back to one character per byte when the text holds NUL.
TextFileRead readTextFile(const QString& path, const CodePage& ansi);

// Files are read for loading in chunks of this size, twice: once for the plan, once for the
// text (then from the page cache), so the file's bytes are never held whole beside the text.
constexpr qsizetype TextFileChunkBytes = 8 * 1024 * 1024;

// A file read for loading into the control: its plan (with the same fallback as readTextFile)
// and either the open file, read again by writeSourceText, or its whole bytes.
struct TextFileSource {
    TextFilePlan plan;
    int error = 0;    // error number of a failed read, 0 when it worked
    QByteArray bytes; // the whole file, when it was read at once
    struct OpenFile;
    std::shared_ptr<OpenFile> open; // the file between its two passes
};

// The plan from one pass over the file in chunks (a large file's ranges on several threads at
// once); a file that changes during the pass is read whole instead (readWholeTextFileSource). Only regular files are read: anything else gives
// error::NotARegularFile at once.
TextFileSource readTextFileSource(const QString& path, const CodePage& ansi,
                                  qsizetype chunkBytes = TextFileChunkBytes);
// The file read at once, its bytes kept in the source.
TextFileSource readWholeTextFileSource(const QString& path, const CodePage& ansi);
// Writes the source's text. False when the second pass failed or found the file changed
// since its plan (size, times or content): what was written is then not the file's text, and
// the caller reads it again with readWholeTextFileSource. The open file is closed either way.
bool writeSourceText(TextFileSource& source, const CodePage& ansi, const Utf8PieceWriter& write);
// The same, for a large text with its second pass read and decoded on a worker thread: the
// pieces (of a few megabytes) still reach `write` in order on the calling thread, and what
// the worker throws is thrown here. When `write` throws, the worker stops before it returns.
bool writeSourceTextAhead(TextFileSource& source, const CodePage& ansi,
                          const Utf8PieceWriter& write);

} // namespace zentrel
