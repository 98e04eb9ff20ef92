// The print preview window (modal): the active document's pages as the printer lays them
// out, drawn by the printer's own drawing path; paging, the selection alone, the text
// boundaries, two zooms, scrolling, and Print, which closes the window for the print dialog.
//   PrintPreview preview(printer, document, readPrintOptions(settings), context);
//   if (preview.exec() == QDialog::Accepted && preview.printRequested()) print the document;
#pragma once

#include "printing/print_options.h"
#include "printing/print_sources.h"

#include <QDateTime>
#include <QDialog>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QToolBar;

namespace zentrel {

class LanguageStrings;
class PreviewArea;
class PreviewPages;
class PrinterPageModel;
struct PageLayout;

struct PreviewDocument {
    PrintSource whole;
    std::optional<PrintSource> selection; // when the document has a selection
    QString caption;                      // the document window's caption
};

struct PreviewContext {
    const LanguageStrings* strings = nullptr;
    const QWidget* mainWindow = nullptr; // the window takes its place and size, or is maximised
    bool flatToolbar = false;            // the main toolbar's look
    QDateTime now = QDateTime::currentDateTime();
};

class PrintPreview : public QDialog {
    Q_OBJECT
public:
    // `printer` gives the paper and the font metrics, and must outlive the window.
    PrintPreview(QPrinter& printer, PreviewDocument document, const PrintOptions& options,
                 const PreviewContext& context, QWidget* parent = nullptr);
    ~PrintPreview() override;

    // The window closed through its Print button.
    bool printRequested() const { return printRequested_; }

    // What the window shows, for tests.
    const PageLayout& page() const;
    int currentPage() const;
    PreviewArea* area() const { return area_; }
    QAction* action(const QString& key) const;

private:
    QAction* addButton(const char* key, int textId, const char* icon, int fallback);
    void showText(bool selectionOnly);
    void pageChanged();
    void goBack();
    void goForward();
    void zoom(int divisor);
    void showMenu(const QPoint& at);

    QPrinter& printer_;
    PreviewDocument document_;
    PrintOptions options_;
    PreviewContext context_;
    std::unique_ptr<PrinterPageModel> model_;
    std::unique_ptr<PreviewPages> pages_;
    QToolBar* toolbar_;
    PreviewArea* area_;
    QLabel* status_;
    QMenu* menu_;
    QAction* menuPrevious_;
    QAction* menuNext_;
    QAction* menuZoom_;
    bool printRequested_ = false;
};

} // namespace zentrel
