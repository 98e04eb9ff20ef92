// Status-panel progress: "n% done... Press Esc to cancel...", and Esc while it shows.
#include "ui/status_bar_progress.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

namespace zentrel {
namespace {
constexpr int EventTurnMs = 40; // how often the window gets to paint and see Esc
} // namespace

StatusBarProgress::StatusBarProgress(QLabel* panel, QObject* parent)
    : QObject(parent), panel_(panel) {}

// Removes the application-wide filter even if the operation ended without clear(), so input is not
// held back any longer.
StatusBarProgress::~StatusBarProgress() {
    end();
}

// Both show() and cancelRequested() call this, so whichever comes first starts the filter; later
// calls change nothing until end().
void StatusBarProgress::begin() {
    if (active_)
        return;
    active_ = true;
    QCoreApplication::instance()->installEventFilter(this);
    sinceEvents_.start();
}

// Leaves cancelled_ as it is, so a cancel request lasts until resetCancel().
void StatusBarProgress::end() {
    if (!active_)
        return;
    active_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
}

void StatusBarProgress::show(int percent) {
    begin();
    if (panel_)
        panel_->setText(QString::number(percent) + QStringLiteral("% done...") +
                        QStringLiteral(" Press Esc to cancel..."));
    letWindowRun();
}

void StatusBarProgress::clear() {
    if (panel_)
        panel_->setText(QString());
    end();
}

bool StatusBarProgress::cancelRequested() {
    begin();
    letWindowRun();
    return cancelled_;
}

// With turns at least 40 ms apart, calls 10, 25 and 45 ms after begin() process events only at the
// third. The clock restarts before the events run, so a nested call soon after returns at once.
void StatusBarProgress::letWindowRun() {
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < EventTurnMs)
        return;
    sinceEvents_.restart();
    QCoreApplication::processEvents();
}

// Installed on the application, so it covers all its windows. Painting and timers take the default
// branch and go on; Close is swallowed, so no window closes under the running operation.
bool StatusBarProgress::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            cancelled_ = true;
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace zentrel
