// The external tools' commands, start-up and shutdown steps and settings listener.
#include "extensions/extensions_part.h"

#include "base/startup_steps.h"
#include "commands/command_registry.h"
#include "documents/document_host.h"
#include "documents/program_context.h"
#include "settings/settings_store.h"

namespace zentrel {
namespace {

struct AccessoryCommand {
    const char16_t* id;
    Accessory accessory;
};

constexpr AccessoryCommand accessoryCommands[] = {
    {u"mnuUtilClipView", Accessory::ClipboardViewer},
    {u"mnuUtilCharMap", Accessory::CharacterMap},
    {u"mnuUtilsControl", Accessory::ControlPanel},
    {u"mnuUtilsExplorer", Accessory::Explorer},
    {u"mnuUCalc", Accessory::Calculator},
};

} // namespace

ExtensionsPart::ExtensionsPart(ProgramContext& program)
    : program_(program),
      runner_(ToolRunnerContext{program.session, program.host, program.windows, program.prompts,
                                program.clipboard, program.progress, program.settings,
                                program.documentOptions, program.strings}) {
    for (const AccessoryCommand& command : accessoryCommands) {
        const Accessory accessory = command.accessory;
        program.commands.bind(QStringView(command.id), [this, accessory](const CommandCall&) {
            runner_.startAccessory(accessory);
        });
    }
    // The clipboard viewer is the Pasteboard while no program is named for it.
    runner_.showPasteboard = [&commands = program.commands] {
        if (!commands.isBound(u"mnuWPasteboard"))
            return false;
        if (!commands.state().pasteboardShown)
            commands.run(u"mnuWPasteboard");
        return true;
    };

    program.steps.add(StartupPhase::ReadSettings, QStringLiteral("the user tools and Quick Run"),
                      [this] {
                          readTools();
                          history_ = QuickRunHistory::read(program_.settings);
                      });
    program.steps.addShutdown(QStringLiteral("the Quick Run history"),
                              [this] { history_.write(program_.settings); });
    // Customize writes the tools while the program runs (so may another instance's Customize,
    // read with the file): the menu follows whenever the stored list is another.
    settingsChanged_ =
        program.settings.keyChanged.subscribe([this](const QString& section, const QString&) {
            if (section.compare(QLatin1String(lists::UtilityCaptions.section),
                                Qt::CaseInsensitive) == 0)
                readTools();
        });
}

void ExtensionsPart::readTools() {
    QList<UserToolDefinition> tools = readUserTools(program_.settings);
    if (tools == tools_)
        return;
    tools_ = std::move(tools);
    toolsChanged.notify();
}

bool ExtensionsPart::runUserTool(int n) {
    if (n < 1 || n > tools_.size())
        return false;
    // A copy: the list may be read again while the tool's prompt is open.
    const UserToolDefinition tool = tools_.at(n - 1);
    return runner_.run(ToolRequest::ofUserTool(tool), prompt_);
}

bool ExtensionsPart::runQuickRun(const ToolRequest& request) {
    history_.add(request.command);
    ToolRequest quickRun = request;
    quickRun.origin = ToolOrigin::QuickRun;
    return runner_.run(quickRun, prompt_);
}

} // namespace zentrel
