// The text checks in the running program, the part the check dialogs share: Compute on the
// active document, Strip Tags with its Repeat and macro performer, the spelling dictionaries
// seeded at start-up, the spell check's options read as it starts, and the Suggest list the
// Suggest and Dictionary dialogs keep. tools/ui/text_checks_part_ui.h makes it:
//   std::unique_ptr<TextChecks> checks = installTextChecksPart(program);
//   checks->compute(ComputeMode::Insert);
#pragma once

#include "tools/check_prompts.h"
#include "tools/compute_command.h"
#include "tools/spell_check_run.h"
#include "tools/strip_tags.h"
#include "tools/suggest.h"

#include <memory>

namespace zentrel {

class CodePage;
struct ProgramContext;

class TextChecks {
public:
    explicit TextChecks(ProgramContext& program);

    ProgramContext& program() const { return program_; }
    // The active document's control, nullptr when there is none.
    RichTextBox* activeText() const;
    CheckPrompts prompts() const;
    const CodePage& ansi() const;

    // Compute on the active document's selection.
    void compute(ComputeMode mode);
    // Strip Tags from the menu or the toolbar: the last-command record becomes kind 9 first.
    void stripTags();
    // Spell/Language, Spell/IgnoreFullCaps and Spell/IgnorePartialNums as they are now.
    SpellCheckSetup spellSetup() const;
    SpellOptions spellOptions() const;

    SuggestList& suggestList() { return suggest_; }

private:
    ProgramContext& program_;
    ComputeRandom random_;
    SuggestList suggest_;
    StripTagsCommand strip_;
};

// Binds Strip Tags, the replacing Compute and the Strip Tags performer, and adds the start-up
// step that seeds the spelling folder. The returned part must live as long as the program.
std::unique_ptr<TextChecks> installTextChecksPart(ProgramContext& program);

// The start-up step: the system's English dictionary is copied into the spelling folder when it
// has none, and becomes the chosen one (Spell/Language) when none is chosen.
void seedSpelling(ProgramContext& program);

} // namespace zentrel
