// The Document properties dialog's pages and Ok.
#include "documents/ui/properties_dialog.h"

#include "base/leading_number.h"
#include "base/text_catalogue.h"
#include "documents/code_page.h"
#include "ui/captioned.h"
#include "ui/dialog_helpers.h"
#include "ui/number_box.h"
#include "ui/tool_dialog_parts.h"
#include "ui/translate_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zentrel {
namespace {

// Builds a modal dialog of three tabs from a snapshot of a document's properties and reads the
// editable controls back as a PropertiesChoice. The constructor runs the three page builders,
// which create and fill the controls and set the member pointers that choice() and the event
// filter use. Nothing here changes the document: the caller runs the dialog, checks its result and
// applies choice() itself.
constexpr FileEncoding Encodings[] = {FileEncoding::Utf8, FileEncoding::Utf8WithBom,
                                      FileEncoding::Utf16LeWithBom, FileEncoding::Utf16BeWithBom,
                                      FileEncoding::Ansi};

// The object name is what figure() searches for later, so each label needs a name of its own
// within the dialog.
QLabel* figureLabel(const char* name, const QString& value, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

PropertiesDialog::PropertiesDialog(const DocumentProperties& shown, const CodePage& ansi,
                                   const LanguageStrings* strings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("dProps"));
    setWindowTitle(uiText(strings, text::PropertiesCaption));
    setModal(true);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("TabStrip1"));
    // The builders return pages without a parent. addTab takes each one over, so they are deleted
    // with the dialog.
    pages_->addTab(filePage(shown, ansi, strings), uiText(strings, text::PropertiesFilePage));
    pages_->addTab(propertiesPage(shown), uiText(strings, text::PropertiesPropertiesPage));
    pages_->addTab(statisticsPage(shown), uiText(strings, text::PropertiesStatisticsPage));

    auto* ok = captioned<QPushButton>("cmdOK", text::ButtonOk, this);
    auto* cancel = captioned<QPushButton>("cmdCancel", text::ButtonCancel, this);
    ok->setDefault(true);
    // An auto-default button becomes the default while it has the focus. Turning that off for
    // Cancel keeps Ok the default button.
    cancel->setAutoDefault(false);
    auto* buttons = tool_dialog::buttonRow({ok, cancel});
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
    // The layout holds the dialog at its size hint, so it follows by itself when captions set
    // later need more or less room.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* PropertiesDialog::filePage(const DocumentProperties& shown, const CodePage& ansi,
                                    const LanguageStrings* strings) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Picture1_0"));
    auto* form = new QFormLayout(page);
    fileName_ = new QLineEdit(shown.fileName, page);
    fileName_->setObjectName(QStringLiteral("txtFileName"));
    path_ = new QLineEdit(shown.folder, page);
    path_->setObjectName(QStringLiteral("txtPath"));
    for (QLineEdit* box : {fileName_, path_}) {
        box->setReadOnly(true);
        // With the cursor at 0 a name or folder too long for the box shows its beginning. The
        // minimum width is 48 times that of an x, so 336 pixels where an x is 7 wide. The event
        // filter serves the selecting in eventFilter.
        box->setCursorPosition(0);
        box->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
        box->installEventFilter(this);
    }
    auto* lastSaved = figureLabel("lblLastSaved", shown.lastSaved, page);
    // A negative size means there is none to show and leaves the figure empty, while 0 is shown as
    // a number. The digits are grouped for the locale, and the unit text follows with no space
    // added here.
    const QString size = shown.fileSize >= 0 ? QLocale().toString(shown.fileSize) +
                                                   uiText(strings, text::PropertiesBytes)
                                             : QString();
    auto* sizeFigure = figureLabel("lblSize", size, page);
    auto* nameCaption = captioned<QLabel>("Label1_0", text::PropertiesFileName, page);
    auto* pathCaption = captioned<QLabel>("Label1_1", text::PropertiesPath, page);
    auto* savedCaption = captioned<QLabel>("Label1_2", text::PropertiesLastSaved, page);
    // Without shown.saved the name, folder and last-saved rows are greyed together with their
    // captions; the size row is left out of this. The casts give the list one common pointer type,
    // which the loop needs.
    for (QWidget* w : {static_cast<QWidget*>(fileName_), static_cast<QWidget*>(path_),
                       static_cast<QWidget*>(lastSaved), static_cast<QWidget*>(nameCaption),
                       static_cast<QWidget*>(pathCaption), static_cast<QWidget*>(savedCaption)})
        w->setEnabled(shown.saved);

    lineEnds_ = new QComboBox(page);
    lineEnds_->setObjectName(QStringLiteral("cboFileFormat"));
    for (LineEnds kind : {LineEnds::Dos, LineEnds::Unix, LineEnds::Mac})
        lineEnds_->addItem(lineEndsText(kind, strings), int(kind));
    // The enum's value serves as the list index, so the items above must be added in the order of
    // the LineEnds values, counted from 0.
    lineEnds_->setCurrentIndex(int(shown.lineEnds));
    // Mixed breaks are kept as they were read: there is no one kind to change.
    lineEnds_->setEnabled(shown.lineEndsCanChange);
    encoding_ = new QComboBox(page);
    encoding_->setObjectName(QStringLiteral("cboEncoding"));
    for (FileEncoding encoding : Encodings) {
        // The encoding is kept as item data, so choice() does not depend on the order of the list.
        // When the third item matches, count() is 3 and index 2 is selected. If none matches, the
        // first item stays selected, as a combo box selects it when it is added.
        encoding_->addItem(encodingName(encoding, ansi), int(encoding));
        if (encoding == shown.encoding)
            encoding_->setCurrentIndex(encoding_->count() - 1);
    }
    for (QComboBox* list : {lineEnds_, encoding_})
        installComboKeyDown(list);
    auto* formatCaption = captioned<QLabel>("Label1_3", text::PropertiesFileFormat, page);
    formatCaption->setBuddy(lineEnds_);
    auto* encodingCaption = captioned<QLabel>("Label1_4", text::PropertiesEncoding, page);
    encodingCaption->setBuddy(encoding_);

    form->addRow(nameCaption, fileName_);
    form->addRow(pathCaption, path_);
    form->addRow(savedCaption, lastSaved);
    form->addRow(captioned<QLabel>("Label1_5", text::PropertiesSize, page), sizeFigure);
    form->addRow(formatCaption, lineEnds_);
    form->addRow(encodingCaption, encoding_);
    return page;
}

QWidget* PropertiesDialog::propertiesPage(const DocumentProperties& shown) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Picture1_1"));
    wrap_ = captioned<QCheckBox>("chkWrap", text::PropertiesWrapLines, page);
    wrap_->setChecked(shown.wrapLines);

    auto* frame = captioned<QGroupBox>("frmAutoIndent", text::PropertiesAutoIndentFrame, page);
    autoIndent_ = captioned<QCheckBox>("chkAutoIndent", text::PropertiesAutoIndent, frame);
    autoIndent_->setChecked(shown.autoIndent);
    amount_ = new QLineEdit(frame);
    // The handler looks at beep_ only when it is called, so setBeep may come after construction.
    // Until then a refused character makes no sound.
    makeNumberBox(amount_, [this] {
        if (beep_)
            beep_();
    });
    amount_->setObjectName(QStringLiteral("txtAmount"));
    // Two characters allow amounts up to 99. The limit is set before the text because setText is
    // held to it as well.
    amount_->setMaxLength(2);
    amount_->setText(QString::number(shown.indentAmount));
    amount_->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 6);
    auto* amountCaption = captioned<QLabel>("lblAmount", text::PropertiesIndentAmount, frame);
    amountCaption->setBuddy(amount_);
    // The two radio buttons share the frame as parent, which makes them exclusive: checking one
    // clears the other. That is why choice() needs to read only spaces_.
    spaces_ = captioned<QRadioButton>("optSpaces", text::PropertiesSpaces, frame);
    tabs_ = captioned<QRadioButton>("optTabs", text::PropertiesTabs, frame);
    (shown.indentWithSpaces ? spaces_ : tabs_)->setChecked(true);

    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(amountCaption);
    amountRow->addWidget(amount_);
    amountRow->addSpacing(16);
    amountRow->addWidget(spaces_);
    amountRow->addWidget(tabs_);
    amountRow->addStretch();
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(autoIndent_);
    frameLayout->addLayout(amountRow);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(wrap_);
    layout->addWidget(frame);
    layout->addStretch();
    return page;
}

QWidget* PropertiesDialog::statisticsPage(const DocumentProperties& shown) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Picture1_2"));
    auto* form = new QFormLayout(page);
    // The figures come from the snapshot and do not follow the document while the dialog is open.
    // A US English locale shows 1234567 as 1,234,567.
    const QLocale locale;
    form->addRow(captioned<QLabel>("Label2_0", text::PropertiesCharacters, page),
                 figureLabel("lblCharacters", locale.toString(shown.characters), page));
    form->addRow(captioned<QLabel>("Label2_1", text::PropertiesLines, page),
                 figureLabel("lblLines", locale.toString(shown.lines), page));
    form->addRow(captioned<QLabel>("Label2_2", text::PropertiesSelection, page),
                 figureLabel("lblSelection", locale.toString(shown.selection), page));
    return page;
}

// Searches the labels of all pages by object name, so captions can be found as well as figures. An
// unknown name gives null.
QLabel* PropertiesDialog::figure(const char* name) const {
    return findChild<QLabel*>(QLatin1String(name));
}

void PropertiesDialog::setBeep(std::function<void()> beep) {
    beep_ = std::move(beep);
}

// Reads the controls as they stand, whichever button was pressed, so the caller has to check for
// Accepted first. This still works after exec() has returned, because closing hides the dialog
// without deleting its controls.
PropertiesChoice PropertiesDialog::choice() const {
    PropertiesChoice c;
    c.wrapLines = wrap_->isChecked();
    c.autoIndent = autoIndent_->isChecked();
    c.indentAmount = int(leadingNumber(amount_->text()));
    c.indentWithSpaces = spaces_->isChecked();
    // The stored item data is converted back to the enum, the reverse of the int() casts in
    // filePage.
    c.lineEnds = LineEnds(lineEnds_->currentData().toInt());
    c.encoding = FileEncoding(encoding_->currentData().toInt());
    return c;
}

bool PropertiesDialog::eventFilter(QObject* watched, QEvent* event) {
    // The name and path boxes select their whole text when they get the focus (after the
    // click that gave it, which would place the cursor).
    if (event->type() == QEvent::FocusIn && (watched == fileName_ || watched == path_)) {
        auto* box = static_cast<QLineEdit*>(watched);
        // The box is the timer's context object, so the call is dropped if the box is deleted
        // before the event loop gets to it.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    // The focus event is passed on, not consumed, so the box still handles it in the usual way.
    return QDialog::eventFilter(watched, event);
}

} // namespace zentrel
