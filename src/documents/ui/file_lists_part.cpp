// The File menu's recent files and favorites.
#include "documents/ui/file_lists_part.h"

#include "base/startup_steps.h"
#include "documents/file_lists.h"
#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "settings/settings_store.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace zentrel {
namespace {

// Keeps two file lists, recent files and favorites, and shows each as menu items. One start-up
// step loads both lists from the settings and another builds their menus. After that a file
// notification or a changed setting updates one list in memory and rebuilds its items, and a
// shutdown step saves both. Triggering an item passes its path to openListedFile. Setting sections
// and keys are compared without regard to case.
bool isNamed(const QString& name, const char* wanted) {
    return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

class FileListsPart : public QObject {
public:
    // The shell must exist by now: its dialogParent() becomes the QObject parent that deletes this
    // part. The steps and handlers registered here capture this, so they rely on the part staying
    // alive.
    explicit FileListsPart(ProgramContext& program)
        : QObject(program.shell->dialogParent()), program_(program) {
        program.steps.add(
            StartupPhase::ReadSettings, QStringLiteral("the recent files and favorites"), [this] {
                recent_.setShownCount(program_.settings.get(keys::ViewNumRecentFiles));
                recent_.load(program_.settings);
                favorites_.load(program_.settings);
            });
        program.steps.add(StartupPhase::BuildMenus,
                          QStringLiteral("the recent files and favorites menus"), [this] {
                              buildRecentMenu();
                              buildFavoritesMenu();
                          });
        program.steps.addShutdown(QStringLiteral("the recent files and favorites"), [this] {
            // While the flag is set settingChanged returns at once. Otherwise a notification
            // raised by these writes could load favorites_ again from a section that is only
            // partly written.
            writing_ = true;
            recent_.save(program_.settings);
            favorites_.save(program_.settings);
            writing_ = false;
        });
        listening_.push_back(
            program.shell->fileOpenedOrSaved.subscribe([this](const QString& path) {
                recent_.add(path);
                buildRecentMenu();
            }));
        listening_.push_back(program.settings.keyChanged.subscribe(
            [this](const QString& section, const QString& key) { settingChanged(section, key); }));
    }

private:
    void settingChanged(const QString& section, const QString& key) {
        if (writing_)
            return;
        if (isNamed(section, "View") && isNamed(key, "NumRecentFiles")) {
            // Only the count is read again. Loading the whole list here would drop the files added
            // since start-up, which this class writes back only at shutdown.
            recent_.setShownCount(program_.settings.get(keys::ViewNumRecentFiles));
            buildRecentMenu();
        } else if (isNamed(section, "Favorites")) {
            // Customize writes the favorites; the menu follows.
            favorites_.load(program_.settings);
            buildFavoritesMenu();
        }
    }

    // A separator and the items above the separator before Exit.
    void buildRecentMenu() {
        QMenu* file = program_.shell->menuNamed(QStringLiteral("mnuFile"));
        if (!file)
            return;
        if (!separator_) {
            QAction* anchor = nullptr;
            const QList<QAction*> actions = file->actions();
            for (qsizetype i = 0; i < actions.size(); ++i) {
                if (actions[i]->objectName() == QLatin1String("mnuFExit")) {
                    // The new separator goes before the one in front of mnuFExit, or directly
                    // before mnuFExit when no separator precedes it. Without an mnuFExit the
                    // anchor stays null, and insertAction then appends.
                    anchor = i > 0 && actions[i - 1]->isSeparator() ? actions[i - 1] : actions[i];
                    break;
                }
            }
            separator_ = new QAction(file);
            separator_->setSeparator(true);
            separator_->setObjectName(QStringLiteral("mnuFRecentSeparator"));
            file->insertAction(anchor, separator_);
        }
        QAction* anchor = nullptr;
        const QList<QAction*> actions = file->actions();
        const qsizetype at = actions.indexOf(separator_.data());
        // The old items stand in a run right after separator_, and the action behind that run
        // marks where the new ones go. With the separator at 5 and three old items this is index
        // 9; if the menu ends there, the null anchor appends. It has to be found before
        // recentItems_ is emptied, as its size is part of the sum.
        if (at >= 0 && at + 1 + recentItems_.size() < actions.size())
            anchor = actions[at + 1 + recentItems_.size()];
        // Deleting a QAction also takes it out of the menu. The exchange leaves the member list
        // empty, so no deleted item stays in it.
        qDeleteAll(std::exchange(recentItems_, {}));
        const QList<FileMenuItem> items = recent_.menu();
        for (qsizetype i = 0; i < items.size(); ++i) {
            auto* action = new QAction(items[i].caption, file);
            // These names count from 1 and the favorites from 0: the first items are mnuFRecent1
            // and mnuFFavorite0.
            action->setObjectName(QStringLiteral("mnuFRecent%1").arg(i + 1));
            action->setToolTip(items[i].path);
            const QString path = items[i].path;
            connect(action, &QAction::triggered, this, [this, path] { open(path); });
            file->insertAction(anchor, action);
            recentItems_.append(action);
        }
        // An empty list hides the separator instead of deleting it, so the next build still finds
        // its place.
        separator_->setVisible(!items.isEmpty());
    }

    // Item k - 1 for favorite k; the submenu is enabled while it has one (when the File menu
    // opens, as every submenu).
    void buildFavoritesMenu() {
        QMenu* menu = program_.shell->menuNamed(QStringLiteral("mnuFFavorites"));
        if (!menu)
            return;
        // The whole submenu belongs to this list, so clear() is enough: the menu owns the actions
        // that addAction(text) made and deletes them.
        menu->clear();
        const QList<FileMenuItem> items = favorites_.menu();
        for (qsizetype i = 0; i < items.size(); ++i) {
            QAction* action = menu->addAction(items[i].caption);
            action->setObjectName(QStringLiteral("mnuFFavorite%1").arg(i));
            action->setToolTip(items[i].path);
            const QString path = items[i].path;
            connect(action, &QAction::triggered, this, [this, path] { open(path); });
        }
        menu->menuAction()->setEnabled(!items.isEmpty());
    }

    void open(const QString& path) { openListedFile(program_.files, program_.macros, path); }

    ProgramContext& program_;
    RecentFiles recent_;
    Favorites favorites_;
    QPointer<QAction> separator_;
    QList<QAction*> recentItems_;
    std::vector<Subscription> listening_;
    bool writing_ = false; // our own shutdown writes are not changes to follow
};

} // namespace

void installFileListsPartUi(ProgramContext& program) {
    new FileListsPart(program); // owned by the main window
}

} // namespace zentrel
