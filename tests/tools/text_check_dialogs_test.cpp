// The text checks' dialogs in English and Croatian: every caption reached with Alt has a key
// of its own, and the translated captions fit.
#include "base/language_strings.h"
#include "documents/code_page.h"
#include "documents/textbox/memory_text_box.h"
#include "settings/settings_store.h"
#include "support/mnemonics.h"
#include "text_check_prompts.h"
#include "tools/suggest_dictionary_editor.h"
#include "tools/ui/ascii_dialog.h"
#include "tools/ui/dictionary_dialog.h"
#include "tools/ui/spell_dialog.h"
#include "tools/ui/spelling_page.h"
#include "ui/translate_form.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace zentrel::test {
using namespace ::zentrel::testing;
namespace {

// Expects a dialog that is already shown and laid out, since it compares real widths. Keys have to
// differ within one dialog, so the map starts empty on each call.
void expectUniqueMnemonicsAndRoom(QWidget* dialog) {
    QMap<QChar, QString> used;
    int captions = 0;
    for (const QWidget* w : dialog->findChildren<QWidget*>()) {
        // Asks whether the widget would show along with the dialog, so hidden ones take no key and
        // need no room.
        if (!w->isVisibleTo(dialog))
            continue;
        QString caption;
        if (auto* button = qobject_cast<const QAbstractButton*>(w))
            caption = button->text();
        else if (auto* label = qobject_cast<const QLabel*>(w))
            caption = label->text();
        else if (auto* frame = qobject_cast<const QGroupBox*>(w))
            caption = frame->title();
        else
            continue;
        ++captions;
        // (Buttons made narrow on purpose, as "<" and ">", keep their width.)
        const bool fixedWidth = w->minimumWidth() == w->maximumWidth();
        // Group box titles are left out of the width check but still take part in the key check.
        if (!fixedWidth &&
            (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w))) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << caption.toStdString();
        }
        const QChar key = mnemonicOf(caption);
        if (key.isNull())
            continue;
        EXPECT_FALSE(used.contains(key))
            << caption.toStdString() << " and " << used.value(key).toStdString();
        // A clash doesn't stop the walk: the later caption replaces the earlier, so a third one
        // with that key is reported against the second.
        used.insert(key, caption);
    }
    // Without this a dialog in which no captions were found would pass.
    EXPECT_GE(captions, 3);
}

TEST(TextCheckDialogs, EveryCaptionHasItsOwnKeyInBothLanguages) {
    const LanguageStrings croatian =
        LanguageStrings::fromFile(QStringLiteral(ZENTREL_SOURCE_DATA_DIR "/system/z98cro"));
    // Stops here if the library didn't load, as the Croatian round would prove nothing without its
    // texts.
    ASSERT_TRUE(croatian.isZentrelLibrary());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SettingsStore settings(folder.filePath(QStringLiteral("settings.ini")));
    PromptLog log;
    const bool sound = false;
    MemoryTextBox box;
    const CodePage& ansi = windows1250();
    const auto help = [] {};

    // Null stands for the built-in English. The cast gives both elements one pointer type, which
    // the braced list needs.
    for (const LanguageStrings* strings :
         {static_cast<const LanguageStrings*>(nullptr), &croatian}) {
        SCOPED_TRACE(strings ? "Croatian" : "English");
        const CheckPrompts prompts{log, sound, strings};
        DictionaryEditor editor(prompts, ansi, folder.path());
        // Declared after editor, so the dialogs are destroyed before the editor that one of them
        // works on.
        std::vector<std::unique_ptr<QWidget>> dialogs;
        dialogs.push_back(std::make_unique<SpellDialog>(strings, help, nullptr));
        dialogs.push_back(std::make_unique<AsciiDialog>(box, ansi, prompts, help, nullptr));
        dialogs.push_back(std::make_unique<DictionaryDialog>(editor, help, nullptr));
        dialogs.push_back(std::make_unique<SpellingPage>(settings, folder.path(), help, nullptr));
        for (const auto& dialog : dialogs) {
            SCOPED_TRACE(dialog->objectName().toStdString());
            // Translating has to come before adjustSize, or the size would fit the English
            // captions. Showing the dialog and processing the events then completes the layout
            // whose widths are measured.
            if (strings)
                translateForm(dialog.get(), *strings);
            dialog->adjustSize();
            dialog->show();
            QCoreApplication::processEvents();
            expectUniqueMnemonicsAndRoom(dialog.get());
            dialog->hide();
        }
    }
}

} // namespace
} // namespace zentrel::test
