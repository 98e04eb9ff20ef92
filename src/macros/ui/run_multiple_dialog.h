// The Run Multiple dialog: a drop-down list of the saved macros (file order) and, last, the
// current macro ("<Current Macro>", only when it has actions), a count box (two digits, the
// numeric-entry rule, "2" at first, all of it selected when it gets the focus) and Ok, which is
// disabled until an entry is chosen. Ok with a count below 1 beeps and puts the focus back
// into the box; otherwise the dialog closes with its choice and count (accepted()).
#pragma once

#include "macros/ui/dialog_parts.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zentrel {

class RunMultipleDialog : public QDialog {
    Q_OBJECT
public:
    RunMultipleDialog(const MacroDialogServices& services, const QStringList& savedNames,
                      bool currentMacroHasActions, QWidget* parent);

    // The chosen saved macro, or nullopt for the current macro.
    std::optional<QString> chosenMacro() const;
    bool hasChoice() const;
    int count() const;

    QComboBox* macroList() const { return list_; }
    QLineEdit* countBox() const { return count_; }
    QPushButton* okButton() const { return ok_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void okClicked();

    MacroDialogServices services_;
    QComboBox* list_;
    QLineEdit* count_;
    QPushButton* ok_;
};

} // namespace zentrel
