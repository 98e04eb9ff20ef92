// The print preview window: its toolbar, pop-up menu, status bar and paging.
#include "printing/ui/print_preview.h"

#include "base/text_catalogue.h"
#include "base/translation_ids.h"
#include "printing/preview_pages.h"
#include "printing/ui/preview_area.h"
#include "printing/ui/print_engine.h"
#include "ui/toolbar_icons.h"
#include "ui/translate_form.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrel {

namespace {

// Lays out a text for the printer and lets the user page through it in a PreviewArea. showText()
// builds the page model and the pages over it; pageChanged() then hands the current page to the
// area and brings the paging buttons and the status text in line. goBack() and goForward() end in
// the same step after a move. The toolbar's actions hold what is enabled and are found again by
// object name; the pop-up menu triggers those actions and copies their state just before it opens.
// Printing itself is left to the caller, who asks printRequested() after the window has closed.
constexpr int FormTag = 27;
constexpr int HelpItemTag = 150;

// The busy pointer while a page is laid out.
class BusyCursor {
public:
    // Qt keeps override cursors on a stack, so each one set here is matched by the restore in the
    // destructor, on an early return or an exception too.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and take off one that belongs to someone else.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

PrintPreview::PrintPreview(QPrinter& printer, PreviewDocument document, const PrintOptions& options,
                           const PreviewContext& context, QWidget* parent)
    : QDialog(parent), printer_(printer), document_(std::move(document)), options_(options),
      context_(context) {
    setObjectName(QStringLiteral("PrintPrev"));
    setProperty(TagProperty, FormTag);
    setWindowTitle(uiText(context_.strings, text::PreviewCaption) + document_.caption);
    setSizeGripEnabled(true);
    if (context_.mainWindow)
        setWindowIcon(context_.mainWindow->windowIcon());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setIconSize(QSize(22, 22));
    area_ = new PreviewArea(this);
    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    status_ = new QLabel(statusBar);
    statusBar->addWidget(status_, 1);
    layout->addWidget(toolbar_);
    layout->addWidget(area_, 1);
    layout->addWidget(statusBar);

    QAction* print = addButton("print", text::PreviewPrint, "document-print", QStyle::SP_FileIcon);
    QAction* previous =
        addButton("prev", text::PreviewPrevious, "go-previous", QStyle::SP_ArrowBack);
    QAction* next = addButton("next", text::PreviewNext, "go-next", QStyle::SP_ArrowForward);
    toolbar_->addSeparator();
    QAction* selected = addButton("sel", text::PreviewSelectedOnly, "edit-select-all",
                                  QStyle::SP_FileDialogDetailedView);
    QAction* bounds = addButton("bound", text::PreviewBoundaries, "view-fullscreen",
                                QStyle::SP_TitleBarMaxButton);
    toolbar_->addSeparator();
    QAction* zoomIn = addButton("zoom in", text::PreviewZoomIn, "zoom-in", QStyle::SP_ArrowUp);
    QAction* zoomOut =
        addButton("zoom out", text::PreviewZoomOut, "zoom-out", QStyle::SP_ArrowDown);
    toolbar_->addSeparator();
    QAction* close =
        addButton("close", text::PreviewClose, "window-close", QStyle::SP_DialogCloseButton);
    selected->setCheckable(true);
    bounds->setCheckable(true);
    selected->setEnabled(document_.selection.has_value());
    // Keys for what the toolbar does; Esc closes the window as any dialog's Cancel.
    print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    previous->setShortcut(QKeySequence(Qt::Key_PageUp));
    next->setShortcut(QKeySequence(Qt::Key_PageDown));
    // Both keys zoom in, because plus and equal share a key on many keyboards and plus would
    // otherwise need Shift.
    zoomIn->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
    zoomOut->setShortcut(QKeySequence(Qt::Key_Minus));
    for (QAction* a : toolbar_->actions())
        a->setShortcutContext(Qt::WindowShortcut);
    // Separators are among the toolbar's actions too; their widgets are not tool buttons, so the
    // cast passes over them.
    for (QAction* a : toolbar_->actions())
        if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(a)))
            button->setAutoRaise(context_.flatToolbar);

    // The flag tells an acceptance by the Print button; the Close button goes through reject() and
    // leaves it false.
    connect(print, &QAction::triggered, this, [this] {
        printRequested_ = true;
        accept();
    });
    connect(previous, &QAction::triggered, this, &PrintPreview::goBack);
    connect(next, &QAction::triggered, this, &PrintPreview::goForward);
    connect(selected, &QAction::toggled, this, &PrintPreview::showText);
    connect(bounds, &QAction::toggled, area_, &PreviewArea::setBoundariesShown);
    connect(zoomIn, &QAction::triggered, this, [this] { zoom(1); });
    connect(zoomOut, &QAction::triggered, this, [this] { zoom(2); });
    connect(close, &QAction::triggered, this, &QDialog::reject);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("mnu"));
    menuPrevious_ = menu_->addAction(englishText(text::PreviewPrevious));
    menuPrevious_->setObjectName(QStringLiteral("mnuPrev"));
    menuNext_ = menu_->addAction(englishText(text::PreviewNext));
    menuNext_->setObjectName(QStringLiteral("mnuNext"));
    menuZoom_ = menu_->addAction(englishText(text::PreviewZoomIn));
    menuZoom_->setObjectName(QStringLiteral("mnuZoom"));
    menu_->addSeparator();
    QAction* help = menu_->addAction(uiText(context_.strings, text::PreviewHelp));
    help->setObjectName(QStringLiteral("mnuClose"));
    help->setProperty(TagProperty, HelpItemTag);
    // The help pages are not there yet.
    help->setEnabled(false);
    // The menu goes through the toolbar's actions instead of calling the paging methods, so a
    // disabled button blocks its menu item as well.
    connect(menuPrevious_, &QAction::triggered, previous, &QAction::trigger);
    connect(menuNext_, &QAction::triggered, next, &QAction::trigger);
    // One menu item serves both zooms: it triggers whichever zoom button is enabled at that
    // moment, which is the one leading to the other size.
    connect(menuZoom_, &QAction::triggered, this,
            [zoomIn, zoomOut] { (zoomIn->isEnabled() ? zoomIn : zoomOut)->trigger(); });
    connect(area_, &PreviewArea::contextMenuWanted, this, &PrintPreview::showMenu);

    if (context_.mainWindow && context_.mainWindow->isMaximized())
        setWindowState(Qt::WindowMaximized);
    else if (context_.mainWindow)
        setGeometry(context_.mainWindow->geometry());
    else
        resize(900, 700);

    // The same state that zoom(2) sets: the page at half size, with only zooming in left to do.
    zoomIn->setEnabled(true);
    zoomOut->setEnabled(false);
    area_->setZoomDivisor(2);
    // The selection button starts unticked and so emits no toggled signal; the first layout has to
    // be asked for here. It must follow the toolbar, the area and the status label, all of which
    // pageChanged() uses.
    showText(false);
    area_->setFocus();
}

// Defined here because the header only declares PrinterPageModel and PreviewPages, and their
// unique_ptr members need the whole types to delete them. Members go in reverse order, so the
// pages are destroyed before the model they were made from.
PrintPreview::~PrintPreview() = default;

// The key becomes the action's object name, by which action() finds it. The caption is also set as
// the tooltip, from which showMenu() takes the text of the menu items.
QAction* PrintPreview::addButton(const char* key, int textId, const char* icon, int fallback) {
    const QString caption = uiText(context_.strings, text::Id(textId));
    QAction* a = toolbar_->addAction(toolbarIcon(icon, QStyle::StandardPixmap(fallback)), caption);
    a->setObjectName(QLatin1String(key));
    a->setToolTip(caption);
    return a;
}

// Gives null for an unknown key. The callers in this class use the result unchecked, so their keys
// must match those given to addButton() to the letter, the space in "zoom in" included.
QAction* PrintPreview::action(const QString& key) const {
    for (QAction* a : toolbar_->actions())
        if (a->objectName() == key)
            return a;
    return nullptr;
}

const PageLayout& PrintPreview::page() const {
    return pages_->page();
}

int PrintPreview::currentPage() const {
    return pages_->current();
}

// Falls back to the whole text when there is no selection, whatever the argument says.
void PrintPreview::showText(bool selectionOnly) {
    const BusyCursor busy;
    const PrintSource& source =
        selectionOnly && document_.selection ? *document_.selection : document_.whole;
    // The pages of the other text are laid out anew, from page 1.
    pages_.reset();
    // The old pages were dropped first because they were built on the old model's layout, which
    // this assignment destroys. The area still points at the old page and fonts until
    // pageChanged() replaces them, so that call must come before the area is painted again.
    model_ = std::make_unique<PrinterPageModel>(printer_, source, options_, context_.now);
    pages_ = std::make_unique<PreviewPages>(model_->layout());
    pageChanged();
}

void PrintPreview::pageChanged() {
    // The area keeps the pointers to the page and the fonts, so this must run after each move and
    // each new model.
    area_->setPage(&pages_->page(), &model_->layout().fonts(), model_->layout().geometry());
    action(QStringLiteral("prev"))->setEnabled(pages_->canGoBack());
    action(QStringLiteral("next"))->setEnabled(pages_->canGoForward());
    status_->setText(uiText(context_.strings, text::PreviewPage) +
                     QString::number(pages_->current()));
}

void PrintPreview::goBack() {
    const BusyCursor busy;
    // Nothing is refreshed when there was no page to move to.
    if (pages_->previous())
        pageChanged();
}

void PrintPreview::goForward() {
    const BusyCursor busy;
    if (pages_->next())
        pageChanged();
}

// Exactly one zoom button stays enabled: divisor 1 leaves zooming out, divisor 2 leaves zooming
// in. The zoom item of the menu relies on this.
void PrintPreview::zoom(int divisor) {
    area_->setZoomDivisor(divisor);
    action(QStringLiteral("zoom in"))->setEnabled(divisor != 1);
    action(QStringLiteral("zoom out"))->setEnabled(divisor == 1);
}

void PrintPreview::showMenu(const QPoint& at) {
    auto mirror = [](QAction* item, const QAction* button) {
        item->setText(button->toolTip());
        item->setEnabled(button->isEnabled());
    };
    // The items were made with the English captions; the text and the enabled state shown are
    // taken from the buttons at each opening.
    mirror(menuPrevious_, action(QStringLiteral("prev")));
    mirror(menuNext_, action(QStringLiteral("next")));
    const QAction* zoomIn = action(QStringLiteral("zoom in"));
    mirror(menuZoom_, zoomIn->isEnabled() ? zoomIn : action(QStringLiteral("zoom out")));
    menuZoom_->setEnabled(true);
    // popup() returns at once while the menu is still open, which is why the menu is a member and
    // not a local.
    menu_->popup(at);
}

} // namespace zentrel
