// The accessories of the Utilities menu: which program each starts, and its failure message.
#include "extensions/accessories.h"

#include "base/error_text.h"
#include "base/text_catalogue.h"
#include "extensions/tool_run.h"

#include <QDir>

#include <algorithm>

namespace zentrel {
namespace {

// Turns an accessory into a program call and words its failure. findAccessory takes the configured
// command line when it is not blank; otherwise it walks the accessory's candidate table, with the
// current desktop's programs moved to the front, and takes the first one findProgram can locate.
// The resulting AccessoryCall carries a tool call, a failure, or the request to show the
// Pasteboard, so a caller looks at these before handing it to startAccessory.
// accessoryFailureMessage words a failure from either step.
constexpr AccessoryCandidate characterMaps[] = {
    {"gucharmap", "GNOME:MATE:XFCE:X-Cinnamon:Unity:Budgie", "--font=", false},
    {"kcharselect", "KDE", "", false},
    {"gnome-characters", "GNOME", "", false},
};

// On KDE both of its names are tried in turn, so systemsettings wins where systemsettings5 is
// installed too.
constexpr AccessoryCandidate controlPanels[] = {
    {"gnome-control-center", "GNOME:Unity", "", false},
    {"systemsettings", "KDE", "", false},
    {"systemsettings5", "KDE", "", false},
    {"xfce4-settings-manager", "XFCE", "", false},
    {"mate-control-center", "MATE", "", false},
    {"cinnamon-settings", "X-Cinnamon", "", false},
    {"budgie-control-center", "Budgie", "", false},
    {"lxqt-config", "LXQt", "", false},
};

// xdg-open opens the folder in the file manager the user chose; the others stand in where it
// is missing.
constexpr AccessoryCandidate fileManagers[] = {
    {"xdg-open", "*", "", true},      {"nautilus", "GNOME:Unity", "", true},
    {"dolphin", "KDE", "", true},     {"nemo", "X-Cinnamon", "", true},
    {"caja", "MATE", "", true},       {"thunar", "XFCE", "", true},
    {"pcmanfm-qt", "LXQt", "", true}, {"pcmanfm", "LXDE", "", true},
};

// The entries without a desktop are never moved forward. On XFCE the order becomes galculator,
// gnome-calculator, kcalc, mate-calc, then the last four as they stand here.
constexpr AccessoryCandidate calculators[] = {
    {"gnome-calculator", "GNOME:Unity:Budgie:X-Cinnamon", "", false},
    {"kcalc", "KDE", "", false},
    {"mate-calc", "MATE", "", false},
    {"galculator", "XFCE:LXDE:LXQt", "", false},
    {"qalculate-gtk", "", "", false},
    {"qalculate-qt", "", "", false},
    {"speedcrunch", "", "", false},
    {"xcalc", "", "", false},
};

// The current desktop's own programs come first, then all in the table's order.
bool firstOnThisDesktop(const AccessoryCandidate& candidate, const QStringList& desktops) {
    const QString own = QString::fromLatin1(candidate.desktop);
    // Tested before the names are compared, so such a program comes first even when the desktop
    // variable is empty.
    if (own == QLatin1String("*"))
        return true;
    // Whole names are compared, without regard to case: "GNOME:Unity" matches a desktop list of
    // "ubuntu:GNOME". An empty desktop field gives no names and so no match.
    for (const QString& name : own.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (desktops.contains(name, Qt::CaseInsensitive))
            return true;
    return false;
}

// The configured command line with "$Dir" and "$Font" as values.
CommandPieces configuredPieces(const QString& configured, const AccessoryContext& context) {
    // For "app $Dir/x" the pieces are "app ", the folder as a value, and "/x". Only the configured
    // text is scanned, so a folder whose own name contains "$Font" is not replaced again.
    CommandPieces pieces;
    const QStringView text(configured);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView rest = text.mid(i);
        const QString* value = nullptr;
        qsizetype length = 0;
        if (rest.startsWith(u"$Dir", Qt::CaseInsensitive)) {
            value = &context.folder;
            length = 4;
        } else if (rest.startsWith(u"$Font", Qt::CaseInsensitive)) {
            value = &context.fontFamily;
            length = 5;
        }
        if (!value)
            continue;
        pieces.append(CommandPiece{text.mid(start, i - start).toString(), false});
        pieces.append(CommandPiece{*value, true});
        // The loop's own ++i supplies the last step. With "$Dir" at index 4, i becomes 7 and start
        // becomes 8, the first character after the name.
        i += length - 1;
        start = i + 1;
    }
    pieces.append(CommandPiece{text.mid(start).toString(), false});
    return pieces;
}

AccessoryCall failedCall(int errorNumber, const QString& detail) {
    AccessoryCall call;
    call.failure = ToolStartFailure{errorNumber, detail};
    return call;
}

AccessoryCall configuredCall(const QString& configured, const AccessoryContext& context,
                             const LanguageStrings* strings) {
    const CommandWords words = splitCommandWords(configuredPieces(configured, context));
    // This has to come before the first word is taken, because an open quote leaves the word list
    // empty. Error number 0 makes the message show the detail without a system error text.
    if (words.quoteLeftOpen)
        return failedCall(0, uiText(strings, text::QuoteNotClosed));
    // value(0) gives an empty string when there are no words, where at(0) would require one.
    const QString first = words.words.value(0);
    const FoundProgram program = findProgram(first, {}, context.searchPath);
    if (program.errorNumber)
        return failedCall(program.errorNumber, first);
    AccessoryCall call;
    call.call.program = program.path;
    call.call.arguments = words.words.mid(1);
    // The text keeps "$Dir" and "$Font" as the user wrote them; the arguments hold the replaced
    // values.
    call.call.commandText = configured;
    return call;
}

} // namespace

const Setting<SettingForm::Text>& accessorySetting(Accessory accessory) {
    switch (accessory) {
    case Accessory::ClipboardViewer:
        return keys::UtilitiesClipboardViewer;
    case Accessory::CharacterMap:
        return keys::UtilitiesCharacterMap;
    case Accessory::ControlPanel:
        return keys::UtilitiesControlPanel;
    case Accessory::Explorer:
        return keys::UtilitiesExplorer;
    case Accessory::Calculator:
        // Calculator leaves the switch for the return below, so the function has a result on every
        // path.
        break;
    }
    return keys::UtilitiesCalculator;
}

std::span<const AccessoryCandidate> accessoryCandidates(Accessory accessory) {
    switch (accessory) {
    case Accessory::ClipboardViewer:
        // findAccessory takes an empty table as the sign to show the Pasteboard.
        return {};
    case Accessory::CharacterMap:
        return characterMaps;
    case Accessory::ControlPanel:
        return controlPanels;
    case Accessory::Explorer:
        return fileManagers;
    case Accessory::Calculator:
        break;
    }
    return calculators;
}

AccessoryContext AccessoryContext::ofThisProcess() {
    AccessoryContext context;
    context.folder = QDir::currentPath();
    context.desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    context.searchPath = qEnvironmentVariable("PATH");
    return context;
}

AccessoryCall findAccessory(Accessory accessory, const QString& configured,
                            const AccessoryContext& context, const LanguageStrings* strings) {
    if (!configured.trimmed().isEmpty())
        return configuredCall(configured.trimmed(), context, strings);
    const auto candidates = accessoryCandidates(accessory);
    if (candidates.empty()) {
        AccessoryCall call;
        call.showPasteboard = true;
        return call;
    }
    // A copy, since the tables are constant and the order depends on the desktop.
    std::vector<AccessoryCandidate> ordered(candidates.begin(), candidates.end());
    const QStringList desktops = context.desktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // The stable form keeps the table's order inside both groups. For file managers on KDE that
    // gives xdg-open, dolphin, nautilus, nemo and so on.
    std::stable_partition(ordered.begin(), ordered.end(), [&](const AccessoryCandidate& c) {
        return firstOnThisDesktop(c, desktops);
    });
    QStringList names;
    for (const AccessoryCandidate& candidate : ordered) {
        const QString name = QString::fromLatin1(candidate.program);
        // Collected before the search, so that a failure can list every program that was tried.
        names.append(name);
        const FoundProgram program = findProgram(name, {}, context.searchPath);
        if (program.errorNumber)
            continue;
        AccessoryCall call;
        call.call.program = program.path;
        // Tests the option's first character, so "" adds nothing. Option and family form one list
        // entry, such as "--font=DejaVu Sans", and the space needs no quoting.
        if (*candidate.fontOption && !context.fontFamily.isEmpty())
            call.call.arguments.append(QLatin1String(candidate.fontOption) + context.fontFamily);
        if (candidate.takesFolder)
            call.call.arguments.append(context.folder.isEmpty() ? QDir::currentPath()
                                                                : context.folder);
        call.call.commandText = name;
        return call;
    }
    return failedCall(error::FileNotFound,
                      uiText(strings, text::NoAccessoryProgram) + names.join(QStringLiteral(", ")) +
                          uiText(strings, text::AccessorySettingHint) +
                          QLatin1String(accessorySetting(accessory).key) + QLatin1Char('.'));
}

ToolStartFailure startAccessory(const AccessoryCall& call) {
    return startDetachedTool(call.call);
}

QString accessoryFailureMessage(Accessory accessory, const ToolStartFailure& failure,
                                const LanguageStrings* strings) {
    // Indexed by the enum's value, so the order must stay that of Accessory; a new accessory needs
    // its sentence at the same position.
    static constexpr text::Id sentences[] = {
        text::CantExecuteClipboardViewer, text::CantExecuteCharacterMap,
        text::CantExecuteControlPanel, text::CantExecuteExplorer, text::CantExecuteCalculator};
    QString message = uiText(strings, sentences[static_cast<int>(accessory)]);
    if (failure.errorNumber)
        message += errorText(failure.errorNumber, strings);
    if (!failure.detail.isEmpty())
        message += QStringLiteral("\r\n") + failure.detail;
    return message;
}

} // namespace zentrel
