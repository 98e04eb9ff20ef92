// The Spelling page and the Preferences dialog that shows it alone.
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
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrel {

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
    language_->setMinimumContentsLength(20);
    installComboKeyDown(language_);
    languageLabel->setBuddy(language_);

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

void SpellingPage::load() {
    fullCaps_->setChecked(settings_.get(keys::SpellIgnoreFullCaps) != 0);
    partialNumbers_->setChecked(settings_.get(keys::SpellIgnorePartialNums) != 0);
    QList<SpellDictionaryEntry> entries = spellDictionaryList(
        spellFolder(programFolder_), settings_.get(keys::SpellLanguage).trimmed());
    const SpellDictionaryEntry chosen = entries.takeFirst();
    // A sorted list, as the display names read.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.displayName.compare(b.displayName, Qt::CaseInsensitive) < 0;
    });
    language_->clear();
    fileNames_.clear();
    for (const SpellDictionaryEntry& e : entries) {
        language_->addItem(e.displayName);
        fileNames_ << e.fileName;
    }
    language_->setCurrentIndex(chosen.fileName.isEmpty() ? -1
                                                         : language_->findText(chosen.displayName));
}

void SpellingPage::save() {
    SettingsStore::Batch batch(settings_);
    settings_.write(keys::SpellIgnoreFullCaps, fullCaps_->isChecked() ? 1 : 0);
    settings_.write(keys::SpellIgnorePartialNums, partialNumbers_->isChecked() ? 1 : 0);
    const int index = language_->currentIndex();
    settings_.write(keys::SpellLanguage, index >= 0 ? fileNames_.at(index) : QString());
}

void SpellingPage::setDictionaryChoiceEnabled(bool enabled) {
    language_->setEnabled(enabled);
}

SpellingOptionsDialog::SpellingOptionsDialog(SettingsStore& settings, QString programFolder,
                                             std::function<void()> editUserDictionary,
                                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Preferen"));
    setFormCaption(this, text::PreferencesCaption);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabStrip1"));
    page_ =
        new SpellingPage(settings, std::move(programFolder), std::move(editUserDictionary), tabs);
    tabs->addTab(page_, englishText(text::SpellingTab));
    tabs->setProperty(TabTagsProperty, QVariantList{tabTag(text::SpellingTab)});
    page_->load();
    page_->setDictionaryChoiceEnabled(false);

    auto* ok = captioned<QPushButton>("cmdOk", text::ButtonOk, this);
    ok->setDefault(true);
    auto* cancel = captioned<QPushButton>("cmdCancel", text::ButtonCancel, this);
    connect(ok, &QPushButton::clicked, this, [this] {
        page_->save();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(tabs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

} // namespace zentrel
