// What the widgets of a part need of the main window: the document windows (DocumentHost), a
// parent for its dialogs and tool windows, the status bar's progress, and a word whenever
// documents come (true) or the last one goes (false). The main window implements it.
#pragma once

#include "base/listeners.h"
#include "documents/document_host.h"

class QWidget;

namespace zentrel {

class Progress;

class Shell : public DocumentHost {
public:
    virtual QWidget* dialogParent() = 0;
    virtual Progress& statusProgress() = 0;
    Listeners<bool> documentsAvailable;
};

} // namespace zentrel
