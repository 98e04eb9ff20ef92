// The File menu's document commands and the per-document switches: their rows and handlers.
#pragma once

#include "commands/command_registry.h"

#include <span>

namespace zentrel {

class DocumentFiles;
class DocumentHost;
class DocumentWindows;
struct DocumentSession;
struct MacroActivity;

std::span<const CommandRow> documentCommandRows();

struct DocumentCommandsContext {
    DocumentSession& session;
    DocumentHost& host;
    DocumentFiles& files;
    DocumentWindows& windows;
    const MacroActivity& macros;
};

// New, Open, Close, Close All, Save (with its button's variants), Save As, Save All, and
// Wrap long lines for the active document.
void bindDocumentCommands(CommandRegistry& commands, const DocumentCommandsContext& context);

} // namespace zentrel
