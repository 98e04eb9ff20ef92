// Every command row of the program in one registry, without handlers: for tests of the rows.
#pragma once

#include "app/shell_commands.h"
#include "commands/command_registry.h"

namespace zentrel::test {

inline const CommandRegistry& allCommands() {
    static const CommandRegistry* registry = [] {
        auto* r = new CommandRegistry;
        for (std::span<const CommandRow> rows : allCommandRows())
            r->addRows(rows);
        return r;
    }();
    return *registry;
}

} // namespace zentrel::test
