// The lists of the Auto Correct and Exceptions dialogs.
#include "editing/auto_correct_lists.h"

#include "settings/settings_store.h"

#include <algorithm>

namespace zentrel {
namespace {

// Where `entry` goes in a list kept sorted as the dialogs show it (letters in any case
// together), after the entries that sort equal to it.
qsizetype sortedPlace(const QStringList& list, const QString& entry) {
    // The list must already be in this same order, ignoring case, for the binary search to hold.
    // Adding "AB" to "ab", "b" gives 1: after its equal, before the first greater entry.
    const auto at =
        std::upper_bound(list.cbegin(), list.cend(), entry, [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    return at - list.cbegin();
}

QStringList sorted(QStringList list) {
    // Stability matters for entries that differ only in case, such as "teh | the" and "teh | THE":
    // they keep their stored order, and the first matching pair is the one auto correct uses.
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return list;
}

// The list's first keys hold the entries; the keys after them up to the list's last are
// deleted (not left as empty values).
void writeListDeletingRest(SettingsStore& settings, const SettingList& list,
                           const QStringList& entries) {
    const QString section = QLatin1String(list.section);
    // Runs over the whole key range rather than the entries, so a shortened list leaves no old
    // keys behind. With keys 1 to 500 and three entries, 1 to 3 are written and 4 to 500 are
    // deleted where present. Entries beyond the range are not written.
    for (int n = list.first; n <= list.last; ++n) {
        const QString key = SettingsStore::listKey(list, n);
        const qsizetype index = n - list.first;
        if (index < entries.size())
            settings.saveSetting(section, key, entries.at(index));
        else if (settings.contains(section, key))
            settings.deleteSetting(section, key);
    }
}

} // namespace

AutoCorrectListEditor::AutoCorrectListEditor(const SettingsStore& settings)
    : AutoCorrectListEditor(settings.readList(lists::AutoCorrectPairs)) {}

AutoCorrectListEditor::AutoCorrectListEditor(const QStringList& entries)
    : entries_(sorted(entries)) {}

void AutoCorrectListEditor::clickEntry(int index) {
    // A row outside the list leaves the earlier selection and the boxes as they were.
    if (index < 0 || index >= entries_.size())
        return;
    selected_ = index;
    changeMode_ = true;
    const QString& entry = entries_.at(index);
    // In "teh | the" the separator is at 3, so the word is the first 3 characters and the
    // replacement starts at 6. An entry without the spaced bar goes whole into the word box, with
    // an empty replacement.
    const qsizetype separator = entry.indexOf(QLatin1String(" | "));
    word_ = (separator < 0 ? entry : entry.left(separator)).trimmed();
    replacement_ = separator < 0 ? QString() : entry.mid(separator + 3).trimmed();
}

void AutoCorrectListEditor::updateButton() {
    addEnabled_ = !word_.isEmpty() && !word_.contains(QLatin1Char(' ')) && !replacement_.isEmpty();
}

void AutoCorrectListEditor::editWord(const QString& word) {
    word_ = word;
    // The selection stays: Delete still removes the clicked entry, while the button now adds a new
    // one. Editing just the replacement keeps change mode.
    changeMode_ = false;
    updateButton();
}

void AutoCorrectListEditor::editReplacement(const QString& replacement) {
    replacement_ = replacement;
    updateButton();
}

void AutoCorrectListEditor::insertSorted(const QString& entry) {
    entries_.insert(sortedPlace(entries_, entry), entry);
}

ListEditResult AutoCorrectListEditor::addOrReplace() {
    // Clicking an entry fills the boxes without updating the flag, so it is worked out again
    // before it is relied on.
    updateButton();
    if (!addEnabled_)
        return ListEditResult::Refused;
    const bool replacing = changeMode_ && selected_ >= 0;
    // Replacing is exempt from the limit because it removes one entry before inserting one, so a
    // full list can still be edited.
    if (!replacing && entries_.size() >= MaxAutoTextPairsAdded)
        return ListEditResult::Refused;
    // Must come before the insertion, which could shift the index of the clicked entry. The new
    // text may sort to a different row.
    if (replacing)
        entries_.removeAt(selected_);
    insertSorted(autoTextEntry({word_, replacement_}));
    word_.clear();
    replacement_.clear();
    selected_ = -1;
    changeMode_ = false;
    updateButton();
    return replacing ? ListEditResult::Replaced : ListEditResult::Added;
}

void AutoCorrectListEditor::deleteEntry() {
    if (selected_ < 0)
        return;
    // Uses the selection even after change mode has ended through an edited word.
    entries_.removeAt(selected_);
    selected_ = -1;
    changeMode_ = false;
    word_.clear();
    replacement_.clear();
    updateButton();
}

void AutoCorrectListEditor::save(SettingsStore& settings, AutoCorrect& live,
                                 const AutoCorrectSwitches& switches) const {
    // Declared ahead of the first write and alive until the function returns, so it spans the
    // pairs and the switches.
    const SettingsStore::Batch batch(settings);
    writeListDeletingRest(settings, lists::AutoCorrectPairs, entries_);
    settings.write(keys::AutoCorrectCapitalizeSentence, switches.capitalizeSentence ? 1 : 0);
    settings.write(keys::AutoCorrectAccidentalCapsLock, switches.accidentalCapsLock ? 1 : 0);
    settings.write(keys::AutoCorrectTwoInitialCaps, switches.twoInitialCaps ? 1 : 0);
    settings.write(keys::AutoCorrectAutoText, switches.autoText ? 1 : 0);
    live.switches = switches;
    live.pairs.clear();
    // Parsed again in list order, as at start-up, so the running pairs match what a later load
    // gives. An entry without a bar is stored but yields no pair.
    for (const QString& entry : entries_)
        if (const auto pair = parseAutoTextEntry(entry))
            live.pairs << *pair;
}

ExceptionListEditor::ExceptionListEditor(const QStringList& words) : entries_(sorted(words)) {}

bool ExceptionListEditor::addEnabled() const {
    return !text_.trimmed().isEmpty() && entries_.size() < MaxAutoCorrectExceptions;
}

bool ExceptionListEditor::add() {
    if (!addEnabled())
        return false;
    const QString word = text_.trimmed();
    // Words already listed are not turned away; a repeat goes in after its equals.
    entries_.insert(sortedPlace(entries_, word), word);
    text_.clear();
    // The insertion may have moved the selected word to another row, so the old index can't be
    // kept.
    selected_ = -1;
    return true;
}

void ExceptionListEditor::clickEntry(int index) {
    if (index >= 0 && index < entries_.size())
        selected_ = index;
}

void ExceptionListEditor::remove() {
    if (selected_ < 0)
        return;
    entries_.removeAt(selected_);
    selected_ = -1;
}

void saveAutoCorrectExceptions(SettingsStore& settings, AutoCorrect& live,
                               const QStringList& firstLetter, const QStringList& initialCaps) {
    QStringList fl, ic;
    // Blank words are dropped before the list is cut to 100, so they take no places: 101 words
    // with one blank among them keep all 100 others.
    for (const QString& w : firstLetter)
        if (!w.trimmed().isEmpty())
            fl << w.trimmed();
    for (const QString& w : initialCaps)
        if (!w.trimmed().isEmpty())
            ic << w.trimmed();
    fl = fl.mid(0, MaxAutoCorrectExceptions);
    ic = ic.mid(0, MaxAutoCorrectExceptions);
    const SettingsStore::Batch batch(settings);
    writeListDeletingRest(settings, lists::AutoCorrectFullStopExceptions, fl);
    writeListDeletingRest(settings, lists::AutoCorrectInitialCapsExceptions, ic);
    // The live lists take the trimmed and cut words, the same ones that were written, since
    // exceptions are matched by exact text.
    live.firstLetterExceptions = fl;
    live.initialCapsExceptions = ic;
}

} // namespace zentrel
