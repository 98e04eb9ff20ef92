// The New Project and Edit Project dialogs.
#include "resources/ui/project_dialog.h"

#include "resources/ui/resource_widgets.h"
#include "ui/tool_dialog_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zentrel {

// Builds one form for both uses: `use` changes only the object name, the tag and the caption. The
// fields are filled by setSettings and read back by settings(), and any change in the name, the
// location or the file types runs updateOk. A click on Ok asks `accepting` while the dialog is
// still open, so the callback can read settings(); with no callback set, Ok simply closes the
// dialog.
ProjectDialog::ProjectDialog(Use use, const QStringList& fileTypes, QWidget* parent)
    : QDialog(parent) {
    const bool editing = use == Use::Edit;
    setObjectName(editing ? QStringLiteral("frmEditProject") : QStringLiteral("frmNewProject"));
    setProperty(TagProperty, editing ? 17 : 14);
    setWindowTitle(englishText(editing ? text::EditProjectCaption : text::NewProjectCaption));

    auto* nameLabel = captioned<QLabel>("Label1", text::ProjectNameLabel, this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("txtPrjName"));
    name_->setMaxLength(128);
    name_->setMinimumWidth(fontMetrics().averageCharWidth() * 44);
    nameLabel->setBuddy(name_);
    auto* locationLabel = captioned<QLabel>("Label2", text::ProjectLocationLabel, this);
    location_ = new QLineEdit(this);
    location_->setObjectName(QStringLiteral("txtPrjLocation"));
    locationLabel->setBuddy(location_);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("cmdLocation"));
    // Push buttons in a dialog are auto-default, so with the focus here Enter would open the
    // folder browser. With this off, Enter still presses Ok.
    browse->setAutoDefault(false);
    // Measured in the button's own font with one dot more than the caption, plus 16 pixels for the
    // frame, so the width follows the font size.
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    subfolders_ = captioned<QCheckBox>("chkIncludeSubfolders", text::IncludeSubfoldersCheck, this);
    subfolders_->setChecked(true);
    auto* typesLabel = captioned<QLabel>("Label3", text::ProjectFileTypesLabel, this);
    fileTypes_ = new QComboBox(this);
    fileTypes_->setObjectName(QStringLiteral("txtSearchSpec"));
    fileTypes_->setEditable(true);
    // The user may type file types that are not in the list; pressing Enter does not add them to
    // the choices.
    fileTypes_->setInsertPolicy(QComboBox::NoInsert);
    fileTypes_->addItems(fileTypes);
    // With no choices the field stays empty, which keeps Ok off until something is typed.
    fileTypes_->setCurrentIndex(fileTypes.isEmpty() ? -1 : 0);
    installComboKeyDown(fileTypes_);
    typesLabel->setBuddy(fileTypes_);

    ok_ = dialogButton("Command1", text::ButtonOk, this);
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    QPushButton* cancel = dialogButton("Command2", text::ButtonCancel, this);
    QPushButton* help = dialogButton("Command3", text::ButtonHelp, this);
    help->setEnabled(false); // no help pages yet

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(name_, 1, 0, 1, 2);
    grid->addWidget(locationLabel, 2, 0);
    grid->addWidget(location_, 3, 0);
    grid->addWidget(browse, 3, 1);
    grid->addWidget(subfolders_, 4, 0, 1, 2);
    grid->addWidget(typesLabel, 5, 0);
    grid->addWidget(fileTypes_, 6, 0, 1, 2);
    auto* buttons = tool_dialog::buttonRow({ok_, cancel, help});
    grid->addLayout(buttons, 7, 0, 1, 2);

    connect(browse, &QPushButton::clicked, this, &ProjectDialog::browse);
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (!accepting || accepting())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(name_, &QLineEdit::textChanged, this, &ProjectDialog::updateOk);
    connect(location_, &QLineEdit::textChanged, this, &ProjectDialog::updateOk);
    // For an editable combo box this signal covers both picking a choice and typing in the field.
    connect(fileTypes_, &QComboBox::currentTextChanged, this, &ProjectDialog::updateOk);
    // The connections above report only later changes, so the first state is set by hand.
    updateOk();
}

void ProjectDialog::setSettings(const ProjectSettings& settings) {
    name_->setText(settings.name);
    location_->setText(settings.root);
    subfolders_->setChecked(settings.includeSubfolders);
    // Sets only the text in the edit field, so a filter that is not among the choices is shown as
    // it is and comes back from settings() unchanged.
    fileTypes_->setEditText(settings.filter);
    updateOk();
}

void ProjectDialog::setVisible(bool visible) {
    if (visible)
        fitTitle(this, name_);
    // The base class shows the window only after fitTitle has widened the name field, so it
    // appears at its final width.
    QDialog::setVisible(visible);
}

ProjectSettings ProjectDialog::settings() const {
    // The values go in by position: name, root, filter, subfolders. The first three are all
    // strings, so a changed order among them in ProjectSettings would still compile but mix them
    // up.
    return {name_->text(), location_->text(), fileTypes_->currentText(), subfolders_->isChecked()};
}

// Opens the folder browser at the location now in the field. An empty answer means it was
// cancelled and leaves the field alone; a chosen folder goes in through setText(), whose
// textChanged signal updates Ok. `browseTitle` is read at each click, so it may be set after
// construction.
void ProjectDialog::browse() {
    // The folder keeps its case: on Linux another case names another folder.
    const QString chosen = askFolder(this, browseTitle, location_->text());
    if (!chosen.isEmpty())
        location_->setText(chosen);
}

// Tests only that the three fields are not empty. A folder that does not exist still enables Ok,
// so any such check belongs in `accepting`.
void ProjectDialog::updateOk() {
    ok_->setEnabled(!name_->text().isEmpty() && !location_->text().isEmpty() &&
                    !fileTypes_->currentText().isEmpty());
}

} // namespace zentrel
