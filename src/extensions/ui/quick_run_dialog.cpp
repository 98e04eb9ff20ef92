// The Quick Run dialog: its controls, the history list, browsing for a program and Ok.
#include "extensions/ui/quick_run_dialog.h"

#include "base/text_catalogue.h"
#include "base/translation_ids.h"
#include "base/user_prompts.h"
#include "extensions/command_line.h"
#include "extensions/quick_run_history.h"
#include "ui/translate_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel {
namespace {

// A captioned control: its designed caption is the catalogue's English text of `id`, and its
// tag the one the form translation turns back into `id`.
template <typename W> W* captioned(const char* name, text::Id id, QWidget* parent) {
    auto* control = new W(englishText(id), parent);
    control->setObjectName(QLatin1String(name));
    control->setProperty(TagProperty, controlTag(id));
    return control;
}

QPushButton* button(const char* name, text::Id id, QWidget* parent) {
    auto* b = captioned<QPushButton>(name, id, parent);
    // A push button in a QDialog is auto-default otherwise, and Enter would press Close or Help
    // while it had the focus. With this off, Enter goes to the default button, Ok.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds and connects the controls once. The history list stays empty here, because openDialog
// fills it before the dialog is shown.
QuickRunDialog::QuickRunDialog(QuickRunServices services, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      services_(std::move(services)) {
    setModal(false);
    setObjectName(QStringLiteral("quickrun"));
    setProperty(TagProperty, 42);
    setWindowTitle(englishText(text::QuickRunCaption));

    auto* commandLabel = captioned<QLabel>("lblUtilsCommand", text::QuickRunCommand, this);
    command_ = new QComboBox(this);
    command_->setObjectName(QStringLiteral("cmbUtilsCommand"));
    command_->setEditable(true);
    // Enter in an editable combo box would otherwise add the text to the list by itself; the
    // entries come from the history alone.
    command_->setInsertPolicy(QComboBox::NoInsert);
    // Together with the size policy below, this ties the width to 40 characters, so a long command
    // in the history can't stretch the dialog.
    command_->setMinimumContentsLength(40);
    command_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    commandLabel->setBuddy(command_);
    installComboKeyDown(command_);
    browse_ = new QPushButton(QStringLiteral("..."), this);
    browse_->setObjectName(QStringLiteral("cmdUtilsNew"));
    browse_->setAutoDefault(false);
    browse_->setFixedWidth(browse_->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 3);
    browse_->setToolTip(uiText(services_.strings, text::QuickRunSelectFile));

    auto* folderLabel = captioned<QLabel>("lblUtilsInitDir", text::QuickRunInitialFolder, this);
    folder_ = new QLineEdit(this);
    folder_->setObjectName(QStringLiteral("txtUtilsInitDir"));
    folderLabel->setBuddy(folder_);
    auto* parametersLabel = captioned<QLabel>("lblUtilsParams", text::QuickRunParameters, this);
    parameters_ = new QLineEdit(this);
    parameters_->setObjectName(QStringLiteral("txtUtilsParams"));
    parametersLabel->setBuddy(parameters_);
    dosCommand_ = captioned<QCheckBox>("chkUtilsFlags0", text::ToolDosCommand, this);
    capture_ = captioned<QCheckBox>("chkUtilsFlags1", text::ToolCaptureOutput, this);

    ok_ = button("Command1", text::ButtonOk, this);
    ok_->setDefault(true);
    ok_->setEnabled(false);
    close_ = button("Command2", text::ButtonClose, this);
    help_ = button("Command3", text::ButtonHelp, this);
    help_->setEnabled(bool(services_.help));

    // Both signals are needed to follow typing as well as a pick from the list.
    connect(command_, &QComboBox::editTextChanged, this, &QuickRunDialog::updateOk);
    connect(command_, &QComboBox::currentIndexChanged, this, &QuickRunDialog::updateOk);
    connect(browse_, &QPushButton::clicked, this, &QuickRunDialog::browse);
    connect(ok_, &QPushButton::clicked, this, &QuickRunDialog::runClicked);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(help_, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so the test stays even though the button is
        // disabled without a help callback.
        if (services_.help)
            services_.help();
    });

    auto* grid = new QGridLayout;
    grid->addWidget(commandLabel, 0, 0);
    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(command_, 1);
    commandRow->addWidget(browse_);
    grid->addLayout(commandRow, 0, 1);
    grid->addWidget(folderLabel, 1, 0);
    grid->addWidget(folder_, 1, 1);
    grid->addWidget(parametersLabel, 2, 0);
    grid->addWidget(parameters_, 2, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(dosCommand_);
    options->addWidget(capture_);
    options->addStretch();
    grid->addLayout(options, 3, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(close_);
    buttons->addWidget(help_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    // The dialog follows its size hint and the user can't resize it, so captions that get longer
    // in translation still make it grow.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
}

void QuickRunDialog::updateOk() {
    // Blanks count as empty, the same test as in runClicked: three spaces leave Ok disabled.
    ok_->setEnabled(!command_->currentText().trimmed().isEmpty());
}

void QuickRunDialog::fillHistory() {
    // Clearing and refilling the combo box changes its edit field too, so the text is saved first
    // and put back last. Without a history the list ends up empty and the text still stays.
    const QString text = command_->currentText();
    command_->clear();
    if (services_.history)
        command_->addItems(services_.history->entries());
    command_->setEditText(text);
}

void QuickRunDialog::openDialog() {
    // A dialog that is already open keeps its list, size and place and is just brought to the
    // front.
    if (!isVisible()) {
        fillHistory();
        adjustSize();
        // A null position means the dialog has not been closed yet, so it gets its first load;
        // later openings go back to where done() last saw it.
        if (lastPosition_.isNull())
            dialogLoad(this, services_.placement);
        else
            placeDialog(this, services_.placement, lastPosition_);
    }
    show();
    raise();
    activateWindow();
    command_->setFocus();
    command_->lineEdit()->selectAll();
    // Called directly, since reopening with an unchanged text need not send a change signal.
    updateOk();
}

void QuickRunDialog::runClicked() {
    const QString command = command_->currentText().trimmed();
    // Guards the run itself, whatever state the Ok button is in.
    if (command.isEmpty())
        return;
    // The options are bits joined with |, so both boxes ticked give both flags and none gives 0.
    int flags = 0;
    if (dosCommand_->isChecked())
        flags |= toolflag::DosCommand;
    if (capture_->isChecked())
        flags |= toolflag::CaptureOutput;
    // The folder and the parameters go in exactly as typed; the command alone is trimmed.
    const ToolRequest request{command, folder_->text(), parameters_->text(), flags,
                              ToolOrigin::QuickRun};
    // The command joins the list before it runs (a failing one too, to be mended and run
    // again); the dialog stays open for the next one.
    command_->setEditText(command);
    // The result is not looked at: the list and the field are treated alike after a success and a
    // failure.
    if (services_.run)
        services_.run(request);
    // Must come after the run, which is what adds the command to the history; before it, the list
    // would lack the newest entry.
    fillHistory();
    // Puts the trimmed command back even if the field was changed during the run.
    command_->setEditText(command);
}

void QuickRunDialog::browse() {
    if (!services_.prompts)
        return;
    OpenDialogRequest request;
    request.title = uiText(services_.strings, text::QuickRunSelectFile);
    request.filter = uiText(services_.strings, text::QuickRunFileFilter);
    request.initialFolder =
        folder_->text().trimmed().isEmpty() ? QDir::currentPath() : folder_->text().trimmed();
    const QStringList chosen = services_.prompts->askOpenFileNames(request);
    // Cancelling keeps what was typed.
    if (chosen.isEmpty())
        return;
    // If several files were chosen, the last one in the list becomes the command.
    command_->setEditText(quotedWord(chosen.last()));
    // What was typed for the earlier command would otherwise be passed to the newly chosen
    // program.
    folder_->clear();
    parameters_->clear();
    command_->setFocus();
}

void QuickRunDialog::done(int result) {
    // Close, Esc and the title bar's close button all end here through reject(). The position is
    // read before QDialog::done hides the window.
    lastPosition_ = pos();
    if (lastPosition_.isNull())
        lastPosition_ = QPoint(1, 1); // (0, 0) would mean "not placed yet"
    QDialog::done(result);
}

} // namespace zentrel
