// The Import Macro dialog. A name not in either list of the Macros tab shows the confirmation
// page (the name and its description, and Change, which goes to the edit page with both
// filled in); a name already there shows the edit page at once, saying so. Ok refuses a name
// that is in either list (ignoring case and surrounding spaces) with a message and stays open;
// otherwise it closes with the name and description to import.
#pragma once

#include "macros/ui/dialog_parts.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace zentrel {

class ImportMacroDialog : public QDialog {
    Q_OBJECT
public:
    // `taken`: the names of both lists of the Macros tab.
    ImportMacroDialog(const MacroDialogServices& services, const QString& name,
                      const QString& description, const QStringList& taken, QWidget* parent);

    QString name() const;        // as typed (or as the file has it on the confirmation page)
    QString description() const; // with CR LF line breaks
    bool editing() const;        // the edit page is shown

    QPushButton* changeButton() const { return change_; }
    QLineEdit* nameBox() const { return newName_; }
    QPushButton* okButton() const { return ok_; }

private:
    void showEditPage();
    void okClicked();
    bool isTaken(const QString& name) const;

    MacroDialogServices services_;
    QString name_;
    QString description_;
    QStringList taken_;
    QStackedWidget* pages_;
    QPushButton* change_;
    QLineEdit* newName_;
    QPlainTextEdit* newDescription_;
    QPushButton* ok_;
};

} // namespace zentrel
