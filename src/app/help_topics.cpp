// Help topics, help search and the About box's texts.
#include "app/help_topics.h"

#include "base/text_catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zentrel {
namespace {

// The libraries that read the Croatian pages (the Serbian one has none of its own).
bool readsCroatianHelp(const QString& languagePath) {
    // Only the file name counts, in any case: "/lib/Z98CRO.dll" matches, whatever its folder. An
    // empty path gives an empty name and so the English pages.
    const QString name = QFileInfo(languagePath).fileName().toLower();
    return name.startsWith(QLatin1String("z98cro")) || name.startsWith(QLatin1String("z98ser"));
}

// Tags go first, while real angle brackets still differ from escaped ones; decoding "&lt;b&gt;"
// earlier would make it look like a tag and lose it.
QString plainText(const QString& html) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.remove(tags);
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // Last on purpose: "&amp;lt;" must end as the text "&lt;". Decoded earlier, its ampersand
    // would form a new entity and end as "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text.simplified();
}

} // namespace

QString helpFolder(const QString& programFolder, const QString& languagePath) {
    return programFolder + (readsCroatianHelp(languagePath) ? QStringLiteral("/help/hr")
                                                            : QStringLiteral("/help/en"));
}

bool helpHasHowTo(const QString& languagePath) {
    return readsCroatianHelp(languagePath);
}

QString helpPage(const QString& folder, HelpTopic topic) {
    switch (topic) {
    case HelpTopic::Contents:
        return folder + QStringLiteral("/contents.html");
    case HelpTopic::HowTo:
        return folder + QStringLiteral("/howto.html");
    case HelpTopic::Keyboard:
        return folder + QStringLiteral("/keyboard.html");
    case HelpTopic::Search:
        return folder + QStringLiteral("/search.html");
    case HelpTopic::Support:
        return folder + QStringLiteral("/support.html");
    }
    // Reached only by a value outside the enumerators, which then shows the contents page.
    return folder + QStringLiteral("/contents.html");
}

QString helpPageTitle(const QString& html, const QString& fileName) {
    // The lazy group stops at the first closing tag, and the dot also matches line breaks, so a
    // title may span lines.
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = title.match(html);
    const QString found = m.hasMatch() ? plainText(m.captured(1)) : QString();
    // A title that holds only markup or spaces also falls back to the file name.
    return found.isEmpty() ? fileName : found;
}

QList<HelpHit> searchHelp(const QString& folder, const QString& words) {
    QList<HelpHit> hits;
    // The words are sought as one phrase, not one by one. Both sides have their white space
    // reduced to single spaces, so "find  next" also matches a page where a line break parts the
    // two words.
    const QString wanted = words.simplified();
    if (wanted.isEmpty())
        return hits;
    // Subfolders are not entered.
    const QFileInfoList pages =
        QDir(folder).entryInfoList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QFileInfo& page : pages) {
        QFile file(page.filePath());
        // A page that can't be opened is left out and the search goes on.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(file.readAll());
        if (plainText(html).contains(wanted, Qt::CaseInsensitive))
            hits.append(HelpHit{page.filePath(), helpPageTitle(html, page.fileName())});
    }
    return hits;
}

QString homePageAddress(const QString& languagePath) {
    if (readsCroatianHelp(languagePath))
        return QStringLiteral("https://zentrel.example.org/hr/");
    return QStringLiteral("https://zentrel.example.org/");
}

QString supportAddress() {
    return QStringLiteral("support@zentrel.example.org");
}

QString versionLine(const LanguageStrings* strings) {
    // ZENTREL_VERSION must be defined as a quoted string, because QStringLiteral takes only a
    // literal.
    return uiText(strings, text::HelpVersion) + u' ' + QStringLiteral(ZENTREL_VERSION);
}

} // namespace zentrel
