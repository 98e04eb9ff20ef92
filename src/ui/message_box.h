// The program's own modal message box: icon, text and the buttons of a message style.
#pragma once

#include "base/message_style.h"
#include "ui/dialog_helpers.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QLabel;
class QPushButton;

namespace zentrel {

struct MessageBoxOptions {
    QWidget* parent = nullptr;
    // Set while Close All unloads windows: No with Shift alone held then answers No to all.
    bool closeAllInProgress = false;
    // The modifier keys held at the moment a button is pressed; the keyboard's by default.
    std::function<Qt::KeyboardModifiers()> heldModifiers;
    DialogContext dialog; // placement and translation, as for every dialog
};

class MessageBox : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* Title = "Zentrel Editor 3";

    MessageBox(const QString& text, int style, MessageBoxOptions options = {});

    // The answer:: value; Cancel (2) until a button is pressed, so closing the box through
    // its title bar answers Cancel.
    int answer() const { return answer_; }
    QPushButton* button(MessageButton which) const { return buttons_.value(which); }
    MessageIcon icon() const { return style_.icon; }
    QLabel* textLabel() const { return label_; }
    // Sizes the text and places the buttons (again after their captions were translated).
    void layOut();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void press(MessageButton which);
    int twipsX(int twips) const;
    int twipsY(int twips) const;

    MessageStyle style_;
    MessageBoxOptions options_;
    QLabel* iconLabel_ = nullptr;
    QLabel* label_ = nullptr;
    QHash<MessageButton, QPushButton*> buttons_;
    int answer_;
};

// Shows the box modally, placed like every dialog, and returns its answer.
int messageBox(const QString& text, int style, const MessageBoxOptions& options = {});

} // namespace zentrel
