// A document window (frmNotePad): one text control in an MDI child window. Every close, its
// own title-bar button included, goes through the program's close prompt, and the window goes
// exactly when the program closes its record; the window only reports its control's events.
#pragma once

#include "documents/ui/scintilla_text_box.h"

#include <QMdiSubWindow>

#include <functional>

namespace zentrel {

class DocumentWindow : public QMdiSubWindow, public RichTextBoxEvents {
    Q_OBJECT
public:
    explicit DocumentWindow(int slot, QWidget* parent = nullptr);

    int slot() const { return slot_; }
    ScintillaTextBox* textBox() const { return text_; }

    // Closes without asking again: the prompt has been answered.
    void closeAnswered();
    // The wrap margin follows the window: 36 pixels before the right edge, or none.
    void applyWrap(bool wrapLines);

    // Set by the main window.
    std::function<void(int slot)> closeRequested;
    std::function<void(int slot, const TextChange&)> changed;
    std::function<void(int slot)> selectionChanged;
    std::function<void(int slot, KeyEventArgs&)> keyDown;
    std::function<void(int slot, KeyEventArgs&)> keyPress;
    std::function<void(int slot, KeyEventArgs&)> keyUp;
    std::function<void(int slot, const MouseEventArgs&)> mouseDown;
    std::function<void(int slot, const MouseEventArgs&)> mouseMove;
    std::function<void(int slot, const MouseEventArgs&)> doubleClick;
    std::function<void(int slot)> resized;

    // RichTextBoxEvents
    void onChange(const TextChange& change) override;
    void onSelChange() override;
    void onKeyDown(KeyEventArgs& key) override;
    void onKeyPress(KeyEventArgs& key) override;
    void onKeyUp(KeyEventArgs& key) override;
    void onMouseDown(const MouseEventArgs& mouse) override;
    void onMouseMove(const MouseEventArgs& mouse) override;
    void onDblClick(const MouseEventArgs& mouse) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int slot_;
    ScintillaTextBox* text_;
    bool answered_ = false;
    bool inCloseEvent_ = false;
};

} // namespace zentrel
