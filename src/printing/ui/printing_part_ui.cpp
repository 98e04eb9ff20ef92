// The printing commands: the print dialog and jobs, the preview window and Print Setup.
#include "printing/ui/printing_part_ui.h"

#include "commands/command_registry.h"
#include "commands/macro_activity.h"
#include "documents/document_files.h"
#include "documents/document_session.h"
#include "documents/program_context.h"
#include "documents/ui/part_dialogs.h"
#include "documents/ui/shell.h"
#include "printing/printing_part.h"
#include "printing/ui/print_engine.h"
#include "printing/ui/print_options_dialog.h"
#include "printing/ui/print_preview.h"
#include "settings/settings_store.h"
#include "ui/dialog_helpers.h"
#include "ui/translate_form.h"

#include <QApplication>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <memory>

namespace zentrel {
namespace {

// Binds three menu commands to one helper object that holds the printer they share. Print goes out
// through runPrintCommand, which gets that object as its PrintCommandUi and so can ask for the
// dialog and send the texts. Preview opens a window on the same printer and, when the user asks
// for a print there, goes on to the ordinary print command once the window is gone. The printer is
// created on first use and kept, so what one dialog sets on it is still there for the next
// command.
bool shiftAlone(Qt::KeyboardModifiers m) {
    return (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier;
}

// Qt's own print dialog offers "Pages from ... to" even with the page range option off; a
// print is always of the whole text or the selection, so those controls go.
void hidePageRange(QPrintDialog& dialog) {
    // Looked up before anything is hidden because its parent is the way to the label between the
    // two fields; null when the dialog has no such child.
    QWidget* from = dialog.findChild<QWidget*>(QStringLiteral("from"));
    for (const char* name : {"printRange", "from", "to"})
        if (QWidget* w = dialog.findChild<QWidget*>(QLatin1String(name)))
            w->hide();
    // That label is recognised by its text and by having no buddy; other labels beside it stay
    // visible.
    if (from && from->parentWidget())
        for (QLabel* label : from->parentWidget()->findChildren<QLabel*>())
            if (label->buddy() == nullptr && label->text() == QLatin1String("to"))
                label->hide();
}

// Owned by the main window: the printer and the commands' dialogs.
class PrintingUi : public QObject, public PrintCommandUi {
public:
    explicit PrintingUi(ProgramContext& program)
        : QObject(program.shell->dialogParent()), program_(program) {}

    PrintCommandContext context() const {
        return {program_.session, program_.host, program_.prompts, program_.macros,
                program_.settings};
    }

    // Made when first needed: finding the system's printers can take a moment.
    QPrinter& printer() {
        if (!printer_)
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *printer_;
    }

    // Gives nullopt on cancel, true to print the selection and false to print the whole text.
    std::optional<bool> askPrintDialog(bool hasSelection) override {
        QPrinter& p = printer();
        QPrintDialog dialog(&p, program_.shell->dialogParent());
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, hasSelection);
        // Set anew on every call, since the printer outlives the dialog and would otherwise still
        // carry the range of the previous print.
        p.setPrintRange(hasSelection ? QPrinter::Selection : QPrinter::AllPages);
        // Runs from the event loop that exec starts, not at once. With the dialog as context
        // object, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, &dialog, [&dialog] { hidePageRange(dialog); });
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return hasSelection && p.printRange() == QPrinter::Selection;
    }

    // An empty string means success; otherwise it is the message to show.
    QString printSources(const QList<PrintSource>& sources) override {
        const PrintJobResult result =
            printTexts(printer(), sources, readPrintOptions(program_.settings),
                       &program_.shell->statusProgress());
        return result.failed() ? printFailureMessage(result.failure, program_.strings) : QString();
    }

    void print(bool allDocuments) { runPrintCommand(context(), *this, -1, allDocuments); }

    void preview() {
        const int slot = documentToPrint(context(), -1);
        if (slot == 0)
            return;
        const DocumentRecord& record = program_.session.documents.record(slot);
        const RichTextBox& box = *program_.host.textBox(slot);
        const QString caption = program_.host.caption(slot);
        // The whole text is always prepared; the selection stays nullopt unless something is
        // selected.
        PreviewDocument document{printSource(box, record, caption, false), std::nullopt, caption};
        if (box.selLength() > 0)
            document.selection = printSource(box, record, caption, true);
        PreviewContext previewContext;
        previewContext.strings = program_.strings;
        previewContext.mainWindow = program_.shell->dialogParent();
        previewContext.flatToolbar = !program_.settings.get(keys::ViewToolbarButtons);
        // Carries the answer out of the block below, so the preview window is destroyed before
        // printing begins.
        bool print = false;
        {
            PrintPreview window(printer(), std::move(document), readPrintOptions(program_.settings),
                                previewContext, program_.shell->dialogParent());
            window.exec();
            print = window.printRequested();
        }
        if (print)
            this->print(false);
    }

    void setup() {
        // Does nothing while a macro is being recorded or played.
        if (program_.macros.recordingOrPlaying())
            return;
        const DialogContext placement = dialogContextOf(program_);
        PrintOptionsDialog dialog(
            program_.settings, placement, program_.strings,
            [this](QWidget* parent) {
                // Works on the shared printer, creating it now if no command has needed it yet.
                QPageSetupDialog setup(&printer(), parent);
                setup.exec();
            },
            program_.shell->dialogParent());
        dialog.exec();
    }

private:
    ProgramContext& program_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace

void installPrintingPartUi(ProgramContext& program) {
    // The QObject parent deletes it. The bound commands keep the bare pointer, so they must not
    // run after that.
    auto* ui = new PrintingUi(program);
    // Modifiers from the call and those held now are joined before the test, so Ctrl or Alt in
    // either one, together with Shift, gives the ordinary print.
    program.commands.bind(u"mnuFPrint", [ui](const CommandCall& call) {
        // Shift held on the button or while the item is chosen: every open document.
        ui->print(shiftAlone(call.modifiers | QApplication::keyboardModifiers()));
    });
    program.commands.bind(u"mnuFPrintPreview", [ui](const CommandCall&) { ui->preview(); });
    program.commands.bind(u"mnuFPrintSetup", [ui](const CommandCall&) { ui->setup(); });
}

} // namespace zentrel
