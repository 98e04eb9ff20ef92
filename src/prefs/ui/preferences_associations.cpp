// The Preferences dialog's Associations page: the extensions the desktop opens with this
// editor, edited here and applied by Ok.
#include "prefs/ui/preferences_dialog.h"

#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "ui/dialog_helpers.h"
#include "ui/tool_dialog_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel {

using namespace tool_dialog;

namespace {

// The extensions offered in the New extension box.
const char* const presetExtensions[] = {"asm", "bat", "c",   "cfm", "cpp", "h",
                                        "htm", "inf", "ini", "reg", "txt", "zlb"};

} // namespace

QWidget* PreferencesDialog::buildAssociations() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Picture1_6"));
    associations_ = new QListWidget(page);
    associations_->setObjectName(QStringLiteral("lstExtensions"));
    // Sorting means that a new line may land anywhere, so code that adds one must find it by its
    // item and not by a row number.
    associations_->setSortingEnabled(true);
    newExtension_ = new QComboBox(page);
    newExtension_->setObjectName(QStringLiteral("cmbExtensions"));
    newExtension_->setEditable(true);
    // Pressing Enter in the box must not add the typed text to the offered extensions.
    newExtension_->setInsertPolicy(QComboBox::NoInsert);
    for (const char* extension : presetExtensions)
        newExtension_->addItem(QLatin1String(extension));
    // The first entry added to an empty combo box becomes current, so without this the page would
    // open with "asm" already filled in.
    newExtension_->setCurrentIndex(-1);
    newExtension_->setEditText(QString());
    installComboKeyDown(newExtension_);
    associationDescription_ = new QLineEdit(page);
    associationDescription_->setObjectName(QStringLiteral("txtExtensionsDescription"));
    associationAdd_ = button("cmdExtensionsAdd", text::PrefsFilterAdd, page);
    associationRemove_ = button("cmdExtensionsRemove", text::PrefsFilterRemove, page);
    associationAdd_->setEnabled(false);
    associationRemove_->setEnabled(false);

    connect(newExtension_, &QComboBox::editTextChanged, this, [this](const QString& typed) {
        // Spaces alone do not enable Add. The real check of the extension waits until
        // addAssociation.
        associationAdd_->setEnabled(!typed.trimmed().isEmpty());
    });
    connect(associations_, &QListWidget::currentRowChanged, this,
            [this](int row) { associationRemove_->setEnabled(row >= 0); });
    connect(associationAdd_, &QPushButton::clicked, this, [this] { addAssociation(); });
    connect(associationRemove_, &QPushButton::clicked, this, [this] {
        const int row = associations_->currentRow();
        if (row < 0)
            return;
        associationsChanged_ = true;
        // takeItem gives up ownership of the line, so it has to be deleted here.
        delete associations_->takeItem(row);
        // Removing a line can make its neighbour current. Clearing the choice keeps a second click
        // from removing that one as well.
        associations_->setCurrentRow(-1);
        associationRemove_->setEnabled(false);
    });

    auto label = [page](const char* name, text::Id id, QWidget* buddy) {
        auto* l = captioned<QLabel>(name, id, page);
        l->setBuddy(buddy);
        return l;
    };
    auto* g = new QGridLayout(page);
    g->addWidget(label("lblExtensions", text::PrefsAssociatedList, associations_), 0, 0, 1, 2);
    g->addWidget(associations_, 1, 0, 1, 2);
    g->addWidget(label("lblNewExtension", text::PrefsNewExtension, newExtension_), 2, 0);
    g->addWidget(newExtension_, 3, 0);
    g->addWidget(label("lblExtensionsDescription", text::PrefsAssociationDescription,
                       associationDescription_),
                 2, 1);
    g->addWidget(associationDescription_, 3, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(associationAdd_);
    buttons->addWidget(associationRemove_);
    buttons->addStretch();
    g->addLayout(buttons, 1, 2, 3, 1);
    g->setColumnStretch(1, 1);
    return page;
}

// Each line holds the extension, a tab and the description, so the part before the first tab is
// the extension: "txt", a tab and "Text files" give "txt".
QStringList PreferencesDialog::listedExtensions() const {
    QStringList listed;
    for (int i = 0; i < associations_->count(); ++i)
        listed << associations_->item(i)->text().section(u'\t', 0, 0);
    return listed;
}

// The typed text is checked against the lines now in the list. An empty one is passed over in
// silence; another refusal beeps and shows a message, and the boxes keep their text so that it can
// be corrected. Only after the check is the page marked as changed.
void PreferencesDialog::addAssociation() {
    const QString typed = newExtension_->currentText();
    const NewExtension check = checkNewExtension(typed, listedExtensions());
    if (check == NewExtension::Empty)
        return;
    if (check != NewExtension::Fine) {
        c_.beep();
        c_.message(text(check == NewExtension::Invalid ? text::AssociationsTooLong
                                                       : text::AssociationsExists),
                   style::Critical);
        return;
    }
    associationsChanged_ = true;
    const Association added = newAssociation(typed, associationDescription_->text());
    // The tab is the separator listedExtensions splits at, so the two must change together. The
    // extension comes from newAssociation and not straight from the box.
    auto* item = new QListWidgetItem(added.extension + u'\t' + added.description);
    associations_->addItem(item);
    newExtension_->setCurrentIndex(-1);
    newExtension_->setEditText(QString());
    associationDescription_->clear();
    associationAdd_->setEnabled(false);
    // The line is chosen by its item because sorting decides its row. This also enables Remove
    // through currentRowChanged.
    associations_->setCurrentItem(item);
    associations_->setFocus(Qt::OtherFocusReason);
}

} // namespace zentrel
