// The Spelling page: its controls, how it shows the Spell settings and how it writes them.
#include "tools/ui/spelling_page.h"

#include "settings/settings_store.h"
#include "tools/spell_dictionaries.h"
#include "ui/captioned.h"
#include "ui/dialog_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrel {

// Shows the spelling settings as a page and writes them back on request. The constructor only
// builds the controls; load must run to fill them from the settings and the dictionary folder, and
// save writes them. The language box shows display names while the setting stores a file name, so
// fileNames_ holds the file name for each entry at the same index.
SpellingPage::SpellingPage(SettingsStore& settings, QString programFolder,
                           std::function<void()> editUserDictionary, QWidget* parent)
    : QWidget(parent), settings_(settings), programFolder_(std::move(programFolder)) {
    setObjectName(QStringLiteral("Picture1_8"));
    auto* ignore = captioned<QGroupBox>("fraIgnore", text::SpellingIgnoreFrame, this);
    fullCaps_ = captioned<QCheckBox>("chkIgnoreFullCaps", text::SpellingFullCaps, ignore);
    partialNumbers_ =
        captioned<QCheckBox>("chkIgnorePartialNums", text::SpellingPartialNumbers, ignore);
    auto* ignoreLayout = new QVBoxLayout(ignore);
    ignoreLayout->addWidget(fullCaps_);
    ignoreLayout->addWidget(partialNumbers_);
    auto* dictionary = captioned<QPushButton>("cmdDictionary", text::SpellingDictionary, this);
    dictionary->setAutoDefault(false);
    connect(dictionary, &QPushButton::clicked, this, [editUserDictionary] {
        if (editUserDictionary)
            editUserDictionary();
    });
    auto* languageLabel = captioned<QLabel>("lblSpellLanguage", text::SpellingLanguage, this);
    language_ = new QComboBox(this);
    language_->setObjectName(QStringLiteral("cmbSpellLanguage"));
    // Gives the box room for 20 characters, whatever entries load puts in later.
    language_->setMinimumContentsLength(20);
    installComboKeyDown(language_);
    languageLabel->setBuddy(language_);

    // Focus given to the page as a whole lands on its first check box.
    setFocusProxy(fullCaps_);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(ignore);
    auto* side = new QVBoxLayout;
    side->addWidget(dictionary);
    side->addStretch();
    top->addLayout(side);
    layout->addLayout(top);
    layout->addWidget(languageLabel);
    layout->addWidget(language_);
    layout->addStretch();
}

// Can be called again: both lists are emptied before being refilled, and unsaved changes on the
// page are lost.
void SpellingPage::load() {
    fullCaps_->setChecked(settings_.get(keys::SpellIgnoreFullCaps) != 0);
    partialNumbers_->setChecked(settings_.get(keys::SpellIgnorePartialNums) != 0);
    QList<SpellDictionaryEntry> entries = spellDictionaryList(
        spellFolder(programFolder_), settings_.get(keys::SpellLanguage).trimmed());
    // The list's first entry stands for the current choice and is taken off before sorting; what
    // remains fills the box. takeFirst needs a list that is not empty.
    const SpellDictionaryEntry chosen = entries.takeFirst();
    // A sorted list, as the display names read.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        // Upper and lower case count as equal here, and the stable sort keeps such names in the
        // order they came.
        return a.displayName.compare(b.displayName, Qt::CaseInsensitive) < 0;
    });
    language_->clear();
    fileNames_.clear();
    // Name and file name are added in the same pass, which keeps the two lists in step for save.
    for (const SpellDictionaryEntry& e : entries) {
        language_->addItem(e.displayName);
        fileNames_ << e.fileName;
    }
    // A choice without a file name leaves the box with nothing selected. Otherwise it is found by
    // its display name, since sorting has changed the positions; a name not in the list gives -1
    // as well.
    language_->setCurrentIndex(chosen.fileName.isEmpty() ? -1
                                                         : language_->findText(chosen.displayName));
}

void SpellingPage::save() {
    // The batch lives until the function returns, so all the writes below fall within it.
    SettingsStore::Batch batch(settings_);
    settings_.writeChanged(keys::SpellIgnoreFullCaps, fullCaps_->isChecked() ? 1 : 0);
    settings_.writeChanged(keys::SpellIgnorePartialNums, partialNumbers_->isChecked() ? 1 : 0);
    // With no language selected the index is -1 and the stored dictionary is left alone, so saving
    // the check boxes does not wipe it.
    if (const int index = language_->currentIndex(); index >= 0)
        settings_.writeChanged(keys::SpellLanguage, fileNames_.at(index));
}

// Affects only the language box; the check boxes and the dictionary button stay usable. A disabled
// box keeps its entry, and save still reads it.
void SpellingPage::setDictionaryChoiceEnabled(bool enabled) {
    language_->setEnabled(enabled);
}

} // namespace zentrel
