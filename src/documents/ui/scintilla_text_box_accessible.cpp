// Accessibility for the text control: a text interface over the UTF-16 line index.
#include "documents/ui/scintilla_text_box_accessible.h"

#include "documents/ui/scintilla_text_box.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace zentrel {

namespace {

// Answers screen readers' questions about the text control and carries out their selection, caret
// and scroll requests. The factory wraps a widget in the accessible object, which keeps no text or
// offsets of its own: each call fetches the control through box() and asks it afresh. Offsets on
// the accessibility side count UTF-16 units, while Scintilla's messages take byte positions, so
// unitPosition and bytePosition convert where the two meet. Reading by word, sentence or line
// rests on textAtOffset, which the before and after variants call twice.
QAccessibleInterface* textBoxFactory(const QString& className, QObject* object) {
    // Qt offers the same object under its class name and then its base classes' names, so the name
    // decides; the widget test must come first because it makes the cast below valid. Returning
    // nullptr lets Qt go on to other factories and names.
    if (object && object->isWidgetType() &&
        className == QLatin1String(ScintillaTextBox::staticMetaObject.className()))
        return new ScintillaTextBoxAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void installScintillaTextBoxAccessibility() {
    // The initialiser of a local static runs on the first call only, so calling this again adds no
    // second factory.
    static const bool installed = [] {
        QAccessible::installFactory(textBoxFactory);
        return true;
    }();
    (void)installed;
}

ScintillaTextBoxAccessible::ScintillaTextBoxAccessible(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::EditableText) {}

// Null once the widget is gone or is no longer a ScintillaTextBox, as during its destruction, so
// callers test the result before using it.
ScintillaTextBox* ScintillaTextBoxAccessible::box() const {
    return qobject_cast<ScintillaTextBox*>(widget());
}

void* ScintillaTextBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The result travels as void*, so the cast must pick the text interface's own base part here;
    // a plain "this" would point at the QAccessibleWidget part and be read as the wrong type.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ScintillaTextBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString ScintillaTextBoxAccessible::text(QAccessible::Text kind) const {
    // The value would be the whole document; readers use the text interface instead.
    if (kind == QAccessible::Value)
        return {};
    return QAccessibleWidget::text(kind);
}

// The end is exclusive: a selection starting at 5 with length 3 gives 5 and 8. An index other than
// 0 gives 0 and 0, as there is at most one selection.
void ScintillaTextBoxAccessible::selection(int selectionIndex, int* startOffset,
                                           int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !box())
        return;
    *startOffset = int(box()->selStart());
    *endOffset = *startOffset + int(box()->selLength());
}

int ScintillaTextBoxAccessible::selectionCount() const {
    return box() && box()->selLength() > 0 ? 1 : 0;
}

// The control is treated as having a single selection, so adding one replaces whatever was
// selected.
void ScintillaTextBoxAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void ScintillaTextBoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0 && box())
        box()->setSelStart(cursorPosition());
}

// The offsets may come in either order: 9 and 4 select from 4 with length 5, so the direction of
// the pair is not kept. The start is set before the length, which is measured from it.
void ScintillaTextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0 || !box())
        return;
    box()->setSelStart(std::min(startOffset, endOffset));
    box()->setSelLength(std::abs(endOffset - startOffset));
}

// Scintilla gives the caret as a byte position, which has to become a UTF-16 offset. The caret can
// stand at either end of the selection.
int ScintillaTextBoxAccessible::cursorPosition() const {
    if (!box())
        return 0;
    return int(box()->unitPosition(box()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
}

void ScintillaTextBoxAccessible::setCursorPosition(int position) {
    if (box())
        box()->setSelStart(position);
}

// The end offset is exclusive, while textRange takes a length: 4 and 7 ask for three units from 4.
QString ScintillaTextBoxAccessible::text(int startOffset, int endOffset) const {
    if (!box())
        return {};
    return box()->textRange(startOffset, endOffset - startOffset);
}

int ScintillaTextBoxAccessible::characterCount() const {
    return box() ? int(box()->length()) : 0;
}

// Boundaries are looked for within the line holding the offset: lines, paragraphs, and
// (as far as a screen reader needs them) words, sentences and characters end with it.
QString ScintillaTextBoxAccessible::textAtOffset(int offset,
                                                 QAccessible::TextBoundaryType boundaryType,
                                                 int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    ScintillaTextBox* textBox = box();
    if (!textBox)
        return {};
    const int count = int(textBox->length());
    if (boundaryType == QAccessible::NoBoundary) {
        *startOffset = 0;
        *endOffset = count;
        return textBox->text();
    }
    // The end of the text is a valid offset, since the caret can stand there; anything outside is
    // pulled to the nearest end before the line lookup.
    offset = std::clamp(offset, 0, count);
    const int line = textBox->lineFromChar(offset);
    const int lineStart = int(textBox->lineIndex(line));
    // The last line has no following line to end it, so it runs to the end of the text. For other
    // lines the range includes the line break.
    const int nextLine =
        line + 1 < textBox->lineCount() ? int(textBox->lineIndex(line + 1)) : count;
    const QString lineText = textBox->textRange(lineStart, nextLine - lineStart);
    if (boundaryType == QAccessible::LineBoundary ||
        boundaryType == QAccessible::ParagraphBoundary) {
        *startOffset = lineStart;
        *endOffset = nextLine;
        return lineText;
    }
    // Character boundaries, and any kind not tested here, go by grapheme, so a base letter and its
    // combining marks stay together.
    QTextBoundaryFinder::BoundaryType finderType = QTextBoundaryFinder::Grapheme;
    if (boundaryType == QAccessible::WordBoundary)
        finderType = QTextBoundaryFinder::Word;
    else if (boundaryType == QAccessible::SentenceBoundary)
        finderType = QTextBoundaryFinder::Sentence;
    // The finder works in positions within the line. With a line "one two" starting at 10, offset
    // 15 is local 5: the word boundaries around it are 4 and 7, so the answer is "two" from 14 to
    // 17.
    QTextBoundaryFinder finder(finderType, lineText);
    finder.setPosition(offset - lineStart);
    const qsizetype before =
        finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
    // Looking backward may have moved the finder, so it is put back before looking forward. Past
    // the last boundary it returns -1, and the line's end is used; an empty line gives an empty
    // range at its start.
    finder.setPosition(offset - lineStart);
    qsizetype after = finder.toNextBoundary();
    if (after < 0)
        after = lineText.size();
    *startOffset = lineStart + int(std::max<qsizetype>(before, 0));
    *endOffset = lineStart + int(after);
    return lineText.mid(*startOffset - lineStart, *endOffset - *startOffset);
}

QString ScintillaTextBoxAccessible::textBeforeOffset(int offset,
                                                     QAccessible::TextBoundaryType boundaryType,
                                                     int* startOffset, int* endOffset) const {
    int start = 0;
    int end = 0;
    textAtOffset(offset, boundaryType, &start, &end);
    // Covers both a unit that starts the text, with nothing before it, and the -1 left when there
    // is no control.
    if (start <= 0) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // The unit before is the one holding the offset just ahead of this start. In "one two", word
    // offset 5 lies in 4 to 7, so offset 3 is asked and the space, 3 to 4, is returned.
    return textAtOffset(start - 1, boundaryType, startOffset, endOffset);
}

QString ScintillaTextBoxAccessible::textAfterOffset(int offset,
                                                    QAccessible::TextBoundaryType boundaryType,
                                                    int* startOffset, int* endOffset) const {
    int start = 0;
    int end = 0;
    textAtOffset(offset, boundaryType, &start, &end);
    // An end of -1 means there was no control; an end at the character count means nothing
    // follows. Otherwise the exclusive end is itself the first offset of the next unit.
    if (end < 0 || end >= characterCount()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return textAtOffset(end, boundaryType, startOffset, endOffset);
}

QRect ScintillaTextBoxAccessible::characterRect(int offset) const {
    ScintillaTextBox* textBox = box();
    if (!textBox)
        return {};
    const long position = textBox->bytePosition(offset, textrules::Snap::Backward, false);
    const long next = textBox->SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER,
                                             static_cast<unsigned long>(position));
    const long x = textBox->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position);
    const long y = textBox->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position);
    // The width is the distance to the next character's x. At a line's end the next position is on
    // another line or the same one, making the difference negative or zero, so the width is held
    // to at least 1.
    const long nextX = textBox->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, next);
    const long line = textBox->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                             static_cast<unsigned long>(position));
    const long height =
        textBox->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, static_cast<unsigned long>(line));
    // Scintilla's points are relative to the viewport, while accessibility rectangles are in
    // screen coordinates.
    const QPoint topLeft = textBox->viewport()->mapToGlobal(QPoint(int(x), int(y)));
    return QRect(topLeft, QSize(int(std::max(1L, nextX - x)), int(height)));
}

int ScintillaTextBoxAccessible::offsetAtPoint(const QPoint& point) const {
    ScintillaTextBox* textBox = box();
    if (!textBox)
        return -1;
    const QPoint local = textBox->viewport()->mapFromGlobal(point);
    // This variant of the message returns -1 when the point is not close to any character, and
    // that is passed on instead of a guessed offset.
    const long position =
        textBox->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE,
                               static_cast<unsigned long>(local.x()), long(local.y()));
    return position < 0 ? -1 : int(textBox->unitPosition(position));
}

void ScintillaTextBoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    ScintillaTextBox* textBox = box();
    if (!textBox)
        return;
    const long start = textBox->bytePosition(startIndex, textrules::Snap::Backward, false);
    const long end = textBox->bytePosition(endIndex, textrules::Snap::Forward, false);
    // The second argument is the position Scintilla favours when the range does not fit the view,
    // so the start is passed there and the end first.
    textBox->SendScintilla(QsciScintillaBase::SCI_SCROLLRANGE, static_cast<unsigned long>(end),
                           start);
}

QString ScintillaTextBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // Plain text: one run without attributes covers everything.
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace zentrel
