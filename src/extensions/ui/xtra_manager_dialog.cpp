// The XTra Manager's controls and the rules between them.
#include "extensions/ui/xtra_manager_dialog.h"

#include "ui/tool_dialog_parts.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace zentrel {
namespace {

// Lets the user turn XTras on and off in a list whose row numbers are also the indexes into
// xtras_. The state of a line is kept in its list item under ActiveRole; the icon and the check
// box merely show it. A repeated click, a double-click and the check box all change it through
// setLineActive, while updating_ keeps the program's own changes of the box from being taken for
// the user's. Nothing takes effect outside the dialog: the caller reads activeNames() after Ok.
constexpr int ActiveRole = Qt::UserRole + 1;

// A title is also a menu caption: its "&" marks the mnemonic ("&&" an ampersand).
QString withoutMnemonic(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the "&" and takes the character after it as it is: "&File" becomes "File" and
        // "R&&D" becomes "R&D". An "&" at the very end has nothing to mark and is kept.
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption.at(i);
    }
    return shown;
}

QIcon lineIcon(bool active) {
    return QApplication::style()->standardIcon(active ? QStyle::SP_DialogApplyButton
                                                      : QStyle::SP_DialogCancelButton);
}

} // namespace

XtraManagerDialog::XtraManagerDialog(QList<XtraInfo> xtras, const QStringList& active,
                                     const LanguageStrings* strings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), xtras_(std::move(xtras)),
      strings_(strings) {
    using namespace tool_dialog;
    setFormCaption(this, "xtraManager", text::XtraManagerCaption);

    auto* label = captioned<QLabel>("Label1", text::XtraManagerList, this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lv"));
    list_->setAccessibleName(QStringLiteral("Available XTras"));
    label->setBuddy(list_);
    // Items are added in the order of xtras_ and the list is never sorted; showLine and
    // activeNames rely on a row and its index being the same.
    for (const XtraInfo& info : std::as_const(xtras_)) {
        // A file without strings shows its name, so the user can tell which file it is.
        auto* item = new QListWidgetItem(
            info.title.isEmpty() ? info.fileName : withoutMnemonic(info.title), list_);
        // The file name is the key, compared with case: a name that differs in case alone shows as
        // not active.
        const bool on = active.contains(info.fileName);
        item->setData(ActiveRole, on);
        item->setIcon(lineIcon(on));
        item->setToolTip(info.fileName);
    }
    active_ = captioned<QCheckBox>("chkEnabled", text::XtraManagerActive, this);
    // There is no line to act on yet; showLine enables the box with the first line it shows.
    active_->setEnabled(false);

    auto* frame = captioned<QGroupBox>("Frame1", text::XtraManagerAbout, this);
    about_ = new QLabel(frame);
    about_->setObjectName(QStringLiteral("lblAbout"));
    description_ = new QLabel(frame);
    description_->setObjectName(QStringLiteral("lbldescription"));
    version_ = new QLabel(frame);
    version_->setObjectName(QStringLiteral("lblVersion"));
    for (QLabel* l : {about_, description_, version_}) {
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText); // an XTra's strings are shown, never interpreted
        l->setMinimumWidth(260);
    }
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(about_);
    frameLayout->addWidget(description_);
    frameLayout->addWidget(version_);
    frameLayout->addStretch();

    QPushButton* ok = button("Command3", text::ButtonOk, this);
    ok->setDefault(true);
    QPushButton* cancel = button("Command1", text::ButtonCancel, this);
    QPushButton* help = helpButton(this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // This also catches moves with the arrow keys, which send no click.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { showLine(row); });
    connect(list_, &QListWidget::itemClicked, this, &XtraManagerDialog::clicked);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Every double-click comes after a click; that click already turned a line it had
        // clicked last, so the double-click turns it only once.
        if (!clickToggled_)
            toggle(list_->row(item));
    });
    connect(active_, &QCheckBox::toggled, this, [this](bool on) {
        // Without a current line there is nothing to change, and while updating_ is set the box is
        // just following the line.
        if (!updating_ && list_->currentRow() >= 0)
            setLineActive(list_->currentRow(), on);
    });

    auto* grid = grid_ = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QVBoxLayout;
    left->addWidget(label);
    left->addWidget(list_);
    left->addWidget(active_);
    grid->addLayout(left, 0, 0);
    grid->addWidget(frame, 0, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2);
    list_->setMinimumSize(220, 200);
    frame->setMinimumHeight(200);
    fitTitleBar(this, grid_);
    list_->setFocus(Qt::OtherFocusReason);
}

void XtraManagerDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Setting the caption early in the constructor already sends this event, while grid_ is still
    // null; the constructor's own call at its end covers that case.
    if (event->type() == QEvent::WindowTitleChange && grid_)
        tool_dialog::fitTitleBar(this, grid_);
}

void XtraManagerDialog::showLine(int row) {
    // The list reports row -1 when no line is current; the texts shown last then stay.
    if (row < 0 || row >= xtras_.size())
        return;
    const XtraInfo& info = xtras_.at(row);
    about_->setText(info.about);
    // For a file that could not be read as an XTra, the error takes the place of the description.
    description_->setText(info.error.isEmpty()
                              ? info.description
                              : uiText(strings_, text::XtraNotAnXtra) + info.error);
    version_->setText(uiText(strings_, text::XtraVersion) + info.version);
    // The flag must surround setChecked, because toggled is sent from inside that call.
    updating_ = true;
    active_->setEnabled(true);
    active_->setChecked(lineActive(row));
    updating_ = false;
}

void XtraManagerDialog::clicked(QListWidgetItem* item) {
    const int row = list_->row(item);
    // Starting from lastClicked_ -1, a click on row 2 just shows it and a second one turns it.
    // Clicking 2, 3 and 2 again turns nothing, since the line clicked last was another one each
    // time. The result is kept for the double-click handler.
    clickToggled_ = row == lastClicked_;
    lastClicked_ = row;
    if (clickToggled_)
        toggle(row);
    else
        showLine(row);
}

void XtraManagerDialog::toggle(int row) {
    // A row without an item reads as off, and setLineActive then returns without a change.
    setLineActive(row, !lineActive(row));
}

bool XtraManagerDialog::lineActive(int row) const {
    const QListWidgetItem* item = list_->item(row);
    return item && item->data(ActiveRole).toBool();
}

void XtraManagerDialog::setLineActive(int row, bool on) {
    QListWidgetItem* item = list_->item(row);
    if (!item)
        return;
    item->setData(ActiveRole, on);
    item->setIcon(lineIcon(on));
    // The check box belongs to the current line, so a change to another row must leave it alone.
    if (row == list_->currentRow()) {
        updating_ = true;
        active_->setChecked(on);
        updating_ = false;
    }
}

QStringList XtraManagerDialog::activeNames() const {
    QStringList names;
    // Goes through the listed files, so a name given to the constructor as active but matching
    // none of them is missing from the result.
    for (int row = 0; row < list_->count(); ++row)
        if (lineActive(row))
            names << xtras_.at(row).fileName;
    return names;
}

} // namespace zentrel
