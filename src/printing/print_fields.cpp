// Expanding the header and footer field codes.
#include "printing/print_fields.h"

#include "documents/document_table.h"
#include "editing/edit_commands.h"

#include <QFileInfo>

namespace zentrel {

PrintedDocument printedDocument(const DocumentRecord& record, const QString& caption) {
    PrintedDocument d;
    d.filePath = record.filePath;
    d.caption = caption;
    d.fileTime = record.fileTime;
    if (!record.filePath.isEmpty()) {
        const QFileInfo file(record.filePath);
        if (file.exists())
            d.fileModified = file.lastModified().date();
    }
    return d;
}

QString expandPrintCodes(const QString& templateText, const PrintFieldValues& v) {
    const PrintedDocument& d = v.document;
    const bool hasFile = !d.filePath.isEmpty();
    const QString name =
        hasFile ? d.filePath.mid(d.filePath.lastIndexOf(QLatin1Char('/')) + 1) : d.caption;
    // Each code is replaced in one left-to-right pass, so what it put in is not seen again.
    const std::pair<const char*, QString> codes[] = {
        {"&d", ShortDateText(v.now.date())},
        {"&D", LongDateText(v.now.date())},
        {"&t", TimeText(v.now.time())},
        {"&T", d.fileTime},
        {"&k", d.fileModified.isValid() ? ShortDateText(d.fileModified) : QString()},
        {"&f", name},
        {"&F", hasFile ? d.filePath : d.caption},
        {"&p", QString::number(v.page)},
        {"&s", QString::number(v.textLength)},
    };
    QString text = templateText;
    for (const auto& [code, value] : codes)
        text.replace(QLatin1String(code), value, Qt::CaseSensitive);
    return text;
}

} // namespace zentrel
