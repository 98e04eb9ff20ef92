// Running tools: detached, or captured with a limit, a cancel and progress.
#include "extensions/tool_run.h"

#include <QTimer>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace zentrel {
namespace {

// How long a stopped tool may take to end after SIGTERM before SIGKILL follows.
constexpr int GraceMilliseconds = 2000;

void prepareProcess(QProcess& process, const ToolCall& call) {
    process.setProgram(call.program);
    process.setArguments(call.arguments);
    if (!call.workingFolder.isEmpty())
        process.setWorkingDirectory(call.workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
}

// The length of `bytes` without a UTF-8 sequence cut off at its end.
qsizetype withoutCutSequence(const QByteArray& bytes) {
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 4 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes.at(size - back));
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead comes earlier
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

} // namespace

ToolStartFailure startDetachedTool(const ToolCall& call) {
    QProcess process;
    prepareProcess(process, call);
    if (process.startDetached())
        return {};
    return ToolStartFailure{0, call.program + QStringLiteral(": ") + process.errorString()};
}

CapturedToolRun::CapturedToolRun(ToolCall call, qint64 outputLimit, QObject* parent)
    : QObject(parent), call_(std::move(call)), limit_(outputLimit) {
    prepareProcess(process_, call_);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // Its own process group, so a stop reaches what a shell started too.
    process_.setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(&process_, &QProcess::started, this, [this] { group_ = process_.processId(); });
    connect(&process_, &QProcess::readyReadStandardOutput, this, &CapturedToolRun::readOutput);
    connect(&process_, &QProcess::finished, this, &CapturedToolRun::ended);
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            failedToStart();
    });
}

CapturedToolRun::~CapturedToolRun() {
    process_.disconnect(this);
    if (process_.state() != QProcess::NotRunning) {
        signalGroup(SIGKILL);
        process_.waitForFinished(GraceMilliseconds);
    }
}

void CapturedToolRun::start() {
    if (outcome_ != Outcome::NotStarted)
        return;
    outcome_ = Outcome::Running;
    process_.start();
}

void CapturedToolRun::cancel() {
    stop(Outcome::Cancelled);
}

void CapturedToolRun::readOutput() {
    const QByteArray data = process_.readAllStandardOutput();
    if (outcome_ != Outcome::Running || data.isEmpty() || stoppedAs_ == Outcome::OutputLimitReached)
        return;
    const qint64 room = limit_ - output_.size();
    if (data.size() <= room) {
        output_ += data;
        emit outputGrew(output_.size());
        return;
    }
    output_ += data.left(room);
    output_.truncate(withoutCutSequence(output_));
    emit outputGrew(output_.size());
    stop(Outcome::OutputLimitReached);
}

void CapturedToolRun::stop(Outcome outcome) {
    if (outcome_ != Outcome::Running || stoppedAs_ != Outcome::Finished)
        return;
    stoppedAs_ = outcome;
    signalGroup(SIGTERM);
    QTimer::singleShot(GraceMilliseconds, this, [this] {
        if (outcome_ == Outcome::Running)
            signalGroup(SIGKILL);
    });
}

void CapturedToolRun::signalGroup(int signal) {
    if (group_ > 0 && ::kill(-static_cast<pid_t>(group_), signal) == 0)
        return;
    // Not started far enough to have its group yet, or the group is gone.
    if (process_.state() == QProcess::NotRunning)
        return;
    if (signal == SIGKILL)
        process_.kill();
    else
        process_.terminate();
}

void CapturedToolRun::ended(int exitCode, QProcess::ExitStatus status) {
    readOutput();
    // What a stopped tool started and left behind goes with it.
    if (stoppedAs_ != Outcome::Finished && group_ > 0)
        ::kill(-static_cast<pid_t>(group_), SIGKILL);
    exitCode_ = exitCode;
    crashed_ = status == QProcess::CrashExit && stoppedAs_ == Outcome::Finished;
    outcome_ = stoppedAs_;
    emit finished();
}

void CapturedToolRun::failedToStart() {
    outcome_ = Outcome::FailedToStart;
    failure_ = ToolStartFailure{0, call_.program + QStringLiteral(": ") + process_.errorString()};
    // After start() has returned, as for a tool that started.
    QTimer::singleShot(0, this, [this] { emit finished(); });
}

} // namespace zentrel
