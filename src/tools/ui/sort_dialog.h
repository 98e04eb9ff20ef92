// The Sort dialog: the order, the case, the selection, blank lines, numeric keys and the field
// after the N-th separator; Ok checks the field number and gives the options.
#pragma once

#include "tools/line_sort.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace zentrel {

class TextToolCommands;

class SortDialog : public QDialog {
    Q_OBJECT
public:
    // `hasSelection`: the document has a selection, which is then what is sorted by default.
    SortDialog(TextToolCommands& tools, bool hasSelection, QWidget* parent = nullptr);

    // The options the dialog was accepted with.
    SortOptions options() const;

private:
    void okClicked();
    void fieldToggled(bool on);

    TextToolCommands& tools_;
    QRadioButton* ascending_;
    QRadioButton* descending_;
    QCheckBox* matchCase_;
    QCheckBox* selectedText_;
    QCheckBox* stripBlank_;
    QCheckBox* numeric_;
    QCheckBox* byField_;
    QLineEdit* field_;
    QComboBox* separator_;
};

} // namespace zentrel
