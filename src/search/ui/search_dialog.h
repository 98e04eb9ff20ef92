// What the Find and Replace dialogs share: the option boxes and their exclusion rules, the
// direction and scope options, the dialog-wide keys (F2, F3, Esc), the "\t"/"\p" keys of the
// text boxes, history lists and the remembered position.
#pragma once

#include "base/text_catalogue.h"
#include "base/translation_ids.h"
#include "search/search_commands.h"
#include "ui/dialog_helpers.h"
#include "ui/translate_form.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace zentrel {

// What the dialogs reach in the rest of the program.
struct SearchDialogServices {
    SearchCommands* commands = nullptr;
    DialogContext placement; // also translates the dialog when it first loads
    std::function<RichTextBox*()> activeText;
    std::function<std::vector<RichTextBox*>()> allTexts;
    std::function<bool()> macroRecording;
    std::function<bool()> macroPlaying;
    std::function<void()> focusDocument; // Shift+Esc
    std::function<void()> help;
};

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    SearchDialog(SearchDialogServices services, QWidget* owner);

    // The boxes and action buttons are disabled while no document is open.
    void setDocumentAvailable(bool available);
    bool documentAvailable() const { return documentAvailable_; }

    // Shows the dialog with `findText` in its find box: placed at its last position, or
    // centred the first time; the history lists are filled afresh.
    void openWith(const QString& findText);

    QComboBox* findBox() const { return findBox_; }

protected:
    // Builds the shared controls; the subclass lays them out.
    void buildOptions(bool allDocumentsScope);
    // Gives the combo its history keys and a fresh list from `history`.
    void prepareBox(QComboBox* box, int tag);

public:
    // The history lists' upkeep, shared with the Find in Files dialog.
    static void fillBox(QComboBox* box, const QStringList& history);
    // Adds text to the combo's list by `add` and mirrors the list into `history`.
    static void addToBox(QComboBox* box, QStringList& history,
                         bool (*add)(QStringList&, const QString&));
    static void copyBack(const QComboBox* box, QStringList& history);

protected:
    // The request from the boxes and options; escapes expanded, ReplaceWith empty.
    SearchRequest requestFromOptions() const;
    SearchScope chosenScope() const;
    bool directionEnabled() const;

    // The enabling rules; called whenever the find text, an option or the document changes.
    virtual void updateEnabling() = 0;
    // The find button F2 and F3 press.
    virtual QPushButton* findButton() const = 0;
    // Fills the lists from the histories when the dialog opens, and copies them back when it
    // closes.
    virtual void loadHistories() = 0;
    virtual void storeHistories() = 0;

    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // A captioned control: its designed caption is the catalogue's English text of `id`, and
    // its tag the one the form translation turns back into `id`.
    template <typename W> static W* captioned(const char* name, text::Id id, QWidget* parent) {
        auto* control = new W(englishText(id), parent);
        control->setObjectName(QLatin1String(name));
        control->setProperty(TagProperty, controlTag(id));
        return control;
    }
    static QPushButton* makeButton(const char* name, text::Id id, QWidget* parent);

    SearchDialogServices services_;
    QComboBox* findBox_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QCheckBox* regExp_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QGroupBox* direction_ = nullptr;
    QRadioButton* up_ = nullptr;
    QRadioButton* down_ = nullptr;
    QGroupBox* scope_ = nullptr;
    std::vector<QRadioButton*> scopes_;
    QPushButton* closeButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;

private:
    void installKeyPreview();
    void updateWholeWord();
    bool dialogKey(QKeyEvent* key);

    bool documentAvailable_ = true;
    QPoint lastPosition_; // null until the dialog was placed once
};

} // namespace zentrel
