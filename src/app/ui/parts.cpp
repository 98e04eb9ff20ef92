// The parts of the program, installed one after another, and the commands of the main window
// itself.
#include "app/ui/application.h"

#include "app/document_key_host.h"
#include "app/ui/help_part.h"
#include "app/ui/main_window.h"
#include "app/ui/main_window_layout.h"
#include "commands/command_registry.h"
#include "documents/document_commands.h"
#include "documents/program_context.h"
#include "documents/ui/associations_dialog.h"
#include "documents/ui/change_watch_part.h"
#include "documents/ui/document_window.h"
#include "documents/ui/file_lists_part.h"
#include "documents/ui/properties_part.h"
#include "editing/editing_commands.h"
#include "editing/indent_commands.h"
#include "editing/ui/editing_part_ui.h"
#include "editing/ui/go_to_part.h"
#include "editing/ui/tool_windows_part.h"
#include "extensions/ui/extensions_ui.h"
#include "extensions/ui/xtras_ui.h"
#include "macros/macros_part.h"
#include "macros/ui/macros_part_ui.h"
#include "prefs/ui/prefs_part_ui.h"
#include "printing/ui/printing_part_ui.h"
#include "resources/projects.h"
#include "resources/resources_part.h"
#include "resources/ui/resources_ui.h"
#include "search/search_commands.h"
#include "search/ui/find_in_files_part.h"
#include "search/ui/search_bindings.h"
#include "tools/text_tool_commands.h"
#include "tools/ui/format_part_ui.h"
#include "tools/ui/text_checks_part_ui.h"
#include "tools/ui/text_tools_ui.h"
#include "ui/key_sender.h"
#include "ui/qt_clipboard.h"

#include <QApplication>
#include <QFontDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTabBar>

namespace zentrel {

// Wires the program together once at start-up. It builds a shared context, binds the command
// groups, then installs the parts in an order that matters, because some parts need what an
// earlier one returned: the resources feed Find in Files, its results list goes to the Xtras, and
// the macros part goes to the preferences. Several hooks pass the last command's record to the
// macro recorder. The window and font commands bound here look up the window, tab or text when
// they run, so they hold no document pointers between calls.
void Application::installParts() {
    // The context takes the dereferenced window, files, prompts, clipboard and undo objects, so
    // these must exist before this line. It is kept in a member, so it outlives this call.
    program_ = std::make_unique<ProgramContext>(
        ProgramContext{settings_,       commands_,    steps_,           session_,
                       documentEvents_, *undo_,       *runUndo_,        *files_,
                       *windows_,       *window_,     *prompts_,        *clipboard_,
                       keySender_,      lastCommand_, macros_,          window_->progress(),
                       busy_,           copied_,      documentOptions_, language(),
                       programFolder_,  window_.get()});
    ProgramContext& program = *program_;
    bindDocumentCommands(commands_, {session_, *window_, *files_, *windows_, macros_});
    bindEditingCommands(commands_, {session_, *window_, *files_, documentOptions_, settings_,
                                    *prompts_, *clipboard_, &window_->progress(), keySender_,
                                    lastCommand_, macros_, language(), copied_});
    // The caption is worked out at each call from the kind of the last command, so it follows
    // whatever was run most recently.
    window_->repeatCaption = [this] {
        return repeatCaption(commands_, lastCommand_.record().kind, language());
    };
    SearchCommands& search =
        bindSearchCommands(commands_, *window_,
                           {session_, *prompts_, settings_, macros_, lastSearch_, lastCommand_,
                            histories_, language()});
    // The hook carries no record of its own. It reads lastCommand_ when it is called, so the
    // record to be macro-recorded must already be stored there.
    search.recordCommand = [this] { macros_.record(lastCommand_.record()); };
    bindShellCommands();
    installTextToolsPartUi(program).recordCommand = [this] {
        macros_.record(lastCommand_.record());
    };
    installExtensionsPartUi(program);
    // In Project of Find in Files offers the Projects tab's projects.
    ResourcesPart& resources = installResourcesPartUi(program);
    // The three callbacks ask the resources part each time they are called instead of copying its
    // projects now, so later changes to the projects are seen. They hold a reference to the part,
    // which must therefore outlive them.
    FindInFilesProjects projects;
    projects.names = [&resources] {
        QStringList names;
        // Damaged projects and those without a name are left out, since the other two callbacks
        // find a project by its name.
        for (const ProjectItem& item : resources.projects().projects())
            if (!item.damaged() && !item.name.isEmpty())
                names << item.name;
        return names;
    };
    projects.root = [&resources](const QString& name) {
        return resources.projects().projectRoot(name, resources.ansi());
    };
    projects.filter = [&resources](const QString& name) {
        return resources.projects().projectFilter(name, resources.ansi());
    };
    // The callbacks are moved away here, so projects must not be used afterwards. The returned
    // results list is needed again when the Xtras are installed.
    ResultsList& results = installFindInFilesPartUi(program, histories_, std::move(projects));
    installIndentPartUi(program).recordCommand = [this] { macros_.record(lastCommand_.record()); };
    installFormatPartUi(program);
    MacrosPartUi& macros = installMacrosPartUi(program);
    // The document key handler gets the recorder owned by the macros part, so this can only follow
    // that part's installation.
    documentKeys_->handler().setRecorder(&macros.part().keyRecorder());
    installPrintingPartUi(program);
    installTextChecksPartUi(program);
    // Commands that tell their record rather than take a hook (Strip Tags) reach the recorder.
    documentListeners_.push_back(commands_.recordedCommands.subscribe(
        [this](const CommandRecord& record) { macros_.record(record); }));
    installGoToPartUi(program);
    installFileListsPartUi(program);
    // The position text before the change check, whose notices then stay in view.
    installPropertiesPartUi(program);
    installChangeWatchPartUi(program);
    installXtrasPartUi(program, results);
    installToolWindowsPartUi(program);
    installHelpPartUi(program);
    installAssociationsPartUi(program);
    installPrefsPartUi(program, macros);
}

void Application::bindShellCommands() {
    commands_.bind(u"mnuFExit", [this](const CommandCall&) { exit(); });

    // Window
    commands_.bind(u"mnuWCascade", [this](const CommandCall&) {
        // Qt's own cascade shrinks every window to its smallest size; here they keep most of
        // the area, each a title bar further down and right, the active one in front.
        QMdiArea* area = window_->mdiArea();
        // Stacking order lists the bottom window first and the topmost last, which matches the
        // order of the cascade's rectangles. Minimised windows are left as they are and take no
        // place in the count.
        QList<QMdiSubWindow*> subs;
        for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
            if (!sub->isMinimized())
                subs << sub;
        if (subs.isEmpty())
            return;
        // One step is a title bar plus a frame, so each window's title stays visible above the
        // next one. The list must not be empty here, because the first window supplies the style.
        const int step = subs.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight) +
                         subs.front()->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        const auto places = cascadedGeometries(area->viewport()->size(), int(subs.size()), step);
        for (qsizetype i = 0; i < subs.size(); ++i) {
            // A maximised window has to leave that state before it gets its rectangle. Raising
            // each one in list order rebuilds the same stacking, with the last window on top.
            subs[i]->showNormal();
            subs[i]->setGeometry(places[size_t(i)]);
            subs[i]->raise();
        }
        area->setActiveSubWindow(subs.back());
    });
    commands_.bind(u"mnuWTileH", [this](const CommandCall&) {
        // Windows stacked one above the other, each the area's full width.
        QMdiArea* area = window_->mdiArea();
        // Minimised windows are counted too, and showNormal below restores them. The empty check
        // also keeps the height division from dividing by zero.
        const auto subs = area->subWindowList();
        if (subs.isEmpty())
            return;
        // Whole-number division: an area 700 high with 3 windows gives 233 each, at 0, 233 and
        // 466, and leaves one pixel free at the bottom.
        const int height = area->viewport()->height() / int(subs.size());
        int top = 0;
        for (QMdiSubWindow* sub : subs) {
            sub->showNormal();
            sub->setGeometry(0, top, area->viewport()->width(), height);
            top += height;
        }
    });
    commands_.bind(u"mnuWTileV",
                   [this](const CommandCall&) { window_->mdiArea()->tileSubWindows(); });
    commands_.bind(u"mnuWWiden", [this](const CommandCall& call) {
        // Widen reads the keys held while its item is chosen (menu items run without them).
        const Qt::KeyboardModifiers m = call.modifiers | QApplication::keyboardModifiers();
        widenActiveWindow(
            window_->mdiArea(),
            widenModeFor(m & Qt::ShiftModifier, m & Qt::ControlModifier, m & Qt::AltModifier));
    });
    commands_.bind(u"mnuWResource", [this](const CommandCall&) {
        // The new state comes from what the pane shows now, not from the stored flag, and is
        // stored before it is applied, so the flag and the pane agree afterwards.
        panes_.libraries = !window_->paneLayout().resourcePaneVisible();
        window_->paneLayout().setResourcePaneVisible(panes_.libraries);
        window_->updateInterfaceState(QStringLiteral("LoadToolbar"));
    });
    commands_.bind(u"mnuWResults", [this](const CommandCall&) {
        MainWindowLayout& panes = window_->paneLayout();
        // The pane itself is asked for its state, so the toggle is right even if something else
        // showed or hid it.
        panes.setResultsVisible(!panes.resultsVisible());
        window_->updateInterfaceState(QStringLiteral("LoadToolbar"));
    });
    commands_.bind(u"mnuWArrange", [this](const CommandCall&) {
        // Minimised windows in a row along the bottom of the area.
        QMdiArea* area = window_->mdiArea();
        // Running left edge of the row: three minimised windows 160 wide land at 0, 160 and 320.
        int left = 0;
        for (QMdiSubWindow* sub : area->subWindowList()) {
            if (!sub->isMinimized())
                continue;
            // Subtracting the window's own height puts its bottom edge on the area's: 600 high
            // with a window of 30 gives a top of 570.
            sub->move(left, area->viewport()->height() - sub->height());
            left += sub->width();
        }
    });

    // Options
    commands_.bind(u"mnuOFont", [this](const CommandCall&) {
        RichTextBox* text = activeText();
        if (!text)
            return;
        const TextFont current = text->font();
        QFont initial(current.name, current.size);
        initial.setBold(current.bold);
        initial.setItalic(current.italic);
        bool ok = false;
        // Cancelling the dialog leaves ok false, and the text then keeps its font untouched.
        const QFont chosen =
            QFontDialog::getFont(&ok, initial, window_.get(), QString(),
                                 QFontDialog::MonospacedFonts | QFontDialog::ScalableFonts);
        if (!ok)
            return;
        // Only this document changes; the defaults for new documents stay.
        TextFont font{chosen.family(),
                      std::min(chosen.pointSize() > 0 ? chosen.pointSize() : 12, 32), chosen.bold(),
                      chosen.italic()};
        // The size was limited above: a font measured in pixels reports a point size of -1 and
        // becomes 12, and 48 is cut to 32, while 11 stays 11.
        text->setFont(font);
        text->refresh();
    });

    // The document tab strip's menu.
    commands_.bind(u"mnuTabClose", [this](const CommandCall&) {
        // The index is -1 when the strip has no tabs, and nothing is closed then. Otherwise the
        // number stored as the tab's data, not its position, tells which window to close.
        const int index = window_->documentTabs()->currentIndex();
        if (index >= 0)
            windows_->close(window_->documentTabs()->tabData(index).toInt());
    });
    commands_.bind(u"mnuTabStyleTabs", [this](const CommandCall&) {
        // The style is applied at once and also written to the settings, with the same number in
        // both places: 0 for tabs, 1 for buttons.
        window_->setDocumentTabsStyle(0);
        settings_.write(keys::ViewDocumentTabsStyle, 0);
    });
    commands_.bind(u"mnuTabStyleButtons", [this](const CommandCall&) {
        window_->setDocumentTabsStyle(1);
        settings_.write(keys::ViewDocumentTabsStyle, 1);
    });
}

} // namespace zentrel
