// The running program: start-up, shutdown and the hand-over between instances.
#include "app/application.h"

#include "app/command_table.h"
#include "app/instance_channel.h"
#include "app/main_window.h"
#include "app/main_window_layout.h"
#include "app/text_catalogue.h"
#include "app/toolbar_config.h"
#include "documents/document_window.h"
#include "documents/path_helpers.h"
#include "ui/key_sender.h"
#include "ui/qt_clipboard.h"
#include "ui/translate_form.h"
#include "ui/widget_prompts.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace zentrel {
namespace {

// Runs a hook of a later part when that part has set it.
template <typename Hook, typename... Args> void runHook(const Hook& hook, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}

// A DDE open that follows a command-line open of the same file within this time is the
// shell's second announcement of that file.
constexpr qint64 DdeEchoWindowMs = 10000;

} // namespace

Application::Application(std::unique_ptr<UserPrompts> prompts)
    : programFolder_(programFolder()), settings_(SettingsStore::defaultFilePath()),
      workFiles_(programFolder_), prompts_(std::move(prompts)) {}

Application::~Application() {
    workFiles_.removeAll();
    // The windows go before the objects their events reach.
    window_.reset();
}

void Application::beep() {
    if (general_.sound)
        QApplication::beep();
}

QString Application::matchCommandLinePath(const QString& commandLine) const {
    // The command line is one path, looked up as a file pattern ("*" and "?" in its name).
    const QFileInfo info(QDir::cleanPath(QDir::current().absoluteFilePath(commandLine)));
    QDir folder = info.absoluteDir();
    const QStringList matches =
        folder.entryList(QStringList{info.fileName()}, QDir::Files | QDir::Hidden, QDir::Name);
    if (matches.isEmpty())
        return {};
    return folder.absoluteFilePath(matches.first());
}

bool Application::startUp(const QString& rawCommandLine) {
    // The command line is made absolute before the working folder changes below.
    const QString commandLine = rawCommandLine.trimmed().isEmpty()
                                    ? QString()
                                    : QDir::current().absoluteFilePath(rawCommandLine.trimmed());
    // 1. Starting up; whether several instances may run.
    startingUp_ = true;
    ensureProgramFolder(programFolder_, shippedDataFolder());
    const QString settingsMessage = settings_.load();
    general_ = readGeneralOptions(settings_);

    // 2. Single instance: a second start hands its file to the running one and ends.
    if (general_.instance == 0) {
        auto* channel = new InstanceChannel(InstanceChannel::defaultServerName(), this);
        if (channel->tryHandOver(commandLine))
            return false;
        if (channel->listen()) {
            channel_ = channel;
            connect(channel_, &InstanceChannel::openFromCommandLine, this,
                    &Application::openFromCommandLine);
            connect(channel_, &InstanceChannel::activateRequested, this, [this] {
                window_->raise();
                window_->activateWindow();
            });
            connect(channel_, &InstanceChannel::ddeOpen, this, &Application::openFromDde);
        } else {
            delete channel;
        }
    }

    // 3. The main window.
    window_ = std::make_unique<MainWindow>();
    window_->startingUp = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!prompts_)
        prompts_ = std::make_unique<WidgetPrompts>(MessageBoxOptions{window_.get(), false, {}, {}},
                                                   [this] { return closeAll_.closeAllInProgress; });
    clipboard_ = std::make_unique<QtClipboard>();

    // 4-30. Every setting into the running program.
    readSettings();
    placeMainWindow();

    files_ = std::make_unique<DocumentFiles>(session_, *window_, *prompts_, documentOptions_,
                                             language());
    windows_ = std::make_unique<DocumentWindows>(session_, *files_, *window_, *prompts_,
                                                 documentOptions_, closeAll_, macros_, language());
    events_ = std::make_unique<DocumentEvents>(session_, macros_.playing);
    events_->undoStateChanged = [this] {
        window_->updateInterfaceState(QStringLiteral("SelChange"));
    };
    window_->stateProvider = [this] { return interfaceState(); };
    window_->undoHistory = [this](int slot) -> UndoHistory& { return events_->history(slot); };
    window_->windowCreated = [this](DocumentWindow* w) { wireWindow(w); };
    window_->windowActivated = [this](int slot) { windowActivated(slot); };
    window_->exitRequested = [this] { exit(); };
    window_->filesDropped = [this](const QStringList& paths) { openDropped(paths); };
    window_->lastClosed = [this] {
        if (view_.minimizeAfterLastClose == 1)
            window_->showMinimized();
    };
    window_->openMaximized = general_.openMaximized;
    bindCommands();
    window_->buildMenus();

    // 14. The toolbar from its stored button list.
    window_->buildToolbar(loadToolbarButtons(settings_), language());
    // 7. With a library selected the main window (its menus and toolbar) is translated, and
    // so is every dialog when it loads.
    const LanguageStrings* library = language();
    window_->progress().setStrings(library);
    window_->statusPanels().setStrings(library);
    DialogContext dialogs{view_.centerDialogs, window_.get(), {}};
    if (library) {
        translateForm(window_.get(), strings_);
        dialogs.translate = [this](QWidget* form) { translateForm(form, strings_); };
    }
    if (auto* widgetPrompts = dynamic_cast<WidgetPrompts*>(prompts_.get()))
        widgetPrompts->setDialogContext(dialogs);
    // 32. The resource pane: its side, width and whether it is shown.
    applyPaneLayout();
    // 15. View state.
    window_->toolbar()->setVisible(view_.toolbar);
    window_->statusBar()->setVisible(view_.statusBar);
    window_->setDocumentTabsVisible(view_.documentTabs);
    window_->setDocumentTabsStyle(view_.documentTabsStyle);
    // 15-22. The menus and lists of the parts that come later, from the settings read above.
    runHook(laterParts.buildRecentFilesMenu, view_.numRecentFiles);
    runHook(laterParts.buildSavedMacrosMenu, lists_.macros);
    runHook(laterParts.buildFavoritesMenu, lists_.favoritesShowFullPath, lists_.favorites);
    runHook(laterParts.buildUserToolsMenu, lists_.userTools);
    runHook(laterParts.buildUserHelpMenu, lists_.userHelp);
    runHook(laterParts.buildXtrasMenu, lists_.enabledXtras);
    runHook(laterParts.fillFileFilterBox, lists_.filters);
    runHook(laterParts.loadProjectList);

    // 23. Show the main window; the toolbar is flat exactly when ToolbarButtons is 0.
    window_->show();
    window_->activateWindow(); // its shortcuts work only while it is the active window
    window_->setToolbarFlat(!view_.toolbarButtons);

    // 24. Auto-save.
    runHook(laterParts.startAutoSave, settings_.readInt(keys::SaveAutoSave));
    // 32. The clip libraries of the resource pane.
    runHook(laterParts.loadClipLibraries, view_.libsNum);

    // 33. Document 1.
    windows_->newDocument();
    // 34. The help file for the interface language.
    runHook(laterParts.setUpHelpFile, general_.language);
    // 36. Normal pointer.
    QApplication::restoreOverrideCursor();
    // 37. The Selector and the Pasteboard as they were left.
    runHook(laterParts.showSelectorAndPasteboard, view_.selector, view_.pasteboard);
    // 38. The custom conversions file exists, if only empty.
    if (const QString conversions = programFolder_ + QStringLiteral("/custom.cnv");
        !QFileInfo::exists(conversions)) {
        QFile file(conversions);
        file.open(QIODevice::WriteOnly);
    }
    // 39. Document 1 gets the focus.
    window_->focusWindow(1);
    if (!settingsMessage.isEmpty())
        prompts_->messageBox(settingsMessage, style::Exclamation);

    // 40. The command line: one path, looked up as a file pattern.
    if (commandLine.isEmpty()) {
        session_.blankStartDocument = true;
    } else if (const QString path = matchCommandLinePath(commandLine); !path.isEmpty()) {
        ignoreDdePath_ = path;
        ignoreDdeUntil_ = QDateTime::currentMSecsSinceEpoch() + DdeEchoWindowMs;
        files_->openFiles(path, true);
        startingUp_ = false;
        window_->startingUp = false;
        return true;
    }

    // 41. The start-up action.
    startingUp_ = false;
    window_->startingUp = false;
    switch (general_.startUp) {
    case 1:
        QTimer::singleShot(0, this, [] { sendKeys(QStringLiteral("^o"), false); });
        break;
    case 2: {
        const QStringList recent =
            settings_.readList(lists::RecentFiles, std::clamp(view_.numRecentFiles, 0, 9));
        if (!recent.isEmpty()) {
            QCoreApplication::processEvents();
            files_->openFiles(recent.first(), true);
        }
        break;
    }
    default:
        break;
    }
    return true;
}

void Application::readSettings() {
    // 4-6. General.
    // 5. The search histories only when they are kept across runs.
    if (general_.recordFindReplace == 1)
        histories_ = readSearchHistories(settings_);
    // 7-8. The language library: English unless the named library is there and is ours.
    LanguageSelection language = selectLanguage(programFolder_, general_.language);
    languages_ = languageList(programFolder_, language);
    languageSelected_ = language.selected();
    strings_ = std::move(language.strings);
    if (languageSelected_) {
        // The toolkit's own dialogs (files, fonts) follow the library's locale when it has one.
        qtTranslator_ = std::make_unique<QTranslator>();
        if (qtTranslator_->load(QStringLiteral("qtbase_") + strings_.text(text::ToolkitLocale),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qtTranslator_.get());
    }
    // 9-11. Quick Run history, dictionaries, document defaults.
    lists_ = readExtensionLists(settings_);
    view_ = readViewOptions(settings_);
    print_ = readPrintOptions(settings_);
    edit_ = readEditOptions(settings_);
    autoCorrect_ = readAutoCorrectOptions(settings_);
    styles_ = readStyleOptions(settings_);
    applyDocumentOptions();
    // 12. The working folder.
    QString folder = programFolder_;
    if ((general_.startIn == 1 || general_.startIn == 2) && !general_.openPath.isEmpty() &&
        QFileInfo(general_.openPath).isDir())
        folder = general_.openPath;
    QDir::setCurrent(folder);
}

void Application::applyPaneLayout() {
    MainWindowLayout& panes = window_->paneLayout();
    const double dpi = window_->logicalDpiX();
    panes.setResourceSide(paneSideFromSetting(view_.librariesAlign));
    if (view_.librariesWidth != 0)
        panes.setResourceWidth(twipsToPixels(view_.librariesWidth, dpi));
    panes.setResourcePaneVisible(view_.libraries);
    panes.resourcePaneMoved = [this, dpi](PaneSide side, int width) {
        view_.librariesAlign = int(side);
        view_.librariesWidth = pixelsToTwips(width, dpi);
        SettingsStore::Batch batch(settings_);
        settings_.write(keys::ViewLibrariesAlign, view_.librariesAlign);
        settings_.write(keys::ViewLibrariesWidth, int(view_.librariesWidth));
    };
    StatusPanels& panels = window_->statusPanels();
    panels.documentOpen = [this] { return activeText() != nullptr; };
    // Go To and Document properties come with their dialogs.
    panels.positionClicked = [this] {
        if (goToRequested)
            goToRequested();
    };
    panels.propertiesClicked = [this] {
        if (documentPropertiesRequested)
            documentPropertiesRequested();
    };
}

void Application::applyDocumentOptions() {
    DocumentOptions& o = documentOptions_;
    NewDocumentDefaults& d = o.newDocument;
    d.font.name = settings_.text(keys::DocumentDefaultFont).trimmed();
    if (d.font.name.isEmpty())
        d.font.name = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    d.font.size = settings_.readInt(keys::DocumentSize);
    if (d.font.size <= 0)
        d.font.size = 12;
    d.font.bold = settings_.readInt(keys::DocumentBold) != 0;
    d.font.italic = settings_.readInt(keys::DocumentItalic) != 0;
    d.wrapLines = settings_.readInt(keys::DocumentNewInWrapMode) != 0;
    d.autoIndent = settings_.readInt(keys::DocumentAutoIndent) != 0;
    d.indentAmount = settings_.readInt(keys::DocumentAmmount);
    d.indentChar = settings_.readInt(keys::DocumentChar);
    d.tabSize = settings_.readInt(keys::DocumentTabSize);
    d.dragAndDrop = edit_.oleDragAndDrop != 0;
    // 24. Saving and backups.
    o.backup.backupOnSave = settings_.readInt(keys::SaveBackupOnSave) != 0;
    o.backup.place = settings_.readInt(keys::SaveBackupOption) == 1 ? BackupPlace::InFolder
                                                                    : BackupPlace::WithExtension;
    o.backup.extension = settings_.readThreeCharacters(keys::SaveBackupExt, QStringLiteral("BAK"));
    o.backup.folder = settings_.text(keys::SaveBackupFolder).trimmed();
    if (o.backup.folder.isEmpty())
        o.backup.folder = programFolder_;
    o.clearUndoOnSave = settings_.readInt(keys::SaveClearUndo) != 0;
    o.defaultSaveExtension =
        settings_.readThreeCharacters(keys::SaveDefaultSaveExtension, QStringLiteral("TXT"));
    o.fullPathInTitleBar = view_.fullPathInTitleBar != 0;
    o.sound = general_.sound;
    o.multipleOpen = general_.multipleOpen != 0;
    o.filters = lists_.filters;
}

void Application::placeMainWindow() {
    // 13. "As last time" with a stored position, else maximised.
    QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    const QRect available = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    if (general_.mainWin != 0) {
        if (auto twips = parseMainWindowPosition(settings_.text(keys::GeneralMainWinPos))) {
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
        general_.mainWin = 0;
    }
    window_->resize(available.size() * 3 / 4);
    window_->setWindowState(Qt::WindowMaximized);
}

bool Application::shutdown() {
    // 1. Nothing is written while a document window is open.
    if (session_.documents.anyDocumentOpen())
        return false;
    ShutdownState st;
    st.general = general_;
    st.currentFolder = QDir::currentPath();
    st.macroMenuNames = lists_.macros;
    st.histories = histories_;
    st.quickRun = lists_.quickRun;
    st.stylesApplyFor = styles_.applyFor;
    st.selectorShown = false;
    st.pasteboardShown = false;
    st.librariesShown = view_.libraries;
    st.libsNum = view_.libsNum;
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
    // 9. Only this instance's own work files.
    workFiles_.removeAll();
    return true;
}

void Application::exit() {
    if (!windows_->closeAllForExit())
        return;
    shutdown();
    window_->hide();
    QCoreApplication::quit();
}

void Application::openFromCommandLine(const QString& commandLine) {
    if (window_->isMaximized())
        window_->showNormal();
    window_->raise();
    window_->activateWindow();
    const QString path = matchCommandLinePath(commandLine);
    if (path.isEmpty())
        return;
    ignoreDdePath_ = path;
    ignoreDdeUntil_ = QDateTime::currentMSecsSinceEpoch() + DdeEchoWindowMs;
    files_->openFiles(path, true);
}

void Application::openFromDde(const QString& path) {
    // Only the shell's echo of a file just named on a command line is dropped.
    const bool echo = !ignoreDdePath_.isEmpty() &&
                      QDateTime::currentMSecsSinceEpoch() <= ignoreDdeUntil_ &&
                      QDir::cleanPath(QDir::current().absoluteFilePath(path)) == ignoreDdePath_;
    ignoreDdePath_.clear();
    if (echo)
        return;
    files_->openFiles(path, true);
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
    s.resultsShown = window_ && window_->paneLayout().resultsVisible();
    s.resourcePaneShown = view_.libraries;
    if (RichTextBox* text = activeText()) {
        const int slot = session_.activeDocument;
        const DocumentRecord& record = session_.documents.record(slot);
        s.hasDocument = true;
        s.hasText = text->utf8Length() > 0; // needs no position index
        s.hasSelection = text->selLength() > 0;
        s.hasFilePath = !record.filePath.isEmpty();
        s.wrapLines = record.wrapLines;
        UndoHistory& undo = events_->history(slot);
        s.canUndo = undo.canUndo();
        s.canRedo = undo.canRedo();
        if (DocumentWindow* w = window_->window(slot))
            s.activeWindowNormal = !w->isMinimized() && !w->isMaximized();
    }
    s.userHelpFiles = int(lists_.userHelp.size());
    return s;
}

void Application::wireWindow(DocumentWindow* w) {
    w->closeRequested = [this](int slot) { windows_->close(slot); };
    w->changed = [this](int slot, const TextChange& change) {
        RichTextBox* text = window_->textBox(slot);
        events_->changed(slot, change,
                         text ? Selection{text->selStart(), text->selLength()} : Selection{});
    };
    w->selectionChanged = [this](int slot) {
        if (slot == session_.activeDocument)
            window_->updateInterfaceState(QStringLiteral("SelChange"));
    };
    w->keyDown = [this](int, KeyEventArgs& key) { events_->keyDown(key); };
    w->keyUp = [this](int, KeyEventArgs&) { events_->keyUp(); };
    w->mouseDown = [this](int slot, const MouseEventArgs& mouse) {
        window_->focusWindow(slot);
        if (mouse.button == RightButton && !mouse.shift && !mouse.ctrl && !mouse.alt)
            window_->showDocumentContextMenu(slot);
    };
    w->mouseMove = [this](int slot, const MouseEventArgs& mouse) {
        // The left margin band: a selecting pointer within 10 pixels of the edge, a second
        // shape up to 12 pixels, the text pointer further right.
        DocumentWindow* dw = window_->window(slot);
        if (!dw)
            return;
        QWidget* area = dw->textBox()->viewport();
        if (mouse.x < 10)
            area->setCursor(Qt::PointingHandCursor);
        else if (mouse.x < 12)
            area->setCursor(Qt::ArrowCursor);
        else
            area->setCursor(Qt::IBeamCursor);
    };
    w->resized = [this](int slot) {
        if (DocumentWindow* dw = window_->window(slot))
            dw->applyWrap(session_.documents.record(slot).wrapLines);
    };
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
    if (general_.followDir && !record.filePath.isEmpty())
        QDir::setCurrent(folderPart(record.filePath));
}

} // namespace zentrel
