// What the commands of the command table do: each handler is bound to its name here.
#include "app/application.h"

#include "app/main_window.h"
#include "documents/document_window.h"
#include "editing/edit_commands.h"
#include "search/search_bindings.h"
#include "ui/key_sender.h"
#include "ui/qt_clipboard.h"
#include "ui/widget_prompts.h"

#include <QApplication>
#include <QFontDialog>
#include <QMdiArea>

namespace zentrel {

void Application::bindCommands() {
    MainWindow& w = *window_;
    using Mods = Qt::KeyboardModifiers;
    auto shiftAlone = [](Mods m) {
        return (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
               Qt::ShiftModifier;
    };
    auto ctrlAlone = [](Mods m) {
        return (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
               Qt::ControlModifier;
    };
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
        if (subs.isEmpty())
            return;
        const int height = area->viewport()->height() / int(subs.size());
        int top = 0;
        for (QMdiSubWindow* sub : subs) {
            sub->showNormal();
            sub->setGeometry(0, top, area->viewport()->width(), height);
            top += height;
        }
    });
    w.bindCommand("mnuWTileV", [this](Mods) { window_->mdiArea()->tileSubWindows(); });
    w.bindCommand("mnuWArrange", [this](Mods) {
        // Minimised windows in a row along the bottom of the area.
        QMdiArea* area = window_->mdiArea();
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
        const FontSpec current = text->font();
        QFont initial(current.name, current.size);
        initial.setBold(current.bold);
        initial.setItalic(current.italic);
        bool ok = false;
        const QFont chosen =
            QFontDialog::getFont(&ok, initial, window_.get(), QString(),
                                 QFontDialog::MonospacedFonts | QFontDialog::ScalableFonts);
        if (!ok)
            return;
        // Only this document changes; the defaults for new documents stay.
        FontSpec font{chosen.family(),
                      std::min(chosen.pointSize() > 0 ? chosen.pointSize() : 12, 32), chosen.bold(),
                      chosen.italic()};
        text->setFont(font);
        text->refresh();
    });

    bindEditCommands();
    bindSearchCommands(w, {session_, *prompts_, general_.sound, macros_, lastSearch_, lastCommand_,
                           performers_, histories_, view_.centerDialogs,
                           languageSelected_ ? &strings_ : nullptr});
}

void Application::bindEditCommands() {
    MainWindow& w = *window_;
    using Mods = Qt::KeyboardModifiers;
    auto withText = [this](auto f) {
        return [this, f](Mods m) {
            if (RichTextBox* text = activeText()) {
                window_->focusWindow(session_.activeDocument);
                f(*text, m);
            }
        };
    };

    w.bindCommand("mnuUndo", withText([this](RichTextBox& text, Mods) {
                      TextLoadingScope loading(session_);
                      events_->history(session_.activeDocument).undo(text);
                      window_->updateInterfaceState(QStringLiteral("SelChange"));
                  }));
    w.bindCommand("mnuRedo", withText([this](RichTextBox& text, Mods) {
                      TextLoadingScope loading(session_);
                      events_->history(session_.activeDocument).redo(text);
                      window_->updateInterfaceState(QStringLiteral("SelChange"));
                  }));
    w.bindCommand("mnuRepeat", withText([this](RichTextBox&, Mods) {
                      performers_.perform(lastCommand_.record());
                  }));
    w.bindCommand("mnuEClear", withText([this](RichTextBox& text, Mods) {
                      QApplication::beep();
                      if (prompts_->messageBox(
                              QStringLiteral("WARNING: This action can not be undone. Do You "
                                             "want to proceed?"),
                              style::Exclamation + style::YesNo) != answer::Yes)
                          return;
                      events_->history(session_.activeDocument)
                          .reset(true, {text.selStart(), text.selLength()});
                      window_->updateInterfaceState(QStringLiteral("SelChange"));
                  }));
    w.bindCommand("mnuECut", withText([this](RichTextBox& text, Mods) {
                      if (!CutSelection(text, *clipboard_, edit_.smartCutPaste != 0))
                          beep();
                  }));
    w.bindCommand("mnuECopy", withText([this](RichTextBox& text, Mods) {
                      if (!CopySelection(text, *clipboard_))
                          beep();
                      window_->updateInterfaceState(QStringLiteral("SelChange"));
                  }));
    w.bindCommand("mnuEPaste", withText([this](RichTextBox& text, Mods) {
                      if (!PasteText(text, *clipboard_, edit_.smartCutPaste != 0))
                          beep();
                  }));
    w.bindCommand("mnuEAddTo",
                  withText([this](RichTextBox& text, Mods) { CopyAppend(text, *clipboard_); }));
    w.bindCommand("mnuInsertTime", withText([](RichTextBox& text, Mods) {
                      text.setSelText(TimeText(QTime::currentTime()));
                  }));
    w.bindCommand("mnuInsertShortDate", withText([](RichTextBox& text, Mods) {
                      text.setSelText(ShortDateText(QDate::currentDate()));
                  }));
    w.bindCommand("mnuInsertLongDate", withText([](RichTextBox& text, Mods) {
                      text.setSelText(LongDateText(QDate::currentDate()));
                  }));
    w.bindCommand("mnuInsertFileName", withText([this](RichTextBox& text, Mods) {
                      text.setSelText(session_.documents.record(session_.activeDocument).filePath);
                  }));
    w.bindCommand("mnuSelWord", withText([](RichTextBox& text, Mods) { WordAt(text, 0, true); }));
    w.bindCommand("mnuSelPara", withText([](RichTextBox& text, Mods) { SelectParagraph(text); }));
    w.bindCommand("mnuESelectAll", withText([](RichTextBox& text, Mods) { SelectAllText(text); }));
    const std::pair<const char*, CaseChange> cases[] = {{"mnuAllCaps", CaseChange::Upper},
                                                        {"mnuFirstCap", CaseChange::Proper},
                                                        {"mnuAllSmall", CaseChange::Lower},
                                                        {"mnuInvertCase", CaseChange::Invert}};
    for (const auto& [name, change] : cases) {
        const CaseChange c = change;
        w.bindCommand(QLatin1String(name), withText([this, c](RichTextBox& text, Mods) {
                          if (!ChangeCase(text, c))
                              beep();
                      }));
    }
    w.bindCommand("mnuTranspose", withText([](RichTextBox& text, Mods) { SwapLetters(text); }));
    w.bindCommand("mnuSShowCaret", withText([](RichTextBox& text, Mods) { ShowCaret(text); }));
    w.bindCommand("tbDelete", withText([this](RichTextBox& text, Mods) {
                      if (text.selStart() < text.length())
                          sendKeys(QStringLiteral("{DEL}"), true);
                      else
                          beep();
                  }));
}

} // namespace zentrel
