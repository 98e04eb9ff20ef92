// The command registry: running by id with the rule checked, pop-up twins, the toolbar's
// Shift and Ctrl variants and macro keys, and the rows' consistency.
#include "commands/command_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zentrel {
namespace {

// The table behind the tests: mnuSave names other commands to run under Shift and Ctrl, mnuXCut is
// a twin that runs mnuCut, and mnuUnbound has a toolbar key but gets no handler from the fixture.
constexpr CommandRow rows[] = {
    {.id = "mnuSave",
     .caption = "&Save",
     .shortcut = "Ctrl+S",
     .rule = Rule::Document,
     .toolbarKey = "Save",
     .shiftRuns = "mnuSaveAs",
     .ctrlRuns = "cmdSaveNoBackup"},
    {.id = "mnuSaveAs", .rule = Rule::Document},
    {.id = "cmdSaveNoBackup", .rule = Rule::Document},
    {.id = "mnuCut", .rule = Rule::Selection, .toolbarKey = "Cut", .macroKeys = "^x"},
    {.id = "mnuXCut", .rule = Rule::Selection, .runs = "mnuCut"},
    {.id = "mnuRedo", .shortcut = "Ctrl+Y; Ctrl+Shift+Z"},
    {.id = "mnuUnbound", .toolbarKey = "Unbound"},
};

class CommandRegistryTest : public ::testing::Test {
protected:
    // Rows go in before the handlers because bind() throws for an id that no row declares.
    // mnuXCut, mnuRedo and mnuUnbound are left out of the loop, so tests can look at commands
    // without a handler of their own.
    CommandRegistryTest() {
        registry.addRows(rows);
        registry.setStateProvider([this] { return state; });
        for (const char* id : {"mnuSave", "mnuSaveAs", "cmdSaveNoBackup", "mnuCut"})
            registry.bind(QLatin1String(id), [this, id](const CommandCall& call) {
                // Puts the id that really ran into ran, marked "@bar" when the call came from the
                // toolbar, so one list shows target, source and order.
                ran << QLatin1String(id) + (call.source == CommandSource::Toolbar ? "@bar" : "");
            });
        keys = registry.buttonKeys.subscribe([this](const QString& k) { ran << "keys " + k; });
    }
    CommandRegistry registry;
    InterfaceState state;
    QStringList ran;
    Subscription keys;
};

TEST_F(CommandRegistryTest, RunChecksTheRuleAndTwinsRunTheirTarget) {
    EXPECT_FALSE(registry.run(u"mnuSave")); // no document
    state.hasDocument = true;
    EXPECT_TRUE(registry.run(u"mnuSave"));
    EXPECT_FALSE(registry.run(u"mnuXCut")); // no selection
    state.hasSelection = true;
    EXPECT_TRUE(registry.run(u"mnuXCut"));
    EXPECT_FALSE(registry.run(u"mnuUnbound"));
    EXPECT_FALSE(registry.run(u"mnuNoSuchCommand"));
    // Refused runs leave no trace, and the twin shows up under its target's id.
    EXPECT_EQ(ran, QStringList({"mnuSave", "mnuCut"}));
    EXPECT_TRUE(registry.isBound(u"mnuXCut"));
    EXPECT_FALSE(registry.isBound(u"mnuUnbound"));
}

TEST_F(CommandRegistryTest, ToolbarVariantsAndMacroKeys) {
    state.hasDocument = true;
    registry.runToolbar(u"Save", Qt::ShiftModifier);
    registry.runToolbar(u"Save", Qt::ControlModifier);
    registry.runToolbar(u"Save", Qt::ControlModifier | Qt::ShiftModifier); // neither alone
    registry.runToolbar(u"Save", Qt::NoModifier);
    EXPECT_EQ(ran,
              QStringList({"mnuSaveAs@bar", "cmdSaveNoBackup@bar", "mnuSave@bar", "mnuSave@bar"}));
    ran.clear();
    // A button with a key string records it while a macro records, even with nothing to do.
    registry.runToolbar(u"Cut", Qt::NoModifier);
    state.macroRecording = true;
    // hasSelection is still false, yet the handler of mnuCut runs: a toolbar call does not apply
    // the Selection rule that stops run() above. The key string follows the command in the list.
    registry.runToolbar(u"Cut", Qt::NoModifier);
    EXPECT_EQ(ran, QStringList({"mnuCut@bar", "mnuCut@bar", "keys ^x"}));
}

TEST_F(CommandRegistryTest, RowsAreDeclaredOnceAndBoundOnlyWhenDeclared) {
    EXPECT_THROW(registry.addRows(rows), std::logic_error);
    EXPECT_THROW(registry.bind(u"mnuNotDeclared", [](const CommandCall&) {}), std::logic_error);
    EXPECT_EQ(commandShortcuts(*registry.find(u"mnuRedo")),
              QStringList({"Ctrl+Y", "Ctrl+Shift+Z"}));
    QStringList boundNow;
    Subscription heard =
        registry.bound.subscribe([&](const CommandRow& r) { boundNow << QLatin1String(r.id); });
    registry.bind(u"mnuUnbound", [](const CommandCall&) {});
    // Binding an id that already has a handler is accepted and announced again, first for the row
    // itself and then for the twin that runs it.
    registry.bind(u"mnuCut", [](const CommandCall&) {}); // its twin becomes usable with it
    EXPECT_EQ(boundNow, QStringList({"mnuUnbound", "mnuCut", "mnuXCut"}));
}

} // namespace
} // namespace zentrel
