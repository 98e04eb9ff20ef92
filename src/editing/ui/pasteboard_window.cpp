// The Pasteboard window and its pop-up menu.
#include "editing/ui/pasteboard_window.h"

#include "base/text_catalogue.h"
#include "editing/selector_list.h"
#include "ui/tool_dialog_parts.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace zentrel {

// Gathers copied text in a plain editor and gives it back on request through callbacks, so the
// window knows nothing of documents itself. Text comes in at the end with line feeds and leaves
// with CR LF, whether all of it or just the selection is taken. The editor's own context menu is
// switched off, and an event filter opens the window's menu for the keyboard and the mouse
// instead. Closing ends in a callback that leaves the owner to dispose of the window.
PasteboardWindow::PasteboardWindow(const LanguageStrings* strings, PasteboardActions actions,
                                   QWidget* owner)
    : QWidget(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      actions_(std::move(actions)), text_(new QPlainTextEdit(this)), menu_(new QMenu(this)) {
    setObjectName(QStringLiteral("Pstboard"));
    setWindowTitle(uiText(strings, text::PasteboardCaption));
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setAccessibleName(uiText(strings, text::PasteboardCaption));
    text_->setContextMenuPolicy(Qt::PreventContextMenu);
    // Black on white whatever the desktop's palette is.
    QPalette white = text_->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    text_->setPalette(white);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    // Wide enough for the window manager to show the whole caption.
    resize(std::max(170, tool_dialog::titleBarWidth(this)), 150);

    // A text cursor's selectedText() separates paragraphs with U+2029 and not with line feeds, so
    // text() cannot serve here: "a", U+2029, "b" goes out as "a", CR LF, "b".
    copySelected_ = menu_->addAction(uiText(strings, text::PasteboardCopySelected), this, [this] {
        actions_.putIntoDocument(text_->textCursor().selectedText().replace(
            QChar::ParagraphSeparator, QStringLiteral("\r\n")));
    });
    copyAll_ = menu_->addAction(uiText(strings, text::PasteboardCopyAll), this,
                                [this] { actions_.putIntoDocument(this->text()); });
    clear_ =
        menu_->addAction(uiText(strings, text::PasteboardClear), this, [this] { text_->clear(); });
    menu_->addSeparator();
    menu_->addAction(uiText(strings, text::PasteboardActiveWindow), this,
                     [this] { actions_.focusActive(); });
    menu_->addAction(uiText(strings, text::PasteboardFont), this, [this] { chooseFont(); });
    // Key presses arrive at the editor itself but mouse presses at its viewport, so both need the
    // filter.
    text_->installEventFilter(this);
    text_->viewport()->installEventFilter(this);
}

void PasteboardWindow::append(const QString& copied) {
    // The control holds line feeds; the documents' CR LF come back on the way out.
    QString plain = copied;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A cursor separate from the visible one does the insertion, so a selection the user has made
    // in the window is not replaced.
    QTextCursor end(text_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(plain);
}

QString PasteboardWindow::text() const {
    // The reverse of append: a copied "a", CR LF, "b" is held as three characters and comes back
    // as the original four.
    return text_->toPlainText().replace(QChar(u'\n'), QStringLiteral("\r\n"));
}

void PasteboardWindow::setDocumentsAvailable(bool available) {
    text_->setEnabled(available);
}

void PasteboardWindow::showMenu(const QPoint& globalAt) {
    // The state is worked out at each opening, so edits need not update the menu. The active
    // window and font items are left enabled.
    const PasteboardMenuState state =
        pasteboardMenuState(text_->toPlainText(), text_->textCursor().hasSelection());
    copySelected_->setEnabled(state.copySelected);
    copyAll_->setEnabled(state.copyAll);
    clear_->setEnabled(state.clear);
    // popup() returns at once; the chosen action runs later from the event loop.
    menu_->popup(globalAt);
}

void PasteboardWindow::chooseFont() {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, text_->font(), this);
    // After Cancel the flag is false and the font stays as it was.
    if (chosen)
        text_->setFont(font);
}

bool PasteboardWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only these three modifiers are compared, so others, such as the keypad flag, do not stop
        // Esc from working.
        const Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (key->key() == Qt::Key_Escape && held == Qt::NoModifier) {
            actions_.focusActive();
            return true;
        }
        // No modifiers are tested here, so F12 opens the menu with Shift, Ctrl or Alt held too.
        if (key->key() == Qt::Key_F12) {
            showMenu(text_->mapToGlobal(text_->cursorRect().center()));
            return true;
        }
    }
    if (watched == text_->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        showMenu(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PasteboardWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // This runs while the close event is still being handled, so the callback must not delete the
    // window outright; deleteLater is the way to do it.
    actions_.closed();
}

} // namespace zentrel
