// The spelling component over Hunspell.
#include "tools/spell_checker.h"

#include "tools/spell_dictionaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <hunspell.hxx>

namespace zentrel {
namespace {

// Opens the file for real, so missing rights show up here; the QFile closes it again on return,
// before Hunspell opens the same path itself.
bool readableFile(const QString& path) {
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

} // namespace

SpellChecker::SpellChecker() = default;
SpellChecker::~SpellChecker() = default;

SpellChecker::MainDictionary SpellChecker::openMainDictionary(const QString& zdcPath) {
    // The old engine goes first, so every early return leaves hasMainDictionary() false and
    // lookups fall back to the ignored and user words.
    hunspell_.reset();
    if (zdcPath.isEmpty() || !QFileInfo::exists(zdcPath))
        return MainDictionary::Missing;
    const QString affix = affixPathFor(zdcPath);
    // Hunspell reports files it cannot open only on stderr, so they are tried here first.
    if (!readableFile(zdcPath) || !readableFile(affix))
        return MainDictionary::Unreadable;
    // Hunspell takes the affix path first, then the dictionary. The temporary byte arrays live
    // until the end of this statement, so their pointers stay valid throughout the constructor.
    hunspell_ = std::make_unique<Hunspell>(QFile::encodeName(affix).constData(),
                                           QFile::encodeName(zdcPath).constData());
    // Hunspell works on bytes in the dictionary's own encoding, so both converters are rebuilt for
    // each dictionary that is opened.
    const QByteArray encoding = QByteArray::fromStdString(hunspell_->get_dict_encoding());
    encoder_ = QStringEncoder(encoding.constData());
    decoder_ = QStringDecoder(encoding.constData());
    if (!encoder_.isValid() || !decoder_.isValid()) {
        // An encoding the toolkit does not know: the dictionary cannot be asked reliably.
        hunspell_.reset();
        return MainDictionary::Unreadable;
    }
    // A new engine knows nothing of the user's words. Handing them over here lets the main and the
    // user dictionary be opened in either order.
    for (const QString& word : std::as_const(userWords_))
        addToEngine(word);
    return MainDictionary::Opened;
}

SpellChecker::UserDictionary SpellChecker::openUserDictionary(const QString& path,
                                                              const CodePage& ansi) {
    userPath_ = path;
    // Only the address is kept, for reopening and for Add, so the caller's CodePage must outlive
    // this use.
    ansi_ = &ansi;
    // Adding stays off until the file has been read completely; each early return below relies on
    // this.
    canAdd_ = false;
    userWords_.clear();
    userFileWords_.clear();
    const QFileInfo info(path);
    // A missing file is created empty and then read like any other. The limit is inclusive: 31999
    // bytes still open, 32000 give TooLarge.
    if (!info.exists()) {
        QDir().mkpath(info.absolutePath());
        QFile empty(path);
        if (!empty.open(QIODevice::WriteOnly))
            return UserDictionary::Unreadable;
    } else if (info.isFile() && info.size() > UserDictionaryLimit) {
        return UserDictionary::TooLarge;
    }
    const WordListFile file = readWordListFile(path, ansi);
    if (file.error)
        return UserDictionary::Unreadable;
    userFileWords_ = file.words;
    for (const QString& word : file.words) {
        userWords_.insert(word);
        addToEngine(word);
    }
    canAdd_ = true;
    return UserDictionary::Opened;
}

SpellChecker::UserDictionary SpellChecker::reopenUserDictionary() {
    if (!ansi_ || userPath_.isEmpty())
        return UserDictionary::Unreadable;
    // This copy is needed because openUserDictionary clears userWords_. Words in it that the new
    // set lacks are taken out of the engine; if reopening fails, the new set is empty and that
    // applies to all of them.
    const QSet<QString> before = userWords_;
    const UserDictionary opened = openUserDictionary(userPath_, *ansi_);
    for (const QString& word : before) {
        std::string encoded;
        if (!userWords_.contains(word) && toDictionary(word, encoded))
            hunspell_->remove(encoded);
    }
    return opened;
}

bool SpellChecker::toDictionary(QStringView word, std::string& out) const {
    if (!hunspell_)
        return false;
    // The encoder does its work on conversion to QByteArray, so hasError() means something only
    // after this line. The state is reset on failure because the encoder is shared by later calls
    // and would carry the error into the next word.
    const QByteArray bytes = encoder_.encode(word);
    if (encoder_.hasError()) {
        encoder_.resetState();
        return false; // a character the dictionary's encoding cannot hold
    }
    out = bytes.toStdString();
    return true;
}

void SpellChecker::addToEngine(const QString& word) {
    std::string encoded;
    if (toDictionary(word, encoded))
        hunspell_->add(encoded);
}

// The cheap tests come first. The two sets match the exact spelling, case included, and work
// without an engine. A word that is in neither set counts as misspelled when there is no main
// dictionary or its encoding cannot hold the word.
bool SpellChecker::isCorrect(QStringView word) const {
    if (skippedByOptions(word, options_))
        return true;
    const QString w = word.toString();
    if (ignored_.contains(w) || userWords_.contains(w))
        return true;
    std::string encoded;
    return toDictionary(word, encoded) && hunspell_->spell(encoded);
}

QStringList SpellChecker::suggestions(QStringView word) const {
    QStringList out;
    std::string encoded;
    if (!toDictionary(word, encoded))
        return out;
    for (const std::string& s : hunspell_->suggest(encoded)) {
        const QString suggestion = decoder_.decode(QByteArray::fromStdString(s));
        // A suggestion that does not decode is dropped alone; the reset keeps its error from
        // spoiling the ones after it.
        if (decoder_.hasError()) {
            decoder_.resetState();
            continue;
        }
        out.append(suggestion);
    }
    return out;
}

WordListSave SpellChecker::addToUserDictionary(const QString& word) {
    // Done before anything can fail, which is what keeps the word accepted for the run.
    ignored_.insert(word);
    if (!canAdd_ || !ansi_)
        return {};
    // The new list is built on a copy, and the members change only after a successful save, so
    // userFileWords_ keeps matching the file on disk.
    QStringList words = userFileWords_;
    words.append(word);
    sortWordList(words);
    const WordListSave saved = writeWordListFile(userPath_, words, *ansi_);
    if (saved.ok()) {
        userFileWords_ = words;
        userWords_.insert(word);
        addToEngine(word);
    }
    return saved;
}

void SpellChecker::close() {
    hunspell_.reset();
    ignored_.clear();
    userWords_.clear();
    userFileWords_.clear();
    canAdd_ = false;
}

} // namespace zentrel
