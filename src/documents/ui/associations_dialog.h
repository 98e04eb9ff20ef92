// Options › File Associations: the extensions the desktop opens with this editor, added and
// removed one at a time on the user's request; each change is made at once and can be undone
// by removing it (the type's earlier default comes back).
#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace zentrel {

class FileAssociations;
class LanguageStrings;
class SettingsStore;
class UserPrompts;

class AssociationsDialog : public QDialog {
    Q_OBJECT
public:
    AssociationsDialog(SettingsStore& settings, FileAssociations& associations,
                       UserPrompts& prompts, const LanguageStrings* strings, QWidget* owner);

private:
    void fill();
    void add();
    void remove();
    void report(const QString& text);

    SettingsStore& settings_;
    FileAssociations& associations_;
    UserPrompts& prompts_;
    const LanguageStrings* strings_;
    QListWidget* list_;
    QLineEdit* extension_;
    QLineEdit* description_;
};

void installAssociationsPartUi(struct ProgramContext& program);

} // namespace zentrel
