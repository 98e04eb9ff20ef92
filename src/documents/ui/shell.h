// What the widgets of a part need of the main window: the document windows (DocumentHost), a
// parent for its dialogs and tool windows, the status bar's progress, and a word whenever
// documents come (true) or the last one goes (false). The main window implements it.
#pragma once

#include "base/listeners.h"
#include "documents/document_host.h"

#include <QString>

#include <functional>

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
    virtual QString statusPanelText(int panel) const = 0;
    // The slot of the document tab the tab strip's menu was opened on (the active document's
    // tab unless another was right-clicked); 0 without tabs.
    virtual int selectedTabSlot() const = 0;
    // The resource pane's tabs (Libraries, Projects, Files) and the results pane below the
    // documents, for the parts that fill them.
    virtual QTabWidget* resourceTabs() const = 0;
    virtual QWidget* resultsPane() const = 0;
    // Shows or hides the results pane (Window › Results follows it).
    virtual void showResultsPane(bool shown) = 0;
    Listeners<bool> documentsAvailable;
    // The open project's name, which new document windows take (the resources pane sets it).
    std::function<QString()> projectName;
    QString currentProjectName() const override { return projectName ? projectName() : QString(); }

    // The status bar's caret position text is kept up to date while this is set; a playing
    // macro clears it for its run (the position is shown again when the run ends).
    bool caretPositionShown = true;

    // Every file opened or saved (the recent files, the change watch follow them) and every
    // turn of a document's Wrap long lines switch.
    Listeners<const QString&> fileOpenedOrSaved;
    Listeners<int /*slot*/> wrapSwitched;
    void addRecentFile(const QString& path) override { fileOpenedOrSaved.notify(path); }
    void wrapToggled(int slot) override { wrapSwitched.notify(slot); }
    // A document window came or went, or a document got another name (the Selector follows).
    Listeners<> documentListChanged;
};

} // namespace zentrel
