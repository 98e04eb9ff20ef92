// The running program: it owns the settings, the documents and the main window, runs the
// start-up routine and the shutdown routine, and binds the commands to what they do.
#pragma once

#include "app/program_options.h"
#include "base/language_strings.h"
#include "base/program_folder.h"
#include "commands/command_record.h"
#include "commands/command_registry.h"
#include "commands/interface_state.h"
#include "documents/document_events.h"
#include "documents/document_windows.h"
#include "search/search_request.h"
#include "settings/settings_store.h"
#include "ui/key_sender.h"

#include <QObject>
#include <QTranslator>

#include <functional>

#include <memory>
#include <vector>

namespace zentrel {

class InstanceChannel;
class MainWindow;
class WidgetPrompts;
class QtClipboard;

// Where the parts of the program that are not built yet plug in: the start-up routine's steps
// and the editing commands' hand-overs. A hook left empty does nothing.
struct LaterPartHooks {
    std::function<void(int count)> buildRecentFilesMenu;
    std::function<void(const QStringList&)> buildSavedMacrosMenu;
    std::function<void(bool showFullPath, const QStringList&)> buildFavoritesMenu;
    std::function<void(const QList<UserTool>&)> buildUserToolsMenu;
    std::function<void(const QList<UserHelpEntry>&)> buildUserHelpMenu;
    std::function<void(const QStringList& enabled)> buildXtrasMenu;
    std::function<void(const QStringList& filters)> fillFileFilterBox;
    std::function<void()> loadProjectList;
    std::function<void(int minutes)> startAutoSave;
    std::function<void(int libraryNumber)> loadClipLibraries;
    std::function<void(const QString& language)> setUpHelpFile;
    std::function<void(bool selector, bool pasteboard)> showSelectorAndPasteboard;
    // Cut and Copy also append their text to the Pasteboard while it is open.
    std::function<void(const QString&)> pasteboardAppend;
};

class Application : public QObject {
    Q_OBJECT
public:
    LaterPartHooks laterParts;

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
    DocumentEvents& events() { return *events_; }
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
    // Clicks on the status bar's position and Auto panels with a document open.
    std::function<void()> goToRequested;
    std::function<void()> documentPropertiesRequested;

private:
    void readSettings();
    void applyDocumentOptions();
    void applyPaneLayout();
    void bindCommands();
    void bindShellCommands();
    void wireWindow(class DocumentWindow* window);
    void windowActivated(int slot);
    void placeMainWindow();
    QString matchCommandLinePath(const QString& commandLine) const;
    // Opens the file a command line names; false (after saying so) when there is none.
    bool openCommandLinePath(const QString& commandLine);
    // Raises the main window without changing its state.
    void bringForward();
    // A file handed over by a second start: opened now, or when the modal dialog closes.
    void handOver(std::function<void()> open);
    void openHandedOver();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The code page a setting names; an unknown name is reported and the default used.
    const CodePage* codePageSetting(const Setting<SettingForm::Text>& key);
    // A message of the program's own, held back until the main window is shown.
    void report(const QString& message, int style);
    void beep();

    QString programFolder_;
    SettingsStore settings_;
    LanguageStrings strings_;
    bool languageSelected_ = false;
    bool howToPages_ = false; // the Help menu offers How to...
    QString languageProblem_; // the named library could not be read: said once at start-up
    std::vector<LanguageEntry> languages_;
    std::unique_ptr<QTranslator> qtTranslator_;
    GeneralOptions general_;
    ViewOptions view_;
    SearchHistories histories_;
    PrintOptions print_;
    EditOptions edit_;
    AutoCorrectOptions autoCorrect_;
    StyleOptions styles_;
    ExtensionLists lists_;
    DocumentOptions documentOptions_;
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
    std::unique_ptr<DocumentEvents> events_;
    InstanceChannel* channel_ = nullptr;
};

} // namespace zentrel
