// Expanding the header and footer field codes.
#include "printing/print_fields.h"

#include "documents/document_table.h"
#include "editing/edit_commands.h"

#include <QFileInfo>

#include <functional>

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
    if (!templateText.contains(QLatin1Char('&')))
        return templateText;
    const PrintedDocument& d = v.document;
    const bool hasFile = !d.filePath.isEmpty();
    // In table order; a value is made only for a code the text holds.
    const std::pair<const char*, std::function<QString()>> codes[] = {
        {"&d", [&] { return shortDateText(v.now.date()); }},
        {"&D", [&] { return longDateText(v.now.date()); }},
        {"&t", [&] { return timeText(v.now.time()); }},
        {"&T", [&] { return d.fileTime; }},
        {"&k",
         [&] { return d.fileModified.isValid() ? shortDateText(d.fileModified) : QString(); }},
        {"&f",
         [&] {
             return hasFile ? d.filePath.mid(d.filePath.lastIndexOf(QLatin1Char('/')) + 1)
                            : d.caption;
         }},
        {"&F", [&] { return hasFile ? d.filePath : d.caption; }},
        {"&p", [&] { return QString::number(v.page); }},
        {"&s", [&] { return QString::number(v.textLength); }},
    };
    QString text = templateText;
    // Each code is replaced in one pass from the left, so what it put in is not seen again.
    for (const auto& [code, value] : codes)
        if (text.contains(QLatin1String(code)))
            text.replace(QLatin1String(code), value(), Qt::CaseSensitive);
    return text;
}

} // namespace zentrel
