// The command table, the toolbar lists and the interface-state event table.
#include "app/menu_layout.h"
#include "app/toolbar_config.h"
#include "settings/settings_store.h"
#include "support/all_commands.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

using namespace zentrel;

// Walks every command row and every menu. The ASSERT-free checks let one run report each bad row,
// with the command id or menu name in the failure text.
TEST(CommandTable, MenusNameOnlyKnownItemsAndTagsAreUnique) {
    QSet<int> tags;
    for (const CommandRow* row : test::allCommands().rows()) {
        const CommandRow& c = *row;
        // Zero means the row has no tag, so it may occur in many rows; a nonzero tag belongs to
        // one command.
        if (c.tag) {
            EXPECT_FALSE(tags.contains(c.tag)) << c.id;
            tags.insert(c.tag);
        }
        // An empty runs text names no other command. The text is dereferenced without a null
        // check, so a row must hold at least "" here. A text that isn't empty must be the id of
        // another row in the same table.
        if (*c.runs) {
            EXPECT_NE(test::allCommands().find(QLatin1String(c.runs)), nullptr) << c.id;
        }
    }
    for (const MenuEntry& m : menuTable())
        for (const char* item : m.items)
            if (QLatin1String(item) != QLatin1String("-")) {
                // A menu item is either a command id or the name of another menu, so a submenu
                // passes through findMenu(). Only "-" is left out, since it stands for neither.
                EXPECT_TRUE(test::allCommands().find(QLatin1String(item)) ||
                            findMenu(QLatin1String(item)))
                    << m.name << " names " << item;
            }
}

// A key shown after a caption's tab is bound, and no key runs two commands.
TEST(CommandTable, ShownShortcutsAreBoundAndNoKeyIsShared) {
    // Maps each key in lower case to the id of the command that holds it. It lives across all
    // rows, so "Ctrl+Y" in one row and "ctrl+y" in a later one count as the same key.
    QMap<QString, QString> owner;
    for (const CommandRow* row : test::allCommands().rows()) {
        const CommandRow& c = *row;
        const QStringList keys = commandShortcuts(c);
        const QString caption = QLatin1String(c.caption);
        // Everything after the tab is the shown key: in "A\tCtrl+Y" the tab is at 1, so mid(2)
        // gives "Ctrl+Y". Without a tab indexOf() gives -1 and the caption promises no key.
        if (const qsizetype tab = caption.indexOf(QLatin1Char('\t')); tab >= 0) {
            // Must end the test on failure, because first() on an empty list is not allowed.
            ASSERT_FALSE(keys.isEmpty()) << c.id;
            EXPECT_EQ(keys.first(), caption.mid(tab + 1)) << c.id;
        }
        // Extra keys that the caption doesn't show are checked too. Each is inserted right after
        // its check, so a key listed twice by one command fails as well.
        for (const QString& key : keys) {
            EXPECT_FALSE(owner.contains(key.toLower()))
                << key.toStdString() << ": " << c.id << " and "
                << owner.value(key.toLower()).toStdString();
            owner.insert(key.toLower(), QLatin1String(c.id));
        }
    }
    // The order matters: the first key is the one compared with the caption, the others are only
    // additional bindings.
    EXPECT_EQ(commandShortcuts(*test::allCommands().find("mnuRedo")),
              QStringList({"Ctrl+Y", "Ctrl+Shift+Z"}));
    // Looked up in lower case, because that is how the map above stores its keys.
    EXPECT_EQ(owner.value("ctrl+alt+p"), "mnuSelPara");
}

// Covers both the buttons shown by default and those merely offered, so a misspelt name in either
// list fails here.
TEST(CommandTable, EveryDefaultToolbarButtonIsACommand) {
    for (const char* list : {DefaultToolbarButtons, DefaultToolbarAvailable})
        for (const ToolbarEntry& e : parseToolbarList(QString::fromLatin1(list)))
            if (!e.separator) {
                // Toolbar lists hold button keys such as "New", not command ids such as "mnuRedo",
                // hence findToolbar() instead of find().
                EXPECT_NE(test::allCommands().findToolbar(e.key), nullptr) << e.key.toStdString();
            }
}

// Loading from a store without values has a side effect: both default lists are saved, and the
// returned entries are those of the button list.
TEST(ToolbarConfig, EmptyStoreWritesBothDefaults) {
    SettingsStore store;
    const auto entries = loadToolbarButtons(store);
    EXPECT_EQ(store.get(keys::ToolbarButtons), DefaultToolbarButtons);
    EXPECT_EQ(store.get(keys::ToolbarAvailable), DefaultToolbarAvailable);
    // Stops before the indexed reads below if the list came back too short.
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "sep1");
    EXPECT_EQ(entries[1].key, "New");
    EXPECT_EQ(entries[1].image, 1);
}

// Parsing and filtering together turn eight items into five. "Frobnicate" is no known command,
// "bad" has no image part and ",3" has no name, so these three vanish. The separators are
// renumbered in order of appearance: "sepA" becomes "sep1" and "sepxyz" becomes "sep2".
TEST(ToolbarConfig, SeparatorsNumberedAndUnknownNamesSkipped) {
    const auto entries = knownToolbarEntries(
        parseToolbarList("sepA,;New,1;Frobnicate,99;sepxyz,;Wrap Long Lines,25;bad;,3;Save,3;"),
        test::allCommands());
    QStringList keys;
    for (const ToolbarEntry& e : entries)
        keys << e.key;
    EXPECT_EQ(keys, QStringList({"sep1", "New", "sep2", "Wrap Long Lines", "Save"}));
    // Index 3 is "Wrap Long Lines", after "sep1", "New" and "sep2"; it is a check button, while
    // "New" at index 1 is not.
    EXPECT_TRUE(entries[3].check);
    EXPECT_FALSE(entries[1].check);
    // Formatting gives back what was parsed, including the empty image part of a separator and the
    // final semicolon.
    EXPECT_EQ(formatToolbarList(parseToolbarList("sep1,;New,1;")), "sep1,;New,1;");
}

// Zero is the answer both for a button that has no tag and for a separator, so callers can't tell
// the two apart by tag.
TEST(ToolbarConfig, ButtonTags) {
    EXPECT_EQ(toolbarButtonTag("New"), 2);
    EXPECT_EQ(toolbarButtonTag("Compare"), 75);
    EXPECT_EQ(toolbarButtonTag("Ascii code"), 0);
    EXPECT_EQ(toolbarButtonTag("sep1"), 0);
}

TEST(InterfaceState, LastDocumentClosedDisablesExactlyItsButtons) {
    InterfaceState state; // what "UnloadProc" is given does not matter: it only disables
    state.hasSelection = true;
    state.clipboardHasText = true;
    const auto changes = toolbarChangesFor(u"UnloadProc", state);
    QSet<QString> disabled;
    for (const ButtonChange& c : changes) {
        // The enabled field is optional. An empty one is not equal to false, so a change that
        // leaves it unset fails here too.
        EXPECT_EQ(c.enabled, false) << c.key.toStdString();
        disabled.insert(c.key);
    }
    // These must have no change at all, not even one that enables them.
    const QStringList untouched = {"New",          "Open",         "Preferences",
                                   "Customize",    "Selector",     "Resource Tab",
                                   "Pasteboard",   "Results",      "Quick Run",
                                   "XTra Manager", "Macro Dialog", "Run Current Macro",
                                   "Find In Files"};
    for (const QString& key : untouched)
        EXPECT_FALSE(disabled.contains(key)) << key.toStdString();
    // Since each change was checked to be a disabling one, being in the set is enough to prove
    // that the button goes off.
    for (const char* key : {"Save", "Paste", "Wrap Long Lines", "Repeat", "Rewrap Text",
                            "Strip Tags", "Compare", "Undo"})
        EXPECT_TRUE(disabled.contains(key)) << key;
}

// Each row asks what one event does to one button in a given state. An expected nullopt means the
// event must leave that button alone, which is different from false.
TEST(InterfaceState, EventsFollowTheDocumentState) {
    struct Row {
        const char* name;
        const char* event;
        InterfaceState state;
        const char* key;
        std::optional<bool> enabled;
    };
    InterfaceState selected;
    selected.hasDocument = selected.hasText = selected.hasSelection = true;
    // Repeatable is set on purpose: "Repeat" must still go off, because no document is open.
    InterfaceState noDocument;
    noDocument.repeatable = true;
    const Row rows[] = {
        {"selection_enables_cut", "SelChange", selected, "Cut", true},
        {"no_selection_disables_cut", "SelChange", InterfaceState{true}, "Cut", false},
        {"new_file_disables_undo", "FileNew", selected, "Undo", false},
        {"new_file_enables_save", "FileOpen", selected, "Save", true},
        {"rebuild_without_document_disables_repeat", "LoadToolbar", noDocument, "Repeat", false},
        {"rebuild_without_document_disables_rewrap", "LoadToolbar", noDocument, "Rewrap Text",
         false},
        {"rebuild_with_text_enables_strip_tags", "LoadToolbar", selected, "Strip Tags", true},
        {"unknown_event_changes_nothing", "Frob", selected, "Cut", std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::optional<bool> found;
        // Changes without an enabled value are passed over, and if a button occurs more than once
        // the last value counts.
        for (const ButtonChange& c : toolbarChangesFor(QString::fromLatin1(r.event), r.state))
            if (c.key == QLatin1String(r.key) && c.enabled)
                found = c.enabled;
        EXPECT_EQ(found, r.enabled);
    }
}

// Sets the other conditions these rules look at but leaves hasDocument off, so a rule that forgets
// to ask for a document gives true and fails. The recording rules are not in the list, since a
// recording can go on without a document.
TEST(InterfaceState, RulesNeedADocument) {
    InterfaceState none;
    none.hasText = none.hasSelection = none.clipboardHasText = none.repeatable = true;
    for (Rule r : {Rule::Document, Rule::Text, Rule::Selection, Rule::Clipboard, Rule::Repeatable,
                   Rule::TextNoSelection, Rule::FilePath})
        EXPECT_FALSE(isEnabled(r, none));
    EXPECT_TRUE(isEnabled(Rule::Always, none));
}

// The macro commands and the recording buttons as the recorder goes idle → recording →
// paused → idle with a macro: the menu rules and the buttons of a toolbar rebuild and of a new
// document agree, and a paused recording keeps its Continue button pressed.
TEST(InterfaceState, MacroCommandsAndButtonsFollowTheRecorder) {
    InterfaceState idle{true};
    InterfaceState recording = idle;
    recording.macroRecording = true;
    recording.macroActions = 2;
    InterfaceState paused = idle;
    paused.macroPaused = true;
    paused.macroActions = 2;
    InterfaceState done = idle;
    done.macroActions = 2;
    // Closing the last document during a recording must not lock the user in: the expected values
    // equal those of the plain recording row.
    InterfaceState noDocumentRecording = recording;
    noDocumentRecording.hasDocument = false;
    // The first five flags are the results of the menu rules; stopButton and pause are also
    // expected of the toolbar buttons. The last two flags concern the toolbar alone.
    struct Row {
        const char* name;
        InterfaceState state;
        bool startStop, pause, stopButton, run, save;
        bool startButton, pauseButtonPressed;
    };
    // Two recorded actions make a macro playable only while not recording, so "paused" can run it
    // but not yet save it. Saving needs the recorder to be idle again.
    const Row rows[] = {
        {"idle_without_macro", idle, true, false, false, false, false, true, false},
        {"recording", recording, true, true, true, false, false, false, false},
        {"paused", paused, false, true, false, true, false, false, true},
        {"idle_with_macro", done, true, false, false, true, true, true, false},
        {"recording_without_document", noDocumentRecording, true, true, true, false, false, false,
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(isEnabled(Rule::MacroRecordToggle, r.state), r.startStop);
        EXPECT_EQ(isEnabled(Rule::Recording, r.state), r.pause);
        EXPECT_EQ(isEnabled(Rule::RecordingNotPaused, r.state), r.stopButton);
        EXPECT_EQ(isEnabled(Rule::PlayableMacro, r.state), r.run);
        EXPECT_EQ(isEnabled(Rule::SavableMacro, r.state), r.save);
        for (const char* event : {"LoadToolbar", "FileNew"}) {
            SCOPED_TRACE(event);
            QMap<QString, ButtonChange> changes;
            // Keyed by button, so the last change wins. A button without a change yields a default
            // entry below, whose empty enabled value equals neither true nor false, so a missing
            // button fails.
            for (const ButtonChange& c : toolbarChangesFor(QString::fromLatin1(event), r.state))
                changes.insert(c.key, c);
            // Unlike the menu command, which toggles and stays enabled during a recording, the
            // start button goes off as soon as recording begins.
            EXPECT_EQ(changes.value("Start Recording").enabled, r.startButton);
            EXPECT_EQ(changes.value("Stop Recording").enabled, r.stopButton);
            EXPECT_EQ(changes.value("Pause/Continue Recording").enabled, r.pause);
            EXPECT_EQ(changes.value("Pause/Continue Recording").pressed, r.pauseButtonPressed);
        }
    }
}
