// What the widgets of a part need of the main window: the document windows (DocumentHost), a
// parent for its dialogs and tool windows, the status bar's progress, and a word whenever
// documents come (true) or the last one goes (false). The main window implements it.
#pragma once

#include "base/listeners.h"
#include "documents/document_host.h"

#include <QString>

class QMenu;
class QTabWidget;
class QWidget;

namespace zentrel {

class Progress;

class Shell : public DocumentHost {
public:
    virtual QWidget* dialogParent() = 0;
    virtual Progress& statusProgress() = 0;
    // A menu of the menu bar, a submenu or a pop-up menu by its name ("mnuFile", "mnuMacro",
    // "mnuFFavorites"...), for a part that fills it; nullptr for an unknown name.
    virtual QMenu* menuNamed(const QString& name) const = 0;
    // A status bar panel's text (1 to 4: the message/progress, Auto, CAPS, INS panels).
    virtual void setStatusPanelText(int panel, const QString& text) = 0;
    // The resource pane's tabs (Libraries, Projects, Files) and the results pane below the
    // documents, for the parts that fill them.
    virtual QTabWidget* resourceTabs() const = 0;
    virtual QWidget* resultsPane() const = 0;
    // Shows or hides the results pane (Window › Results follows it).
    virtual void showResultsPane(bool shown) = 0;
    Listeners<bool> documentsAvailable;
    // A document window came or went, or a document got another name (the Selector follows).
    Listeners<> documentListChanged;
};

} // namespace zentrel
