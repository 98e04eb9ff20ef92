// The text checks' core part: Compute, Strip Tags, the spelling folder and options.
#include "tools/text_checks_part.h"

#include "base/startup_steps.h"
#include "commands/command_registry.h"
#include "commands/macro_activity.h"
#include "documents/document_files.h"
#include "documents/document_host.h"
#include "documents/document_session.h"
#include "documents/program_context.h"
#include "settings/settings_store.h"
#include "tools/spell_dictionaries.h"

namespace zentrel {

// Connects the text checks to the running program: commands act on the active document's text box,
// and settings are read at each call rather than kept. Installing creates the object, binds its
// commands and queues the spelling set-up as a start-up step. The callbacks hold plain references
// and pointers, so the program and the returned object must outlive any use of them.
TextChecks::TextChecks(ProgramContext& program)
    : program_(program), strip_({program.prompts, program.documentOptions.sound, program.strings},
                                program.macros.recording, program.lastCommand, &program.progress) {
    strip_.recordCommand = [&program] {
        program.commands.recordedCommands.notify(program.lastCommand.record());
    };
    // The box is looked up each time a performer asks, so a repeat works on the document active
    // then.
    strip_.registerPerformers(program.commands.performers, [this] { return activeText(); });
}

RichTextBox* TextChecks::activeText() const {
    const DocumentSession& session = program_.session;
    const int slot = session.activeDocument;
    // The slot is validated before its record is read; a closed document counts as none, and
    // callers then do nothing.
    if (!session.documents.isValidSlot(slot) || session.documents.record(slot).closed)
        return nullptr;
    return program_.host.textBox(slot);
}

CheckPrompts TextChecks::prompts() const {
    return {program_.prompts, program_.documentOptions.sound, program_.strings};
}

const CodePage& TextChecks::ansi() const {
    return *program_.documentOptions.ansiCodePage;
}

void TextChecks::compute(ComputeMode mode) {
    // The command object is made afresh for each run, while random_ belongs to this object and
    // carries over between runs.
    if (RichTextBox* box = activeText())
        ComputeCommand(prompts(), random_).run(*box, mode);
}

void TextChecks::stripTags() {
    RichTextBox* box = activeText();
    if (!box)
        return;
    program_.host.setBusyPointer(true);
    strip_.fromMenu(*box);
    program_.host.setBusyPointer(false);
}

SpellOptions TextChecks::spellOptions() const {
    const SettingsStore& settings = program_.settings;
    return {settings.get(keys::SpellIgnoreFullCaps) != 0,
            settings.get(keys::SpellIgnorePartialNums) != 0};
}

SpellCheckSetup TextChecks::spellSetup() const {
    // The language is trimmed here as in seedSpelling, so a value of spaces counts as blank in
    // both. ansi() dereferences its pointer, so the code page must be set before this is called.
    return {program_.programFolder, program_.settings.get(keys::SpellLanguage).trimmed(),
            spellOptions(), ansi()};
}

void seedSpelling(ProgramContext& program) {
    const QString seeded = seedSpellFolder(spellFolder(program.programFolder));
    // The seeded language is stored only when none is set, so a user's choice is kept.
    if (!seeded.isEmpty() && program.settings.get(keys::SpellLanguage).trimmed().isEmpty())
        program.settings.write(keys::SpellLanguage, seeded);
}

std::unique_ptr<TextChecks> installTextChecksPart(ProgramContext& program) {
    auto part = std::make_unique<TextChecks>(program);
    // Moving the unique_ptr out to the caller does not move the object, so this pointer stays
    // valid as long as the caller keeps the part.
    TextChecks* checks = part.get();
    program.commands.bind(u"mnuTStripTags", [checks](const CommandCall&) { checks->stripTags(); });
    program.commands.bind(u"cmdComputeReplace",
                          [checks](const CommandCall&) { checks->compute(ComputeMode::Replace); });
    // Queued rather than run now, because seeding looks at the language setting.
    program.steps.add(StartupPhase::ReadSettings, QStringLiteral("the spelling dictionaries"),
                      [&program] { seedSpelling(program); });
    return part;
}

} // namespace zentrel
