// The macro dialogs' shared parts.
#include "macros/ui/dialog_parts.h"

#include "base/user_prompts.h"
#include "ui/dialog_helpers.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

namespace zentrel {
namespace {

// Gives the macro dialogs their messages, Help button, caption and description boxes. A line break
// is one character in the box but a CR LF pair in the file, so lengths are counted as stored:
// "ab\ncd" has 5 characters here and 6 stored. The limit and the conversion follow the same rule,
// so a text cut to the limit still fits once converted.
qsizetype storedLengthOf(QStringView text) {
    return text.size() + text.count(QLatin1Char('\n'));
}

} // namespace

void MacroDialogServices::beep() const {
    if (prompts && sound && sound())
        prompts->beep();
}

int MacroDialogServices::tell(const QString& message, int style) const {
    beep();
    // Without prompts nothing is shown and the caller gets Ok, as if the user had agreed.
    return prompts ? prompts->messageBox(message, style) : answer::Ok;
}

QPushButton* helpButton(const MacroDialogServices& services, QWidget* parent) {
    QPushButton* help = dialogButton("cmdHelp", text::ButtonHelp, parent);
    if (!services.help) {
        opensProgramHelp(help); // the program's help, when the dialog loads
        return help;
    }
    // The connection keeps its own copy of the function and ends with parent.
    QObject::connect(help, &QPushButton::clicked, parent, services.help);
    return help;
}

void setFormCaption(QDialog* dialog, const char* name, text::Id caption) {
    dialog->setObjectName(QLatin1String(name));
    dialog->setProperty(TagProperty, int(caption) - 1000);
    dialog->setWindowTitle(englishText(caption));
}

QString storedDescription(const QPlainTextEdit* box) {
    QString text = box->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void limitStoredLength(QPlainTextEdit* box, int limit) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit] {
        const QString text = box->toPlainText();
        qsizetype excess = storedLengthOf(text) - limit;
        if (excess <= 0)
            return;
        // Cut from just before the caret, where the text that went past the limit arrived.
        const qsizetype caret = box->textCursor().position();
        qsizetype from = caret;
        // A line break frees two: with limit 5, "ab\ncd" and the caret at 3, the excess is 1 and
        // "abcd" remains, 4 stored.
        while (excess > 0 && from > 0) {
            --from;
            excess -= text.at(from) == QLatin1Char('\n') ? 2 : 1;
        }
        QString kept = text.left(from) + text.mid(caret);
        while (storedLengthOf(kept) > limit) // nothing before the caret was left to cut
            kept.chop(1);
        // setPlainText would emit textChanged and enter this handler again. It also moves the
        // caret to the start, so the caret is put back below, within what the second loop left.
        const QSignalBlocker blocker(box);
        box->setPlainText(kept);
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(int(std::min(from, kept.size())));
        box->setTextCursor(cursor);
    });
}

} // namespace zentrel
