// The Pasteboard: a scratch text in a tool window that collects whatever Cut and Copy take
// from the documents while it is shown; its pop-up menu (F12, right button) puts all or part
// of it into the active document. Nothing of it is kept when it closes.
#pragma once

#include <QWidget>

#include <functional>

class QMenu;
class QPlainTextEdit;

namespace zentrel {

class LanguageStrings;

struct PasteboardActions {
    std::function<void(const QString& text)> putIntoDocument; // in place of its selection
    std::function<void()> focusActive;
    std::function<void()> closed; // the window was closed (its close box)
};

class PasteboardWindow : public QWidget {
    Q_OBJECT
public:
    PasteboardWindow(const LanguageStrings* strings, PasteboardActions actions, QWidget* owner);
    void append(const QString& copied);
    QString text() const;
    // No document: the text cannot be edited.
    void setDocumentsAvailable(bool available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showMenu(const QPoint& globalAt);
    void chooseFont();

    PasteboardActions actions_;
    QPlainTextEdit* text_;
    QMenu* menu_;
    QAction* copySelected_;
    QAction* copyAll_;
    QAction* clear_;
};

} // namespace zentrel
