// The main window: menus, toolbar, document area, tab strip and status bar.
#include "app/ui/main_window.h"

#include "app/menu_layout.h"
#include "app/ui/main_window_layout.h"
#include "base/language_strings.h"
#include "base/translation_ids.h"
#include "commands/command_registry.h"
#include "documents/ui/document_window.h"
#include "tools/strip_tags.h"
#include "ui/toolbar_icons.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zentrel {

// Builds the window frame and stands between the command registry and the document windows. Menu
// items, shortcuts and toolbar buttons are made from tables, run through the registry, and take
// their enabled and checked states from rules applied to state(). Document windows are kept by
// slot number in windows_, and each tab carries the same slot as its data, so the two are matched
// by slot and never by position. setCommands() must come before buildMenus() and buildToolbar(),
// which use commands_ unchecked, and events_ must be set before createWindow().
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Zentrel Editor 3"));
    setObjectName(QStringLiteral("frmMDI"));
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    auto* documents = new QWidget(central);
    auto* layout = new QVBoxLayout(documents);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tabsArea_ = new QWidget(central);
    auto* tabsLayout = new QVBoxLayout(tabsArea_);
    tabsLayout->setContentsMargins(2, 2, 2, 0);
    tabs_ = new QTabBar(tabsArea_);
    tabs_->setExpanding(false);
    tabs_->setDrawBase(true);
    // This policy makes the bar emit customContextMenuRequested, which showTabMenu() answers.
    tabs_->setContextMenuPolicy(Qt::CustomContextMenu);
    tabsLayout->addWidget(tabs_);
    tabsArea_->hide();
    mdi_ = new QMdiArea(central);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(tabsArea_);
    layout->addWidget(mdi_, 1);
    setCentralWidget(central);
    layout_ = new MainWindowLayout(central, documents);

    toolbar_ = addToolBar(QStringLiteral("Toolbar"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(22, 22));

    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        panels_[i]->setMinimumWidth(i == 0 ? 200 : 48);
        panels_[i]->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        // The first panel takes the spare width. The others are permanent widgets, which stay at
        // the right and are not covered by temporary status messages.
        if (i == 0)
            statusBar()->addWidget(panels_[i], 1);
        else
            statusBar()->addPermanentWidget(panels_[i]);
    }
    progress_ = new StatusProgress(panels_[0], this);
    statusPanels_ = new StatusPanels(panels_, this);

    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        // The signal also comes with a null window when none is active. destroyWindow() removes
        // the slot before it closes the window, so an activation arriving during the close is
        // dropped by the lookup.
        auto* w = qobject_cast<DocumentWindow*>(sub);
        if (w && events_ && windows_.contains(w->slot()))
            events_->activated.notify(w->slot());
    });
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
        // The index is -1 for a click beside the tabs.
        if (startingUp || index < 0)
            return;
        focusWindow(tabs_->tabData(index).toInt());
    });
    connect(tabs_, &QTabBar::customContextMenuRequested, this, &MainWindow::showTabMenu);
}

MainWindow::~MainWindow() {
    // The windows' controls must not report to handlers that are going away.
    for (DocumentWindow* w : std::as_const(windows_))
        w->textBox()->setEventHandler(nullptr);
}

// --- Commands ---

void MainWindow::setCommands(CommandRegistry& commands) {
    commands_ = &commands;
    // A command bound after the menus were built (a part that comes later) becomes usable.
    commandBound_ = commands.bound.subscribe([this](const CommandRow& row) {
        if (QAction* a = menuActions_.value(QLatin1String(row.id)))
            a->setEnabled(true);
        if (QAction* a = toolbarActions_.value(QLatin1String(row.toolbarKey)))
            a->setEnabled(true);
    });
}

// Before setCommands() this is a default state, so callers need no check of their own.
InterfaceState MainWindow::state() const {
    return commands_ ? commands_->state() : InterfaceState{};
}

void MainWindow::runCommand(const QString& name, Qt::KeyboardModifiers modifiers,
                            CommandSource source) {
    if (commands_)
        commands_->run(name, {source, modifiers});
}

void MainWindow::runToolbarButton(const QString& key, Qt::KeyboardModifiers modifiers) {
    if (commands_)
        commands_->runToolbar(key, modifiers);
}

bool MainWindow::isBound(const QString& name) const {
    return commands_ && commands_->isBound(name);
}

QMenu* MainWindow::buildMenu(const QString& name, QWidget* parent) {
    // The name must be in the menu table, as the entry is used without a check. The menu is built
    // recursively, submenus included, and each one is registered in menus_ under its own name. An
    // item that is neither a separator, a menu nor a command is skipped.
    const MenuEntry* entry = findMenu(name);
    auto* menu = new QMenu(QLatin1String(entry->caption), parent);
    menu->setObjectName(name);
    if (entry->tag)
        menu->setProperty("tag", entry->tag);
    menus_.insert(name, menu);
    for (const char* item : entry->items) {
        const QString itemName = QLatin1String(item);
        if (itemName == QLatin1String("-")) {
            menu->addSeparator();
        } else if (findMenu(itemName)) {
            QMenu* sub = buildMenu(itemName, menu);
            menu->addMenu(sub);
        } else if (const CommandRow* c = commands_->find(itemName)) {
            QAction* action = menu->addAction(QLatin1String(c->caption));
            action->setObjectName(itemName);
            if (c->tag)
                action->setProperty("tag", c->tag);
            action->setCheckable(c->check != Check::None);
            QList<QKeySequence> keys;
            for (const QString& key : commandShortcuts(*c))
                keys << QKeySequence(key);
            action->setShortcuts(keys);
            // An unbound command's item is greyed, which silences its shortcuts too, until the
            // subscription in setCommands() enables it.
            action->setEnabled(commands_->isBound(itemName));
            // A menu item or its shortcut runs the plain command: the Shift and Ctrl variants
            // belong to toolbar clicks (the Ctrl of Ctrl+S is not a Ctrl+click on Save).
            connect(action, &QAction::triggered, this, [this, itemName, action] {
                // eventFilter() notes the action just before its shortcut triggers it. Taking the
                // note and clearing it in one step makes a later click on the same item count as
                // Menu again.
                const bool byShortcut = std::exchange(shortcutAction_, nullptr) == action;
                runCommand(itemName, Qt::NoModifier,
                           byShortcut ? CommandSource::Shortcut : CommandSource::Menu);
            });
            // Needed for eventFilter() to see the Shortcut event that Qt sends to the action
            // itself.
            action->installEventFilter(this);
            // A pop-up menu's items may share their main-menu twin's name only through `runs`.
            if (!menuActions_.contains(itemName))
                menuActions_.insert(itemName, action);
        }
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { prepareMenu(menu); });
    connect(menu, &QMenu::aboutToHide, this, [this, menu] { restoreShortcuts(menu); });
    return menu;
}

void MainWindow::buildMenus() {
    // The menu bar comes first because menuActions_ keeps the first action made for a name; a
    // pop-up menu built later cannot displace the one that carries the live shortcuts.
    for (const char* name : mainMenuNames())
        menuBar()->addMenu(buildMenu(QLatin1String(name), this));
    buildMenu(QStringLiteral("mnuXRight"), this);
    buildMenu(QStringLiteral("mnuTabs"), this);
    // Every other pop-up menu of the table: the menus no other menu holds.
    QSet<QString> held;
    // Collects every name used as an item. A menu found here is built by the recursion of the menu
    // that holds it, so the loop below must not build it a second time.
    for (const MenuEntry& entry : menuTable())
        for (const char* item : entry.items)
            held.insert(QLatin1String(item));
    for (const MenuEntry& entry : menuTable()) {
        const QString name = QLatin1String(entry.name);
        if (!menus_.contains(name) && !held.contains(name))
            buildMenu(name, this);
    }
    // Shortcuts of the menu bar's items stay live while the menus are closed.
    for (QAction* action : std::as_const(menuActions_))
        addAction(action);
}

void MainWindow::prepareMenu(QMenu* menu) {
    // Runs each time a menu is about to open, so items show the state of that moment and nothing
    // has to refresh closed menus.
    const InterfaceState s = state();
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            // A submenu without items (no favorites, no user help yet) is disabled.
            if (const MenuEntry* entry = findMenu(sub->objectName()))
                action->setEnabled(zentrel::isEnabled(entry->rule, s) && !sub->isEmpty());
            continue;
        }
        const QString name = action->objectName();
        const CommandRow* c = commands_->find(name);
        // Whatever has no row in the command table keeps the state it already has.
        if (!c)
            continue;
        // The qualifier is required: inside this class a plain isEnabled would find QWidget's
        // member of that name and hide the free function.
        action->setEnabled(commands_->isBound(name) && zentrel::isEnabled(c->rule, s));
        if (name == QLatin1String("mnuRepeat") && repeatCaption)
            action->setText(repeatCaption());
        if (c->check != Check::None)
            action->setChecked(isChecked(c->check, s));
    }
}

void MainWindow::restoreShortcuts(QMenu* menu) {
    // Undoes the greying of prepareMenu() when the menu closes. A disabled action ignores its
    // shortcut, so an item left grey would keep its key dead even after the state had changed;
    // while closed, an item is enabled exactly when its command is bound.
    for (QAction* action : menu->actions()) {
        if (action->menu())
            continue;
        if (commands_->find(action->objectName()))
            action->setEnabled(commands_->isBound(action->objectName()));
    }
}

void MainWindow::showDocumentContextMenu(int slot) {
    QMenu* menu = menus_.value(QStringLiteral("mnuXRight"));
    DocumentWindow* w = windows_.value(slot);
    if (!menu || !w)
        return;
    prepareMenu(menu);
    // "View in browser" only for HTML documents.
    const bool html = showsViewInBrowser(w->windowTitle());
    const QList<QAction*> actions = menu->actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions[i]->objectName() == QLatin1String("mnuXView")) {
            actions[i]->setVisible(html);
            // The separator above is hidden along with the item, so that no stray line is left in
            // the menu.
            if (i > 0 && actions[i - 1]->isSeparator())
                actions[i - 1]->setVisible(html);
        }
    }
    // Showing the menu emits aboutToShow, which runs prepareMenu() once more. That sets no item's
    // visibility, so the choice made above stands.
    menu->exec(QCursor::pos());
}

void MainWindow::setDocumentMenusEnabled(bool on) {
    // Only these menus depend on an open document; the others keep their state. The change is then
    // announced twice, as a Qt signal and through documentsAvailable, for the two kinds of
    // listeners.
    for (const char* name : {"mnuEdit", "mnuSearch", "mnuTools", "mnuMacro", "mnuWindow"})
        if (QMenu* m = menus_.value(QLatin1String(name)))
            m->menuAction()->setEnabled(on);
    emit documentAvailabilityChanged(on);
    documentsAvailable.notify(on);
}

// --- Toolbar ---

void MainWindow::buildToolbar(const std::vector<ToolbarEntry>& entries,
                              const LanguageStrings* strings) {
    // Both are emptied together, or a key missing from the new entries would still lead to its old
    // action.
    toolbar_->clear();
    toolbarActions_.clear();
    for (const ToolbarEntry& e : knownToolbarEntries(entries, *commands_)) {
        if (e.separator) {
            toolbar_->addSeparator()->setObjectName(e.key);
            continue;
        }
        const CommandRow* entry = commands_->findToolbar(e.key);
        QAction* action = toolbar_->addAction(toolbarIcon(e.image), e.name);
        action->setObjectName(e.key);
        action->setCheckable(e.check);
        QString tip = e.name;
        if (strings) {
            const int tag = toolbarButtonTag(e.name);
            // With a catalogue, a button without a tag gets an empty tip, and Qt then shows the
            // action's text instead.
            tip = tag ? strings->text(toolbarTextId(tag), e.name) : QString();
        }
        action->setToolTip(tip);
        if (const int tag = toolbarButtonTag(e.name))
            action->setProperty("tag", tag);
        // A key without a command row still gets its button, but a disabled one.
        action->setEnabled(entry && commands_->isBound(QLatin1String(entry->id)));
        const QString key = e.key;
        connect(action, &QAction::triggered, this, [this, key, action] {
            // triggered() does not carry the modifiers, so they are read at the moment of the
            // click, before the command runs.
            const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
            runToolbarButton(key, mods);
            // A check button shows the state its command leaves, not the click; the others
            // follow the state too (Paste after Shift+click inserted a file).
            updateInterfaceState(action->isCheckable() ? QStringLiteral("LoadToolbar")
                                                       : QStringLiteral("SelChange"));
        });
        toolbarActions_.insert(e.key, action);
    }
    // A rebuilt toolbar keeps the style the user chose: flat exactly when ToolbarButtons is 0.
    setToolbarFlat(toolbarFlat_);
    // New buttons know only whether their command is bound; this applies the pressed and enabled
    // states of the current document.
    updateInterfaceState(QStringLiteral("LoadToolbar"));
}

void MainWindow::setToolbarFlat(bool flat) {
    // Remembered so that buildToolbar() can apply it to the buttons it creates later.
    toolbarFlat_ = flat;
    // A separator's widget is not a QToolButton, so the cast skips it.
    for (QAction* action : toolbar_->actions())
        if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(action)))
            button->setAutoRaise(flat);
}

void MainWindow::applyButtonChanges(const std::vector<ButtonChange>& changes) {
    for (const ButtonChange& c : changes) {
        QAction* action = toolbarActions_.value(c.key);
        if (!action)
            continue; // not on the toolbar
        // Both fields of a change are optional, and an empty one leaves that side of the button
        // alone. A change can disable a bound button but never enable an unbound one.
        const CommandRow* entry = commands_->findToolbar(c.key);
        const bool bound = entry && commands_->isBound(QLatin1String(entry->id));
        if (c.enabled)
            action->setEnabled(bound && *c.enabled);
        if (c.pressed && action->isCheckable())
            action->setChecked(*c.pressed);
    }
}

void MainWindow::updateInterfaceState(const QString& event) {
    const InterfaceState s = state();
    applyButtonChanges(toolbarChangesFor(event, s));
    // These events imply an open document, so the document menus come on here; lastWindowClosed()
    // turns them off again.
    if (event == QLatin1String("FileNew") || event == QLatin1String("FileOpen") ||
        event == QLatin1String("Activate"))
        setDocumentMenusEnabled(true);
}

// --- Status bar and tabs ---

Progress& MainWindow::statusProgress() {
    return *progress_;
}

QTabWidget* MainWindow::resourceTabs() const {
    return layout_->resourceTabs();
}

QWidget* MainWindow::resultsPane() const {
    return layout_->resultsPane();
}

void MainWindow::showResultsPane(bool shown) {
    layout_->setResultsVisible(shown);
    // Lets a toolbar button that reflects the pane follow it, whichever way the pane was shown or
    // hidden.
    updateInterfaceState(QStringLiteral("LoadToolbar"));
}

QLabel* MainWindow::statusPanel(int number) const {
    // Panels are numbered from 1 and out-of-range numbers are pulled in: 0 gives the first panel
    // and 9 the fourth, so the result is never null.
    return panels_[std::clamp(number, 1, 4) - 1];
}

void MainWindow::setStatusText(int number, const QString& text) {
    statusPanel(number)->setText(text);
}

QString MainWindow::statusPanelText(int panel) const {
    return statusPanel(panel)->text();
}

void MainWindow::showStatusNotice(const QString& text) {
    setStatusText(1, text);
}

void MainWindow::applyWrap(int slot, bool wrapLines) {
    if (DocumentWindow* w = windows_.value(slot))
        w->applyWrap(wrapLines);
}

void MainWindow::setDocumentTabsVisible(bool visible) {
    tabsArea_->setVisible(visible);
}

void MainWindow::setDocumentTabsStyle(int style) {
    // Style 1 draws the tabs as buttons; any other value clears the style sheet and brings back
    // the plain look.
    tabs_->setProperty("buttons", style == 1);
    tabs_->setStyleSheet(style == 1
                             ? QStringLiteral("QTabBar::tab { border: 1px outset palette(mid); "
                                              "padding: 3px 10px; margin: 1px; }"
                                              "QTabBar::tab:selected { border-style: inset; }")
                             : QString());
}

int MainWindow::tabIndexOfSlot(int slot) const {
    // A tab's index shifts when one before it is removed, so the slot stored in the tab's data is
    // the key to search by.
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->tabData(i).toInt() == slot)
            return i;
    return -1;
}

int MainWindow::selectedTabSlot() const {
    const int index = tabs_->currentIndex();
    // 0 stands for no tab, the same value that activeWindowSlot() gives for no window.
    return index >= 0 ? tabs_->tabData(index).toInt() : 0;
}

void MainWindow::selectTab(int slot) {
    const int index = tabIndexOfSlot(slot);
    if (index < 0)
        return;
    // The old value is put back rather than false, so a call made while the flag is already set
    // does not clear it too early.
    const bool was = startingUp;
    startingUp = true; // selecting the tab must not act like a click
    tabs_->setCurrentIndex(index);
    startingUp = was;
}

void MainWindow::addDocumentTab(int slot, const QString& caption, const QString& tooltip,
                                bool replacesFirst) {
    // The 1 is a slot, not a position: the tab of slot 1 goes, wherever it stands, and nothing
    // happens when there is none.
    if (replacesFirst)
        removeDocumentTab(1);
    const int index = tabs_->addTab(caption);
    // Has to come before selectTab(), which finds the tab through this data.
    tabs_->setTabData(index, slot);
    tabs_->setTabToolTip(index, tooltip);
    selectTab(slot);
}

void MainWindow::removeDocumentTab(int slot) {
    const int index = tabIndexOfSlot(slot);
    if (index >= 0)
        tabs_->removeTab(index);
}

void MainWindow::documentRenamed(int slot, const QString& name, const QString& path) {
    // Sent first and in every case, as listeners need the new name even when the document has no
    // tab.
    documentListChanged.notify();
    const int index = tabIndexOfSlot(slot);
    if (index >= 0) {
        tabs_->setTabText(index, name);
        tabs_->setTabToolTip(index, path);
    }
}

void MainWindow::showTabMenu(const QPoint& at) {
    const int index = tabs_->tabAt(at);
    if (index >= 0)
        tabs_->setCurrentIndex(index);
    // Is -1 when the click fell beside the tabs; the menu opens in that case too.
    tabUnderMouse_ = index;
    if (QMenu* m = menus_.value(QStringLiteral("mnuTabs")))
        m->popup(tabs_->mapToGlobal(at));
}

// --- Document windows ---

RichTextBox* MainWindow::createWindow(int slot) {
    // No document window is created while a modal dialog is open, so callers must be ready for
    // nullptr.
    if (QApplication::activeModalWidget())
        return nullptr;
    auto* w = new DocumentWindow(slot, *events_, mdi_);
    // Registered before it is shown, or the activation that follows would fail the windows_ lookup
    // and go unreported.
    windows_.insert(slot, w);
    // Lets eventFilter() note the keys offered to this control, which it needs to report a
    // shortcut pressed in the document.
    w->textBox()->installEventFilter(this);
    mdi_->addSubWindow(w);
    // New windows take two thirds of the area, each a step further down and right.
    const QSize area = mdi_->viewport()->size();
    // The new window is already counted, hence the minus one: the first opens at 0, the third at
    // 48, and the ninth starts again at 0.
    const int step = 24 * (int(windows_.size() - 1) % 8);
    // An area of 900 by 600 gives a window of 600 by 400; in a small area the minimum of 320 by
    // 200 applies.
    w->resize(std::max(320, area.width() * 2 / 3), std::max(200, area.height() * 2 / 3));
    w->move(step, step);
    w->setWindowIcon(QIcon::fromTheme(QStringLiteral("text-x-generic"),
                                      style()->standardIcon(QStyle::SP_FileIcon)));
    fitSystemMenuKeys(w->systemMenu());
    if (openMaximized && openMaximized())
        w->showMaximized();
    else
        w->show();
    mdi_->setActiveSubWindow(w);
    return w->textBox();
}

void MainWindow::fitSystemMenuKeys(QMenu* systemMenu) const {
    // A document window's system menu gives up the command table's keys (its Close took
    // Ctrl+W here, Select Word's key, which then did nothing at all), and its Close answers
    // Ctrl+F4 as a document window's close does on every desktop.
    if (!systemMenu)
        return;
    QList<QKeySequence> taken;
    for (const QAction* action : menuActions_)
        taken += action->shortcuts();
    const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
    for (QAction* action : systemMenu->actions()) {
        const QList<QKeySequence> given = action->shortcuts();
        QList<QKeySequence> kept;
        for (const QKeySequence& key : given)
            if (!taken.contains(key))
                kept << key;
        // Tests the keys as given, not the ones kept, because the close key may just have been
        // dropped. If Ctrl+W is its only key and the menus use it, nothing is kept, yet the item
        // is still recognised as Close and receives Ctrl+F4, unless the menus use that as well.
        const bool isClose = std::any_of(given.begin(), given.end(), [&](const QKeySequence& k) {
            return closeKeys.contains(k);
        });
        if (isClose && !kept.contains(ctrlF4) && !taken.contains(ctrlF4))
            kept.prepend(ctrlF4);
        action->setShortcuts(kept);
    }
}

RichTextBox* MainWindow::textBox(int slot) {
    DocumentWindow* w = windows_.value(slot);
    return w ? w->textBox() : nullptr;
}

void MainWindow::setCaption(int slot, const QString& caption) {
    if (DocumentWindow* w = windows_.value(slot))
        w->setWindowTitle(caption);
}

QString MainWindow::caption(int slot) const {
    DocumentWindow* w = windows_.value(slot);
    return w ? w->windowTitle() : QString();
}

void MainWindow::destroyWindow(int slot) {
    // Taken out of the map before closing, so that anything the close sets off no longer finds
    // this slot.
    DocumentWindow* w = windows_.take(slot);
    if (w)
        w->closeAnswered();
}

void MainWindow::focusWindow(int slot) {
    if (DocumentWindow* w = windows_.value(slot)) {
        // Activating the window and giving its text the keyboard focus are separate steps; both
        // are needed for typing to go there.
        mdi_->setActiveSubWindow(w);
        w->textBox()->setFocus();
    }
}

int MainWindow::activeWindowSlot() const {
    // The cast gives null when no window is active, and a window already taken out of windows_
    // does not count.
    auto* w = qobject_cast<DocumentWindow*>(mdi_->activeSubWindow());
    if (w && windows_.contains(w->slot()))
        return w->slot();
    // The closing window may still be the active one; take any other.
    for (auto it = windows_.cbegin(); it != windows_.cend(); ++it)
        return it.key();
    return 0;
}

int MainWindow::textWidth(const TextFont& font, const QString& text) const {
    // The font size is taken in points, while the returned width is in pixels.
    QFont f(font.name, font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return QFontMetrics(f).horizontalAdvance(text);
}

void MainWindow::setBusyPointer(bool busy) {
    if (busy) {
        // Calls nest: after two with true and one with false the wait pointer stays, and the
        // second false removes it. An extra false is ignored, so the depth never goes below zero.
        if (busyDepth_++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        QApplication::restoreOverrideCursor();
    }
}

void MainWindow::lastWindowClosed() {
    setDocumentMenusEnabled(false);
    setStatusText(1, QString());
    emit lastClosed();
}

// --- Window events ---

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends a key press first as ShortcutOverride to the focused control and then, if it
    // matches, as Shortcut to the action. The first is stored in offeredKey_ so that the second
    // can tell which control and key it came from.
    if (event->type() == QEvent::ShortcutOverride) {
        // Every key is offered to the focused control before the shortcuts are tried.
        if (auto* box = qobject_cast<ScintillaTextBox*>(watched))
            offeredKey_ = {box, box->keyArgs(static_cast<QKeyEvent*>(event))};
    } else if (event->type() == QEvent::Shortcut && qobject_cast<QAction*>(watched)) {
        shortcutAction_ = static_cast<QAction*>(watched);
        // The key of a menu shortcut never reaches the document's control: a macro being
        // recorded hears it here, when a document had the focus.
        const OfferedKey offered = std::exchange(offeredKey_, {});
        // The stored key counts only if its control still has the focus. It was cleared when
        // taken, so an old key cannot be reported with a later shortcut.
        if (events_ && offered.control && offered.control == QApplication::focusWidget()) {
            for (auto it = windows_.cbegin(); it != windows_.cend(); ++it) {
                if (it.value()->textBox() == offered.control) {
                    KeyEventArgs key = offered.key;
                    events_->shortcutKeyDown.notify(it.key(), key);
                    break;
                }
            }
        }
    }
    // The events are only observed here and always passed on; swallowing the Shortcut event would
    // keep the command from running.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The program closes the documents through their prompts and writes its settings; the
    // window goes only when that worked.
    event->ignore();
    emit exitRequested();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Any URL is welcome at this stage; dropEvent() sorts out the local files, so a dropped web
    // link is accepted but opens nothing.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    if (!paths.isEmpty())
        emit filesDropped(paths);
}

} // namespace zentrel
