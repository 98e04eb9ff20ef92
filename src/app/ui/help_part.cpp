// The Help commands bound to the help viewer, the About box and the desktop's browser.
#include "app/ui/help_part.h"

#include "app/help_topics.h"
#include "app/program_options.h"
#include "app/ui/about_box.h"
#include "app/ui/help_viewer.h"
#include "base/startup_steps.h"
#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "commands/command_registry.h"
#include "documents/document_session.h"
#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "editing/edit_commands.h"
#include "settings/settings_store.h"
#include "ui/dialog_helpers.h"
#include "ui/translate_form.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QPointer>
#include <QUrl>

#include <vector>

namespace zentrel {
namespace {

// Connects the Help command ids to handlers that share one viewer window, created on first use. A
// topic command goes from viewerAt() to viewer(), which creates or re-parents the window and hands
// it the current help folder; then the page is loaded, and present() brings the window up only if
// that worked, while fail() reports a page that cannot be read. The Help menu is filled by a
// startup step and again when the settings behind it change. Handlers capture this, and the object
// lives as a child of the shell's dialog parent.
class HelpPart : public QObject {
public:
    explicit HelpPart(ProgramContext& program)
        : QObject(program.shell->dialogParent()), program_(program) {
        // The topic is copied into each handler, because this helper and its parameters are gone
        // once the constructor returns.
        auto topic = [this](const char* id, HelpTopic t) {
            program_.commands.bind(QLatin1String(id),
                                   [this, t](const CommandCall&) { showTopic(t); });
        };
        topic("mnuHContents", HelpTopic::Contents);
        topic("mnuHHowTo", HelpTopic::HowTo);
        topic("mnuHKeyboard", HelpTopic::Keyboard);
        topic("mnuHSupport", HelpTopic::Support);
        // Search is bound apart from the plain topics because it needs the viewer back to ready
        // the search field; a missing page gives nullptr and has been reported by then.
        program.commands.bind(u"mnuHSearch", [this](const CommandCall&) {
            if (HelpViewer* v = viewerAt(HelpTopic::Search))
                v->startSearch();
        });
        program.commands.bind(u"mnuHContext", [this](const CommandCall&) { contextHelp(); });
        program.commands.bind(u"mnuHHome", [this](const CommandCall&) { homePage(); });
        program.commands.bind(u"mnuHAbout", [this](const CommandCall&) { about(); });
        program.steps.add(StartupPhase::BuildMenus, QStringLiteral("the Help menu"),
                          [this] { fillHelpMenu(); });
        // The key is ignored, so a change to any key of either section refills the submenu.
        // Section names are compared without regard to case.
        settingsChanged_ = program.settings.keyChanged.subscribe([this](const QString& section,
                                                                        const QString&) {
            if (section.compare(QLatin1String(lists::UserHelp.section), Qt::CaseInsensitive) == 0 ||
                section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                fillHelpMenu();
        });
    }

private:
    // The language whose pages are read: none unless a library is in use.
    QString languagePath() const {
        return program_.strings ? program_.settings.get(keys::GeneralLanguage) : QString();
    }
    // Worked out on each call rather than stored, so viewer() passes on a changed language the
    // next time help is opened.
    QString folder() const { return helpFolder(program_.programFolder, languagePath()); }

    void fail(const QString& message) {
        if (program_.settings.get(keys::GeneralSound))
            program_.prompts.beep();
        program_.prompts.messageBox(message, style::Critical);
    }

    HelpViewer* viewer() {
        // Over a modal dialog (its Help button) the viewer belongs to that dialog, or the
        // dialog's modality would leave it shown but unusable until the dialog closes.
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner)
            owner = program_.shell->dialogParent();
        if (!viewer_) {
            viewer_ = new HelpViewer(program_.strings, owner);
            // Closing deletes the window. viewer_ is a QPointer and turns null with it, so the
            // next call builds a new viewer instead of using a dangling pointer.
            viewer_->setAttribute(Qt::WA_DeleteOnClose);
        } else if (viewer_->parentWidget() != owner) {
            // The flags must be passed along: setParent() without them would turn the window into
            // a child embedded in its owner. Re-parenting also hides the window, which present()
            // undoes.
            viewer_->setParent(owner, viewer_->windowFlags());
        }
        viewer_->setFolder(folder());
        return viewer_;
    }
    // Uses viewer_ directly, so viewer() must have run just before. Raising and activating matter
    // for a viewer already open behind other windows.
    void present() {
        viewer_->show();
        viewer_->raise();
        viewer_->activateWindow();
    }
    // The viewer at a topic's page; nullptr (after saying so) when the page is missing.
    HelpViewer* viewerAt(HelpTopic topic) {
        const QString page = helpPage(folder(), topic);
        // The page is loaded before the window is shown, so a new viewer stays hidden when its
        // page is missing.
        if (!viewer()->showPage(page)) {
            fail(uiText(program_.strings, text::HelpPageMissing) + page);
            return nullptr;
        }
        present();
        return viewer_;
    }
    void showTopic(HelpTopic topic) { viewerAt(topic); }

    void contextHelp() {
        // Slot 0 means that no document is active; box then stays null and the command ends
        // silently below.
        const int slot = program_.session.activeDocument;
        RichTextBox* box = slot ? program_.shell->textBox(slot) : nullptr;
        const QList<UserHelpEntry> files = readExtensionLists(program_.settings).userHelp;
        if (!box || files.isEmpty() || files.front().path.isEmpty())
            return;
        // Without a word at the caret the file is still opened, as showPageAt() then skips the
        // find.
        if (!viewer()->showPageAt(files.front().path, wordAt(*box, 0, false).trimmed())) {
            fail(uiText(program_.strings, text::HelpInitError));
            return;
        }
        present();
    }

    // The path was captured when the menu was filled; a file removed since then is caught here,
    // when showPage() returns false.
    void openUserHelp(const QString& path) {
        if (!viewer()->showPage(path)) {
            fail(uiText(program_.strings, text::UserHelpNotFound) + path);
            return;
        }
        present();
    }

    void homePage() {
        if (!QDesktopServices::openUrl(QUrl(homePageAddress(languagePath()))))
            fail(uiText(program_.strings, text::CantOpenUrl));
    }

    void about() {
        AboutBox box(program_.strings, homePageAddress(languagePath()),
                     program_.shell->dialogParent());
        DialogContext context;
        const SettingsStore& settings = program_.settings;
        context.centerDialogs = [&settings] { return settings.get(keys::ViewCenterDialogs); };
        context.mainWindow = program_.shell->dialogParent();
        dialogLoad(&box, context);
        box.exec();
    }

    // "How to..." is there only with the pages that hold it; the User Help submenu lists the
    // user's help files.
    void fillHelpMenu() {
        if (QMenu* help = program_.shell->menuNamed(QStringLiteral("mnuHelp")))
            for (QAction* item : help->actions())
                if (item->objectName() == QLatin1String("mnuHHowTo"))
                    item->setVisible(helpHasHowTo(languagePath()));
        QMenu* user = program_.shell->menuNamed(QStringLiteral("mnuHUserHelp"));
        if (!user)
            return;
        // clear() also deletes the actions this menu owns, and their connections with them, so
        // refilling leaves no old entries behind.
        user->clear();
        const QList<UserHelpEntry> files = readExtensionLists(program_.settings).userHelp;
        for (qsizetype k = 0; k < files.size(); ++k) {
            const QString path = files.at(k).path;
            // An "&" of the menu text is shown as itself.
            const QString caption =
                QString(files.at(k).caption).replace(QLatin1Char('&'), QLatin1String("&&"));
            // The number is filled in first and the caption last, so a "%1" inside a caption stays
            // as typed. The first file with the caption "R&D" gives "&1 R&&D", shown as "1 R&D"
            // with 1 as its access key.
            QAction* item = user->addAction(QStringLiteral("&%1 %2").arg(k + 1).arg(caption), this,
                                            [this, path] { openUserHelp(path); });
            item->setObjectName(QStringLiteral("mnuHUHelp%1").arg(k + 1));
        }
    }

    ProgramContext& program_;
    QPointer<HelpViewer> viewer_;
    Subscription settingsChanged_;
};

} // namespace

void installHelpPartUi(ProgramContext& program) {
    new HelpPart(program); // owned by the main window
}

} // namespace zentrel
