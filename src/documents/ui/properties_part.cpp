// The Document properties commands and the position text.
#include "documents/ui/properties_part.h"

#include "base/busy_state.h"
#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "commands/command_registry.h"
#include "documents/document_events.h"
#include "documents/document_files.h"
#include "documents/document_properties.h"
#include "documents/document_session.h"
#include "documents/document_wrap.h"
#include "documents/program_context.h"
#include "documents/ui/part_dialogs.h"
#include "documents/ui/properties_dialog.h"
#include "documents/ui/shell.h"
#include "settings/settings_store.h"

#include <QLocale>
#include <QWidget>

#include <vector>

namespace zentrel {
namespace {

// Opens the properties dialog for a document and keeps the position text in status bar panel 1 up
// to date. Two commands lead to showProperties; events from the documents, the shell and the
// settings lead to updatePosition, which works the text out afresh each time. Both take their text
// box from textOf and do nothing when it gives null. The active slot is read from the session at
// each use and never stored here.
class PropertiesPart : public QObject {
public:
    explicit PropertiesPart(ProgramContext& program)
        : QObject(program.shell->dialogParent()), program_(program) {
        program.commands.bind(u"mnuInfo", [this](const CommandCall&) {
            showProperties(program_.session.activeDocument);
        });
        program.commands.bind(u"mnuTabInfo", [this](const CommandCall&) {
            // A slot of 0 means that no tab is selected, and the command then falls back to the
            // active document.
            const int tab = program_.shell->selectedTabSlot();
            showProperties(tab ? tab : program_.session.activeDocument);
        });
        DocumentEvents& events = program.documentEvents;
        listening_.push_back(events.selectionChanged.subscribe([this](int slot) {
            // Any document may report a selection change, but the panel belongs to the active one.
            if (slot == program_.session.activeDocument)
                updatePosition();
        }));
        // The slot passed in is ignored. updatePosition reads session.activeDocument, so that has
        // to name the new document before this event is sent.
        listening_.push_back(events.activated.subscribe([this](int) { updatePosition(); }));
        listening_.push_back(program.shell->wrapSwitched.subscribe([this](int slot) {
            if (slot == program_.session.activeDocument)
                updatePosition();
        }));
        listening_.push_back(program.settings.keyChanged.subscribe(
            [this](const QString& section, const QString& key) {
                if (section.compare(QLatin1String("View"), Qt::CaseInsensitive) != 0)
                    return;
                if (key.compare(QLatin1String("ShowPosition"), Qt::CaseInsensitive) == 0 ||
                    key.compare(QLatin1String("StatusBar"), Qt::CaseInsensitive) == 0) {
                    // With either setting off the panel has to be emptied here: updatePosition
                    // returns early in that case and would leave the old text standing.
                    if (showingPosition())
                        updatePosition();
                    else
                        program_.shell->setStatusPanelText(1, QString());
                }
            }));
    }

private:
    bool showingPosition() const {
        return program_.settings.get(keys::ViewShowPosition) &&
               program_.settings.get(keys::ViewStatusBar);
    }

    RichTextBox* textOf(int slot) const {
        const DocumentTable& documents = program_.session.documents;
        // The slot is checked first because record() is asked only for a valid one. A closed
        // record counts as no document, and callers must test the result for null.
        if (!documents.isValidSlot(slot) || documents.record(slot).closed)
            return nullptr;
        return program_.host.textBox(slot);
    }

    // UpdatePosition: the caret of the active document, in status bar panel 1.
    void updatePosition() {
        // A playing macro switches the position text off for its run.
        if (!showingPosition() || !program_.shell->caretPositionShown)
            return;
        const RichTextBox* box = textOf(program_.session.activeDocument);
        if (!box)
            return;
        // The position is that of the selection's start: with units 10 to 14 selected it is worked
        // out for 10, whichever end the caret is at.
        program_.shell->setStatusPanelText(
            1, cursorPositionText(cursorPosition(*box, box->selStart()), program_.strings));
    }

    // ShowProperties: the dialog for `slot`, modal; Ok changes the document's own settings.
    void showProperties(int slot) {
        RichTextBox* box = textOf(slot);
        if (!box)
            return;
        const CodePage& ansi = *program_.documentOptions.ansiCodePage;
        const DocumentProperties shown =
            documentProperties(program_.session.documents.record(slot), *box, ansi,
                               QLocale::system(), program_.strings);
        Shell& shell = *program_.shell;
        // Panel 1 shows the document totals while the dialog is open. The text saved here is put
        // back after Ok and Cancel alike, before the result is looked at.
        const QString panelBefore = shell.statusPanelText(1);
        shell.setStatusPanelText(1,
                                 totalDocumentsText(program_.session.documents, program_.strings));
        PropertiesDialog dialog(shown, ansi, program_.strings, shell.dialogParent());
        dialog.setBeep([this] { program_.prompts.beep(); });
        dialogLoad(&dialog, dialogContextOf(program_));
        const int result = execModal(dialog, program_.busy);
        shell.setStatusPanelText(1, panelBefore);
        // exec() runs an event loop of its own, so the document may have closed meanwhile. The
        // slot is therefore checked again, the record is fetched only afterwards, and the box
        // pointer from before the dialog is not used any more.
        if (result != QDialog::Accepted || !textOf(slot))
            return;
        DocumentRecord& record = program_.session.documents.record(slot);
        // The returned change says which further steps are needed. Wrapping is toggled and the
        // interface state refreshed only when it reports them, while panel 2 is written after
        // every Ok for the active document.
        const PropertiesChange change = applyDocumentProperties(record, dialog.choice());
        if (change.toggleWrap)
            toggleWrap(program_.session, program_.host, slot);
        // Panel 2 belongs to the active document.
        if (slot == program_.session.activeDocument)
            shell.setStatusPanelText(2, record.autoIndent
                                            ? uiText(program_.strings, text::StatusAutoIndent)
                                            : QString());
        if (change.formatChanged)
            program_.host.updateInterfaceState(QStringLiteral("SelChange"));
    }

    ProgramContext& program_;
    // The handlers capture this, so their subscriptions are kept in the part itself.
    std::vector<Subscription> listening_;
};

} // namespace

void installPropertiesPartUi(ProgramContext& program) {
    new PropertiesPart(program); // owned by the main window
}

} // namespace zentrel
