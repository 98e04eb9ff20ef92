// The running program: it owns the settings, the documents and the main window, runs the
// start-up routine and the shutdown routine, and binds the commands to what they do.
#pragma once

#include "app/instance_folder.h"
#include "app/program_options.h"
#include "base/busy_state.h"
#include "base/language_strings.h"
#include "base/program_folder.h"
#include "base/startup_steps.h"
#include "commands/command_record.h"
#include "commands/command_registry.h"
#include "commands/interface_state.h"
#include "documents/document_events.h"
#include "documents/document_windows.h"
#include "documents/run_undo.h"
#include "documents/undo_recorder.h"
#include "search/search_request.h"
#include "settings/settings_store.h"
#include "ui/key_sender.h"

#include <QObject>
#include <QTimer>
#include <QTranslator>

#include <functional>

#include <memory>
#include <optional>
#include <vector>

namespace zentrel {

class DocumentKeys;
class InstanceChannel;
struct ProgramContext;
class MainWindow;
class WidgetPrompts;
class QtClipboard;

class Application : public QObject {
    Q_OBJECT
public:
    // Uses the settings file and program folder of the user (XDG folders). Tests hand in
    // their own prompts; the program uses the message box and the file dialogs.
    explicit Application(std::unique_ptr<UserPrompts> prompts = nullptr);
    ~Application() override;

    // The start-up routine. The whole command line is one path. Returns false when this
    // process is a second instance that handed its work over and must end now.
    bool startUp(const QString& commandLine);
    // The shutdown routine: writes nothing while a document window is still open.
    // Returns true when the settings were written.
    bool shutdown();
    // File Exit and the close button: every document through its prompt, then shutdown.
    void exit();

    MainWindow& mainWindow() { return *window_; }
    SettingsStore& settings() { return settings_; }
    DocumentSession& session() { return session_; }
    DocumentFiles& files() { return *files_; }
    DocumentWindows& windows() { return *windows_; }
    UndoRecorder& events() { return *undo_; }
    InstanceChannel* instanceChannel() const { return channel_; }
    CommandRegistry& commands() { return commands_; }
    const QString& folder() const { return programFolder_; }
    bool ignoreNextDdeOpen() const { return !ignoreDdePath_.isEmpty(); }

    // The three ways a file reaches a running instance.
    void openFromCommandLine(const QString& path);
    void openFromDde(const QString& command);
    void openDropped(const QStringList& paths);

    // Bound to the active document's control, or nullptr without one.
    RichTextBox* activeText();
    InterfaceState interfaceState();
    // The installed languages: entry 0 the current one (the Preferences dialog offers them).
    const std::vector<LanguageEntry>& languages() const { return languages_; }
    const LanguageStrings* language() const { return languageSelected_ ? &strings_ : nullptr; }
    StartupSteps& steps() { return steps_; }
    DocumentEvents& documentEvents() { return documentEvents_; }
    // Busy while a message box, a modal dialog or a long operation runs its own event loop.
    BusyState& busy() { return busy_; }

private:
    // The steps of the start-up routine, in their order.
    bool handOverToARunningInstance(const QString& commandLine);
    void createTheMainWindow();
    void loadTheLanguage();
    void enterTheWorkingFolder();
    void createTheDocumentOperations();
    void listenToTheDocuments();
    // Each part's commands, options, start-up steps and listeners.
    void installParts();
    void bindShellCommands();
    void buildMenusAndToolbar();
    void applyTheViewSettings();
    void showTheMainWindow();
    void applyPaneLayout();
    void createDocumentOne();
    void showStartUpMessages();
    void openTheCommandLineOrStartUpAction(const QString& commandLine);
    void placeMainWindow();

    void windowActivated(int slot);
    // The options of the document operations follow the settings as they change.
    void refreshDocumentOptions();
    void followViewSetting(const QString& section, const QString& key);
    // Unknown code page names are said once, at start-up.
    void checkCodePageSettings();
    QString matchCommandLinePath(const QString& commandLine) const;
    // Opens the file a command line names; false (after saying so) when there is none.
    bool openCommandLinePath(const QString& commandLine);
    // Raises the main window without changing its state.
    void bringForward();
    // A file handed over by a second start: opened now, or when the modal dialog closes.
    void handOver(std::function<void()> open);
    void openHandedOver();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A message of the program's own, held back until the main window is shown.
    void report(const QString& message, int style);
    void beep();

    QString programFolder_;
    // What waits for it runs from the event loop once the program is idle again.
    BusyState busy_{[this](std::function<void()> job) { QTimer::singleShot(0, this, job); }};
    // Held while the main window is blocked by a modal dialog, whoever opened it.
    std::optional<BusyState::Scope> modalScope_;
    SettingsStore settings_;
    LanguageStrings strings_;
    bool languageSelected_ = false;
    bool howToPages_ = false; // the Help menu offers How to...
    QString languageProblem_; // the named library could not be read: said once at start-up
    std::vector<LanguageEntry> languages_;
    std::unique_ptr<QTranslator> qtTranslator_;
    // The state of the panes the program keeps while it runs and writes at shutdown.
    struct PaneState {
        bool libraries = false; // the resource pane is shown
        int librariesAlign = 4;
        double librariesWidth = 0;
    } panes_;
    bool mainWindowAsLastTime_ = false; // its place is kept at shutdown
    SearchHistories histories_;
    DocumentOptions documentOptions_; // kept as the settings are
    Subscription settingsChanged_;
    StartupSteps steps_;
    DocumentEvents documentEvents_;
    std::vector<Subscription> documentListeners_;
    InstanceFolder socketFolder_;
    QString foreignSocket_;
    bool settingsProblem_ = false;
    DocumentSession session_;
    CloseAllFlags closeAll_;
    MacroActivity macros_;
    LastCommand lastCommand_;
    CommandRegistry commands_;
    Listeners<const QString&> copied_; // text Cut and Copy put on the clipboard
    WidgetKeySender keySender_;
    SearchRequest lastSearch_;
    WorkFiles workFiles_;
    bool startingUp_ = false;
    QString startFolder_;                            // the working folder unless the user chose one
    QList<std::pair<QString, int>> startUpMessages_; // text and style
    bool startUpMessagesShown_ = false;
    std::vector<std::function<void()>> handedOver_;
    QString ignoreDdePath_; // the command-line file whose DDE open may follow
    qint64 ignoreDdeUntil_ = 0;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<UserPrompts> prompts_;
    std::unique_ptr<QtClipboard> clipboard_;
    std::unique_ptr<DocumentFiles> files_;
    std::unique_ptr<DocumentWindows> windows_;
    std::unique_ptr<UndoRecorder> undo_;
    std::unique_ptr<DocumentKeys> documentKeys_; // the documents' own key table

    // Set while a run (a macro played, a spell check) gathers its changes into one undo step.
    bool suppressChangeTracking_ = false;
    std::unique_ptr<DocumentRunUndo> runUndo_;
    InstanceChannel* channel_ = nullptr;
    std::unique_ptr<ProgramContext> program_; // what the parts were given
};

} // namespace zentrel
