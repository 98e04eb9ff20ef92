// The help viewer window.
#include "app/ui/help_viewer.h"

#include "app/help_topics.h"
#include "base/text_catalogue.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zentrel {

// Builds the help window and routes what happens in it: buttons, links and the search field all
// end in showPage(), search() or the desktop. Pages are loaded from disk into one browser widget,
// whose source is what relative links resolve against and whose document title feeds the window
// title. setFolder() has to be called before Contents or a search is used, since both look for
// their pages in folder_.
HelpViewer::HelpViewer(const LanguageStrings* strings, QWidget* owner)
    : QDialog(owner, Qt::Window), strings_(strings), browser_(new QTextBrowser(this)),
      searchFor_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(uiText(strings, text::HelpTitle));
    setModal(false);
    auto* contents = new QPushButton(uiText(strings, text::HelpContentsButton), this);
    contents->setObjectName(QStringLiteral("cmdContents"));
    auto* back = new QPushButton(uiText(strings, text::HelpBack), this);
    back->setObjectName(QStringLiteral("cmdBack"));
    auto* label = new QLabel(uiText(strings, text::HelpSearchFor), this);
    label->setBuddy(searchFor_);
    searchFor_->setObjectName(QStringLiteral("txtSearch"));
    auto* go = new QPushButton(uiText(strings, text::HelpSearchGo), this);
    go->setObjectName(QStringLiteral("cmdGo"));
    auto* close = new QPushButton(uiText(strings, text::HelpClose), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    // In a dialog, Enter presses an auto-default button. The search field already runs the search
    // on Enter, so the same key must not press a button as well.
    for (QPushButton* b : {contents, back, go, close})
        b->setAutoDefault(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(contents);
    bar->addWidget(back);
    bar->addSpacing(12);
    bar->addWidget(label);
    bar->addWidget(searchFor_, 1);
    bar->addWidget(go);
    bar->addSpacing(12);
    bar->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);
    browser_->setObjectName(QStringLiteral("Browser"));
    // Keeps the browser from following links itself, so that the anchorClicked handler below
    // decides where each one goes.
    browser_->setOpenLinks(false);
    resize(720, 560);

    connect(contents, &QPushButton::clicked, this,
            [this] { showPage(helpPage(folder_, HelpTopic::Contents)); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    // backwardAvailable is emitted only as the history changes, so the button's first state is set
    // by hand.
    back->setEnabled(false);
    connect(go, &QPushButton::clicked, this, [this] { search(); });
    connect(searchFor_, &QLineEdit::returnPressed, this, [this] { search(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // The title names the page shown, as a browser's does.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { showTitle(); });
    // Pages of the help stay here; the web and mail go to the desktop, and a link the desktop
    // cannot open is simply not followed (nothing is run from a page).
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.isLocalFile() || url.isRelative()) {
            // From /h/en/index.html the link "keys.html" becomes /h/en/keys.html. A target that is
            // not an existing file leaves the current page in place.
            const QUrl target = browser_->source().resolved(url);
            if (QFileInfo(target.toLocalFile()).isFile())
                browser_->setSource(target);
            return;
        }
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
            url.scheme() == QLatin1String("mailto"))
            QDesktopServices::openUrl(url);
    });
}

void HelpViewer::showTitle() {
    const QString page = browser_->documentTitle();
    const QString help = uiText(strings_, text::HelpTitle);
    // With "Help" as the catalogue's text, a page titled "Keyboard" gives "Help: Keyboard", and an
    // untitled page gives just "Help".
    setWindowTitle(page.isEmpty() ? help : help + QStringLiteral(": ") + page);
}

bool HelpViewer::showPage(const QString& path) {
    const QFileInfo page(path);
    // Checked before the browser is touched, so a failed call leaves the page on display as it
    // was.
    if (!page.isFile() || !page.isReadable())
        return false;
    browser_->setSource(QUrl::fromLocalFile(page.absoluteFilePath()));
    return true;
}

bool HelpViewer::showPageAt(const QString& path, const QString& word) {
    if (!showPage(path))
        return false;
    // The outcome of the find is ignored: true means that the page was opened, not that the word
    // occurs in it.
    if (!word.isEmpty())
        browser_->find(word);
    return true;
}

void HelpViewer::startSearch() {
    // The result is not needed here, since the search field works even when the search page cannot
    // be read.
    showPage(helpPage(folder_, HelpTopic::Search));
    searchFor_->setFocus();
    searchFor_->selectAll();
}

QString HelpViewer::currentPage() const {
    return browser_->source().toLocalFile();
}

void HelpViewer::search() {
    // Trims the ends and collapses inner runs of white space, so "  find   next " becomes "find
    // next" and a blank field searches nothing.
    const QString words = searchFor_->text().simplified();
    if (words.isEmpty())
        return;
    const QList<HelpHit> hits = searchHelp(folder_, words);
    // The typed words go into HTML, so they are escaped: "a<b" would otherwise be read as the
    // start of a tag.
    const QString shown = words.toHtmlEscaped();
    QString html =
        QStringLiteral("<html><head><title>%1</title></head><body><h2>%1</h2>").arg(shown);
    if (hits.isEmpty()) {
        html += QStringLiteral("<p>%1%2</p>")
                    .arg(uiText(strings_, text::HelpNoMatch).toHtmlEscaped(), shown);
    } else {
        html += QStringLiteral("<ul>");
        // Both values go into one arg() call, which fills the markers in a single pass. With
        // chained calls, the "%20" of an encoded path would be taken for a marker.
        for (const HelpHit& hit : hits)
            html += QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                        .arg(QUrl::fromLocalFile(hit.path).toString(QUrl::FullyEncoded),
                             hit.title.toHtmlEscaped());
        html += QStringLiteral("</ul>");
    }
    browser_->setHtml(html + QStringLiteral("</body></html>"));
    // setHtml() does not emit sourceChanged, so the title is brought up to date by hand.
    showTitle();
    // With pages found the keys go to the list: Tab to a page, Enter to read it.
    if (!hits.isEmpty())
        browser_->setFocus();
    // Links of the result list are absolute: they need no page to resolve against.
}

} // namespace zentrel
