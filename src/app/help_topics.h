// The help pages: which folder of pages the interface language reads, the page of each topic,
// the search over the pages, the home page address and the About box's version line.
//   const QString folder = helpFolder(programFolder, settings.get(keys::GeneralLanguage));
//   const QString page = helpPage(folder, HelpTopic::Keyboard);   // a path to show
#pragma once

#include <QList>
#include <QString>

namespace zentrel {

class LanguageStrings;

enum class HelpTopic { Contents, HowTo, Keyboard, Search, Support };

// The pages in the language's own folder: Croatian for the Croatian and Serbian libraries,
// English for every other language and for none.
QString helpFolder(const QString& programFolder, const QString& languagePath);
// Only the Croatian pages hold the "How to" topic.
bool helpHasHowTo(const QString& languagePath);
QString helpPage(const QString& folder, HelpTopic topic);

struct HelpHit {
    QString path;
    QString title;
};
// The pages of `folder` whose text (without the markup) holds `words`, ignoring case, in
// file-name order. Empty words find nothing.
QList<HelpHit> searchHelp(const QString& folder, const QString& words);
// A page's <title>, or its file name when it has none.
QString helpPageTitle(const QString& html, const QString& fileName);

// The program's home page for the interface language, and the support mail address.
QString homePageAddress(const QString& languagePath);
QString supportAddress();

// "Version 3.0.200" (the library's word for "Version" when one is in use).
QString versionLine(const LanguageStrings* strings);

} // namespace zentrel
