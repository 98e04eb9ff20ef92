// The Quick Run dialog's command history: the last ten commands run, newest first, kept while
// the program runs and stored in the "QuickRun" section ("1" to "10").
//   QuickRunHistory history = QuickRunHistory::read(settings);   // at start-up
//   history.add(command);                                         // each run from the dialog
//   history.write(settings);                                      // at exit
#pragma once

#include <QStringList>

namespace zentrel {

class SettingsStore;

class QuickRunHistory {
public:
    static constexpr int MaxEntries = 10;

    QuickRunHistory() = default;
    // The first ten entries as given (empty ones dropped).
    explicit QuickRunHistory(const QStringList& entries);

    static QuickRunHistory read(const SettingsStore& settings);
    void write(SettingsStore& settings) const;

    // A command the list does not hold yet, exactly as written, goes to the top and pushes an
    // eleventh entry out; one it already holds leaves the order as it is. The command is taken
    // without outer spaces; an empty one is not kept.
    void add(const QString& command);

    const QStringList& entries() const { return entries_; }

private:
    QStringList entries_;
};

} // namespace zentrel
