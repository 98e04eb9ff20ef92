// The Go To dialog's controls and rules.
#include "editing/ui/go_to_dialog.h"

#include "base/text_catalogue.h"
#include "ui/captioned.h"
#include "ui/dialog_helpers.h"
#include "ui/number_box.h"
#include "ui/translate_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel {
namespace {

// Lets the user pick a kind of place in a text, see the current and total figures for it, and move
// there by typing a number. The constructor builds and connects the controls, then runs the kind
// change once by hand so that the figures and the button state are right from the start. Each
// later change of kind goes through the same method, which reads the figures afresh from the text
// box. The text box is held by reference and must outlive the dialog; it is asked to move only
// when an allowed entry is confirmed.
constexpr int FormTag = 15;

} // namespace

GoToDialog::GoToDialog(RichTextBox& box, GoToKind kind, const LanguageStrings* strings,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), box_(box), kind_(kind) {
    setObjectName(QStringLiteral("Go"));
    setProperty(TagProperty, FormTag);
    setWindowTitle(englishText(text::GoToCaption));
    setModal(true);

    auto* label = captioned<QLabel>("Label3_2", text::GoToLabel, this);
    number_ = new QLineEdit(this);
    // The box's rule calls the beep the program sets later (setBeep).
    makeNumberBox(
        number_,
        [this] {
            if (beep_)
                beep_();
        },
        NumberSigns::Taken);
    number_->setObjectName(QStringLiteral("Text1"));
    label->setBuddy(number_);
    kinds_ = new QComboBox(this);
    kinds_->setObjectName(QStringLiteral("Combo1"));
    // The entries must stand in the numeric order of GoToKind, because chooseKind casts the list
    // index straight to the kind.
    for (GoToKind k : {GoToKind::Line, GoToKind::Paragraph, GoToKind::Position})
        kinds_->addItem(uiText(strings, goToKindText(k)));
    installComboKeyDown(kinds_);
    auto* currentCaption = captioned<QLabel>("Label3_0", text::GoToCurrent, this);
    current_ = new QLabel(this);
    current_->setObjectName(QStringLiteral("Label1"));
    auto* totalCaption = captioned<QLabel>("Label3_1", text::GoToTotal, this);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("Label2"));
    for (QLabel* figure : {current_, total_})
        figure->setTextInteractionFlags(Qt::TextSelectableByMouse);

    go_ = captioned<QPushButton>("Command1", text::GoToGo, this);
    go_->setDefault(true);
    auto* cancel = captioned<QPushButton>("cmdCancel", text::ButtonCancel, this);
    help_ = captioned<QPushButton>("cmdHelp", text::ButtonHelp, this);
    help_->setEnabled(false);
    // A push button in a dialog is otherwise made the default while it has the focus, and Enter
    // would then press Cancel or Help instead of Go.
    for (QPushButton* b : {cancel, help_})
        b->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(label, 0, 0);
    fields->addWidget(number_, 0, 1);
    fields->addWidget(kinds_, 0, 2, 1, 2);
    fields->addWidget(currentCaption, 1, 0);
    fields->addWidget(current_, 1, 1);
    fields->addWidget(totalCaption, 1, 2);
    fields->addWidget(total_, 1, 3);
    // Room for twelve digits in the entry column and, below, nine in the total's column, measured
    // in the dialog's own font.
    fields->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    fields->setColumnMinimumWidth(3, fontMetrics().horizontalAdvance(QLatin1Char('0')) * 9);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {go_, cancel, help_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(kinds_, &QComboBox::currentIndexChanged, this, &GoToDialog::chooseKind);
    connect(number_, &QLineEdit::textChanged, this,
            [this](const QString& entry) { go_->setEnabled(goToAllowed(entry)); });
    connect(go_, &QPushButton::clicked, this, &GoToDialog::go);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help_, &QPushButton::clicked, this, [this] {
        if (helpTopic_)
            helpTopic_();
    });

    // Adding the first entry already made index 0 current, before the signal was connected, so
    // choosing 0 here emits nothing and only the direct call fills the figures. For another index
    // chooseKind runs twice with the same result.
    kinds_->setCurrentIndex(int(kind_));
    chooseKind(int(kind_)); // also when the index was that already
    number_->setFocus();
}

// The number box looks at this member when it refuses a character, so it may be set or replaced
// after construction.
void GoToDialog::setBeep(std::function<void()> beep) {
    beep_ = std::move(beep);
}

void GoToDialog::setHelp(std::function<void()> help) {
    helpTopic_ = std::move(help);
    // An empty function turns the Help button off again.
    help_->setEnabled(bool(helpTopic_));
}

void GoToDialog::chooseKind(int index) {
    // A combo box reports -1 when it has no current entry, and that must not be cast to a kind.
    if (index < 0)
        return;
    kind_ = GoToKind(index);
    // The old entry goes first, so a number typed for one kind is never cut to the length of
    // another and taken for it.
    number_->clear();
    number_->setMaxLength(goToEntryLength(kind_));
    const GoToFigures figures = goToFigures(box_, kind_);
    current_->setText(QString::number(figures.current));
    total_->setText(QString::number(figures.total));
    // Clearing a box that was already empty emits no textChanged, so the button is set here as
    // well.
    go_->setEnabled(goToAllowed(number_->text()));
}

void GoToDialog::go() {
    // The same test that enables the button, so goTo is not called with an entry that goToAllowed
    // turns down.
    if (!goToAllowed(number_->text()))
        return;
    goTo(box_, kind_, number_->text());
    accept();
}

} // namespace zentrel
