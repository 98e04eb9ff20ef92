// The spelling options: the Preferences dialog's Spelling page (the two ignore options, the
// user dictionary and the dictionary choice). The Preferences dialog shows it among its pages,
// and alone, with the dictionary choice off, for the spell check's "&Options".
//   SpellingPage page(settings, programFolder, editUserDictionary, parent);
//   page.load(); ... page.save();
#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;

namespace zentrel {

class SettingsStore;

class SpellingPage : public QWidget {
public:
    // `editUserDictionary` opens the Dictionary dialog on "custom.dic" (its "Dictionary"
    // button).
    SpellingPage(SettingsStore& settings, QString programFolder,
                 std::function<void()> editUserDictionary, QWidget* parent);

    // Spell/IgnoreFullCaps, Spell/IgnorePartialNums and the dictionaries of the spelling folder
    // with the chosen one (Spell/Language).
    void load();
    // Writes the three keys where they changed; the chosen display name becomes its file
    // name. With no dictionary chosen the stored name stays: the list shows only the
    // dictionaries found, and one missing now may come back.
    void save();
    void setDictionaryChoiceEnabled(bool enabled);

private:
    SettingsStore& settings_;
    QString programFolder_;
    QCheckBox* fullCaps_;
    QCheckBox* partialNumbers_;
    QComboBox* language_;
    QStringList fileNames_; // by the list's entries
};

} // namespace zentrel
