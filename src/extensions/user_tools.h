// The user tools of the Utilities menu: what the user defined for each (read from and written
// to the "Utilities" section of the settings), and the menu captions they get.
//   QList<UserToolDefinition> tools = readUserTools(settings);   // at start-up
//   UserToolMenu menu = userToolMenu(tools);                      // entries "&1 Grep" ...
//   writeUserTools(settings, edited);                             // Customize's OK
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zentrel {

class LanguageStrings;
class SettingsStore;

// The bits of a tool's flags.
namespace toolflag {
inline constexpr int DosCommand = 1;    // runs through the command shell
inline constexpr int CaptureOutput = 2; // its output becomes a new document
inline constexpr int All = DosCommand | CaptureOutput;
} // namespace toolflag

// The settings hold twenty tools ("mc1" .. "mc20"); a 21st cannot be stored.
inline constexpr int MaxUserTools = 20;

struct UserToolDefinition {
    QString menuText;
    QString command;       // a program and its arguments, or a command for the shell
    QString initialFolder; // empty: the program's current folder
    QString parameters;    // the template with $File, $Sel, $Prompt(...) ...
    int flags = 0;         // toolflag bits
    bool dosCommand() const { return flags & toolflag::DosCommand; }
    bool captureOutput() const { return flags & toolflag::CaptureOutput; }
    friend bool operator==(const UserToolDefinition&, const UserToolDefinition&) = default;
};

// Tools 1, 2, ... up to the first whose "mc" key is missing or empty (at most 20). Flags keep
// only their two bits.
QList<UserToolDefinition> readUserTools(const SettingsStore& settings);
// Stores tools 1..n (at most 20) and deletes the five keys of every number above n. A tool
// with an empty menu text would end the stored list and lose the tools after it, so it is
// stored under its command's file name (or "New utility" when it has no command).
void writeUserTools(SettingsStore& settings, const QList<UserToolDefinition>& tools,
                    const LanguageStrings* strings = nullptr);

struct UserToolMenu {
    bool separatorShown = false; // item 0, shown once at least one tool exists
    QStringList captions;        // item n: "&" + n + " " + menu text without outer spaces
};
UserToolMenu userToolMenu(const QList<UserToolDefinition>& tools);

} // namespace zentrel
