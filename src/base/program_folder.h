// The program folder (the per-user data folder) and the program's own work files in it.
#pragma once

#include <QString>
#include <QStringList>

namespace zentrel {

// $XDG_DATA_HOME/zentrel-editor (default ~/.local/share/zentrel-editor).
QString programFolder();

// Where the shipped data/ folder is: beside the executable, or the source tree's during
// development.
QString shippedDataFolder();

// Creates the program folder with its subfolders and copies in every shipped file that is not
// there yet (a user's own edits are never overwritten). Returns false when the folder cannot be
// created.
bool ensureProgramFolder(const QString& folder, const QString& shippedData);

// Work files of this instance: unique names "~" + purpose + "-" + unique part + ".tmp",
// owner-only, so that several running instances never touch each other's files. The shutdown
// removes only the files this instance made.
class WorkFiles {
public:
    explicit WorkFiles(QString folder) : folder_(std::move(folder)) {}
    // Creates an empty file and returns its path, or empty on failure.
    QString create(const QString& purpose);
    void removeAll();
    QStringList paths() const { return paths_; }

private:
    QString folder_;
    QStringList paths_;
};

} // namespace zentrel
