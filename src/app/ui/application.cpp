// The running program: start-up, shutdown and the hand-over between instances.
#include "app/ui/application.h"

#include "documents/program_context.h"

#include "app/document_key_host.h"
#include "app/instance_folder.h"
#include "app/shell_commands.h"
#include "app/toolbar_config.h"
#include "app/ui/instance_channel.h"
#include "app/ui/main_window.h"
#include "app/ui/main_window_layout.h"
#include "base/text_catalogue.h"
#include "documents/path_helpers.h"
#include "documents/ui/document_window.h"
#include "ui/key_sender.h"
#include "ui/qt_clipboard.h"
#include "ui/translate_form.h"
#include "ui/widget_prompts.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#include <optional>
#include <utility>

#include "app/program_options.h"

namespace zentrel {
namespace {

// A DDE open that follows a command-line open of the same file within this time is the
// shell's second announcement of that file.
constexpr qint64 DdeEchoWindowMs = 10000;

} // namespace

Application::Application(std::unique_ptr<UserPrompts> prompts)
    : programFolder_(programFolder()), settings_(SettingsStore::defaultFilePath()),
      workFiles_(programFolder_), prompts_(std::move(prompts)) {
    for (std::span<const CommandRow> rows : allCommandRows())
        commands_.addRows(rows);
}

Application::~Application() {
    settings_.writeFailed = nullptr; // the prompts go first
    workFiles_.removeAll();
    // The windows go before the objects their events reach.
    window_.reset();
}

void Application::beep() {
    if (settings_.get(keys::GeneralSound))
        QApplication::beep();
}

QString Application::matchCommandLinePath(const QString& commandLine) const {
    // The command line is one path. A file of exactly that name is opened as named, whatever
    // its name holds ("[", "*", "?" are ordinary characters in a Linux file name); only a name
    // that exists nowhere is looked up as a file pattern. Nothing found gives the path itself,
    // whose open then says that the file is not there.
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(commandLine));
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    static const QRegularExpression wildcard(QStringLiteral("[*?\\[]"));
    if (!info.fileName().contains(wildcard))
        return path;
    // Pipes and devices match too, so that opening them is refused with a message.
    const QDir folder = info.absoluteDir();
    const QStringList matches = folder.entryList(
        QStringList{info.fileName()}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString& match : matches) {
        if (QFileInfo::exists(folder.absoluteFilePath(match))) // not a dangling link
            return folder.absoluteFilePath(match);
    }
    return path;
}

bool Application::openCommandLinePath(const QString& commandLine) {
    const QString path = matchCommandLinePath(commandLine);
    if (!QFileInfo::exists(path)) {
        files_->openFile(path); // reports that it is not there
        return false;
    }
    ignoreDdePath_ = path;
    ignoreDdeUntil_ = QDateTime::currentMSecsSinceEpoch() + DdeEchoWindowMs;
    files_->openFiles(path, true);
    return true;
}

void Application::bringForward() {
    // The window keeps its state (a maximised window stays maximised); only a minimised one
    // comes back, to the state it had.
    if (window_->isMinimized())
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->raise();
    window_->activateWindow();
}

void Application::handOver(std::function<void()> open) {
    // No window can be made while a modal dialog is open: the file waits until it closes.
    if (QApplication::activeModalWidget()) {
        handedOver_.push_back(std::move(open));
        return;
    }
    open();
}

void Application::openHandedOver() {
    while (!handedOver_.empty() && !QApplication::activeModalWidget()) {
        const std::function<void()> open = std::move(handedOver_.front());
        handedOver_.erase(handedOver_.begin());
        open();
    }
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
    if (window_ && watched == window_.get()) {
        // Any modal dialog keeps the program busy, also one whose code knows nothing of it.
        if (event->type() == QEvent::WindowBlocked && !modalScope_)
            modalScope_.emplace(busy_);
        // The main window is unblocked when the last modal dialog over it closed; what was
        // handed over meanwhile opens once that dialog's caller has run on.
        if (event->type() == QEvent::WindowUnblocked) {
            modalScope_.reset();
            if (!handedOver_.empty())
                QTimer::singleShot(0, this, &Application::openHandedOver);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool Application::startUp(const QString& rawCommandLine) {
    // The command line is made absolute before the working folder changes below.
    const QString commandLine = rawCommandLine.trimmed().isEmpty()
                                    ? QString()
                                    : QDir::current().absoluteFilePath(rawCommandLine.trimmed());
    // The folder the program was started from is its working folder unless the user chose one;
    // started from the root folder (as by a session), the home folder serves better.
    startFolder_ = QDir::currentPath();
    if (QDir(startFolder_).isRoot() || !QFileInfo(startFolder_).isDir())
        startFolder_ = QDir::homePath();
    startingUp_ = true;
    ensureProgramFolder(programFolder_, shippedDataFolder());
    settingsProblem_ = !settings_.load().isEmpty();
    if (handOverToARunningInstance(commandLine))
        return false;
    createTheMainWindow();
    loadTheLanguage();
    enterTheWorkingFolder();
    placeMainWindow();
    createTheDocumentOperations();
    listenToTheDocuments();
    installParts();
    steps_.run(StartupPhase::ReadSettings);
    buildMenusAndToolbar();
    steps_.run(StartupPhase::BuildMenus);
    applyTheViewSettings();
    showTheMainWindow();
    steps_.run(StartupPhase::WindowShown);
    createDocumentOne();
    steps_.run(StartupPhase::FirstDocument);
    showStartUpMessages();
    steps_.run(StartupPhase::Ready);
    openTheCommandLineOrStartUpAction(commandLine);
    return true;
}

bool Application::handOverToARunningInstance(const QString& commandLine) {
    // A second start hands its file to the running instance and ends. A socket folder that is
    // not private, or a socket another user answers at, is never used: this start then runs
    // on its own and says so.
    if (settings_.get(keys::GeneralInstance) != 0)
        return false;
    socketFolder_ = instanceSocketFolder();
    if (socketFolder_.path.isEmpty())
        return false;
    auto* channel = new InstanceChannel(InstanceChannel::serverNameIn(socketFolder_.path), this);
    const InstanceChannel::Delivery delivery = channel->handOver(commandLine);
    if (delivery == InstanceChannel::Delivery::Acknowledged ||
        delivery == InstanceChannel::Delivery::SentUnacknowledged)
        return true;
    if (delivery == InstanceChannel::Delivery::OtherUsersServer) {
        foreignSocket_ = channel->serverName();
        delete channel;
    } else if (channel->listen()) {
        channel_ = channel;
        connect(channel_, &InstanceChannel::openFromCommandLine, this,
                &Application::openFromCommandLine);
        connect(channel_, &InstanceChannel::activateRequested, this, [this] { bringForward(); });
        connect(channel_, &InstanceChannel::ddeOpen, this, &Application::openFromDde);
    } else {
        delete channel;
    }
    return false;
}

void Application::createTheMainWindow() {
    window_ = std::make_unique<MainWindow>();
    window_->installEventFilter(this);
    window_->startingUp = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!prompts_)
        prompts_ = std::make_unique<WidgetPrompts>(MessageBoxOptions{window_.get(), false, {}, {}},
                                                   [this] { return closeAll_.closeAllInProgress; });
    if (auto* widgetPrompts = dynamic_cast<WidgetPrompts*>(prompts_.get()))
        widgetPrompts->setBusyState(&busy_);
    window_->progress().setBusyState(&busy_);
    clipboard_ = std::make_unique<QtClipboard>();
    // A settings file that can't be written is said once, not at every later write.
    settings_.writeFailed = [this](const QString& error) {
        report(uiText(language(), text::SettingsNotSaved) + settings_.filePath() +
                   QStringLiteral("\r\n") + error,
               style::Exclamation);
    };
    connect(window_.get(), &MainWindow::exitRequested, this, &Application::exit);
    connect(window_.get(), &MainWindow::filesDropped, this, &Application::openDropped);
    connect(window_.get(), &MainWindow::lastClosed, this, [this] {
        if (settings_.get(keys::ViewMinimizeAfterLastClose) == 1)
            window_->showMinimized();
    });
    window_->openMaximized = [this] { return settings_.get(keys::GeneralOpenMaximized); };
}

void Application::loadTheLanguage() {
    // English unless the named library is there and is ours.
    LanguageSelection language =
        selectLanguage(programFolder_, settings_.get(keys::GeneralLanguage).trimmed());
    languageProblem_ = unreadableLanguageText(language);
    languages_ = languageList(programFolder_, language);
    languageSelected_ = language.selected();
    howToPages_ = helpHasHowToPages(language);
    strings_ = std::move(language.strings);
    if (languageSelected_) {
        // The toolkit's own dialogs (files, fonts) follow the library's locale when it has one.
        qtTranslator_ = std::make_unique<QTranslator>();
        if (qtTranslator_->load(QStringLiteral("qtbase_") + strings_.text(text::ToolkitLocale),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qtTranslator_.get());
    }
}

void Application::enterTheWorkingFolder() {
    // The chosen one, else the one the program was started from.
    const GeneralOptions general = readGeneralOptions(settings_);
    QString folder = startFolder_;
    if ((general.startIn == 1 || general.startIn == 2) && !general.openPath.isEmpty() &&
        QFileInfo(general.openPath).isDir())
        folder = general.openPath;
    QDir::setCurrent(folder);
}

void Application::createTheDocumentOperations() {
    refreshDocumentOptions();
    settingsChanged_ =
        settings_.keyChanged.subscribe([this](const QString& section, const QString& key) {
            refreshDocumentOptions();
            followViewSetting(section, key);
        });
    checkCodePageSettings();
    files_ = std::make_unique<DocumentFiles>(session_, *window_, *prompts_, documentOptions_,
                                             language());
    windows_ = std::make_unique<DocumentWindows>(session_, *files_, *window_, *prompts_,
                                                 documentOptions_, closeAll_, macros_, language());
    undo_ = std::make_unique<UndoRecorder>(session_, suppressChangeTracking_);
    runUndo_ =
        std::make_unique<DocumentRunUndo>(session_, *undo_, suppressChangeTracking_,
                                          [this](int slot) { return window_->textBox(slot); });
    window_->setDocumentEvents(documentEvents_);
    commands_.setStateProvider([this] { return interfaceState(); });
    window_->setCommands(commands_);
    const ViewOptions view = readViewOptions(settings_);
    panes_ = PaneState{view.libraries, view.librariesAlign, view.librariesWidth};
    mainWindowAsLastTime_ = readGeneralOptions(settings_).mainWin == 1 &&
                            parseMainWindowPosition(settings_.get(keys::GeneralMainWinPos));
    // The search histories only when they are kept across runs.
    if (settings_.get(keys::GeneralRecordFindReplace) == 1)
        histories_ = readSearchHistories(settings_);
}

void Application::refreshDocumentOptions() {
    documentOptions_ = readDocumentOptions(
        settings_, programFolder_, QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

void Application::checkCodePageSettings() {
    for (const Setting<SettingForm::Text>* key :
         {&keys::GeneralAnsiCodePage, &keys::GeneralOemCodePage}) {
        const QString name = settings_.get(*key).trimmed();
        if (name.isEmpty() || codePageNamed(name))
            continue;
        report(uiText(language(), text::UnknownCodePageStart) + name +
                   uiText(language(), text::UnknownCodePageMiddle) +
                   codePageSetting(settings_, *key)->name() +
                   uiText(language(), text::UnknownCodePageEnd),
               style::Exclamation);
    }
}

void Application::listenToTheDocuments() {
    DocumentEvents& e = documentEvents_;
    // The document's own keys (the key table, the recorder, auto correct, auto indent) hear a
    // key before the typing flag does, and its release before the flag is cleared.
    documentKeys_ = std::make_unique<DocumentKeys>(DocumentKeysContext{
        commands_, settings_, session_, *window_, *files_, *prompts_, documentOptions_.sound,
        [this](bool down) {
            QAction* paste = window_->toolbarAction(QStringLiteral("Paste"));
            if (!paste)
                return;
            if (down && !paste->isEnabled() && commands_.isBound(u"mnuEPaste"))
                paste->setEnabled(true);
            else if (!down && (!clipboard_ || clipboard_->text().isEmpty()))
                paste->setEnabled(false);
        },
        [this](int slot) {
            DocumentWindow* w = window_->window(slot);
            if (!w)
                return DocumentKeysContext::LineMetrics{};
            return DocumentKeysContext::LineMetrics{w->textBox()->viewport()->geometry().top(),
                                                    w->textBox()->lineHeight()};
        }});
    documentKeys_->attach(e);
    undo_->attach(e, [this](int slot) {
        RichTextBox* text = window_->textBox(slot);
        return text ? Selection{text->selStart(), text->selLength()} : Selection{};
    });
    documentListeners_.push_back(undo_->stepRecorded.subscribe(
        [this] { window_->updateInterfaceState(QStringLiteral("SelChange")); }));
    documentListeners_.push_back(
        e.closeRequested.subscribe([this](int slot) { windows_->close(slot); }));
    documentListeners_.push_back(
        e.activated.subscribe([this](int slot) { windowActivated(slot); }));
    documentListeners_.push_back(e.selectionChanged.subscribe([this](int slot) {
        if (slot == session_.activeDocument)
            window_->updateInterfaceState(QStringLiteral("SelChange"));
    }));
    documentListeners_.push_back(e.mouseDown.subscribe([this](int slot, const MouseEventArgs& m) {
        window_->focusWindow(slot);
        if (m.button == RightButton && !m.shift && !m.ctrl && !m.alt)
            window_->showDocumentContextMenu(slot);
    }));
    documentListeners_.push_back(e.mouseMove.subscribe([this](int slot, const MouseEventArgs& m) {
        // The left margin band: a selecting pointer within 10 pixels of the edge, a second
        // shape up to 12 pixels, the text pointer further right.
        DocumentWindow* dw = window_->window(slot);
        if (!dw)
            return;
        QWidget* area = dw->textBox()->viewport();
        if (m.x < 10)
            area->setCursor(Qt::PointingHandCursor);
        else if (m.x < 12)
            area->setCursor(Qt::ArrowCursor);
        else
            area->setCursor(Qt::IBeamCursor);
    }));
    documentListeners_.push_back(e.resized.subscribe([this](int slot) {
        if (DocumentWindow* dw = window_->window(slot))
            dw->applyWrap(session_.documents.record(slot).wrapLines);
    }));
}

void Application::buildMenusAndToolbar() {
    window_->buildMenus();
    // The toolbar from its stored button list.
    window_->buildToolbar(loadToolbarButtons(settings_), language());
    // With a library selected the main window (its menus and toolbar) is translated, and so is
    // every dialog when it loads.
    const LanguageStrings* library = language();
    window_->progress().setStrings(library);
    window_->statusPanels().setStrings(library);
    DialogContext dialogs{
        [this] { return settings_.get(keys::ViewCenterDialogs); }, window_.get(), {}, {}};
    if (library) {
        translateForm(window_.get(), strings_);
        dialogs.translate = [this](QWidget* form) { translateForm(form, strings_); };
    }
    if (auto* widgetPrompts = dynamic_cast<WidgetPrompts*>(prompts_.get()))
        widgetPrompts->setDialogContext(dialogs);
    // Only the Croatian and Serbian help has the How to pages.
    if (QAction* howTo = window_->menuAction(QStringLiteral("mnuHHowTo")))
        howTo->setVisible(howToPages_);
}

void Application::applyTheViewSettings() {
    // The resource pane: its side, width and whether it is shown.
    applyPaneLayout();
    const ViewOptions view = readViewOptions(settings_);
    window_->toolbar()->setVisible(view.toolbar);
    window_->statusBar()->setVisible(view.statusBar);
    window_->setDocumentTabsVisible(view.documentTabs);
    window_->setDocumentTabsStyle(view.documentTabsStyle);
}

void Application::followViewSetting(const QString& section, const QString& key) {
    // Preferences and Customize change these while the program runs; start-up applies them
    // itself once the window is built.
    if (startingUp_)
        return;
    const auto is = [&](const SettingKey& k) {
        return section.compare(QLatin1String(k.section), Qt::CaseInsensitive) == 0 &&
               key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0;
    };
    const ViewOptions view = readViewOptions(settings_);
    if (is(keys::ViewToolbar)) {
        window_->toolbar()->setVisible(view.toolbar);
    } else if (is(keys::ViewStatusBar) || is(keys::ViewShowPosition)) {
        window_->statusBar()->setVisible(view.statusBar);
        if (!view.showPosition)
            window_->setStatusPanelText(1, QString());
    } else if (is(keys::ViewDocumentTabs)) {
        window_->setDocumentTabsVisible(view.documentTabs);
    } else if (is(keys::ViewToolbarButtons)) {
        window_->setToolbarFlat(!view.toolbarButtons);
    } else if (is(keys::ToolbarButtons)) {
        window_->buildToolbar(parseToolbarList(settings_.get(keys::ToolbarButtons)), language());
    }
}

void Application::showTheMainWindow() {
    // The toolbar is flat exactly when ToolbarButtons is 0.
    window_->show();
    window_->activateWindow(); // its shortcuts work only while it is the active window
    window_->setToolbarFlat(!settings_.get(keys::ViewToolbarButtons));
}

void Application::createDocumentOne() {
    windows_->newDocument();
    QApplication::restoreOverrideCursor();
    window_->focusWindow(1);
}

void Application::showStartUpMessages() {
    const LanguageStrings* library = language();
    if (settingsProblem_)
        prompts_->messageBox(settings_.loadProblemText(library), style::Exclamation);
    if (!languageProblem_.isEmpty())
        prompts_->messageBox(languageProblem_, style::Exclamation);
    if (!socketFolder_.refused.isEmpty())
        prompts_->messageBox(uiText(library, text::InstanceFolderRefusedStart) +
                                 socketFolder_.refused +
                                 uiText(library, text::InstanceFolderRefusedEnd),
                             style::Exclamation);
    if (!foreignSocket_.isEmpty())
        prompts_->messageBox(uiText(library, text::InstanceForeignStart) + foreignSocket_ +
                                 uiText(library, text::InstanceForeignEnd),
                             style::Exclamation);
    startUpMessagesShown_ = true;
    for (const auto& [message, messageStyle] : std::exchange(startUpMessages_, {})) {
        beep();
        prompts_->messageBox(message, messageStyle);
    }
}

void Application::openTheCommandLineOrStartUpAction(const QString& commandLine) {
    // The command line: one path; a name that exists nowhere is looked up as a pattern.
    if (commandLine.isEmpty()) {
        session_.blankStartDocument = true;
    } else if (openCommandLinePath(commandLine)) {
        startingUp_ = false;
        window_->startingUp = false;
        return;
    }
    // The start-up action.
    startingUp_ = false;
    window_->startingUp = false;
    switch (settings_.get(keys::GeneralStartUp)) {
    case 1:
        QTimer::singleShot(0, this, [] { sendKeys(QStringLiteral("^o"), false); });
        break;
    case 2: {
        const QStringList recent = settings_.readList(
            lists::RecentFiles, std::clamp(settings_.get(keys::ViewNumRecentFiles), 0, 9));
        if (!recent.isEmpty()) {
            QCoreApplication::processEvents();
            files_->openFiles(recent.first(), true);
        }
        break;
    }
    default:
        break;
    }
}

void Application::applyPaneLayout() {
    MainWindowLayout& panes = window_->paneLayout();
    const double dpi = window_->logicalDpiX();
    panes.setResourceSide(paneSideFromSetting(panes_.librariesAlign));
    if (panes_.librariesWidth != 0)
        panes.setResourceWidth(twipsToPixels(panes_.librariesWidth, dpi));
    panes.setResourcePaneVisible(panes_.libraries);
    panes.resourcePaneMoved = [this, dpi](PaneSide side, int width) {
        panes_.librariesAlign = int(side);
        panes_.librariesWidth = pixelsToTwips(width, dpi);
        SettingsStore::Batch batch(settings_);
        settings_.set(keys::ViewLibrariesAlign, panes_.librariesAlign);
        settings_.set(keys::ViewLibrariesWidth, panes_.librariesWidth);
    };
    StatusPanels& panels = window_->statusPanels();
    panels.documentOpen = [this] { return activeText() != nullptr; };
    panels.positionClicked = [this] { commands_.run(u"mnuSGoTo"); };
    panels.propertiesClicked = [this] { commands_.run(u"mnuInfo"); };
}

void Application::report(const QString& message, int style) {
    // Before the main window is up the messages wait for it.
    if (!startUpMessagesShown_ || !prompts_) {
        startUpMessages_.append({message, style});
        return;
    }
    beep();
    prompts_->messageBox(message, style);
}

void Application::placeMainWindow() {
    // 13. "As last time" with a stored position, else maximised.
    QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    const QRect available = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    if (readGeneralOptions(settings_).mainWin != 0) {
        if (auto twips = parseMainWindowPosition(settings_.get(keys::GeneralMainWinPos))) {
            const QRect r(twipsToPixels(twips->left(), dpi), twipsToPixels(twips->top(), dpi),
                          twipsToPixels(twips->width(), dpi), twipsToPixels(twips->height(), dpi));
            if (r.left() <= 0 && r.top() <= 0 && r.width() >= available.width() &&
                r.height() >= available.height()) {
                window_->setWindowState(Qt::WindowMaximized);
            } else {
                window_->move(r.topLeft());
                window_->resize(r.size());
            }
            return;
        }
    }
    window_->resize(available.size() * 3 / 4);
    window_->setWindowState(Qt::WindowMaximized);
}

bool Application::shutdown() {
    // 1. Nothing is written while a document window is open.
    if (session_.documents.anyDocumentOpen())
        return false;
    // A write that fails now is said once, below, not also by the store's running report; what
    // the parts' shutdown steps write is saved with the program's own writes, in one save.
    settings_.writeFailed = nullptr;
    std::optional<SettingsStore::Batch> oneSave;
    oneSave.emplace(settings_);
    steps_.runShutdown();
    ShutdownState st;
    st.general = readGeneralOptions(settings_);
    st.general.mainWin = mainWindowAsLastTime_ ? 1 : 0;
    st.currentFolder = QDir::currentPath();
    // The lists of the parts that keep them are written back as they are.
    st.macroMenuNames = settings_.readList(lists::Macros);
    st.histories = histories_;
    st.quickRun = settings_.readList(lists::QuickRun);
    st.stylesApplyFor = settings_.get(keys::StylesApplyFor);
    st.selectorShown = commands_.state().selectorShown;
    st.pasteboardShown = commands_.state().pasteboardShown;
    st.librariesShown = panes_.libraries;
    st.programFolder = programFolder_;
    if (window_ && !(window_->windowState() &
                     (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        QScreen* screen = window_->screen();
        const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
        const QRect g = window_->geometry();
        st.normalWindowTwips = QRect(pixelsToTwips(g.left(), dpi), pixelsToTwips(g.top(), dpi),
                                     pixelsToTwips(g.width(), dpi), pixelsToTwips(g.height(), dpi));
    }
    writeShutdownSettings(settings_, st);
    oneSave.reset();
    if (const QString failure = settings_.lastWriteError(); !failure.isEmpty() && prompts_) {
        beep();
        prompts_->messageBox(uiText(language(), text::SettingsNotSaved) + settings_.filePath() +
                                 QStringLiteral("\r\n") + failure,
                             style::Critical);
    }
    // 9. Only this instance's own work files.
    workFiles_.removeAll();
    return settings_.lastWriteError().isEmpty();
}

void Application::exit() {
    if (!windows_->closeAllForExit())
        return;
    shutdown();
    window_->hide();
    QCoreApplication::quit();
}

void Application::openFromCommandLine(const QString& commandLine) {
    bringForward();
    handOver([this, commandLine] { openCommandLinePath(commandLine); });
}

void Application::openFromDde(const QString& path) {
    handOver([this, path] {
        // Only the shell's echo of a file just named on a command line is dropped.
        const bool echo = !ignoreDdePath_.isEmpty() &&
                          QDateTime::currentMSecsSinceEpoch() <= ignoreDdeUntil_ &&
                          QDir::cleanPath(QDir::current().absoluteFilePath(path)) == ignoreDdePath_;
        ignoreDdePath_.clear();
        if (echo)
            return;
        files_->openFiles(path, true);
    });
}

void Application::openDropped(const QStringList& dropped) {
    // At most 20 files a drop, opened from the last to the first.
    const QStringList taken = dropped.mid(0, 20);
    for (qsizetype i = taken.size() - 1; i >= 0; --i) {
        QString path = taken.at(i).trimmed();
        while (path.endsWith(QChar(0)))
            path.chop(1);
        if (files_->isOpen(path, true))
            continue;
        files_->openFile(path);
    }
}

RichTextBox* Application::activeText() {
    const int slot = session_.activeDocument;
    if (!slot || !session_.documents.isValidSlot(slot) || session_.documents.record(slot).closed)
        return nullptr;
    return window_->textBox(slot);
}

InterfaceState Application::interfaceState() {
    InterfaceState s;
    s.documentsOpen = window_ ? int(window_->openSlots().size()) : 0;
    s.clipboardHasText = clipboard_ && !clipboard_->text().isEmpty();
    s.repeatable = !lastCommand_.isEmpty();
    s.macroRecording = macros_.recording;
    s.macroPaused = macros_.paused;
    s.macroActions = macros_.actions;
    s.resultsShown = window_ && window_->paneLayout().resultsVisible();
    s.resourcePaneShown = panes_.libraries;
    s.tabsAsButtons = window_ && window_->documentTabs()->property("buttons").toBool();
    if (RichTextBox* text = activeText()) {
        const int slot = session_.activeDocument;
        const DocumentRecord& record = session_.documents.record(slot);
        s.hasDocument = true;
        s.hasText = text->utf8Length() > 0; // needs no position index
        s.hasSelection = text->selLength() > 0;
        s.hasFilePath = !record.filePath.isEmpty();
        s.wrapLines = record.wrapLines;
        UndoHistory& undo = session_.documents.history(slot);
        s.canUndo = undo.canUndo();
        s.canRedo = undo.canRedo();
        if (DocumentWindow* w = window_->window(slot))
            s.activeWindowNormal = !w->isMinimized() && !w->isMaximized();
    }
    s.userHelpFiles = int(readUserHelp(settings_).size());
    return s;
}

void Application::windowActivated(int slot) {
    if (!session_.documents.isValidSlot(slot) || session_.documents.record(slot).closed)
        return;
    session_.activeDocument = slot;
    const DocumentRecord& record = session_.documents.record(slot);
    if (DocumentWindow* w = window_->window(slot))
        w->applyWrap(record.wrapLines);
    window_->setStatusText(2, record.autoIndent ? uiText(language(), text::StatusAutoIndent)
                                                : QString());
    window_->selectTab(slot);
    window_->updateInterfaceState(QStringLiteral("Activate"));
    if (settings_.get(keys::GeneralFollowDir) && !record.filePath.isEmpty())
        QDir::setCurrent(folderPart(record.filePath));
}

} // namespace zentrel
