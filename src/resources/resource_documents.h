// What the resources pane needs from the documents: opening a file as File Open does,
// inserting a file into the active document, and closing a project's documents through their
// close prompts as Close All does. Projects and the Files tab reach the documents only through
// this interface; DocumentsForResources is the program's one, over the document windows.
#pragma once

#include <QList>
#include <QString>

namespace zentrel {

class RichTextBox;

class ResourceDocuments {
public:
    virtual ~ResourceDocuments() = default;

    virtual bool macroRecording() const = 0;
    virtual bool macroPlaying() const = 0;
    virtual void setBusyPointer(bool /*busy*/) {}

    // OpenFiles(path, report on): the slot now holding the file when this call opened it; 0
    // when it was already open or could not be opened (the user was told either way).
    virtual int openFile(const QString& path) = 0;
    // The active document's text control; when no document is open a new one is made first.
    // nullptr when none could be made (the user was told).
    virtual RichTextBox* activeOrNewDocument() = 0;
    // Replaces the active document's selection with the file's text (a document is made when
    // none is open); false, after a message, when the file could not be read.
    virtual bool insertFile(const QString& path) = 0;
    // The active document's window takes the keyboard focus.
    virtual void focusActiveDocument() {}

    // The open documents whose ProjectName is `project`, in slot order, and their paths.
    virtual QList<int> projectDocuments(const QString& project) const = 0;
    virtual QString documentPath(int slot) const = 0;
    virtual void setDocumentProject(int slot, const QString& project) = 0;

    // A close run as Close All makes it (the save prompts offer No to all) around closing
    // several documents; closeDocument is false when the user kept the window open, which
    // ends the run.
    virtual void beginCloseRun() = 0;
    virtual bool closeDocument(int slot) = 0;
    virtual void endCloseRun() = 0;
};

} // namespace zentrel
