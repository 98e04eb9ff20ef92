// What the macro dialogs share: how they reach the program (placement and translation, the
// prompts, the sound switch, help), captioned controls that translate by tag, and the text
// boxes' limits counted as the macro file stores the text.
#pragma once

#include "base/text_catalogue.h"
#include "base/translation_ids.h"
#include "ui/captioned.h"
#include "ui/dialog_helpers.h"
#include "ui/translate_form.h"

#include <QString>

#include <functional>

class QDialog;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zentrel {

class LanguageStrings;
class UserPrompts;

struct MacroDialogServices {
    DialogContext placement; // also translates a dialog when it loads
    UserPrompts* prompts = nullptr;
    std::function<bool()> sound;              // General/Sound, read when a beep is due
    const LanguageStrings* strings = nullptr; // nullptr: the English texts
    std::function<void()> help;               // nullptr: the Help buttons are disabled

    QString text(text::Id id) const { return uiText(strings, id); }
    void beep() const;
    // The beep (when sounds are on), then the message.
    int tell(const QString& message, int style) const;
};

// The Ok, Cancel and Help buttons every macro dialog has (Help enabled with a help topic).
QPushButton* helpButton(const MacroDialogServices& services, QWidget* parent);
// A form's caption and tag (the caption's text id is 1000 + the tag).
void setFormCaption(QDialog* dialog, const char* name, text::Id caption);

// A description as the macro file keeps it: its line breaks are CR LF pairs.
QString storedDescription(const QPlainTextEdit* box);
// Keeps the box's text, stored with CR LF, within `limit` characters: what goes past it is
// cut where it was typed or pasted.
void limitStoredLength(QPlainTextEdit* box, int limit);

} // namespace zentrel
