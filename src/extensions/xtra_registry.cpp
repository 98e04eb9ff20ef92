// Reading and writing the XTras' registry file.
#include "extensions/xtra_registry.h"

#include <QFile>
#include <QSaveFile>

namespace zentrel {
namespace {

constexpr qint64 MaxRegistrySize = 1024 * 1024;

} // namespace

// Reads the file anew on each call, so nothing is cached between calls. A file that is missing,
// unreadable or above the size limit gives an empty map.
QMap<QString, QString> XtraRegistry::entries() const {
    QMap<QString, QString> entries;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxRegistrySize)
        return entries;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        // Trimming also removes a carriage return at the line's end. Lines without a value are
        // dropped, and a repeated key keeps its last value.
        const QString value = QString::fromUtf8(line.mid(equals + 1)).trimmed();
        if (!value.isEmpty())
            entries.insert(QString::fromUtf8(line.left(equals)).trimmed(), value);
    }
    return entries;
}

// The class must be registered to this very file; the same class name under another file does not
// count.
bool XtraRegistry::isRegistered(const XtraInfo& info) const {
    return !info.componentName.isEmpty() && entries().value(info.className()) == info.fileName;
}

bool XtraRegistry::add(const XtraInfo& info, QString* error) {
    // The component name becomes part of the key. A "=" in it would divide the line too early when
    // read back, and a newline would break it in two.
    if (info.componentName.isEmpty() || info.componentName.contains(QLatin1Char('=')) ||
        info.componentName.contains(QLatin1Char('\n'))) {
        if (error)
            *error = info.fileName + QStringLiteral(": no component name.");
        return false;
    }
    // Starts from the stored entries so that other XTras stay registered; an entry for the same
    // class is replaced.
    QMap<QString, QString> all = entries();
    all.insert(info.className(), info.fileName);
    QByteArray bytes;
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        bytes += it.key().toUtf8() + '=' + it.value().toUtf8() + '\n';
    // QSaveFile writes to a temporary file and replaces the real one only on commit, so a failed
    // or short write leaves the old registry in place.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = path_ + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

} // namespace zentrel
