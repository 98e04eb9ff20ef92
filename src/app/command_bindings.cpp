// What the commands of the command table do: each handler is bound to its name here.
#include "app/application.h"

#include "app/error_text.h"
#include "app/main_window.h"
#include "app/main_window_layout.h"
#include "app/text_catalogue.h"
#include "documents/document_window.h"
#include "documents/document_wrap.h"
#include "documents/path_helpers.h"
#include "editing/edit_commands.h"
#include "search/search_bindings.h"
#include "ui/key_sender.h"
#include "ui/qt_clipboard.h"
#include "ui/widget_prompts.h"

#include <QApplication>
#include <QFontDialog>
#include <QMdiArea>
#include <QTabBar>

namespace zentrel {

// Gives the menu, tab strip and toolbar commands their behaviour by binding a lambda to each
// command name in the main window. Commands that act on text go through bindTextCommand(), which
// looks up the active document when the command runs, so those handlers receive a live control.
// The work itself is passed on to windows_, files_, events_, the pane layout or the editing
// functions. startUp() calls this after the settings are read and after the window, prompts,
// clipboard and document objects exist, because some options are read and *prompts_ is
// dereferenced while binding.
void Application::bindCommands() {
    MainWindow& w = *window_;
    using Mods = Qt::KeyboardModifiers;
    // Masking with the three keys first leaves out other modifier bits such as the keypad's. Shift
    // passes, while Shift+Ctrl fails both this test and the Ctrl one.
    auto shiftAlone = [](Mods m) {
        return (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
               Qt::ShiftModifier;
    };
    auto ctrlAlone = [](Mods m) {
        return (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
               Qt::ControlModifier;
    };
    // The macro flags are read when the command runs, not when it is bound. Handlers capture this
    // lambda by copy, since the local one is gone once binding ends. A refused command does
    // nothing and gives no message.
    auto refusedWhileMacro = [this] { return macros_.recording || macros_.playing; };

    // File
    w.bindCommand("mnuFNew", [this, refusedWhileMacro](Mods) {
        if (!refusedWhileMacro())
            windows_->newDocument();
    });
    w.bindCommand("mnuFOpen", [this, refusedWhileMacro](Mods) {
        if (!refusedWhileMacro())
            files_->openFiles(QString(), true);
    });
    w.bindCommand("mnuFClose", [this, refusedWhileMacro](Mods) {
        // Slot 0 means that no document is active, so there is nothing to close.
        if (!refusedWhileMacro() && session_.activeDocument)
            windows_->close(session_.activeDocument);
    });
    w.bindCommand("mnuFCloseAll", [this](Mods) { windows_->closeAll(); });
    w.bindCommand("mnuFSave", [this, shiftAlone, ctrlAlone](Mods m) {
        if (shiftAlone(m)) {
            windows_->saveAs();
        } else if (ctrlAlone(m)) {
            // One save without a backup; the setting stays as it was.
            const bool backup = documentOptions_.backup.backupOnSave;
            documentOptions_.backup.backupOnSave = false;
            windows_->save();
            documentOptions_.backup.backupOnSave = backup;
        } else {
            // Besides the plain click, combinations such as Ctrl+Shift or Alt end up here and save
            // as usual.
            windows_->save();
        }
    });
    w.bindCommand("mnuFSaveAs", [this](Mods) { windows_->saveAs(); });
    w.bindCommand("mnuFSaveAll", [this](Mods) { windows_->saveAll(); });
    w.bindCommand("mnuFExit", [this](Mods) { exit(); });

    // Window
    w.bindCommand("mnuWCascade", [this](Mods) { window_->mdiArea()->cascadeSubWindows(); });
    w.bindCommand("mnuWTileH", [this](Mods) {
        // Windows stacked one above the other, each the area's full width.
        QMdiArea* area = window_->mdiArea();
        const auto subs = area->subWindowList();
        // An empty area has to leave here, because the count is the divisor below.
        if (subs.isEmpty())
            return;
        // Integer division rounds down: three windows in a 700 pixel area get 233 each, and the
        // last pixel row stays uncovered.
        const int height = area->viewport()->height() / int(subs.size());
        int top = 0;
        for (QMdiSubWindow* sub : subs) {
            // A maximised or minimised window is restored first, so that the geometry set next
            // applies to its normal state.
            sub->showNormal();
            sub->setGeometry(0, top, area->viewport()->width(), height);
            top += height;
        }
    });
    w.bindCommand("mnuWTileV", [this](Mods) { window_->mdiArea()->tileSubWindows(); });
    w.bindCommand("mnuWWiden", [this](Mods m) {
        widenActiveWindow(
            window_->mdiArea(),
            widenModeFor(m & Qt::ShiftModifier, m & Qt::ControlModifier, m & Qt::AltModifier));
    });
    w.bindCommand("mnuWResource", [this](Mods) {
        // The new state comes from the pane itself and is kept in view_, because interfaceState()
        // reads it there and shutdown() stores it from there. It must be set before the interface
        // update below.
        view_.libraries = !window_->paneLayout().resourcePaneVisible();
        window_->paneLayout().setResourcePaneVisible(view_.libraries);
        window_->updateInterfaceState(QStringLiteral("LoadToolbar"));
    });
    w.bindCommand("mnuWResults", [this](Mods) {
        MainWindowLayout& panes = window_->paneLayout();
        // Unlike the resource pane, this state has no copy in view_; interfaceState() asks the
        // layout for it directly.
        panes.setResultsVisible(!panes.resultsVisible());
        window_->updateInterfaceState(QStringLiteral("LoadToolbar"));
    });
    w.bindCommand("mnuWArrange", [this](Mods) {
        // Minimised windows in a row along the bottom of the area.
        QMdiArea* area = window_->mdiArea();
        // This advances only past minimised windows, so windows in other states leave no gaps in
        // the row.
        int left = 0;
        for (QMdiSubWindow* sub : area->subWindowList()) {
            if (!sub->isMinimized())
                continue;
            sub->move(left, area->viewport()->height() - sub->height());
            left += sub->width();
        }
    });

    // Options
    w.bindCommand("mnuOFont", [this](Mods) {
        RichTextBox* text = activeText();
        if (!text)
            return;
        const TextFont current = text->font();
        QFont initial(current.name, current.size);
        initial.setBold(current.bold);
        initial.setItalic(current.italic);
        bool ok = false;
        const QFont chosen =
            QFontDialog::getFont(&ok, initial, window_.get(), QString(),
                                 QFontDialog::MonospacedFonts | QFontDialog::ScalableFonts);
        // Cancelling the dialog leaves ok false, and the document keeps its font.
        if (!ok)
            return;
        // Only this document changes; the defaults for new documents stay.
        TextFont font{chosen.family(),
                      std::min(chosen.pointSize() > 0 ? chosen.pointSize() : 12, 32), chosen.bold(),
                      chosen.italic()};
        // The size is now between 1 and 32. A chosen 48 becomes 32, and a font without a point
        // size, for which Qt reports -1, gets 12.
        text->setFont(font);
        text->refresh();
    });

    w.bindCommand("mnuOWrap",
                  [this](Mods) { toggleWrap(session_, *window_, session_.activeDocument); });

    // The document tab strip's menu.
    w.bindCommand("mnuTabClose", [this](Mods) {
        // currentIndex() is -1 when the strip has no tabs. The index is only a position in the
        // strip; the document slot that close() needs is kept in the tab's data.
        const int index = window_->documentTabs()->currentIndex();
        if (index >= 0)
            windows_->close(window_->documentTabs()->tabData(index).toInt());
    });
    w.bindCommand("mnuTabStyleTabs", [this](Mods) {
        window_->setDocumentTabsStyle(0);
        // Written at once, because the state that shutdown() collects has no field for the tab
        // style.
        settings_.write(keys::ViewDocumentTabsStyle, 0);
    });
    w.bindCommand("mnuTabStyleButtons", [this](Mods) {
        window_->setDocumentTabsStyle(1);
        settings_.write(keys::ViewDocumentTabsStyle, 1);
    });

    bindEditCommands();
    bindSearchCommands(w, {session_, *prompts_, general_.sound, macros_, lastSearch_, lastCommand_,
                           performers_, histories_, view_.centerDialogs, language()});
}

// Wraps a text handler in the checks shared by such commands. The handler is copied into the bound
// lambda, so the caller's own may go away. Without an open active document the command silently
// does nothing.
void Application::bindTextCommand(const QString& name, TextHandler handler) {
    window_->bindCommand(name, [this, handler](Qt::KeyboardModifiers modifiers) {
        // Every command that needs a document checks for one when it runs.
        RichTextBox* text = activeText();
        if (!text)
            return;
        // The document takes the focus before the handler runs, even when the command came from a
        // menu or the toolbar. tbDelete depends on this, as it sends a key instead of editing the
        // text itself.
        window_->focusWindow(session_.activeDocument);
        handler(*text, modifiers);
    });
}

void Application::bindEditCommands() {
    using Mods = Qt::KeyboardModifiers;
    // Read once and copied into the cut and paste handlers, so a later change to edit_ does not
    // reach them until the commands are bound again.
    const bool smart = edit_.smartCutPaste != 0;

    bindTextCommand("mnuUndo", [this](RichTextBox& text, Mods) {
        // The scope object lives until the handler returns, so it covers both the undo step and
        // the interface update after it.
        TextLoadingScope loading(session_);
        events_->history(session_.activeDocument).undo(text);
        window_->updateInterfaceState(QStringLiteral("SelChange"));
    });
    bindTextCommand("mnuRedo", [this](RichTextBox& text, Mods) {
        TextLoadingScope loading(session_);
        events_->history(session_.activeDocument).redo(text);
        window_->updateInterfaceState(QStringLiteral("SelChange"));
    });
    bindTextCommand("mnuEClear", [this](RichTextBox& text, Mods) {
        beep();
        const QString warning = uiText(language(), text::ClearUndoWarning);
        // Any answer other than Yes keeps the undo history.
        if (prompts_->messageBox(warning, style::Exclamation + style::YesNo) != answer::Yes)
            return;
        // The history restarts from the current selection, and the update below lets Undo and Redo
        // follow the emptied state.
        events_->history(session_.activeDocument).reset(true, {text.selStart(), text.selLength()});
        window_->updateInterfaceState(QStringLiteral("SelChange"));
    });
    bindTextCommand("mnuRepeat",
                    [this](RichTextBox&, Mods) { performers_.perform(lastCommand_.record()); });
    window_->repeatCaption = [this] {
        // The caption follows the kind of the last command; a kind without its own caption falls
        // back to the plain Repeat text.
        const auto caption = repeatCaptionFor(lastCommand_.record().kind);
        return uiText(language(), text::Id(caption ? caption->id : int(text::Repeat)));
    };

    bindTextCommand("mnuECut", [this, smart](RichTextBox& text, Mods) {
        if (!CutSelection(text, *clipboard_, smart, laterParts.pasteboardAppend))
            beep();
    });
    bindTextCommand("mnuECopy", [this](RichTextBox& text, Mods) {
        if (!CopySelection(text, *clipboard_, laterParts.pasteboardAppend))
            beep();
        // Copying leaves the text unchanged, so the refresh is requested here; interfaceState()
        // reports whether the clipboard now holds text.
        window_->updateInterfaceState(QStringLiteral("SelChange"));
    });
    bindTextCommand("mnuEPaste", [this, smart](RichTextBox& text, Mods m) {
        // Shift alone on the Paste button inserts a file instead.
        if ((m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
            Qt::ShiftModifier) {
            // Looked up by name at run time, so it does not matter that this command is bound
            // further down.
            window_->runCommand(QStringLiteral("mnuInsertFile"));
            return;
        }
        if (!PasteText(text, *clipboard_, smart))
            beep();
    });
    bindTextCommand("mnuEAddTo",
                    [this](RichTextBox& text, Mods) { CopyAppend(text, *clipboard_); });
    bindTextCommand("mnuCopyTo", [this](RichTextBox& text, Mods) {
        const QString path = files_->askSaveName(QString(), uiText(language(), text::CopyToTitle));
        if (path.isEmpty())
            return;
        // Zero means success; any other value is an error code that errorText() turns into words.
        if (const int error = CopySelectionTo(text, path)) {
            beep();
            prompts_->messageBox(uiText(language(), text::CantComplete) +
                                     errorText(error, language()),
                                 style::Critical);
        }
    });

    bindTextCommand("mnuInsertFile", [this](RichTextBox& text, Mods) {
        OpenDialogRequest request;
        request.title = uiText(language(), text::InsertFileTitle);
        request.filter =
            filterList(documentOptions_.filters, true, documentOptions_.backup.extension);
        const QStringList chosen = prompts_->askOpenFileNames(request);
        if (chosen.isEmpty())
            return;
        // The dialog returns a list, but only its first file is inserted.
        const QString path = chosen.first();
        window_->setBusyPointer(true);
        const int error = InsertFileText(text, path);
        // The normal pointer comes back before the error is examined, so the message box does not
        // appear under a busy pointer.
        window_->setBusyPointer(false);
        if (error) {
            beep();
            prompts_->messageBox(uiText(language(), text::CantInsert) + path +
                                     errorText(error, language()),
                                 style::Information);
        }
    });
    bindTextCommand("mnuInsertTime", [](RichTextBox& text, Mods) {
        text.setSelText(TimeText(QTime::currentTime()));
    });
    bindTextCommand("mnuInsertShortDate", [](RichTextBox& text, Mods) {
        text.setSelText(ShortDateText(QDate::currentDate()));
    });
    bindTextCommand("mnuInsertLongDate", [](RichTextBox& text, Mods) {
        text.setSelText(LongDateText(QDate::currentDate()));
    });
    bindTextCommand("mnuInsertFileName", [this](RichTextBox& text, Mods) {
        text.setSelText(session_.documents.record(session_.activeDocument).filePath);
    });

    bindTextCommand("mnuSelWord", [](RichTextBox& text, Mods) { WordAt(text, 0, true); });
    bindTextCommand("mnuSelPara", [](RichTextBox& text, Mods) { SelectParagraph(text); });
    bindTextCommand("mnuESelectAll", [](RichTextBox& text, Mods) { SelectAllText(text); });
    const std::pair<const char*, CaseChange> cases[] = {{"mnuAllCaps", CaseChange::Upper},
                                                        {"mnuFirstCap", CaseChange::Proper},
                                                        {"mnuAllSmall", CaseChange::Lower},
                                                        {"mnuInvertCase", CaseChange::Invert}};
    for (const auto& [name, change] : cases) {
        // A plain copy, because before C++20 a lambda cannot capture a structured binding.
        // Capturing it by value also lets it outlive the loop and the local table.
        const CaseChange c = change;
        bindTextCommand(QLatin1String(name), [this, c](RichTextBox& text, Mods) {
            if (!ChangeCase(text, c, &window_->progress()))
                beep();
        });
    }
    bindTextCommand("mnuTranspose", [](RichTextBox& text, Mods) { SwapLetters(text); });
    bindTextCommand("mnuSShowCaret", [](RichTextBox& text, Mods) { ShowCaret(text); });
    // The test uses the start of the selection. In a text of 5 characters, a caret at 5 only
    // beeps, while a selection of the last two starts at 3 and still sends the key.
    bindTextCommand("tbDelete", [this](RichTextBox& text, Mods) {
        // The Delete key, sent and waited for; at the end of the text only a beep.
        if (text.selStart() < text.length())
            sendKeys(QStringLiteral("{DEL}"), true);
        else
            beep();
    });
}

} // namespace zentrel
