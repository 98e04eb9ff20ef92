// The whole interface's texts, for the English reference library.
#include "app/interface_catalogue.h"

#include "app/menu_layout.h"
#include "app/shell_commands.h"
#include "app/toolbar_config.h"
#include "base/text_catalogue.h"
#include "base/translation_ids.h"

namespace zentrel {

// Merges the message texts, command captions, menu captions and toolbar names into one map by id.
// Inserting replaces, so where two sources share an id the later one wins. A tag of 0 means no
// text id, and such rows are skipped.
QMap<int, QString> interfaceCatalogue() {
    QMap<int, QString> all = textCatalogue();
    for (std::span<const CommandRow> rows : allCommandRows())
        for (const CommandRow& row : rows)
            if (row.tag)
                all.insert(menuTextId(row.tag), QString::fromUtf8(row.caption));
    for (const MenuEntry& m : menuTable())
        if (m.tag)
            all.insert(menuTextId(m.tag), QString::fromUtf8(m.caption));
    const QHash<QString, int>& tags = toolbarButtonTags();
    for (auto it = tags.cbegin(); it != tags.cend(); ++it)
        all.insert(toolbarTextId(it.value()), it.key());
    return all;
}

} // namespace zentrel
