// Dialog controls made with their designed caption, the catalogue's English text, and the tag
// that translates them (ui/translate_form.h) when a language library is selected:
//   auto* next = captioned<QPushButton>("cmdNext", text::CompareNext, this);
//   setFormCaption(this, text::CompareCaption);   // a form's caption has an id 1000 + tag
#pragma once

#include "base/text_catalogue.h"
#include "base/translation_ids.h"
#include "ui/translate_form.h"

#include <QPushButton>
#include <QWidget>

namespace zentrel {

// A control without a caption, known by its designed name.
template <typename W> W* named(const char* name, QWidget* parent) {
    auto* control = new W(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

template <typename W> W* captioned(const char* name, text::Id id, QWidget* parent) {
    auto* control = new W(englishText(id), parent);
    control->setObjectName(QLatin1String(name));
    control->setProperty(TagProperty, controlTag(id));
    return control;
}

// A button that is not the default one when it has the focus (the dialog's own default stays).
inline QPushButton* dialogButton(const char* name, text::Id id, QWidget* parent) {
    auto* button = captioned<QPushButton>(name, id, parent);
    button->setAutoDefault(false);
    return button;
}

inline void setFormCaption(QWidget* form, text::Id id) {
    form->setWindowTitle(englishText(id));
    form->setProperty(TagProperty, int(id) - formTextId(0));
}

// The tag of a tab whose caption is text `id` (the tab strip's "tabTags" property lists them).
inline int tabTag(text::Id id) {
    return int(id) - tabTextId(0);
}

} // namespace zentrel
