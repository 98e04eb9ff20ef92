// The Printing page: its controls, how it shows the Print settings and how it writes them.
#include "printing/ui/printing_page.h"

#include "base/leading_number.h"
#include "base/text_catalogue.h"
#include "base/translation_ids.h"
#include "printing/page_setup.h"
#include "settings/settings_store.h"
#include "ui/translate_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zentrel {

namespace {

// Shows the print settings in controls and reads them back. load() and show() fill the controls
// from a PrintOptions; options() builds a new one from them and save() writes it to the store. The
// header font has no variable of its own: the text of its label is the value, and an empty text
// means that the header uses the text's font. setHeaderFontText() keeps that label and the "as
// text" box in step, so changes to the font go through it.
constexpr int MarginLength = 4;
constexpr int FieldLength = 32;
constexpr int MaxHeaderFontSize = 20;

// Hands the control back with its own type, so that it can be created, named and tagged in one
// expression.
template <typename W> W* tagged(W* control, const char* name, text::Id id) {
    control->setObjectName(QLatin1String(name));
    control->setProperty(TagProperty, controlTag(id));
    return control;
}

// A margin box selects its whole text when it gets the focus, by the mouse too.
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A mouse click gives the box the focus first and places the cursor afterwards, which
        // would undo a selection made right here. The zero timer selects once the click has been
        // handled; with the box as its context, it does not fire if the box is gone by then.
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
        // The event is only watched; the box still has to handle its own focus change.
        return false;
    }
};

// Removes an ampersand that is not followed by another one: "&Left" becomes "Left", and "A && B"
// becomes "A & B", since of a pair the first stays.
QString withoutMnemonic(QString caption) {
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return caption;
}

} // namespace

PrintingPage::PrintingPage(const LanguageStrings* strings, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pagePrinting"));
    auto text = [strings](text::Id id) { return uiText(strings, id); };
    auto* selectOnFocus = new SelectOnFocus(this);

    auto* marginsFrame = tagged(new QGroupBox(text(text::PrintMarginsFrame), this), "fraMargins",
                                text::PrintMarginsFrame);
    auto* marginsGrid = new QGridLayout(marginsFrame);
    // Left, right, top, bottom: show() and options() go through margins_ in this same order, so
    // the three lists must change together.
    const text::Id marginCaptions[] = {text::PrintLeft, text::PrintRight, text::PrintTop,
                                       text::PrintBottom};
    for (int i = 0; i < 4; ++i) {
        margins_[i] = new QLineEdit(marginsFrame);
        margins_[i]->setObjectName(QStringLiteral("txtPrintMargins%1").arg(i + 1));
        margins_[i]->setMaxLength(MarginLength);
        // Room for five digits, one more than the box accepts, and a little for the frame.
        margins_[i]->setFixedWidth(
            margins_[i]->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        margins_[i]->installEventFilter(selectOnFocus);
        auto* label = new QLabel(text(marginCaptions[i]), marginsFrame);
        label->setObjectName(QStringLiteral("lblPrintMargins%1").arg(i + 1));
        label->setProperty(TagProperty, controlTag(marginCaptions[i]));
        label->setBuddy(margins_[i]);
        // Two margins to a row, each a label with its box to the right: left and right in row 0,
        // top and bottom in row 1. For the bottom margin, i = 3 gives row 1, with the label in
        // column 2 and the box in column 3.
        marginsGrid->addWidget(label, i / 2, (i % 2) * 2);
        marginsGrid->addWidget(margins_[i], i / 2, (i % 2) * 2 + 1);
    }

    printer_ = tagged(new QPushButton(text(text::PrintPrinterButton), this), "cmdPrintSelPrinter",
                      text::PrintPrinterButton);
    lineNumbers_ = tagged(new QCheckBox(text(text::PrintLineNumbersBox), this),
                          "chkPrintLineNumbers", text::PrintLineNumbersBox);
    wrapLines_ = tagged(new QCheckBox(text(text::PrintWrapLinesBox), this), "chkPrintWrapLines",
                        text::PrintWrapLinesBox);

    auto* fieldsFrame = tagged(new QGroupBox(text(text::PrintHeaderFooterFrame), this),
                               "fraHeaderFooter", text::PrintHeaderFooterFrame);
    auto* fields = new QGridLayout(fieldsFrame);
    // The column headings share the margins' captions, without their mnemonics.
    const QString columns[] = {withoutMnemonic(text(text::PrintLeft)), text(text::PrintCenter),
                               withoutMnemonic(text(text::PrintRight))};
    for (int i = 0; i < 3; ++i) {
        auto* heading = new QLabel(columns[i], fieldsFrame);
        heading->setObjectName(QStringLiteral("lblPrintColumn%1").arg(i));
        // Only the middle heading carries its caption's tag; the outer two show a caption changed
        // by withoutMnemonic(), not the catalogue's own text.
        if (i == 1)
            heading->setProperty(TagProperty, controlTag(text::PrintCenter));
        fields->addWidget(heading, 0, i + 1);
    }
    auto* headerRow = tagged(new QLabel(text(text::PrintHeaderRow), fieldsFrame), "lblPrintHeader",
                             text::PrintHeaderRow);
    auto* footerRow = tagged(new QLabel(text(text::PrintFooterRow), fieldsFrame), "lblPrintFooter",
                             text::PrintFooterRow);
    fields->addWidget(headerRow, 1, 0);
    fields->addWidget(footerRow, 2, 0);
    for (int i = 0; i < 3; ++i) {
        header_[i] = new QLineEdit(fieldsFrame);
        header_[i]->setObjectName(QStringLiteral("txtPrintHeaderText%1").arg(i));
        // The boxes have no labels of their own, so the accessible name is put together from the
        // row and the column.
        header_[i]->setAccessibleName(text(text::PrintHeaderRow) + QLatin1Char(' ') + columns[i]);
        footer_[i] = new QLineEdit(fieldsFrame);
        footer_[i]->setObjectName(QStringLiteral("txtPrintFooterText%1").arg(i));
        footer_[i]->setAccessibleName(text(text::PrintFooterRow) + QLatin1Char(' ') + columns[i]);
        for (QLineEdit* box : {header_[i], footer_[i]}) {
            box->setMaxLength(FieldLength);
            box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 16);
        }
        fields->addWidget(header_[i], 1, i + 1);
        fields->addWidget(footer_[i], 2, i + 1);
    }
    headerLine_ = tagged(new QCheckBox(text(text::PrintRuleBox), fieldsFrame), "chkPrintHedLine",
                         text::PrintRuleBox);
    footerLine_ = tagged(new QCheckBox(text(text::PrintRuleBox), fieldsFrame), "chkPrintFotLine",
                         text::PrintRuleBox);
    // Both boxes have the same caption; the row's name in front tells them apart for a screen
    // reader.
    headerLine_->setAccessibleName(text(text::PrintHeaderRow) + QLatin1Char(' ') +
                                   text(text::PrintRuleBox));
    footerLine_->setAccessibleName(text(text::PrintFooterRow) + QLatin1Char(' ') +
                                   text(text::PrintRuleBox));
    fields->addWidget(headerLine_, 1, 4);
    fields->addWidget(footerLine_, 2, 4);
    auto* fontRow = new QLabel(text(text::PrintFontRow), fieldsFrame);
    fontRow->setObjectName(QStringLiteral("lblPrintFontRow"));
    fields->addWidget(fontRow, 3, 0);
    headerFont_ = new QLabel(fieldsFrame);
    headerFont_->setObjectName(QStringLiteral("lblPrintHedFont"));
    headerFont_->setFrameShape(QFrame::StyledPanel);
    headerFont_->setFrameShadow(QFrame::Sunken);
    fontButton_ = new QPushButton(QStringLiteral("..."), fieldsFrame);
    fontButton_->setObjectName(QStringLiteral("cmdPrintSetFont"));
    fontButton_->setAccessibleName(text(text::PrintFontRow));
    fontButton_->setFixedWidth(fontButton_->fontMetrics().horizontalAdvance(QStringLiteral("...")) +
                               20);
    asText_ = tagged(new QCheckBox(text(text::PrintFontAsText), fieldsFrame),
                     "chkPrintHedFontAsText", text::PrintFontAsText);
    auto* fontLine = new QHBoxLayout;
    fontLine->addWidget(headerFont_, 1);
    fontLine->addWidget(fontButton_);
    // Spans columns 1 to 3, under the three text fields, and leaves column 4 to the check box, in
    // line with the two rule boxes.
    fields->addLayout(fontLine, 3, 1, 1, 3);
    fields->addWidget(asText_, 3, 4);

    auto* top = new QHBoxLayout;
    top->addWidget(marginsFrame);
    auto* right = new QVBoxLayout;
    right->addWidget(printer_, 0, Qt::AlignLeft);
    right->addWidget(lineNumbers_);
    right->addWidget(wrapLines_);
    right->addStretch();
    top->addLayout(right, 1);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addLayout(top);
    page->addWidget(fieldsFrame);
    page->addStretch();

    // The page takes the focus at its left margin (Print Setup opens there).
    setFocusProxy(margins_[0]);
    // The font dialog sits behind a replaceable member, so a caller can put another chooser in its
    // place. No value means that the user cancelled.
    chooseFont = [](QWidget* parent, const QFont& initial) -> std::optional<QFont> {
        bool ok = false;
        const QFont font =
            QFontDialog::getFont(&ok, initial, parent, QString(), QFontDialog::ScalableFonts);
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
    // The callback is looked up at the click, so it can be set after the page is made; show() has
    // to run after that for the button to be enabled.
    connect(printer_, &QPushButton::clicked, this, [this] {
        if (printerSetup)
            printerSetup(window());
    });
    connect(fontButton_, &QPushButton::clicked, this, &PrintingPage::chooseHeaderFont);
    // Connected to clicked, not toggled: setHeaderFontText() ticks and unticks this box itself,
    // and with toggled that would call asTextClicked() again and could open the font dialog
    // unasked.
    connect(asText_, &QCheckBox::clicked, this, &PrintingPage::asTextClicked);
}

void PrintingPage::load(const SettingsStore& settings) {
    show(readPrintOptions(settings));
}

void PrintingPage::show(const PrintOptions& o) {
    const double margins[] = {o.marginLeft, o.marginRight, o.marginTop, o.marginBottom};
    for (int i = 0; i < 4; ++i)
        margins_[i]->setText(marginText(margins[i]));
    // Any value but 0 counts as on; options() gives back 1 for it.
    lineNumbers_->setChecked(o.lineNumbers != 0);
    wrapLines_->setChecked(o.wrapLines != 0);
    headerLine_->setChecked(o.headerLine != 0);
    footerLine_->setChecked(o.footerLine != 0);
    for (int i = 0; i < 3; ++i) {
        header_[i]->setText(o.header[i]);
        footer_[i]->setText(o.footer[i]);
    }
    // The stored font is parsed and written out again, so the label shows it in the form that
    // headerFontSetting() gives. A setting that does not parse leaves the label empty and the "as
    // text" box ticked.
    const std::optional<TextFont> font = parseHeaderFont(o.headerFont);
    setHeaderFontText(font ? headerFontSetting(font->name, font->size) : QString());
    printer_->setEnabled(bool(printerSetup));
}

// Starts from a default PrintOptions and reads the controls as they are now, without touching the
// store. Spaces around the header and footer texts are dropped.
PrintOptions PrintingPage::options() const {
    PrintOptions o;
    double* margins[] = {&o.marginLeft, &o.marginRight, &o.marginTop, &o.marginBottom};
    for (int i = 0; i < 4; ++i)
        *margins[i] = marginFromText(margins_[i]->text());
    o.lineNumbers = lineNumbers_->isChecked() ? 1 : 0;
    o.wrapLines = wrapLines_->isChecked() ? 1 : 0;
    o.headerLine = headerLine_->isChecked() ? 1 : 0;
    o.footerLine = footerLine_->isChecked() ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
        o.header[i] = header_[i]->text().trimmed();
        o.footer[i] = footer_[i]->text().trimmed();
    }
    o.headerFont = headerFontText();
    return o;
}

void PrintingPage::save(SettingsStore& settings) const {
    writePrintOptions(settings, options());
}

QString PrintingPage::headerFontText() const {
    return headerFont_->text();
}

// The one place that sets the label, so that the box is ticked exactly when there is no font.
void PrintingPage::setHeaderFontText(const QString& text) {
    headerFont_->setText(text);
    asText_->setChecked(text.isEmpty());
}

// The dialog opens on the font shown, or on the page's own font when the header uses the text's.
void PrintingPage::chooseHeaderFont() {
    QFont initial = font();
    const QString shown = headerFontText();
    if (!shown.isEmpty()) {
        const qsizetype comma = shown.indexOf(QLatin1Char(','));
        // "Serif,12" gives the family "Serif" and the size 12. Without a comma, left(-1) returns
        // the whole string as the family, and the size 0 leaves the page font's size in place.
        initial.setFamily(shown.left(comma).trimmed());
        const double size = comma < 0 ? 0 : leadingNumber(QStringView(shown).mid(comma + 1));
        if (size >= 1)
            initial.setPointSizeF(std::min<double>(size, MaxHeaderFontSize));
    }
    const std::optional<QFont> chosen = chooseFont ? chooseFont(window(), initial) : std::nullopt;
    // No choice means no header font: the label is emptied and the "as text" box ticked, so a user
    // who unticked the box and then cancelled finds it ticked again.
    if (!chosen) {
        setHeaderFontText(QString());
        return;
    }
    // The header takes at most 20 points.
    const double points = chosen->pointSizeF() > 0 ? chosen->pointSizeF() : 10;
    // A font set in pixels reports a point size of -1, and 10 stands in for it. The size is then
    // rounded to whole points and held between 1 and 20: 10.5 becomes 11, and 26 becomes 20.
    const int size = std::clamp(int(std::lround(points)), 1, MaxHeaderFontSize);
    setHeaderFontText(headerFontSetting(chosen->family(), size));
}

// Ticking drops the font. Unticking needs one to show, so it asks for it when the label is empty.
void PrintingPage::asTextClicked(bool ticked) {
    if (ticked)
        setHeaderFontText(QString());
    else if (headerFontText().isEmpty())
        chooseHeaderFont();
}

} // namespace zentrel
