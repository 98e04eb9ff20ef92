// The automation interface an XTra calls back into while its fMain runs: the open documents
// (listed, activated, opened, created, their text set), the selection, the current project's
// name and the results pane. Each member is a method here; table() is the C table of
// callbacks (zentrel_xtra.h) handed to the XTra, each entry calling its method.
//   XtraAutomation automation(context);
//   automation.allDocuments();            // "*" SEP "2" SEP "/a.txt" SEP "3" SEP
//   callXtra(folder, info, automation.table(), arguments);
#pragma once

#include <zentrel_xtra.h>

#include <QByteArray>
#include <QString>

namespace zentrel {

class DocumentFiles;
class DocumentHost;
class DocumentWindows;
class ResultsList;
struct DocumentOptions;
struct DocumentSession;

struct XtraAutomationContext {
    DocumentSession& session;
    DocumentHost& host;
    DocumentWindows& windows;
    DocumentFiles& files;
    const DocumentOptions& options; // the ANSI code page gives the separator
    ResultsList* results = nullptr; // the results pane's list; nullptr: none
};

class XtraAutomation {
public:
    explicit XtraAutomation(XtraAutomationContext context);
    XtraAutomation(const XtraAutomation&) = delete;
    XtraAutomation& operator=(const XtraAutomation&) = delete;

    // The separator: the ANSI code page's character 255.
    QString separator() const;

    bool activateDocument(int slot);
    QString allDocuments() const;
    QString currentProject() const;
    bool initializeResults(const QString& headers);
    bool resultsAddEntry(int position, const QString& caption, qint64 start, qint64 length);
    int openFile(const QString& name);
    int createNewFile();
    bool setSelection(qint64 start, qint64 length);
    bool setText(int slot, const QString& text, bool rich, bool activate);

    // The table handed to an XTra; it stays valid as long as this object.
    const ZentrelAutomation& table();

private:
    int documentSlot(int slot) const; // 0: the active one; 0 back when no open document
    XtraAutomationContext c_;
    ZentrelAutomation table_{};
    QByteArray separatorUtf8_;
};

} // namespace zentrel
