// The Convert dialog's pages, its Convert button and the Custom page's buttons.
#include "tools/ui/convert_dialog.h"

#include "base/user_prompts.h"
#include "tools/character_map.h"
#include "tools/text_tool_commands.h"
#include "tools/ui/custom_conversion_dialog.h"
#include "ui/tool_dialog_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zentrel {
namespace {

using namespace tool_dialog;

// The tabs' tags: each caption is the text of 15000 + its tag.
constexpr int tabTagOf(text::Id id) {
    // Subtracts the base id from the caption's id, so if tabTextId(0) is 15000, a caption with id
    // 15003 yields tag 3.
    return int(id) - tabTextId(0);
}

// The parent owns the new list, so callers keep only a plain pointer and never delete it.
QComboBox* list(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    installComboKeyDown(box);
    return box;
}

// "&From" and "&To" beside their lists.
QWidget* fromToPage(QComboBox* from, QComboBox* to, QWidget* page) {
    // A grid gives both labels the column's width: a short caption drawn with its underlined
    // letter can be a little wider than its measured size.
    auto* grid = new QGridLayout(page);
    auto* fromLabel = captioned<QLabel>("lblFrom", text::ConvertFrom, page);
    auto* toLabel = captioned<QLabel>("lblTo", text::ConvertTo, page);
    // The buddy link is what makes the letter marked with & move the focus to the list, since a
    // label cannot take the focus itself.
    fromLabel->setBuddy(from);
    toLabel->setBuddy(to);
    grid->addWidget(fromLabel, 0, 0);
    grid->addWidget(from, 0, 1);
    grid->addWidget(toLabel, 1, 0);
    grid->addWidget(to, 1, 1);
    // Spare width goes to the lists and spare height to the empty row 2, which keeps both rows at
    // the top of a page taller than they need.
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, fromLabel->sizeHint().width() + 4);
    grid->setRowStretch(2, 1);
    return page;
}

// Hands back only the first button, through `first`. Both buttons share the page as parent, so Qt
// makes them exclusive and the state of one tells the state of the other. A caller that wants the
// second has to look it up by object name.
QWidget* twoOptions(QRadioButton*& first, const char* firstName, text::Id firstText,
                    const char* secondName, text::Id secondText, QWidget* page) {
    first = captioned<QRadioButton>(firstName, firstText, page);
    auto* second = captioned<QRadioButton>(secondName, secondText, page);
    // One option is on from the start, so convertClicked finds a direction even if the page was
    // never touched.
    first->setChecked(true);
    auto* column = new QVBoxLayout(page);
    column->addWidget(first);
    column->addWidget(second);
    column->addStretch();
    return page;
}

} // namespace

// Builds the pages first and fills the Custom list afterwards, because readConversions works on
// widgets that customPage creates. `placement` is kept for the dialogs that New and Edit open
// later; `tools` is held by reference and must outlive this dialog.
ConvertDialog::ConvertDialog(TextToolCommands& tools, LineEnds lineEnds, DialogContext placement,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), tools_(tools),
      placement_(std::move(placement)) {
    setFormCaption(this, "Convert", text::ConvertCaption);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tsConvert"));
    // Every tab in sight: the strip takes the width its captions need.
    tabs_->tabBar()->setUsesScrollButtons(false);
    tabs_->tabBar()->setElideMode(Qt::ElideNone);
    // The tabs must be added in the order of the Page enum, because convertClicked switches on the
    // tab index: the code pages are 0 and the Custom page is 4. Moving a tab without its
    // enumerator would build the codes of another page.
    tabs_->addTab(codePagePage(), englishText(text::ConvertTabCodePage));
    tabs_->addTab(ansiDosPage(), englishText(text::ConvertTabAnsiDos));
    tabs_->addTab(rtfTextPage(), englishText(text::ConvertTabRtfText));
    tabs_->addTab(lineEndsPage(lineEnds), englishText(text::ConvertTabLineEnds));
    tabs_->addTab(customPage(), englishText(text::ConvertTabCustom));
    // One tag for each tab, in the same order as the addTab calls; a tab added or moved needs the
    // same change here.
    tabs_->setProperty(TabTagsProperty, QVariantList{tabTagOf(text::ConvertTabCodePage),
                                                     tabTagOf(text::ConvertTabAnsiDos),
                                                     tabTagOf(text::ConvertTabRtfText),
                                                     tabTagOf(text::ConvertTabLineEnds),
                                                     tabTagOf(text::ConvertTabCustom)});

    auto* convert = button("cmdConvert", text::ConvertButton, this);
    convert->setDefault(true);
    auto* cancel = button("cmdCancel", text::ButtonCancel, this);
    QPushButton* help = helpButton(this);
    connect(convert, &QPushButton::clicked, this, &ConvertDialog::convertClicked);
    // Cancel closes the dialog without touching codes_, so codes() means something only after the
    // dialog was accepted.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(tabs_, 0, 0);
    auto* buttons = new QVBoxLayout;
    // Pushes the button column down by the height of the tab strip, so that Convert starts level
    // with the page and not with the tabs.
    buttons->addSpacing(tabs_->tabBar()->sizeHint().height());
    buttons->addWidget(convert);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1);
    // Comes before adjustSize so that the size is worked out with the conversions already listed.
    readConversions();
    adjustSize(); // the size it is placed with
}

// Tables are numbered from 1. To lists every table, From only those that isSourceTable accepts.
// convertClicked turns a row into a table number by adding 1, which for From holds only while the
// source tables come first in the numbering, with no gap between them.
QWidget* ConvertDialog::codePagePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageCodePage"));
    codeFrom_ = list("cmbFrom", page);
    codeTo_ = list("cmbTo", page);
    for (int table = 1; table <= CodePageTableCount; ++table) {
        const QString name = QLatin1String(codePageTable(table).name);
        if (isSourceTable(table))
            codeFrom_->addItem(name);
        codeTo_->addItem(name);
    }
    // The two lists start on different tables, so pressing Convert straight away is not refused as
    // a conversion into itself.
    codeFrom_->setCurrentIndex(0); // Yuscii
    codeTo_->setCurrentIndex(1);   // CP1250
    return fromToPage(codeFrom_, codeTo_, page);
}

// Only the ANSI to DOS button is kept as a member; when it is off, convertClicked takes the
// direction as DOS to ANSI.
QWidget* ConvertDialog::ansiDosPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageAnsiDos"));
    return twoOptions(ansiToDos_, "optAnsiToDos", text::ConvertAnsiToDos, "optDosToAnsi",
                      text::ConvertDosToAnsi, page);
}

QWidget* ConvertDialog::rtfTextPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageRtfText"));
    // RTF to text is the option checked at first, but the member kept is the other button, so this
    // pointer serves only to receive the first one.
    QRadioButton* rtfToText = nullptr;
    twoOptions(rtfToText, "optRtfToText", text::ConvertRtfToText, "optTextToRtf",
               text::ConvertTextToRtf, page);
    // The string must match the name passed to twoOptions. A mismatch would give a null pointer,
    // which convertClicked dereferences.
    textToRtf_ = page->findChild<QRadioButton*>(QStringLiteral("optTextToRtf"));
    return page;
}

QWidget* ConvertDialog::lineEndsPage(LineEnds lineEnds) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageLineEnds"));
    endsFrom_ = list("cmbFormatFrom", page);
    endsTo_ = list("cmbFormatTo", page);
    // The order of the rows carries meaning: it must follow the values of LineEnds, which are used
    // as row numbers below, and the order of the line-end codes that convertClicked counts up from
    // DosLineEnds.
    for (const text::Id id : {text::LineEndsDos, text::LineEndsUnix, text::LineEndsMac}) {
        endsFrom_->addItem(tools_.text(id));
        endsTo_->addItem(tools_.text(id));
    }
    // From starts at the document's own kind and To at DOS. For a DOS document both lists
    // therefore start alike, and Convert refuses until one of them is changed.
    endsFrom_->setCurrentIndex(int(lineEnds));
    endsTo_->setCurrentIndex(int(LineEnds::Dos));
    return fromToPage(endsFrom_, endsTo_, page);
}

QWidget* ConvertDialog::customPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageCustom"));
    auto* label = captioned<QLabel>("lblCustomConv", text::ConvertCustomList, page);
    custom_ = list("cmbCustomConv", page);
    // Keeps room for half of the longest allowed name even while the list is empty.
    custom_->setMinimumContentsLength(MaxConversionNameLength / 2);
    label->setBuddy(custom_);
    new_ = button("cmdNew", text::ConvertNew, page);
    edit_ = button("cmdEdit", text::ConvertEdit, page);
    delete_ = button("cmdDelete", text::ConvertDelete, page);
    // Connected after all three buttons exist, because the slot uses Edit and Delete whenever the
    // selection changes.
    connect(custom_, &QComboBox::currentIndexChanged, this, &ConvertDialog::updateCustomButtons);
    connect(new_, &QPushButton::clicked, this, &ConvertDialog::newClicked);
    connect(edit_, &QPushButton::clicked, this, &ConvertDialog::editClicked);
    connect(delete_, &QPushButton::clicked, this, &ConvertDialog::deleteClicked);
    auto* column = new QVBoxLayout(page);
    column->addWidget(label);
    column->addWidget(custom_);
    auto* row = new QHBoxLayout;
    row->addWidget(new_);
    row->addWidget(edit_);
    row->addWidget(delete_);
    column->addLayout(row);
    column->addStretch();
    return page;
}

// Fills conversions_ and the list in the same order, so that row i of the list is conversions_[i].
// Edit, Delete and saveNew rely on this match and have to keep it.
void ConvertDialog::readConversions() {
    conversions_ = readCustomConversions(tools_.customFile(), tools_.ansiPage()).conversions;
    custom_->clear();
    for (const CustomConversion& c : conversions_)
        custom_->addItem(c.name);
    // Qt selects the first item added to an empty list; this takes that selection back, so that
    // the user has to choose a conversion.
    custom_->setCurrentIndex(-1);
    // Called directly because an empty file leaves the index at -1 throughout. No change is
    // signalled then, and Edit and Delete would stay enabled.
    updateCustomButtons();
}

void ConvertDialog::updateCustomButtons() {
    const bool selected = custom_->currentIndex() >= 0;
    edit_->setEnabled(selected);
    delete_->setEnabled(selected);
}

// Turns the shown page's choice into codes_ and accepts. A refused or incomplete choice returns
// before codes_ is assigned, which leaves the dialog open for another try.
void ConvertDialog::convertClicked() {
    switch (tabs_->currentIndex()) {
    case CodePages: {
        // Rows count from 0 and tables from 1: rows 0 and 1 give the codes {1, 2}, while row 1 in
        // both lists gives 2 twice and is refused.
        const int from = codeFrom_->currentIndex() + 1;
        const int to = codeTo_->currentIndex() + 1;
        if (from == to) {
            tools_.refuse(tools_.text(text::SameCodePages), style::Exclamation);
            return;
        }
        codes_ = {from, to};
        break;
    }
    case AnsiDos:
        codes_ = ansiToDos_->isChecked()
                     ? ConversionCodes{conversion_code::AnsiText, conversion_code::DosText}
                     : ConversionCodes{conversion_code::DosText, conversion_code::AnsiText};
        break;
    case RtfText:
        codes_ = textToRtf_->isChecked()
                     ? ConversionCodes{conversion_code::PlainText, conversion_code::RtfMarkup}
                     : ConversionCodes{conversion_code::RtfMarkup, conversion_code::PlainText};
        break;
    case LineEndsPage: {
        const int from = endsFrom_->currentIndex();
        const int to = endsTo_->currentIndex();
        if (from == to) {
            tools_.refuse(tools_.text(text::SameFileFormats), style::Exclamation);
            return;
        }
        // The row is an offset from the DOS code. Unix to Mac is rows 1 and 2, giving DosLineEnds
        // + 1 and DosLineEnds + 2, so the three codes must stay consecutive.
        codes_ = {conversion_code::DosLineEnds + from, conversion_code::DosLineEnds + to};
        break;
    }
    case Custom:
        // With no conversion chosen the click does nothing and shows no message.
        if (custom_->currentIndex() < 0)
            return;
        // The second code is the conversion's position counted from 1: the third entry, row 2,
        // gives 3.
        codes_ = {conversion_code::Custom, custom_->currentIndex() + 1};
        break;
    default:
        return;
    }
    accept();
}

// Ignores case and outer blanks on both sides, so " Latin " matches a listed "latin".
bool ConvertDialog::nameListed(const QString& name) const {
    const QString wanted = name.trimmed();
    for (const CustomConversion& c : conversions_)
        if (c.name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Runs while the Custom conversion dialog is still open and tells it, by its result, whether to
// close. The file is written first; only when that succeeds do conversions_ and the list grow,
// both at the end, so rows and entries stay matched.
bool ConvertDialog::saveNew(const QString& name, const std::vector<CodePair>& pairs) {
    const QString trimmed = name.trimmed();
    ToolOutcome added;
    if (nameListed(trimmed))
        added = ToolOutcome::failed({ToolFailure::Kind::DuplicateName, 0, trimmed, 0});
    else
        added = addCustomConversion(tools_.customFile(), trimmed, pairs, tools_.ansiPage());
    if (!added.ok()) {
        // The dialog stays open with what was typed: another name can be tried.
        tools_.refuse(toolFailureMessage(added.failure, tools_.strings()), style::Information);
        return false;
    }
    CustomConversion c;
    c.name = trimmed;
    c.pairs = pairs;
    conversions_.push_back(c);
    custom_->addItem(trimmed);
    // Selecting the new entry makes Convert ready to use it and, through the index signal, enables
    // Edit and Delete.
    custom_->setCurrentIndex(custom_->count() - 1);
    return true;
}

// The result of exec is not needed, since saveNew has done all the work by the time the dialog
// closes. The callback may capture `this` because the dialog lives only inside this call.
void ConvertDialog::newClicked() {
    CustomConversionDialog dialog(
        tools_,
        [this](const QString& name, const std::vector<CodePair>& pairs) {
            return saveNew(name, pairs);
        },
        this);
    dialogLoad(&dialog, placement_);
    dialog.exec();
}

void ConvertDialog::editClicked() {
    const int index = custom_->currentIndex();
    if (index < 0 || index >= conversions_.size())
        return;
    // A copy, captured by value below: the stored pairs are found in the file by this name while
    // the dialog is open.
    const QString name = conversions_.at(index).name;
    CustomConversionDialog dialog(
        tools_,
        [this, index, name](const QString&, const std::vector<CodePair>& pairs) {
            // The name passed to the callback is ignored, because showConversion locks the name
            // box. The entry in memory changes only after the file was written, so a failure
            // leaves both as they were.
            const ToolOutcome edited =
                replaceCustomConversionPairs(tools_.customFile(), name, pairs, tools_.ansiPage());
            if (!edited.ok()) {
                tools_.refuse(toolFailureMessage(edited.failure, tools_.strings()),
                              style::Information);
                return false;
            }
            conversions_[index].pairs = pairs;
            return true;
        },
        this);
    // The pairs go in before the dialog is placed and run, so it appears already filled.
    dialog.showConversion(name, conversions_.at(index).pairs);
    dialogLoad(&dialog, placement_);
    dialog.exec();
}

void ConvertDialog::deleteClicked() {
    const int index = custom_->currentIndex();
    if (index < 0 || index >= conversions_.size())
        return;
    // The file comes first: if it cannot be changed, the entry stays in memory and in the list.
    const ToolOutcome deleted =
        deleteCustomConversion(tools_.customFile(), conversions_.at(index).name, tools_.ansiPage());
    if (!deleted.ok()) {
        tools_.refuse(toolFailureMessage(deleted.failure, tools_.strings()), style::Information);
        return;
    }
    // Both removals use the same index, which keeps later rows matched with their conversions:
    // after row 1 goes, the former row 2 is row 1 in both.
    conversions_.removeAt(index);
    custom_->removeItem(index);
    // Removing an item can move the selection to a neighbour; clearing it keeps a second click on
    // Delete from taking that one too.
    custom_->setCurrentIndex(-1);
    updateCustomButtons();
}

} // namespace zentrel
