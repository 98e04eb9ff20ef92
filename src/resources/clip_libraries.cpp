// The clip libraries of the program folder.
#include "resources/clip_libraries.h"

#include "base/error_text.h"
#include "base/user_prompts.h"
#include "documents/code_page.h"
#include "documents/textbox/rich_text_box.h"
#include "base/clipboard.h"
#include "resources/resource_files.h"

#include <QDir>
#include <QFileInfo>

namespace zentrel {

// Keeps the list of library files in one folder, the selected one and its entry names, and carries
// out the user's commands on them. Entry texts are not kept: a command that needs them rereads the
// file through readSelected. Changes to a library build a new set of lines, replace the whole file
// through writeSelected and then reload the folder, so the lists come from disk again. Failures
// are told to the user where they are found, and callers just give up. Two free helpers treat the
// hot spot marker when a clip goes into a text box or to the clipboard.
void insertClipText(RichTextBox& box, const QString& text) {
    const qsizetype marker = text.indexOf(hotSpotMarker());
    if (marker < 0) {
        box.setSelText(text);
        return;
    }
    // Selection, start and length are read before setSelText replaces them. With "ab" selected at
    // 10 and a clip of "(", marker, ")", the box gets "(ab)" and the selection becomes start 11,
    // length 2, so the same words stay selected.
    const QString selected = box.selText();
    const qsizetype start = box.selStart();
    const qsizetype length = box.selLength();
    box.setSelText(text.left(marker) + selected + text.mid(marker + 2));
    box.setSelStart(start + marker);
    box.setSelLength(length);
}

// The first marker, two characters long, becomes a single "?"; a text without one is copied
// unchanged.
QString clipTextForClipboard(const QString& text) {
    QString copied = text;
    const qsizetype marker = copied.indexOf(hotSpotMarker());
    if (marker >= 0)
        copied.replace(marker, 2, QStringLiteral("?"));
    return copied;
}

// Tries the library's own name first, then zentrel000.zlb up to zentrel999.zlb, so n = 7 gives
// zentrel007.zlb. Empty when all of them are taken. It only picks a path and creates nothing.
QString newLibraryFilePath(const QString& folder, const QString& name) {
    const QString named = folder + QLatin1Char('/') + name + QStringLiteral(".zlb");
    if (!pathTaken(named))
        return named;
    for (int n = 0; n <= 999; ++n) {
        const QString numbered = folder + QStringLiteral("/zentrel") +
                                 QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) +
                                 QStringLiteral(".zlb");
        if (!pathTaken(numbered))
            return numbered;
    }
    return {};
}

QString ClipLibraries::localized(text::Id id) const {
    return uiText(c_.strings, id);
}

// The beep depends on the sound setting; the message is shown either way.
void ClipLibraries::tell(const QString& message, int style) {
    if (c_.sound)
        c_.prompts.beep();
    c_.prompts.messageBox(message, style);
}

QString ClipLibraries::pathOf(const QString& fileName) const {
    return c_.folder + QLatin1Char('/') + fileName;
}

QString ClipLibraries::selectedLibraryPath() const {
    if (selected_ < 0 || selected_ >= libraries_.size())
        return {};
    return pathOf(libraries_.at(selected_).fileName);
}

// A damaged library gets a mark after its name, or after its file name when no name could be read.
// Empty for a position outside the list.
QString ClipLibraries::shownName(int position) const {
    if (position < 0 || position >= libraries_.size())
        return {};
    const LibraryItem& item = libraries_.at(position);
    if (!item.damaged())
        return item.name;
    return (item.name.isEmpty() ? item.fileName : item.name) + localized(text::DamagedMark);
}

// A read error takes precedence, because damage describes content that was actually read.
void ClipLibraries::tellDamaged(const LibraryItem& item) {
    const QString reason = item.readError ? errorText(item.readError, c_.strings)
                                          : damageText(item.damage, c_.strings);
    tell(localized(text::LibraryFileStart) + pathOf(item.fileName) +
             localized(text::DamagedFileEnd) + reason,
         style::Critical);
}

namespace {

// The item of one file; nullopt when the file is not a library.
std::optional<LibraryItem> readItem(const QString& folder, const QString& fileName,
                                    const CodePage& ansi, QStringList* lines = nullptr) {
    LibraryItem item;
    item.fileName = fileName;
    const StoredFile file =
        readStoredFile(folder + QLatin1Char('/') + fileName, LargestClipLibraryFile, 8);
    // A file that cannot be read is still returned as an item, so it stays in the list with its
    // error instead of vanishing.
    if (file.error) {
        item.readError = file.error;
        return item;
    }
    if (file.tooLarge) {
        // Only the beginning was read: enough to tell a library from another file.
        if (!file.bytes.startsWith("!LIBRARY"))
            return std::nullopt;
        item.damage = FileDamage::TooLarge;
        return item;
    }
    ClipLibraryRead read = readClipLibrary(file.bytes, ansi);
    if (!read.isLibrary)
        return std::nullopt;
    // Damage does not end the reading: the name and the lines are handed over as far as they were
    // read, so the caller must check damaged() before using the lines.
    item.damage = read.damage;
    item.damageLine = read.damageLine;
    item.name = read.name;
    if (lines)
        *lines = std::move(read.lines);
    return item;
}

} // namespace

void ClipLibraries::list(const CodePage& ansi) {
    libraries_.clear();
    for (const QString& fileName : filesMatching(c_.folder, {QStringLiteral("*.zlb")})) {
        // Other files with the same ending are left out, so a position counts libraries, not files
        // in the folder.
        if (std::optional<LibraryItem> item = readItem(c_.folder, fileName, ansi))
            libraries_.append(*item);
    }
}

// The remembered position may no longer fit the folder; then nothing is selected. Listeners are
// notified once on either path, as selectLibrary does it itself.
void ClipLibraries::show(int rememberedPosition, const CodePage& ansi) {
    list(ansi);
    selected_ = -1;
    entries_.clear();
    if (rememberedPosition >= 0 && rememberedPosition < libraries_.size())
        selectLibrary(rememberedPosition, ansi);
    else
        changed.notify();
}

// The selection is kept by position, not by file. With three libraries and the last one (2)
// deleted, 2 no longer fits and the first is selected; deleting the middle one selects the library
// that moved up to 1.
void ClipLibraries::reload(const CodePage& ansi) {
    const int remembered = selected_;
    list(ansi);
    selected_ = -1;
    entries_.clear();
    if (libraries_.isEmpty()) {
        changed.notify();
        return;
    }
    selectLibrary(remembered >= 0 && remembered < libraries_.size() ? remembered : 0, ansi);
}

// A position outside the list clears the selection. A damaged library stays selected but has no
// entries, and listeners are notified in every case.
void ClipLibraries::selectLibrary(int position, const CodePage& ansi) {
    entries_.clear();
    selected_ = position >= 0 && position < libraries_.size() ? position : -1;
    if (selected_ >= 0) {
        QStringList lines;
        if (refreshSelected(ansi, &lines))
            entries_ = clipEntryNames(lines);
    }
    changed.notify();
}

// The notice stands in the list but not in entries_, so a command given its row 0 is turned away
// by the range check.
QStringList ClipLibraries::entryListTexts() const {
    if (libraries_.isEmpty())
        return {localized(text::NoAvailableLibraries)};
    return entries_;
}

// Needs a valid selected_, which the callers check first. Rereads the file and updates its item in
// place; lines may be filled even when this returns false, so use them only on true.
bool ClipLibraries::refreshSelected(const CodePage& ansi, QStringList* lines) {
    LibraryItem& item = libraries_[selected_];
    std::optional<LibraryItem> now = readItem(c_.folder, item.fileName, ansi, lines);
    if (!now) {
        // No longer a library: say why; it stays listed until the next reload.
        tell(localized(text::LibraryFileStart) + pathOf(item.fileName) +
                 localized(text::NotALibraryEnd),
             style::Critical);
        return false;
    }
    // Stored before the damage test, so that the list shows the new state even when the result is
    // false.
    item = *now;
    if (item.damaged()) {
        tellDamaged(item);
        return false;
    }
    return true;
}

// With a library selected, nullopt means the user has already been told why. A failure also
// empties entries_, so callers must not index it afterwards.
std::optional<QStringList> ClipLibraries::readSelected(const CodePage& ansi) {
    if (selected_ < 0 || selected_ >= libraries_.size())
        return std::nullopt;
    QStringList lines;
    if (!refreshSelected(ansi, &lines)) {
        // Changed on disk since it was listed: the list shows it as it now is.
        entries_.clear();
        changed.notify();
        return std::nullopt;
    }
    return lines;
}

// The lines are encoded before the file is touched, so a character the code page lacks leaves the
// old library as it was.
bool ClipLibraries::writeSelected(const QStringList& lines, const CodePage& ansi) {
    const AnsiLinesWrite written = writeClipLibrary(lines, ansi);
    if (!written.ok()) {
        tell(unheldCharacterText(written.unheld, ansi, c_.strings), style::Critical);
        return false;
    }
    const QString path = selectedLibraryPath();
    // Zero means success here; any other value is the error to report.
    if (const int error = replaceFileContent(path, written.bytes)) {
        tell(localized(text::ErrorSaving) + path + errorText(error, c_.strings), style::Critical);
        return false;
    }
    reload(ansi);
    return true;
}

bool ClipLibraries::checkName(const QString& name, NameUse use) {
    const NameProblem problem = nameProblem(name, use);
    if (problem == NameProblem::None)
        return true;
    tell(nameProblemText(problem, name, c_.strings), style::Exclamation);
    return false;
}

// An empty text stands for a bad row and a failed read as well as for an empty entry.
QString ClipLibraries::entryText(int row, const CodePage& ansi) {
    if (row < 0 || row >= entries_.size())
        return {};
    const std::optional<QStringList> lines = readSelected(ansi);
    // The entry is looked up by name in the fresh lines. entries_.at(row) is reached only after a
    // successful read, because a failed one has cleared the list.
    return lines ? clipEntryText(*lines, entries_.at(row)) : QString();
}

bool ClipLibraries::insertEntry(int row, RichTextBox& box, const CodePage& ansi) {
    if (row < 0 || row >= entries_.size())
        return false;
    const std::optional<QStringList> lines = readSelected(ansi);
    if (!lines)
        return false;
    insertClipText(box, clipEntryText(*lines, entries_.at(row)));
    return true;
}

bool ClipLibraries::copyEntry(int row, Clipboard& clipboard, const CodePage& ansi) {
    if (row < 0 || row >= entries_.size())
        return false;
    const std::optional<QStringList> lines = readSelected(ansi);
    if (!lines)
        return false;
    // The conversion touches the copy alone; the library keeps its marker.
    clipboard.setText(clipTextForClipboard(clipEntryText(*lines, entries_.at(row))));
    return true;
}

QString ClipLibraries::newEntryCaption() const {
    return localized(text::NewEntryIn) + shownName(selected_);
}

QString ClipLibraries::editEntryCaption() const {
    return localized(text::EditEntryIn) + shownName(selected_);
}

QString ClipLibraries::editLibraryCaption() const {
    return localized(text::EditLibraryCaption);
}

bool ClipLibraries::newLibrary(const QString& typed, const CodePage& ansi) {
    const QString name = typed.trimmed();
    if (!checkName(name, NameUse::LibraryFile))
        return false;
    // Encoded before a path is chosen, so a name that cannot be written leaves no new file behind.
    const AnsiLinesWrite written = writeClipLibrary(newClipLibraryLines(name), ansi);
    if (!written.ok()) {
        tell(unheldCharacterText(written.unheld, ansi, c_.strings), style::Critical);
        return false;
    }
    // The file name may differ from the library's name, which is stored inside the file.
    const QString path = newLibraryFilePath(c_.folder, name);
    if (path.isEmpty()) {
        tell(localized(text::NoFreeLibraryName), style::Critical);
        return false;
    }
    if (const int error = writeNewFile(path, written.bytes)) {
        tell(localized(text::ErrorSaving) + path + errorText(error, c_.strings), style::Critical);
        return false;
    }
    reload(ansi);
    return true;
}

// Changes the name inside the file; the file itself keeps its name.
bool ClipLibraries::renameLibrary(const QString& typed, const CodePage& ansi) {
    const QString name = typed.trimmed();
    if (!checkName(name, NameUse::LibraryName))
        return false;
    const std::optional<QStringList> lines = readSelected(ansi);
    // A failed read ends here and nothing is written.
    return lines && writeSelected(withClipLibraryName(*lines, name), ansi);
}

bool ClipLibraries::deleteLibrary(const CodePage& ansi) {
    if (selected_ < 0 || selected_ >= libraries_.size())
        return false;
    // Beeps by itself because tell does not return the answer that the question needs.
    if (c_.sound)
        c_.prompts.beep();
    const QString name = shownName(selected_);
    if (c_.prompts.messageBox(localized(text::DeleteLibraryQuestion) + name,
                              style::Question + style::YesNo) != answer::Yes)
        return false;
    const QString path = selectedLibraryPath();
    if (const int error = removeFile(path)) {
        tell(localized(text::CantComplete) + errorText(error, c_.strings), style::Critical);
        return false;
    }
    reload(ansi);
    return true;
}

// The new entry goes into lines read just now, so changes made to the file since it was listed are
// kept.
bool ClipLibraries::newEntry(const QString& typedName, const QString& text, const CodePage& ansi) {
    const QString name = typedName.trimmed();
    if (!checkName(name, NameUse::LineText))
        return false;
    const std::optional<QStringList> lines = readSelected(ansi);
    return lines && writeSelected(withClipEntryAppended(*lines, name, text), ansi);
}

bool ClipLibraries::editEntry(int row, const QString& typedName, const QString& text,
                              const CodePage& ansi) {
    if (row < 0 || row >= entries_.size())
        return false;
    const QString name = typedName.trimmed();
    if (!checkName(name, NameUse::LineText))
        return false;
    // Copied before readSelected, which may clear entries_; the old name then finds the entry to
    // replace.
    const QString oldName = entries_.at(row);
    const std::optional<QStringList> lines = readSelected(ansi);
    return lines && writeSelected(withClipEntryReplaced(*lines, oldName, name, text), ansi);
}

bool ClipLibraries::deleteEntry(int row, const CodePage& ansi) {
    if (row < 0 || row >= entries_.size())
        return false;
    // A library keeps at least one entry, so the last one is refused before any question is asked.
    if (entries_.size() == 1) {
        tell(localized(text::CantDeleteLastEntry), style::Exclamation);
        return false;
    }
    const QString name = entries_.at(row);
    if (c_.sound)
        c_.prompts.beep();
    if (c_.prompts.messageBox(localized(text::DeleteEntryQuestion) + name,
                              style::Question + style::YesNo) != answer::Yes)
        return false;
    // Read after the answer, so the deletion works on the file as it is now, not as it was when
    // the question appeared.
    const std::optional<QStringList> lines = readSelected(ansi);
    return lines && writeSelected(withoutClipEntry(*lines, name), ansi);
}

} // namespace zentrel
