// The Dictionary dialog over a DictionaryEditor that was opened on its source (the Suggest
// list or the user spelling dictionary): New Word with Add, Existing Words with Delete, Ok
// writes the list, Cancel writes nothing. Modal:
//   DictionaryEditor editor(prompts, ansi, programFolder);
//   if (editor.openSpelling()) DictionaryDialog(editor, help, parent).exec();
#pragma once

#include "tools/suggest_dictionary_editor.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace zentrel {

class DictionaryDialog : public QDialog {
public:
    DictionaryDialog(DictionaryEditor& editor, std::function<void()> help, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(qsizetype chosen);
    void add();
    void ok();

    DictionaryEditor& editor_;
    QLineEdit* newWord_;
    QPushButton* add_;
    QListWidget* words_;
    QPushButton* delete_;
};

} // namespace zentrel
