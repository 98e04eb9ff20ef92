// UserPrompts for the widgets: the program's message box, the system beep, Qt file dialogs.
#pragma once

#include "base/busy_state.h"
#include "base/user_prompts.h"
#include "ui/message_box.h"

#include <functional>

namespace zentrel {

class WidgetPrompts : public UserPrompts {
public:
    // boxOptions gives the parent, placement and modifier query of every box;
    // closeAllInProgress is asked each time a box is shown.
    explicit WidgetPrompts(MessageBoxOptions boxOptions = {},
                           std::function<bool()> closeAllInProgress = {});

    int messageBox(const QString& text, int style) override;
    void beep() override;
    QStringList askOpenFileNames(const OpenDialogRequest& request) override;
    QString askSaveFileName(const SaveDialogRequest& request) override;

    // Placement and translation of every box, known once the settings are read.
    void setDialogContext(const DialogContext& context) { boxOptions_.dialog = context; }
    // Dialog options for every file dialog (tests ask for Qt's own dialog).
    void setFileDialogOptions(int options) { fileDialogOptions_ = options; }
    // Busy while a box or a file dialog is open (nullptr: no one listens).
    void setBusyState(BusyState* busy) { busy_ = busy; }

private:
    MessageBoxOptions boxOptions_;
    std::function<bool()> closeAllInProgress_;
    int fileDialogOptions_ = 0;
    BusyState* busy_ = nullptr;
};

} // namespace zentrel
