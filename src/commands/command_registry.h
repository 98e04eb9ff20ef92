// Every command of the program, declared once as a row by the subsystem that owns it, with the
// handler that subsystem binds. Menus, shortcuts, the toolbar, Repeat, macro playback, plug-ins
// and Customize all run commands through here, by their id.
//
//   constexpr CommandRow rows[] = {{.id = "mnuFSave", .caption = "&Save", .shortcut = "Ctrl+S",
//                                   .tag = 305, .rule = Rule::Document, .toolbarKey = "Save",
//                                   .shiftRuns = "mnuFSaveAs", .ctrlRuns = "cmdSaveNoBackup"}};
//   registry.addRows(rows);
//   registry.bind("mnuFSave", [&](const CommandCall&) { windows.save(); });
//   registry.run("mnuFSave");
#pragma once

#include "base/listeners.h"
#include "commands/command_record.h"
#include "commands/interface_state.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <span>
#include <vector>

namespace zentrel {

// What shows a command's menu check mark (and presses its toolbar button).
enum class Check {
    None, // not checkable
    WrapLines,
    ResultsShown,
    SelectorShown,
    PasteboardShown,
    ResourcePaneShown,
    AutoCorrectOn,
    TabStyleTabs,
    TabStyleButtons,
};
bool isChecked(Check check, const InterfaceState& state);

// One command. Rows are written with designated initialisers; fields left out mean "none".
struct CommandRow {
    const char* id;            // stable name: "mnuFSave"; toolbar-only commands start with "tb",
                               // commands without a menu item or button with "cmd"
    const char* caption = "";  // English caption with its mnemonic
    const char* shortcut = ""; // key sequences separated by "; ", the one a menu shows first
    int tag = 0;               // language tag: the caption's id is 5000 + tag
    Rule rule = Rule::Always;
    Check check = Check::None;
    const char* toolbarKey = ""; // the toolbar button's key (also its English tooltip)
    const char* macroKeys = "";  // key string a recording macro gets from the button
    const char* runs = "";       // a pop-up twin: the id whose handler runs
    const char* shiftRuns = "";  // the button clicked with Shift alone runs this id instead
    const char* ctrlRuns = "";   // ... with Ctrl alone
    int recordKind = 0;          // the command-record kind it fills for Repeat and macros
    int repeatCaption = 0;       // the Repeat item's caption (a text id) after that kind
};

// The row's shortcuts as key sequence texts, the shown one first.
QStringList commandShortcuts(const CommandRow& row);

// Shortcut: a menu item's key pressed in a document; the key itself has gone to a recording
// macro, so a recordable command run that way records nothing of its own.
enum class CommandSource { Menu, Toolbar, Macro, Plugin, Program, Shortcut };

// How a command was asked for. Only toolbar clicks carry the keys held; a menu item or its
// shortcut always runs the plain command (the Ctrl of Ctrl+S is not a Ctrl+click on Save).
struct CommandCall {
    CommandSource source = CommandSource::Program;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    bool shiftAlone() const { return held() == Qt::ShiftModifier; }
    bool ctrlAlone() const { return held() == Qt::ControlModifier; }

private:
    Qt::KeyboardModifiers held() const {
        return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    }
};

class CommandRegistry {
public:
    using Handler = std::function<void(const CommandCall&)>;

    // A subsystem's table of rows (kept by reference: static tables); ids are unique.
    void addRows(std::span<const CommandRow> rows);
    // What a command does. A command without a handler is shown disabled.
    void bind(QAnyStringView id, Handler handler);
    // The interface state the rules are checked against.
    void setStateProvider(std::function<InterfaceState()> provider) {
        state_ = std::move(provider);
    }

    const CommandRow* find(QAnyStringView id) const;
    const CommandRow* findToolbar(QAnyStringView key) const;
    const CommandRow* findByRecordKind(int kind) const;
    std::vector<const CommandRow*> rows() const;
    // The id whose handler a row runs (its twin for pop-up rows).
    static QString handlerId(const CommandRow& row);
    bool isBound(QAnyStringView id) const;
    // Bound and its rule holds now.
    bool isEnabled(QAnyStringView id) const;
    InterfaceState state() const;
    // A part that keeps some of the state itself (a tool window's shown flag) adds it here.
    void addStatePart(std::function<void(InterfaceState&)> part) {
        stateParts_.push_back(std::move(part));
    }

    // Runs a command as its menu item or shortcut does; the rule is checked first, because
    // shortcuts work while the menus are closed. False when nothing ran.
    bool run(QAnyStringView id, const CommandCall& call = {CommandSource::Menu});
    // A toolbar click: the row's Shift or Ctrl variant, else the command itself; a button with
    // a macro key string reports it to `buttonKeys` while a macro records.
    bool runToolbar(QAnyStringView key, Qt::KeyboardModifiers modifiers);
    // What a record does when Repeat or macro playback performs it without its dialog, by
    // its kind; the command that fills a kind names it in its row (`recordKind`).
    CommandPerformers performers;
    bool perform(const CommandRecord& record) const { return performers.perform(record); }

    // The key string a toolbar button adds to a recording macro (Cut "^x", Delete "{DEL}"...).
    Listeners<const QString&> buttonKeys;
    // The record of a command performed while a macro records (Strip Tags, Replace All...): the
    // macro takes it as a command action. Commands notify only while a macro records.
    Listeners<const CommandRecord&> recordedCommands;
    // A handler was bound: the menu items and buttons of that row become usable.
    Listeners<const CommandRow&> bound;

private:
    struct Entry {
        const CommandRow* row;
        Handler handler;
    };
    const Entry* entry(QAnyStringView id) const;
    bool runRow(const CommandRow& row, const CommandCall& call, bool checkRule);

    std::vector<Entry> entries_;
    std::function<InterfaceState()> state_;
    std::vector<std::function<void(InterfaceState&)>> stateParts_;
};

} // namespace zentrel
