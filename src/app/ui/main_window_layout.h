// The main window's docked panes around the document area: the resource pane (right or left)
// and the results pane (bottom), each with its drag sizer; the status bar's progress text with
// Esc cancelling; the panel clicks; the keyboard panels; Window > Widen.
#pragma once

#include "app/window_layout.h"
#include "base/busy_state.h"
#include "base/progress.h"

#include <QElapsedTimer>
#include <QObject>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QMdiArea;
class QRubberBand;
class QTabWidget;

namespace zentrel {

class LanguageStrings;

// A thin strip between a pane and the document area. Dragging it shows where it will go;
// releasing it reports the drop point in the coordinates of the area that holds the panes.
class PaneSizer : public QWidget {
    Q_OBJECT
public:
    // Qt::Horizontal: the strip moves left and right (the resource sizer).
    PaneSizer(Qt::Orientation moves, QWidget* area, QWidget* parent);
    Qt::Orientation moves() const { return moves_; }
    // Keeps the drag on the sizer's line and inside its range (area coordinates).
    std::function<QPoint(QPoint)> confine;
    std::function<void(QPoint)> dropped;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint areaPoint(QMouseEvent* event) const;
    void showLineAt(QPoint at);
    Qt::Orientation moves_;
    QWidget* area_;
    QRubberBand* line_ = nullptr;
};

class MainWindowLayout : public QObject {
    Q_OBJECT
public:
    // Lays out `area` with the documents in the middle and the panes around them.
    MainWindowLayout(QWidget* area, QWidget* documents);

    QWidget* resourcePane() const { return resourcePane_; }
    QTabWidget* resourceTabs() const { return resourceTabs_; }
    PaneSizer* resourceSizer() const { return resourceSizer_; }
    QWidget* resultsPane() const { return resultsPane_; }
    PaneSizer* resultsSizer() const { return resultsSizer_; }

    void setResourcePaneVisible(bool visible);
    bool resourcePaneVisible() const;
    PaneSide resourceSide() const { return side_; }
    void setResourceSide(PaneSide side);
    int resourceWidth() const;
    void setResourceWidth(int pixels);
    void setResultsVisible(bool visible);
    bool resultsVisible() const;
    int resultsHeight() const;

    // The sizer rules, with positions in the area's coordinates.
    void dropResourceSizerAt(int x);
    void dropResultsSizerAt(int y);
    // Called with the new side and width after the resource sizer was dropped.
    std::function<void(PaneSide, int widthPixels)> resourcePaneMoved;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeResourcePane();
    QWidget* area_;
    QBoxLayout* row_;
    QWidget* documents_;
    QWidget* resourcePane_;
    QTabWidget* resourceTabs_;
    PaneSizer* resourceSizer_;
    QWidget* resultsPane_;
    PaneSizer* resultsSizer_;
    PaneSide side_ = PaneSide::Right;
};

// ShowProgress / ClearProgress in status bar panel 1. While an operation runs, cancelRequested
// lets pending events run (so the window paints) and swallows every other input: only Esc is
// taken, and it sets the cancel flag. An activity's text comes with a Cancel button at the
// panel's end, whose click sets the flag too.
class StatusProgress : public QObject, public Progress {
    Q_OBJECT
public:
    explicit StatusProgress(QLabel* panel, QObject* parent = nullptr);
    void setStrings(const LanguageStrings* strings) { strings_ = strings; }

    void show(int percent) override;
    void showActivity(const QString& text) override;
    void clear() override;
    bool cancelRequested() override;
    void resetCancel() override;
    bool running() const { return running_; }
    // The program is busy while an operation runs (nullptr: no one listens).
    void setBusyState(BusyState* busy) { busy_ = busy; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin();
    void end();
    void letEventsRun(bool now);
    bool onCancelButton(QEvent* event) const;
    QLabel* panel_;
    QAbstractButton* cancelButton_ = nullptr; // made with the first activity
    const LanguageStrings* strings_ = nullptr;
    bool running_ = false;
    bool shown_ = false; // a progress figure is in the panel
    bool cancel_ = false;
    QElapsedTimer sinceEvents_;
    BusyState* busy_ = nullptr;
    std::optional<BusyState::Scope> busyScope_;
};

// Clicks on status bar panels 1 (Go To) and 2 (Document properties), only with a document
// open; and panels 3 and 4 showing the keyboard's Caps Lock and insert states.
class StatusPanels : public QObject {
    Q_OBJECT
public:
    StatusPanels(QLabel* const panels[4], QObject* parent = nullptr);
    void setStrings(const LanguageStrings* strings);
    std::function<bool()> documentOpen;
    std::function<void()> positionClicked;
    std::function<void()> propertiesClicked;
    bool capsLock() const { return caps_; }
    bool insertMode() const { return insert_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showKeyboardState();
    QLabel* panels_[4];
    const LanguageStrings* strings_ = nullptr;
    bool caps_ = false;
    bool insert_ = true;
};

// Window > Widen on the active document window of the area.
void widenActiveWindow(QMdiArea* area, WidenMode mode);

} // namespace zentrel
