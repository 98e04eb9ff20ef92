// The document window's own keys beyond the menus' shortcuts: the commands a key runs there
// because of the text it stands on.
#pragma once

#include "documents/textbox/rich_text_box.h"

#include <QString>

namespace zentrel {

// Tab and Shift+Tab over a selection that spans lines indent and unindent them (the command
// table's indent commands) instead of typing a tab. Empty when the key is the control's.
QString documentKeyCommand(const KeyEventArgs& key, const RichTextBox& text);

} // namespace zentrel
