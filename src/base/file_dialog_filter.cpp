// File filter conversion for the file dialogs.
#include "base/file_dialog_filter.h"

namespace zentrel {

QStringList qtNameFilters(const QString& filter) {
    const QStringList fields = filter.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        QString description = fields[i].trimmed();
        // A pattern list shown in the description is replaced by the converted one.
        if (description.endsWith(')') && description.contains('('))
            description = description.left(description.lastIndexOf('(')).trimmed();
        QStringList patterns;
        for (const QString& pattern : fields[i + 1].split(';', Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            if (!trimmed.isEmpty())
                patterns.append(trimmed == "*.*" ? QStringLiteral("*") : trimmed);
        }
        if (patterns.isEmpty())
            continue;
        const QString list = patterns.join(' ');
        filters.append(description.isEmpty() ? list : description + " (" + list + ')');
    }
    return filters;
}

} // namespace zentrel
