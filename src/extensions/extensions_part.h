// The external tools in the running program: the user tools, read at start-up and again when
// their settings change; the Quick Run history, read at start-up and written at shutdown; and
// the accessory commands of the Utilities menu. The widgets (the tools' menu items, the Quick
// Run dialog, the input box of "$Prompt(...)") are in ui/, installed by installExtensionsPartUi.
//   ExtensionsPart part(program);       // binds the accessories, adds the steps
//   part.setParameterPrompt(&box);
//   part.runUserTool(2);                // the click of "&2 ..."
//   part.runQuickRun(request);          // the Quick Run dialog's Ok
#pragma once

#include "base/listeners.h"
#include "extensions/quick_run_history.h"
#include "extensions/tool_runner.h"
#include "extensions/user_tools.h"

#include <QList>

namespace zentrel {

struct ProgramContext;

class ExtensionsPart {
public:
    explicit ExtensionsPart(ProgramContext& program);

    const QList<UserToolDefinition>& tools() const { return tools_; }
    // The list of tools changed (the menu follows).
    Listeners<> toolsChanged;

    QuickRunHistory& quickRunHistory() { return history_; }

    // Tool n (1 to the number of tools); false when it did not run.
    bool runUserTool(int n);
    // The command goes into the history, then runs; false when it did not run.
    bool runQuickRun(const ToolRequest& request);

    void setParameterPrompt(ParameterPrompt* prompt) { prompt_ = prompt; }
    ToolRunner& runner() { return runner_; }

private:
    void readTools();

    ProgramContext& program_;
    ToolRunner runner_;
    QList<UserToolDefinition> tools_;
    QuickRunHistory history_;
    ParameterPrompt* prompt_ = nullptr;
    Subscription settingsChanged_;
};

} // namespace zentrel
