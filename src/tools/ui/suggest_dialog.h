// The Suggest dialog: the word at the caret is selected and the Suggest list's best entry for
// it proposed; Insert (Enter anywhere) puts the chosen entry in place of the word, changed by
// the keys held (Shift initial capitals, Ctrl capitals, Alt small letters), and closes; the
// Dictionary button edits the list. Modal:
//   SuggestDialog dialog(checks, box, help, parent);
//   dialog.exec();
#pragma once

#include "tools/suggest.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QPushButton;

namespace zentrel {

class TextChecks;

class SuggestDialog : public QDialog {
public:
    SuggestDialog(TextChecks& checks, RichTextBox& box, std::function<void()> help,
                  QWidget* parent);

    // Translates and places the Dictionary dialog the Dictionary button opens.
    std::function<void(QWidget*)> loadDialog;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(qsizetype chosen);
    void insert(Qt::KeyboardModifiers held);
    void editDictionary();

    TextChecks& checks_;
    RichTextBox& box_;
    SuggestCommand suggest_;
    std::function<void()> help_;
    QComboBox* entries_;
    QPushButton* insert_;
};

} // namespace zentrel
