// The catalogue: the message table plus the menu captions and toolbar tooltips.
#include "base/text_catalogue.h"

#include "commands/command_table.h"
#include "base/language_strings.h"
#include "app/toolbar_config.h"
#include "base/translation_ids.h"

namespace zentrel {
namespace {

QMap<int, QString> buildCatalogue() {
    QMap<int, QString> all;
#define ZENTREL_TEXT(name, id, english) all.insert(id, QStringLiteral(english));
#include "base/text_catalogue.def"
#undef ZENTREL_TEXT
    for (const CommandEntry& c : commandTable())
        if (c.tag)
            all.insert(menuTextId(c.tag), QString::fromUtf8(c.caption));
    for (const MenuEntry& m : menuTable())
        if (m.tag)
            all.insert(menuTextId(m.tag), QString::fromUtf8(m.caption));
    const QHash<QString, int>& tags = toolbarButtonTags();
    for (auto it = tags.cbegin(); it != tags.cend(); ++it)
        all.insert(toolbarTextId(it.value()), it.key());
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
    return QString::number(percent) + uiText(strings, text::PercentDone) +
           uiText(strings, text::PressEscToCancel);
}

} // namespace zentrel
