// The Selector window and its pop-up menu.
#include "editing/ui/selector_window.h"

#include "base/text_catalogue.h"
#include "ui/tool_dialog_parts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zentrel {

// Shows the open documents as a list and turns keys, clicks and menu choices into calls on the
// supplied callbacks. Each row carries its document's slot, and actions look the slot up from the
// current row when they run; 0 stands for no choice. The owner calls refresh when the documents
// change and choose when another one becomes active. An event filter handles the special keys and
// clicks before the list sees them, and the menu is brought up to date each time it opens.
SelectorWindow::SelectorWindow(const LanguageStrings* strings, SelectorActions actions,
                               QWidget* owner)
    : QWidget(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      actions_(std::move(actions)), list_(new QListWidget(this)), menu_(new QMenu(this)) {
    setObjectName(QStringLiteral("Sel"));
    setWindowTitle(uiText(strings, text::SelectorCaption));
    list_->setObjectName(QStringLiteral("List1"));
    list_->setAccessibleName(uiText(strings, text::SelectorCaption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    // Giving the focus to the window puts it on the list, where the key handling is.
    setFocusProxy(list_);
    // Wide enough for the window manager to show the whole caption.
    resize(std::max(180, tool_dialog::titleBarWidth(this)), 160);

    // showMenu reaches these actions by position, 0 for Properties and 3 for Print, so a new or
    // moved item means changing those indexes. Separators are not counted, as they are not stored.
    auto add = [this, strings](text::Id id, auto handler) {
        QAction* action = menu_->addAction(uiText(strings, id));
        connect(action, &QAction::triggered, this, handler);
        items_ << action;
    };
    add(text::SelectorProperties, [this] {
        if (const int slot = chosenSlot())
            actions_.properties(slot);
    });
    add(text::SelectorActivate, [this] { goToChosen(); });
    menu_->addSeparator();
    add(text::SelectorClose, [this] {
        if (const int slot = chosenSlot())
            actions_.close(slot);
    });
    add(text::SelectorPrint, [this] {
        // Tested again at the click, because a macro may have started since the menu opened.
        if (actions_.macroBusy())
            return;
        if (const int slot = chosenSlot())
            actions_.print(slot);
    });
    menu_->addSeparator();
    add(text::SelectorActiveWindow, [this] { actions_.focusActive(); });

    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { goToChosen(); });
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
}

void SelectorWindow::refresh() {
    current_ = actions_.list();
    // Keeps the list's signals silent while its rows are cleared and filled again.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const SelectorEntry& entry : current_.entries) {
        auto* item = new QListWidgetItem(entry.name, list_);
        // The slot travels with the row, so row numbers and slots need not agree.
        item->setData(Qt::UserRole, entry.slot);
    }
    // This is a row index and not a slot.
    list_->setCurrentRow(current_.chosen);
}

// If no row has the slot, the choice stays as it was. That can happen for a document activated
// before the list is refreshed.
void SelectorWindow::choose(int slot) {
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->data(Qt::UserRole).toInt() == slot)
            list_->setCurrentRow(i);
}

int SelectorWindow::chosenSlot() const {
    const QListWidgetItem* item = list_->currentItem();
    // Callers test the result as a condition, so 0 must never be the slot of a listed document.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void SelectorWindow::goToChosen() {
    if (const int slot = chosenSlot())
        actions_.focus(slot);
}

void SelectorWindow::showMenu(const QPoint& globalAt) {
    // While a macro records or plays the whole menu is greyed, though it still opens.
    const bool free = !actions_.macroBusy();
    for (QAction* item : items_)
        item->setEnabled(free);
    // Properties and Print need their commands in this build.
    items_[0]->setEnabled(free && actions_.canShowProperties());
    items_[3]->setEnabled(free && actions_.canPrint());
    menu_->popup(globalAt);
}

bool SelectorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter is swallowed even with no document open, so the list never acts on it.
            if (actions_.anyDocument())
                goToChosen();
            return true;
        case Qt::Key_Escape:
            if (actions_.anyDocument())
                actions_.focusActive();
            return true;
        case Qt::Key_F12:
            // The menu opens at the middle of the chosen row; without a row F12 does nothing. Row
            // rectangles are in viewport coordinates, so the viewport does the mapping.
            if (QListWidgetItem* item = list_->currentItem())
                showMenu(list_->viewport()->mapToGlobal(list_->visualItemRect(item).center()));
            return true;
        default:
            break;
        }
    }
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The row under the pointer is chosen first, so the menu acts on what was clicked. A
            // click below the last row keeps the earlier choice.
            if (QListWidgetItem* under = list_->itemAt(mouse->position().toPoint()))
                list_->setCurrentItem(under);
            if (list_->currentItem())
                showMenu(mouse->globalPosition().toPoint());
            return true;
        }
        // Ctrl must be the only modifier: Ctrl+Shift+click goes on to the list as usual.
        if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::ControlModifier) {
            if (QListWidgetItem* under = list_->itemAt(mouse->position().toPoint()))
                list_->setCurrentItem(under);
            // The same conditions that enable the menu's Properties item, so the shortcut works
            // only when the item would.
            if (const int slot = chosenSlot();
                slot && actions_.canShowProperties() && !actions_.macroBusy())
                actions_.properties(slot);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SelectorWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // The callback is the last step, since the owner drops its pointer and schedules the window's
    // deletion there.
    actions_.closed();
}

} // namespace zentrel
