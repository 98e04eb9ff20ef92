// The life of document windows: new documents, the close prompt, Close All with No to all,
// Save, Save As and Save All. The widgets layer creates and destroys the windows through
// DocumentHost; everything decided here is tested without a display.
#pragma once

#include "commands/macro_activity.h"
#include "documents/document_files.h"

namespace zentrel {

class LanguageStrings;

// The state of one Close All (or project close).
struct CloseAllFlags {
    bool closeAllInProgress = false; // lets the close prompt offer No to all
    int closeAllState = 0;           // 1 while Close All runs, -1 once the user cancelled
    bool noToAllChosen = false;
};

class DocumentWindows {
public:
    DocumentWindows(DocumentSession& session, DocumentFiles& files, DocumentHost& host,
                    UserPrompts& prompts, const DocumentOptions& options, CloseAllFlags& flags,
                    const MacroActivity& macros, const LanguageStrings* strings = nullptr);

    // A new empty document "Document:" + slot; 0 when no window could be made.
    int newDocument();
    // The close prompt of a window about to close: true when it may close.
    bool queryUnload(int slot);
    // After the window of `slot` is gone: the slot is free again.
    void unloaded(int slot);
    // Prompts, then closes the window; false when it stays open.
    bool close(int slot);
    void closeAll();
    // The active document; without `withBackup` no backup is made this once.
    void save(bool withBackup = true);
    void saveAs();
    void saveAll();
    // Every window closed through its prompt: true when none is left (the program may end).
    bool closeAllForExit();

    QString untitledCaption(int slot) const;
    // The flags of the Close All run under way, which a project's close shares.
    CloseAllFlags& closeAllFlags() const { return flags_; }

private:
    bool saveWithName(int slot, const QString& initialName, bool askAlways, bool withBackup = true);
    QString localized(text::Id id) const;
    void beep();

    DocumentSession& session_;
    DocumentFiles& files_;
    DocumentHost& host_;
    UserPrompts& prompts_;
    const DocumentOptions& options_;
    CloseAllFlags& flags_;
    const MacroActivity& macros_;
    const LanguageStrings* strings_;
};

} // namespace zentrel
