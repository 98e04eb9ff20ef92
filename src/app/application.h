// The running program: it owns the settings, the documents and the main window, runs the
// start-up routine and the shutdown routine, and binds the commands to what they do.
#pragma once

#include "app/interface_state.h"
#include "app/language_strings.h"
#include "app/program_folder.h"
#include "app/program_options.h"
#include "documents/document_events.h"
#include "documents/document_windows.h"
#include "macros/command_record.h"
#include "search/search_request.h"
#include "settings/settings_store.h"

#include <QObject>

#include <memory>

namespace zentrel {

class InstanceChannel;
class MainWindow;
class WidgetPrompts;
class QtClipboard;

class Application : public QObject {
    Q_OBJECT
public:
    // Uses the settings file and program folder of the user (XDG folders).
    Application();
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
    const QString& folder() const { return programFolder_; }
    bool ignoreNextDdeOpen() const { return !ignoreDdePath_.isEmpty(); }

    // The three ways a file reaches a running instance.
    void openFromCommandLine(const QString& path);
    void openFromDde(const QString& command);
    void openDropped(const QStringList& paths);

    // Bound to the active document's control, or nullptr without one.
    RichTextBox* activeText();
    InterfaceState interfaceState();

private:
    void readSettings();
    void applyDocumentOptions();
    void bindCommands();
    void bindEditCommands();
    void wireWindow(class DocumentWindow* window);
    void windowActivated(int slot);
    void placeMainWindow();
    QString matchCommandLinePath(const QString& commandLine) const;
    void beep();

    QString programFolder_;
    SettingsStore settings_;
    LanguageStrings strings_;
    bool languageSelected_ = false;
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
    CommandPerformers performers_; // what Repeat runs for each kind of last command
    SearchRequest lastSearch_;
    WorkFiles workFiles_;
    bool startingUp_ = false;
    QString ignoreDdePath_; // the command-line file whose DDE open may follow
    qint64 ignoreDdeUntil_ = 0;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<WidgetPrompts> prompts_;
    std::unique_ptr<QtClipboard> clipboard_;
    std::unique_ptr<DocumentFiles> files_;
    std::unique_ptr<DocumentWindows> windows_;
    std::unique_ptr<DocumentEvents> events_;
    InstanceChannel* channel_ = nullptr;
};

} // namespace zentrel
