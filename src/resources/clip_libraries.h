// The clip libraries of the Libraries tab: the list of "*.zlb" files in the program folder,
// the entries of the selected library, inserting and copying an entry, and the six changes
// (new, edit and delete of entries; new, rename and delete of libraries). Format in
// resources/clip_library_file.h.
//
// How the tab calls it: show(View/LibsNum) when the pane is shown; selectLibrary(position)
// when a library is chosen; insertEntry(row, box) on double-click, Enter and "Insert" (the
// caller makes a document when none is open); the dialogs collect the names and texts and
// hand them to newLibrary, renameLibrary, newEntry and editEntry; deleteEntry and
// deleteLibrary ask their own question. Each change writes the library completely and
// replaces the file in one rename (a failed write leaves it as it was), then reloads the list;
// each returns true when it was done. `changed` tells the views to read the lists again.
// At shutdown the caller stores selectedPosition() as View/LibsNum.
//
// Every library file is read whole and checked each time it is used. A damaged library is
// listed as damaged, its entries are not shown, selecting it tells the user why, and no change
// is written over it (it can be deleted).
#pragma once

#include "base/text_catalogue.h"
#include "base/listeners.h"
#include "resources/clip_library_file.h"
#include "resources/resource_names.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zentrel {

class Clipboard;
class CodePage;
class LanguageStrings;
class RichTextBox;
class UserPrompts;

struct ClipLibrariesContext {
    QString folder; // the program folder
    UserPrompts& prompts;
    const bool& sound; // General/Sound: beep before a message
    const LanguageStrings* strings = nullptr;
};

struct LibraryItem {
    QString fileName; // in the program folder
    QString name;     // from the header line; may be empty for a damaged file
    FileDamage damage = FileDamage::None;
    int damageLine = 0;
    int readError = 0; // error number when the file could not be read at all
    bool damaged() const { return damage != FileDamage::None || readError != 0; }
};

// Replaces the box's selection with the entry text. With a hot spot the selected text goes in
// its place and stays selected there (with nothing selected the caret stands at the hot spot);
// only the first marker counts. Positions are UTF-16 code units.
void insertClipText(RichTextBox& box, const QString& text);
// The text Copy puts on the clipboard: the first marker becomes "?".
QString clipTextForClipboard(const QString& text);

// Where a new library goes: folder/<name>.zlb, or when that exists the first free
// folder/zentrel000.zlb .. zentrel999.zlb; empty when all of them are taken.
QString newLibraryFilePath(const QString& folder, const QString& name);

class ClipLibraries {
public:
    explicit ClipLibraries(ClipLibrariesContext context) : c_(std::move(context)) {}

    // ToggleResourcePane: lists the libraries and selects the remembered position (a position
    // beyond the end selects nothing).
    void show(int rememberedPosition, const CodePage& ansi);
    // ReloadLibraries: lists again and selects the same position, or the first library.
    void reload(const CodePage& ansi);
    // ListEntries: the library at `position` becomes the selected one (-1: none).
    void selectLibrary(int position, const CodePage& ansi);

    // The selector's items in file-name order.
    const QList<LibraryItem>& libraries() const { return libraries_; }
    bool hasLibraries() const { return !libraries_.isEmpty(); }
    // What the selector shows for an item: its name, marked when damaged.
    QString shownName(int position) const;
    // The selected position (View/LibsNum), -1 when none is selected.
    int selectedPosition() const { return selected_; }
    QString selectedLibraryPath() const;

    // The entry names of the selected library, in file order.
    const QStringList& entryNames() const { return entries_; }
    // The entry list's lines: the entry names, or "No Available Libraries" when there is no
    // library (the list is then disabled: hasLibraries() is false).
    QStringList entryListTexts() const;

    // ReadEntryText for the entry at `row` of entryNames(); empty when it cannot be read.
    QString entryText(int row, const CodePage& ansi);
    // InsertEntry and CopyEntry of the entry at `row`; false when there is none.
    bool insertEntry(int row, RichTextBox& box, const CodePage& ansi);
    bool copyEntry(int row, Clipboard& clipboard, const CodePage& ansi);

    // The captions the entry dialog gets: "New Entry in " / "Edit Entry in " + library name,
    // and "Edit Library" for the library dialog used for a rename.
    QString newEntryCaption() const;
    QString editEntryCaption() const;
    QString editLibraryCaption() const;

    // The changes. Names are taken with outer spaces removed and refused with a message when
    // they could break the file (or, for a new library, the file name).
    bool newLibrary(const QString& name, const CodePage& ansi);
    bool renameLibrary(const QString& newName, const CodePage& ansi);
    bool deleteLibrary(const CodePage& ansi);
    bool newEntry(const QString& name, const QString& text, const CodePage& ansi);
    bool editEntry(int row, const QString& newName, const QString& text, const CodePage& ansi);
    bool deleteEntry(int row, const CodePage& ansi);

    // Heard after every listing, selection and change.
    Listeners<> changed;

private:
    void list(const CodePage& ansi);
    QString pathOf(const QString& fileName) const;
    bool refreshSelected(const CodePage& ansi, QStringList* lines);
    std::optional<QStringList> readSelected(const CodePage& ansi);
    bool writeSelected(const QStringList& lines, const CodePage& ansi);
    bool checkName(const QString& name, NameUse use);
    void tell(const QString& message, int style);
    void tellDamaged(const LibraryItem& item);
    QString localized(text::Id id) const;

    ClipLibrariesContext c_;
    QList<LibraryItem> libraries_;
    int selected_ = -1;
    QStringList entries_;
};

} // namespace zentrel
