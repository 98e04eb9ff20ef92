// The per-user settings store and its file format.
#include "settings/settings_store.h"

#include "base/error_text.h"
#include "base/regular_file.h"
#include "base/text_catalogue.h"
#include "base/text_escapes.h"
#include "base/whole_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace zentrel {
namespace {

// The file starts with the header and ends with the end mark, so a cut-off file is recognised.
constexpr char Header[] = "; Zentrel Editor 98 settings";
constexpr char EndMark[] = "; end";
// How long a save waits for another instance's save to finish.
constexpr int LockWaitMs = 5000;

// Key and section names escape what would end them ("=", "]") and leading characters that
// would read as a section, a comment or be trimmed; values only line breaks, NUL and
// backslashes. Reading accepts every escape of either.
constexpr TextEscapes NameEscapes{.tab = false, .nul = true, .always = u"=]", .leading = u"[; "};
constexpr TextEscapes ValueEscapes{.tab = false, .nul = true, .always = {}, .leading = {}};

// Section and key names pass true for `isName`, values pass false. serialize uses both, so a "="
// in a key is escaped while one in a value stays bare.
QString escape(const QString& text, bool isName) {
    return escapeText(text, isName ? NameEscapes : ValueEscapes);
}

// One reader serves names and values because the name escapes include those of the values. `end`
// reports where `stop` was met, which parse uses to find the "]" or "=" that is not escaped.
std::optional<QString> unescape(QStringView text, QChar stop, qsizetype* end) {
    return unescapeText(text, NameEscapes, stop, end);
}

// Section and key lookups, the pending changes and the merge in persist share this comparison. If
// one of them compared by case, a key written as "Width" and later as "width" would become two
// entries.
int compareNames(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive);
}

} // namespace

// Anything that is no finite number in range becomes 0 rather than the nearest limit. "2.5" gives
// 2 and "3.5" gives 4.
int toInt16OrZero(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    // Whole numbers are taken as they are; fractions round half to even.
    const double rounded = std::nearbyint(value);
    // The range is checked after rounding: "32767.4" still gives 32767, but "32767.5" rounds to
    // 32768 and so gives 0.
    if (rounded < -32768 || rounded > 32767)
        return 0;
    return static_cast<int>(rounded);
}

// Takes "true" in any case, or a number other than 0. Unlike readFlag, nothing is rounded first:
// "0.4" is on here, while readFlag rounds it to 0 and reads off.
bool toBoolOrFalse(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok && value != 0;
}

// The generic location carries no folder for the program, so the path adds one. It may not exist
// yet; persist creates it before the first save.
QString SettingsStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zentrel-editor/settings.ini");
}

// Nothing is read here. Call load before the first write: persist refuses to save over an existing
// file that this store has not read.
SettingsStore::SettingsStore(QString filePath) : filePath_(std::move(filePath)) {}

QString SettingsStore::load() {
    sections_.clear();
    loaded_ = true;
    loadProblem_ = LoadProblem::None;
    // Kept apart from `filePath_`, which is cleared below when the file must not be written, so
    // that loadProblemText can still name the file.
    problemPath_ = filePath_;
    keptAside_.clear();
    if (filePath_.isEmpty() || !QFileInfo::exists(filePath_))
        return {};
    QFile file(filePath_);
    if (const int error = openRegularFile(file)) {
        // The file can vanish between the check above and the opening; that counts as a missing
        // file, not as a problem.
        if (error == error::FileNotFound)
            return {};
        // Never written over: what it holds may be the user's settings.
        loadProblem_ = error == error::NotARegularFile ? LoadProblem::NotARegularFile
                                                       : LoadProblem::Unreadable;
        // An empty path makes persist succeed without writing, so the program keeps running with
        // its settings in memory.
        filePath_.clear();
        return loadProblemText(nullptr);
    }
    const QByteArray bytes = file.readAll();
    // Taken before close(), which can reset the file's error state. A read that broke off must not
    // reach parse, where the cut text would pass for a damaged file and be moved aside.
    const bool readFailed = file.error() != QFileDevice::NoError;
    file.close();
    if (readFailed) {
        loadProblem_ = LoadProblem::Unreadable;
        filePath_.clear();
        return loadProblemText(nullptr);
    }
    // An empty file fails here as well, since it lacks the header and the end mark.
    if (auto parsed = parse(bytes)) {
        sections_ = std::move(*parsed);
        return {};
    }
    // Keep the damaged file beside the new one; the next save writes a fresh store.
    const QString aside = keepDamagedFileAside();
    // The problem and the kept path must both be set before loadProblemText is called, as it
    // builds the message from these members.
    loadProblem_ = LoadProblem::Damaged;
    if (!aside.isEmpty())
        keptAside_ = aside;
    else
        filePath_.clear(); // never overwrite a damaged file we could not keep aside
    return loadProblemText(nullptr);
}

// Builds the message from the state the last load left, so it can be asked for again later in
// another language. Without a problem the text is empty.
QString SettingsStore::loadProblemText(const LanguageStrings* strings) const {
    const QString start = uiText(strings, text::SettingsFileStart) + problemPath_;
    switch (loadProblem_) {
    case LoadProblem::None:
        break;
    case LoadProblem::Unreadable:
        return start + uiText(strings, text::SettingsUnreadableEnd);
    case LoadProblem::NotARegularFile:
        return start + uiText(strings, text::SettingsNotRegularEnd);
    case LoadProblem::Damaged:
        if (keptAside_.isEmpty())
            return start + uiText(strings, text::SettingsDamagedEnd);
        return start + uiText(strings, text::SettingsDamagedEnd) +
               uiText(strings, text::SettingsDamagedKept) + keptAside_ + QLatin1Char('.');
    }
    return {};
}

// Returns the new path, or an empty text when the rename failed. QFile::rename does not overwrite,
// so if the name with the time is taken too, the earlier copy survives and the callers treat the
// file as not kept.
QString SettingsStore::keepDamagedFileAside() {
    QString aside = filePath_ + QStringLiteral(".damaged");
    if (QFileInfo::exists(aside))
        aside += QLatin1Char('-') +
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    return QFile::rename(filePath_, aside) ? aside : QString();
}

// The first match wins, so a second section of the same name in the file is not looked at. The
// pointer goes into `sections_` and is good only until that list changes.
SettingsStore::Section* SettingsStore::findSection(const QString& name) {
    for (Section& s : sections_)
        if (compareNames(s.name, name) == 0)
            return &s;
    return nullptr;
}

const SettingsStore::Section* SettingsStore::findSection(const QString& name) const {
    return const_cast<SettingsStore*>(this)->findSection(name);
}

// A key stored with an empty value returns that empty value, not the default. Use contains to tell
// an absent key from an empty one.
QString SettingsStore::getSetting(const QString& section, const QString& key,
                                  const QString& defaultValue) const {
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (compareNames(e.key, key) == 0)
                return e.value;
    return defaultValue;
}

bool SettingsStore::contains(const QString& section, const QString& key) const {
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (compareNames(e.key, key) == 0)
                return true;
    return false;
}

void SettingsStore::saveSetting(const QString& section, const QString& key, const QString& value) {
    Section* s = findSection(section);
    if (!s) {
        // Appending can move the list's elements, so the pointer is taken afterwards.
        sections_.append(Section{section, {}});
        s = &sections_.last();
    }
    for (Entry& e : s->entries) {
        if (compareNames(e.key, key) == 0) {
            // An equal value causes no save and no keyChanged. This also ends the loop when a
            // listener writes back the value it has just heard about.
            if (e.value == value)
                return;
            e.value = value;
            changed(section, key, value);
            return;
        }
    }
    s->entries.append(Entry{key, value});
    changed(section, key, value);
}

void SettingsStore::deleteSetting(const QString& section, const QString& key) {
    Section* s = findSection(section);
    if (!s)
        return;
    // Removes each entry of that name, in case the file held duplicates. The section stays, even
    // when it is left empty.
    const auto removed =
        s->entries.removeIf([&](const Entry& e) { return compareNames(e.key, key) == 0; });
    if (removed)
        changed(section, key, std::nullopt);
}

// The common source of the typed readers: the stored text, else the table's default, else an empty
// text for keys that have no default.
QString SettingsStore::text(const SettingKey& key) const {
    return getSetting(QLatin1String(key.section), QLatin1String(key.key),
                      key.defaultValue ? QString::fromUtf8(key.defaultValue) : QString());
}

int SettingsStore::readInt(const SettingKey& key) const {
    return toInt16OrZero(text(key));
}

// Goes through the 16-bit reading, so a stored "40000" is out of range, reads as 0 and means off.
bool SettingsStore::readFlag(const SettingKey& key) const {
    return readInt(key) != 0;
}

bool SettingsStore::readBool(const SettingKey& key) const {
    return toBoolOrFalse(text(key));
}

double SettingsStore::readNumber(const SettingKey& key) const {
    bool ok = false;
    const double value = text(key).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// An empty stored value counts as not stored. Blanks are significant and not trimmed: "ab" gives
// "ab" plus one blank, "abcd" gives "abc".
QString SettingsStore::readThreeCharacters(const SettingKey& key, const QString& whenEmpty) const {
    QString value = text(key);
    if (value.isEmpty())
        value = whenEmpty;
    return value.left(3).leftJustified(3, QLatin1Char(' '));
}

void SettingsStore::write(const SettingKey& key, const QString& value) {
    saveSetting(QLatin1String(key.section), QLatin1String(key.key), value);
}

void SettingsStore::write(const SettingKey& key, int value) {
    write(key, QString::number(value));
}

// Differs from write for an absent key: with a default of "8", writing "8" stores nothing here,
// while write would add the key. A key that is present is compared with its stored text, so it can
// be set back to the default.
void SettingsStore::writeChanged(const SettingKey& key, const QString& value) {
    const QString section = QLatin1String(key.section);
    const QString name = QLatin1String(key.key);
    const QString held = contains(section, name)
                             ? getSetting(section, name)
                             : (key.defaultValue ? QString::fromUtf8(key.defaultValue) : QString());
    if (held != value)
        write(key, value);
}

// The comparison is by text, not by number: a stored "08" differs from 8 and is rewritten as "8".
void SettingsStore::writeChanged(const SettingKey& key, int value) {
    writeChanged(key, QString::number(value));
}

QString SettingsStore::listKey(const SettingList& list, int n) {
    return QLatin1String(list.prefix) + QString::number(n);
}

// With keys 1 to 3 holding "a", "" and "b", a list that stops at the first empty entry gives "a",
// and one that skips gives "a", "b". In the second case an entry's index no longer tells its key
// number.
QStringList SettingsStore::readList(const SettingList& list, int last) const {
    if (last < 0)
        last = list.last;
    QStringList entries;
    for (int n = list.first; n <= last; ++n) {
        QString value = getSetting(QLatin1String(list.section), listKey(list, n)).trimmed();
        if (list.nulStripped && value.endsWith(QChar(0)))
            value.chop(1);
        if (value.isEmpty()) {
            if (list.stopsAtFirstEmpty)
                break;
            continue;
        }
        entries.append(value);
    }
    return entries;
}

// With a range of 1 to 4 and two entries, keys 1 and 2 take them and keys 3 and 4 become empty,
// which clears what a longer list left behind. Entries beyond the range are dropped.
void SettingsStore::writeList(const SettingList& list, const QStringList& entries, int last) {
    if (last < 0)
        last = list.last;
    // Without the batch each changed key would lock, read and rewrite the file. The save happens
    // when `batch` is destroyed.
    Batch batch(*this);
    for (int n = list.first; n <= last; ++n) {
        const qsizetype index = n - list.first;
        saveSetting(QLatin1String(list.section), listKey(list, n),
                    index < entries.size() ? entries.at(index) : QString());
    }
}

// Records a change for the next save; no value stands for a deletion. An older change to the same
// key is dropped first, so the list holds one change per key, the latest.
void SettingsStore::changed(const QString& section, const QString& key,
                            std::optional<QString> value) {
    changes_.removeIf([&](const Change& c) {
        return compareNames(c.section, section) == 0 && compareNames(c.key, key) == 0;
    });
    changes_.append(Change{section, key, std::move(value)});
    dirty_ = true;
    // Outside a batch, listeners hear of the change after the save was tried, even if it failed.
    // Inside a batch they hear of it before the save.
    if (batchDepth_ == 0)
        persist();
    keyChanged.notify(section, key);
}

// Returns false so that persist can report and leave in one statement. The error text is renewed
// at each failure, but the callback is held back until a save has worked again.
bool SettingsStore::writeFailure(const QString& error) {
    lastWriteError_ = error;
    if (!failureReported_ && writeFailed) {
        // Set before the call: if the callback writes a setting and that save fails too, it is not
        // called a second time from within itself.
        failureReported_ = true;
        writeFailed(error);
    }
    return false;
}

namespace {

using Sections = QList<SettingsStore::Section>;

// One written or deleted key onto a store's sections, as saveSetting and deleteSetting do it.
void applyChange(Sections& sections, const QString& section, const QString& key,
                 const std::optional<QString>& value) {
    auto s = std::find_if(sections.begin(), sections.end(), [&](const SettingsStore::Section& x) {
        return compareNames(x.name, section) == 0;
    });
    if (s == sections.end()) {
        // Deleting from a section the file does not have must not create that section.
        if (!value)
            return;
        sections.append(SettingsStore::Section{section, {}});
        s = sections.end() - 1;
    }
    auto e = std::find_if(s->entries.begin(), s->entries.end(), [&](const SettingsStore::Entry& x) {
        return compareNames(x.key, key) == 0;
    });
    if (!value) {
        if (e != s->entries.end())
            s->entries.erase(e);
    } else if (e != s->entries.end()) {
        e->value = *value;
    } else {
        s->entries.append(SettingsStore::Entry{key, *value});
    }
}

} // namespace

// Saves under a lock by merging this instance's changes into the file's present content. Each
// early failure leaves `changes_` and `dirty_` as they are, so the next save tries them again.
bool SettingsStore::persist() {
    // A store kept in memory has nothing to write, so this counts as success and the pending
    // changes are dropped.
    if (filePath_.isEmpty()) {
        changes_.clear();
        dirty_ = false;
        return true;
    }
    // A store that never read its file must not replace the settings it holds.
    if (!loaded_ && QFileInfo::exists(filePath_))
        return writeFailure(QStringLiteral("the settings file was not read first"));
    // The lock file lies in the same folder, so the folder must exist before the lock is tried.
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    // Another instance may have written since this one read the file: under the lock the file
    // is read again and only this instance's changes go onto it.
    QLockFile lock(filePath_ + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWaitMs))
        return writeFailure(lock.error() == QLockFile::LockFailedError
                                ? QStringLiteral("the settings file is held by another instance")
                                : QStringLiteral("the settings folder can't be written"));
    // The starting point when there is no file, or a damaged one was moved aside: then this
    // store's whole view is written, not just its changes.
    Sections merged = sections_;
    if (QFileInfo::exists(filePath_)) {
        QFile current(filePath_);
        // (Opened as a regular file only: a pipe put in its place must not hang the program.)
        if (openRegularFile(current) != 0)
            return writeFailure(QStringLiteral("the settings file can't be read again"));
        std::optional<Sections> onDisk = parse(current.readAll());
        current.close();
        if (onDisk) {
            // If another instance saved key A and this one changed key B, the file ends up with
            // both. `sections_` is not replaced, so A reaches this store's memory only with
            // another load.
            merged = std::move(*onDisk);
            for (const Change& c : std::as_const(changes_))
                applyChange(merged, c.section, c.key, c.value);
        } else if (keepDamagedFileAside().isEmpty()) {
            return writeFailure(QStringLiteral("the settings file is damaged and can't be kept"));
        }
    }
    // Owner-only from the first byte.
    if (const int number = writeWholeFile(filePath_, serialize(merged),
                                          int(QFileDevice::ReadOwner | QFileDevice::WriteOwner)))
        return writeFailure(errorText(number, nullptr).trimmed());
    // The records are cleared only now that the file is written; clearing them earlier would lose
    // the changes when the write fails.
    lastWriteError_.clear();
    failureReported_ = false;
    changes_.clear();
    dirty_ = false;
    loaded_ = true; // the file now holds this store's view
    return true;
}

// Writes what parse accepts: header, then "[Main]" and lines such as "Width=640", then the end
// mark and a final line break. Changing this order or the marks makes parse take existing files
// for damaged.
QByteArray SettingsStore::serialize(const QList<Section>& sections) {
    QString out = QLatin1String(Header) + QLatin1Char('\n');
    for (const Section& s : sections) {
        out += QLatin1Char('[') + escape(s.name, true) + QLatin1String("]\n");
        for (const Entry& e : s.entries)
            out +=
                escape(e.key, true) + QLatin1Char('=') + escape(e.value, false) + QLatin1Char('\n');
    }
    out += QLatin1String(EndMark) + QLatin1Char('\n');
    return out.toUtf8();
}

std::optional<QList<SettingsStore::Section>> SettingsStore::parse(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    // The smallest complete text, an empty store, splits into three: the header, the end mark and
    // the empty piece after the last line break.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // A complete file: header first, end mark last, then only the final line break.
    if (lines.size() < 3 || lines.first() != QLatin1String(Header) ||
        lines.at(lines.size() - 2) != QLatin1String(EndMark) || !lines.last().isEmpty())
        return std::nullopt;
    QList<Section> sections;
    for (qsizetype n = 1; n < lines.size() - 2; ++n) {
        const QString& line = lines.at(n);
        // Blank and comment lines are not kept, so those added by hand disappear with the next
        // save.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            qsizetype end = 0;
            auto name = unescape(QStringView(line).mid(1), QLatin1Char(']'), &end);
            // `end` counts from behind the "[", hence the 1. For "[Main]" it is 4, and 1 + 4 is
            // the last index of the six characters; "[Main]x" has text after the bracket and is
            // refused.
            if (!name || 1 + end != line.size() - 1)
                return std::nullopt;
            sections.append(Section{*name, {}});
            continue;
        }
        // An entry before the first section has nowhere to go, so the whole text counts as
        // damaged.
        if (sections.isEmpty())
            return std::nullopt;
        qsizetype end = 0;
        auto key = unescape(line, QLatin1Char('='), &end);
        // No "=" was found when `end` reaches the line's length. For "Width=640" it is 5, and the
        // value starts at 6.
        if (!key || end >= line.size())
            return std::nullopt;
        auto value = unescape(QStringView(line).mid(end + 1), QChar(), nullptr);
        if (!value)
            return std::nullopt;
        sections.last().entries.append(Entry{*key, *value});
    }
    return sections;
}

} // namespace zentrel
