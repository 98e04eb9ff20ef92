// libFuzzer harness for the clip library (*.zlb) and project file (*.zpj) readers: any bytes
// are read or refused without a crash, what is read writes back to the same lines (and to the
// same bytes when the file has CR LF line ends), and the library and project changes work on
// whatever was read.
//
// Built with the others by tools/fuzz.sh (a clang tree with -DZENTREL_FUZZ=ON).
// The seed corpus holds libraries with hot spots, escapes and stray lines, and project files
// with recorded documents and comments.
#include "documents/code_page.h"
#include "resources/clip_library_file.h"
#include "resources/project_file.h"

#include <cstddef>
#include <cstdint>

using namespace zentrel;

namespace {

// Only CR LF line breaks, and the last line ended: such a file is written back as it was.
bool hasCrLfLinesOnly(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return false;
        if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))
            return false;
        if (bytes[i] == '\r')
            ++i;
    }
    return bytes.isEmpty() || bytes.endsWith("\r\n");
}

void checkLibrary(QByteArrayView bytes, const CodePage& page) {
    const ClipLibraryRead read = readClipLibrary(bytes, page);
    if (!read.ok()) {
        if (!read.lines.isEmpty())
            __builtin_trap();
        return;
    }
    const AnsiLinesWrite back = writeClipLibrary(read.lines, page);
    if (!back.ok() || readClipLibrary(back.bytes, page).lines != read.lines)
        __builtin_trap();
    if (hasCrLfLinesOnly(bytes) && back.bytes != bytes)
        __builtin_trap();
    QString first; // the first entry whose header has the "!TEXT=" form
    bool found = false;
    for (const QString& name : clipEntryNames(read.lines)) {
        clipEntryText(read.lines, name);
        if (!found && read.lines.contains(clipEntryHeader(name))) {
            first = name;
            found = true;
        }
    }
    if (!found)
        return;
    // Whatever the file held, a change leaves a library that reads back with the change.
    const QStringList edited = withClipEntryReplaced(read.lines, first, "x", "a\r\n!b");
    if (clipEntryText(edited, "x") != QStringLiteral("a\r\n!b"))
        __builtin_trap();
    if (withoutClipEntry(read.lines, first).contains(clipEntryHeader(first)))
        __builtin_trap();
}

void checkProject(QByteArrayView bytes, const CodePage& page) {
    const ProjectFileRead read = readProjectFile(bytes, page);
    if (!read.ok())
        return;
    projectSettings(read);
    const AnsiLinesWrite back = writeProjectFile(read.lines, page);
    if (!back.ok() || readProjectFile(back.bytes, page).lines.lines() != read.lines.lines())
        __builtin_trap();
    if (hasCrLfLinesOnly(bytes) && back.bytes != bytes)
        __builtin_trap();
    IniFile recorded = read.lines;
    const QStringList documents = recordedDocuments(recorded);
    recordDocuments(recorded, documents);
    if (recordedDocuments(recorded) != documents)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const CodePage* page : {&windows1250(), &codePage852()}) {
        checkLibrary(bytes, *page);
        checkProject(bytes, *page);
    }
    return 0;
}
