// Progress of a long operation in a status panel, with Esc as its cancel request.
#pragma once

#include "app/progress.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QLabel;

namespace zentrel {

// While an operation runs, the window keeps painting between its steps; user input other
// than Esc is held back so that no other command starts in the middle of it.
class StatusBarProgress : public QObject, public Progress {
public:
    explicit StatusBarProgress(QLabel* panel, QObject* parent = nullptr);
    ~StatusBarProgress() override;

    void show(int percent) override;
    void clear() override;
    bool cancelRequested() override;
    void resetCancel() override { cancelled_ = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin();
    void end();
    void letWindowRun();

    QPointer<QLabel> panel_;
    bool active_ = false;
    bool cancelled_ = false;
    QElapsedTimer sinceEvents_;
};

} // namespace zentrel
