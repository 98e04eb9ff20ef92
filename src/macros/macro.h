// A keyboard macro: its actions (keys and commands) and the twenty command records they use.
//
// A MacroAction is three signed 16-bit numbers, as the macro files store them:
//   kind 1, key action:     second = shift state (1 Shift + 2 Ctrl + 4 Alt), third = a Windows
//                           virtual-key code (1..399), or a typed character: its code in the
//                           ANSI code page + 400 (401..655)
//   kind 2, command action: second = record slot 1..20, third = 0
//   kind 0, no action:      skipped
// The n-th command action of a macro refers to slot n, so a macro holds at most twenty
// command actions and every file block carries exactly twenty records.
#pragma once

#include "commands/command_record.h"

#include <QList>
#include <QtGlobal>

#include <array>

namespace zentrel {

namespace action_kind {
inline constexpr qint16 None = 0;
inline constexpr qint16 Key = 1;
inline constexpr qint16 Command = 2;
} // namespace action_kind

// Shift-state bits of a key action.
namespace shift_state {
inline constexpr qint16 Shift = 1;
inline constexpr qint16 Ctrl = 2;
inline constexpr qint16 Alt = 4;
} // namespace shift_state

inline constexpr int MaxMacroActions = 3000;
inline constexpr int MacroRecordSlots = 20;
// A key action's third value above this is a typed character (its ANSI code + 400).
inline constexpr int TypedCharacterBase = 400;

struct MacroAction {
    qint16 kind = action_kind::None;
    qint16 second = 0;
    qint16 third = 0;
    friend bool operator==(const MacroAction&, const MacroAction&) = default;
};

struct Macro {
    QList<MacroAction> actions;                          // at most MaxMacroActions
    std::array<CommandRecord, MacroRecordSlots> records; // slot n is records[n - 1]

    bool isEmpty() const { return actions.isEmpty(); }
    friend bool operator==(const Macro&, const Macro&) = default;
};

// Why an action cannot be played, or empty: a kind other than 0, 1 and 2, a shift state
// outside 0..7, a key code outside 1..399 and 401..655, a record slot outside 1..20.
QString macroActionFault(const MacroAction& action);

} // namespace zentrel
