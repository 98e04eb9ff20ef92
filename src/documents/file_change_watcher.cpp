// Outside changes of files and the minute timer.
#include "documents/file_change_watcher.h"

#include <QFileInfo>

namespace zentrel {

FileChangeWatcher::FileChangeWatcher(std::function<void(const QString& path)> changed)
    : changed_(std::move(changed)) {
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, &watcher_,
                     [this](const QString& path) { heard(path); });
}

void FileChangeWatcher::watchOnly(const QStringList& paths) {
    wanted_ = paths;
    const QStringList current = watcher_.files();
    QStringList gone;
    for (const QString& path : current) {
        if (!wanted_.contains(path))
            gone << path;
    }
    if (!gone.isEmpty())
        watcher_.removePaths(gone);
    for (const QString& path : wanted_) {
        if (!current.contains(path) && QFileInfo::exists(path))
            watcher_.addPath(path);
    }
}

void FileChangeWatcher::heard(const QString& path) {
    // A file replaced by another under its name (as every save does) is no longer watched:
    // the watch follows the name to the new file.
    if (wanted_.contains(path) && !watcher_.files().contains(path) && QFileInfo::exists(path))
        watcher_.addPath(path);
    if (changed_)
        changed_(path);
}

MinuteTicks::MinuteTicks(std::function<void()> minute) {
    timer_.setInterval(60 * 1000);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(minute));
}

void MinuteTicks::setRunning(bool on) {
    if (on && !timer_.isActive())
        timer_.start();
    else if (!on)
        timer_.stop();
}

} // namespace zentrel
