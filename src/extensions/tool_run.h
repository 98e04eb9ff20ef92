// Running a prepared tool. Without capture it starts on its own and the editor does not wait;
// with capture a CapturedToolRun reads its output (standard output and errors, in the order
// written) while the editor goes on, tells how much it has read, and ends with finished().
// Every tool reads from the null device, so one that waits for input ends at once.
//   auto* run = new CapturedToolRun(call);
//   connect(run, &CapturedToolRun::outputGrew, ...);     // progress: bytes read so far
//   connect(run, &CapturedToolRun::finished, ...);       // then run->output(), outcome() ...
//   run->start();   ...   run->cancel();                 // the Cancel button, Esc
#pragma once

#include "extensions/tool_call.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>

namespace zentrel {

// Starts the call and returns without waiting. Failure: the program could not be started.
ToolStartFailure startDetachedTool(const ToolCall& call);

class CapturedToolRun : public QObject {
    Q_OBJECT
public:
    // More than this is not read: the run stops there and says so.
    static constexpr qint64 DefaultOutputLimit = 64 * 1024 * 1024;

    enum class Outcome {
        NotStarted,
        Running,
        Finished,           // the tool ended by itself (exitCode(), crashed())
        Cancelled,          // cancel() stopped it; output() holds what came before
        OutputLimitReached, // stopped at the limit; output() holds the first outputLimit bytes
        FailedToStart,      // failure() says why
    };

    explicit CapturedToolRun(ToolCall call, qint64 outputLimit = DefaultOutputLimit,
                             QObject* parent = nullptr);
    // A tool still running is stopped, with everything it started.
    ~CapturedToolRun() override;

    // Starts the tool; finished() follows, also when it cannot start.
    void start();
    // Stops the tool and the programs it started; finished() follows once they ended.
    void cancel();

    Outcome outcome() const { return outcome_; }
    bool isRunning() const { return outcome_ == Outcome::Running; }
    const QByteArray& output() const { return output_; }
    qint64 outputLimit() const { return limit_; }
    int exitCode() const { return exitCode_; }
    bool crashed() const { return crashed_; } // ended by a signal it did not ask for
    const ToolStartFailure& failure() const { return failure_; }
    const ToolCall& call() const { return call_; }

signals:
    void outputGrew(qint64 bytesRead);
    void finished();

private:
    void readOutput();
    void stop(Outcome outcome);
    void signalGroup(int signal);
    void ended(int exitCode, QProcess::ExitStatus status);
    void failedToStart();

    ToolCall call_;
    qint64 limit_;
    QProcess process_;
    QByteArray output_;
    Outcome outcome_ = Outcome::NotStarted;
    Outcome stoppedAs_ = Outcome::Finished; // what a stop asked for, until the tool ended
    qint64 group_ = 0;                      // the tool's process group
    int exitCode_ = 0;
    bool crashed_ = false;
    ToolStartFailure failure_;
};

} // namespace zentrel
