// The command registry: rows, handlers, performers and running by id.
#include "commands/command_registry.h"

#include <stdexcept>

namespace zentrel {

// Keeps the command rows in the order they were added, attaches handlers to them and runs them by
// id or toolbar key. A row must be added before bind names it, or bind throws. To run a command,
// its row is found, handlerId gives the entry whose handler is called, and the row's own rule is
// tested against freshly collected state. Lookups scan the entries and return the first match.
bool isChecked(Check check, const InterfaceState& s) {
    switch (check) {
    case Check::None:
        return false;
    case Check::WrapLines:
        return s.hasDocument && s.wrapLines;
    case Check::ResultsShown:
        return s.resultsShown;
    case Check::SelectorShown:
        return s.selectorShown;
    case Check::PasteboardShown:
        return s.pasteboardShown;
    case Check::ResourcePaneShown:
        return s.resourcePaneShown;
    case Check::AutoCorrectOn:
        return s.autoCorrectOn;
    case Check::TabStyleTabs:
        return !s.tabsAsButtons;
    case Check::TabStyleButtons:
        return s.tabsAsButtons;
    }
    return false;
}

QStringList commandShortcuts(const CommandRow& row) {
    QStringList keys;
    // Splitting an empty shortcut yields one empty piece, which the test below drops, so such a
    // row gives an empty list.
    for (const QString& key : QString::fromLatin1(row.shortcut).split(QStringLiteral("; ")))
        if (!key.trimmed().isEmpty())
            keys << key.trimmed();
    return keys;
}

void CommandRegistry::addRows(std::span<const CommandRow> rows) {
    for (const CommandRow& row : rows) {
        // Looked up before each row is added, so a duplicate within the same table is caught too.
        // Rows added before the throw stay registered.
        if (find(QString::fromLatin1(row.id)))
            throw std::logic_error(std::string("command declared twice: ") + row.id);
        entries_.push_back({&row, {}});
    }
}

const CommandRegistry::Entry* CommandRegistry::entry(QAnyStringView id) const {
    for (const Entry& e : entries_)
        if (QAnyStringView::equal(id, QLatin1String(e.row->id)))
            return &e;
    return nullptr;
}

void CommandRegistry::bind(QAnyStringView id, Handler handler) {
    auto* e = const_cast<Entry*>(entry(id));
    if (!e)
        throw std::logic_error("handler bound to an undeclared command: " +
                               id.toString().toStdString());
    // Stored before the listeners are told, so one that asks isBound() already sees the new
    // handler.
    e->handler = std::move(handler);
    // Twins that run this handler become usable with it.
    for (const Entry& other : entries_)
        if (QAnyStringView::equal(handlerId(*other.row), id))
            bound.notify(*other.row);
}

const CommandRow* CommandRegistry::find(QAnyStringView id) const {
    const Entry* e = entry(id);
    return e ? e->row : nullptr;
}

const CommandRow* CommandRegistry::findToolbar(QAnyStringView key) const {
    // Rows without a button hold an empty toolbarKey, so an empty key would match the first of
    // them.
    if (key.isEmpty())
        return nullptr;
    for (const Entry& e : entries_)
        if (QAnyStringView::equal(key, QLatin1String(e.row->toolbarKey)))
            return e.row;
    return nullptr;
}

const CommandRow* CommandRegistry::findByRecordKind(int kind) const {
    // 0 is what rows that fill no record hold, so it must not match one.
    if (kind == 0)
        return nullptr;
    for (const Entry& e : entries_)
        if (e.row->recordKind == kind)
            return e.row;
    return nullptr;
}

std::vector<const CommandRow*> CommandRegistry::rows() const {
    std::vector<const CommandRow*> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_)
        out.push_back(e.row);
    return out;
}

QString CommandRegistry::handlerId(const CommandRow& row) {
    // Follows one step only: if the row named in runs has a runs of its own, that is not followed.
    return QLatin1String(*row.runs ? row.runs : row.id);
}

bool CommandRegistry::isBound(QAnyStringView id) const {
    const CommandRow* row = find(id);
    if (!row)
        return false;
    // For a twin the target's handler counts, so the twin needs none of its own. A runs id that is
    // not declared gives false.
    const Entry* target = entry(handlerId(*row));
    return target && target->handler;
}

InterfaceState CommandRegistry::state() const {
    // Without a provider the parts start from a default state. They run in the order they were
    // added, so a later part can overwrite what an earlier one set.
    InterfaceState s = state_ ? state_() : InterfaceState{};
    for (const auto& part : stateParts_)
        part(s);
    return s;
}

bool CommandRegistry::isEnabled(QAnyStringView id) const {
    const CommandRow* row = find(id);
    // The rule is the row's own, even when the handler is its twin's. State is collected only for
    // a bound command.
    return row && isBound(id) && zentrel::isEnabled(row->rule, state());
}

bool CommandRegistry::runRow(const CommandRow& row, const CommandCall& call, bool checkRule) {
    const Entry* target = entry(handlerId(row));
    if (!target || !target->handler)
        return false;
    if (checkRule && !zentrel::isEnabled(row.rule, state()))
        return false;
    // A copy: the handler may rebind commands (a rebuilt menu) while it runs.
    const Handler handler = target->handler;
    handler(call);
    return true;
}

bool CommandRegistry::run(QAnyStringView id, const CommandCall& call) {
    const CommandRow* row = find(id);
    return row && runRow(*row, call, true);
}

bool CommandRegistry::runToolbar(QAnyStringView key, Qt::KeyboardModifiers modifiers) {
    const CommandRow* row = findToolbar(key);
    if (!row)
        return false;
    const CommandCall call{CommandSource::Toolbar, modifiers};
    const char* variant = call.shiftAlone()  ? row->shiftRuns
                          : call.ctrlAlone() ? row->ctrlRuns
                                             : "";
    // The variant is run under its own id and rule, and returning here means no key string is
    // reported for it. A row without a variant for the held key falls through to the plain
    // command.
    if (*variant)
        return run(QString::fromLatin1(variant), call);
    const bool hasKeys = *row->macroKeys;
    // A button with a macro key string stands for its key: the key is recorded even when the
    // command has nothing to do (Delete at the end of the text only beeps).
    const bool ranCommand = runRow(*row, call, !hasKeys);
    // The state is read after the command has run, so a command that starts or stops recording
    // affects whether its own key string is reported.
    if (hasKeys && state().macroRecording)
        buttonKeys.notify(QString::fromLatin1(row->macroKeys));
    return ranCommand;
}

} // namespace zentrel
