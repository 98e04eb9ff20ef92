// The XTra Manager: every XTra file of the folder with its title, active or not; the clicked
// line's about text, description and version; "Active" (and a double-click, or a click on the
// line clicked last) turns a line on or off. Ok gives the active names top to bottom.
//   XtraManagerDialog dialog(infos, active, parent);
//   if (dialog.exec() == QDialog::Accepted) part.setActive(dialog.activeNames());
#pragma once

#include "extensions/xtra_info.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace zentrel {

class LanguageStrings;

class XtraManagerDialog : public QDialog {
public:
    XtraManagerDialog(QList<XtraInfo> xtras, const QStringList& active,
                      const LanguageStrings* strings, QWidget* parent);

    QStringList activeNames() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showLine(int row);
    void clicked(QListWidgetItem* item);
    void toggle(int row);
    void setLineActive(int row, bool on);
    bool lineActive(int row) const;

    QList<XtraInfo> xtras_;
    const LanguageStrings* strings_;
    QListWidget* list_ = nullptr;
    QCheckBox* active_ = nullptr;
    QLabel* about_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* version_ = nullptr;
    QGridLayout* grid_ = nullptr;
    int lastClicked_ = -1;
    bool clickToggled_ = false;
    bool updating_ = false;
};

} // namespace zentrel
