// What the document operations need from the windows side: the window of each slot and the
// hooks through which other parts of the program follow opens and saves.
#pragma once

#include "documents/textbox/rich_text_box.h"

#include <QString>

namespace zentrel {

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // --- The document windows (implemented by the widgets layer) ---

    // Creates and shows the window of `slot` (its tag is the slot number) and returns its text
    // control; nullptr when no window can be shown now (a modal dialog is open), which ends
    // the open without a message.
    virtual RichTextBox* createWindow(int slot) = 0;
    // The text control of an existing window, nullptr when the slot has none.
    virtual RichTextBox* textBox(int slot) = 0;
    virtual void setCaption(int slot, const QString& caption) = 0;
    virtual QString caption(int slot) const = 0;
    virtual void destroyWindow(int slot) = 0;
    virtual void focusWindow(int slot) = 0;
    // The slot of the main window's active document window, 0 when there is none.
    virtual int activeWindowSlot() const = 0;
    // Width in pixels of `text` drawn in `font`, for the tab stops.
    virtual int textWidth(const TextFont& font, const QString& text) const = 0;
    virtual void setBusyPointer(bool /*busy*/) {}
    // The window of `slot` wraps long lines at its edge, or not at all.
    virtual void applyWrap(int /*slot*/, bool /*wrapLines*/) {}
    // A notice in the status bar's first panel.
    virtual void showStatusNotice(const QString& /*text*/) {}

    // --- Hooks filled by other parts of the program; they do nothing by default ---

    // Recent files: the path goes to the top of the list.
    virtual void addRecentFile(const QString& /*path*/) {}
    // The Wrap long lines switch turned a document's wrapping over (the position text follows).
    virtual void wrapToggled(int /*slot*/) {}
    // Interface state, for the events "FileOpen" and "Activate".
    virtual void updateInterfaceState(const QString& /*event*/) {}
    // A file was opened into `slot`; with replacesFirst the first entry (of the reused
    // Document:1) goes. The Selector entry (when it is shown) and the document tab (when
    // tabs are on, selected, tooltip = the full path) are the host's to add.
    virtual void addSelectorEntry(int /*slot*/, const QString& /*name*/, bool /*replacesFirst*/) {}
    virtual void addDocumentTab(int /*slot*/, const QString& /*caption*/,
                                const QString& /*tooltip*/, bool /*replacesFirst*/) {}
    // A window closed: its tab and Selector entry go.
    virtual void removeDocumentTab(int /*slot*/) {}
    virtual void removeSelectorEntry(int /*slot*/) {}
    // A document got a file name through Save or Save As: its tab and Selector entry follow.
    virtual void documentRenamed(int /*slot*/, const QString& /*name*/, const QString& /*path*/) {}
    // The last document window closed (the document menus go off, the pane is cleared).
    virtual void lastWindowClosed() {}
    // The name of the current project, empty when none.
    virtual QString currentProjectName() const { return {}; }
};

// The hourglass pointer for the length of a scope, early returns included.
class BusyPointer {
public:
    explicit BusyPointer(DocumentHost& host) : host_(host) { host_.setBusyPointer(true); }
    ~BusyPointer() { host_.setBusyPointer(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    DocumentHost& host_;
};

} // namespace zentrel
