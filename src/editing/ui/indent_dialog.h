// The Indent dialog: the amount (a number box of two characters), Tabs or Spaces, the selected
// text or the whole text, and whether existing indents are replaced. An amount of 0 can only
// remove indentation, so it ticks and locks "Convert existing indents"; Ok stays disabled
// while the amount is empty.
#pragma once

#include "editing/indentation.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zentrel {

class IndentDialog : public QDialog {
    Q_OBJECT
public:
    IndentDialog(bool hasSelection, std::function<void()> beep, QWidget* parent = nullptr);

    IndentOptions options() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void amountChanged();

    QGridLayout* grid_ = nullptr;
    QLineEdit* amount_;
    QRadioButton* spaces_;
    QRadioButton* tabs_;
    QCheckBox* selected_;
    QCheckBox* convert_;
    QPushButton* ok_;
};

} // namespace zentrel
