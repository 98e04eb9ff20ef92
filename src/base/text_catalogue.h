// The catalogue of every user-visible text with its string id, and the lookup the code uses:
// the selected library's text, or the English literal when no library is selected.
#pragma once

#include <QMap>
#include <QString>

namespace zentrel {

class LanguageStrings;

namespace text {
enum Id : int {
#define ZENTREL_TEXT(name, id, english) name = id,
#include "base/text_catalogue.def"
#undef ZENTREL_TEXT
};
} // namespace text

// The English text of any id of the catalogue (messages and dialog texts; the menu captions
// and toolbar tooltips are the command rows' own); empty for an id the catalogue does not know.
QString englishText(int id);

// The text of id in the selected library; without a library (nullptr) its English literal.
// A library that lacks the id, or holds it empty, gives the English literal too.
QString uiText(const LanguageStrings* strings, text::Id id);

// The messages and dialog texts by id (app/interface_catalogue.h adds the menus and the
// toolbar for the English reference library).
const QMap<int, QString>& textCatalogue();

// "n% done... Press Esc to cancel..." for the status bar.
QString progressText(const LanguageStrings* strings, int percent);

} // namespace zentrel
