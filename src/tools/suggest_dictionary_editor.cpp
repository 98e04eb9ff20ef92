// The Dictionary dialog's add, delete and save.
#include "tools/suggest_dictionary_editor.h"

#include "base/error_text.h"
#include "tools/suggest.h"
#include "tools/suggest_word_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zentrel {

// Edits a private copy of one word list, which reaches the file, and for the Suggest source the
// shared list, only on Ok. Opening chooses the source by setting or clearing the list pointer, and
// path() follows that choice for messages and saving, so an open call must succeed before the
// others are used. The copy is kept sorted throughout.
QString DictionaryEditor::path() const {
    return suggest_ ? suggestListPath(folder_) : userDictionaryPath(folder_);
}

bool DictionaryEditor::openSuggest(SuggestList& list) {
    suggest_ = &list;
    list.fill(folder_, ansi_);
    // A missing file carries no error number, so it opens as an empty list that can be filled
    // here.
    if (list.entries().isEmpty() && list.readError()) {
        prompts_.fail(prompts_.text(text::CantOpenFile) + path() +
                          errorText(list.readError(), prompts_.strings),
                      style::Critical);
        return false;
    }
    words_ = list.entries();
    return true;
}

bool DictionaryEditor::openSpelling() {
    suggest_ = nullptr;
    const QString file = path();
    if (!QFileInfo::exists(file)) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile(file).open(QIODevice::WriteOnly);
    }
    const WordListFile read = readWordListFile(file, ansi_);
    if (read.error) {
        prompts_.fail(prompts_.text(text::CantOpenFile) + file +
                          errorText(read.error, prompts_.strings),
                      style::Critical);
        return false;
    }
    words_ = read.words;
    sortWordList(words_);
    return true;
}

DictionaryEditor::Added DictionaryEditor::add(const QString& typed) {
    QString word = typed;
    while (word.startsWith(QLatin1Char(' ')))
        word.remove(0, 1);
    while (word.endsWith(QLatin1Char(' ')))
        word.chop(1);
    if (word.isEmpty())
        return {};
    // Case counts, so "Polish" and "polish" can both be in the list.
    if (words_.contains(word, Qt::CaseSensitive)) {
        prompts_.fail(prompts_.text(text::WordAlreadyExists), style::Critical);
        return {-1, true};
    }
    // A trial run on this one word refuses it now; otherwise Ok would fail for the whole list
    // because of it.
    const WordListBytes held = formatWordList({word}, ansi_);
    if (!held.ok()) {
        WordListSave refused;
        refused.unheldWord = held.unheldWord;
        refused.unheldCharacter = held.unheldCharacter;
        prompts_.fail(wordListSaveMessage(refused, path(), prompts_.strings), style::Critical);
        return {};
    }
    // The binary search needs words_ sorted, which both open methods see to and this insertion
    // preserves.
    const qsizetype at = wordListInsertPosition(words_, word);
    words_.insert(at, word);
    return {at, false};
}

void DictionaryEditor::remove(qsizetype index) {
    if (index >= 0 && index < words_.size())
        words_.removeAt(index);
}

bool DictionaryEditor::ok() {
    const QString file = path();
    const WordListSave saved = writeWordListFile(file, words_, ansi_);
    if (!saved.ok()) {
        prompts_.fail(wordListSaveMessage(saved, file, prompts_.strings), style::Critical);
        return false;
    }
    // Done only after the file is written, so a failed save leaves the shared list as it was.
    if (suggest_)
        suggest_->setEntries(words_);
    return true;
}

} // namespace zentrel
