// What the external-tool tests share: a scripted parameter prompt, a clipboard in memory, and
// running a captured tool until it has finished.
#pragma once

#include "base/clipboard.h"
#include "extensions/tool_parameters.h"
#include "extensions/tool_run.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <utility>

namespace zentrel::test {

class ScriptedPrompt : public ParameterPrompt {
public:
    explicit ScriptedPrompt(QStringList answers = {}) : answers_(std::move(answers)) {}
    QString askParameter(const QString& prompt, const QString& title) override {
        asked.append({prompt, title});
        return answers_.isEmpty() ? QString() : answers_.takeFirst();
    }
    QList<std::pair<QString, QString>> asked; // prompt, title

private:
    QStringList answers_;
};

class MemoryClipboard : public Clipboard {
public:
    QString text() const override { return text_; }
    void setText(const QString& text) override {
        text_ = text;
        ++puts;
    }
    int puts = 0;

private:
    QString text_;
};

// Starts the run and turns the event loop until it has finished; false when `timeoutMs` passed
// first. `afterStart` runs once the run has been started (to cancel it later, say).
inline bool runToEnd(CapturedToolRun& run, int timeoutMs = 10000,
                     const std::function<void()>& afterStart = {}) {
    QEventLoop loop;
    bool done = false;
    QObject::connect(&run, &CapturedToolRun::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    run.start();
    if (afterStart)
        afterStart();
    if (!done)
        loop.exec();
    return done;
}

} // namespace zentrel::test
