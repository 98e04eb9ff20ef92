// TranslateForm and ToolbarTooltips: every tagged element of a window takes its text from the
// selected language library. Elements carry their language tag in the QObject property "tag";
// tab strips carry one tag per tab in "tabTags". An empty library text keeps the designed one.
#pragma once

class QToolBar;
class QWidget;

namespace zentrel {

class LanguageStrings;

inline constexpr const char* TagProperty = "tag";
inline constexpr const char* TabTagsProperty = "tabTags";

// The form's caption (1000 + its tag), its labels and captioned controls, menus, tab strips
// (on the resource pane's strip "ts" the texts become the tabs' tooltips) and toolbars.
void translateForm(QWidget* form, const LanguageStrings& strings);
// Tooltips 20000 + tag for the toolbar's tagged buttons.
void toolbarTooltips(QToolBar* toolbar, const LanguageStrings& strings);

} // namespace zentrel
