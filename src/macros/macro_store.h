// The saved macros: "MACRO.DOT" in the program folder, the Customize dialog's working copy
// "MACRO.TMP", and single-macro export files (*.exm). Formats in macros/macro_file.h.
//
// Every file is read whole and checked before it is used; a damaged or unreadable file is
// reported (through UserPrompts, with the beep when sounds are on) and nothing is changed.
// Every rewrite writes a complete new file and replaces the old one in one rename, so a
// failed or short write never loses a saved macro.
//
// The Customize dialog: openWorkingCopy when it opens (fills its two lists), deleteMacro,
// exportMacro, readMacroHeader and importMacro while it is open (each true when it was done;
// the dialog changes its lists only then), commitWorkingCopy on Ok (MACRO.TMP replaces
// MACRO.DOT, unless any operation on the working copy failed: then MACRO.DOT stays as it was
// and the user is told), discardWorkingCopy on Cancel.
#pragma once

#include "macros/macro_file.h"

#include <QStringList>

#include <optional>

namespace zentrel {

class CodePage;
class LanguageStrings;
class UserPrompts;

struct MacroStoreContext {
    QString folder; // the program folder
    UserPrompts& prompts;
    const bool& sound; // General/Sound: beep before a message
    const LanguageStrings* strings = nullptr;
};

class MacroStore {
public:
    explicit MacroStore(MacroStoreContext context) : c_(std::move(context)) {}

    QString macroFilePath() const;   // folder + "/MACRO.DOT"
    QString workingCopyPath() const; // folder + "/MACRO.TMP"

    // MACRO.DOT read and checked (missing or empty: no macros); nullopt when it cannot be read
    // or is damaged, after telling the user.
    std::optional<QList<MacroBlock>> readMacroFile(const CodePage& ansi);

    // SaveCurrentMacro: appends the macro under the name as typed (cut to 16 characters) and
    // the description. False, after its message, for a blank name, a name that is already
    // there ("Macro with name test already exist." when "TEST " exists), a text the ANSI code
    // page cannot hold, a damaged or unwritable file; MACRO.DOT is then unchanged.
    bool saveCurrentMacro(const QString& name, const QString& description, const Macro& macro,
                          const CodePage& ansi);
    // LoadMacro: the first macro of MACRO.DOT that has the same name; an empty macro when none
    // has. nullopt when the file cannot be read (the user was told).
    std::optional<Macro> loadMacro(const QString& name, const CodePage& ansi);
    // ListMacroNames: names without surrounding spaces in file order, blank names left out.
    QStringList listMacroNames(const CodePage& ansi);

    struct CustomizeLists {
        QStringList available; // "&Macros available": sorted, less those on the menu
        QStringList onMenu;    // "Macro&s on menu": the menu's names in menu order
    };
    // Copies MACRO.DOT into a new MACRO.TMP (a left-behind one is replaced).
    CustomizeLists openWorkingCopy(const QStringList& menuNames, const CodePage& ansi);
    bool isWorkingCopyOpen() const { return open_; }
    // A working-copy operation failed since it was opened: Ok will not replace MACRO.DOT.
    bool workingCopyFailed() const { return failed_; }
    // The description of a working-copy macro found by name, without surrounding spaces.
    QString descriptionOf(const QString& name) const;
    // Removes every block of that name, and blocks with blank names, from the working copy.
    bool deleteMacro(const QString& name, const CodePage& ansi);
    // Writes the working copy's block of that name as the export file at path.
    bool exportMacro(const QString& name, const QString& path, const CodePage& ansi);

    struct MacroHeader {
        QString name;        // without surrounding spaces
        QString description; // without surrounding spaces
    };
    // The name and description of an export file, after checking the whole file; nullopt (the
    // user told why) for a file that is not a good export file.
    std::optional<MacroHeader> readMacroHeader(const QString& path, const CodePage& ansi);
    // Appends the export file's macro to the working copy under the new name and description.
    // Refused with a message: a bad file, a blank name, a name already in the working copy.
    bool importMacro(const QString& path, const QString& newName, const QString& newDescription,
                     const CodePage& ansi);

    // Ok: MACRO.TMP replaces MACRO.DOT in one rename. False (the user told) when the working
    // copy had an error, was changed on disk meanwhile, or cannot replace MACRO.DOT; MACRO.DOT
    // is then as it was. The working copy is closed either way.
    bool commitWorkingCopy();
    // Cancel: MACRO.TMP goes; MACRO.DOT and the menu stay as they were.
    void discardWorkingCopy();

private:
    struct FileRead;
    FileRead readFile(const QString& path, qsizetype largest) const;
    std::optional<MacroBlock> readExport(const QString& path, const CodePage& ansi);
    bool writeFile(const QString& path, const QByteArray& bytes);
    bool writeWorkingCopy(const QList<MacroBlock>& blocks, const CodePage& ansi);
    bool reportWriteProblem(const MacroFileWrite& written, const CodePage& ansi);
    void tell(const QString& message, int style);
    QString reasonText(MacroFileFault fault) const;

    MacroStoreContext c_;
    bool open_ = false;
    bool failed_ = false;
    QList<MacroBlock> working_; // what MACRO.TMP holds
    QByteArray workingBytes_;   // its bytes, to see that it is still ours at Ok
};

} // namespace zentrel
