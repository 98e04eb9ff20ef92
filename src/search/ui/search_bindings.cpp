// The Search menu's commands, the Find and Replace dialogs they open, and their upkeep.
#include "search/ui/search_bindings.h"

#include "commands/command_registry.h"
#include "documents/ui/shell.h"
#include "search/search_commands.h"
#include "search/ui/find_dialog.h"
#include "search/ui/replace_dialog.h"
#include "settings/settings_store.h"
#include "ui/translate_form.h"

#include <QComboBox>

#include <memory>

namespace zentrel {
namespace {

// Owned by the main window: the commands and the two dialogs; progress shows in the status bar.
class SearchUi : public QObject {
public:
    // The context is copied, but its members are references, so the session, settings, histories
    // and the rest must outlive this object. Being a child of the window's dialog parent, it is
    // deleted along with that parent.
    SearchUi(Shell& window, const SearchBindingContext& context)
        : QObject(window.dialogParent()), window_(window), c_(context),
          commands_(SearchCommandsContext{context.prompts, context.settings, context.macros,
                                          context.lastSearch, context.lastCommand, context.strings,
                                          &window.statusProgress()}) {}

    SearchCommands& commands() { return commands_; }

    // Looked up anew at each call, because the active slot changes as documents open and close.
    // The slot is checked before its record is read; an invalid or closed slot gives null, which
    // callers must expect.
    RichTextBox* activeText() const {
        const int slot = c_.session.activeDocument;
        if (!c_.session.documents.isValidSlot(slot) || c_.session.documents.record(slot).closed)
            return nullptr;
        return window_.textBox(slot);
    }

    // Every open document in the order of the document table.
    std::vector<RichTextBox*> allTexts() const {
        std::vector<RichTextBox*> texts;
        // Slots count from 1 up to and including slotCount(). Closed ones still have a record, so
        // they are skipped, as is a slot without a text box.
        for (int slot = 1; slot <= c_.session.documents.slotCount(); ++slot) {
            if (c_.session.documents.record(slot).closed)
                continue;
            if (RichTextBox* text = window_.textBox(slot))
                texts.push_back(text);
        }
        return texts;
    }

    // The dialogs get callbacks instead of values, so the active text, macro state and centring
    // setting are read when needed and not frozen when the dialog is made. The callbacks capture
    // this object, which must therefore exist whenever a dialog calls them.
    SearchDialogServices services() {
        SearchDialogServices s;
        s.commands = &commands_;
        const SettingsStore& settings = c_.settings;
        // Captures a reference to the settings store itself, not to the local name, so it stays
        // valid after this method returns.
        s.placement.centerDialogs = [&settings] { return settings.get(keys::ViewCenterDialogs); };
        s.placement.mainWindow = window_.dialogParent();
        // Without a language library, translate stays unset.
        if (const LanguageStrings* strings = c_.strings)
            s.placement.translate = [strings](QWidget* form) { translateForm(form, *strings); };
        s.activeText = [this] { return activeText(); };
        s.allTexts = [this] { return allTexts(); };
        s.macroRecording = [this] { return c_.macros.recording; };
        s.macroPlaying = [this] { return c_.macros.playing; };
        s.focusDocument = [this] { window_.focusWindow(c_.session.activeDocument); };
        return s;
    }

    // Made on first use and then kept, so its options and last position carry over from one
    // opening to the next.
    FindDialog& findDialog() {
        if (!find_) {
            find_ = new FindDialog(services(), c_.histories.find, window_.dialogParent());
            // Goes through replaceDialog(), so the Replace dialog is made at this point if it has
            // not been used before.
            find_->openReplace = [this](const QString& text) { replaceDialog().open(text); };
            find_->anyDocumentOpen = [this] { return c_.session.documents.anyDocumentOpen(); };
            // Availability changes reach only dialogs that exist, so a new one must be given the
            // present state here.
            find_->setDocumentAvailable(activeText() != nullptr);
        }
        return *find_;
    }

    ReplaceDialog& replaceDialog() {
        if (!replace_) {
            replace_ = new ReplaceDialog(services(), c_.histories.replaceWhat,
                                         c_.histories.replaceWith, window_.dialogParent());
            replace_->setDocumentAvailable(activeText() != nullptr);
        }
        return *replace_;
    }

    QString preset() const {
        RichTextBox* text = activeText();
        return text ? presetSearchText(*text) : QString();
    }

    // A dialog not yet made is passed over; it reads the state for itself when it is created.
    void documentAvailabilityChanged(bool available) {
        if (find_)
            find_->setDocumentAvailable(available);
        if (replace_)
            replace_->setDocumentAvailable(available);
    }

    Subscription availability;

private:
    Shell& window_;
    SearchBindingContext c_;
    SearchCommands commands_;
    FindDialog* find_ = nullptr;
    ReplaceDialog* replace_ = nullptr;
};

} // namespace

SearchCommands& bindSearchCommands(CommandRegistry& commands, Shell& window,
                                   const SearchBindingContext& context) {
    // Not deleted here: its QObject parent owns it. The bindings below and the returned reference
    // all point into it, so they are good only while that parent lives.
    auto* ui = new SearchUi(window, context);
    commands.bind(u"mnuSFind", [ui](const CommandCall&) { ui->findDialog().open(ui->preset()); });
    commands.bind(u"mnuReplace",
                  [ui](const CommandCall&) { ui->replaceDialog().open(ui->preset()); });
    // Does nothing without an active document. When findAgain returns false, the Find dialog opens
    // with the preset text instead.
    auto findAgain = [ui](bool down) {
        RichTextBox* text = ui->activeText();
        if (!text)
            return;
        if (!ui->commands().findAgain(down, *text))
            ui->findDialog().open(ui->preset()); // no search yet
    };
    commands.bind(u"mnuSFindNext", [findAgain](const CommandCall&) { findAgain(true); });
    commands.bind(u"mnuSFindPrev", [findAgain](const CommandCall&) { findAgain(false); });
    ui->availability = window.documentsAvailable.subscribe(
        [ui](bool available) { ui->documentAvailabilityChanged(available); });
    // Hands over the two lookups rather than text boxes, so a repeated command works on the
    // documents open at that time.
    ui->commands().registerPerformers(
        commands.performers, [ui] { return ui->activeText(); }, [ui] { return ui->allTexts(); });
    return ui->commands();
}

} // namespace zentrel
