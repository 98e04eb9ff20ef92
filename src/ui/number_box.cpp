// The number boxes' key filter and focus rule.
#include "ui/number_box.h"

#include "base/leading_number.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace zentrel {
namespace {

// Sees the box's events before the box does: returning true swallows an event, false passes it on.
// The box is its parent and so deletes it.
class NumberBoxFilter : public QObject {
public:
    NumberBoxFilter(QLineEdit* box, std::function<void()> beep, NumberSigns signs)
        : QObject(box), beep_(std::move(beep)), signs_(signs) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus, which would place the caret.
            auto* box = static_cast<QLineEdit*>(watched);
            // A zero timer runs once control is back in the event loop. With box as its context,
            // the call is dropped if the box is destroyed first.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+V passes here, so pasted text is not filtered and the box can hold more than the
        // typing rule allows.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString typed = key->text();
        if (typed.isEmpty())
            return false;
        const char16_t code = typed.front().unicode();
        if (code < 32 || code == 127)
            return false; // Backspace, Enter, Tab, Esc, Delete: not typed characters
        if (numberBoxTakes(code, signs_))
            return false;
        // The beep is optional; without one the character is still swallowed.
        if (beep_)
            beep_();
        return true;
    }

private:
    std::function<void()> beep_;
    NumberSigns signs_;
};

} // namespace

void makeNumberBox(QLineEdit* box, std::function<void()> beep, NumberSigns signs) {
    box->installEventFilter(new NumberBoxFilter(box, std::move(beep), signs));
}

// Reads the text afresh at each call, so it also covers text set by the program or pasted.
double numberBoxValue(const QLineEdit* box) {
    return leadingNumber(box->text());
}

} // namespace zentrel
