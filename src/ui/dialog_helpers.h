// What every dialog shares: placement when it loads, translation, and drop-down list keys.
#pragma once

#include <QPoint>

#include <functional>

class QComboBox;
class QPushButton;
class QWidget;

namespace zentrel {

struct DialogContext {
    // View/CenterDialogs as it is when a dialog is placed: 0 on the screen, 1 on the main window.
    std::function<int()> centerDialogs;
    const QWidget* mainWindow = nullptr;
    std::function<void(QWidget*)> translate; // set while a language library is selected
    std::function<void()> help;              // the program's help, for the forms' Help buttons
};

// A form's Help button that opens the program's help: disabled until dialogLoad finds the
// form a context with help.
void opensProgramHelp(QPushButton* button);

// Moves form to position when either coordinate is non-zero, else centres it.
void placeDialog(QWidget* form, const DialogContext& context, QPoint position = {});
// Every dialog's load step: translated when a language library is selected, then placed (a
// laid-out form first takes the size of its translated captions); its Help buttons are
// connected to the context's help.
void dialogLoad(QWidget* form, const DialogContext& context);

// The key-down rule of the dialogs' drop-down lists: while the list is closed, Down opens it
// and Up does nothing; both are then consumed (true). With the list open they move as usual.
bool comboKeyDown(QComboBox* combo, int key);
// Applies comboKeyDown to every key press of combo.
void installComboKeyDown(QComboBox* combo);

} // namespace zentrel
