// The main window (frmMDI): menus and toolbar built from the command table, the document area
// with its tab strip, and the status bar. It creates and destroys the document windows for the
// document operations; what the commands do is bound from outside.
#pragma once

#include "app/toolbar_config.h"
#include "base/listeners.h"
#include "commands/command_registry.h"
#include "commands/interface_state.h"
#include "documents/ui/shell.h"
#include "documents/undo_history.h"

#include <QHash>
#include <QMainWindow>

#include <functional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;
class QToolBar;

namespace zentrel {

class CommandRegistry;
struct DocumentEvents;
class DocumentWindow;
class LanguageStrings;
class MainWindowLayout;
class StatusPanels;
class StatusProgress;

class MainWindow : public QMainWindow, public Shell {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- Commands ---
    // Menus and buttons run the commands of `commands` (which outlives the window).
    void setCommands(CommandRegistry& commands);
    bool isBound(const QString& name) const;
    // Runs a command as its menu item or shortcut does (the rule is checked first).
    void runCommand(const QString& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    CommandSource source = CommandSource::Menu);
    void runToolbarButton(const QString& key, Qt::KeyboardModifiers modifiers);
    // The Repeat item's caption when the Edit menu opens.
    std::function<QString()> repeatCaption;

    void buildMenus();
    void buildToolbar(const std::vector<ToolbarEntry>& entries, const LanguageStrings* strings);
    void setToolbarFlat(bool flat);
    QToolBar* toolbar() const { return toolbar_; }
    QAction* toolbarAction(const QString& key) const { return toolbarActions_.value(key); }
    QAction* menuAction(const QString& name) const { return menuActions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    // The document's right-button menu with its enabling rules.
    void showDocumentContextMenu(int slot);
    // Enables the whole menus that need a document (Edit, Search, Tools, Macros, Window).
    void setDocumentMenusEnabled(bool on);

    // --- Status bar ---
    QLabel* statusPanel(int number) const; // 1..4
    // The panes around the documents, the progress text of long operations, the panels.
    MainWindowLayout& paneLayout() const { return *layout_; }
    StatusProgress& progress() const { return *progress_; }
    StatusPanels& statusPanels() const { return *statusPanels_; }
    void setStatusText(int number, const QString& text);

    // --- Document tabs ---
    void setDocumentTabsVisible(bool visible);
    void setDocumentTabsStyle(int style); // 0 tabs, 1 buttons
    QTabBar* documentTabs() const { return tabs_; }
    int tabIndexOfSlot(int slot) const;
    void selectTab(int slot);

    // --- Document windows ---
    DocumentWindow* window(int slot) const { return windows_.value(slot); }
    QList<int> openSlots() const { return windows_.keys(); }
    QMdiArea* mdiArea() const { return mdi_; }
    // New document windows open maximised while this says so.
    std::function<bool()> openMaximized;
    // Set by the program: the events of every document window.
    // Every document window reports to `events` (which outlives the main window).
    void setDocumentEvents(DocumentEvents& events) { events_ = &events; }

    // Shell
    QWidget* dialogParent() override { return this; }
    Progress& statusProgress() override;
    QMenu* menuNamed(const QString& name) const override { return menu(name); }
    void setStatusPanelText(int panel, const QString& text) override { setStatusText(panel, text); }
    QString statusPanelText(int panel) const override;
    int selectedTabSlot() const override;
    QTabWidget* resourceTabs() const override;
    QWidget* resultsPane() const override;
    void showResultsPane(bool shown) override;
    // DocumentHost
    RichTextBox* createWindow(int slot) override;
    RichTextBox* textBox(int slot) override;
    void setCaption(int slot, const QString& caption) override;
    QString caption(int slot) const override;
    void destroyWindow(int slot) override;
    void focusWindow(int slot) override;
    int activeWindowSlot() const override;
    int textWidth(const TextFont& font, const QString& text) const override;
    void setBusyPointer(bool busy) override;
    void applyWrap(int slot, bool wrapLines) override;
    void showStatusNotice(const QString& text) override;
    void updateInterfaceState(const QString& event) override;
    void addDocumentTab(int slot, const QString& caption, const QString& tooltip,
                        bool replacesFirst) override;
    void removeDocumentTab(int slot) override;
    void addSelectorEntry(int, const QString&, bool) override { documentListChanged.notify(); }
    void removeSelectorEntry(int) override { documentListChanged.notify(); }
    void documentRenamed(int slot, const QString& name, const QString& path) override;
    void lastWindowClosed() override;

    // Flags the program sets while it starts (tab clicks do nothing then).
    bool startingUp = true;

signals:
    void exitRequested(); // the main window's close button
    void filesDropped(const QStringList& paths);
    void lastClosed();
    // A document was activated (true) or the last one closed (false): the modeless dialogs
    // that work on documents enable or disable their controls.
    void documentAvailabilityChanged(bool available);

protected:
    // A menu shortcut pressed in a document: the document events hear its key
    // (shortcutKeyDown) before the command runs, and the command runs as a Shortcut.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QMenu* buildMenu(const QString& name, QWidget* parent);
    void prepareMenu(QMenu* menu);
    void restoreShortcuts(QMenu* menu);
    InterfaceState state() const;
    void applyButtonChanges(const std::vector<ButtonChange>& changes);
    void showTabMenu(const QPoint& at);
    void fitSystemMenuKeys(QMenu* systemMenu) const;

    QMdiArea* mdi_;
    QTabBar* tabs_;
    QWidget* tabsArea_;
    QToolBar* toolbar_;
    QLabel* panels_[4];
    MainWindowLayout* layout_;
    StatusProgress* progress_;
    StatusPanels* statusPanels_;
    CommandRegistry* commands_ = nullptr;
    DocumentEvents* events_ = nullptr;
    Subscription commandBound_;
    QHash<QString, QAction*> menuActions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QAction*> toolbarActions_;
    QHash<int, DocumentWindow*> windows_;
    int busyDepth_ = 0;
    bool toolbarFlat_ = false;
    int tabUnderMouse_ = -1;
    // The last key a document's control was offered before the shortcuts (ShortcutOverride),
    // and the action whose shortcut it triggered.
    struct OfferedKey {
        QObject* control = nullptr;
        KeyEventArgs key;
    } offeredKey_;
    QAction* shortcutAction_ = nullptr;
};

} // namespace zentrel
