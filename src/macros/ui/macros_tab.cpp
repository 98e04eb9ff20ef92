// The Macros tab: the working copy's lists and what their buttons do.
#include "macros/ui/macros_tab.h"

#include "base/user_prompts.h"
#include "macros/macro_menu.h"
#include "macros/macro_store.h"
#include "macros/ui/import_macro_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zentrel {
namespace {

// Lets the user divide the macros between a sorted list of available ones and a list in menu
// order, on top of a working copy held by the store. open() has to come first, as it opens that
// copy and fills both lists; commit() or discard() ends it. Adding, removing and moving change
// only the widgets, while deleting and importing go to the store first and touch the list only on
// success. Choosing an entry in one list clears the choice in the other, so the buttons follow a
// single selection.
QListWidget* macroList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(150, 160);
    return list;
}

// The names come out from top to bottom, which for the menu list is the order of the menu.
QStringList itemsOf(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// The selection is asked, not the current item, because clearSelection() leaves a current item
// behind. SingleSelection allows one entry at most, and nullptr means none.
QListWidgetItem* chosenItem(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

} // namespace

// The store is kept by reference and used again in the destructor, so it must outlive the tab. The
// code page is fetched through ansi_ at each use instead of being kept here.
MacrosTab::MacrosTab(const MacroDialogServices& services, MacroStore& store,
                     std::function<const CodePage&()> ansi, QWidget* parent)
    : QWidget(parent), services_(services), store_(store), ansi_(std::move(ansi)) {
    setObjectName(QStringLiteral("Picture1"));
    auto* availableLabel = captioned<QLabel>("lblMacros", text::MacrosAvailable, this);
    available_ = macroList("lstMacros", this);
    // Sorting places a name at its alphabetical position whenever one is added. The menu list
    // stays unsorted because move() sets its order.
    available_->setSortingEnabled(true);
    availableLabel->setBuddy(available_);
    auto* menuLabel = captioned<QLabel>("lblOnMenu", text::MacrosOnMenu, this);
    onMenu_ = macroList("lstOnMenu", this);
    menuLabel->setBuddy(onMenu_);
    auto* descriptionLabel = captioned<QLabel>("lblDescription", text::MacrosDescription, this);
    description_ = new QPlainTextEdit(this);
    description_->setObjectName(QStringLiteral("txtDescription"));
    description_->setReadOnly(true);
    description_->setTabChangesFocus(true);
    description_->setMaximumHeight(70);

    add_ = dialogButton("cmdAdd", text::MacrosAdd, this);
    remove_ = dialogButton("cmdRemove", text::MacrosRemove, this);
    up_ = dialogButton("cmdMoveUp", text::MacrosMoveUp, this);
    down_ = dialogButton("cmdMoveDown", text::MacrosMoveDown, this);
    delete_ = dialogButton("cmdDelete", text::MacrosDelete, this);
    export_ = dialogButton("cmdExport", text::MacrosExport, this);
    import_ = dialogButton("cmdImport", text::MacrosImport, this);
    // Export and Import are left enabled because they work without a selection.
    for (QPushButton* b : {add_, remove_, up_, down_, delete_})
        b->setEnabled(false);

    connect(available_, &QListWidget::itemSelectionChanged, this, &MacrosTab::availableChosen);
    connect(onMenu_, &QListWidget::itemSelectionChanged, this, &MacrosTab::menuEntryChosen);
    connect(available_, &QListWidget::itemDoubleClicked, this, [this] { add(); });
    connect(onMenu_, &QListWidget::itemDoubleClicked, this, [this] { remove(); });
    connect(add_, &QPushButton::clicked, this, &MacrosTab::add);
    connect(remove_, &QPushButton::clicked, this, &MacrosTab::remove);
    connect(up_, &QPushButton::clicked, this, [this] { move(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { move(1); });
    connect(delete_, &QPushButton::clicked, this, &MacrosTab::deleteChosen);
    connect(export_, &QPushButton::clicked, this, &MacrosTab::exportMacro);
    connect(import_, &QPushButton::clicked, this, &MacrosTab::importMacro);

    auto* grid = new QGridLayout(this);
    grid->addWidget(availableLabel, 0, 0);
    grid->addWidget(available_, 1, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add_);
    middle->addWidget(remove_);
    middle->addStretch();
    grid->addLayout(middle, 1, 1);
    grid->addWidget(menuLabel, 0, 2);
    grid->addWidget(onMenu_, 1, 2);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {up_, down_, delete_, export_, import_})
        side->addWidget(b);
    side->addStretch();
    grid->addLayout(side, 1, 3);
    grid->addWidget(descriptionLabel, 2, 0, 1, 4);
    grid->addWidget(description_, 3, 0, 1, 4);
}

MacrosTab::~MacrosTab() {
    // A dialog that went without Ok or Cancel leaves MACRO.DOT as it was.
    if (store_.isWorkingCopyOpen())
        store_.discardWorkingCopy();
}

// The store decides which names go into which list. clearChoice() then resets the buttons and the
// description, which may still belong to an entry from before the refill.
void MacrosTab::open(const QStringList& menuNames) {
    const MacroStore::CustomizeLists lists = store_.openWorkingCopy(menuNames, ansi_());
    available_->clear();
    onMenu_->clear();
    available_->addItems(lists.available);
    onMenu_->addItems(lists.onMenu);
    clearChoice();
}

// Returns the menu's names on success. If the store cannot commit, the result is nullopt and the
// committed callback is not called, so its receiver keeps the names it had.
std::optional<QStringList> MacrosTab::commit() {
    const QStringList names = menuNames();
    if (!store_.commitWorkingCopy())
        return std::nullopt;
    if (committed)
        committed(names);
    return names;
}

void MacrosTab::discard() {
    store_.discardWorkingCopy();
}

QStringList MacrosTab::availableNames() const {
    return itemsOf(available_);
}

QStringList MacrosTab::menuNames() const {
    return itemsOf(onMenu_);
}

// Available names come first, then the menu's. Import checks for clashes against this list and
// Export offers it.
QStringList MacrosTab::allNames() const {
    return availableNames() + menuNames();
}

QPushButton* MacrosTab::button(const char* name) const {
    return findChild<QPushButton*>(QLatin1String(name));
}

// A null item empties the box.
void MacrosTab::showDescription(const QListWidgetItem* item) {
    description_->setPlainText(item ? store_.descriptionOf(item->text()) : QString());
}

void MacrosTab::clearChoice() {
    {
        // Both lists are silenced so that the selection handlers do not run while the choice is
        // being cleared.
        const QSignalBlocker a(available_), m(onMenu_);
        available_->clearSelection();
        onMenu_->clearSelection();
    }
    // The handlers return early on an empty selection and so do not switch anything off; the
    // buttons have to be reset here.
    for (QPushButton* b : {add_, remove_, up_, down_, delete_})
        b->setEnabled(false);
    description_->clear();
}

// An empty selection changes nothing here, since clearChoice() deals with that case.
void MacrosTab::availableChosen() {
    QListWidgetItem* item = chosenItem(available_);
    if (!item)
        return;
    {
        // Keeps menuEntryChosen() from running in the middle of this handler.
        const QSignalBlocker blocker(onMenu_);
        onMenu_->clearSelection();
    }
    remove_->setEnabled(false);
    up_->setEnabled(false);
    down_->setEnabled(false);
    delete_->setEnabled(true);
    // The menu holds as many entries as the settings keep.
    add_->setEnabled(onMenu_->count() < MaxMenuMacros);
    showDescription(item);
}

void MacrosTab::menuEntryChosen() {
    QListWidgetItem* item = chosenItem(onMenu_);
    if (!item)
        return;
    {
        const QSignalBlocker blocker(available_);
        available_->clearSelection();
    }
    add_->setEnabled(false);
    delete_->setEnabled(false);
    remove_->setEnabled(true);
    const int row = onMenu_->row(item);
    // With three entries, row 0 gives Up off and Down on (0 < 2), and row 2 gives Up on and Down
    // off. A lone entry has both off.
    up_->setEnabled(row > 0);
    down_->setEnabled(row < onMenu_->count() - 1);
    showDescription(item);
}

void MacrosTab::add() {
    QListWidgetItem* item = chosenItem(available_);
    // The limit is tested again because a double click gets here without passing the Add button,
    // which would be disabled on a full menu.
    if (!item || onMenu_->count() >= MaxMenuMacros)
        return;
    // The name is copied before the item that holds it is deleted. takeItem() hands ownership to
    // the caller, hence the delete.
    const QString name = item->text();
    delete available_->takeItem(available_->row(item));
    onMenu_->addItem(name);
    clearChoice();
}

void MacrosTab::remove() {
    QListWidgetItem* item = chosenItem(onMenu_);
    if (!item)
        return;
    const QString name = item->text();
    delete onMenu_->takeItem(onMenu_->row(item));
    // The sorted list chooses the position, so a macro that is taken off the menu and added again
    // goes to the menu's end, not to its old place.
    available_->addItem(name);
    clearChoice();
}

// A step of -1 moves the chosen entry up and 1 moves it down; a target outside the list is
// ignored.
void MacrosTab::move(int step) {
    QListWidgetItem* item = chosenItem(onMenu_);
    if (!item)
        return;
    const int row = onMenu_->row(item);
    const int target = row + step;
    if (target < 0 || target >= onMenu_->count())
        return;
    {
        // Taking the item out and selecting it again would run menuEntryChosen() on half-finished
        // states. It is called once at the end instead, to set Up and Down for the new row.
        const QSignalBlocker blocker(onMenu_);
        QListWidgetItem* taken = onMenu_->takeItem(row);
        // The target needs no correction for the removed row. Moving A down in A, B, C: row 0,
        // target 1, taking A leaves B, C, and inserting at 1 gives B, A, C.
        onMenu_->insertItem(target, taken);
        onMenu_->setCurrentItem(taken);
        taken->setSelected(true);
    }
    menuEntryChosen();
}

// Works on the available list only, so a macro on the menu has to be removed from it before it can
// be deleted.
void MacrosTab::deleteChosen() {
    QListWidgetItem* item = chosenItem(available_);
    if (!item)
        return;
    const QString name = item->text();
    const int reply = services_.prompts->messageBox(services_.text(text::DeleteMacroQuestion) +
                                                        name + QLatin1Char('?'),
                                                    style::Question | style::YesNo);
    if (reply != answer::Yes)
        return;
    // The entry leaves the list only when the store has deleted the macro, so the two stay in
    // step.
    if (!store_.deleteMacro(name, ansi_()))
        return;
    delete available_->takeItem(available_->row(item));
    clearChoice();
}

void MacrosTab::exportMacro() {
    const QStringList names = allNames();
    if (names.isEmpty()) {
        services_.beep();
        return;
    }
    // When chooseExport is set it takes the place of the pop-up menu; an empty answer from it
    // means no export.
    if (chooseExport) {
        const QString chosen = chooseExport(names);
        if (!chosen.isEmpty())
            exportAs(chosen);
        return;
    }
    // A pop-up menu of every macro under the button.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuExport"));
    // The name is also stored as data, so the export does not depend on the action's display text,
    // in which Qt treats "&" as a mnemonic mark.
    for (const QString& name : names)
        menu.addAction(name)->setData(name);
    // The menu opens at the button's lower left corner. exec() waits for a choice and returns
    // nullptr when the menu is dismissed.
    if (QAction* chosen = menu.exec(export_->mapToGlobal(QPoint(0, export_->height()))))
        exportAs(chosen->data().toString());
}

void MacrosTab::exportAs(const QString& name) {
    SaveDialogRequest request;
    request.filter = services_.text(text::ExportMacroFilter);
    request.defaultExtension = QStringLiteral("exm");
    // Only the suggested file name is trimmed: " Sum " suggests "Sum.exm", while the store is
    // still asked for the macro under its full name.
    request.initialName = name.trimmed() + QStringLiteral(".exm");
    const QString path = services_.prompts->askSaveFileName(request);
    if (path.isEmpty())
        return;
    store_.exportMacro(name, path, ansi_());
}

void MacrosTab::importMacro() {
    OpenDialogRequest request;
    request.title = services_.text(text::ImportMacroTitle);
    request.filter = services_.text(text::ImportMacroFilter);
    const QStringList chosen = services_.prompts->askOpenFileNames(request);
    if (chosen.isEmpty())
        return;
    // Only the first file is imported, even if the prompt returns several.
    const QString path = chosen.front();
    const std::optional<MacroStore::MacroHeader> header = store_.readMacroHeader(path, ansi_());
    if (!header)
        return;
    // Names from both lists are passed, so a macro already on the menu counts as a clash too. The
    // dialog lives on the stack, and its fields can still be read after exec() returns.
    ImportMacroDialog dialog(services_, header->name, header->description, allNames(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stored as typed, listed without its surrounding spaces.
    if (!store_.importMacro(path, dialog.name(), dialog.description(), ansi_()))
        return;
    // An imported macro goes to the available list, so MaxMenuMacros plays no part here.
    available_->addItem(dialog.name().trimmed());
    clearChoice();
}

} // namespace zentrel
