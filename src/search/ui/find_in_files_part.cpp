// Find in Files: its commands, dialog, running search and the results pane's list.
#include "search/ui/find_in_files_part.h"

#include "base/startup_steps.h"
#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "commands/command_registry.h"
#include "commands/macro_activity.h"
#include "documents/document_files.h"
#include "documents/path_helpers.h"
#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "search/find_in_files_listing.h"
#include "search/result_opening.h"
#include "search/search_histories.h"
#include "search/ui/find_in_files_dialog.h"
#include "search/ui/results_view.h"
#include "settings/settings_store.h"
#include "ui/translate_form.h"

#include <QLayout>
#include <QMenu>
#include <QTimer>

namespace zentrel {
namespace {

// The pattern parts of the file dialogs' filter text: fields 2, 4, … 32, the non-empty ones.
QStringList patternChoices(const DocumentOptions& options) {
    const QString filters = filterList(options.filters, true, options.backup.extension);
    QStringList choices;
    // Up to sixteen patterns; empty fields are skipped. From "Text|*.txt|All|*.*" field 2 gives
    // *.txt and field 4 gives *.*.
    for (int field = 2; field <= 32; field += 2) {
        const QString pattern = nthField(filters, field, QStringLiteral("|")).trimmed();
        if (!pattern.isEmpty())
            choices << pattern;
    }
    return choices;
}

// Joins the dialog, the running listing and the results view. A search request from the dialog
// starts the listing, the timer polls it, and searchEnded() returns everything to idle. The object
// is a child of the shell's dialog parent, which deletes it.
class FindInFilesUi : public QObject {
public:
    FindInFilesUi(ProgramContext& program, SearchHistories& histories, FindInFilesProjects projects)
        : QObject(program.shell->dialogParent()), p_(program), histories_(histories),
          projects_(std::move(projects)), listing_(results_, program.strings) {
        view_ = new ResultsView(results_, p_.shell->resultsPane());
        if (QLayout* layout = p_.shell->resultsPane()->layout())
            layout->addWidget(view_);
        view_->opened = [this](int row) { open(row); };
        view_->popupMenu = [this] { return p_.shell->menuNamed(QStringLiteral("mnuResults")); };
        showWanted_ = results_.showWanted.subscribe([this] { p_.shell->showResultsPane(true); });
        // The timer asks the listing about its progress roughly 25 times a second, and runs just
        // while a search does.
        poll_.setInterval(40);
        connect(&poll_, &QTimer::timeout, this, [this] { poll(); });
    }

    ResultsList& results() { return results_; }

    void openDialog() {
        // The dialog does not open while a macro records or plays.
        if (p_.macros.recording || p_.macros.playing)
            return;
        dialog().open();
    }

    void clearResults() {
        // A running search is ended first, so it cannot go on filling the list just cleared.
        // searchEnded() is called here because the stopped timer will not report the end.
        if (listing_.running()) {
            listing_.stop();
            listing_.finish();
            searchEnded();
        }
        results_.clear();
    }

    void hidePane() { p_.shell->showResultsPane(false); }

    // Asks the listing to stop and no more; during normal running the next poll that finds it over
    // does the rest through searchEnded().
    void stopSearch() { listing_.stop(); }

private:
    // Made at the first use and kept, so its boxes hold their contents between openings. The
    // dialog parent owns it.
    FindInFilesDialog& dialog() {
        if (!dialog_) {
            FindInFilesDialogServices s;
            const SettingsStore& settings = p_.settings;
            // The setting is read at each call, so a change applies without making the dialog
            // again.
            s.placement.centerDialogs = [&settings] {
                return settings.get(keys::ViewCenterDialogs);
            };
            s.placement.mainWindow = p_.shell->dialogParent();
            // Without language strings the hook stays unset and the form is not translated.
            if (const LanguageStrings* strings = p_.strings)
                s.placement.translate = [strings](QWidget* form) { translateForm(form, *strings); };
            s.strings = p_.strings;
            // The dialog writes straight into the shared histories through these pointers, so they
            // must outlive it.
            s.findHistory = &histories_.findInFilesWhat;
            s.folderHistory = &histories_.findInFilesFolder;
            s.projects = projects_;
            // Computed at each request, so the dialog follows changed filter options.
            s.patternChoices = [this] { return patternChoices(p_.documentOptions); };
            s.startFolder = [this] { return p_.files.dialogFolder(); };
            s.search = [this](const FindInFilesRequest& request) { return search(request); };
            s.stop = [this] { stopSearch(); };
            s.report = [this](const QString& text) {
                p_.prompts.messageBox(text, style::Exclamation);
            };
            dialog_ = new FindInFilesDialog(std::move(s), p_.shell->dialogParent());
        }
        return *dialog_;
    }

    bool search(const FindInFilesRequest& request) {
        p_.shell->showResultsPane(true);
        // The code page is dereferenced untested, so it must have a value before a search starts.
        listing_.start(request, *p_.documentOptions.ansiCodePage);
        dialog().setSearching(true);
        poll_.start();
        return true;
    }

    void poll() {
        // False from the listing means that the search is over.
        if (!listing_.poll())
            searchEnded();
    }

    void searchEnded() {
        poll_.stop();
        view_->selectLast();
        // The list takes the keys when the main window comes forward again.
        view_->setFocus();
        // Tests the pointer rather than calling dialog(), which would create one.
        if (dialog_)
            dialog_->setSearching(false);
    }

    void open(int row) {
        const std::optional<ResultTarget> target = results_.target(row);
        if (!target || !openResult(*target, p_.session, p_.files, *p_.shell))
            p_.prompts.beep(); // the total line, or a file that is gone
    }

    ProgramContext& p_;
    SearchHistories& histories_;
    FindInFilesProjects projects_;
    // Declared before listing_, whose constructor takes it: members are built in the order of
    // declaration.
    ResultsList results_;
    FindInFilesListing listing_;
    ResultsView* view_ = nullptr;
    FindInFilesDialog* dialog_ = nullptr;
    QTimer poll_;
    Subscription showWanted_;
};

} // namespace

// The returned list lives inside the new object, so the reference holds as long as the shell's
// dialog parent does. The commands and the shutdown step keep the bare pointer and need it alive
// whenever they run.
ResultsList& installFindInFilesPartUi(ProgramContext& program, SearchHistories& histories,
                                      FindInFilesProjects projects) {
    auto* ui = new FindInFilesUi(program, histories, std::move(projects));
    program.commands.bind(u"mnuFFindInFiles", [ui](const CommandCall&) { ui->openDialog(); });
    program.commands.bind(u"mnuResultsClear", [ui](const CommandCall&) { ui->clearResults(); });
    program.commands.bind(u"mnuResultsHide", [ui](const CommandCall&) { ui->hidePane(); });
    // A search still running ends before the program writes its lists.
    program.steps.addShutdown(QStringLiteral("Find in Files"), [ui] { ui->stopSearch(); });
    return ui->results();
}

} // namespace zentrel
