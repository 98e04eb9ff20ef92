// The File Associations dialog and its command.
#include "documents/ui/associations_dialog.h"

#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "commands/command_registry.h"
#include "documents/file_associations.h"
#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "settings/settings_store.h"
#include "ui/dialog_helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zentrel {

// Shows the stored extension associations in a list and changes them one at a time, both on the
// desktop and in the settings. Each add or remove reads the list from the settings again, asks the
// desktop side for the change first, and writes the settings only when that returned no problem
// text. The widget list is never edited in place: after a change it is filled again from the
// settings. The menu command at the end builds the dialog on the stack and runs it modally, so the
// objects it holds by reference outlive it.
AssociationsDialog::AssociationsDialog(SettingsStore& settings, FileAssociations& associations,
                                       UserPrompts& prompts, const LanguageStrings* strings,
                                       QWidget* owner)
    : QDialog(owner), settings_(settings), associations_(associations), prompts_(prompts),
      strings_(strings), list_(new QListWidget(this)), extension_(new QLineEdit(this)),
      description_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmAssociations"));
    setWindowTitle(uiText(strings, text::AssociationsTitle));
    // Uses the members, not the constructor's parameters, as only `this` is captured. The buddy
    // gets the focus when the label's mnemonic is pressed.
    auto label = [this](text::Id id, QWidget* buddy) {
        auto* l = new QLabel(uiText(strings_, id), this);
        l->setBuddy(buddy);
        return l;
    };
    list_->setObjectName(QStringLiteral("lstAssociations"));
    extension_->setObjectName(QStringLiteral("txtExtension"));
    extension_->setMaxLength(64);
    description_->setObjectName(QStringLiteral("txtDescription"));
    auto* addButton = new QPushButton(uiText(strings, text::AssociationsAdd), this);
    addButton->setObjectName(QStringLiteral("cmdAdd"));
    // Enter in either text field presses Add. The other two buttons give up auto-default, or they
    // would take Enter over while they have the focus.
    addButton->setDefault(true);
    auto* removeButton = new QPushButton(uiText(strings, text::AssociationsRemove), this);
    removeButton->setObjectName(QStringLiteral("cmdRemove"));
    removeButton->setAutoDefault(false);
    auto* closeButton = new QPushButton(uiText(strings, text::AssociationsClose), this);
    closeButton->setObjectName(QStringLiteral("cmdClose"));
    closeButton->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label(text::AssociationsList, list_), 0, 0, 1, 2);
    grid->addWidget(list_, 1, 0, 1, 2);
    grid->addWidget(removeButton, 1, 2, Qt::AlignTop);
    grid->addWidget(label(text::AssociationsExtension, extension_), 2, 0);
    grid->addWidget(extension_, 2, 1);
    grid->addWidget(addButton, 2, 2);
    grid->addWidget(label(text::AssociationsDescription, description_), 3, 0);
    grid->addWidget(description_, 3, 1);
    grid->addWidget(closeButton, 4, 2);
    grid->setColumnMinimumWidth(1, 240);

    connect(addButton, &QPushButton::clicked, this, [this] { add(); });
    connect(removeButton, &QPushButton::clicked, this, [this] { remove(); });
    // Nothing is pending at this point, since each change was already made when its button was
    // clicked.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    fill();
}

void AssociationsDialog::fill() {
    list_->clear();
    for (const Association& a : readAssociations(settings_)) {
        // Passing both texts to one arg() call replaces them in a single pass, so a "%2" inside an
        // extension stays as it is. With "txt" and "Notes" the row reads "*.txt — Notes", without
        // a description just "*.txt". The list as parent appends the item and owns it.
        auto* item = new QListWidgetItem(
            a.description.isEmpty()
                ? QStringLiteral("*.") + a.extension
                : QStringLiteral("*.%1 \u2014 %2").arg(a.extension, a.description),
            list_);
        // The bare extension, which remove() reads back, because the row's text carries the "*."
        // and perhaps a description.
        item->setData(Qt::UserRole, a.extension);
    }
}

void AssociationsDialog::report(const QString& text) {
    if (settings_.get(keys::GeneralSound))
        prompts_.beep();
    prompts_.messageBox(text, style::Critical);
}

void AssociationsDialog::add() {
    QList<Association> all = readAssociations(settings_);
    QStringList listed;
    for (const Association& a : all)
        listed << a.extension;
    // An empty entry is passed over silently. The two refusals put the focus back with the text
    // selected, so that typing replaces it.
    switch (checkNewExtension(extension_->text(), listed)) {
    case NewExtension::Empty:
        return;
    case NewExtension::Invalid:
        report(uiText(strings_, text::AssociationsTooLong));
        extension_->setFocus();
        extension_->selectAll();
        return;
    case NewExtension::Listed:
        report(uiText(strings_, text::AssociationsExists));
        extension_->setFocus();
        extension_->selectAll();
        return;
    case NewExtension::Fine:
        break;
    }
    const Association added = newAssociation(extension_->text(), description_->text());
    if (const QString problem = associations_.associate(added.extension, added.description);
        !problem.isEmpty()) {
        // The bare text "xdg-mime" as the problem selects the message about the tool; other texts
        // are appended to the general failure message. The fields keep their contents for another
        // try.
        report(problem == QLatin1String("xdg-mime")
                   ? uiText(strings_, text::AssociationsNoTool)
                   : uiText(strings_, text::AssociationsFailed) + problem);
        return;
    }
    all.append(added);
    writeAssociations(settings_, all);
    extension_->clear();
    description_->clear();
    fill();
}

void AssociationsDialog::remove() {
    const QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    // Copied out of the item before fill() clears the list and deletes it.
    const QString extension = item->data(Qt::UserRole).toString();
    if (isValidExtension(extension)) {
        if (const QString problem = associations_.unassociate(extension); !problem.isEmpty()) {
            report(problem == QLatin1String("xdg-mime")
                       ? uiText(strings_, text::AssociationsNoTool)
                       : uiText(strings_, text::AssociationsFailed) + problem);
            // The entry stays listed after a failure, so the removal can be tried again.
            return;
        }
    }
    // An entry that was never a valid extension only leaves the list.
    QList<Association> all = readAssociations(settings_);
    // Drops every entry with exactly this extension, so duplicates go together.
    all.removeIf([&](const Association& a) { return a.extension == extension; });
    writeAssociations(settings_, all);
    fill();
}

void installAssociationsPartUi(ProgramContext& program) {
    program.commands.bind(u"mnuOAssociations", [&program](const CommandCall&) {
        // Declared before the dialog, which keeps a reference to it, and so destroyed after it. It
        // is made anew each time the command runs.
        FileAssociations associations(
            FileAssociations::Context::fromEnvironment(program.programFolder));
        AssociationsDialog dialog(program.settings, associations, program.prompts, program.strings,
                                  program.shell->dialogParent());
        DialogContext context;
        const SettingsStore& settings = program.settings;
        context.centerDialogs = [&settings] { return settings.get(keys::ViewCenterDialogs); };
        context.mainWindow = program.shell->dialogParent();
        dialogLoad(&dialog, context);
        dialog.exec();
    });
}

} // namespace zentrel
