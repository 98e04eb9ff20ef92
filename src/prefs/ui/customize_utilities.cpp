// The Customize dialog's Utilities tab: the user tools of the Utilities menu, each line of the
// list its own tool.
#include "base/file_dialog_filter.h"
#include "base/text_catalogue.h"
#include "prefs/ui/customize_dialog.h"
#include "settings/settings_store.h"
#include "ui/tool_dialog_parts.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel {

using namespace tool_dialog;

namespace {

// The parent owns the box, so callers may keep a bare pointer to it. The object name is what tells
// the otherwise identical boxes apart.
QLineEdit* box(const char* name, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(260);
    return b;
}

} // namespace

// The tools are read once into utilities_.tools and the list is filled from them in the same
// order, so list row i stands for tools[i]. The handlers connected below lean on that match:
// whatever adds, removes or moves a line must do the same to both. Edits made here go to
// utilities_ alone; none of these handlers writes the settings.
QWidget* CustomizeDialog::buildUtilitiesTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Picture1_1"));
    utilities_.tools = readUserTools(settings_);
    utilityList_ = new QListWidget(page);
    utilityList_->setObjectName(QStringLiteral("lstUtils"));
    utilityList_->setMinimumSize(180, 220);
    for (const UserToolDefinition& tool : utilities_.tools)
        utilityList_->addItem(tool.menuText.trimmed());
    utilMenuText_ = box("txtUtilsMenuCaption", page);
    // The limit holds for setText as well as for typing, so a longer saved caption is shown cut.
    // The tool itself keeps its full text until this box is edited.
    utilMenuText_->setMaxLength(MenuTextLimit);
    utilCommand_ = box("txtUtilsCommand", page);
    utilFolder_ = box("txtUtilsInitDir", page);
    utilParams_ = box("txtUtilsParams", page);
    utilDos_ = captioned<QCheckBox>("chkUtilsFlags_0", text::ToolDosCommand, page);
    utilCapture_ = captioned<QCheckBox>("chkUtilsFlags_1", text::ToolCaptureOutput, page);
    utilFolderBrowse_ = button("cmdUtilsSelInitDir", text::PrefsBrowse, page);
    utilParamsMenu_ = button("cmdUtilsParams", text::PrefsBrowse, page);
    for (QPushButton* b : {utilFolderBrowse_, utilParamsMenu_})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 24);
    utilNew_ = button("cmdUtilsNew", text::CustomizeNew, page);
    utilDelete_ = button("cmdUtilsDelete", text::CustomizeDelete, page);
    utilUp_ = button("cmdUtilsMoveUp", text::CustomizeMoveUp, page);
    utilDown_ = button("cmdUtilsMoveDown", text::CustomizeMoveDown, page);

    // Every edit goes to the tool of the chosen line (by its row).
    auto edited = [this](auto apply) {
        // The parameter pack swallows the signal's arguments, so one wrapper serves both
        // textChanged, which sends a string, and toggled, which sends a bool. The values are read
        // from the widgets instead.
        return [this, apply](const auto&...) {
            const int row = utilityList_->currentRow();
            // While showUtility fills the boxes their signals arrive here too, and must not be
            // taken for typing. The row test covers an empty list or no chosen line, where there
            // is no tool to write to.
            if (showingUtility_ || row < 0 || row >= utilities_.tools.size())
                return;
            apply(utilities_.tools[row]);
            utilityList_->item(row)->setText(utilities_.tools[row].menuText.trimmed());
        };
    };
    connect(utilMenuText_, &QLineEdit::textChanged, this, edited([this](UserToolDefinition& t) {
                // Only the stored caption is trimmed; the box keeps what was typed. After "My "
                // the tool holds "My", but the space stays in the box so that "My Tool" can be
                // typed through.
                t.menuText = utilMenuText_->text().trimmed();
            }));
    connect(utilCommand_, &QLineEdit::textChanged, this,
            edited([this](UserToolDefinition& t) { t.command = utilCommand_->text().trimmed(); }));
    connect(utilFolder_, &QLineEdit::textChanged, this, edited([this](UserToolDefinition& t) {
                t.initialFolder = utilFolder_->text().trimmed();
            }));
    connect(utilParams_, &QLineEdit::textChanged, this, edited([this](UserToolDefinition& t) {
                t.parameters = utilParams_->text().trimmed();
            }));
    auto flags = edited([this](UserToolDefinition& t) {
        // The flags are rebuilt whole from both boxes, so either box's signal can use the same
        // handler. Any bit other than these two is dropped on the first toggle.
        t.flags = (utilDos_->isChecked() ? toolflag::DosCommand : 0) |
                  (utilCapture_->isChecked() ? toolflag::CaptureOutput : 0);
    });
    connect(utilDos_, &QCheckBox::toggled, this, flags);
    connect(utilCapture_, &QCheckBox::toggled, this, flags);
    connect(utilityList_, &QListWidget::currentRowChanged, this,
            [this](int row) { showUtility(row); });

    connect(utilNew_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, uiText(strings_, text::CustomizeSelectProgram), QString(),
            qtNameFilters(uiText(strings_, text::CustomizeProgramFilter)).join(u";;"));
        // A cancelled file dialog gives an empty path, which is passed on as it is. A negative row
        // means that no tool was added, and the list must then stay untouched.
        const int row = utilities_.addTool(path, uiText(strings_, text::NewUtility));
        if (row < 0)
            return;
        // The new line goes to the end of the list, so the row from addTool has to be the last
        // index. It must exist before setCurrentRow, whose signal leads to showUtility and fills
        // the boxes.
        utilityList_->addItem(utilities_.tools[row].menuText.trimmed());
        utilityList_->setCurrentRow(row);
    });
    // These callbacks change or show utilities_ by row and do not touch the list lines themselves.
    // The result of moveTool is handed back to the helper.
    connectRowButtons(
        utilityList_, showingUtility_, utilDelete_, utilUp_, utilDown_,
        [this](int row) { utilities_.removeTool(row); },
        [this](int row, int delta) { return utilities_.moveTool(row, delta); },
        [this](int row) { showUtility(row); });
    connect(utilFolderBrowse_, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(
            this, uiText(strings_, text::CustomizeInitialFolderTitle) + utilMenuText_->text(),
            utilFolder_->text());
        // Cancelling gives an empty string, which must not wipe the folder. A chosen one reaches
        // the tool through the box's textChanged signal.
        if (!chosen.isEmpty())
            utilFolder_->setText(chosen);
    });
    auto* params = new QMenu(this);
    params->setObjectName(QStringLiteral("mnuParams"));
    const std::pair<text::Id, const char*> tokens[] = {
        {text::CustomizeParamFile, "$File"},       {text::CustomizeParamFileName, "$FileName"},
        {text::CustomizeParamFileDir, "$FileDir"}, {text::CustomizeParamDir, "$Dir"},
        {text::CustomizeParamAppPath, "$AppPath"}, {text::CustomizeParamPrompt, "$Prompt()"},
        {text::CustomizeParamSel, "$Sel"},         {text::CustomizeParamClip, "$Clip"},
    };
    for (const auto& [id, token] : tokens) {
        // A line is drawn before each of these three, giving groups of five, one, one and one
        // entries.
        if (id == text::CustomizeParamPrompt || id == text::CustomizeParamSel ||
            id == text::CustomizeParamClip)
            params->addSeparator();
        QAction* action = params->addAction(uiText(strings_, id));
        const QString inserted = QLatin1String(token);
        connect(action, &QAction::triggered, this, [this, inserted] {
            // The token goes in at the cursor and replaces any selected text. This fires
            // textChanged, so the tool is updated without further code.
            utilParams_->insert(inserted);
            utilParams_->setFocus(Qt::OtherFocusReason);
        });
    }
    connect(utilParamsMenu_, &QPushButton::clicked, this, [this, params] {
        // The menu opens at the button's top right corner; popup returns at once, without waiting
        // for a choice.
        params->popup(utilParamsMenu_->mapToGlobal(QPoint(utilParamsMenu_->width(), 0)));
    });

    auto* g = new QGridLayout(page);
    auto* listLabel = captioned<QLabel>("lblUtils", text::CustomizeUtilities, page);
    listLabel->setBuddy(utilityList_);
    g->addWidget(listLabel, 0, 0);
    // The list spans rows 1 to 9. Four fields of two rows each leave r at 8, so the check boxes
    // take rows 8 and 9 and the buttons row 10, just below the list.
    g->addWidget(utilityList_, 1, 0, 9, 1);
    const std::pair<text::Id, QLineEdit*> rows[] = {{text::CustomizeMenuText, utilMenuText_},
                                                    {text::QuickRunCommand, utilCommand_},
                                                    {text::QuickRunInitialFolder, utilFolder_},
                                                    {text::QuickRunParameters, utilParams_}};
    int r = 0;
    for (const auto& [id, edit] : rows) {
        auto* l = captioned<QLabel>("lblUtil", id, page);
        l->setBuddy(edit);
        g->addWidget(l, r++, 1, 1, 2);
        g->addWidget(edit, r, 1);
        if (edit == utilFolder_)
            g->addWidget(utilFolderBrowse_, r, 2);
        if (edit == utilParams_)
            g->addWidget(utilParamsMenu_, r, 2);
        ++r;
    }
    g->addWidget(utilDos_, r, 1);
    g->addWidget(utilCapture_, r + 1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {utilNew_, utilDelete_, utilUp_, utilDown_})
        buttons->addWidget(b);
    g->addLayout(buttons, r + 2, 0, 1, 3);
    // This needs every widget above to exist. It starts the page with empty, disabled boxes, as no
    // line has been chosen.
    showUtility(-1);
    return page;
}

// Any row outside the tools, such as the -1 sent when the list loses its current line, shows an
// empty tool and disables the boxes.
void CustomizeDialog::showUtility(int row) {
    const bool chosen = row >= 0 && row < utilities_.tools.size();
    const UserToolDefinition tool = chosen ? utilities_.tools[row] : UserToolDefinition{};
    // The signals run inside the setter calls below, so the flag has to surround them all.
    // Otherwise setting the first check box would store flags that mix this tool with the second
    // box's old state.
    showingUtility_ = true;
    utilMenuText_->setText(tool.menuText.trimmed());
    utilCommand_->setText(tool.command);
    utilFolder_->setText(tool.initialFolder);
    utilParams_->setText(tool.parameters);
    utilDos_->setChecked(tool.dosCommand());
    utilCapture_->setChecked(tool.captureOutput());
    showingUtility_ = false;
    for (QWidget* w : std::initializer_list<QWidget*>{utilMenuText_, utilCommand_, utilFolder_,
                                                      utilParams_, utilDos_, utilCapture_,
                                                      utilFolderBrowse_, utilParamsMenu_})
        w->setEnabled(chosen);
    updateUtilityButtons();
}

// With three lines and row 2 chosen, Up is on and Down is off, since 2 < 2 fails. New depends on
// the tools and not on the row, so it too needs this call after their number changes.
void CustomizeDialog::updateUtilityButtons() {
    const int row = utilityList_->currentRow();
    const int n = utilityList_->count();
    utilDelete_->setEnabled(row >= 0);
    utilUp_->setEnabled(row > 0);
    utilDown_->setEnabled(row >= 0 && row < n - 1);
    utilNew_->setEnabled(!utilities_.full());
}

} // namespace zentrel
