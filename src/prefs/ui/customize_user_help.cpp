// The Customize dialog's User Help tab: the help files of the Help menu's User Help submenu,
// each line of the list its own entry.
#include "base/file_dialog_filter.h"
#include "base/text_catalogue.h"
#include "prefs/ui/customize_dialog.h"
#include "ui/tool_dialog_parts.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace zentrel {

using namespace tool_dialog;

// Edits the help files in userHelp_, whose entries run parallel to the lines of the list widget:
// row n of one is row n of the other. New, Delete and the move buttons therefore change the
// entries first and then the widget in the same way. Choosing a line calls showUserHelp(), which
// fills the boxes and sets the buttons, while typing a menu text flows back into the chosen entry.
// showingUserHelp_ marks box changes made by the program, and save() writes the entries if they
// differ from the settings.
QWidget* CustomizeDialog::buildUserHelpTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Picture1_2"));
    userHelp_.entries = readUserHelp(settings_);
    userHelpList_ = new QListWidget(page);
    userHelpList_->setObjectName(QStringLiteral("lstUHelp"));
    userHelpList_->setMinimumSize(180, 220);
    for (const UserHelpEntry& entry : std::as_const(userHelp_.entries))
        userHelpList_->addItem(entry.caption.trimmed());
    userHelpMenuText_ = new QLineEdit(page);
    userHelpMenuText_->setObjectName(QStringLiteral("txtUHelpMenuCaption"));
    userHelpMenuText_->setMaxLength(MenuTextLimit);
    // A comma would end the menu text early where the entry is stored.
    userHelpMenuText_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,]*")), page));
    userHelpMenuText_->setMinimumWidth(260);
    userHelpFile_ = new QLineEdit(page);
    userHelpFile_->setObjectName(QStringLiteral("txtUHelpFile"));
    // The path is only shown here. It comes from the file chosen with New, so pointing an entry at
    // another file means deleting it and adding a new one.
    userHelpFile_->setReadOnly(true);
    userHelpNew_ = button("cmdUHelpNew", text::CustomizeNew, page);
    userHelpDelete_ = button("cmdUHelpDel", text::CustomizeDelete, page);
    userHelpUp_ = button("cmdUHelpMoveUp", text::CustomizeMoveUp, page);
    userHelpDown_ = button("cmdUHelpMoveDown", text::CustomizeMoveDown, page);

    // The menu text goes to the entry of the chosen line (by its row) and renames the line.
    connect(userHelpMenuText_, &QLineEdit::textChanged, this, [this] {
        const int row = userHelpList_->currentRow();
        // showUserHelp() also fires textChanged when it fills the box. Without the flag, merely
        // choosing a line would write the trimmed text back into its entry.
        if (showingUserHelp_ || row < 0 || row >= userHelp_.entries.size())
            return;
        userHelp_.entries[row].caption = userHelpMenuText(userHelpMenuText_->text());
        userHelpList_->item(row)->setText(userHelp_.entries[row].caption);
    });
    connect(userHelpList_, &QListWidget::currentRowChanged, this,
            [this](int row) { showUserHelp(row); });
    connect(userHelpNew_, &QPushButton::clicked, this, [this] {
        if (userHelp_.full())
            return;
        const QString path = QFileDialog::getOpenFileName(
            this, uiText(strings_, text::CustomizeSelectHelpFile), QString(),
            qtNameFilters(uiText(strings_, text::CustomizeHelpFilter)).join(u";;"));
        // Cancelling the file dialog gives an empty path. A negative row means there is no new
        // entry, so no line is added.
        const int row = userHelp_.addEntry(path);
        if (row < 0)
            return;
        userHelpList_->addItem(userHelp_.entries[row].caption);
        // Selecting the new line triggers showUserHelp(), which opens its menu text for editing
        // and disables New once the list is full.
        userHelpList_->setCurrentRow(row);
    });
    connect(userHelpDelete_, &QPushButton::clicked, this, [this] {
        const int row = userHelpList_->currentRow();
        if (row < 0)
            return;
        userHelp_.removeEntry(row);
        showingUserHelp_ = true;
        // takeItem() hands ownership to the caller, so the item must be deleted here.
        delete userHelpList_->takeItem(row);
        userHelpList_->setCurrentRow(-1);
        showingUserHelp_ = false;
        // Called directly because setCurrentRow(-1) sends no signal when nothing is current any
        // more, as after deleting the only line.
        showUserHelp(-1);
    });
    auto move = [this](int delta) {
        const int row = userHelpList_->currentRow();
        const int to = userHelp_.moveEntry(row, delta);
        if (to == row)
            return;
        showingUserHelp_ = true;
        // The line is taken out before it is inserted, so `to` counts positions in the shortened
        // list. Moving B down in A, B, C leaves A, C, and inserting at 2 gives A, C, B.
        userHelpList_->insertItem(to, userHelpList_->takeItem(row));
        showingUserHelp_ = false;
        userHelpList_->setCurrentRow(to);
        showUserHelp(to);
    };
    connect(userHelpUp_, &QPushButton::clicked, this, [move] { move(-1); });
    connect(userHelpDown_, &QPushButton::clicked, this, [move] { move(1); });

    auto* g = new QGridLayout(page);
    auto* listLabel = captioned<QLabel>("lblUHelp", text::CustomizeUserHelpList, page);
    listLabel->setBuddy(userHelpList_);
    auto* menuLabel = captioned<QLabel>("lblUHelpMenu", text::CustomizeMenuText, page);
    menuLabel->setBuddy(userHelpMenuText_);
    auto* fileLabel = captioned<QLabel>("lblUHelpFile", text::CustomizeHelpFile, page);
    fileLabel->setBuddy(userHelpFile_);
    g->addWidget(listLabel, 0, 0);
    g->addWidget(userHelpList_, 1, 0, 5, 1);
    g->addWidget(menuLabel, 0, 1);
    g->addWidget(userHelpMenuText_, 1, 1);
    g->addWidget(fileLabel, 2, 1);
    g->addWidget(userHelpFile_, 3, 1);
    // The spare height goes to row 4, which keeps the two boxes at the top beside the list.
    g->setRowStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {userHelpNew_, userHelpDelete_, userHelpUp_, userHelpDown_})
        buttons->addWidget(b);
    g->addLayout(buttons, 6, 0, 1, 2);
    // Runs once all the widgets exist and sets the starting state: empty, disabled boxes and only
    // New possibly enabled.
    showUserHelp(-1);
    return page;
}

void CustomizeDialog::showUserHelp(int row) {
    // Tested against the entries, not the widget's count: during a delete the entry goes first, so
    // a row signalled by the widget may lie past the end. Such a row, like -1, shows blank boxes.
    const bool chosen = row >= 0 && row < userHelp_.entries.size();
    const UserHelpEntry entry = chosen ? userHelp_.entries[row] : UserHelpEntry{};
    showingUserHelp_ = true;
    userHelpMenuText_->setText(entry.caption.trimmed());
    userHelpFile_->setText(entry.path);
    showingUserHelp_ = false;
    userHelpMenuText_->setEnabled(chosen);
    userHelpFile_->setEnabled(chosen);
    // With 3 lines, row 0 allows Down only, row 1 both directions and row 2 Up only.
    const int n = userHelpList_->count();
    userHelpDelete_->setEnabled(chosen);
    userHelpUp_->setEnabled(chosen && row > 0);
    userHelpDown_->setEnabled(chosen && row < n - 1);
    // Depends on capacity alone, so deleting from a full list makes New available again.
    userHelpNew_->setEnabled(!userHelp_.full());
}

} // namespace zentrel
