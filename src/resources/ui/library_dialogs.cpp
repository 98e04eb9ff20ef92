// The library and entry dialogs.
#include "resources/ui/library_dialogs.h"

#include "resources/clip_library_file.h"
#include "resources/ui/resource_widgets.h"
#include "ui/tool_dialog_parts.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace zentrel {
namespace {

// The names are at most 32 characters.
constexpr int NameLength = 32;

// Ok (the default button), Cancel and Help beside each other; Help has no pages to show yet.
QHBoxLayout* okCancelHelp(QDialog* dialog, QPushButton*& ok, const std::function<void()>& onOk) {
    // Hands the new button back through `ok`, which is the caller's own `ok_` member. That member
    // is unset until this helper has run, so a constructor may touch `ok_` only after it has added
    // this row.
    ok = dialogButton("Command1", text::ButtonOk, dialog);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    QPushButton* cancel = dialogButton("Command2", text::ButtonCancel, dialog);
    QPushButton* help = dialogButton("Command3", text::ButtonHelp, dialog);
    help->setEnabled(false);
    // Ok is not wired to accept(): `onOk` decides whether the dialog closes. Cancel goes straight
    // to reject(), so it closes without asking `accepting`.
    QObject::connect(ok, &QPushButton::clicked, dialog, onOk);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = tool_dialog::buttonRow({ok, cancel, help});
    return row;
}

} // namespace

LibraryNameDialog::LibraryNameDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LibNewLibrary"));
    setProperty(TagProperty, 19);
    setWindowTitle(englishText(text::NewLibraryCaption));
    auto* label = captioned<QLabel>("Label1", text::LibraryNameLabel, this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Text1"));
    name_->setMaxLength(NameLength);
    name_->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    label->setBuddy(name_);
    auto* layout = new QVBoxLayout(this);
    // The window follows its layout's size hint and cannot be resized by hand. It still grows when
    // fitTitle raises the field's minimum width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(name_);
    layout->addLayout(okCancelHelp(this, ok_, [this] {
        if (!accepting || accepting())
            accept();
    }));
    // The field starts empty and has emitted no signal yet, so the button is switched off by hand
    // here.
    ok_->setEnabled(false);
    // textEdited comes only from the user's typing or pasting, not from setText(). The setText()
    // inside refuseWildcards therefore does not call it again, and a name given through setLibrary
    // is not filtered.
    connect(name_, &QLineEdit::textEdited, this, &LibraryNameDialog::refuseWildcards);
    // textChanged also follows setText(), so a name filled in by setLibrary enables Ok as well.
    // Trimming serves this test only: "   " keeps Ok off, but name() returns " a " with its
    // spaces.
    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString& name) { ok_->setEnabled(!name.trimmed().isEmpty()); });
}

void LibraryNameDialog::setLibrary(const QString& caption, const QString& name) {
    if (!caption.isEmpty())
        setWindowTitle(caption);
    name_->setText(name);
    // With the whole name selected, the first key typed replaces it.
    name_->selectAll();
    name_->setFocus();
}

// Both show() and exec() come through here, so the width is settled before the window appears. The
// caption must be final by then, because fitTitle measures it.
void LibraryNameDialog::setVisible(bool visible) {
    if (visible)
        fitTitle(this, name_);
    QDialog::setVisible(visible);
}

QString LibraryNameDialog::name() const {
    return name_->text();
}

// Removes the wildcards and puts the caret back where it was among the remaining characters. For
// "a*b?c" with the caret after "?", caret is 4 and two wildcards stand before it, so the text
// becomes "abc" with the caret at 2, after "b".
void LibraryNameDialog::refuseWildcards(const QString& typed) {
    // "?" and "*" are refused with a beep, also when they come in a pasted text.
    static const QRegularExpression wildcards(QStringLiteral("[?*]"));
    if (!typed.contains(wildcards))
        return;
    QApplication::beep();
    // Has to be read before setText() below, which moves the cursor to the end.
    const int caret = name_->cursorPosition();
    const int before = int(typed.left(caret).count(wildcards));
    QString kept = typed;
    kept.remove(wildcards);
    name_->setText(kept);
    name_->setCursorPosition(caret - before);
}

EntryDialog::EntryDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("libsNewEntry"));
    auto* nameLabel = captioned<QLabel>("Label1", text::EntryNameLabel, this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Text1"));
    name_->setMaxLength(NameLength);
    nameLabel->setBuddy(name_);
    auto* textLabel = captioned<QLabel>("Label2", text::EntryTextLabel, this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text2"));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next control instead of putting a tab character into the entry.
    text_->setTabChangesFocus(true);
    text_->setMinimumSize(fontMetrics().averageCharWidth() * 60, fontMetrics().height() * 10);
    textLabel->setBuddy(text_);
    QPushButton* hotSpot = dialogButton("cmdHotSpot", text::HotSpotButton, this);
    connect(hotSpot, &QPushButton::clicked, this, &EntryDialog::insertHotSpot);

    auto* grid = new QGridLayout(this);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(name_, 1, 0, 1, 2);
    grid->addWidget(textLabel, 2, 0);
    grid->addWidget(hotSpot, 2, 1, Qt::AlignRight);
    grid->addWidget(text_, 3, 0, 1, 2);
    // The text box takes all the extra height. Unlike the name dialog, this one has no fixed size
    // and can be enlarged.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    grid->addLayout(okCancelHelp(this, ok_,
                                 [this] {
                                     // `accepting` is looked up at the click, so it may be set
                                     // after construction. It runs while the dialog is still open
                                     // and can read name() and text().
                                     if (!accepting || accepting())
                                         accept();
                                 }),
                    4, 0, 1, 2);
    connect(name_, &QLineEdit::textChanged, this, &EntryDialog::updateOk);
    connect(text_, &QPlainTextEdit::textChanged, this, &EntryDialog::updateOk);
    // Nothing has been typed and no signal has come yet, so the first state is set here. It needs
    // the `ok_` that okCancelHelp filled in above.
    updateOk();
}

void EntryDialog::setEntry(const QString& caption, const QString& name, const QString& text) {
    setWindowTitle(caption);
    name_->setText(name);
    // The editor gets its lines separated by a plain "\n", the same break that text() splits on
    // when it reads them back.
    text_->setPlainText(splitTextLines(text).join(QLatin1Char('\n')));
    name_->setFocus();
    updateOk();
}

QString EntryDialog::name() const {
    return name_->text();
}

void EntryDialog::setVisible(bool visible) {
    if (visible)
        fitTitle(this, name_);
    QDialog::setVisible(visible);
}

QString EntryDialog::text() const {
    // toPlainText() separates lines with "\n". Splitting keeps empty lines, so "one\n\ntwo"
    // becomes "one\r\n\r\ntwo".
    return text_->toPlainText().split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
}

void EntryDialog::insertHotSpot() {
    // One hot spot to an entry: with one in the text already the button only beeps.
    if (text_->toPlainText().contains(hotSpotMarker())) {
        QApplication::beep();
    } else {
        // textCursor() returns a copy, but inserting through it edits the document itself and
        // replaces any selected text. A marker inside the selection still counts as present in the
        // test above.
        text_->textCursor().insertText(hotSpotMarker());
    }
    // The click may have moved the focus to the button; in both cases it goes back to the text so
    // that typing can go on.
    text_->setFocus();
}

// Spaces count as content here, unlike in the name dialog: a name of one space is enough to enable
// Ok once there is some text.
void EntryDialog::updateOk() {
    ok_->setEnabled(!name_->text().isEmpty() && !text_->toPlainText().isEmpty());
}

} // namespace zentrel
