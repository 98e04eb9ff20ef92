// A document window (frmNotePad): one text control in an MDI child window. Every close, its
// own title-bar button included, goes through the program's close prompt, and the window goes
// exactly when the program closes its record; the window only reports its control's events.
#pragma once

#include "documents/document_events.h"
#include "documents/ui/scintilla_text_box.h"

#include <QMdiSubWindow>

namespace zentrel {

class DocumentWindow : public QMdiSubWindow, public RichTextBoxEvents {
    Q_OBJECT
public:
    // Reports to `events` (which outlives the window).
    DocumentWindow(int slot, DocumentEvents& events, QWidget* parent = nullptr);

    int slot() const { return slot_; }
    ScintillaTextBox* textBox() const { return text_; }

    // Closes without asking again: the prompt has been answered.
    void closeAnswered();
    // The wrap margin follows the window: 36 pixels before the right edge, or none.
    void applyWrap(bool wrapLines);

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
    DocumentEvents& events_;
    int slot_;
    ScintillaTextBox* text_;
    bool answered_ = false;
    bool inCloseEvent_ = false;
};

} // namespace zentrel
