// The number box's key rule.
#include "ui/number_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace zentrel {

NumberBox::NumberBox(NumberSigns signs, QWidget* parent) : QLineEdit(parent), signs_(signs) {}

bool NumberBox::takes(const QString& typed) const {
    for (const QChar c : typed)
        if (!numberBoxTakes(c.unicode(), signs_))
            return false;
    return true;
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool shortcut =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Only what types characters is ruled on; Tab, Esc and Enter belong to the dialog.
    if (!shortcut && !typed.isEmpty() && typed.at(0).unicode() >= 0x20 &&
        typed.at(0).unicode() != 0x7f && !takes(typed)) {
        event->accept();
        if (refused)
            refused();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberBox::inputMethodEvent(QInputMethodEvent* event) {
    // Composed characters take the same rule as typed ones.
    if (!event->commitString().isEmpty() && !takes(event->commitString())) {
        event->accept();
        if (refused)
            refused();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

} // namespace zentrel
