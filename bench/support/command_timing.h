// Timing an anchor command on a file and our own code in the same run: medians of several runs.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace zentrel::bench {

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Seconds of `runs` runs of `work`, median; `prepare` runs untimed before each.
inline double medianSeconds(int runs, const std::function<void()>& work,
                            const std::function<void()>& prepare = {}) {
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    return median(seconds);
}

// Runs `program args` with stdin from `input` and stdout to `output`, waiting for its end;
// false (and a note) when it failed. `environment` entries are "NAME=value".
inline bool runCommand(const QString& program, const QStringList& args, const QString& input,
                       const QString& output, const QStringList& environment = {}) {
    QProcess process;
    if (!environment.isEmpty()) {
        QStringList env = QProcess::systemEnvironment();
        env += environment;
        process.setEnvironment(env);
    }
    process.setStandardInputFile(input);
    process.setStandardOutputFile(output);
    process.start(program, args);
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::printf("%s failed: %s\n", qPrintable(program),
                    process.readAllStandardError().constData());
        return false;
    }
    return true;
}

inline QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeWholeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace zentrel::bench
