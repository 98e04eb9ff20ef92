// Bringing files into documents and writing them back: open (one file, a selection, the name
// selected in a document), the defaults of a new document, save with backup, reload, and the
// Save As name.
#pragma once

#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "documents/code_page.h"
#include "documents/document_host.h"
#include "documents/document_session.h"
#include "documents/safe_file_write.h"
#include "documents/text_file.h"
#include "documents/textbox/rich_text_box.h"

#include <QString>
#include <QStringList>

namespace zentrel {

class LanguageStrings;

// Defaults every new document window gets.
struct NewDocumentDefaults {
    TextFont font;
    bool wrapLines = true;
    bool autoIndent = false;
    int indentAmount = 1;
    int indentChar = 9;
    int tabSize = 6; // tab stop width in widths of the letter "W"
    bool dragAndDrop = true;
    // How a document that was never saved is written.
    FileEncoding encoding = FileEncoding::Utf8;
    LineEnds lineEnds = LineEnds::Dos;
};

// The options these operations read; the caller keeps them current.
struct DocumentOptions {
    NewDocumentDefaults newDocument;
    BackupSettings backup;
    bool clearUndoOnSave = false;
    QString defaultSaveExtension = QStringLiteral("TXT"); // held three-character form
    bool fullPathInTitleBar = false;
    bool sound = false;
    bool multipleOpen = true;
    QStringList filters; // "description|pattern" entries
    // The ANSI and OEM code pages (settings): files that are not UTF-8 are read and written
    // in the ANSI page; the OEM page is the other side of the character set conversions.
    const CodePage* ansiCodePage = &windows1250();
    const CodePage* oemCodePage = &codePage852();
};

class DocumentFiles {
public:
    // All four are kept by reference and must outlive this object.
    DocumentFiles(DocumentSession& session, DocumentHost& host, UserPrompts& prompts,
                  const DocumentOptions& options, const LanguageStrings* strings = nullptr);

    // Gives the (already created) window of `slot` the new-document defaults.
    void initDocument(int slot);
    // Opens one file into a document; false when nothing was opened.
    bool openFile(const QString& path);
    // With an empty text the Open dialog asks; otherwise the text is one path, or a folder and
    // file names separated by NUL characters. Several files open last first; with `report`
    // one already open is reported, and it is skipped either way.
    void openFiles(const QString& text, bool report);
    // True when an open document holds `path`; with `report` the user is told.
    bool isOpen(const QString& path, bool report);
    // Writes the slot's text to `path`; false when the file was not written (also when another
    // document holds that file, which is reported as already open).
    // Without `withBackup` no backup is made this once, whatever the options say.
    bool saveDocument(const QString& path, int slot, bool withBackup = true);
    // The Save As dialog: the chosen path, or empty when cancelled.
    QString askSaveName(const QString& initialName, const QString& title);
    // Where the file dialogs start: the active document's folder, else the working folder.
    QString dialogFolder() const;
    // Reads the slot's file again; a failed read changes nothing and is reported. The caret,
    // the selection and the first line in view stay, as far as the new text reaches.
    bool reloadDocument(int slot);
    // Opens (or brings forward) the file whose name is selected in the active document.
    void openSelectedName();

private:
    // The slot's undo history: a new document's empty one; the text as it is now as the base
    // (keeping nothing else, or after a load); the Undo and Redo buttons follow.
    void startEmptyHistory(int slot);
    void resetHistory(int slot, bool keepCurrentAsBase);
    void replaceHistoryBase(int slot);
    Selection selectionOf(int slot);
    QString caption(const QString& path) const;
    int loadIntoControl(RichTextBox& box, TextFileSource& source, const QString& path) const;
    TextFileSource readForLoading(const QString& path) const;
    int loadGuarded(RichTextBox& box, TextFileSource& source, const QString& path) const;
    void reportOpenError(const QString& path, int error);
    void refreshFileTime(DocumentRecord& record) const;
    void report(const QString& text, int style);
    void reportAlreadyOpen(const QString& path);
    QString localized(text::Id id) const;
    bool encodeForSave(int slot, const QByteArray& utf8, TextFileFormat& format, QByteArray& bytes);

    DocumentSession& session_;
    DocumentHost& host_;
    UserPrompts& prompts_;
    const DocumentOptions& options_;
    const LanguageStrings* strings_;
};

} // namespace zentrel
