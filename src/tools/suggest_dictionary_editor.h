// The Dictionary dialog's logic: one sorted word list edited with Add and Delete and written on
// Ok, for either source, the Suggest list ("SUGGEST.DIC") or the user spelling dictionary
// ("spell/custom.dic").
//   DictionaryEditor editor({prompts, sound, strings}, ansi, programFolder);
//   if (!editor.openSuggest(suggestList)) return;   // or openSpelling(); false: told, no dialog
//   "&Existing Words" shows editor.words();
//   "&Add": DictionaryEditor::Added a = editor.add(newWordBox->text()); box emptied, focused
//   "&Delete": editor.remove(index);
//   "&Ok": if (editor.ok()) close; // false: the file was not written (told), the dialog stays
#pragma once

#include "tools/check_prompts.h"

#include <QStringList>

namespace zentrel {

class CodePage;
class SuggestList;

class DictionaryEditor {
public:
    DictionaryEditor(CheckPrompts prompts, const CodePage& ansi, QString programFolder)
        : prompts_(prompts), ansi_(ansi), folder_(std::move(programFolder)) {}

    // The Suggest list's entries. False (after "Can't open file") when "SUGGEST.DIC" is there
    // but could not be read, so that Ok never writes an empty list over it.
    bool openSuggest(SuggestList& list);
    // "custom.dic", created empty (with its folder) when missing. False (after the message)
    // when it cannot be read.
    bool openSpelling();

    const QStringList& words() const { return words_; }

    struct Added {
        qsizetype index = -1; // the new entry, to be chosen; -1 when nothing was added
        bool duplicate = false;
    };
    // The word without surrounding spaces: an exact equal in the list gives the beep and
    // "Word already exist!"; a word the ANSI code page cannot hold is refused with a message;
    // an empty one adds nothing.
    Added add(const QString& typed);
    void remove(qsizetype index);

    // Writes the list (complete, then renamed over the old file). For the Suggest source the
    // Suggest list takes the entries. False after the message when the file was not written.
    bool ok();

private:
    QString path() const;

    CheckPrompts prompts_;
    const CodePage& ansi_;
    QString folder_;
    SuggestList* suggest_ = nullptr; // the Suggest source; nullptr for the spelling source
    QStringList words_;
};

} // namespace zentrel
