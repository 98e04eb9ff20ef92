// The change check's and auto-save's listeners.
#include "documents/ui/change_watch_part.h"

#include "base/startup_steps.h"
#include "documents/auto_save.h"
#include "documents/document_events.h"
#include "documents/external_change.h"
#include "documents/file_change_watcher.h"
#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "settings/settings_store.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

namespace zentrel {
namespace {

class ChangeWatchPart : public QObject, private ChangeWatchHost {
public:
    explicit ChangeWatchPart(ProgramContext& program)
        : QObject(program.shell->dialogParent()), program_(program),
          watcher_([this](const QString& path) { heard(path); }),
          check_(program.session, program.files, program.prompts, program.busy, fileStates_, *this,
                 options_, program.strings),
          minutes_([this] { autoSave_.minuteElapsed(); }),
          autoSave_(program.session, program.windows, check_, program.prompts, program.busy,
                    minutes_, *this, options_, program.strings) {
        program.steps.add(StartupPhase::ReadSettings, QStringLiteral("the change watch options"),
                          [this] { readOptions(); });
        program.steps.add(StartupPhase::WindowShown, QStringLiteral("the auto-save timer"), [this] {
            started_ = true;
            autoSave_.setMinutes(program_.settings.get(keys::SaveAutoSave));
        });
        listening_.push_back(program.settings.keyChanged.subscribe(
            [this](const QString&, const QString&) { readOptions(); }));
        listening_.push_back(program.documentEvents.activated.subscribe([this](int slot) {
            // The window that was active gets the focus back when a box or dialog over it
            // closes (the change question's own box among them): that is no new activation.
            if (std::exchange(lastActivated_, slot) == slot)
                return;
            const DocumentTable& documents = program_.session.documents;
            if (documents.isValidSlot(slot) && !documents.record(slot).filePath.isEmpty())
                check_.documentActivated();
            else
                check_.refreshWatchedFiles();
        }));
        // An open or a Save As may give the active document its file.
        listening_.push_back(program.shell->fileOpenedOrSaved.subscribe(
            [this](const QString&) { check_.refreshWatchedFiles(); }));
        // Closing a box or dialog leaves the program without a focused window for a moment,
        // which Qt reports as the program going inactive and active again: only a spell away
        // longer than that is a deactivation.
        settling_.setSingleShot(true);
        settling_.setInterval(SettleMs);
        connect(&settling_, &QTimer::timeout, this, [this] { check_.fileChanged(heardPath_); });
        leaving_.setSingleShot(true);
        leaving_.setInterval(LeaveMs);
        connect(&leaving_, &QTimer::timeout, this, [this] {
            away_ = true;
            check_.programDeactivated();
        });
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state != Qt::ApplicationActive) {
                        if (!away_)
                            leaving_.start();
                        return;
                    }
                    leaving_.stop();
                    if (!std::exchange(away_, false))
                        return;
                    lastActivated_ = program_.session.activeDocument;
                    check_.programActivated();
                });
    }

private:
    // Another program's write is heard as it starts (a file emptied, then filled): the check
    // waits until the file has been quiet for a moment, or it would reload half a file.
    void heard(const QString& path) {
        heardPath_ = path;
        settling_.start();
    }

    // The settings are read as they change (Preferences writes them while the program runs).
    void readOptions() {
        options_.whenModified = program_.settings.get(keys::GeneralWhenModified);
        options_.sound = program_.settings.get(keys::GeneralSound);
        const int minutes = program_.settings.get(keys::SaveAutoSave);
        if (started_ && minutes != autoSave_.minutes())
            autoSave_.setMinutes(minutes);
    }

    void showStatusNotice(const QString& text) override { program_.host.showStatusNotice(text); }
    void watchFiles(const QStringList& paths) override { watcher_.watchOnly(paths); }

    ProgramContext& program_;
    DiskFileStates fileStates_;
    ChangeWatchOptions options_;
    FileChangeWatcher watcher_;
    ExternalChangeCheck check_;
    MinuteTicks minutes_;
    AutoSave autoSave_;
    std::vector<Subscription> listening_;
    bool started_ = false; // the timer runs from the main window's showing on
    static constexpr int SettleMs = 300;
    QTimer settling_;
    QString heardPath_;
    static constexpr int LeaveMs = 150;
    QTimer leaving_;
    bool away_ = true;      // the program is not active until its window first is
    int lastActivated_ = 0; // the document window activated last while the program was active
};

} // namespace

void installChangeWatchPartUi(ProgramContext& program) {
    new ChangeWatchPart(program); // owned by the main window
}

} // namespace zentrel
