// The spelling options: the Preferences dialog's Spelling page (the two ignore options, the
// user dictionary and the dictionary choice), and the Preferences dialog with only that page,
// which the spell check's "&Options" shows with the dictionary choice off.
//   SpellingPage page(settings, programFolder, editUserDictionary, parent);
//   page.load(); ... page.save();
//   SpellingOptionsDialog(settings, programFolder, editUserDictionary, parent).exec();
#pragma once

#include <QDialog>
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
    // Writes the three keys; the chosen display name becomes its file name, no choice "".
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

class SpellingOptionsDialog : public QDialog {
public:
    SpellingOptionsDialog(SettingsStore& settings, QString programFolder,
                          std::function<void()> editUserDictionary, QWidget* parent);

private:
    SpellingPage* page_;
};

} // namespace zentrel
