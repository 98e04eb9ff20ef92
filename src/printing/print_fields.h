// The field codes of the print header and footer (&d &D &t &T &k &f &F &p &s) and the facts
// about the printed document they read.
//   PrintFieldValues v{printedDocument(record, caption), QDateTime::currentDateTime(), 1, n};
//   QString shown = expandPrintCodes(QStringLiteral("Page &p of &F"), v);
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zentrel {

struct DocumentRecord;

struct PrintedDocument {
    QString filePath;   // empty for a document never saved
    QString caption;    // the document window's caption, shown for a document without a file
    QString fileTime;   // FileTime: "hh:mm:ss" of the file at its last load or save
    QDate fileModified; // the file's last-modified date on disk; invalid without a file
};

// The facts of `record`, the file's date read from the disk now.
PrintedDocument printedDocument(const DocumentRecord& record, const QString& caption);

struct PrintFieldValues {
    PrintedDocument document;
    QDateTime now;            // the date and time the run began
    int page = 1;             // the page being laid out, from 1
    qsizetype textLength = 0; // characters of the text being printed (all, or the selection)
};

// Replaces the codes in this order, each matched with its case: &d short date, &D long date,
// &t the time "hh:mm:ss", &T FileTime, &k the file's date on disk (short), &f the file name,
// &F the path (the caption for both without a file), &p the page, &s the text's length.
// Text put in for a code is not searched again for that code; the codes after it do apply.
// Paths keep their case: on this system a lower-cased path names another file.
QString expandPrintCodes(const QString& templateText, const PrintFieldValues& values);

} // namespace zentrel
