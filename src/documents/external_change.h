// The external-change check: another program rewrote the active document's file, and by the
// "General"/"WhenModified" setting the user is asked whether to reload it (Prompt), it is
// reloaded (Reload, when it holds no unsaved changes) or the status bar says so (Ignore).
// The program drives it:
//   check.documentActivated();   // a document window with a file became active
//   check.programActivated();    // the program became active again (programDeactivated too)
//   check.fileChanged(path);     // the file watcher heard a change (FileChangeWatcher)
//   check.refreshWatchedFiles(); // after a Save As: the watcher follows the new name
// The check runs on activation. A change heard while the program is active reloads or shows
// the notice at once, at most once until the next activation, but never asks: a question
// popping up while the user types would take the keys (Enter would answer it), so it waits
// for the next activation. While another operation runs its own event loop (BusyState) the
// check waits until it has ended; while its own question is up, further calls do nothing.
#pragma once

#include "base/busy_state.h"
#include "documents/document_session.h"
#include "documents/file_state.h"

#include <QString>
#include <QStringList>

namespace zentrel {

class DocumentFiles;
class LanguageStrings;
class UserPrompts;

// The settings the change check and auto-save read each time they act.
struct ChangeWatchOptions {
    int whenModified = 0; // 0 Prompt, 1 Reload, 2 Ignore; any other value does nothing
    bool sound = false;
};

// What they need of the program around them.
class ChangeWatchHost {
public:
    virtual ~ChangeWatchHost() = default;
    // A notice in the status bar's first panel.
    virtual void showStatusNotice(const QString& text) = 0;
    // From now on hear outside changes of exactly these files.
    virtual void watchFiles(const QStringList& paths) = 0;
};

class ExternalChangeCheck {
public:
    // All are kept by reference and must outlive this object.
    ExternalChangeCheck(DocumentSession& session, DocumentFiles& files, UserPrompts& prompts,
                        BusyState& busy, const FileStateSource& fileStates, ChangeWatchHost& host,
                        const ChangeWatchOptions& options,
                        const LanguageStrings* strings = nullptr);

    void documentActivated();
    void programActivated();
    void programDeactivated() { programActive_ = false; }
    void fileChanged(const QString& path);
    void refreshWatchedFiles();

    // The slot's file is not as it was at the last load or save (time, size or identity). A
    // file that can no longer be read counts as unchanged: saving it again loses nothing.
    bool changedOutside(int slot) const;
    // "Another application has updated file " + the file name.
    QString updatedNotice(int slot) const;

private:
    enum class Trigger { None, Watcher, Activation };
    void run(Trigger trigger);
    void react(int slot, Trigger trigger);
    void reload(int slot);

    DocumentSession& session_;
    DocumentFiles& files_;
    UserPrompts& prompts_;
    BusyState& busy_;
    const FileStateSource& fileStates_;
    ChangeWatchHost& host_;
    const ChangeWatchOptions& options_;
    const LanguageStrings* strings_;
    Subscription idle_;
    Trigger pending_ = Trigger::None; // what came while the program was busy
    bool programActive_ = true;
    bool checking_ = false; // the check's own question or reload is under way
    bool heardSinceActivation_ = false;
};

} // namespace zentrel
