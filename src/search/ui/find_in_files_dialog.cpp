// The Find in Files dialog: controls, layout, enabling rules, histories and the Search button.
#include "search/ui/find_in_files_dialog.h"

#include "base/text_catalogue.h"
#include "base/translation_ids.h"
#include "documents/path_helpers.h"
#include "resources/file_patterns.h"
#include "search/find_in_files.h"
#include "search/search_commands.h"
#include "search/ui/search_dialog.h"
#include "ui/translate_form.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zentrel {
namespace {

// A captioned control: designed in English, tagged for the form translation.
template <typename W> W* captioned(const char* name, text::Id id, QWidget* parent) {
    auto* control = new W(englishText(id), parent);
    control->setObjectName(QLatin1String(name));
    control->setProperty(TagProperty, controlTag(id));
    return control;
}

// Without auto-default, a button that gets the focus does not take the default role from Search.
QPushButton* button(const char* name, text::Id id, QWidget* parent) {
    auto* b = captioned<QPushButton>(name, id, parent);
    b->setAutoDefault(false);
    return b;
}

// NoInsert keeps Enter from adding entries by itself; the history functions fill the list. The
// fixed contents length keeps a long path from widening the dialog.
QComboBox* historyBox(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(32);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    installComboKeyDown(box);
    return box;
}

// Folders enter their history by the same rule as find texts.
bool addFolderToHistory(QStringList& history, const QString& folder) {
    return addToFindHistory(history, folder);
}

} // namespace

// findHistory and folderHistory are dereferenced without a test, so both must be set and must
// outlive the dialog. The function hooks may be left unset.
FindInFilesDialog::FindInFilesDialog(FindInFilesDialogServices services, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      services_(std::move(services)) {
    setModal(false);
    setObjectName(QStringLiteral("FinFiles"));
    setProperty(TagProperty, 12);
    setWindowTitle(englishText(text::FindInFilesCaption));

    auto* patternsLabel = captioned<QLabel>("lblCriteria", text::FindInFilesPatterns, this);
    patterns_ = historyBox("txtSearchSpec", this);
    patterns_->setEditText(QStringLiteral("*.TXT"));
    patternsLabel->setBuddy(patterns_);
    auto* findLabel = captioned<QLabel>("Label2", text::FindInFilesWhat, this);
    findBox_ = historyBox("txtLookFor", this);
    findLabel->setBuddy(findBox_);
    matchCase_ = captioned<QCheckBox>("chkCase", text::FindInFilesMatchCase, this);
    inFolder_ = captioned<QRadioButton>("Option1_0", text::FindInFilesInFolder, this);
    folderBox_ = historyBox("txtInFolder", this);
    browse_ = new QPushButton(QStringLiteral("..."), this);
    browse_->setObjectName(QStringLiteral("cmdInFolder"));
    browse_->setAutoDefault(false);
    inProject_ = captioned<QRadioButton>("Option1_1", text::FindInFilesInProject, this);
    projects_ = new QComboBox(this);
    projects_->setObjectName(QStringLiteral("cmbProjects"));
    subfolders_ = captioned<QCheckBox>("Check1", text::FindInFilesSubfolders, this);
    search_ = button("cmdSearch_0", text::FindInFilesSearch, this);
    search_->setDefault(true);
    close_ = button("cmdSearch_1", text::ButtonClose, this);
    help_ = button("cmdSearch_2", text::ButtonHelp, this);
    help_->setVisible(bool(services_.help));
    // Checked before the signals are connected, as updateEnabling() reads controls that must all
    // exist by then. The two radio buttons share a parent, so checking one clears the other.
    inFolder_->setChecked(true);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(patternsLabel, 0, 0);
    grid->addWidget(patterns_, 0, 1, 1, 2);
    grid->addWidget(findLabel, 1, 0);
    grid->addWidget(findBox_, 1, 1, 1, 2);
    grid->addWidget(matchCase_, 2, 1, 1, 2);
    grid->addWidget(inFolder_, 3, 0);
    grid->addWidget(folderBox_, 3, 1);
    grid->addWidget(browse_, 3, 2);
    grid->addWidget(inProject_, 4, 0);
    grid->addWidget(projects_, 4, 1, 1, 2);
    grid->addWidget(subfolders_, 5, 1, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(search_);
    buttons->addWidget(close_);
    buttons->addWidget(help_);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 3, 6, 1);

    // Enter is caught at the line edits, where eventFilter() can still tell whether the box's list
    // is open.
    for (QComboBox* box : {patterns_, findBox_, folderBox_})
        box->lineEdit()->installEventFilter(this);
    connect(findBox_, &QComboBox::editTextChanged, this, [this] { updateEnabling(); });
    connect(folderBox_, &QComboBox::editTextChanged, this, [this] { updateEnabling(); });
    connect(projects_, &QComboBox::currentIndexChanged, this, [this] { updateEnabling(); });
    // Watching one of the two radio buttons is enough, since they exclude each other.
    connect(inFolder_, &QRadioButton::toggled, this, [this] { updateEnabling(); });
    connect(browse_, &QPushButton::clicked, this, &FindInFilesDialog::browseFolder);
    connect(search_, &QPushButton::clicked, this, &FindInFilesDialog::searchClicked);
    connect(close_, &QPushButton::clicked, this, &FindInFilesDialog::reject);
    connect(help_, &QPushButton::clicked, this, [this] {
        if (services_.help)
            services_.help();
    });
    updateEnabling();
}

// The int parameter keeps the text ids out of the header. Inside this class a plain text(...) is
// this method, while text:: still finds the namespace, since a name before :: is looked up among
// namespaces and types.
QString FindInFilesDialog::text(int id) const {
    return uiText(services_.strings, text::Id(id));
}

void FindInFilesDialog::open() {
    // A dialog already on screen keeps its contents and is just brought forward; the lists are
    // refilled when it comes up from hidden.
    if (!isVisible()) {
        // The pattern list: the file dialogs' patterns, in small letters; the first chosen.
        const QStringList choices =
            services_.patternChoices ? services_.patternChoices() : QStringList();
        patterns_->clear();
        for (const QString& choice : choices)
            patterns_->addItem(choice.toLower());
        if (patterns_->count() > 0)
            patterns_->setCurrentIndex(0);
        // The typed text is saved around the refill, so reopening the dialog does not lose it.
        const QString find = findBox_->currentText();
        SearchDialog::fillBox(findBox_, *services_.findHistory);
        findBox_->setEditText(find);
        // A folder already in the box wins, then the newest list entry at index 0, then the start
        // folder. With an empty box and a list of /a and /b the box shows /a; with an empty list
        // it shows what startFolder returns, or nothing when that is unset.
        QString folder = folderBox_->currentText();
        SearchDialog::fillBox(folderBox_, *services_.folderHistory);
        if (folder.isEmpty())
            folder = folderBox_->count() > 0
                         ? folderBox_->itemText(0)
                         : (services_.startFolder ? services_.startFolder() : QString());
        folderBox_->setEditText(folder);
        const QString project = projects_->currentText();
        projects_->clear();
        if (services_.projects.names)
            projects_->addItems(services_.projects.names());
        // The project is found again by name, as its index may have changed. A name that is gone
        // gives -1, which max turns into 0, the first project; on an empty list index 0 does not
        // exist and the current index stays -1.
        projects_->setCurrentIndex(std::max(0, projects_->findText(project)));
        // With no projects In Project is disabled, so the choice must not stay on it.
        if (projects_->count() == 0)
            inFolder_->setChecked(true);
        updateEnabling();
        adjustSize();
        // Loading happens at the first opening; later ones leave the dialog's position and
        // captions alone.
        if (!placed_)
            dialogLoad(this, services_.placement);
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    findBox_->setFocus();
    findBox_->lineEdit()->selectAll();
}

// Derives the enabled states from the boxes and searching_ in one place, so a caller changes the
// state first and then calls this. Close is left out because it must stay usable as Stop.
void FindInFilesDialog::updateEnabling() {
    const bool inFolder = inFolder_->isChecked();
    // An empty find text does not block Search, which asks just for a target; there is then no
    // case to match.
    matchCase_->setEnabled(!findBox_->currentText().isEmpty());
    inProject_->setEnabled(projects_->count() > 0 && !searching_);
    inFolder_->setEnabled(!searching_);
    projects_->setEnabled(!inFolder && !searching_);
    folderBox_->setEnabled(inFolder && !searching_);
    browse_->setEnabled(inFolder && !searching_);
    patterns_->setEnabled(inFolder && !searching_);
    // A folder of blanks counts as none, and a project index of -1 means that nothing is chosen.
    // Whether the folder exists is checked later, in requestFromBoxes().
    const bool target =
        inFolder ? !folderBox_->currentText().trimmed().isEmpty() : projects_->currentIndex() >= 0;
    search_->setEnabled(target && !searching_);
    help_->setEnabled(!searching_);
}

void FindInFilesDialog::setSearching(bool searching) {
    // Set before updateEnabling(), which reads it.
    searching_ = searching;
    close_->setText(searching ? text(text::FindInFilesStop)
                              : uiText(services_.strings, text::FindInFilesClose));
    updateEnabling();
    // The focus may have been on a control that was disabled during the search, so it returns to
    // the find text.
    if (!searching && isVisible())
        findBox_->setFocus();
}

// Starts from a fresh request, so nothing of an earlier one stays. On false the request is partly
// filled and must not be used; problem is written just in that case.
bool FindInFilesDialog::requestFromBoxes(FindInFilesRequest& request, QString& problem) const {
    request = FindInFilesRequest{};
    request.findWhat = findBox_->currentText();
    request.matchCase = matchCase_->isChecked();
    request.subfolders = subfolders_->isChecked();
    QString folder;
    QString patterns;
    if (inFolder_->isChecked()) {
        folder = folderBox_->currentText().trimmed();
        // A leading ~ is the home folder: ~/notes becomes the home path plus /notes, and ~ alone
        // the home path plus nothing. A form such as ~name is left as typed.
        if (folder.startsWith(QLatin1String("~/")) || folder == QLatin1String("~"))
            folder = QDir::homePath() + folder.mid(1);
        patterns = patterns_->currentText();
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            // The message shows the folder as typed, not with ~ expanded.
            problem = text(text::FindInFilesNoFolder) + folderBox_->currentText().trimmed();
            return false;
        }
    } else {
        const QString name = projects_->currentText();
        // An unset root hook gives an empty folder and is reported like an unknown project. A
        // known project whose root is not a directory gets the folder message instead.
        folder = services_.projects.root ? services_.projects.root(name) : QString();
        patterns = services_.projects.filter ? services_.projects.filter(name) : QString();
        if (folder.isEmpty()) {
            problem = text(text::FindInFilesNoProject) + name;
            return false;
        }
        if (!QFileInfo(folder).isDir()) {
            problem = text(text::FindInFilesNoFolder) + folder;
            return false;
        }
    }
    request.folder = cleanAbsolutePath(folder);
    request.patterns = splitFilePatterns(patterns);
    return true;
}

void FindInFilesDialog::searchClicked() {
    // Enter in a text box calls this directly, past the button, so the button's disabled state has
    // to be tested here too.
    if (!search_->isEnabled() || searching_)
        return;
    // An empty text is not recorded, and a project search leaves the folder history alone.
    // Recording comes before the boxes are checked, so it happens even if the request is then
    // refused.
    if (!findBox_->currentText().isEmpty())
        SearchDialog::addToBox(findBox_, *services_.findHistory, &addToFindHistory);
    if (inFolder_->isChecked())
        SearchDialog::addToBox(folderBox_, *services_.folderHistory, &addFolderToHistory);
    FindInFilesRequest request;
    QString problem;
    if (!requestFromBoxes(request, problem)) {
        if (services_.report)
            services_.report(problem);
        folderBox_->setFocus();
        return;
    }
    // The returned bool is not used: the dialog changes to its searching state through
    // setSearching(), which the program calls.
    if (services_.search)
        services_.search(request);
}

void FindInFilesDialog::browseFolder() {
    const QString start = folderBox_->currentText().trimmed();
    // A typed folder that does not exist is replaced by an empty start, which leaves the starting
    // place to Qt.
    const QString chosen = QFileDialog::getExistingDirectory(
        this, text(text::SelectAFolder), QFileInfo(start).isDir() ? start : QString(),
        QFileDialog::ShowDirsOnly);
    // Cancel returns an empty string, and the box then keeps its text.
    if (!chosen.isEmpty())
        folderBox_->setEditText(QDir::toNativeSeparators(chosen));
}

void FindInFilesDialog::storeHistories() {
    SearchDialog::copyBack(findBox_, *services_.findHistory);
    SearchDialog::copyBack(folderBox_, *services_.folderHistory);
}

void FindInFilesDialog::reject() {
    // Esc and the Close button: Stop while a search runs, else close.
    if (searching_) {
        if (services_.stop)
            services_.stop();
        // The dialog stays open after Stop; it becomes idle when setSearching(false) arrives.
        return;
    }
    // Copied back on closing, while the boxes still hold their lists.
    storeHistories();
    QDialog::reject();
}

bool FindInFilesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The filter sits on the line edits of the editable boxes, whose parent is the combo box;
        // the casts rely on that.
        auto* box = qobject_cast<QComboBox*>(static_cast<QWidget*>(watched)->parentWidget());
        // While the list is open, Enter belongs to it and picks an entry, so the event is passed
        // on.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && box &&
            !(box->view() && box->view()->isVisible())) {
            // Enter in a text box presses Search.
            searchClicked();
            // Consumed here, or the dialog would also press its default button and run Search a
            // second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zentrel
