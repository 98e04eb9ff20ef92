// Binds the Search menu's Find, Find Previous, Find Next and Replace to the search commands and
// the two modeless dialogs, and registers Repeat's performers for Find and Replace All.
#pragma once

#include "commands/command_record.h"
#include "commands/macro_activity.h"
#include "documents/document_session.h"
#include "documents/document_windows.h"
#include "search/search_histories.h"
#include "search/search_request.h"

namespace zentrel {

class CommandRegistry;
class LanguageStrings;
class SettingsStore;
class Shell;
class SearchCommands;
class UserPrompts;

struct SearchBindingContext {
    DocumentSession& session;
    UserPrompts& prompts;
    const SettingsStore& settings;
    const MacroActivity& macros;
    SearchRequest& lastSearch;
    LastCommand& lastCommand;
    SearchHistories& histories;
    const LanguageStrings* strings = nullptr; // the selected library: messages and dialogs
};

// The search state lives as long as the window. The returned commands take the macro
// recorder's RecordCommand hook.
SearchCommands& bindSearchCommands(CommandRegistry& commands, Shell& shell,
                                   const SearchBindingContext& context);

} // namespace zentrel
