// The main window's panes, sizers, progress text and status panels.
#include "app/ui/main_window_layout.h"

#include "base/text_catalogue.h"
#include "ui/translate_form.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRubberBand>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace zentrel {
namespace {

// Builds the panes around the document area and runs the status bar's live parts. A sizer only
// draws a line while dragged; on release it hands the drop point to the layout, which turns it
// into a pane size and, for the resource pane, possibly a change of side. The progress object
// turns a long operation into a polled one: its first call installs an application-wide filter
// that swallows user input and notes Esc, and clear() must follow to take that filter away. The
// panels object watches the same event stream but only observes, keeping the Caps Lock and Insert
// states and passing on clicks.
constexpr int ResourcePaneTwips = 2460;
constexpr int ResourceSizerTwips = 60;
constexpr int ResultsSizerTwips = 45;
constexpr int ResultsPaneTwips = 2000;
// Lets pending events run at most this often while an operation polls for Esc.
constexpr int EventsEveryMs = 30;

// A twip is 1/1440 inch, so at 96 dpi the 60-twip sizer comes to 4 pixels and the minimum of 5
// passed with it wins; at 192 dpi it comes to 8 and the minimum no longer matters.
int twips(const QWidget* w, int value, int atLeast) {
    return std::max(twipsToPixels(value, w->logicalDpiX()), atLeast);
}

// Lists what is held back while an operation runs. Paint, timer, resize and mouse move events are
// not in it, so the windows keep drawing themselves.
bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

// --- PaneSizer ---

PaneSizer::PaneSizer(Qt::Orientation moves, QWidget* area, QWidget* parent)
    : QWidget(parent), moves_(moves), area_(area) {
    setCursor(moves == Qt::Horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    if (moves == Qt::Horizontal) {
        setFixedWidth(twips(this, ResourceSizerTwips, 5));
        setObjectName(QStringLiteral("picLibSizer"));
    } else {
        setFixedHeight(twips(this, ResultsSizerTwips, 4));
        setObjectName(QStringLiteral("picResultsSizer"));
    }
}

// The event's own position is relative to the sizer, while the line and the drop handlers work in
// the area's coordinates, hence the way through global ones. Press, move and release all use this,
// so the drop lands where the line was last allowed to be.
QPoint PaneSizer::areaPoint(QMouseEvent* event) const {
    const QPoint at = area_->mapFromGlobal(event->globalPosition().toPoint());
    return confine ? confine(at) : at;
}

void PaneSizer::showLineAt(QPoint at) {
    // Created on the first drag and then kept. Its visibility doubles as the "drag in progress"
    // flag that the move and release handlers test.
    if (!line_)
        line_ = new QRubberBand(QRubberBand::Line, area_);
    // Centred on the pointer: with a width of 5 and x = 200 the line starts at 198 and covers 198
    // to 202.
    if (moves_ == Qt::Horizontal)
        line_->setGeometry(at.x() - width() / 2, 0, width(), area_->height());
    else
        line_->setGeometry(0, at.y() - height() / 2, area_->width(), height());
    line_->raise();
    line_->show();
}

void PaneSizer::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        showLineAt(areaPoint(event));
}

void PaneSizer::mouseMoveEvent(QMouseEvent* event) {
    if (line_ && line_->isVisible() && (event->buttons() & Qt::LeftButton))
        showLineAt(areaPoint(event));
}

void PaneSizer::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !line_ || !line_->isVisible())
        return;
    // Hidden before the callback, which may move the panes the line lies over.
    line_->hide();
    if (dropped)
        dropped(areaPoint(event));
}

// --- MainWindowLayout ---

MainWindowLayout::MainWindowLayout(QWidget* area, QWidget* documents)
    : QObject(area), area_(area), documents_(documents) {
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    row_ = new QHBoxLayout;
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    column->addLayout(row_, 1);

    resourcePane_ = new QWidget(area);
    resourcePane_->setObjectName(QStringLiteral("picLibraries"));
    auto* paneLayout = new QVBoxLayout(resourcePane_);
    paneLayout->setContentsMargins(0, 2, 0, 0);
    resourceTabs_ = new QTabWidget(resourcePane_);
    resourceTabs_->setObjectName(QStringLiteral("ts"));
    // The tabs show pictures; their names are the tooltips, which the language translates.
    const std::pair<text::Id, QStyle::StandardPixmap> tabs[] = {
        {text::TabLibraries, QStyle::SP_FileDialogListView},
        {text::TabProjects, QStyle::SP_DirHomeIcon},
        {text::TabFiles, QStyle::SP_DirIcon},
    };
    QVariantList tabTags;
    for (const auto& [id, picture] : tabs) {
        auto* page = new QWidget(resourceTabs_);
        // The page is not yet a tab here, so count() is its future index and the names run
        // picTab0, picTab1, picTab2.
        page->setObjectName(QStringLiteral("picTab%1").arg(resourceTabs_->count()));
        const int index =
            resourceTabs_->addTab(page, area->style()->standardIcon(picture), QString());
        resourceTabs_->setTabToolTip(index, englishText(id));
        tabTags << int(id) - 15000;
    }
    // One tag per tab, in tab order; the order must stay that of the tabs array.
    resourceTabs_->setProperty(TabTagsProperty, tabTags);
    paneLayout->addWidget(resourceTabs_);
    resourcePane_->setMinimumWidth(0);
    resourceSizer_ = new PaneSizer(Qt::Horizontal, area, area);

    // The documents must be in the row before the pane is placed: on the right side the pane and
    // sizer are simply appended after them. The stretch of 1 gives the documents whatever width
    // the fixed-width pane leaves.
    row_->addWidget(documents, 1);
    placeResourcePane();
    setResourceWidth(twips(area, ResourcePaneTwips, 60));
    setResourcePaneVisible(false);

    resultsSizer_ = new PaneSizer(Qt::Vertical, area, area);
    resultsPane_ = new QWidget(area);
    resultsPane_->setObjectName(QStringLiteral("picResults"));
    new QVBoxLayout(resultsPane_);
    resultsPane_->layout()->setContentsMargins(0, 0, 0, 0);
    resultsPane_->setFixedHeight(twips(area, ResultsPaneTwips, 60));
    column->addWidget(resultsSizer_);
    column->addWidget(resultsPane_);
    setResultsVisible(false);

    resourceSizer_->confine = [this](QPoint at) {
        return QPoint(confineResourceSizer(at.x(), area_->width()), at.y());
    };
    resourceSizer_->dropped = [this](QPoint at) { dropResourceSizerAt(at.x()); };
    resultsSizer_->confine = [this](QPoint at) {
        return QPoint(at.x(), confineResultsSizer(at.y(), area_->height()));
    };
    resultsSizer_->dropped = [this](QPoint at) { dropResultsSizerAt(at.y()); };
    area->installEventFilter(this);
}

// Keeps the sizer between the pane and the documents on either side: pane, sizer, documents on the
// left; documents, sizer, pane on the right. Both widgets are taken out first, so it serves the
// first placement as well as a change of side.
void MainWindowLayout::placeResourcePane() {
    row_->removeWidget(resourcePane_);
    row_->removeWidget(resourceSizer_);
    if (side_ == PaneSide::Left) {
        row_->insertWidget(0, resourcePane_);
        row_->insertWidget(1, resourceSizer_);
    } else {
        row_->addWidget(resourceSizer_);
        row_->addWidget(resourcePane_);
    }
}

void MainWindowLayout::setResourcePaneVisible(bool visible) {
    resourcePane_->setVisible(visible);
    resourceSizer_->setVisible(visible);
}

bool MainWindowLayout::resourcePaneVisible() const {
    // isHidden() reports the pane's own flag, so the answer is right even while the main window
    // itself is not shown; isVisible() would be false then.
    return !resourcePane_->isHidden();
}

void MainWindowLayout::setResourceSide(PaneSide side) {
    if (side == side_)
        return;
    side_ = side;
    placeResourcePane();
}

int MainWindowLayout::resourceWidth() const {
    // A fixed width sets minimum and maximum alike, so the maximum is the width asked for, even
    // when the pane is hidden or not laid out yet.
    return resourcePane_->maximumWidth();
}

void MainWindowLayout::setResourceWidth(int pixels) {
    resourcePane_->setFixedWidth(std::max(pixels, 0));
}

void MainWindowLayout::setResultsVisible(bool visible) {
    resultsPane_->setVisible(visible);
    resultsSizer_->setVisible(visible);
}

bool MainWindowLayout::resultsVisible() const {
    return !resultsPane_->isHidden();
}

int MainWindowLayout::resultsHeight() const {
    return resultsPane_->maximumHeight();
}

// One drop can change both side and width, so both are applied before resourcePaneMoved is told,
// and it hears the final state.
void MainWindowLayout::dropResourceSizerAt(int x) {
    const ResourcePanePlace place = dropResourceSizer(
        side_, confineResourceSizer(x, area_->width()), area_->width(), resourceSizer_->width());
    setResourceSide(place.side);
    setResourceWidth(place.width);
    if (resourcePaneMoved)
        resourcePaneMoved(side_, place.width);
}

void MainWindowLayout::dropResultsSizerAt(int y) {
    // The area ends above the status bar, so the status bar's height is already left out.
    const int height = droppedResultsHeight(confineResultsSizer(y, area_->height()),
                                            area_->height(), 0, resultsSizer_->height());
    resultsPane_->setFixedHeight(height);
}

bool MainWindowLayout::eventFilter(QObject* watched, QEvent* event) {
    // A minimised window is skipped so that its size does not decide the pane's width, which would
    // stay changed after restoring.
    if (watched == area_ && event->type() == QEvent::Resize && !area_->window()->isMinimized()) {
        const int narrowed = resizedPaneWidth(resourceWidth(), area_->width());
        if (narrowed != resourceWidth())
            setResourceWidth(narrowed);
    }
    // The area still has to handle its own resize, so the event is passed on.
    return false;
}

// --- StatusProgress ---

StatusProgress::StatusProgress(QLabel* panel, QObject* parent) : QObject(parent), panel_(panel) {}

// Every entry point of an operation calls this, so whichever comes first starts it and later calls
// do nothing. Qt runs the filter installed last first, so this one goes ahead of application
// filters installed earlier.
void StatusProgress::begin() {
    if (running_)
        return;
    running_ = true;
    if (busy_)
        busyScope_.emplace(*busy_);
    qApp->installEventFilter(this);
    // With no valid start time the first poll lets events run at once instead of waiting out the
    // interval.
    sinceEvents_.invalidate();
}

void StatusProgress::end() {
    if (!running_)
        return;
    running_ = false;
    qApp->removeEventFilter(this);
    busyScope_.reset();
}

void StatusProgress::letEventsRun(bool now) {
    if (!now && sinceEvents_.isValid() && sinceEvents_.elapsed() < EventsEveryMs)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Restarted after the events have run, so time spent handling them does not count towards the
    // interval.
    sinceEvents_.start();
}

void StatusProgress::show(int percent) {
    begin();
    shown_ = true;
    panel_->setText(progressText(strings_, percent));
    // A new figure is painted at once (there are at most 101 of them).
    letEventsRun(true);
}

void StatusProgress::showActivity(const QString& text) {
    begin();
    shown_ = true;
    panel_->setText(text + uiText(strings_, text::PressEscToCancel));
    if (!cancelButton_) {
        auto* button = new QToolButton(panel_);
        button->setObjectName(QStringLiteral("cmdCancelActivity"));
        button->setText(uiText(strings_, text::ButtonCancel).remove(QLatin1Char('&')));
        button->setFocusPolicy(Qt::NoFocus);
        // The click only sets the flag; the operation stops when it next asks cancelRequested().
        connect(button, &QToolButton::clicked, this, [this] { cancel_ = true; });
        auto* layout = new QHBoxLayout(panel_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch();
        layout->addWidget(button);
        cancelButton_ = button;
    }
    cancelButton_->show();
    letEventsRun(true);
}

void StatusProgress::clear() {
    // An operation too short to show its progress leaves the panel's own text alone.
    if (shown_)
        panel_->setText(QString());
    shown_ = false;
    if (cancelButton_)
        cancelButton_->hide();
    end();
}

// Meant to be called often from a working loop. Events run before the flag is read, so an Esc
// handled in this very call is already reported by it.
bool StatusProgress::cancelRequested() {
    begin();
    letEventsRun(false);
    return cancel_;
}

// begin(), end() and clear() leave the flag as it is, so a new operation calls this first or it
// may see the previous one's cancel.
void StatusProgress::resetCancel() {
    cancel_ = false;
    begin();
}

bool StatusProgress::onCancelButton(QEvent* event) const {
    // The press reaches the window first, then the button: both are let through.
    if (!cancelButton_ || !cancelButton_->isVisible())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        return cancelButton_->rect().contains(cancelButton_->mapFromGlobal(at));
    }
    default:
        return false;
    }
}

// Returning true keeps the event from its receiver. A close request is also marked as ignored,
// which Qt takes as a refusal, so the window stays open.
bool StatusProgress::eventFilter(QObject*, QEvent* event) {
    if (!running_ || !isUserInput(event->type()) || onCancelButton(event))
        return false;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        cancel_ = true;
    // Nothing else may start while the operation runs.
    event->ignore();
    return true;
}

// --- StatusPanels ---

StatusPanels::StatusPanels(QLabel* const panels[4], QObject* parent) : QObject(parent) {
    for (int i = 0; i < 4; ++i)
        panels_[i] = panels[i];
    // The application's filter sees the panels' clicks too (a filter on the panels as well
    // would run each click twice).
    qApp->installEventFilter(this);
    showKeyboardState();
}

void StatusPanels::setStrings(const LanguageStrings* strings) {
    strings_ = strings;
    showKeyboardState();
}

void StatusPanels::showKeyboardState() {
    // The texts stay; a state that is off is shown dimmed, as status bars always did.
    panels_[2]->setText(uiText(strings_, text::StatusCaps));
    panels_[2]->setEnabled(caps_);
    panels_[3]->setText(uiText(strings_, text::StatusInsert));
    panels_[3]->setEnabled(insert_);
}

bool StatusPanels::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Without a document, or before documentOpen is set, clicks on the panels do nothing.
        if (!documentOpen || !documentOpen())
            return false;
        if (watched == panels_[0] && positionClicked)
            positionClicked();
        else if (watched == panels_[1] && propertiesClicked)
            propertiesClicked();
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // Each key press reaches the application filter once per receiver on its way up; the
    // focus widget is the one that counts.
    if (watched != QApplication::focusWidget())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Holding Insert or Caps Lock down would otherwise flip the state with every repeat.
    if (key->isAutoRepeat())
        return false;
    const bool before[2] = {caps_, insert_};
    if (key->key() == Qt::Key_CapsLock) {
        // Insert counts only without modifiers, as Shift+Insert and Ctrl+Insert are the usual
        // paste and copy keys.
        caps_ = !caps_;
    } else if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
        insert_ = !insert_;
    } else if (key->text().size() == 1 && key->text().at(0).isLetter()) {
        // A letter typed tells the Caps Lock state: its case against the Shift key.
        const QChar c = key->text().at(0);
        // Letters of scripts without case are neither upper nor lower and say nothing about Caps
        // Lock.
        if (c.isUpper() != c.isLower()) {
            const bool shift = key->modifiers() & Qt::ShiftModifier;
            // "A" without Shift gives true != false, so Caps Lock is on; "A" with Shift gives true
            // != true, so it is off; "a" with Shift gives false != true, so it is on. This also
            // corrects a state that was toggled while another program had the keyboard.
            caps_ = c.isUpper() != shift;
        }
    }
    if (before[0] != caps_ || before[1] != insert_)
        showKeyboardState();
    return false;
}

// --- Widen ---

void widenActiveWindow(QMdiArea* area, WidenMode mode) {
    QMdiSubWindow* window = area->activeSubWindow();
    // A minimised or maximised window is left alone, since setting a geometry is meant for one in
    // its normal state.
    if (!window || window->isMinimized() || window->isMaximized())
        return;
    window->setGeometry(widenedGeometry(window->geometry(), area->viewport()->size(), mode));
}

} // namespace zentrel
