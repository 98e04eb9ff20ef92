// The Edit styles/tags dialog (the sorted list of styles, New and Delete; Ok stores the twenty
// slots) and the New Style dialog it opens (a name, a free Ctrl+digit and the style's type).
#pragma once

#include "tools/styles.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zentrel {

class LanguageStrings;
class SettingsStore;

class EditStylesDialog : public QDialog {
    Q_OBJECT
public:
    EditStylesDialog(SettingsStore& settings, const LanguageStrings* strings,
                     std::function<void()> beep, std::function<void(const QString&)> refuse,
                     QWidget* parent = nullptr);

    // Ok: the slots in list order, written as "Style1" to "Style20".
    void save();
    // How the New Style dialog is placed and translated before it shows.
    std::function<void(QWidget* form)> loadChild;
    StyleListEditor& editor() { return editor_; }

private:
    void showList(int selected);
    void newClicked();

    SettingsStore& settings_;
    const LanguageStrings* strings_;
    std::function<void()> beep_;
    std::function<void(const QString&)> refuse_;
    StyleListEditor editor_;
    QListWidget* list_;
    QPushButton* delete_;
};

class NewStyleDialog : public QDialog {
    Q_OBJECT
public:
    // `refuse` beeps and shows a message (none for an empty text).
    NewStyleDialog(StyleListEditor& editor, const LanguageStrings* strings,
                   std::function<void()> beep, std::function<void(const QString&)> refuse,
                   QWidget* parent = nullptr);

    // The place of the entry Ok added, -1 before.
    int added() const { return added_; }

private:
    void nameChanged();
    void okClicked();

    StyleListEditor& editor_;
    const LanguageStrings* strings_;
    std::function<void()> beep_;
    std::function<void(const QString&)> refuse_;
    QLineEdit* name_;
    QComboBox* shortcut_;
    QRadioButton* paragraph_;
    QRadioButton* character_;
    QList<int> digits_;
    int added_ = -1;
};

} // namespace zentrel
