// The Custom conversion dialog (frmConvCust): a conversion's name and its pairs, entered as a
// character or by its code; Ok hands both to the caller, which writes custom.cnv and may keep
// the dialog open (a name that exists, a file that cannot be written) so nothing typed is lost.
#pragma once

#include "tools/character_map.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zentrel {

class TextToolCommands;

class CustomConversionDialog : public QDialog {
    Q_OBJECT
public:
    // True when the conversion was saved: the dialog then closes.
    using Save = std::function<bool(const QString& name, const std::vector<CodePair>& pairs)>;

    CustomConversionDialog(TextToolCommands& tools, Save save, QWidget* parent = nullptr);

    // An existing conversion: its name, which cannot change, and its pairs.
    void showConversion(const QString& name, const std::vector<CodePair>& pairs);

    const std::vector<CodePair>& pairs() const { return pairs_; }

private:
    struct Side {
        QLineEdit* character = nullptr;
        QComboBox* code = nullptr;
    };
    Side makeSide(const char* boxName, const char* listName);
    void characterEdited(Side side);
    void codeChosen(Side side, int index);
    int codeOf(Side side) const; // -1: none
    void clearSide(Side side);
    void addClicked();
    void deleteClicked();
    void okClicked();
    void refreshList();
    void updateEnabling();

    TextToolCommands& tools_;
    Save save_;
    QLineEdit* name_;
    Side source_;
    Side target_;
    QPushButton* add_;
    QPushButton* delete_;
    QListWidget* list_;
    QPushButton* ok_;
    std::vector<CodePair> pairs_;
};

} // namespace zentrel
