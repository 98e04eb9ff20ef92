// Accessibility for the text control: a text interface over the UTF-16 line index.
#pragma once

#include <QAccessibleWidget>

namespace zentrel {

class ScintillaTextBox;

// Registers, once, the factory that answers for ScintillaTextBox before QScintilla's own
// (the most derived class is asked first), whose upkeep counts characters from the start.
void installScintillaTextBoxAccessibility();

// Every answer costs the distance from the start of a line, never of the text.
class ScintillaTextBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ScintillaTextBoxAccessible(QWidget* widget);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    ScintillaTextBox* box() const;
};

} // namespace zentrel
