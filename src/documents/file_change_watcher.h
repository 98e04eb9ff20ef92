// The program's ears for outside changes of files and its minute timer, on Qt's own
// QFileSystemWatcher and QTimer, for the change check and auto-save:
//   FileChangeWatcher watcher([&](const QString& path) { check.fileChanged(path); });
//   ChangeWatchHost::watchFiles(paths) → watcher.watchOnly(paths)
//   MinuteTicks minutes([&] { autoSave.minuteElapsed(); });   // the AutoSave's MinuteTimer
#pragma once

#include "documents/auto_save.h"

#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace zentrel {

class FileChangeWatcher {
public:
    explicit FileChangeWatcher(std::function<void(const QString& path)> changed);

    // Hears exactly these files from now on. A file that is not there yet is not heard; the
    // change check on activation still sees it.
    void watchOnly(const QStringList& paths);
    QStringList watched() const { return watcher_.files(); }

private:
    void heard(const QString& path);

    QFileSystemWatcher watcher_;
    QStringList wanted_;
    std::function<void(const QString&)> changed_;
};

// Calls back once a minute while it runs.
class MinuteTicks final : public MinuteTimer {
public:
    explicit MinuteTicks(std::function<void()> minute);
    void setRunning(bool on) override;
    bool running() const { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace zentrel
