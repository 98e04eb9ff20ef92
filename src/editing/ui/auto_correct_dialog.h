// The Auto Correct dialog (the four switches and the replacement list) and the Exceptions
// dialog it opens (the first-letter and initial-caps lists on two tabs). Both write section
// "AutoCorrect" on Ok; the document key handler reads the section again after any change.
#pragma once

#include "editing/auto_correct.h"
#include "editing/auto_correct_lists.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace zentrel {

class LanguageStrings;
class SettingsStore;
struct DialogContext;

class AutoCorrectDialog : public QDialog {
    Q_OBJECT
public:
    // `openExceptions` shows the Exceptions dialog modally over this one.
    AutoCorrectDialog(SettingsStore& settings, const LanguageStrings* strings,
                      std::function<void()> beep, std::function<void()> openExceptions,
                      QWidget* parent = nullptr);

    // Ok: the list and the switches are stored.
    void save();

private:
    void showEditor();
    void addClicked();

    SettingsStore& settings_;
    const LanguageStrings* strings_;
    std::function<void()> beep_;
    AutoCorrectListEditor editor_;
    bool showing_ = false; // the boxes are being filled from the editor, not typed into
    QCheckBox* sentence_;
    QCheckBox* twoCaps_;
    QCheckBox* capsLock_;
    QCheckBox* autoText_;
    QLineEdit* word_;
    QLineEdit* replacement_;
    QListWidget* list_;
    QPushButton* add_;
    QPushButton* delete_;
};

class ExceptionsDialog : public QDialog {
    Q_OBJECT
public:
    ExceptionsDialog(SettingsStore& settings, const LanguageStrings* strings,
                     QWidget* parent = nullptr);

    void save();

private:
    struct Page {
        ExceptionListEditor editor;
        QLineEdit* text = nullptr;
        QListWidget* list = nullptr;
        QPushButton* add = nullptr;
        QPushButton* remove = nullptr;
    };
    QWidget* makePage(Page& page, const char* boxName, const char* listName,
                      const char* addName, const char* removeName);
    void show(Page& page);

    SettingsStore& settings_;
    Page firstLetter_;
    Page initialCaps_;
    QTabWidget* tabs_;
};

} // namespace zentrel
