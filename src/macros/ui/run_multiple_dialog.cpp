// The Run Multiple dialog.
#include "macros/ui/run_multiple_dialog.h"

#include "base/leading_number.h"
#include "base/number_entry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zentrel {
namespace {

// Item data of the entry that stands for the current macro (a saved macro may be named
// "<Current Macro>" too).
constexpr int CurrentMacroRole = Qt::UserRole + 1;

} // namespace

// The entries go into the list before any signal is connected, so filling it cannot reach
// okClicked or the lambda that uses ok_, which is created further down.
RunMultipleDialog::RunMultipleDialog(const MacroDialogServices& services,
                                     const QStringList& savedNames, bool currentMacroHasActions,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), services_(services) {
    setFormCaption(this, "MultiPlay", text::RunMultipleCaption);
    auto* runLabel = captioned<QLabel>("Label1", text::RunMultipleRun, this);
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("cmbMacros"));
    list_->setMinimumContentsLength(18);
    // Saved names keep the order they come in; the current macro is added after them, so its row
    // is always the last.
    for (const QString& name : savedNames)
        list_->addItem(name);
    if (currentMacroHasActions) {
        list_->addItem(services.text(text::CurrentMacroEntry));
        // chosenMacro tells this entry from a saved macro by the role's value, not by its text, so
        // translating or renaming the entry cannot change what Ok picks.
        list_->setItemData(list_->count() - 1, true, CurrentMacroRole);
    }
    // A combo box selects its first item by itself when filled. Clearing that makes the user
    // choose, and it matches Ok, which starts disabled.
    list_->setCurrentIndex(-1);
    runLabel->setBuddy(list_);
    installComboKeyDown(list_);
    count_ = new QLineEdit(QStringLiteral("2"), this);
    count_->setObjectName(QStringLiteral("txtCount"));
    count_->setMaxLength(2);
    count_->setFixedWidth(count_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    // The filter sees the box's focus and key events before the box does; eventFilter depends on
    // this call.
    count_->installEventFilter(this);
    auto* times = captioned<QLabel>("Label2", text::RunMultipleTimes, this);

    ok_ = dialogButton("cmdOk", text::ButtonOk, this);
    ok_->setDefault(true);
    ok_->setEnabled(false);
    QPushButton* cancel = dialogButton("cmdCancel", text::ButtonCancel, this);
    QPushButton* help = helpButton(services, this);
    // The index falls to -1 when nothing is selected, so Ok follows hasChoice in both directions.
    connect(list_, &QComboBox::currentIndexChanged, this,
            [this](int index) { ok_->setEnabled(index >= 0); });
    connect(ok_, &QPushButton::clicked, this, &RunMultipleDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* choice = new QHBoxLayout;
    choice->addWidget(runLabel);
    choice->addWidget(list_, 1);
    choice->addWidget(count_);
    choice->addWidget(times);
    grid->addLayout(choice, 0, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();
    // The button column spans two rows and the empty second row takes the stretch, which keeps the
    // list and count at the top.
    grid->addLayout(buttons, 0, 1, 2, 1);
    grid->setRowStretch(1, 1);
    adjustSize();
    dialogLoad(this, services.placement);
}

bool RunMultipleDialog::hasChoice() const {
    return list_->currentIndex() >= 0;
}

// With nothing chosen this returns an empty string, not nullopt, because the missing item data
// reads as false. Callers ask hasChoice first to tell the cases apart.
std::optional<QString> RunMultipleDialog::chosenMacro() const {
    if (list_->currentData(CurrentMacroRole).toBool())
        return std::nullopt;
    return list_->currentText();
}

// The value is clamped while still a double, so converting it to int cannot overflow. A text that
// gives no finite number counts as 0, which okClicked refuses along with negative ones.
int RunMultipleDialog::count() const {
    const double n = leadingNumber(count_->text());
    return std::isfinite(n) ? int(std::clamp(n, -1.0, 99.0)) : 0;
}

void RunMultipleDialog::okClicked() {
    if (!hasChoice())
        return;
    // With "0" in the box the dialog stays open and the text is selected, so the next digit typed
    // replaces it.
    if (count() < 1) {
        services_.beep();
        count_->setFocus();
        count_->selectAll();
        return;
    }
    accept();
}

bool RunMultipleDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == count_) {
        // The focus event is not consumed: it goes on to the box, and the selection waits for the
        // next turn of the event loop. Using the box as the timer's context drops the call if the
        // box is destroyed first.
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the caret.
            QTimer::singleShot(0, count_, [box = count_] { box->selectAll(); });
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text();
            const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            // Only a single printable character without Ctrl or Alt is tested. Backspace, the
            // arrows and shortcuts such as Ctrl+V therefore pass through, and pasted text is not
            // checked here; count() deals with whatever ends up in the box.
            if (plain && typed.size() == 1 && typed.at(0).isPrint() &&
                !numberBoxTakes(typed.at(0).unicode())) {
                services_.beep();
                // Returning true swallows the key, so the refused character never reaches the box.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zentrel
