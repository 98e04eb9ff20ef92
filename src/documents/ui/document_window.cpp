// A document window: the MDI child that holds one text control.
#include "documents/ui/document_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace zentrel {

DocumentWindow::DocumentWindow(int slot, DocumentEvents& events, QWidget* parent)
    : QMdiSubWindow(parent), events_(events), slot_(slot), text_(new ScintillaTextBox(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("slot", slot);
    setWidget(text_);
    text_->setEventHandler(this);
    setMinimumSize(160, 100);
}

void DocumentWindow::closeAnswered() {
    answered_ = true;
    // Inside the window's own close event a second close() would be ignored by Qt; that
    // event lets the window go once the prompt has been answered.
    if (!inCloseEvent_)
        close();
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    if (!answered_) {
        // The program decides: its prompt runs, and the window goes when its record closes.
        inCloseEvent_ = true;
        events_.closeRequested.notify(slot_);
        inCloseEvent_ = false;
    }
    if (!answered_) {
        event->ignore();
        return;
    }
    text_->setEventHandler(nullptr);
    QMdiSubWindow::closeEvent(event);
}

void DocumentWindow::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    if (!isMinimized())
        events_.resized.notify(slot_);
}

void DocumentWindow::applyWrap(bool wrapLines) {
    if (!wrapLines) {
        text_->setRightMargin(NoWrapRightMargin);
        return;
    }
    const int pixels = std::max(1, text_->viewport()->width() - 36);
    const double dpi = text_->logicalDpiX() > 0 ? text_->logicalDpiX() : 96.0;
    text_->setRightMargin(int(pixels * 1440.0 / dpi));
}

void DocumentWindow::onChange(const TextChange& change) {
    events_.changed.notify(slot_, change);
}
void DocumentWindow::onSelChange() {
    events_.selectionChanged.notify(slot_);
}
void DocumentWindow::onKeyDown(KeyEventArgs& key) {
    events_.keyDown.notify(slot_, key);
}
void DocumentWindow::onKeyPress(KeyEventArgs& key) {
    events_.keyPress.notify(slot_, key);
}
void DocumentWindow::onKeyUp(KeyEventArgs& key) {
    events_.keyUp.notify(slot_, key);
}
void DocumentWindow::onMouseDown(const MouseEventArgs& mouse) {
    events_.mouseDown.notify(slot_, mouse);
}
void DocumentWindow::onMouseMove(const MouseEventArgs& mouse) {
    events_.mouseMove.notify(slot_, mouse);
}
void DocumentWindow::onDblClick(const MouseEventArgs& mouse) {
    events_.doubleClick.notify(slot_, mouse);
}

} // namespace zentrel
