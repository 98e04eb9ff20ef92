// The Rewrap Text dialog: the column (an editable list of 50 to 80) and whether trailing
// spaces go; Ok refuses a column that is no number from 1 to 32767.
#pragma once

#include "tools/rewrap.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace zentrel {

class TextToolCommands;

class RewrapDialog : public QDialog {
    Q_OBJECT
public:
    explicit RewrapDialog(TextToolCommands& tools, QWidget* parent = nullptr);

    RewrapOptions options() const;

private:
    void okClicked();

    TextToolCommands& tools_;
    QComboBox* width_;
    QCheckBox* trailing_;
};

// The width a text gives: its leading number, cut to a whole number; 0 when there is none.
int rewrapWidthOf(const QString& text);

} // namespace zentrel
