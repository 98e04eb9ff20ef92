// The edit scope of the text control: changes made inside it reach the handlers once, after
// the whole edit. Shared by the control's editing and input halves.
#pragma once

#include "documents/ui/scintilla_text_box.h"

namespace zentrel {

// Changes made inside a scope are delivered when the outermost scope ends, so handlers see
// the text after the whole edit.
class ScintillaTextBox::EditScope {
public:
    explicit EditScope(ScintillaTextBox& box) : box_(box) { ++box_.editDepth_; }
    ~EditScope() {
        if (--box_.editDepth_ == 0)
            box_.deliverPending();
    }
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

private:
    ScintillaTextBox& box_;
};

} // namespace zentrel
