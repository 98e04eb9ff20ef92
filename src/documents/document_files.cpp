// Opening, saving and reloading documents.
#include "documents/document_files.h"

#include "base/error_text.h"
#include "base/language_strings.h"
#include "base/memory_guard.h"
#include "base/text_catalogue.h"
#include "documents/document_wrap.h"
#include "documents/path_helpers.h"
#include "documents/text_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace zentrel {
namespace {

// Makes `folder` and any missing folder above it, for the owner alone. Returns 0 or the error
// number of the step that failed.
int makeOwnerOnlyFolder(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    if (QFileInfo(clean).isDir())
        return 0;
    const QString parent = QFileInfo(clean).path();
    if (parent != clean) {
        if (const int error = makeOwnerOnlyFolder(parent))
            return error;
    }
    if (::mkdir(QFile::encodeName(clean).constData(), 0700) != 0 && errno != EEXIST)
        return errorNumberFromErrno(errno);
    return QFileInfo(clean).isDir() ? 0 : errorNumberFromErrno(ENOTDIR);
}

// The start of a path inside a selected text: a "/" at the start or after a blank.
qsizetype absolutePathStart(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('/') && (i == 0 || text[i - 1].isSpace()))
            return i;
    }
    return -1;
}

// What a text of `utf8Bytes` takes in the control: the text and, about, its line tables.
qint64 controlNeed(qint64 utf8Bytes) {
    return utf8Bytes + utf8Bytes / 4;
}

bool fitsInControl(qint64 utf8Bytes) {
    return utf8Bytes <= MaxTextBytes && addressSpaceFor(controlNeed(utf8Bytes));
}

} // namespace

DocumentFiles::DocumentFiles(DocumentSession& session, DocumentHost& host, UserPrompts& prompts,
                             const DocumentOptions& options, const LanguageStrings* strings)
    : session_(session), host_(host), prompts_(prompts), options_(options), strings_(strings) {}

QString DocumentFiles::localized(text::Id id) const {
    return uiText(strings_, id);
}

void DocumentFiles::report(const QString& text, int style) {
    if (options_.sound)
        prompts_.beep();
    prompts_.messageBox(text, style);
}

QString DocumentFiles::caption(const QString& path) const {
    return options_.fullPathInTitleBar ? path : fileNamePart(path);
}

void DocumentFiles::refreshFileTime(DocumentRecord& record) const {
    record.fileState = readFileState(record.filePath).value_or(FileState{});
    const QDateTime modified = record.fileState.known() ? record.fileState.modified() : QDateTime();
    record.fileDate = fileDateText(modified);
    record.fileTime = fileTimeText(modified);
}

Selection DocumentFiles::selectionOf(int slot) {
    RichTextBox* box = host_.textBox(slot);
    return box ? Selection{box->selStart(), box->selLength()} : Selection{};
}

void DocumentFiles::startEmptyHistory(int slot) {
    UndoHistory& history = session_.documents.history(slot);
    history.reset(false, {});
    history.startEmptyHistory();
}

void DocumentFiles::resetHistory(int slot, bool keepCurrentAsBase) {
    session_.documents.history(slot).reset(keepCurrentAsBase, selectionOf(slot));
    host_.updateInterfaceState(QStringLiteral("SelChange"));
}

void DocumentFiles::replaceHistoryBase(int slot) {
    session_.documents.history(slot).replaceBase(selectionOf(slot));
    host_.updateInterfaceState(QStringLiteral("SelChange"));
}

void DocumentFiles::initDocument(int slot) {
    DocumentRecord& record = session_.documents.record(slot);
    const NewDocumentDefaults& defaults = options_.newDocument;
    RichTextBox* box = host_.textBox(slot);
    if (box)
        box->setFont(defaults.font);
    record.autoIndent = defaults.autoIndent;
    record.indentAmount = defaults.indentAmount;
    record.indentChar = defaults.indentChar;
    record.wrapLines = defaults.wrapLines;
    host_.applyWrap(slot, record.wrapLines);
    record.format = TextFileFormat{};
    record.format.encoding = defaults.encoding;
    record.format.lineEnds = defaults.lineEnds;
    startEmptyHistory(slot);
    if (box) {
        if (!defaults.dragAndDrop)
            box->setDragEnabled(false);
        const TextLoadingScope loading(session_);
        box->setTabStopPixels(host_.textWidth(defaults.font, QString(defaults.tabSize, 'W')));
    }
    session_.activeDocument = slot;
    record.projectName = host_.currentProjectName();
}

namespace {

// Thrown out of the control's load to leave its text as it was.
struct SourceChangedWhileLoading {};

} // namespace

// The decoded text goes straight into the control from the file's second pass. A file that
// changed since its first pass is read again at once, whole; returns 0, or the error of that
// read (the control's text is then as it was).
int DocumentFiles::loadIntoControl(RichTextBox& box, TextFileSource& source,
                                   const QString& path) const {
    const CodePage& ansi = *options_.ansiCodePage;
    if (source.open) {
        try {
            box.loadUtf8(source.plan.utf8Size, [&](const RichTextBox::Utf8Writer& write) {
                if (!writeSourceTextAhead(source, ansi, write))
                    throw SourceChangedWhileLoading{};
            });
            return 0;
        } catch (const SourceChangedWhileLoading&) {
            source = readWholeTextFileSource(path, ansi);
            if (source.error != 0)
                return source.error;
        }
    }
    box.loadUtf8(source.plan.utf8Size, [&](const RichTextBox::Utf8Writer& write) {
        writeSourceText(source, ansi, write);
    });
    source.bytes = QByteArray();
    return 0;
}

void DocumentFiles::reportOpenError(const QString& path, int error) {
    QString text = localized(text::ErrorOpening) + path + errorText(error, strings_);
    if (error == error::OutOfMemory) // whose error text is empty
        text += QStringLiteral("\r\n") + localized(text::NotEnoughMemory);
    report(text, style::Critical);
}

// The file read and planned, or nothing with an error number. A file whose text the control
// could not hold, or for which the memory is plainly lacking, is refused before reading (its
// text takes at least half its size) and again once its text's size is known.
TextFileSource DocumentFiles::readForLoading(const QString& path) const {
    TextFileSource read;
    if (!fitsInControl(QFileInfo(path).size() / 2)) {
        read.error = error::OutOfMemory;
        return read;
    }
    if (const int error =
            runGuardingMemory([&] { read = readTextFileSource(path, *options_.ansiCodePage); })) {
        read = TextFileSource{};
        read.error = error;
    }
    if (read.error == 0 && !fitsInControl(read.plan.utf8Size)) {
        read = TextFileSource{};
        read.error = error::OutOfMemory;
    }
    return read;
}

// The load of a source into a control; a failed allocation in it leaves the control's text
// as it was (the control fills a new document and only then takes it).
int DocumentFiles::loadGuarded(RichTextBox& box, TextFileSource& source,
                               const QString& path) const {
    int loadError = 0;
    if (const int error =
            runGuardingMemory([&] { loadError = loadIntoControl(box, source, path); }))
        return error;
    return loadError;
}

bool DocumentFiles::openFile(const QString& givenPath) {
    const QString path = cleanAbsolutePath(givenPath);
    if (const int error = probeReadable(path)) {
        report(localized(text::CantOpenFile) + path + errorText(error, strings_),
               style::Information);
        return false;
    }
    const BusyPointer busy(host_);

    // The file is read and decoded before any window is chosen, so a failed read leaves the
    // windows as they were.
    TextFileSource read = readForLoading(path);
    if (read.error != 0) {
        reportOpenError(path, read.error);
        return false;
    }

    DocumentTable& documents = session_.documents;
    const bool blankStart = session_.blankStartDocument;
    const bool reuseFirst = blankStart && !documents.record(1).closed &&
                            !documents.record(1).modified &&
                            documents.record(1).filePath.isEmpty() && host_.textBox(1) != nullptr;
    int slot = 1;
    RichTextBox* box = nullptr;
    if (reuseFirst) {
        box = host_.textBox(1);
    } else {
        slot = documents.findFreeSlot();
        box = host_.createWindow(slot);
        if (!box) {
            documents.freeSlot(slot);
            session_.activeDocument = host_.activeWindowSlot();
            return false;
        }
        initDocument(slot);
    }

    applyWrapRuleOnOpen(session_, host_, slot, read.plan, strings_);
    int loadError = 0;
    {
        const TextLoadingScope loading(session_);
        loadError = loadGuarded(*box, read, path);
        if (loadError == 0)
            replaceHistoryBase(slot);
    }
    if (loadError != 0) {
        if (!reuseFirst) {
            host_.destroyWindow(slot);
            documents.freeSlot(slot);
            session_.activeDocument = host_.activeWindowSlot();
        }
        reportOpenError(path, loadError);
        return false;
    }

    DocumentRecord& record = documents.record(slot);
    host_.setCaption(slot, caption(path));
    record.filePath = path;
    refreshFileTime(record);
    record.format = read.plan.format;
    record.modified = false;
    session_.activeDocument = slot;

    host_.addSelectorEntry(slot, fileNamePart(path), reuseFirst);
    host_.addDocumentTab(slot, fileNamePart(path), path, reuseFirst);
    host_.updateInterfaceState(QStringLiteral("FileOpen"));
    host_.addRecentFile(path);
    if (blankStart)
        host_.updateInterfaceState(QStringLiteral("Activate"));
    session_.blankStartDocument = false;
    return true;
}

void DocumentFiles::openFiles(const QString& text, bool reportOpen) {
    const QString trimmed = text.trimmed();
    QStringList paths;
    if (trimmed.isEmpty()) {
        OpenDialogRequest request;
        request.filter = filterList(options_.filters, true, options_.backup.extension);
        request.multiple = options_.multipleOpen;
        request.initialFolder = dialogFolder();
        paths = prompts_.askOpenFileNames(request);
    } else if (!trimmed.contains(QChar(0))) {
        paths << trimmed;
    } else {
        const QStringList parts = trimmed.split(QChar(0));
        QString folder = parts.first();
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        for (qsizetype i = 1; i < parts.size(); ++i) {
            if (!parts[i].isEmpty())
                paths << folder + parts[i];
        }
    }
    for (auto it = paths.crbegin(); it != paths.crend(); ++it) {
        if (!isOpen(*it, reportOpen))
            openFile(*it);
    }
}

bool DocumentFiles::isOpen(const QString& path, bool reportOpen) {
    if (session_.documents.findOpenPath(path) == 0)
        return false;
    if (reportOpen)
        reportAlreadyOpen(path);
    return true;
}

void DocumentFiles::reportAlreadyOpen(const QString& path) {
    report(localized(text::AlreadyOpenStart) + cleanAbsolutePath(path) +
               localized(text::AlreadyOpenEnd),
           style::Critical);
}

// Encodes the text in the document's own encoding; when that cannot hold every character the
// user may choose UTF-8 instead. False when nothing is to be written.
bool DocumentFiles::encodeForSave(int slot, const QByteArray& utf8, TextFileFormat& format,
                                  QByteArray& bytes) {
    const CodePage& ansi = *options_.ansiCodePage;
    format = session_.documents.record(slot).format;
    EncodedText encoded = encodeTextFile(utf8, format, ansi);
    if (!encoded.ok) {
        const QString shown = QString::fromUcs4(&encoded.unheldCharacter, 1);
        const QString question =
            localized(text::UnheldCharactersStart) + encodingName(format.encoding, ansi) +
            localized(text::UnheldCharactersMiddle) + shown + localized(text::UnheldCharactersEnd);
        if (options_.sound)
            prompts_.beep();
        if (prompts_.messageBox(question, style::Exclamation + style::YesNo) != answer::Yes)
            return false;
        format.encoding = FileEncoding::Utf8;
        format.readAsBytes = false;
        encoded = encodeTextFile(utf8, format, ansi);
    }
    bytes = std::move(encoded.bytes);
    return encoded.ok;
}

bool DocumentFiles::saveDocument(const QString& givenPath, int slot, bool withBackup) {
    RichTextBox* box = host_.textBox(slot);
    if (!box || givenPath.isEmpty())
        return false;
    const QString path = cleanAbsolutePath(givenPath);
    // Another window holding the file would go on showing what this save replaced.
    if (const int holder = session_.documents.findOpenPath(path); holder != 0 && holder != slot) {
        reportAlreadyOpen(path);
        return false;
    }
    TextFileFormat format;
    QByteArray bytes;
    if (!encodeForSave(slot, box->utf8(), format, bytes))
        return false;

    // A backup folder that is not there yet is made; one that can't be made costs the backup,
    // not the save.
    QString backupPath = withBackup ? backupPathFor(path, options_.backup) : QString();
    int backupFolderError = 0;
    if (!backupPath.isEmpty() && options_.backup.place == BackupPlace::InFolder &&
        QFileInfo(path).isFile()) {
        backupFolderError = makeOwnerOnlyFolder(folderPart(backupPath));
        if (backupFolderError != 0)
            backupPath.clear();
    }

    SafeWriteResult written;
    {
        const BusyPointer busy(host_);
        written = writeFileSafely(path, bytes, backupPath);
    }
    if (!written.written) {
        int error = written.error;
        // A file that can't be made because its folder is missing: the folder is what's wrong.
        if (error == error::FileNotFound && !QFileInfo(folderPart(written.failedPath)).isDir())
            error = error::PathNotFound;
        // Said only here: a file written in place is no different once the write worked.
        QString how;
        if (written.inPlace)
            how = QStringLiteral("\r\n") +
                  localized(written.damaged ? text::SavedInPlaceDamaged : text::SavedInPlaceFailed);
        report(localized(text::ErrorSaving) + written.failedPath + errorText(error, strings_) + how,
               style::Critical);
        return false;
    }
    host_.addRecentFile(path);

    DocumentRecord& record = session_.documents.record(slot);
    host_.setCaption(slot, caption(path));
    record.filePath = path;
    refreshFileTime(record);
    record.format = format;
    record.modified = false;
    if (options_.clearUndoOnSave)
        resetHistory(slot, true);
    // The document is saved, but its previous version could not be kept.
    if (backupFolderError != 0) {
        report(localized(text::BackupFolderNotMade) + QDir::cleanPath(options_.backup.folder) +
                   errorText(backupFolderError, strings_),
               style::Exclamation);
    } else if (written.error != 0) {
        report(localized(text::ErrorSaving) + written.failedPath +
                   errorText(written.error, strings_),
               style::Critical);
    }
    return true;
}

QString DocumentFiles::dialogFolder() const {
    const int slot = session_.activeDocument;
    if (session_.documents.isValidSlot(slot) && !session_.documents.record(slot).closed) {
        const QString path = session_.documents.record(slot).filePath;
        if (!path.isEmpty() && QFileInfo(folderPart(path)).isDir())
            return QDir::cleanPath(folderPart(path));
    }
    return QDir::currentPath();
}

QString DocumentFiles::askSaveName(const QString& initialName, const QString& title) {
    SaveDialogRequest request;
    request.initialName = initialName;
    request.initialFolder = dialogFolder();
    request.title = title;
    request.filter = filterList(options_.filters, false, options_.backup.extension);
    request.defaultExtension = extensionForFileName(options_.defaultSaveExtension);
    return prompts_.askSaveFileName(request);
}

bool DocumentFiles::reloadDocument(int slot) {
    DocumentRecord& record = session_.documents.record(slot);
    RichTextBox* box = host_.textBox(slot);
    if (!box || record.filePath.isEmpty())
        return false;
    TextFileSource read = readForLoading(record.filePath);
    if (read.error != 0) {
        reportOpenError(record.filePath, read.error);
        return false;
    }
    applyWrapRuleOnOpen(session_, host_, slot, read.plan, strings_);
    // The caret, the selection and the view stay where they were, as far as the new text goes.
    const qsizetype selStart = box->selStart();
    const qsizetype selLength = box->selLength();
    const int firstLine = box->firstVisibleLine();
    int loadError = 0;
    {
        const TextLoadingScope loading(session_);
        loadError = loadGuarded(*box, read, record.filePath);
    }
    if (loadError != 0) {
        reportOpenError(record.filePath, loadError);
        return false;
    }
    box->setSelStart(selStart);
    box->setSelLength(selLength);
    box->lineScroll(firstLine - box->firstVisibleLine());
    record.format = read.plan.format;
    refreshFileTime(record);
    record.modified = false;
    resetHistory(slot, true);
    return true;
}

void DocumentFiles::openSelectedName() {
    RichTextBox* box = host_.textBox(session_.activeDocument);
    if (!box)
        return;
    const QString selection = box->selText().trimmed();
    if (selection.isEmpty())
        return;
    const qsizetype start = absolutePathStart(selection);
    const QString path =
        start >= 0 ? selection.mid(start) : QDir::currentPath() + QLatin1Char('/') + selection;
    if (const int slot = session_.documents.findOpenPath(path)) {
        host_.focusWindow(slot);
        return;
    }
    if (path.size() > 3)
        openFile(path);
}

} // namespace zentrel
