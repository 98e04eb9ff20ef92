// The per-user store of text settings: sections and keys compared without regard to case,
// kept in one text file that is always replaced whole. Several instances of the program may
// share the file: each writes only the keys it changed onto the file as it is then.
#pragma once

#include "base/listeners.h"
#include "settings/setting_keys.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <type_traits>

namespace zentrel {

class LanguageStrings;

class SettingsStore {
public:
    static constexpr const char* ApplicationName = "Zentrel Editor 98";

    // $XDG_CONFIG_HOME/zentrel-editor/settings.ini
    static QString defaultFilePath();

    // An empty path keeps the store in memory only.
    explicit SettingsStore(QString filePath = {});

    // Reads the file. A missing file is an empty store. A damaged or truncated file is moved
    // aside (never silently destroyed) and the store starts empty; a file that cannot be read,
    // or is not a regular file, is left alone and never written over (the store then lives in
    // memory only). The returned text says what happened, for the caller to show (English;
    // loadProblemText gives it in a library's words). Empty when all went well.
    QString load();
    QString loadProblemText(const LanguageStrings* strings) const;

    QString getSetting(const QString& section, const QString& key,
                       const QString& defaultValue = {}) const;
    // Writing an empty text stores an empty value; the key is not deleted.
    void saveSetting(const QString& section, const QString& key, const QString& value);
    void deleteSetting(const QString& section, const QString& key);
    bool contains(const QString& section, const QString& key) const;

    // The value of a key of the table, of its form's type: an absent key gives the table's
    // default; a numeric key whose stored text is empty or not a number gives 0; a
    // three-character key is cut or padded to three, its default when nothing is stored.
    template <SettingForm F> typename Setting<F>::Value get(const Setting<F>& key) const {
        if constexpr (F == SettingForm::Int || F == SettingForm::ZeroOne)
            return readInt(key);
        else if constexpr (F == SettingForm::Flag)
            return readFlag(key);
        else if constexpr (F == SettingForm::Bool)
            return readBool(key);
        else if constexpr (F == SettingForm::Number)
            return readNumber(key);
        else if constexpr (F == SettingForm::ThreeCharacters)
            return readThreeCharacters(key, QString::fromUtf8(key.defaultValue));
        else
            return text(key);
    }
    template <SettingForm F> void set(const Setting<F>& key, const typename Setting<F>::Value& v) {
        if constexpr (std::is_same_v<typename Setting<F>::Value, QString>)
            write(key, v);
        else if constexpr (std::is_same_v<typename Setting<F>::Value, double>)
            write(key, QString::number(v, 'g', 15));
        else
            write(key, int(v));
    }
    // A key was written or deleted (the Preferences dialog changes values while the program
    // runs; whoever keeps something derived from a value hears it here).
    Listeners<const QString& /*section*/, const QString& /*key*/> keyChanged;

    void write(const SettingKey& key, const QString& value);
    void write(const SettingKey& key, int value);
    // Writes only a text the key does not hold already (an absent key holds its default), so
    // saving a page the user did not change leaves the file and the listeners alone.
    void writeChanged(const SettingKey& key, const QString& value);
    void writeChanged(const SettingKey& key, int value);

    // The list's key name for number n ("FindWhat3", "File1", "7").
    static QString listKey(const SettingList& list, int n);
    // Entries trimmed (and one trailing NUL removed where the list says so). Lists that stop at
    // the first empty entry end there; others skip empty entries. `last` overrides the range end.
    QStringList readList(const SettingList& list, int last = -1) const;
    // Writes entries to keys first.., and empty strings up to the list's end.
    void writeList(const SettingList& list, const QStringList& entries, int last = -1);

    // Writes are saved at once, except inside a batch, which saves once at its end.
    class Batch {
    public:
        explicit Batch(SettingsStore& store) : store_(store) { ++store_.batchDepth_; }
        ~Batch() {
            if (--store_.batchDepth_ == 0 && store_.dirty_)
                store_.persist();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
    };

    // The error of the last failed save, empty when the last save worked.
    QString lastWriteError() const { return lastWriteError_; }
    // Called with the error when a save fails, once until a save works again; the changes are
    // kept and go with the next save.
    std::function<void(const QString& error)> writeFailed;
    QString filePath() const { return filePath_; }

    // The file format, exposed for tests: parse returns nullopt for a damaged text.
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    static QByteArray serialize(const QList<Section>& sections);
    static std::optional<QList<Section>> parse(const QByteArray& bytes);

private:
    // The readers behind get().
    QString text(const SettingKey& key) const;
    int readInt(const SettingKey& key) const;
    bool readFlag(const SettingKey& key) const;
    bool readBool(const SettingKey& key) const;
    double readNumber(const SettingKey& key) const;
    // Exactly three characters: cut, or padded with blanks; `whenEmpty` when nothing is stored.
    QString readThreeCharacters(const SettingKey& key, const QString& whenEmpty) const;
    // A key this instance wrote (or deleted, without a value) since its last save.
    struct Change {
        QString section;
        QString key;
        std::optional<QString> value;
    };
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    void changed(const QString& section, const QString& key, std::optional<QString> value);
    bool persist();
    bool writeFailure(const QString& error);
    QString keepDamagedFileAside();

    enum class LoadProblem { None, Unreadable, NotARegularFile, Damaged };

    QString filePath_;
    QList<Section> sections_;
    QList<Change> changes_;
    bool failureReported_ = false;
    LoadProblem loadProblem_ = LoadProblem::None;
    QString problemPath_; // the settings file the problem concerns
    QString keptAside_;   // where a damaged file was kept; empty when it could not be
    int batchDepth_ = 0;
    bool dirty_ = false;
    bool loaded_ = false;
    QString lastWriteError_;
};

// Conversion rules shared by the readers: a 16-bit integer from text (0 when it is no number or
// out of range), and the on/off reading of a "bool" value.
int toInt16OrZero(const QString& text);
bool toBoolOrFalse(const QString& text);

} // namespace zentrel
