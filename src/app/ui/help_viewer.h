// The help viewer: the program's HTML help pages (and a user's own help files) in a window of
// their own, with Contents, Back and a search over the pages; links to other pages follow
// inside, web and mail links go to the desktop's browser and mail program.
#pragma once

#include <QDialog>

class QLineEdit;
class QTextBrowser;

namespace zentrel {

class LanguageStrings;

class HelpViewer : public QDialog {
    Q_OBJECT
public:
    HelpViewer(const LanguageStrings* strings, QWidget* owner);
    // The folder of the program's pages, for Contents and the search.
    void setFolder(const QString& folder) { folder_ = folder; }
    // Shows a page (a path); false when it cannot be read.
    bool showPage(const QString& path);
    // Shows a page and finds `word` in it (Context Help); false when the page cannot be read.
    bool showPageAt(const QString& path, const QString& word);
    // The search page with the search field ready.
    void startSearch();
    QString currentPage() const;

private:
    void search();
    void showTitle();

    const LanguageStrings* strings_;
    QString folder_;
    QTextBrowser* browser_;
    QLineEdit* searchFor_;
};

} // namespace zentrel
