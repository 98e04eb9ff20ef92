// The Find and Replace dialogs' shared controls, rules and keys.
#include "search/ui/search_dialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zentrel {
namespace {

// Holds what the search dialogs share: option buttons, history boxes, placement and keyboard
// handling. A derived constructor makes its own boxes and buttons, then calls prepareBox and
// buildOptions; from then on edits and scope choices call its updateEnabling. openWith fills the
// boxes from the histories and shows the dialog, and done copies them back as it closes. Key
// presses in the dialog and its children pass through one event filter, installed at the first
// show, which handles the box keys itself and leaves the rest to dialogKey.
QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Entries beyond the list keep their previous texts.
void copyItems(const QStringList& items, QStringList& history) {
    // Items a, b written over a history of x, y, z give a, b, z; a longer list makes the history
    // grow.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i < history.size())
            history[i] = items.at(i);
        else
            history.append(items.at(i));
    }
}

} // namespace

SearchDialog::SearchDialog(SearchDialogServices services, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      services_(std::move(services)) {
    setModal(false);
}

QPushButton* SearchDialog::makeButton(const char* name, text::Id id, QWidget* parent) {
    auto* button = captioned<QPushButton>(name, id, parent);
    // QDialog would otherwise make a focused button the default, and Enter in a box would then
    // press the wrong one.
    button->setAutoDefault(false);
    return button;
}

// Call it once the derived class has made findBox_ and everything its updateEnabling touches,
// since the last scope step already runs that rule.
void SearchDialog::buildOptions(bool allDocumentsScope) {
    wholeWord_ = captioned<QCheckBox>("chkWholeWord", text::SearchWholeWord, this);
    regExp_ = captioned<QCheckBox>("chkRegExp", text::SearchRegularExpression, this);
    matchCase_ = captioned<QCheckBox>("chkCase", text::SearchMatchCase, this);
    // Whole word and regular expression exclude each other, though both may be off. Unchecking the
    // other box fires its handler with false, which does nothing, so the two do not loop.
    connect(wholeWord_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            regExp_->setChecked(false);
    });
    connect(regExp_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            wholeWord_->setChecked(false);
    });

    direction_ = captioned<QGroupBox>("frmDirection", text::SearchDirectionFrame, this);
    up_ = captioned<QRadioButton>("optDirect0", text::SearchUp, direction_);
    down_ = captioned<QRadioButton>("optDirect1", text::SearchDown, direction_);
    down_->setChecked(true);
    auto* directionLayout = new QVBoxLayout(direction_);
    directionLayout->addWidget(up_);
    directionLayout->addWidget(down_);

    scope_ = captioned<QGroupBox>("frmScope", text::SearchScopeFrame, this);
    auto* scopeLayout = new QVBoxLayout(scope_);
    // The order matters: chosenScope turns a button's index straight into a SearchScope value.
    scopes_.push_back(captioned<QRadioButton>("optScope0", text::SearchActiveDocument, scope_));
    scopes_.push_back(captioned<QRadioButton>("optScope1", text::SearchSelectedText, scope_));
    if (allDocumentsScope)
        scopes_.push_back(captioned<QRadioButton>("optScope2", text::SearchAllDocuments, scope_));
    for (QRadioButton* option : scopes_) {
        scopeLayout->addWidget(option);
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // A change of scope toggles two buttons, one off and one on; reacting to the one
            // turned on runs the rule once, after the new choice is set.
            if (on)
                updateEnabling();
        });
    }
    // Comes after the connections so that this first choice sets the initial enabling.
    scopes_.front()->setChecked(true);

    closeButton_ = makeButton("cmdClose", text::ButtonClose, this);
    helpButton_ = makeButton("Command2", text::ButtonHelp, this);
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        if (services_.help)
            services_.help();
    });
}

void SearchDialog::prepareBox(QComboBox* box, int tag) {
    box->setEditable(true);
    // Typed text enters the list through addToBox only; the combo box would otherwise add it
    // itself on Enter.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(28);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (tag)
        box->setProperty(TagProperty, tag);
    installComboKeyDown(box);
    connect(box, &QComboBox::editTextChanged, this, [this] {
        updateWholeWord();
        updateEnabling();
    });
}

// Clearing an editable box and adding its first entry both change the edit text, so the typed text
// is saved first and put back last. Empty history entries are left out of the list.
void SearchDialog::fillBox(QComboBox* box, const QStringList& history) {
    const QString text = box->currentText();
    box->clear();
    for (const QString& entry : history)
        if (!entry.isEmpty())
            box->addItem(entry);
    box->setEditText(text);
}

void SearchDialog::addToBox(QComboBox* box, QStringList& history,
                            bool (*add)(QStringList&, const QString&)) {
    QStringList items = itemsOf(box);
    // The add function edits the copied list and tells whether it changed; on false, neither the
    // box nor the history is touched.
    if (add(items, box->currentText())) {
        fillBox(box, items);
        // The history follows at once, so a dialog still open at shutdown loses nothing.
        copyItems(items, history);
    }
}

void SearchDialog::copyBack(const QComboBox* box, QStringList& history) {
    copyItems(itemsOf(box), history);
}

SearchScope SearchDialog::chosenScope() const {
    for (size_t i = 0; i < scopes_.size(); ++i)
        if (scopes_[i]->isChecked())
            return static_cast<SearchScope>(i);
    return SearchScope::ActiveDocument;
}

bool SearchDialog::directionEnabled() const {
    return up_->isEnabled() && down_->isEnabled();
}

// Escapes are expanded only in the request, so the box goes on showing what was typed.
SearchRequest SearchDialog::requestFromOptions() const {
    SearchRequest r;
    r.findWhat = expandSearchEscapes(findBox_->currentText());
    r.regularExpression = regExp_->isChecked();
    r.matchCase = matchCase_->isChecked();
    r.wholeWord = wholeWord_->isChecked();
    r.down = !up_->isChecked();
    r.scope = chosenScope();
    return r;
}

// Typing "foo bar" clears and disables the whole word option. Removing the space enables it again
// but does not restore the check mark.
void SearchDialog::updateWholeWord() {
    if (findBox_->currentText().contains(QLatin1Char(' '))) {
        wholeWord_->setChecked(false);
        wholeWord_->setEnabled(false);
    } else {
        wholeWord_->setEnabled(true);
    }
}

void SearchDialog::setDocumentAvailable(bool available) {
    documentAvailable_ = available;
    // Covers each combo box in the dialog, including those a derived class adds. The buttons
    // follow through updateEnabling, which reads the flag just set.
    for (QComboBox* box : findChildren<QComboBox*>())
        box->setEnabled(available);
    updateEnabling();
}

// If the dialog is already visible, only the find text changes: lists and position stay, and the
// window comes to the front. The text may be set before the histories load because fillBox
// preserves it.
void SearchDialog::openWith(const QString& findText) {
    findBox_->setEditText(findText);
    const bool wasVisible = isVisible();
    if (!wasVisible) {
        loadHistories();
        adjustSize();
        // A null position means the dialog has not been closed yet, so it gets the standard first
        // placement; later openings return to where it was.
        if (lastPosition_.isNull())
            dialogLoad(this, services_.placement);
        else
            placeDialog(this, services_.placement, lastPosition_);
    }
    show();
    raise();
    activateWindow();
    findBox_->setFocus();
    findBox_->lineEdit()->selectAll();
}

void SearchDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Waits for the first show because by then the derived constructor has made its child widgets.
    // The property keeps later shows from installing the filter again.
    if (!property("keyPreview").toBool()) {
        installKeyPreview();
        setProperty("keyPreview", true);
    }
}

// Closing by button, Escape or the title bar arrives here through reject, so position and
// histories are saved in one place.
void SearchDialog::done(int result) {
    lastPosition_ = pos();
    if (lastPosition_.isNull())
        lastPosition_ = QPoint(1, 1); // (0, 0) would mean "not placed yet"
    storeHistories();
    QDialog::done(result);
}

// Keys go to the focused child first, so the dialog must watch each child to see them before the
// child does. A widget added after the first show is not covered.
void SearchDialog::installKeyPreview() {
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool SearchDialog::dialogKey(QKeyEvent* key) {
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key->key()) {
    case Qt::Key_F2:
    case Qt::Key_F3: {
        QPushButton* find = findButton();
        // F2 searches up and F3 down. The direction is checked before the click because the click
        // builds its request from it. When searching is not possible the key is still consumed.
        if (directionEnabled() && find->isEnabled()) {
            (key->key() == Qt::Key_F2 ? up_ : down_)->setChecked(true);
            find->click();
        }
        return true;
    }
    case Qt::Key_Escape:
        // Shift+Escape goes back to the document and leaves the dialog open; Escape with other
        // modifiers or none closes it.
        if (mods == Qt::ShiftModifier) {
            if (services_.focusDocument)
                services_.focusDocument();
        } else {
            reject();
        }
        return true;
    default:
        return false;
    }
}

bool SearchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() != this)
        return false; // an open history list keeps its own keys
    auto* key = static_cast<QKeyEvent*>(event);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Set only when the watched widget is the edit field of a combo box; the text keys below apply
    // there and nowhere else.
    auto* box = edit ? qobject_cast<QComboBox*>(edit->parentWidget()) : nullptr;
    if (event->type() == QEvent::ShortcutOverride) {
        // The dialog's own keys win over any shortcut of the main window.
        const int k = key->key();
        if (k == Qt::Key_F2 || k == Qt::Key_F3 || k == Qt::Key_Escape ||
            (box && (key->modifiers() & Qt::ControlModifier) &&
             (k == Qt::Key_Tab || k == Qt::Key_Return || k == Qt::Key_Enter))) {
            // Accepting the override makes Qt deliver the key as an ordinary key press, which
            // comes back through this filter and is handled below.
            event->accept();
            return true;
        }
        return false;
    }
    if (box && (key->modifiers() & Qt::ControlModifier)) {
        // Typed escapes: the two characters, expanded when the search starts.
        if (key->key() == Qt::Key_Tab) {
            edit->insert(QStringLiteral("\\t"));
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            edit->insert(QStringLiteral("\\p"));
            return true;
        }
    }
    // While the drop-down list is visible, Enter is left to it for choosing an entry.
    if (box && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        !(box->view() && box->view()->isVisible())) {
        // Enter in a text box presses the default button.
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isDefault()) {
                // A disabled default button is not clicked, but Enter is still consumed and goes
                // no further.
                if (button->isEnabled())
                    button->click();
                return true;
            }
        }
        return true;
    }
    return dialogKey(key);
}

} // namespace zentrel
