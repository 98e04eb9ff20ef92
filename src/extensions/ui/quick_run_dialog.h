// The Quick Run dialog (modeless): a command with its history, an initial folder, parameters
// and the two options; Ok runs it and the dialog stays open for the next one.
#pragma once

#include "extensions/tool_call.h"
#include "ui/dialog_helpers.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zentrel {

class LanguageStrings;
class QuickRunHistory;
class UserPrompts;

struct QuickRunServices {
    std::function<bool(const ToolRequest&)> run; // adds the command to the history first
    QuickRunHistory* history = nullptr;
    DialogContext placement; // also translates the dialog when it first loads
    UserPrompts* prompts = nullptr;
    const LanguageStrings* strings = nullptr;
    std::function<void()> help; // none: the Help button stays disabled
};

class QuickRunDialog : public QDialog {
    Q_OBJECT
public:
    QuickRunDialog(QuickRunServices services, QWidget* owner);

    // Shows the dialog at its last position (centred the first time), its list the history.
    void openDialog();

    QComboBox* commandBox() const { return command_; }

protected:
    void done(int result) override;

private:
    void runClicked();
    void browse();
    void fillHistory();
    void updateOk();

    QuickRunServices services_;
    QComboBox* command_;
    QPushButton* browse_;
    QLineEdit* folder_;
    QLineEdit* parameters_;
    QCheckBox* dosCommand_;
    QCheckBox* capture_;
    QPushButton* ok_;
    QPushButton* close_;
    QPushButton* help_;
    QPoint lastPosition_; // null until the dialog was placed once
};

} // namespace zentrel
