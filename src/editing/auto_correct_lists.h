// The lists of the Auto Correct and Exceptions dialogs: what their boxes, lists and buttons
// hold and allow, and Ok writing section "AutoCorrect" and taking the lists over in memory.
//   AutoCorrectListEditor list(settings);               // the dialog opens
//   list.clickEntry(row); list.editReplacement(text);    // the user's actions
//   if (list.addOrReplace() == ListEditResult::Refused) prompts.beep();
//   list.save(settings, autoCorrect, checkBoxes);         // Ok
// The widgets show word(), replacement(), addEnabled(), addCaption(), deleteEnabled() after
// every call.
#pragma once

#include "base/text_catalogue.h"
#include "editing/auto_correct.h"

#include <QStringList>

namespace zentrel {

class SettingsStore;

enum class ListEditResult { Added, Replaced, Refused };

class AutoCorrectListEditor {
public:
    // The non-empty entries "1" to "500" of section "AutoCorrect", trimmed and sorted.
    explicit AutoCorrectListEditor(const SettingsStore& settings);
    explicit AutoCorrectListEditor(const QStringList& entries);

    QStringList entries() const { return entries_; }
    QString word() const { return word_; }
    QString replacement() const { return replacement_; }
    bool changeMode() const { return changeMode_; }
    bool addEnabled() const { return addEnabled_; }
    // "&Replace" while an entry is being changed, else "&Add".
    text::Id addCaption() const {
        return changeMode_ ? text::AutoCorrectReplace : text::AutoCorrectAdd;
    }
    bool deleteEnabled() const { return selected_ >= 0; }

    // Clicking an entry: change mode, its word and replacement in the boxes, Delete enabled.
    void clickEntry(int index);
    // The user changed a box; a changed word leaves change mode. The button is enabled exactly
    // when the word is not empty and has no space and the replacement is not empty.
    void editWord(const QString& word);
    void editReplacement(const QString& replacement);
    // Add (a new entry; refused when 499 are listed) or Replace (the clicked entry). Both
    // boxes are emptied and change mode ends. Refused: nothing changed, the dialog beeps.
    ListEditResult addOrReplace();
    // Delete: the clicked entry goes, change mode ends, the boxes are emptied.
    void deleteEntry();

    // Ok: the entries in list order as keys "1", "2", ..., the keys after them up to "500"
    // deleted, the four switches stored as "0" or "1"; `live` takes the pairs and switches.
    void save(SettingsStore& settings, AutoCorrect& live,
              const AutoCorrectSwitches& switches) const;

private:
    void updateButton();
    void insertSorted(const QString& entry);

    QStringList entries_;
    QString word_;
    QString replacement_;
    int selected_ = -1;
    bool changeMode_ = false;
    bool addEnabled_ = false;
};

// One page of the Exceptions dialog: "Don't capitalize after" (first letter) or "Don't
// correct" (initial caps), each at most 100 words.
class ExceptionListEditor {
public:
    explicit ExceptionListEditor(const QStringList& words);

    QStringList entries() const { return entries_; }
    QString text() const { return text_; }
    // Add: a trimmed text that is not empty, while the list holds fewer than 100 words.
    bool addEnabled() const;
    bool removeEnabled() const { return selected_ >= 0; }

    void editText(const QString& text) { text_ = text; }
    // The trimmed text joins the list and the box is emptied; false when Add is disabled.
    bool add();
    void clickEntry(int index);
    // The clicked entry goes; Remove is disabled again.
    void remove();

private:
    QStringList entries_;
    QString text_;
    int selected_ = -1;
};

// The Exceptions dialog's Ok: "exFL1".. and "exIC1".. hold the lists, the keys after them up to
// 100 are deleted, and `live` takes both lists.
void saveAutoCorrectExceptions(SettingsStore& settings, AutoCorrect& live,
                               const QStringList& firstLetter, const QStringList& initialCaps);

} // namespace zentrel
