// The resources pane's access to the documents (resources/resource_documents.h) over the
// program's document table, files and windows.
#pragma once

#include "documents/document_windows.h"
#include "resources/resource_documents.h"

namespace zentrel {

// Adapts the program's document table, files, windows and host to the interface the resources pane
// works with. It holds no document state of its own: each call goes to the referenced objects, so
// the pane sees the current state. The short queries are answered here and the rest in the source
// file.
class LanguageStrings;

class DocumentsForResources : public ResourceDocuments {
public:
    // Everything is kept by reference and must outlive this object.
    DocumentsForResources(DocumentSession& session, DocumentFiles& files, DocumentWindows& windows,
                          DocumentHost& host, UserPrompts& prompts, CloseAllFlags& flags,
                          const MacroActivity& macros, const DocumentOptions& options,
                          const LanguageStrings* strings = nullptr)
        : session_(session), files_(files), windows_(windows), host_(host), prompts_(prompts),
          flags_(flags), macros_(macros), options_(options), strings_(strings) {}

    // Read from the shared activity record at each call, so a macro that starts or stops later is
    // noticed.
    bool macroRecording() const override { return macros_.recording; }
    bool macroPlaying() const override { return macros_.playing; }
    void setBusyPointer(bool busy) override { host_.setBusyPointer(busy); }

    int openFile(const QString& path) override;
    RichTextBox* activeOrNewDocument() override;
    bool insertFile(const QString& path) override;
    void focusActiveDocument() override;

    QList<int> projectDocuments(const QString& project) const override;
    QString documentPath(int slot) const override;
    void setDocumentProject(int slot, const QString& project) override;

    // Call before the first closeDocument of a run and pair with endCloseRun, which restores the
    // pointer and the flags.
    void beginCloseRun() override;
    bool closeDocument(int slot) override;
    void endCloseRun() override;

private:
    DocumentSession& session_;
    DocumentFiles& files_;
    DocumentWindows& windows_;
    DocumentHost& host_;
    UserPrompts& prompts_;
    // Shared with the owner of the flags; beginCloseRun and endCloseRun overwrite it.
    CloseAllFlags& flags_;
    const MacroActivity& macros_;
    const DocumentOptions& options_;
    // May be null, the constructor's default; it is only passed on when message texts are looked
    // up.
    const LanguageStrings* strings_;
};

} // namespace zentrel
