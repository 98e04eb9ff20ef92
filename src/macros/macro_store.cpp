// The saved macros: the macro file, its working copy and the export files.
#include "macros/macro_store.h"

#include "base/error_text.h"
#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "base/whole_file.h"
#include "documents/code_page.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace zentrel {
namespace {

// The largest export file there can be: a block of 3000 actions and twenty records of ten
// texts of 32767 bytes. Anything longer is refused without reading it into memory.
constexpr qsizetype LargestExportFile = MacroNameLength + MacroDescriptionLength + 2 +
                                        6 * MaxMacroActions +
                                        MacroRecordSlots * (2 + 10 * (4 + 32767));

QString crlf() {
    return QStringLiteral("\r\n");
}

} // namespace

// The outcome of one read. At most one of missing, error and tooLong is set, and bytes may be used
// only when none of them is, since a read that failed midway can leave part of the file there.
struct MacroStore::FileRead {
    QByteArray bytes;
    bool missing = false;
    int error = 0;        // error number of a failed read
    bool tooLong = false; // longer than the largest file of its kind
};

QString MacroStore::macroFilePath() const {
    return c_.folder + QStringLiteral("/MACRO.DOT");
}

QString MacroStore::workingCopyPath() const {
    return c_.folder + QStringLiteral("/MACRO.TMP");
}

void MacroStore::tell(const QString& message, int style) {
    if (c_.sound)
        c_.prompts.beep();
    c_.prompts.messageBox(message, style);
}

QString MacroStore::reasonText(MacroFileFault fault) const {
    switch (fault) {
    case MacroFileFault::Truncated:
        return uiText(c_.strings, text::MacroFileTruncated);
    case MacroFileFault::BadBlockCount:
        return uiText(c_.strings, text::MacroFileBadCount);
    case MacroFileFault::BadActionCount:
        return uiText(c_.strings, text::MacroFileBadActionCount);
    case MacroFileFault::UnknownTag:
        return uiText(c_.strings, text::MacroFileUnknownTag);
    case MacroFileFault::BadTextLength:
        return uiText(c_.strings, text::MacroFileBadTextLength);
    case MacroFileFault::TrailingBytes:
        return uiText(c_.strings, text::MacroFileTrailingBytes);
    case MacroFileFault::None:
        break;
    }
    return {};
}

// Shows no message itself, because callers judge the outcomes differently: a missing file is an
// empty list to readMacroFile but an error to readExport. A negative `largest` means no limit.
MacroStore::FileRead MacroStore::readFile(const QString& path, qsizetype largest) const {
    FileRead read;
    QFile file(path);
    if (!file.exists()) {
        read.missing = true;
        return read;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = errorNumberFromFileError(file.error(), errno);
        return read;
    }
    // The size is checked before readAll, so an oversized file is never loaded.
    if (largest >= 0 && file.size() > largest) {
        read.tooLong = true;
        return read;
    }
    read.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        read.error = errorNumberFromFileError(file.error(), errno);
    return read;
}

bool MacroStore::writeFile(const QString& path, const QByteArray& bytes) {
    const int number = writeWholeFile(path, bytes);
    if (number == 0)
        return true;
    tell(uiText(c_.strings, text::ErrorSaving) + path + errorText(number, c_.strings),
         style::Critical);
    return false;
}

// True means there was a problem and the user has been told, the reverse of writeFile's result.
// Callers ask this before they touch the disk, so a macro that cannot be encoded leaves the
// existing file as it is.
bool MacroStore::reportWriteProblem(const MacroFileWrite& written, const CodePage& ansi) {
    if (written.ok())
        return false;
    if (written.unheld)
        tell(uiText(c_.strings, text::UnheldSaveStart) + QString::fromUcs4(&written.unheld, 1) +
                 uiText(c_.strings, text::UnheldCharacterMiddle) + ansi.name() +
                 uiText(c_.strings, text::UnheldSaveEnd),
             style::Critical);
    else
        tell(uiText(c_.strings, text::MacroTooLarge), style::Critical);
    return true;
}

std::optional<QList<MacroBlock>> MacroStore::readMacroFile(const CodePage& ansi) {
    const QString path = macroFilePath();
    const FileRead file = readFile(path, -1);
    // No file yet is an empty list, which lets the first save create it. The nullopt results below
    // are different: the file exists but could not be understood, and callers must not write over
    // it.
    if (file.missing)
        return QList<MacroBlock>{};
    if (file.error) {
        tell(uiText(c_.strings, text::ErrorOpening) + path + errorText(file.error, c_.strings),
             style::Critical);
        return std::nullopt;
    }
    // The qualified name picks the free function that decodes bytes; unqualified, the member of
    // the same name would hide it.
    MacroFileRead read = zentrel::readMacroFile(file.bytes, ansi);
    if (!read.ok()) {
        tell(uiText(c_.strings, text::ErrorOpening) + path + crlf() + reasonText(read.fault),
             style::Critical);
        return std::nullopt;
    }
    return std::move(read.blocks);
}

bool MacroStore::saveCurrentMacro(const QString& name, const QString& description,
                                  const Macro& macro, const CodePage& ansi) {
    if (name.trimmed().isEmpty()) {
        // A blank name is never listed, so such a macro could not be reached again.
        tell(uiText(c_.strings, text::MacroNameBlank), style::Critical);
        return false;
    }
    // The block is made first, so that the duplicate check compares the name in the form in which
    // it will be stored.
    const MacroBlock block = makeMacroBlock(name, description, macro);
    // Saving adds to the macro file directly, not to the working copy: the whole list is read,
    // extended by one block and written back. On nullopt the user has already had the message.
    std::optional<QList<MacroBlock>> blocks = readMacroFile(ansi);
    if (!blocks)
        return false;
    for (const MacroBlock& b : *blocks) {
        if (sameMacroName(b.name, block.name)) {
            tell(uiText(c_.strings, text::MacroNameExistsStart) + name.trimmed() +
                     uiText(c_.strings, text::MacroNameExistsEnd),
                 style::Critical);
            return false;
        }
    }
    blocks->append(block);
    const MacroFileWrite written = writeMacroFile(*blocks, ansi);
    if (reportWriteProblem(written, ansi))
        return false;
    return writeFile(macroFilePath(), written.bytes);
}

// There are three outcomes: the first macro whose name matches, an empty macro when no name does,
// and nullopt when the file could not be read. Callers use the last two to tell "gone" from
// "unreadable".
std::optional<Macro> MacroStore::loadMacro(const QString& name, const CodePage& ansi) {
    const std::optional<QList<MacroBlock>> blocks = readMacroFile(ansi);
    if (!blocks)
        return std::nullopt;
    for (const MacroBlock& b : *blocks)
        if (sameMacroName(b.name, name))
            return b.macro;
    return Macro{};
}

// The names come in file order. An unreadable file gives an empty list after its message, so the
// result alone does not show that reading failed.
QStringList MacroStore::listMacroNames(const CodePage& ansi) {
    QStringList names;
    if (const std::optional<QList<MacroBlock>> blocks = readMacroFile(ansi)) {
        for (const MacroBlock& b : *blocks)
            if (!b.shownName().isEmpty())
                names.append(b.shownName());
    }
    return names;
}

bool MacroStore::writeWorkingCopy(const QList<MacroBlock>& blocks, const CodePage& ansi) {
    const MacroFileWrite written = writeMacroFile(blocks, ansi);
    // When the blocks cannot be encoded, the earlier working copy is still intact on disk and in
    // memory, so failed_ stays unset and the changes made so far can still be committed.
    if (reportWriteProblem(written, ansi))
        return false;
    if (!writeFile(workingCopyPath(), written.bytes)) {
        // After a failed write the content of the file on disk is no longer known, so
        // commitWorkingCopy must refuse it.
        failed_ = true;
        return false;
    }
    // Memory follows only after the file is written, so both hold the same blocks. The bytes are
    // kept for the comparison in commitWorkingCopy.
    working_ = blocks;
    workingBytes_ = written.bytes;
    return true;
}

// Begins a round of changes. deleteMacro and importMacro then rewrite the working copy as a whole,
// and either commitWorkingCopy puts it in place of MACRO.DOT or discardWorkingCopy drops it. The
// lists are returned even on failure, then with the menu names alone.
MacroStore::CustomizeLists MacroStore::openWorkingCopy(const QStringList& menuNames,
                                                       const CodePage& ansi) {
    open_ = true;
    failed_ = false;
    working_.clear();
    workingBytes_.clear();
    // A copy left from an earlier round goes first, so a failure below cannot leave it lying
    // there.
    QFile::remove(workingCopyPath());
    CustomizeLists lists;
    lists.onMenu = menuNames;
    const std::optional<QList<MacroBlock>> blocks = readMacroFile(ansi);
    if (!blocks) {
        failed_ = true; // a damaged MACRO.DOT is never replaced from here
        return lists;
    }
    if (!writeWorkingCopy(*blocks, ansi)) {
        // Here an encoding problem counts as a failure as well, because there is no earlier
        // working copy to fall back on.
        failed_ = true;
        return lists;
    }
    for (const MacroBlock& b : working_)
        if (!b.shownName().isEmpty())
            lists.available.append(b.shownName());
    // Names that differ only in case compare as equal and keep their file order, since the sort is
    // stable.
    std::stable_sort(
        lists.available.begin(), lists.available.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // A name already on the menu is taken out of the available ones, so it shows in one list only.
    for (const QString& onMenu : menuNames)
        lists.available.removeIf([&](const QString& n) { return sameMacroName(n, onMenu); });
    return lists;
}

// Looks in the working copy, so an imported macro is found before it is committed. An unknown name
// gives an empty text.
QString MacroStore::descriptionOf(const QString& name) const {
    for (const MacroBlock& b : working_)
        if (sameMacroName(b.name, name))
            return b.description.trimmed();
    return {};
}

bool MacroStore::deleteMacro(const QString& name, const CodePage& ansi) {
    if (!open_)
        return false;
    // The remaining blocks go into a new list, so working_ is unchanged if the write fails. Blocks
    // without a shown name are dropped as well, as the lists never offer them. A name that matches
    // nothing is no error; the copy is simply written again.
    QList<MacroBlock> kept;
    for (const MacroBlock& b : working_)
        if (!sameMacroName(b.name, name) && !b.shownName().isEmpty())
            kept.append(b);
    return writeWorkingCopy(kept, ansi);
}

bool MacroStore::exportMacro(const QString& name, const QString& path, const CodePage& ansi) {
    // The macro comes from the working copy, so changes not yet committed are included. The first
    // match decides, and an unknown name gives false without a message.
    for (const MacroBlock& b : working_) {
        if (!sameMacroName(b.name, name))
            continue;
        const MacroFileWrite written = writeExportFile(b, ansi);
        if (reportWriteProblem(written, ansi))
            return false;
        return writeFile(path, written.bytes);
    }
    return false;
}

std::optional<MacroBlock> MacroStore::readExport(const QString& path, const CodePage& ansi) {
    const FileRead file = readFile(path, LargestExportFile);
    // Collects the reason from whichever step fails, so that one message at the end serves them
    // all; while it is empty, nothing has failed.
    QString why;
    if (file.missing)
        why = errorText(error::FileNotFound, c_.strings);
    else if (file.error)
        why = errorText(file.error, c_.strings);
    else if (file.tooLong)
        why = crlf() + reasonText(MacroFileFault::TrailingBytes);
    MacroFileRead read;
    if (why.isEmpty()) {
        // The bytes are decoded only when the read itself succeeded, since after a failure they
        // may be empty or cut short.
        read = readExportFile(file.bytes, ansi);
        if (!read.ok())
            why = crlf() + reasonText(read.fault);
    }
    if (!why.isEmpty()) {
        tell(uiText(c_.strings, text::ErrorOpening) + path + why, style::Critical);
        return std::nullopt;
    }
    return read.blocks.first();
}

std::optional<MacroStore::MacroHeader> MacroStore::readMacroHeader(const QString& path,
                                                                   const CodePage& ansi) {
    const std::optional<MacroBlock> block = readExport(path, ansi);
    if (!block)
        return std::nullopt;
    return MacroHeader{block->name.trimmed(), block->description.trimmed()};
}

bool MacroStore::importMacro(const QString& path, const QString& newName,
                             const QString& newDescription, const CodePage& ansi) {
    if (!open_)
        return false;
    if (newName.trimmed().isEmpty()) {
        tell(uiText(c_.strings, text::MacroNameBlank), style::Critical);
        return false;
    }
    // The check runs against the working copy, so the name of a macro deleted in this round is
    // free again.
    for (const MacroBlock& b : working_) {
        if (sameMacroName(b.name, newName)) {
            tell(uiText(c_.strings, text::ImportNameExistsStart) + newName.trimmed() +
                     uiText(c_.strings, text::ImportNameExistsEnd),
                 style::Information);
            return false;
        }
    }
    // Read and checked again: the file may have changed since its header was shown.
    const std::optional<MacroBlock> imported = readExport(path, ansi);
    if (!imported)
        return false;
    // The block is added to a copy of the list, so a failed write leaves working_ as it was. Only
    // the macro comes from the file; name and description are the ones passed in.
    QList<MacroBlock> blocks = working_;
    blocks.append(makeMacroBlock(newName, newDescription, imported->macro));
    return writeWorkingCopy(blocks, ansi);
}

bool MacroStore::commitWorkingCopy() {
    if (!open_)
        return false;
    // Cleared before anything can fail: whatever the outcome, the round is over, and a second call
    // returns false without a message.
    open_ = false;
    const QString tmp = workingCopyPath();
    bool good = !failed_;
    if (good) {
        // The copy must still be exactly what was written: never put a cut or foreign file
        // in place of MACRO.DOT.
        const FileRead file = readFile(tmp, -1);
        good = !file.missing && !file.error && file.bytes == workingBytes_;
    }
    if (!good) {
        // The working copy is given up and MACRO.DOT stays as it was before the round.
        QFile::remove(tmp);
        tell(uiText(c_.strings, text::MacroChangesNotSaved), style::Critical);
        return false;
    }
    // One rename replaces the old file; until it happens MACRO.DOT is untouched.
    if (std::rename(QFile::encodeName(tmp).constData(),
                    QFile::encodeName(macroFilePath()).constData()) != 0) {
        // errno is read before the remove below, which could overwrite it.
        const int number = errorNumberFromErrno(errno);
        QFile::remove(tmp);
        tell(uiText(c_.strings, text::ErrorSaving) + macroFilePath() +
                 errorText(number, c_.strings),
             style::Critical);
        return false;
    }
    working_.clear();
    workingBytes_.clear();
    return true;
}

// May also be called when no round is open, as it only resets state and removes the working copy.
// MACRO.DOT is not touched.
void MacroStore::discardWorkingCopy() {
    open_ = false;
    failed_ = false;
    working_.clear();
    workingBytes_.clear();
    QFile::remove(workingCopyPath());
}

} // namespace zentrel
