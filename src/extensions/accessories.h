// The five accessories at the top of the Utilities menu: clipboard viewer, character map,
// control panel (the desktop's settings), explorer (the file manager on a folder) and
// calculator. Each is the program its setting names (section "Utilities", keys below), or
// else the first of a list of the desktops' own programs found on $PATH, the current
// desktop's first. The clipboard viewer is the editor's own Pasteboard unless a program is set.
//   AccessoryCall call = findAccessory(Accessory::Calculator, settings.text(key), context);
//   if (call.showPasteboard) ... else if (!call.ok() || (f = startAccessory(call)).failed())
//       beep, then accessoryFailureMessage(Accessory::Calculator, f, strings), critical icon
#pragma once

#include "extensions/tool_call.h"
#include "settings/setting_keys.h"

#include <QString>
#include <QStringList>

#include <span>

namespace zentrel {

class LanguageStrings;

enum class Accessory { ClipboardViewer, CharacterMap, ControlPanel, Explorer, Calculator };

// The setting that names the accessory's program: a command line in which "$Dir" stands for
// the folder to show and "$Font" for the active document's font, each one argument. Empty:
// the program is looked for.
const Setting<SettingForm::Text>& accessorySetting(Accessory accessory);

// The programs looked for, in this order once the current desktop's own are put first.
struct AccessoryCandidate {
    const char* program;
    const char* desktop;    // the $XDG_CURRENT_DESKTOP names it belongs to, ":"-separated;
                            // "*": first on every desktop; "": none in particular
    const char* fontOption; // the option that gives it a font ("--font=") or ""
    bool takesFolder;       // the folder to show goes last on its command line
};
std::span<const AccessoryCandidate> accessoryCandidates(Accessory accessory);

struct AccessoryContext {
    QString folder;     // the file manager's folder: the active document's, or the current one
    QString fontFamily; // the active document's font; empty when no document is open
    QString desktop;    // $XDG_CURRENT_DESKTOP (names separated by ":")
    QString searchPath; // $PATH

    // The current folder, $XDG_CURRENT_DESKTOP and $PATH of this process.
    static AccessoryContext ofThisProcess();
};

struct AccessoryCall {
    bool showPasteboard = false; // the clipboard viewer without a program of its own
    ToolCall call;
    ToolStartFailure failure; // no program to start
    bool ok() const { return !failure.failed(); }
};

// The program to start and its arguments. The configured command wins; a missing program it
// names is a failure (53), as is finding none of the candidates.
AccessoryCall findAccessory(Accessory accessory, const QString& configured,
                            const AccessoryContext& context,
                            const LanguageStrings* strings = nullptr);

// Starts it without waiting, reading from the null device.
ToolStartFailure startAccessory(const AccessoryCall& call);

// "Can't execute Calculator." and the others, then the error's text and the detail, each on a
// line of its own.
QString accessoryFailureMessage(Accessory accessory, const ToolStartFailure& failure,
                                const LanguageStrings* strings = nullptr);

} // namespace zentrel
