// The Edit menu's commands.
#include "editing/editing_commands.h"

#include "base/clipboard.h"
#include "base/error_text.h"
#include "base/key_sending.h"
#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "commands/macro_activity.h"
#include "documents/document_files.h"
#include "documents/document_host.h"
#include "documents/path_helpers.h"
#include "editing/case_mapping.h"
#include "editing/edit_commands.h"
#include "settings/settings_store.h"

#include <QDate>
#include <QTime>

#include <stdexcept>

namespace zentrel {
namespace {

using R = Rule;

// Each row is joined to its handler by id alone: bindEditingCommands binds the same strings, so an
// id changed here must change there too. The recordKind of the time, date and file name rows is
// also a search key, because the binding loop finds those rows by kind and not by id. Paste's
// shiftRuns names another row of this table in the same way.
constexpr CommandRow rows[] = {
    {.id = "mnuUndo",
     .caption = "&Undo",
     .shortcut = "Ctrl+Z",
     .tag = 320,
     .rule = R::CanUndo,
     .toolbarKey = "Undo"},
    {.id = "mnuRedo",
     .caption = "&Redo",
     .shortcut = "Ctrl+Y; Ctrl+Shift+Z",
     .tag = 321,
     .rule = R::CanRedo,
     .toolbarKey = "Redo"},
    {.id = "mnuEClear", .caption = "Clear Undo &buffer", .tag = 322, .rule = R::CanUndoOrRedo},
    {.id = "mnuRepeat",
     .caption = "Repeat",
     .tag = 323,
     .rule = R::Repeatable,
     .toolbarKey = "Repeat"},
    {.id = "mnuECut",
     .caption = "Cu&t",
     .shortcut = "Ctrl+X",
     .tag = 324,
     .rule = R::Selection,
     .toolbarKey = "Cut",
     .macroKeys = "^x"},
    {.id = "mnuECopy",
     .caption = "&Copy",
     .shortcut = "Ctrl+C",
     .tag = 325,
     .rule = R::Selection,
     .toolbarKey = "Copy",
     .macroKeys = "^c"},
    {.id = "mnuCopyTo", .caption = "C&opy To...", .tag = 326, .rule = R::Selection},
    {.id = "mnuEAddTo", .caption = "Copy &Append", .tag = 327, .rule = R::Selection},
    {.id = "mnuEPaste",
     .caption = "&Paste",
     .shortcut = "Ctrl+V",
     .tag = 328,
     .rule = R::Clipboard,
     .toolbarKey = "Paste",
     .shiftRuns = "mnuInsertFile"},
    {.id = "mnuInsertFileName",
     .caption = "File &name",
     .tag = 331,
     .rule = R::FilePath,
     .recordKind = command_kind::InsertFileName},
    {.id = "mnuInsertFile",
     .caption = "&File...",
     .tag = 332,
     .rule = R::Document,
     .recordKind = command_kind::InsertFile},
    {.id = "mnuInsertTime",
     .caption = "&Time",
     .shortcut = "Ctrl+F5",
     .tag = 333,
     .rule = R::Document,
     .recordKind = command_kind::InsertTime},
    {.id = "mnuInsertShortDate",
     .caption = "&Short Date",
     .tag = 334,
     .rule = R::Document,
     .recordKind = command_kind::InsertShortDate},
    {.id = "mnuInsertLongDate",
     .caption = "&Long Date",
     .tag = 335,
     .rule = R::Document,
     .recordKind = command_kind::InsertLongDate},
    {.id = "mnuSelWord", .caption = "&Word", .shortcut = "Ctrl+W", .tag = 336, .rule = R::Text},
    {.id = "mnuSelPara",
     .caption = "&Para      \tCtrl+Alt+P",
     .shortcut = "Ctrl+Alt+P; Shift+Alt+P",
     .tag = 337,
     .rule = R::Text},
    {.id = "mnuESelectAll", .caption = "&All", .shortcut = "Ctrl+A", .tag = 338, .rule = R::Text},
    {.id = "mnuAllCaps",
     .caption = "&Uppercase      ",
     .shortcut = "Ctrl+U",
     .tag = 339,
     .rule = R::Selection,
     .toolbarKey = "Uppercase",
     .macroKeys = "^u"},
    {.id = "mnuFirstCap",
     .caption = "&Capitalize",
     .shortcut = "Ctrl+B",
     .tag = 340,
     .rule = R::Selection,
     .toolbarKey = "Capitalize",
     .macroKeys = "^b"},
    {.id = "mnuAllSmall",
     .caption = "&Lowercase",
     .shortcut = "Ctrl+L",
     .tag = 341,
     .rule = R::Selection,
     .toolbarKey = "Lowercase",
     .macroKeys = "^l"},
    {.id = "mnuInvertCase", .caption = "&Invert case", .tag = 342, .rule = R::Selection},
    {.id = "mnuTranspose",
     .caption = "&Swap Letters",
     .shortcut = "Ctrl+D",
     .tag = 343,
     .rule = R::TextNoSelection},
    {.id = "mnuSShowCaret", .caption = "&Show Caret", .tag = 355, .rule = R::Document},
    {.id = "tbDelete", .rule = R::Selection, .toolbarKey = "Delete", .macroKeys = "{DEL}"},
};

} // namespace

// The span views a constant array with static storage, so it stays valid for the whole run and
// nothing is copied.
std::span<const CommandRow> editingCommandRows() {
    return rows;
}

QString repeatCaption(const CommandRegistry& commands, int kind, const LanguageStrings* strings) {
    // Kind 0 gets the plain caption without a search of the rows.
    if (kind == 0)
        return uiText(strings, text::Repeat);
    // Two cases fall back to the plain caption: no row has this kind, or its row names no
    // repeatCaption. The row of command_kind::Indent does name one, text::RepeatIndent, so after
    // an indent the item shows that text instead.
    const CommandRow* row = commands.findByRecordKind(kind);
    return uiText(strings,
                  text::Id(row && row->repeatCaption ? row->repeatCaption : int(text::Repeat)));
}

// The handlers outlive this call. They hold copies of the context, but its members are references
// and pointers, so the session, host, settings and the rest must live as long as the registry can
// run a command. The registry must already contain the rows of editingCommandRows(), since the
// insertions look theirs up here.
void bindEditingCommands(CommandRegistry& commands, const EditingCommandsContext& c) {
    using Handler = std::function<void(RichTextBox&, const CommandCall&)>;
    // Every command here works on the active document's text, which must be there when it runs.
    auto bindText = [&commands, c](QAnyStringView id, Handler handler) {
        // The wrapper does the checks that each handler would otherwise repeat, and the handler
        // then gets a text box that exists. The active document is looked up at each call, so one
        // binding serves whichever document is active at that moment.
        commands.bind(id, [c, handler](const CommandCall& call) {
            // Slot 0 means that no document is active; the host is then not asked for a text box.
            const int slot = c.session.activeDocument;
            RichTextBox* text = slot ? c.host.textBox(slot) : nullptr;
            // The order matters: the record is read only once a text box was found, which also
            // means that the slot is not 0.
            if (!text || c.session.documents.record(slot).closed)
                return;
            // The focus moves before the handler runs. Delete depends on this, because it sends a
            // key press instead of editing the text itself.
            c.host.focusWindow(slot);
            handler(*text, call);
        });
    };
    // The sound setting is read at each beep, so a change applies at once without binding again.
    auto beep = [c] {
        if (c.settings.get(keys::GeneralSound))
            c.prompts.beep();
    };
    auto smart = [c] { return c.settings.get(keys::EditSmartCutPaste) != 0; };
    // The written return type keeps this a reference; without it the lambda would return a copy
    // and undo would work on that. Call it only inside a handler, where bindText has made sure
    // that there is an active document.
    auto history = [c]() -> UndoHistory& {
        return c.session.documents.history(c.session.activeDocument);
    };
    auto selection = [](const RichTextBox& text) {
        return Selection{text.selStart(), text.selLength()};
    };

    // The scope object lives until the handler returns, so both the undo and the interface update
    // run inside it. Redo does the same.
    bindText(u"mnuUndo", [c, history](RichTextBox& text, const CommandCall&) {
        TextLoadingScope loading(c.session);
        history().undo(text);
        c.host.updateInterfaceState(QStringLiteral("SelChange"));
    });
    bindText(u"mnuRedo", [c, history](RichTextBox& text, const CommandCall&) {
        TextLoadingScope loading(c.session);
        history().redo(text);
        c.host.updateInterfaceState(QStringLiteral("SelChange"));
    });
    // The history is cleared only on an explicit Yes; any other answer leaves it as it was. The
    // beep comes before the question, not after it.
    bindText(u"mnuEClear", [c, beep, history, selection](RichTextBox& text, const CommandCall&) {
        beep();
        const QString warning = uiText(c.strings, text::ClearUndoWarning);
        if (c.prompts.messageBox(warning, style::Exclamation + style::YesNo) != answer::Yes)
            return;
        // The selection is read after the answer, so the reset history starts from the selection
        // as it is now.
        history().reset(true, selection(text));
        c.host.updateInterfaceState(QStringLiteral("SelChange"));
    });
    // The registry is captured by reference, not copied: the performers of the insertions are
    // added further down, after this binding, and Repeat must see the registry as it is when the
    // command runs.
    bindText(u"mnuRepeat", [c, &commands](RichTextBox&, const CommandCall&) {
        commands.perform(c.lastCommand.record());
    });

    // This is handed to the cut and copy functions instead of being called here, so they decide
    // when the listeners hear of a copy and with which text.
    auto tellCopied = [c](const QString& text) { c.copied.notify(text); };
    // The smart cut and paste setting is read at each run, as it is for Paste. A cut that reports
    // failure gives a beep and no message.
    bindText(u"mnuECut", [c, beep, smart, tellCopied](RichTextBox& text, const CommandCall&) {
        if (!cutSelection(text, c.clipboard, smart(), tellCopied))
            beep();
    });
    // The interface update runs after a failed copy as well as after a successful one.
    bindText(u"mnuECopy", [c, beep, tellCopied](RichTextBox& text, const CommandCall&) {
        if (!copySelection(text, c.clipboard, tellCopied))
            beep();
        c.host.updateInterfaceState(QStringLiteral("SelChange"));
    });
    bindText(u"mnuEPaste", [c, beep, smart](RichTextBox& text, const CommandCall&) {
        if (!pasteText(text, c.clipboard, smart()))
            beep();
    });
    bindText(u"mnuEAddTo",
             [c](RichTextBox& text, const CommandCall&) { copyAppend(text, c.clipboard); });
    bindText(u"mnuCopyTo", [c, beep](RichTextBox& text, const CommandCall&) {
        // An empty path means that no name was chosen, and the command ends without a beep or a
        // message.
        const QString path = c.files.askSaveName(QString(), uiText(c.strings, text::CopyToTitle));
        if (path.isEmpty())
            return;
        // The result is an error number with 0 for success, so the condition both keeps it and
        // tests it. The number is turned into words for the message.
        if (const int error = copySelectionTo(text, path)) {
            beep();
            c.prompts.messageBox(uiText(c.strings, text::CantComplete) +
                                     errorText(error, c.strings),
                                 style::Critical);
        }
    });

    // The insertions are recorded into a macro but never become the command Repeat performs:
    // the last-command record is filled for the recorder and put back. Run from its menu
    // shortcut (Ctrl+F5) an insertion records nothing itself: the key was recorded and
    // replays it.
    auto recordInsertion = [c](const CommandCall& call, CommandRecord record) {
        if (!c.macros.recording || call.source == CommandSource::Shortcut)
            return;
        // Keep must be made before set, because it has to save the record that it puts back. Its
        // destructor runs at the end of the lambda, after the recorder has read the new record.
        LastCommand::Keep keep(c.lastCommand);
        c.lastCommand.set(record);
        c.macros.record(c.lastCommand.record());
    };
    // Only an inserted file needs a value besides its kind: the path, stored as value 1, where the
    // InsertFile performer reads it. A time or date record carries no text, so playback inserts
    // the current one: a macro recorded at 9:00 and played at 14:30 inserts the time of 14:30.
    auto recordOf = [](int kind, const QString& path = QString()) {
        CommandRecord record;
        record.kind = qint16(kind);
        if (kind == command_kind::InsertFile)
            record.set(1, path);
        return record;
    };

    // The step is recorded once a file is chosen and before it is read. A cancelled dialog
    // therefore records nothing, while a file that fails to load still leaves its step in the
    // macro.
    bindText(u"mnuInsertFile", [c, beep, recordInsertion, recordOf](RichTextBox& text,
                                                                    const CommandCall& call) {
        OpenDialogRequest request;
        request.title = uiText(c.strings, text::InsertFileTitle);
        request.initialFolder = c.files.dialogFolder();
        // The filters and the code page are read from the document options at each run, so the
        // values in force at that moment apply.
        request.filter =
            filterList(c.documentOptions.filters, true, c.documentOptions.backup.extension);
        const QStringList chosen = c.prompts.askOpenFileNames(request);
        if (chosen.isEmpty())
            return;
        // The dialog returns a list, but one run inserts one file: the first.
        const QString path = chosen.first();
        recordInsertion(call, recordOf(command_kind::InsertFile, path));
        c.host.setBusyPointer(true);
        const int error = insertFileText(text, path, *c.documentOptions.ansiCodePage);
        // The busy pointer is put back before the error is looked at, so the message box never
        // opens under it. Code added between the two calls must not return early, since nothing
        // else here resets the pointer.
        c.host.setBusyPointer(false);
        // The message is made of the caption, the path and the error's text; running out of memory
        // adds a second line with its own explanation.
        if (error) {
            beep();
            c.prompts.messageBox(
                uiText(c.strings, text::CantInsert) + path + errorText(error, c.strings) +
                    (error == error::OutOfMemory
                         ? QStringLiteral("\r\n") + uiText(c.strings, text::NotEnoughMemory)
                         : QString()),
                style::Information);
        }
    });
    // A document never saved has no path to insert (played back, the selection stays).
    auto insertFileName = [c](RichTextBox& text) {
        const QString& path = c.session.documents.record(c.session.activeDocument).filePath;
        if (!path.isEmpty())
            text.setSelText(path);
    };
    // These insertions need no input from the user, so one loop can bind them all; inserting a
    // file needs a dialog and stays apart. The clock is read inside each lambda, at the moment of
    // insertion and not at binding.
    const std::pair<int, std::function<void(RichTextBox&)>> insertions[] = {
        {command_kind::InsertTime,
         [](RichTextBox& text) { text.setSelText(timeText(QTime::currentTime())); }},
        {command_kind::InsertShortDate,
         [](RichTextBox& text) { text.setSelText(shortDateText(QDate::currentDate())); }},
        {command_kind::InsertLongDate,
         [](RichTextBox& text) { text.setSelText(longDateText(QDate::currentDate())); }},
        {command_kind::InsertFileName, insertFileName},
    };
    // Each kind is bound twice with the same insert function: as a menu command, which may record
    // itself, and as a performer for playback.
    for (const auto& insertion : insertions) {
        // Named copies: a lambda may not capture structured bindings (C++17 compilers refuse).
        const int kind = insertion.first;
        // The handlers must own their copy of the function, because the array is local and gone
        // once this function returns.
        const std::function<void(RichTextBox&)> insert = insertion.second;
        // The row is used without a test for null, so each kind in the array above needs a row
        // with that recordKind, registered before this runs.
        const CommandRow* row = commands.findByRecordKind(kind);
        bindText(QLatin1String(row->id), [recordInsertion, recordOf, kind,
                                          insert](RichTextBox& text, const CommandCall& call) {
            // Recorded first, then inserted, in the same order as for a file.
            recordInsertion(call, recordOf(kind));
            insert(text);
        });
        // Played back from a macro: the same insertion at the active document's caret.
        commands.performers.add(kind, [c, insert](const CommandRecord&) {
            // Playback goes around bindText and recordInsertion: the focus is not moved and the
            // step is not recorded again. With no text box the step does nothing and does not
            // count as failed.
            if (RichTextBox* text = c.host.textBox(c.session.activeDocument))
                insert(*text);
        });
    }
    // Playback takes the path from the record and shows no dialog. Failure is signalled by an
    // exception and not by the beep and message of the menu command; having no text box is not
    // treated as a failure.
    commands.performers.add(command_kind::InsertFile, [c](const CommandRecord& record) {
        RichTextBox* text = c.host.textBox(c.session.activeDocument);
        if (!text)
            return;
        // A file that cannot be read fails the macro's step: playback asks whether to go on.
        if (insertFileText(*text, record.text(1), *c.documentOptions.ansiCodePage) != 0)
            throw std::runtime_error("the file to insert cannot be read");
    });

    bindText(u"mnuSelWord", [](RichTextBox& text, const CommandCall&) { wordAt(text, 0, true); });
    bindText(u"mnuSelPara", [](RichTextBox& text, const CommandCall&) { selectParagraph(text); });
    bindText(u"mnuESelectAll", [](RichTextBox& text, const CommandCall&) { selectAllText(text); });
    // The four case commands differ only in the CaseChange they pass, so one handler serves them
    // all. A change that reports failure gives a beep.
    const std::pair<const char16_t*, CaseChange> cases[] = {{u"mnuAllCaps", CaseChange::Upper},
                                                            {u"mnuFirstCap", CaseChange::Proper},
                                                            {u"mnuAllSmall", CaseChange::Lower},
                                                            {u"mnuInvertCase", CaseChange::Invert}};
    for (const auto& [id, change] : cases) {
        const CaseChange how = change;
        bindText(id, [c, beep, how](RichTextBox& text, const CommandCall&) {
            if (!changeCase(text, how, c.progress))
                beep();
        });
    }
    bindText(u"mnuTranspose", [](RichTextBox& text, const CommandCall&) { swapLetters(text); });
    bindText(u"mnuSShowCaret", [](RichTextBox& text, const CommandCall&) { showCaret(text); });
    // The test uses the start of the selection. In a text of 10 characters a caret at 9 sends the
    // key and a caret at 10 beeps; a selection that is not empty starts before the end and so
    // sends the key.
    bindText(u"tbDelete", [c, beep](RichTextBox& text, const CommandCall&) {
        // The Delete key, sent and waited for; at the end of the text only a beep.
        if (text.selStart() < text.length())
            c.keys.sendKeys(QStringLiteral("{DEL}"));
        else
            beep();
    });
}

} // namespace zentrel
