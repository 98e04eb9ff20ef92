// File associations through the desktop's MIME database and xdg-mime.
#include "documents/file_associations.h"

#include "settings/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace zentrel {
namespace {

// Makes the editor the desktop's default for a file extension, undoes that again, and checks and
// stores the extension list in the settings. Associating maps the extension to a MIME type,
// records the type's present default, writes the files the desktop needs and sets the new default
// last. Unassociating gives the type back with the help of that record and then removes its entry.
// The record's keys also supply the desktop entry's MIME types, so both files are rewritten in
// each direction. The first step that fails ends the operation with its error text.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Empty on success, else the file's error.
QString writeText(const QString& path, const QString& text) {
    // QSaveFile does not create missing folders, and on a first association the target folder may
    // not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return path + QStringLiteral(": ") + file.errorString();
    // The bytes go to a temporary file that replaces the target only in commit, so a failure
    // leaves the old content in place. A failed write also makes commit fail, which is why the
    // result is not tested here.
    file.write(text.toUtf8());
    if (!file.commit())
        return path + QStringLiteral(": ") + file.errorString();
    return {};
}

// The previous defaults file: one "type<TAB>desktop file" line per type we took over.
QMap<QString, QString> readPrevious(const QString& path) {
    QMap<QString, QString> previous;
    for (const QString& line : readText(path).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(u'\t');
        // A line with no tab, or with nothing before it, names no type and is skipped. Nothing
        // after the tab is valid: it records that there is no earlier default to return to.
        if (tab > 0)
            previous.insert(line.left(tab), line.mid(tab + 1));
    }
    return previous;
}

QString writePrevious(const QString& path, const QMap<QString, QString>& previous) {
    QString text;
    for (auto it = previous.cbegin(); it != previous.cend(); ++it)
        text += it.key() + u'\t' + it.value() + u'\n';
    return writeText(path, text);
}

QString environmentFolder(const char* name, const QString& fallback) {
    // An unset variable and an empty one both lead to the fallback, which is appended to the home
    // path and so has to begin with a slash.
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QDir::homePath() + fallback : value;
}

constexpr CommandRow rows[] = {
    {.id = "mnuOAssociations", .caption = "File &Associations...", .tag = 24940},
};

} // namespace

std::span<const CommandRow> associationCommandRows() {
    return rows;
}

QList<Association> readAssociations(const SettingsStore& settings) {
    QList<Association> associations;
    for (const QString& entry : settings.readList(lists::Associations)) {
        // Only the first comma separates, so a description may contain more: "txt,Notes, drafts"
        // gives "txt" and "Notes, drafts". An entry without a comma is all extension.
        const qsizetype comma = entry.indexOf(u',');
        associations.append(comma < 0 ? Association{entry, QString()}
                                      : Association{entry.left(comma), entry.mid(comma + 1)});
    }
    return associations;
}

void writeAssociations(SettingsStore& settings, const QList<Association>& associations) {
    QStringList entries;
    for (const Association& a : associations)
        entries << a.extension + u',' + a.description;
    // The entries beyond the new end go too (the list ends at its first empty entry).
    const int old = int(settings.readList(lists::Associations).size());
    // With five entries stored and three to write, the count passed is 5, which covers the two
    // left over.
    settings.writeList(lists::Associations, entries, int(std::max(entries.size(), qsizetype(old))));
}

bool isValidExtension(const QString& extension) {
    // Dots and slashes are excluded because the extension goes into the package's file name and
    // its glob pattern.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_+-]{1,64}$"));
    return allowed.match(extension).hasMatch();
}

NewExtension checkNewExtension(const QString& typed, const QStringList& listedExtensions) {
    // Trimming comes first, so " TXT " is checked as "TXT" and counts as Listed when "txt" is in
    // the list, while spaces alone give Empty.
    const QString extension = typed.trimmed();
    if (extension.isEmpty())
        return NewExtension::Empty;
    if (extension.size() > 3 || !isValidExtension(extension))
        return NewExtension::Invalid;
    for (const QString& listed : listedExtensions)
        if (listed.compare(extension, Qt::CaseInsensitive) == 0)
            return NewExtension::Listed;
    return NewExtension::Fine;
}

Association newAssociation(const QString& typed, const QString& typedDescription) {
    const QString extension = typed.trimmed();
    QString description = typedDescription;
    // One entry is one line of the settings and of the list ("extension<TAB>description").
    for (QChar& c : description)
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    description = description.trimmed();
    // Tested after the clean-up, so a description of nothing but tabs or line breaks counts as
    // missing too. A typed "Md" without a description becomes "md" with "MD file".
    if (description.isEmpty())
        description = extension.toUpper() + QStringLiteral(" file");
    return {extension.toLower(), description};
}

QString desktopExecQuoted(const QString& path) {
    // A plain path stands as it is (desktop tools read the Exec key's first word as the
    // program); one with a reserved character is quoted.
    static const QRegularExpression reserved(QStringLiteral("[\\s\"'\\\\><~|&;$*?#()`%=]"));
    if (!path.contains(reserved))
        return path;
    QString quoted;
    // First of two levels of escaping, the one for the quoted argument. The path /opt/a$b leaves
    // this loop as /opt/a\$b and becomes /opt/a\\$b when the backslashes are doubled below; a
    // backslash in the path itself ends up as four.
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    // The key's value is itself a string value: its backslashes are doubled once more, line
    // breaks and tabs become escapes (a raw one would end the key), and a "%" would be a field
    // code.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    // These replacements must follow the doubling, or the backslashes they add would be doubled as
    // well.
    quoted.replace(u'\n', QStringLiteral("\\n"));
    quoted.replace(u'\r', QStringLiteral("\\r"));
    quoted.replace(u'\t', QStringLiteral("\\t"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return u'"' + quoted + u'"';
}

QString desktopEntryText(const QString& executable, const QStringList& mimeTypes) {
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=Zentrel Editor 3\n"
                                  "GenericName=Text Editor\n"
                                  "Comment=Edit plain text files\n"
                                  "Categories=Utility;TextEditor;\n"
                                  "Terminal=false\n"
                                  "NoDisplay=false\n");
    text += QStringLiteral("Exec=") + desktopExecQuoted(executable) + QStringLiteral(" %f\n");
    text += QStringLiteral("MimeType=");
    // Each type ends with a semicolon, as lists in desktop entries do. With no types the key
    // stays, with an empty value.
    for (const QString& type : mimeTypes)
        text += type + u';';
    return text + u'\n';
}

QString mimePackageText(const QString& mimeType, const QString& extension,
                        const QString& description) {
    // The arg call with several arguments fills all markers in one pass, so a "%3" typed in the
    // description stays as text. The description is free text and needs escaping for XML;
    // associate has already checked the extension.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"%1\">\n"
               "    <comment>%2</comment>\n"
               "    <sub-class-of type=\"text/plain\"/>\n"
               "    <glob pattern=\"*.%3\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(mimeType, description.toHtmlEscaped(), extension.toLower());
}

FileAssociations::Context FileAssociations::Context::fromEnvironment(const QString& programFolder) {
    Context c;
    c.dataHome = environmentFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
    c.configHome = environmentFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"));
    c.programFolder = programFolder;
    c.executable = QCoreApplication::applicationFilePath();
    // Returning the untouched result, with started false, tells the callers that xdg-mime is not
    // installed or did not start within five seconds.
    c.xdgMime = [](const QStringList& arguments) {
        XdgMimeResult result;
        const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (program.isEmpty())
            return result;
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForStarted(5000))
            return result;
        result.started = true;
        // Closing the input gives the tool an end of file at once if it tries to read, instead of
        // leaving it waiting.
        process.closeWriteChannel();
        process.waitForFinished(15000);
        // A crash is turned into -1 so that callers comparing with 0 see a failure.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        return result;
    };
    c.updateMimeDatabase = [](const QString& mimeFolder) {
        // The refresh is best effort: neither a missing program nor a failing run is reported to
        // the caller.
        const QString program =
            QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        if (!program.isEmpty())
            QProcess::execute(program, {mimeFolder});
    };
    return c;
}

QString FileAssociations::ownMimeType(const QString& extension) const {
    return QStringLiteral("application/x-zentrel-") + extension.toLower();
}

QString FileAssociations::mimeTypeFor(const QString& extension) const {
    // Matching goes by name alone, so no file called "x.zed" has to exist. The database answers
    // with its default type when it knows no match, and "zed" then becomes
    // application/x-zentrel-zed. Our own installed type leads to the same name.
    const QMimeDatabase database;
    const QMimeType known =
        database.mimeTypeForFile(QStringLiteral("x.") + extension, QMimeDatabase::MatchExtension);
    if (known.isValid() && !known.isDefault() && known.name() != ownMimeType(extension))
        return known.name();
    return ownMimeType(extension);
}

QString FileAssociations::packagePath(const QString& extension) const {
    return c_.dataHome + QStringLiteral("/mime/packages/zentrel-editor-") + extension.toLower() +
           QStringLiteral(".xml");
}

QString FileAssociations::desktopPath() const {
    return c_.dataHome + QStringLiteral("/applications/") + QLatin1String(DesktopFile);
}

QString FileAssociations::previousDefaultsPath() const {
    return c_.programFolder + QStringLiteral("/associations.previous");
}

QStringList FileAssociations::associatedTypes() const {
    return readPrevious(previousDefaultsPath()).keys();
}

QString FileAssociations::currentDefault(const QString& mimeType, QString* problem) const {
    const XdgMimeResult r =
        c_.xdgMime({QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // The problem text is touched only when the tool did not start, so callers pass in an empty
    // string and test it afterwards.
    if (!r.started)
        *problem = QStringLiteral("xdg-mime");
    return r.output.section(u';', 0, 0).trimmed();
}

QString FileAssociations::writeDesktopEntry(const QStringList& mimeTypes) {
    return writeText(desktopPath(), desktopEntryText(c_.executable, mimeTypes));
}

QString FileAssociations::associate(const QString& extension, const QString& description) {
    if (!isValidExtension(extension))
        return extension;
    const QString type = mimeTypeFor(extension);
    QString problem;
    // Asked before anything is written: the default to be recorded is still in force, and without
    // xdg-mime the method ends with no file changed.
    const QString before = currentDefault(type, &problem);
    if (!problem.isEmpty())
        return problem;
    // An empty value is recorded when the type had no default and also when our entry already was
    // the default. Storing our own name would make unassociate hand the type back to the editor.
    QMap<QString, QString> previous = readPrevious(previousDefaultsPath());
    // Associating again keeps the default from before the first time.
    if (!previous.contains(type))
        previous.insert(type, before == QLatin1String(DesktopFile) ? QString() : before);
    // A type the desktop already knows needs no package; only our own has to be described and
    // entered in the database.
    if (type == ownMimeType(extension)) {
        if (QString failed =
                writeText(packagePath(extension), mimePackageText(type, extension, description));
            !failed.isEmpty())
            return failed;
        c_.updateMimeDatabase(c_.dataHome + QStringLiteral("/mime"));
    }
    // The keys include the new type next to those associated earlier, because the entry is written
    // whole each time. It has to be in place before xdg-mime is told to use it by name.
    if (QString failed = writeDesktopEntry(previous.keys()); !failed.isEmpty())
        return failed;
    // The earlier default is on disk before the default changes, so unassociate can still find it
    // if the last step fails.
    if (QString failed = writePrevious(previousDefaultsPath(), previous); !failed.isEmpty())
        return failed;
    const XdgMimeResult set =
        c_.xdgMime({QStringLiteral("default"), QLatin1String(DesktopFile), type});
    if (!set.started || set.exitCode != 0)
        return QStringLiteral("xdg-mime default %1 %2").arg(QLatin1String(DesktopFile), type);
    return {};
}

QString FileAssociations::dropOurDefault(const QString& mimeType) {
    // xdg-mime cannot unset a default: our own line goes from the user's mimeapps.list.
    const QString path = c_.configHome + QStringLiteral("/mimeapps.list");
    // Empty parts are kept here, so blank lines and the newline at the end survive the join.
    const QStringList lines = readText(path).split(u'\n');
    QStringList kept;
    bool inDefaults = false;
    bool changed = false;
    for (const QString& line : lines) {
        // Every section header sets the flag anew, so lines for the same type in other sections
        // are copied unchanged.
        if (line.startsWith(u'['))
            inDefaults = line.trimmed() == QLatin1String("[Default Applications]");
        if (inDefaults && line.startsWith(mimeType + u'=')) {
            // Other programs on the line keep their order:
            // "text/x-a=zentrel-editor.desktop;b.desktop;" becomes "text/x-a=b.desktop;". If ours
            // was the only one, the whole line goes.
            QStringList apps = line.mid(mimeType.size() + 1).split(u';', Qt::SkipEmptyParts);
            apps.removeAll(QLatin1String(DesktopFile));
            changed = true;
            if (apps.isEmpty())
                continue;
            kept << mimeType + u'=' + apps.join(u';') + u';';
            continue;
        }
        kept << line;
    }
    // Without a line for this type the file is not rewritten.
    return changed ? writeText(path, kept.join(u'\n')) : QString();
}

QString FileAssociations::unassociate(const QString& extension) {
    if (!isValidExtension(extension))
        return extension;
    const QString type = mimeTypeFor(extension);
    QMap<QString, QString> previous = readPrevious(previousDefaultsPath());
    QString problem;
    const QString now = currentDefault(type, &problem);
    if (!problem.isEmpty())
        return problem;
    // Whoever took the type over since keeps it.
    if (now == QLatin1String(DesktopFile)) {
        // A type missing from the record gives an empty string as well and is treated like one
        // that had no default before.
        const QString before = previous.value(type);
        if (before.isEmpty()) {
            if (QString failed = dropOurDefault(type); !failed.isEmpty())
                return failed;
        } else {
            const XdgMimeResult set = c_.xdgMime({QStringLiteral("default"), before, type});
            if (!set.started || set.exitCode != 0)
                return QStringLiteral("xdg-mime default %1 %2").arg(before, type);
        }
    }
    // Reached only once the default has been dealt with; the failures above return earlier and
    // keep the record, so the call can be repeated.
    previous.remove(type);
    if (QString failed = writePrevious(previousDefaultsPath(), previous); !failed.isEmpty())
        return failed;
    if (QString failed = writeDesktopEntry(previous.keys()); !failed.isEmpty())
        return failed;
    // The package is there only if associate wrote one for a type of our own. It is removed before
    // the refresh so that the rebuilt database no longer contains the type.
    if (QFile::exists(packagePath(extension))) {
        QFile::remove(packagePath(extension));
        c_.updateMimeDatabase(c_.dataHome + QStringLiteral("/mime"));
    }
    return {};
}

} // namespace zentrel
