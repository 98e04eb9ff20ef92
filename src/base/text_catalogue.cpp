// The catalogue of the program's messages and dialog texts.
#include "base/text_catalogue.h"

#include "base/language_strings.h"

namespace zentrel {
namespace {

// Expands the .def list into a map from id to English text, built once and shared by the lookups.
// uiText passes that text to the selected library as the fallback.
QMap<int, QString> buildCatalogue() {
    QMap<int, QString> all;
#define ZENTREL_TEXT(name, id, english) all.insert(id, QStringLiteral(english));
#include "base/text_catalogue.def"
#undef ZENTREL_TEXT
    return all;
}

} // namespace

const QMap<int, QString>& textCatalogue() {
    static const QMap<int, QString> catalogue = buildCatalogue();
    return catalogue;
}

QString englishText(int id) {
    return textCatalogue().value(id);
}

QString uiText(const LanguageStrings* strings, text::Id id) {
    const QString english = englishText(id);
    return strings ? strings->text(id, english) : english;
}

QString progressText(const LanguageStrings* strings, int percent) {
    // No separator is added, so the spacing between the parts must come from the texts themselves.
    return QString::number(percent) + uiText(strings, text::PercentDone) +
           uiText(strings, text::PressEscToCancel);
}

} // namespace zentrel
