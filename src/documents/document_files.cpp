// Opening, saving and reloading documents.
#include "documents/document_files.h"

#include "app/error_text.h"
#include "app/language_strings.h"
#include "app/text_catalogue.h"
#include "documents/document_wrap.h"
#include "documents/path_helpers.h"
#include "documents/text_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace zentrel {
namespace {

class BusyPointer {
public:
    explicit BusyPointer(DocumentHost& host) : host_(host) { host_.setBusyPointer(true); }
    ~BusyPointer() { host_.setBusyPointer(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    DocumentHost& host_;
};

// The start of a path inside a selected text: a "/" at the start or after a blank.
qsizetype absolutePathStart(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('/') && (i == 0 || text[i - 1].isSpace()))
            return i;
    }
    return -1;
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
    const QDateTime modified = QFileInfo(record.filePath).lastModified();
    record.fileDate = modified.toString(QStringLiteral("dd.MM.yyyy"));
    record.fileTime = modified.toString(QStringLiteral("HH:mm:ss"));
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
    host_.resetUndo(slot, false);
    host_.startEmptyHistory(slot);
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
                if (!writeSourceText(source, ansi, write))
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
    TextFileSource read = readTextFileSource(path, *options_.ansiCodePage);
    if (read.error != 0) {
        report(localized(text::ErrorOpening) + path + errorText(read.error, strings_),
               style::Critical);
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
        loadError = loadIntoControl(*box, read, path);
        if (loadError == 0)
            host_.replaceUndoBase(slot);
    }
    if (loadError != 0) {
        if (!reuseFirst) {
            host_.destroyWindow(slot);
            documents.freeSlot(slot);
            session_.activeDocument = host_.activeWindowSlot();
        }
        report(localized(text::ErrorOpening) + path + errorText(loadError, strings_),
               style::Critical);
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
        request.initialFolder = QDir::currentPath();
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
    if (reportOpen) {
        report(localized(text::AlreadyOpenStart) + cleanAbsolutePath(path) +
                   localized(text::AlreadyOpenEnd),
               style::Critical);
    }
    return true;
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

bool DocumentFiles::saveDocument(const QString& givenPath, int slot) {
    RichTextBox* box = host_.textBox(slot);
    if (!box || givenPath.isEmpty())
        return false;
    const QString path = cleanAbsolutePath(givenPath);
    TextFileFormat format;
    QByteArray bytes;
    if (!encodeForSave(slot, box->utf8(), format, bytes))
        return false;

    SafeWriteResult written;
    {
        const BusyPointer busy(host_);
        written = writeFileSafely(path, bytes, backupPathFor(path, options_.backup));
    }
    if (!written.written) {
        report(localized(text::ErrorSaving) + written.failedPath +
                   errorText(written.error, strings_),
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
        host_.resetUndo(slot, true);
    // The document is saved, but its previous version could not be kept.
    if (written.error != 0) {
        report(localized(text::ErrorSaving) + written.failedPath +
                   errorText(written.error, strings_),
               style::Critical);
    }
    return true;
}

QString DocumentFiles::askSaveName(const QString& initialName, const QString& title) {
    SaveDialogRequest request;
    request.initialName = initialName;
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
    TextFileSource read = readTextFileSource(record.filePath, *options_.ansiCodePage);
    if (read.error != 0) {
        report(localized(text::ErrorOpening) + record.filePath + errorText(read.error, strings_),
               style::Critical);
        return false;
    }
    applyWrapRuleOnOpen(session_, host_, slot, read.plan, strings_);
    int loadError = 0;
    {
        const TextLoadingScope loading(session_);
        loadError = loadIntoControl(*box, read, record.filePath);
    }
    if (loadError != 0) {
        report(localized(text::ErrorOpening) + record.filePath + errorText(loadError, strings_),
               style::Critical);
        return false;
    }
    record.format = read.plan.format;
    refreshFileTime(record);
    record.modified = false;
    host_.resetUndo(slot, true);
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
