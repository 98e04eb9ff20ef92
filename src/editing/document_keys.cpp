// The document window's own keys.
#include "editing/document_keys.h"

#include "base/virtual_keys.h"

namespace zentrel {

QString documentKeyCommand(const KeyEventArgs& key, const RichTextBox& text) {
    if (key.keyCode != vk::Tab || key.ctrl || key.alt)
        return {};
    // Only a Tab press reads the selection.
    if (text.selLength() == 0 || !text.selText().contains(QLatin1Char('\n')))
        return {};
    return key.shift ? QStringLiteral("mnuDecIndent") : QStringLiteral("mnuIncIndent");
}

} // namespace zentrel
