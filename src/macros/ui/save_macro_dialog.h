// The Save Macro dialog: a name (at most 16 characters) and a description (at most 100, several
// lines) for the current macro. Ok, enabled while the name box is not empty, hands both to
// `save`; the dialog closes when that saved, and stays open with its contents when it refused
// (a name already there: the store said so).
#pragma once

#include "macros/ui/dialog_parts.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zentrel {

class SaveMacroDialog : public QDialog {
    Q_OBJECT
public:
    using Save = std::function<bool(const QString& name, const QString& description)>;
    SaveMacroDialog(const MacroDialogServices& services, Save save, QWidget* parent);

    QLineEdit* nameBox() const { return name_; }
    QPlainTextEdit* descriptionBox() const { return description_; }
    QPushButton* okButton() const { return ok_; }

private:
    void okClicked();

    Save save_;
    QLineEdit* name_;
    QPlainTextEdit* description_;
    QPushButton* ok_;
};

} // namespace zentrel
