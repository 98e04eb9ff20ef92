// The Go To dialog (Go, modal): the kind (line, paragraph, position), its current value and
// total, and the number box with "+n" and "-n" for a place relative to the current one. Go
// moves the caret of the document and closes; the kind chosen is kept for the next opening.
#pragma once

#include "documents/textbox/rich_text_box.h"
#include "editing/go_to.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zentrel {

class LanguageStrings;

class GoToDialog : public QDialog {
    Q_OBJECT
public:
    GoToDialog(RichTextBox& box, GoToKind kind, const LanguageStrings* strings,
               QWidget* parent = nullptr);

    // The kind chosen last (kept whether the dialog ends with Go or Cancel).
    GoToKind kind() const { return kind_; }
    // A typed character the number box refuses.
    void setBeep(std::function<void()> beep);
    // The dialog's help topic; the Help button is disabled while there is none.
    void setHelp(std::function<void()> help);

    QLineEdit* numberBox() const { return number_; }
    QComboBox* kindList() const { return kinds_; }
    QPushButton* goButton() const { return go_; }
    QLabel* currentLabel() const { return current_; }
    QLabel* totalLabel() const { return total_; }

private:
    void chooseKind(int index);
    void go();

    RichTextBox& box_;
    GoToKind kind_;
    QLineEdit* number_;
    std::function<void()> beep_;
    QComboBox* kinds_;
    QLabel* current_;
    QLabel* total_;
    QPushButton* go_;
    QPushButton* help_;
    std::function<void()> helpTopic_;
};

} // namespace zentrel
