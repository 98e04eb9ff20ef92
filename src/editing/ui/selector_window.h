// The Selector: a tool window beside the documents listing every open document window; Enter
// or a double-click goes to the chosen one, Esc to the active one, F12 and the right button
// show its pop-up menu, Ctrl+click shows the document's properties.
#pragma once

#include "editing/selector_list.h"

#include <QWidget>

#include <functional>

class QListWidget;
class QMenu;

namespace zentrel {
class LanguageStrings;
}

namespace zentrel {

struct SelectorActions {
    std::function<SelectorList()> list;
    std::function<void(int slot)> focus;      // give the focus to a document window
    std::function<void()> focusActive;        // the active document's window
    std::function<bool()> anyDocument;        // any document window is open
    std::function<void(int slot)> properties; // Document Properties of a slot
    std::function<void(int slot)> close;
    std::function<void(int slot)> print;
    std::function<bool()> macroBusy; // a macro records or plays
    std::function<bool()> canShowProperties;
    std::function<bool()> canPrint;
    std::function<void()> closed; // the window was closed (its close box)
};

class SelectorWindow : public QWidget {
    Q_OBJECT
public:
    SelectorWindow(const LanguageStrings* strings, SelectorActions actions, QWidget* owner);
    // Fills the list again from the open documents, the active one chosen.
    void refresh();
    // Chooses the entry of `slot` (its document became the active one).
    void choose(int slot);
    int chosenSlot() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showMenu(const QPoint& globalAt);
    void goToChosen();

    SelectorActions actions_;
    SelectorList current_;
    QListWidget* list_;
    QMenu* menu_;
    QList<QAction*> items_; // properties, activate, close, print, active window
};

} // namespace zentrel
