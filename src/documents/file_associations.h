// Which file types the desktop opens with this editor: a .desktop entry and, for extensions the
// desktop has no type for, a MIME type of our own under $XDG_DATA_HOME; the default
// application set with xdg-mime. Only our own entries are touched, and the default a type had
// before is kept so that removing the association gives it back.
//   FileAssociations associations(FileAssociations::Context::fromEnvironment(programFolder));
//   QString problem = associations.associate(u"zed", u"Zed notes");   // empty: done
//   problem = associations.unassociate(u"zed");
#pragma once

#include "commands/command_registry.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

namespace zentrel {

class SettingsStore;

// Options › File Associations.
std::span<const CommandRow> associationCommandRows();

// The `Associations` list: "extension,description" entries.
struct Association {
    QString extension;
    QString description;
};
QList<Association> readAssociations(const SettingsStore& settings);
void writeAssociations(SettingsStore& settings, const QList<Association>& associations);

// Letters, digits, "_", "+" and "-" only (an extension becomes part of file names and globs).
// Entries stored earlier may be longer than an added one; they are still unassociated.
bool isValidExtension(const QString& extension);

// What "Add" makes of a typed extension. The text loses its outer spaces; it may hold up to
// three characters, each one isValidExtension allows, and may not be listed already (the
// comparison ignores case).
enum class NewExtension { Fine, Empty, Invalid, Listed };
NewExtension checkNewExtension(const QString& typed, const QStringList& listedExtensions);
// The entry an added extension gets: lower case, and the typed description without outer
// spaces (line breaks and tabs become spaces) or, when none, "<EXT> file".
Association newAssociation(const QString& typed, const QString& typedDescription);

// The text of our .desktop entry: the executable quoted for the Exec key, one file per start
// (the running instance gets it through the single-instance channel), the MIME types listed.
QString desktopEntryText(const QString& executable, const QStringList& mimeTypes);
// A path for the Exec key: as it is when plain, else inside double quotes with the quote,
// backquote, dollar and backslash escaped.
QString desktopExecQuoted(const QString& path);
// The freedesktop shared MIME info package that gives `extension` our type.
QString mimePackageText(const QString& mimeType, const QString& extension,
                        const QString& description);

struct XdgMimeResult {
    bool started = false; // false: the program could not be run
    int exitCode = 0;
    QString output;
};

class FileAssociations {
public:
    struct Context {
        QString dataHome;      // $XDG_DATA_HOME
        QString configHome;    // $XDG_CONFIG_HOME (mimeapps.list)
        QString programFolder; // where the previous defaults are kept
        QString executable;
        // Runs xdg-mime with these arguments (no shell in between).
        std::function<XdgMimeResult(const QStringList& arguments)> xdgMime;
        // Refreshes the MIME database of a folder after a package came or went.
        std::function<void(const QString& mimeFolder)> updateMimeDatabase;
        static Context fromEnvironment(const QString& programFolder);
    };
    static constexpr const char* DesktopFile = "zentrel-editor.desktop";

    explicit FileAssociations(Context context) : c_(std::move(context)) {}

    // The MIME type the extension is opened as: the desktop's own for a known extension,
    // else "application/x-zentrel-" + the extension in lower case.
    QString mimeTypeFor(const QString& extension) const;
    // Makes the editor the default for the extension's type. An error text, empty on success.
    QString associate(const QString& extension, const QString& description);
    // Gives the type back to the default it had before, when the editor is still its
    // default; removes our own type. An error text, empty on success.
    QString unassociate(const QString& extension);
    // The MIME types the editor is the default for through an association.
    QStringList associatedTypes() const;

private:
    QString ownMimeType(const QString& extension) const;
    QString packagePath(const QString& extension) const;
    QString desktopPath() const;
    QString previousDefaultsPath() const;
    QString currentDefault(const QString& mimeType, QString* problem) const;
    QString writeDesktopEntry(const QStringList& mimeTypes);
    QString dropOurDefault(const QString& mimeType);

    Context c_;
};

} // namespace zentrel
