// Delivery of parsed key strokes as QKeyEvents to the widget a typed key would reach.
#include "ui/key_sender.h"

#include "base/key_codes.h"
#include "base/key_string.h"
#include "base/virtual_keys.h"
#include "ui/sent_key_mark.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>

namespace zentrel {
namespace {

int qtKeyOf(const KeyStroke& stroke) {
    // Named keys come from the one table of virtual keys; Tab with Shift is Qt's Backtab.
    if (stroke.virtualKey != 0 && !typesACharacter(stroke.virtualKey)) {
        if (stroke.virtualKey == vk::Tab && stroke.shift)
            return Qt::Key_Backtab;
        return qtKeyFromVirtualKey(stroke.virtualKey).key;
    }
    if (stroke.character == 0)
        return Qt::Key_unknown;
    // Character keys are named by the upper-case character, as the window system does.
    const QString upper = QString::fromUcs4(&stroke.character, 1).toUpper();
    return upper.size() == 1 ? upper.at(0).unicode() : int(stroke.character);
}

// The text a keyboard reports: nothing with Alt, the control character with Ctrl.
QString textOf(const KeyStroke& stroke) {
    if (stroke.alt || stroke.character == 0)
        return {};
    if (stroke.ctrl) {
        const char32_t upper = stroke.character >= 'a' && stroke.character <= 'z'
                                   ? stroke.character - 'a' + 'A'
                                   : stroke.character;
        return upper >= '@' && upper <= '_' ? QString(QChar(char16_t(upper - '@'))) : QString();
    }
    return QString::fromUcs4(&stroke.character, 1);
}

Qt::KeyboardModifiers modifiersOf(const KeyStroke& stroke) {
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, stroke.shift);
    modifiers.setFlag(Qt::ControlModifier, stroke.ctrl);
    modifiers.setFlag(Qt::AltModifier, stroke.alt);
    return modifiers;
}

// Where a typed key would go now: an open popup first, then the focus, then the window.
QWidget* keyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

ulong eventTimestamp() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return ulong(clock.elapsed());
}

void sendKeyEvent(QWidget* target, QEvent::Type type, const KeyStroke& stroke) {
    QKeyEvent event(type, qtKeyOf(stroke), modifiersOf(stroke), ProgramSentKeyScanCode,
                    quint32(stroke.virtualKey), 0, textOf(stroke));
    event.setTimestamp(eventTimestamp());
    QApplication::sendEvent(target, &event);
}

void deliverStroke(const KeyStroke& stroke) {
    QWidget* target = keyTarget();
    if (!target)
        return;
    // QApplication offers a key press that is not spontaneous to the shortcut map first
    // (a ShortcutOverride to the widget, then QAction and QShortcut matching); a key that
    // triggers a shortcut is taken there and not typed, as with a real keyboard.
    sendKeyEvent(target, QEvent::KeyPress, stroke);
    // The press may have moved the focus (Tab) or opened a window; the release goes there.
    if (QWidget* releaseTarget = keyTarget())
        sendKeyEvent(releaseTarget, QEvent::KeyRelease, stroke);
}

} // namespace

bool sendKeys(const QString& keyString, bool wait, QString* error) {
    const ParsedKeyString parsed = parseKeyString(keyString);
    if (!parsed.ok()) {
        if (error)
            *error = parsed.error;
        return false;
    }
    for (const KeyStroke& stroke : parsed.strokes) {
        if (wait) {
            deliverStroke(stroke);
        } else {
            QMetaObject::invokeMethod(
                qApp, [stroke] { deliverStroke(stroke); }, Qt::QueuedConnection);
        }
    }
    if (wait)
        QCoreApplication::sendPostedEvents();
    return true;
}

} // namespace zentrel
