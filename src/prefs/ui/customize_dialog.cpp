// The Customize dialog's frame (its tabs in order, Ok and Cancel) and its Toolbar and Function
// keys tabs.
#include "prefs/ui/customize_dialog.h"

#include "base/text_catalogue.h"
#include "macros/ui/macros_tab.h"
#include "settings/settings_store.h"
#include "ui/tool_dialog_parts.h"
#include "ui/toolbar_icons.h"

#include <QCheckBox>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zentrel {

using namespace tool_dialog;

namespace {

// Builds the tabbed dialog around working copies: the tab builders load the settings into members
// and widgets, and the store is not written until done() receives Accepted and calls save(). On
// the Toolbar tab lists_ holds the state and the two list widgets only draw it. Each click changes
// lists_ and then redraws both widgets through showToolbarLists(), so a widget row is also the
// index into the matching list. The function key boxes have no separate copy; save() reads their
// texts directly.
QListWidget* lineList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setIconSize(QSize(16, 16));
    list->setMinimumSize(220, 300);
    return list;
}

// Redraws the whole list and then selects `row`; -1 leaves nothing selected. Items append
// themselves because the list is passed as their parent, so their order is that of `lines`. A
// separator keeps its text but gets no icon.
void fillList(QListWidget* list, const std::vector<ToolbarLine>& lines, int row) {
    list->clear();
    for (const ToolbarLine& line : lines) {
        auto* item = new QListWidgetItem(line.text, list);
        if (!line.separator)
            item->setIcon(toolbarIcon(line.image));
    }
    list->setCurrentRow(row);
}

} // namespace

CustomizeDialog::CustomizeDialog(SettingsStore& settings, const LanguageStrings* strings,
                                 QWidget* parent, MacrosTab* macros)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      settings_(settings), strings_(strings), macros_(macros) {
    setFormCaption(this, "Customize", text::CustomizeCaption);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    QVariantList tags;
    // Adds the page and its tag together, so the nth tag belongs to the nth tab whether or not the
    // Macros tab is there.
    auto addTab = [this, &tags](QWidget* page, text::Id caption) {
        tabs_->addTab(page, englishText(caption));
        tags << tabTag(caption);
    };
    if (macros_)
        addTab(macros_, text::MacrosTab);
    addTab(buildUtilitiesTab(), text::CustomizeTabUtilities);
    addTab(buildUserHelpTab(), text::CustomizeTabUserHelp);
    addTab(buildFunctionKeysTab(), text::CustomizeTabFunctionKeys);
    addTab(buildFavoritesTab(), text::CustomizeTabFavorites);
    addTab(buildToolbarTab(), text::CustomizeTabToolbar);
    // The property stores a copy of the list, so it is set only after the last tab has been added.
    tabs_->setProperty(TabTagsProperty, tags);

    auto* ok = button("Command2", text::ButtonOk, this);
    ok->setDefault(true);
    auto* cancel = button("Command1", text::ButtonCancel, this);
    QPushButton* help = helpButton(this);
    // Both accept() and reject() end in done(), which is where saving or discarding takes place.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layOutTabbedDialog(this, tabs_, {ok, cancel, help});
    adjustSize();
}

QWidget* CustomizeDialog::buildFunctionKeysTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Picture1_3"));
    auto* g = new QGridLayout(page);
    // In key order: index i links the label, the stored text and the box, so 0 is F4 and 8 is F12.
    // FunctionKeyCount must not exceed the length of this array.
    const text::Id ids[] = {text::CustomizeF4,  text::CustomizeF5,  text::CustomizeF6,
                            text::CustomizeF7,  text::CustomizeF8,  text::CustomizeF9,
                            text::CustomizeF10, text::CustomizeF11, text::CustomizeF12};
    const QStringList texts = loadFunctionKeyTexts(settings_);
    for (int i = 0; i < FunctionKeyCount; ++i) {
        // value(i) gives an empty text when fewer texts were loaded than there are keys.
        auto* box = new QLineEdit(texts.value(i), page);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setMaxLength(FunctionKeyTextLimit);
        box->setMinimumWidth(360);
        auto* label = captioned<QLabel>("lblFKey", ids[i], page);
        label->setBuddy(box);
        g->addWidget(label, i, 0);
        g->addWidget(box, i, 1);
        functionKeys_[size_t(i)] = box;
    }
    // The empty row below the last box takes the spare height, which keeps the boxes together at
    // the top.
    g->setRowStretch(FunctionKeyCount, 1);
    return page;
}

QWidget* CustomizeDialog::buildToolbarTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Picture1_5"));
    availableList_ = lineList("lv1", page);
    toolbarList_ = lineList("lv", page);
    add_ = button("cmdToolAssign", text::CustomizeAdd, page);
    remove_ = button("cmdToolRemove", text::CustomizeRemove, page);
    moveUp_ = button("cmdToolMoveUp", text::CustomizeMoveUp, page);
    moveDown_ = button("cmdToolMoveDown", text::CustomizeMoveDown, page);
    auto* reset = button("cmdToolReset", text::CustomizeReset, page);

    // Must come before the first showToolbarLists(), which draws from lists_.
    lists_.fill(settings_.get(keys::ToolbarButtons), settings_.get(keys::ToolbarAvailable));
    showToolbarLists(-1, -1);

    auto addSelected = [this] {
        // Takes both current rows and returns the toolbar row to select. A negative result skips
        // the redraw, so both selections stay as they were.
        const int row = lists_.add(availableList_->currentRow(), toolbarList_->currentRow());
        if (row >= 0)
            showToolbarLists(row, -1);
    };
    auto removeSelected = [this] {
        const int row = toolbarList_->currentRow();
        if (row < 0)
            return;
        // The redraw that follows clears both selections, so another removal needs a new choice.
        lists_.remove(row);
        showToolbarLists(-1, -1);
    };
    connect(add_, &QPushButton::clicked, this, addSelected);
    connect(availableList_, &QListWidget::itemDoubleClicked, this, addSelected);
    connect(remove_, &QPushButton::clicked, this, removeSelected);
    connect(toolbarList_, &QListWidget::itemDoubleClicked, this, removeSelected);
    // The row that move() returns is selected again after the redraw, which would otherwise lose
    // the selection.
    connect(moveUp_, &QPushButton::clicked, this,
            [this] { showToolbarLists(lists_.move(toolbarList_->currentRow(), -1), -1); });
    connect(moveDown_, &QPushButton::clicked, this,
            [this] { showToolbarLists(lists_.move(toolbarList_->currentRow(), 1), -1); });
    connect(reset, &QPushButton::clicked, this, [this] {
        lists_.reset();
        showToolbarLists(-1, -1);
    });
    // Connected after the first fill, whose button states come from the direct call in
    // showToolbarLists().
    connect(toolbarList_, &QListWidget::currentRowChanged, this,
            [this] { updateToolbarButtons(); });
    connect(availableList_, &QListWidget::currentRowChanged, this,
            [this] { updateToolbarButtons(); });

    auto* g = new QGridLayout(page);
    auto* availableLabel = captioned<QLabel>("lblAvailable", text::CustomizeAvailable, page);
    availableLabel->setBuddy(availableList_);
    auto* toolbarLabel = captioned<QLabel>("lblToolbar", text::CustomizeToolbarButtons, page);
    toolbarLabel->setBuddy(toolbarList_);
    g->addWidget(availableLabel, 0, 0);
    g->addWidget(toolbarLabel, 0, 2);
    g->addWidget(availableList_, 1, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton* b : {add_, remove_, moveUp_, moveDown_, reset})
        middle->addWidget(b);
    middle->addStretch();
    g->addLayout(middle, 1, 1);
    g->addWidget(toolbarList_, 1, 2);
    return page;
}

// Both lists are redrawn even if only one selection matters, since a button can pass from one to
// the other. The closing updateToolbarButtons() is needed because selecting -1 in a list without a
// current row sends no signal.
void CustomizeDialog::showToolbarLists(int toolbarRow, int availableRow) {
    fillList(toolbarList_, lists_.toolbar, toolbarRow);
    fillList(availableList_, lists_.available, availableRow);
    updateToolbarButtons();
}

// With 5 lines, row 0 allows Down but not Up, row 4 allows Up but not Down, and row -1 disables
// both along with Remove. Add depends only on the available list.
void CustomizeDialog::updateToolbarButtons() {
    const int row = toolbarList_->currentRow();
    const int n = toolbarList_->count();
    remove_->setEnabled(row >= 0 && n > 0);
    moveUp_->setEnabled(row > 0);
    moveDown_->setEnabled(row >= 0 && row < n - 1);
    add_->setEnabled(availableList_->currentRow() >= 0);
}

void CustomizeDialog::save() {
    // A working copy that cannot replace MACRO.DOT was reported by the tab; the other lists
    // are still written.
    if (macros_)
        macros_->commit();
    // Lives until save() returns, so all the settings writes below fall into one batch; the
    // macros' commit is already done by then.
    SettingsStore::Batch batch(settings_);
    // Compares with what the store holds now, not with a copy kept from opening the dialog, and
    // skips the write when the two are equal.
    if (utilities_.tools != readUserTools(settings_))
        writeUserTools(settings_, utilities_.tools, strings_);
    if (userHelp_.entries != readUserHelp(settings_))
        writeUserHelp(settings_, userHelp_.entries);
    QStringList texts;
    for (const QLineEdit* box : functionKeys_)
        texts << box->text();
    // Handed over without a comparison here, in F4 to F12 order.
    saveFunctionKeyTexts(settings_, texts);
    if (favoritesFullPath_->isChecked() != settings_.get(keys::FavoritesShowFullPath))
        settings_.set(keys::FavoritesShowFullPath, favoritesFullPath_->isChecked());
    if (favorites_ != settings_.readList(lists::Favorites))
        settings_.writeList(lists::Favorites, favorites_);
    // Relies on the flag in lists_ instead of comparing texts. The two keys are written together
    // because they describe both sides of the same edit.
    if (lists_.changed) {
        settings_.write(keys::ToolbarAvailable, lists_.availableText());
        settings_.write(keys::ToolbarButtons, lists_.buttonsText());
    }
}

// Saves or discards before the base class closes the dialog and sends its signals, so whoever
// reacts to accepted() or finished() already finds the new settings. The macros' working copy is
// either committed or discarded, never both in one call.
void CustomizeDialog::done(int result) {
    if (result == QDialog::Accepted)
        save();
    else if (macros_)
        macros_->discard();
    QDialog::done(result);
}

} // namespace zentrel
