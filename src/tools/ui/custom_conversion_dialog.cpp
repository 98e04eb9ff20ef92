// The Custom conversion dialog's controls and their rules.
#include "tools/ui/custom_conversion_dialog.h"

#include "tools/custom_conversions.h"
#include "tools/text_tool_commands.h"
#include "ui/dialog_helpers.h"
#include "ui/tool_dialog_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace zentrel {
namespace {

// The code lists hold "0" to "255" and, last, "..." for no character.
constexpr int NoCode = 256;

QLabel* arrow(QWidget* parent) {
    return new QLabel(QStringLiteral("=>"), parent);
}

} // namespace

// Builds both sides of a pair, the pair list and the buttons. The code lists are the authority on
// what a side holds; the character boxes mirror them. Nothing is stored until Ok calls `save`.
CustomConversionDialog::CustomConversionDialog(TextToolCommands& tools, Save save, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), tools_(tools),
      save_(std::move(save)) {
    using namespace tool_dialog;
    setFormCaption(this, "frmConvCust", text::CustomCaption);

    auto* nameLabel = captioned<QLabel>("lblName", text::CustomName, this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("txtName"));
    name_->setMaxLength(MaxConversionNameLength);
    nameLabel->setBuddy(name_);
    connect(name_, &QLineEdit::textChanged, this, &CustomConversionDialog::updateEnabling);

    auto* frame = captioned<QGroupBox>("fraPairs", text::CustomPairs, this);
    source_ = makeSide("txtSource", "cmbSource");
    target_ = makeSide("txtTarget", "cmbTarget");
    // makeSide creates the widgets as children of the dialog; here they move into the group box
    // whose grid lays them out.
    for (Side* side : {&source_, &target_}) {
        side->character->setParent(frame);
        side->code->setParent(frame);
    }
    add_ = button("cmdAdd", text::CustomAdd, frame);
    delete_ = button("cmdDelete", text::CustomDeletePair, frame);
    list_ = new QListWidget(frame);
    list_->setObjectName(QStringLiteral("lstPairs"));
    list_->setMinimumHeight(list_->fontMetrics().height() * 8);
    connect(add_, &QPushButton::clicked, this, &CustomConversionDialog::addClicked);
    connect(delete_, &QPushButton::clicked, this, &CustomConversionDialog::deleteClicked);
    // A click on the row that is already current signals no row change, so the click enables
    // Delete as well.
    connect(list_, &QListWidget::itemClicked, this, [this] { delete_->setEnabled(true); });
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { delete_->setEnabled(row >= 0); });

    auto* pairsGrid = new QGridLayout(frame);
    pairsGrid->addWidget(captioned<QLabel>("lblCharacter", text::CustomCharacter, frame), 0, 0);
    pairsGrid->addWidget(source_.character, 0, 1);
    pairsGrid->addWidget(arrow(frame), 0, 2);
    pairsGrid->addWidget(target_.character, 0, 3);
    pairsGrid->addWidget(captioned<QLabel>("lblCode", text::CustomCode, frame), 1, 0);
    pairsGrid->addWidget(source_.code, 1, 1);
    pairsGrid->addWidget(arrow(frame), 1, 2);
    pairsGrid->addWidget(target_.code, 1, 3);
    auto* pairButtons = new QHBoxLayout;
    pairButtons->addWidget(add_);
    pairButtons->addWidget(delete_);
    pairsGrid->addLayout(pairButtons, 2, 0, 1, 4);
    pairsGrid->addWidget(list_, 3, 0, 1, 4);

    ok_ = button("cmdOk", text::ButtonOk, this);
    ok_->setDefault(true);
    auto* cancel = button("cmdCancel", text::ButtonCancel, this);
    QPushButton* help = helpButton(this);
    connect(ok_, &QPushButton::clicked, this, &CustomConversionDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name_, 1);
    left->addLayout(nameRow);
    left->addWidget(frame);
    grid->addLayout(left, 0, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1);
    // A pair is typed character, Tab, character; the code lists come after.
    QWidget* order[] = {name_,
                        source_.character,
                        target_.character,
                        source_.code,
                        target_.code,
                        add_,
                        delete_,
                        list_,
                        ok_,
                        cancel,
                        help};
    // Each call links one widget to the one before it, so the eleven widgets take ten calls. It
    // has to come after all of them exist in this window.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // With no name and both code lists on "...", this disables Add and Ok. It does not touch
    // Delete, which is why that is set separately.
    updateEnabling();
    delete_->setEnabled(false);
    adjustSize(); // the size it is placed with
    name_->setFocus(Qt::OtherFocusReason);
}

// Returns a pair of pointers. The lambdas copy it, since the local `side` is gone when they run;
// the copies still point to the same two widgets.
CustomConversionDialog::Side CustomConversionDialog::makeSide(const char* boxName,
                                                              const char* listName) {
    Side side;
    side.character = new QLineEdit(this);
    side.character->setObjectName(QLatin1String(boxName));
    side.character->setMaxLength(1);
    side.code = new QComboBox(this);
    side.code->setObjectName(QLatin1String(listName));
    // The row number is the code itself: row 65 is code 65, and "..." lands on row 256, which is
    // NoCode. Sorting or inserting rows would break every conversion between the two.
    for (int code = 0; code < NoCode; ++code)
        side.code->addItem(QString::number(code));
    side.code->addItem(QStringLiteral("..."));
    side.code->setCurrentIndex(NoCode);
    side.code->setMaxVisibleItems(16);
    installComboKeyDown(side.code);
    side.character->setFixedWidth(side.code->sizeHint().width());
    // Both signals come only from the user, not from setText or setCurrentIndex. The box and the
    // list can therefore update each other without setting off a loop.
    connect(side.character, &QLineEdit::textEdited, this, [this, side] { characterEdited(side); });
    connect(side.code, &QComboBox::activated, this,
            [this, side](int index) { codeChosen(side, index); });
    return side;
}

// Follows what was typed: an "A" is code 65 in the ANSI page and selects row 65, and an emptied
// box selects "...".
void CustomConversionDialog::characterEdited(Side side) {
    const QString typed = side.character->text();
    if (typed.isEmpty()) {
        side.code->setCurrentIndex(NoCode);
    } else {
        const int code = tools_.ansiPage().fromUnicode(typed.front().unicode());
        if (code < 0) {
            // custom.cnv holds ANSI codes: a character the page lacks cannot be converted.
            tools_.beep();
            side.character->clear();
            side.code->setCurrentIndex(NoCode);
        } else {
            side.code->setCurrentIndex(code);
        }
    }
    // Changing the list from code does not emit `activated`, so the Add button has to be refreshed
    // here.
    updateEnabling();
}

// The reverse of characterEdited: a chosen code shows its character in the ANSI page, and "..."
// empties the box.
void CustomConversionDialog::codeChosen(Side side, int index) {
    if (index >= 0 && index < NoCode)
        side.character->setText(QString(QChar(tools_.ansiPage().toUnicode(uchar(index)))));
    else
        side.character->clear();
    updateEnabling();
}

// Reads the list and not the box. Both "..." (row 256) and no row at all (-1) come out as -1, so
// callers need only one test.
int CustomConversionDialog::codeOf(Side side) const {
    const int index = side.code->currentIndex();
    return index >= 0 && index < NoCode ? index : -1;
}

void CustomConversionDialog::clearSide(Side side) {
    side.character->clear();
    side.code->setCurrentIndex(NoCode);
}

// Files the pair, redraws the list and empties both sides, ready for the next pair to be typed.
void CustomConversionDialog::addClicked() {
    const int from = codeOf(source_);
    const int to = codeOf(target_);
    if (from < 0 || to < 0)
        return;
    // codeOf has limited both values to 0 to 255, so the casts to uchar lose nothing. The sorted
    // insert can place the pair anywhere, hence the full redraw.
    insertPairSorted(pairs_, {uchar(from), uchar(to)}, tools_.ansiPage());
    refreshList();
    clearSide(source_);
    clearSide(target_);
    updateEnabling();
    source_.character->setFocus(Qt::OtherFocusReason);
}

void CustomConversionDialog::deleteClicked() {
    const int row = list_->currentRow();
    // Rows match pairs_ by position because refreshList adds them in that order; with no current
    // row nothing is removed.
    if (row >= 0 && size_t(row) < pairs_.size()) {
        pairs_.erase(pairs_.begin() + row);
        refreshList();
    }
    // No row is chosen after the redraw, so Delete waits for a new choice.
    delete_->setEnabled(false);
}

void CustomConversionDialog::refreshList() {
    list_->clear();
    for (const CodePair& pair : pairs_)
        list_->addItem(pairEntryText(pair, tools_.ansiPage()));
    list_->setCurrentRow(-1);
}

// Add needs a real code on both sides. Ok needs only a name that is not blank, so "   " leaves it
// off, while an empty pair list does not.
void CustomConversionDialog::updateEnabling() {
    add_->setEnabled(codeOf(source_) >= 0 && codeOf(target_) >= 0);
    ok_->setEnabled(!name_->text().trimmed().isEmpty());
}

// Call it before exec. The pairs are inserted one by one, so the list is sorted whatever order
// they arrive in.
void CustomConversionDialog::showConversion(const QString& name,
                                            const std::vector<CodePair>& pairs) {
    name_->setText(name);
    // A disabled box still returns its text, so the test in okClicked passes and the name reaches
    // the callback.
    name_->setEnabled(false);
    pairs_.clear();
    for (const CodePair& pair : pairs)
        insertPairSorted(pairs_, pair, tools_.ansiPage());
    refreshList();
    delete_->setEnabled(false);
    updateEnabling();
    // The constructor gave the focus to the name box, which is now disabled, so typing starts at
    // the first character instead.
    source_.character->setFocus(Qt::OtherFocusReason);
}

void CustomConversionDialog::okClicked() {
    if (name_->text().trimmed().isEmpty())
        return;
    // Without a callback the dialog simply closes. Otherwise it closes only on true; on false the
    // name and pairs stay for another try. The name is passed untrimmed, so trimming is up to the
    // callback.
    if (!save_ || save_(name_->text(), pairs_))
        accept();
}

} // namespace zentrel
