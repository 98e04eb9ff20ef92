// The Preferences dialog's frame, Ok, and its General, Save, Startup, Edit and File Filters
// pages.
#include "prefs/ui/preferences_dialog.h"

#include "printing/ui/printing_page.h"
#include "tools/ui/spelling_page.h"

#include "base/language_strings.h"
#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "settings/settings_store.h"
#include "ui/dialog_helpers.h"
#include "ui/number_box.h"
#include "ui/tool_dialog_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace zentrel {

using namespace tool_dialog;

namespace {

// The buddy is the widget that gets the focus when the label's shortcut key is pressed.
QLabel* label(const char* name, text::Id id, QWidget* buddy, QWidget* parent) {
    auto* l = captioned<QLabel>(name, id, parent);
    l->setBuddy(buddy);
    return l;
}

// The order of the entries matters: load sets the current index straight from the saved number and
// store writes the index back. Moving or inserting an entry would change what existing settings
// mean.
QComboBox* dropDown(const char* name, std::initializer_list<QString> entries, QWidget* parent) {
    auto* combo = named<QComboBox>(name, parent);
    for (const QString& e : entries)
        combo->addItem(e);
    installComboKeyDown(combo);
    return combo;
}

} // namespace

// A call such as text(text::ButtonOk) works inside the class although this method shares its name
// with the namespace, because a name before :: is looked up only among namespaces, types and
// templates.
QString PreferencesDialog::text(int id) const {
    return uiText(c_.strings, text::Id(id));
}

// Every page is built whatever the form, because load fills the controls of them all. The form
// then decides which pages become tabs. Layout comes next, then load, and the title bar and focus
// are settled last.
PreferencesDialog::PreferencesDialog(PreferencesContext context, Form form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      c_(std::move(context)), form_(form) {
    setFormCaption(this, "Preferen", text::PreferencesCaption);
    tabs_ = named<QTabWidget>("TabStrip1", this);
    tabs_->setUsesScrollButtons(false); // every tab in sight: the dialog is as wide as its strip
    // The order here is the order of the tabs. commit goes to Startup by index 2 when its folder
    // is refused, so that page must stay third in the full dialog.
    const std::pair<QWidget*, text::Id> pages[] = {
        {buildGeneral(), text::PrefsTabGeneral},
        {buildSave(), text::PrefsTabSave},
        {buildStartup(), text::PrefsTabStartup},
        {buildEdit(), text::PrefsTabEdit},
        {buildFilters(), text::PrefsTabFilters},
        {buildView(), text::PrefsTabView},
        {buildAssociations(), text::PrefsTabAssociations},
        {buildDocument(), text::PrefsTabDocument},
    };
    spelling_ = new SpellingPage(
        c_.settings, c_.programFolder,
        [this] {
            // The callback is optional and is tested at the time of use; without one the request
            // does nothing.
            if (c_.editUserDictionary)
                c_.editUserDictionary(this);
        },
        this);
    printing_ = new PrintingPage(c_.strings, this);
    printing_->setObjectName(QStringLiteral("Picture1_9"));
    printing_->printerSetup = c_.printerSetup;
    const std::pair<QWidget*, text::Id> lastPages[] = {
        {spelling_, text::PrefsTabSpelling},
        {printing_, text::PrefsTabPrinting},
    };
    // One tag is kept for each tab that is added, in tab order: its text id as an offset from
    // tabTextId(0). A page left out adds no tag, so tag i belongs to tab i in the one-page forms
    // too.
    QVariantList tabTags;
    std::vector<std::pair<QWidget*, text::Id>> all(std::begin(pages), std::end(pages));
    all.insert(all.end(), std::begin(lastPages), std::end(lastPages));
    for (const auto& [page, id] : all) {
        // The full form shows every page; each of the others lets through only the page whose id
        // matches.
        const bool shown = form_ == Form::Full ||
                           (form_ == Form::PrintingOnly && id == text::PrefsTabPrinting) ||
                           (form_ == Form::SpellingOnly && id == text::PrefsTabSpelling);
        if (!shown) {
            // Loaded all the same (their values are written back unchanged), never seen.
            page->setParent(this);
            page->hide();
            page->setEnabled(false);
            continue;
        }
        // The tab gets its English caption here, and the tag beside it keeps the link to the text
        // id.
        tabs_->addTab(page, englishText(id));
        tabTags << int(id) - tabTextId(0);
    }
    tabs_->setProperty(TabTagsProperty, tabTags);

    auto* ok = button("cmdOk", text::ButtonOk, this);
    ok->setDefault(true);
    auto* cancel = button("cmdCancel", text::ButtonCancel, this);
    QPushButton* help = helpButton(this);
    // The dialog closes only if commit agrees. A refused start folder leaves it open with the
    // user's entries in place.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (commit())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    layOutTabbedDialog(this, tabs_, {ok, cancel, help});
    load();
    fitTitleBar(this, tabs_); // a one-page form is narrower than its caption
    // A one-page form starts on its page's first box.
    if (form_ == Form::PrintingOnly)
        printing_->setFocus(Qt::OtherFocusReason);
    else if (form_ == Form::SpellingOnly)
        spelling_->setFocus(Qt::OtherFocusReason);
}

void PreferencesDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The caption is set before the tab strip is made, so this event can arrive during
    // construction, when there is nothing yet to fit the title to.
    if (event->type() == QEvent::WindowTitleChange && tabs_)
        fitTitleBar(this, tabs_); // translated
}

QWidget* PreferencesDialog::buildGeneral() {
    auto* page = named<QWidget>("Picture1_0", this);
    findRep_ = captioned<QCheckBox>("chkFindRep", text::PrefsRecordFindReplace, page);
    instance_ = captioned<QCheckBox>("chkInst", text::PrefsInstance, page);
    openMax_ = captioned<QCheckBox>("chkOpenMax", text::PrefsOpenMaximized, page);
    sound_ = captioned<QCheckBox>("Check3D1", text::PrefsSound, page);
    multipleOpen_ = captioned<QCheckBox>("chkMultipleOpen", text::PrefsMultipleOpen, page);
    followDir_ = captioned<QCheckBox>("chkFollowDir", text::PrefsFollowDir, page);
    whenModified_ =
        dropDown("cmbWhenModified",
                 {text(text::PrefsWhenModifiedPrompt), text(text::PrefsWhenModifiedReload),
                  text(text::PrefsWhenModifiedIgnore)},
                 page);
    // The entries depend on the libraries found in the program folder, so this box stays empty
    // until load fills it.
    language_ = named<QComboBox>("cmbLanguage", page);
    installComboKeyDown(language_);
    auto* v = new QVBoxLayout(page);
    for (QWidget* w : std::initializer_list<QWidget*>{findRep_, instance_, openMax_, sound_,
                                                      multipleOpen_, followDir_})
        v->addWidget(w);
    v->addWidget(label("lblWhenModified", text::PrefsWhenModified, whenModified_, page));
    v->addWidget(whenModified_);
    v->addWidget(label("lblLanguage", text::PrefsLanguage, language_, page));
    v->addWidget(language_);
    v->addStretch();
    return page;
}

QWidget* PreferencesDialog::buildSave() {
    auto* page = named<QWidget>("Picture1_1", this);
    clearUndo_ = captioned<QCheckBox>("chkClearUndo", text::PrefsClearUndo, page);
    autoSave_ = captioned<QCheckBox>("Check3D2", text::PrefsAutoSave, page);
    autoSaveMinutes_ = named<QLineEdit>("Text1", page);
    autoSaveMinutes_->setMaxLength(2);
    autoSaveMinutes_->setFixedWidth(
        autoSaveMinutes_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    makeNumberBox(autoSaveMinutes_, c_.beep);
    connect(autoSave_, &QCheckBox::toggled, this, [this](bool on) {
        // During load the minutes box is enabled from the saved value instead. Without this test a
        // saved tick would also pull the focus to a box on a page the user has not opened.
        if (loading_)
            return;
        autoSaveMinutes_->setEnabled(on);
        if (on)
            autoSaveMinutes_->setFocus(Qt::OtherFocusReason);
    });
    backup_ = captioned<QCheckBox>("chkBackup", text::PrefsBackupOnSave, page);
    auto* frame = captioned<QGroupBox>("fraBackup", text::PrefsBackupFrame, page);
    // Both radio buttons have the frame as their parent, which makes them exclude each other. That
    // is why store can read this one alone and take the other choice when it is off.
    backupWithExt_ =
        captioned<QRadioButton>("optBackupOption_0", text::PrefsBackupWithExtension, frame);
    backupInFolder_ =
        captioned<QRadioButton>("optBackupOption_1", text::PrefsBackupInFolder, frame);
    backupExt_ = named<QLineEdit>("txtExt", frame);
    backupExt_->setMaxLength(3);
    backupExt_->setFixedWidth(backupExt_->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) +
                              12);
    backupFolder_ = named<QLineEdit>("txtBackupInFolder", frame);
    backupFolder_->setMinimumWidth(220);
    auto* browse = browseButton("cmdBackupFolder", frame);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = chooseFolder(text::PrefsBackupFolderTitle, backupFolder_->text());
        if (!chosen.isEmpty())
            backupFolder_->setText(chosen);
    });
    auto* fg = new QGridLayout(frame);
    fg->addWidget(backupWithExt_, 0, 0);
    fg->addWidget(backupExt_, 0, 1);
    fg->addWidget(backupInFolder_, 1, 0);
    fg->addWidget(backupFolder_, 1, 1);
    fg->addWidget(browse, 1, 2);
    defaultExt_ = named<QLineEdit>("txtDefExt", page);
    defaultExt_->setMaxLength(3);
    // This copies the width fixed above, so it has to come after backupExt_ has been sized.
    defaultExt_->setFixedWidth(backupExt_->width());

    auto* v = new QVBoxLayout(page);
    v->addWidget(clearUndo_);
    auto* row = new QHBoxLayout;
    row->addWidget(autoSave_);
    row->addWidget(autoSaveMinutes_);
    row->addWidget(captioned<QLabel>("lblMinutes", text::PrefsMinutes, page));
    row->addStretch();
    v->addLayout(row);
    v->addWidget(backup_);
    v->addWidget(frame);
    auto* ext = new QHBoxLayout;
    ext->addWidget(label("lblDefExt", text::PrefsDefaultExtension, defaultExt_, page));
    ext->addWidget(defaultExt_);
    ext->addStretch();
    v->addLayout(ext);
    v->addStretch();
    return page;
}

QWidget* PreferencesDialog::buildStartup() {
    auto* page = named<QWidget>("Picture1_2", this);
    startUp_ = dropDown("cmbStart",
                        {text(text::PrefsStartEmpty), text(text::PrefsStartOpenDialog),
                         text(text::PrefsStartLastFile)},
                        page);
    mainWin_ = dropDown("cmbMainWin",
                        {text(text::PrefsMainMaximized), text(text::PrefsMainAsLastTime)}, page);
    startIn_ = dropDown("cmbStartIn",
                        {text(text::PrefsStartInProgram), text(text::PrefsStartInLast),
                         text(text::PrefsStartInThis)},
                        page);
    startInPath_ = named<QLineEdit>("txtStartIn", page);
    startInPath_->setMinimumWidth(260);
    startInBrowse_ = browseButton("cmdStartIn", page);
    connect(startInBrowse_, &QPushButton::clicked, this, [this] {
        const QString chosen = chooseFolder(text::PrefsStartInTitle, startInPath_->text());
        if (!chosen.isEmpty())
            startInPath_->setText(chosen);
    });
    // Index 2 is the third entry, the folder of the user's own. Only then are the path and its
    // button shown; the number is the same one load, store and commit work with.
    connect(startIn_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const bool thisFolder = index == 2;
        startInPath_->setVisible(thisFolder);
        startInPath_->setEnabled(thisFolder);
        startInBrowse_->setVisible(thisFolder);
        startInBrowse_->setEnabled(thisFolder);
        // The focus moves only when the user makes the choice, not when load sets the saved one.
        if (thisFolder && !loading_) {
            startInPath_->selectAll();
            startInPath_->setFocus(Qt::OtherFocusReason);
        }
    });
    auto* g = new QGridLayout(page);
    g->addWidget(label("lblStart", text::PrefsOnStartup, startUp_, page), 0, 0);
    g->addWidget(startUp_, 0, 1, 1, 2);
    g->addWidget(label("lblMainWin", text::PrefsMainWindow, mainWin_, page), 1, 0);
    g->addWidget(mainWin_, 1, 1, 1, 2);
    g->addWidget(label("lblStartIn", text::PrefsStartIn, startIn_, page), 2, 0);
    g->addWidget(startIn_, 2, 1, 1, 2);
    g->addWidget(startInPath_, 3, 1);
    g->addWidget(startInBrowse_, 3, 2);
    g->setRowStretch(4, 1);
    return page;
}

QWidget* PreferencesDialog::buildEdit() {
    auto* page = named<QWidget>("Picture1_3", this);
    dragDrop_ = captioned<QCheckBox>("chkEditDragDrop", text::PrefsDragDrop, page);
    smartCutPaste_ = captioned<QCheckBox>("chkEditSmartCutPaste", text::PrefsSmartCutPaste, page);
    auto* v = new QVBoxLayout(page);
    v->addWidget(dragDrop_);
    v->addWidget(smartCutPaste_);
    v->addStretch();
    return page;
}

QWidget* PreferencesDialog::buildFilters() {
    auto* page = named<QWidget>("Picture1_4", this);
    filters_ = named<QListWidget>("List2", page);
    filterPattern_ = named<QLineEdit>("txtFilters_0", page);
    filterDescription_ = named<QLineEdit>("txtFilters_1", page);
    filterAdd_ = button("cmdFilters_0", text::PrefsFilterAdd, page);
    filterRemove_ = button("cmdFilters_1", text::PrefsFilterRemove, page);
    filterUp_ = button("cmdFilters_2", text::PrefsMoveUp, page);
    filterDown_ = button("cmdFilters_3", text::PrefsMoveDown, page);
    // Nothing is chosen or typed yet. Add waits for text in the boxes, the other three for a
    // chosen line.
    for (QPushButton* b : {filterAdd_, filterRemove_, filterUp_, filterDown_})
        b->setEnabled(false);
    // The lines are collected afresh at each keystroke, so the answer takes in filters added or
    // removed since the last one.
    auto textChanged = [this] {
        QStringList entries;
        for (int i = 0; i < filters_->count(); ++i)
            entries << filters_->item(i)->text();
        filterAdd_->setEnabled(
            canAddFilter(entries, filterPattern_->text(), filterDescription_->text()));
    };
    connect(filterPattern_, &QLineEdit::textChanged, this, textChanged);
    connect(filterDescription_, &QLineEdit::textChanged, this, textChanged);
    connect(filters_, &QListWidget::currentRowChanged, this, [this] { updateFilterButtons(); });
    connect(filterAdd_, &QPushButton::clicked, this, [this] {
        // Mind the order of the arguments: filterEntry takes the description first and then the
        // pattern, whereas canAddFilter above takes the pattern first.
        filters_->addItem(filterEntry(filterDescription_->text(), filterPattern_->text()));
        filterPattern_->clear();
        filterDescription_->clear();
        filterPattern_->setFocus(Qt::OtherFocusReason);
        filterAdd_->setEnabled(false);
    });
    connect(filterRemove_, &QPushButton::clicked, this, [this] {
        if (filters_->count() <= 1) { // the dialogs need one filter at least
            c_.beep();
            return;
        }
        // The taken line belongs to the caller and must be deleted. With no current line takeItem
        // gives null, and deleting that does nothing.
        delete filters_->takeItem(filters_->currentRow());
        // A neighbour may have become current; dropping it means that the next removal needs a
        // fresh choice.
        filters_->setCurrentRow(-1);
        for (QPushButton* b : {filterRemove_, filterUp_, filterDown_})
            b->setEnabled(false);
    });
    auto move = [this](int delta) {
        const int row = filters_->currentRow();
        const int to = row + delta;
        // The first line cannot go up nor the last one down, and without a chosen line nothing
        // moves.
        if (row < 0 || to < 0 || to >= filters_->count())
            return;
        // The line is taken out before it is put back, so the target counts in the shortened list.
        // Moving A down in A, B, C leaves B, C, and inserting at 1 gives B, A, C. Moving C up
        // leaves A, B, and inserting at 1 gives A, C, B.
        filters_->insertItem(to, filters_->takeItem(row));
        // The choice follows the moved line, so repeated clicks carry the same filter further.
        filters_->setCurrentRow(to);
    };
    connect(filterUp_, &QPushButton::clicked, this, [move] { move(-1); });
    connect(filterDown_, &QPushButton::clicked, this, [move] { move(1); });

    auto* g = new QGridLayout(page);
    g->addWidget(label("lblFilters", text::PrefsFilters, filters_, page), 0, 0, 1, 2);
    g->addWidget(filters_, 1, 0, 1, 2);
    g->addWidget(label("lblFilter", text::PrefsFilter, filterPattern_, page), 2, 0);
    g->addWidget(filterPattern_, 2, 1);
    g->addWidget(label("lblDescription", text::PrefsDescription, filterDescription_, page), 3, 0);
    g->addWidget(filterDescription_, 3, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {filterAdd_, filterRemove_, filterUp_, filterDown_})
        buttons->addWidget(b);
    buttons->addStretch();
    g->addLayout(buttons, 1, 2, 3, 1);
    return page;
}

// With three filters and row 1 chosen all three buttons are on. With a single filter all are off,
// Remove included, because the last one has to stay.
void PreferencesDialog::updateFilterButtons() {
    const int row = filters_->currentRow();
    const int n = filters_->count();
    filterDown_->setEnabled(row >= 0 && row < n - 1);
    filterUp_->setEnabled(row > 0);
    filterRemove_->setEnabled(row >= 0 && n > 1);
}

QPushButton* PreferencesDialog::browseButton(const char* name, QWidget* parent) const {
    QPushButton* b = button(name, text::PrefsBrowse, parent);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 24);
    return b;
}

// Cancelling gives an empty string, and the callers then keep the folder they had. Spaces around
// the typed start folder are dropped before the dialog opens there.
QString PreferencesDialog::chooseFolder(int titleId, const QString& start) {
    return QFileDialog::getExistingDirectory(this, text(titleId), start.trimmed());
}

// This fills the controls once, from the constructor. The language and filter lines are added to
// what is already there, so a second call would double them. loading_ stays set throughout, so
// that the handlers can tell saved values from the user's own choices.
void PreferencesDialog::load() {
    loading_ = true;
    // The values as read are kept, because commit starts from a copy of them and compares the
    // language with them.
    loaded_ = loadPreferencePages(c_.settings);
    const PreferencePages& p = loaded_;

    const GeneralPage& g = p.general;
    findRep_->setChecked(g.recordFindReplace);
    instance_->setChecked(g.instance);
    openMax_->setChecked(g.openMaximized);
    sound_->setChecked(g.sound);
    multipleOpen_->setChecked(g.multipleOpen);
    followDir_->setChecked(g.followDir);
    whenModified_->setCurrentIndex(g.whenModified);
    // English first, then every library found, by its display name.
    language_->addItem(text(text::PrefsUseEnglish));
    // languageFiles_ runs alongside the rows of the combo box: row i shows a name and entry i
    // holds its file. English is row 0 with an empty file name, and each addItem needs its own
    // entry here.
    languageFiles_ << QString();
    const std::vector<LanguageEntry> libraries =
        languageList(c_.programFolder, LanguageSelection{});
    // Entry 0 is skipped because row 0 has just been filled. With three entries, numbers 1 and 2
    // become rows 1 and 2; an empty list adds nothing.
    for (size_t i = 1; i < libraries.size(); ++i) {
        language_->addItem(libraries[i].name);
        languageFiles_ << libraries[i].fileName;
    }
    // Case is ignored in the comparison. If no file matches the saved name, the box stays on row
    // 0, which became current when it was added, and Ok then stores the empty name.
    for (int i = 0; i < languageFiles_.size(); ++i)
        if (languageFiles_.at(i).compare(g.language, Qt::CaseInsensitive) == 0)
            language_->setCurrentIndex(i);

    const SavePage& s = p.save;
    clearUndo_->setChecked(s.clearUndo);
    autoSave_->setChecked(s.autoSave);
    autoSaveMinutes_->setText(s.autoSaveMinutes);
    // This is set directly because the toggled handler stays out during loading.
    autoSaveMinutes_->setEnabled(s.autoSave);
    backup_->setChecked(s.backupOnSave);
    (s.backupOption == 0 ? backupWithExt_ : backupInFolder_)->setChecked(true);
    backupExt_->setText(s.backupExt);
    backupFolder_->setText(s.backupFolder);
    defaultExt_->setText(s.defaultSaveExtension);

    const StartupPage& st = p.startup;
    startUp_->setCurrentIndex(st.startUp);
    mainWin_->setCurrentIndex(st.mainWin);
    startIn_->setCurrentIndex(st.startIn);
    startInPath_->setText(st.openPath);
    // The handler of startIn_ does the same work, but it runs only when the index changes. With a
    // saved 0 the box is already at 0 and no signal comes, so without these lines the path would
    // stay in view.
    const bool thisFolder = st.startIn == 2;
    startInPath_->setVisible(thisFolder);
    startInPath_->setEnabled(thisFolder);
    startInBrowse_->setVisible(thisFolder);
    startInBrowse_->setEnabled(thisFolder);

    // Drag and drop reaches only windows made afterwards: set it while none is open.
    dragDrop_->setEnabled(!c_.anyDocumentOpen);
    // The saved value is shown even when the box is disabled, and store reads it back from there,
    // so it survives Ok unchanged.
    dragDrop_->setChecked(p.edit.dragAndDrop);
    smartCutPaste_->setChecked(p.edit.smartCutPaste);

    filters_->addItems(p.filters);
    // Choosing the first line updates the buttons through its signal. The call below is also
    // needed for an empty list, where no signal comes.
    if (filters_->count() > 0)
        filters_->setCurrentRow(0);
    updateFilterButtons();

    loadSecondPages();
    spelling_->load();
    // The spell check's own form leaves the dictionary to the full dialog.
    spelling_->setDictionaryChoiceEnabled(form_ != Form::SpellingOnly);
    printing_->load(c_.settings);
    loading_ = false;
}

// This writes the controls into p, which the caller has filled with the loaded values. A field
// that no control covers therefore keeps what was loaded. Nothing is saved here.
void PreferencesDialog::store(PreferencePages& p) const {
    GeneralPage& g = p.general;
    g.recordFindReplace = findRep_->isChecked();
    g.instance = instance_->isChecked();
    g.openMaximized = openMax_->isChecked();
    g.sound = sound_->isChecked();
    g.multipleOpen = multipleOpen_->isChecked();
    g.followDir = followDir_->isChecked();
    // A saved number outside the entries leaves the box with no current line, index -1. It is
    // stored as 0, the first entry; the same holds for the three Startup boxes below.
    g.whenModified = std::max(0, whenModified_->currentIndex());
    // With no current line the index is -1, which lies outside the list, so value returns the
    // second argument and the loaded language is kept.
    g.language = languageFiles_.value(language_->currentIndex(), g.language);

    SavePage& s = p.save;
    s.clearUndo = clearUndo_->isChecked();
    s.autoSave = autoSave_->isChecked();
    s.autoSaveMinutes = autoSaveMinutes_->text();
    s.backupOnSave = backup_->isChecked();
    // Only 0 or 1 is ever written, while load takes any number other than 0 as the folder choice.
    s.backupOption = backupWithExt_->isChecked() ? 0 : 1;
    s.backupExt = backupExt_->text();
    s.backupFolder = backupFolder_->text();
    s.defaultSaveExtension = defaultExt_->text();

    StartupPage& st = p.startup;
    st.startUp = std::max(0, startUp_->currentIndex());
    st.mainWin = std::max(0, mainWin_->currentIndex());
    st.startIn = std::max(0, startIn_->currentIndex());
    st.openPath = startInPath_->text();

    p.edit.dragAndDrop = dragDrop_->isChecked();
    p.edit.smartCutPaste = smartCutPaste_->isChecked();

    // The loaded filters are replaced by the lines as they stand, in the order the Up and Down
    // buttons have left them.
    p.filters.clear();
    for (int i = 0; i < filters_->count(); ++i)
        p.filters << filters_->item(i)->text();
    storeSecondPages(p);
}

// The order is check, then save, then tell. The full dialog tests the start folder before anything
// is written, so a refusal leaves the settings as they were. False keeps the dialog open.
bool PreferencesDialog::commit() {
    // A single-page form checks and saves only its page: what the user cannot see cannot stop
    // Ok, and is left as it is.
    if (form_ == Form::PrintingOnly) {
        printing_->save(c_.settings);
        return true;
    }
    if (form_ == Form::SpellingOnly) {
        spelling_->save();
        return true;
    }
    // The work is done on a copy. After a refusal loaded_ still holds what was read, and the next
    // Ok compares against that.
    PreferencePages pages = loaded_;
    store(pages);
    if (const QString problem = startInProblem(pages.startup); !problem.isEmpty()) {
        c_.beep();
        c_.message(problem, style::Critical); // this message has no text id
        // Index 2 is the Startup tab, brought forward so that the refused folder is in view. Only
        // the full dialog gets this far, so the tab is there.
        tabs_->setCurrentIndex(2);
        return false;
    }
    // Case is ignored as in load, so two spellings of one file name do not bring up the restart
    // message.
    const bool languageChanged =
        pages.general.language.compare(loaded_.general.language, Qt::CaseInsensitive) != 0;
    // Empty means that there is nothing to report. The exact text "xdg-mime" selects the message
    // about the tool; any other text is added to the end of the general failure message.
    QString desktopProblem;
    {
        // The braces limit the batch to the writes. It has ended before the folder is changed and
        // before a message box can keep the user waiting.
        SettingsStore::Batch batch(c_.settings);
        savePreferencePages(c_.settings, pages);
        // The desktop is approached only when the associations are marked as changed, so an Ok for
        // other reasons leaves it alone.
        if (pages.associations.changed) {
            FileAssociations desktop(c_.desktop);
            desktopProblem = saveAssociations(c_.settings, desktop, pages.associations);
        }
        // These two pages are not part of PreferencePages and write their own values, but they do
        // so within the same batch.
        printing_->save(c_.settings);
        spelling_->save();
    }
    // The new start folder takes effect at once for the running program. The path is trimmed for
    // this use, while the settings receive it as typed.
    if (pages.startup.startIn == 2)
        QDir::setCurrent(pages.startup.openPath.trimmed());
    if (languageChanged)
        c_.message(text(text::PrefsLanguageRestart), style::Information);
    // The list is saved either way; the desktop's refusal is told once.
    if (!desktopProblem.isEmpty())
        c_.message(desktopProblem == QLatin1String("xdg-mime")
                       ? text(text::AssociationsNoTool)
                       : text(text::AssociationsFailed) + desktopProblem,
                   style::Critical);
    // A failure on the desktop's side does not keep the dialog open: the settings are already
    // written, and the user has been told.
    return true;
}

} // namespace zentrel
