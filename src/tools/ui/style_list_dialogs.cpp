// The Edit styles/tags and New Style dialogs over the style list editor.
#include "tools/ui/style_list_dialogs.h"

#include "base/language_strings.h"
#include "commands/command_record_check.h"
#include "settings/settings_store.h"
#include "ui/tool_dialog_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zentrel {
namespace {

// The name box takes only the characters a style name may hold.
class StyleNameFilter : public QObject {
public:
    // The filter becomes a child of the object it is given, here the name box, so it lives as long
    // as the box it watches.
    StyleNameFilter(QObject* parent, std::function<void()> beep)
        : QObject(parent), beep_(std::move(beep)) {}

protected:
    // Returning true swallows the key press before the name box sees it, and false lets it go on.
    // Every test below that returns false therefore means "not ours to stop".
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shortcuts such as Ctrl+C and Ctrl+V must reach the box, so keys held with Ctrl, Alt or
        // Meta are not judged.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString typed = key->text();
        // Arrow keys bring no text, Backspace brings 8, Enter 13 and Delete 127. They pass, or the
        // name could not be edited and Enter would not reach the default button.
        if (typed.isEmpty() || typed.front().unicode() < 32 || typed.front().unicode() == 127)
            return false;
        if (isStyleNameCharacter(typed.front().unicode()))
            return false;
        // An empty std::function throws when called, so the beep is tested first.
        if (beep_)
            beep_();
        return true;
    }

private:
    std::function<void()> beep_;
};

} // namespace

// The editor is filled from the settings here, and New and Delete change only that copy. Ok merely
// accepts the dialog, so the settings stay as they were until save() is called.
EditStylesDialog::EditStylesDialog(SettingsStore& settings, const LanguageStrings* strings,
                                   std::function<void()> beep,
                                   std::function<void(const QString&)> refuse, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), settings_(settings),
      strings_(strings), beep_(std::move(beep)), refuse_(std::move(refuse)),
      editor_(readStyleSlots(settings)) {
    using namespace tool_dialog;
    setFormCaption(this, "Editsty", text::EditStylesCaption);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setMinimumSize(260, 200);
    auto* add = button("cmdNew", text::EditStylesNew, this);
    delete_ = button("cmdDelete", text::ButtonDelete, this);
    auto* ok = button("cmdOk", text::ButtonOk, this);
    ok->setDefault(true);
    auto* cancel = button("cmdCancel", text::ButtonCancel, this);
    // showList(-1) turns Delete off; a click on an entry turns it on again.
    connect(list_, &QListWidget::itemClicked, this, [this] { delete_->setEnabled(true); });
    connect(add, &QPushButton::clicked, this, &EditStylesDialog::newClicked);
    // The row goes to the editor as the entry's index, which holds because showList fills the list
    // in the editor's order. Rebuilding with -1 leaves nothing chosen, so a second press cannot
    // remove the entry that moved up.
    connect(delete_, &QPushButton::clicked, this, [this] {
        if (list_->currentRow() >= 0)
            editor_.remove(list_->currentRow());
        showList(-1);
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* grid = new QGridLayout(this);
    // The layout holds the dialog at its size hint, so it follows the captions but cannot be
    // dragged larger.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(list_, 0, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addSpacing(12);
    buttons->addWidget(add);
    buttons->addWidget(delete_);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1);
    // showList uses both list_ and delete_, which have no value before this constructor sets them,
    // so it can run only after both exist.
    showList(-1);
    adjustSize();
}

// Rebuilds the whole list rather than patching it, so row n is the editor's entry n after every
// change. A selected of -1 means no current row, and Delete is then off.
void EditStylesDialog::showList(int selected) {
    list_->clear();
    list_->addItems(editor_.entries());
    list_->setCurrentRow(selected);
    delete_->setEnabled(selected >= 0);
}

// A full editor is caught before the dialog opens, so nobody types a name that has no slot to go
// to.
void EditStylesDialog::newClicked() {
    if (editor_.isFull()) {
        if (beep_)
            beep_();
        return;
    }
    // The dialog adds to editor_ itself through a reference. After Ok only the list has to be
    // rebuilt, and after Cancel there is nothing to undo.
    NewStyleDialog dialog(editor_, strings_, beep_, refuse_, this);
    if (loadChild)
        loadChild(&dialog);
    if (dialog.exec() == QDialog::Accepted)
        showList(dialog.added());
}

void EditStylesDialog::save() {
    writeStyleSlots(settings_, editor_.styleSlots());
}

// The free digits are read once, when the dialog is built. The shortcut list and digits_ must keep
// the same order, because okClicked turns the list index back into a digit.
NewStyleDialog::NewStyleDialog(StyleListEditor& editor, const LanguageStrings* strings,
                               std::function<void()> beep,
                               std::function<void(const QString&)> refuse, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), editor_(editor),
      strings_(strings), beep_(std::move(beep)), refuse_(std::move(refuse)),
      digits_(editor.freeDigits()) {
    using namespace tool_dialog;
    setFormCaption(this, "NewStyle", text::NewStyleCaption);
    auto* nameLabel = captioned<QLabel>("lblName", text::NewStyleName, this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("txtName"));
    name_->setMaxLength(MaxStyleName);
    name_->installEventFilter(new StyleNameFilter(name_, beep_));
    nameLabel->setBuddy(name_);
    auto* shortcutLabel = captioned<QLabel>("lblShortcut", text::NewStyleShortcut, this);
    shortcut_ = new QComboBox(this);
    shortcut_->setObjectName(QStringLiteral("cmbShortcut"));
    shortcut_->addItem(uiText(strings, text::NewStyleNoShortcut));
    // Entry 0 is "no shortcut", so digits_[0] stands at entry 1. Free digits 2, 5 and 7 would give
    // Ctrl+2, Ctrl+5 and Ctrl+7 at entries 1 to 3.
    for (int digit : digits_)
        shortcut_->addItem(QStringLiteral("Ctrl+%1").arg(digit));
    shortcutLabel->setBuddy(shortcut_);
    auto* type = new QGroupBox(uiText(strings, text::NewStyleType), this);
    type->setObjectName(QStringLiteral("fraType"));
    // Radio buttons with the same parent exclude each other, which is why both are children of the
    // group box.
    paragraph_ = captioned<QRadioButton>("optParagraph", text::NewStyleParagraph, type);
    character_ = captioned<QRadioButton>("optCharacter", text::NewStyleCharacter, type);
    paragraph_->setChecked(true);
    auto* typeLayout = new QVBoxLayout(type);
    typeLayout->addWidget(paragraph_);
    typeLayout->addWidget(character_);
    auto* ok = button("cmdOk", text::ButtonOk, this);
    ok->setDefault(true);
    auto* cancel = button("cmdCancel", text::ButtonCancel, this);
    connect(name_, &QLineEdit::textChanged, this, &NewStyleDialog::nameChanged);
    connect(ok, &QPushButton::clicked, this, &NewStyleDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QGridLayout;
    left->addWidget(nameLabel, 0, 0);
    left->addWidget(name_, 0, 1);
    left->addWidget(shortcutLabel, 1, 0);
    left->addWidget(shortcut_, 1, 1);
    left->addWidget(type, 2, 0, 1, 2);
    grid->addLayout(left, 0, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1);
    // An empty new box sends no textChanged, so the first state of the controls is set by hand.
    nameChanged();
    adjustSize();
    name_->setFocus(Qt::OtherFocusReason);
}

void NewStyleDialog::nameChanged() {
    const bool named = !name_->text().isEmpty();
    shortcut_->setEnabled(named);
    paragraph_->setEnabled(named);
    character_->setEnabled(named);
}

void NewStyleDialog::okClicked() {
    StyleSlot style;
    style.name = name_->text();
    const int choice = shortcut_->currentIndex();
    // With free digits 2, 5 and 7, entry 2 gives digits_ index 1, so 5. Entry 0, or no entry at
    // all, gives -1 for no shortcut.
    style.digit = choice > 0 ? digits_.value(choice - 1, -1) : -1;
    style.character = character_->isChecked();
    int place = -1;
    const StyleListEditor::AddResult result = editor_.add(style, &place);
    if (result == StyleListEditor::AddResult::Added) {
        // The place is stored before accept() ends exec(), since the caller reads added() straight
        // after.
        added_ = place;
        accept();
        return;
    }
    if (refuse_)
        refuse_(StyleListEditor::addProblemText(result, strings_));
    // A refused style keeps the dialog open. Clearing the name also runs nameChanged, which
    // disables the shortcut and type until something is typed; their choices stay as they were.
    name_->clear();
    name_->setFocus(Qt::OtherFocusReason);
}

} // namespace zentrel
