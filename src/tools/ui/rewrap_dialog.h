// The Rewrap Text dialog: the column (an editable list of 50 to 80) and whether trailing
// spaces go; Ok refuses a column that is no number from 1 to 32767.
#pragma once

#include "tools/rewrap.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QVBoxLayout;

namespace zentrel {

class TextToolCommands;

class RewrapDialog : public QDialog {
    Q_OBJECT
public:
    explicit RewrapDialog(TextToolCommands& tools, QWidget* parent = nullptr);

    RewrapOptions options() const;

protected:
    // A narrow dialog: it widens when its (translated) caption would not fit the title bar.
    void changeEvent(QEvent* event) override;

private:
    void okClicked();
    void fitTitle();

    TextToolCommands& tools_;
    QComboBox* width_;
    QCheckBox* trailing_;
    QGridLayout* grid_ = nullptr;
    QVBoxLayout* controls_ = nullptr;
};

// The width a text gives: its leading number, cut to a whole number; 0 when there is none.
int rewrapWidthOf(const QString& text);

} // namespace zentrel
