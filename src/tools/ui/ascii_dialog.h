// The Ascii Code dialog: a large preview of the chosen character in the document's font, the
// 256 characters of the ANSI code page, the code box, "<" and ">" through the document's
// characters, and Insert (the dialog stays open). Modal:
//   AsciiDialog dialog(box, ansi, prompts, help, parent);
//   dialog.exec();
#pragma once

#include "tools/character_codes.h"
#include "tools/check_prompts.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace zentrel {

class AsciiDialog : public QDialog {
public:
    AsciiDialog(RichTextBox& box, const CodePage& ansi, CheckPrompts prompts,
                std::function<void()> help, QWidget* parent);

private:
    // Chooses entry `code` (-1: none); the code box shows it unless it is being typed in.
    void choose(int code, bool fromCodeBox = false);
    void step(std::optional<AsciiCodeDialog::Step> step);

    AsciiCodeDialog ascii_;
    const CodePage& ansi_;
    CheckPrompts prompts_;
    QLabel* preview_;
    QListWidget* list_;
    QLineEdit* codeBox_;
    bool choosing_ = false;
};

} // namespace zentrel
