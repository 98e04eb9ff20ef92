// The Preferences dialog's View, Document defaults, Spelling and Printing pages.
#include "base/text_catalogue.h"
#include "prefs/ui/preferences_dialog.h"
#include "ui/number_box.h"
#include "ui/tool_dialog_parts.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace zentrel {

using namespace tool_dialog;

namespace {

template <typename W> W* named(const char* name, QWidget* parent) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLineEdit* smallBox(const char* name, int characters, QWidget* parent) {
    auto* box = named<QLineEdit>(name, parent);
    box->setMaxLength(characters);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(characters + 2, u'0')) + 12);
    return box;
}

} // namespace

QWidget* PreferencesDialog::buildView() {
    auto* page = named<QWidget>("Picture1_5", this);
    toolbar_ = captioned<QCheckBox>("chkToolbar", text::PrefsToolbar, page);
    regularButtons_ = captioned<QCheckBox>("chkRegularButtons", text::PrefsRegularButtons, page);
    statusBar_ = captioned<QCheckBox>("chkStatusbar", text::PrefsStatusBar, page);
    curPos_ = captioned<QCheckBox>("chkCurPos", text::PrefsShowPosition, page);
    documentTabs_ = captioned<QCheckBox>("chkDocumentTabs", text::PrefsDocumentTabs, page);
    fullPath_ = captioned<QCheckBox>("chkFullPathInTitleBar", text::PrefsFullPathInTitle, page);
    minimizeAfterLast_ =
        captioned<QCheckBox>("chkMinimizeAfterLastClose", text::PrefsMinimizeAfterLast, page);
    favoritesFullPath_ =
        captioned<QCheckBox>("chkFavoritesFullPath", text::PrefsFavoritesFullPath, page);
    macroStopRedraw_ = captioned<QCheckBox>("chkMacroStopRedraw", text::PrefsMacroStopRedraw, page);
    recentFiles_ = smallBox("txtNumRecentFiles", 1, page);
    makeNumberBox(recentFiles_, c_.beep);
    connect(statusBar_, &QCheckBox::toggled, curPos_, &QWidget::setEnabled);
    auto* center = captioned<QGroupBox>("fraCenter", text::PrefsCenterFrame, page);
    centerScreen_ = captioned<QRadioButton>("optCenterForm_0", text::PrefsCenterScreen, center);
    centerMain_ = captioned<QRadioButton>("optCenterForm_1", text::PrefsCenterMainWindow, center);
    auto* cl = new QHBoxLayout(center);
    cl->addWidget(centerScreen_);
    cl->addWidget(centerMain_);

    auto* g = new QGridLayout(page);
    g->addWidget(toolbar_, 0, 0);
    g->addWidget(regularButtons_, 1, 0);
    g->addWidget(statusBar_, 2, 0);
    g->addWidget(curPos_, 3, 0);
    g->addWidget(documentTabs_, 4, 0);
    g->addWidget(fullPath_, 0, 1);
    g->addWidget(minimizeAfterLast_, 1, 1);
    g->addWidget(favoritesFullPath_, 2, 1);
    g->addWidget(macroStopRedraw_, 3, 1);
    auto* recent = new QHBoxLayout;
    auto* recentLabel = captioned<QLabel>("lblNumRecentFiles", text::PrefsRecentFiles, page);
    recentLabel->setBuddy(recentFiles_);
    recent->addWidget(recentLabel);
    recent->addWidget(recentFiles_);
    recent->addStretch();
    g->addLayout(recent, 4, 1);
    g->addWidget(center, 5, 0, 1, 2);
    g->setRowStretch(6, 1);
    return page;
}

QWidget* PreferencesDialog::buildDocument() {
    auto* page = named<QWidget>("Picture1_6", this);
    wrap_ = captioned<QCheckBox>("chkWrap", text::PrefsWrap, page);
    fontText_ = named<QLabel>("pnlFont", page);
    fontText_->setFrameShape(QFrame::Panel);
    fontText_->setFrameShadow(QFrame::Sunken);
    fontText_->setMinimumWidth(260);
    auto* chooseFont = browseButton("cmdFont", page);
    connect(chooseFont, &QPushButton::clicked, this, [this] {
        bool chosen = false;
        QFont preset = fontName_.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                           : QFont(fontName_);
        preset.setPointSize(std::max(1, fontSize_));
        const QFont font = QFontDialog::getFont(&chosen, preset, this);
        if (!chosen)
            return;
        fontName_ = font.family();
        fontSize_ = std::max(1, int(std::lround(font.pointSizeF())));
        fontBold_ = font.bold();
        fontItalic_ = font.italic();
        showFontText();
    });
    auto* indent = captioned<QGroupBox>("fraIndent", text::PrefsIndentFrame, page);
    autoIndent_ = captioned<QCheckBox>("chkAutoIndent", text::PrefsAutoIndent, indent);
    indentAmount_ = smallBox("txtAutoIndent", 2, indent);
    makeNumberBox(indentAmount_, c_.beep);
    indentTabs_ = captioned<QRadioButton>("optAutoIndent_1", text::PrefsTabs, indent);
    indentSpaces_ = captioned<QRadioButton>("optAutoIndent_0", text::PrefsSpaces, indent);
    auto* il = new QGridLayout(indent);
    il->addWidget(autoIndent_, 0, 0, 1, 3);
    il->addWidget(indentAmount_, 1, 0);
    il->addWidget(indentTabs_, 1, 1);
    il->addWidget(indentSpaces_, 1, 2);
    tabSize_ = smallBox("txtTabSize", 2, page);
    makeNumberBox(tabSize_, c_.beep);

    auto* g = new QGridLayout(page);
    g->addWidget(wrap_, 0, 0, 1, 3);
    auto* fontLabel = captioned<QLabel>("lblFont", text::PrefsDefaultFont, page);
    fontLabel->setBuddy(chooseFont);
    g->addWidget(fontLabel, 1, 0, 1, 3);
    g->addWidget(fontText_, 2, 0, 1, 2);
    g->addWidget(chooseFont, 2, 2);
    g->addWidget(indent, 3, 0, 1, 3);
    auto* tabLabel = captioned<QLabel>("lblTabSize", text::PrefsTabSize, page);
    tabLabel->setBuddy(tabSize_);
    auto* tabRow = new QHBoxLayout;
    tabRow->addWidget(tabLabel);
    tabRow->addWidget(tabSize_);
    tabRow->addStretch();
    g->addLayout(tabRow, 4, 0, 1, 3);
    g->setRowStretch(5, 1);
    return page;
}

QWidget* PreferencesDialog::buildSpelling() {
    auto* page = named<QWidget>("Picture1_7", this);
    auto* ignore = captioned<QGroupBox>("fraIgnore", text::SpellingIgnoreFrame, page);
    ignoreFullCaps_ = captioned<QCheckBox>("chkIgnoreFullCaps", text::SpellingFullCaps, ignore);
    ignorePartialNums_ =
        captioned<QCheckBox>("chkIgnorePartialNums", text::SpellingPartialNumbers, ignore);
    auto* il = new QVBoxLayout(ignore);
    il->addWidget(ignoreFullCaps_);
    il->addWidget(ignorePartialNums_);
    auto* v = new QVBoxLayout(page);
    v->addWidget(ignore);
    v->addStretch();
    return page;
}

QWidget* PreferencesDialog::buildPrinting() {
    auto* page = named<QWidget>("Picture1_8", this);
    auto* frame = captioned<QGroupBox>("fraMargins", text::PrintMarginsFrame, page);
    auto* mg = new QGridLayout(frame);
    const text::Id marginIds[] = {text::PrintLeft, text::PrintRight, text::PrintTop,
                                  text::PrintBottom};
    const char* marginNames[] = {"txtPrintMargins_1", "txtPrintMargins_2", "txtPrintMargins_3",
                                 "txtPrintMargins_4"};
    for (int i = 0; i < 4; ++i) {
        margins_[size_t(i)] = smallBox(marginNames[i], 4, frame);
        auto* l = captioned<QLabel>("lblMargin", marginIds[i], frame);
        l->setBuddy(margins_[size_t(i)]);
        mg->addWidget(l, i / 2, (i % 2) * 2);
        mg->addWidget(margins_[size_t(i)], i / 2, (i % 2) * 2 + 1);
    }
    printLineNumbers_ =
        captioned<QCheckBox>("chkPrintLineNumbers", text::PrintLineNumbersBox, page);
    printWrap_ = captioned<QCheckBox>("chkPrintWrapLines", text::PrintWrapLinesBox, page);

    auto* hf = captioned<QGroupBox>("fraHeaderFooter", text::PrintHeaderFooterFrame, page);
    auto* hg = new QGridLayout(hf);
    hg->addWidget(captioned<QLabel>("lblLeft", text::PrefsColumnLeft, hf), 0, 1);
    hg->addWidget(captioned<QLabel>("lblCenter", text::PrintCenter, hf), 0, 2);
    hg->addWidget(captioned<QLabel>("lblRight", text::PrefsColumnRight, hf), 0, 3);
    hg->addWidget(captioned<QLabel>("lblHeader", text::PrintHeaderRow, hf), 1, 0);
    hg->addWidget(captioned<QLabel>("lblFooter", text::PrintFooterRow, hf), 2, 0);
    for (int i = 0; i < 3; ++i) {
        header_[size_t(i)] = named<QLineEdit>("txtPrintHeaderText", hf);
        footer_[size_t(i)] = named<QLineEdit>("txtPrintFooterText", hf);
        header_[size_t(i)]->setMaxLength(32);
        footer_[size_t(i)]->setMaxLength(32);
        hg->addWidget(header_[size_t(i)], 1, i + 1);
        hg->addWidget(footer_[size_t(i)], 2, i + 1);
    }
    headerLine_ = captioned<QCheckBox>("chkPrintHedLine", text::PrintRuleBox, hf);
    footerLine_ = captioned<QCheckBox>("chkPrintFotLine", text::PrintRuleBox, hf);
    hg->addWidget(headerLine_, 1, 4);
    hg->addWidget(footerLine_, 2, 4);
    hg->addWidget(captioned<QLabel>("lblFont", text::PrefsFontLabelCaption, hf), 3, 0);
    headerFont_ = named<QLabel>("lblPrintHedFont", hf);
    headerFont_->setFrameShape(QFrame::Panel);
    headerFont_->setFrameShadow(QFrame::Sunken);
    hg->addWidget(headerFont_, 3, 1, 1, 2);
    auto* chooseHeaderFont = browseButton("cmdPrintSetFont", hf);
    hg->addWidget(chooseHeaderFont, 3, 3);
    headerAsText_ = captioned<QCheckBox>("chkPrintHedFontAsText", text::PrintFontAsText, hf);
    hg->addWidget(headerAsText_, 3, 4);
    auto pickHeaderFont = [this] {
        bool chosen = false;
        QFont preset;
        const QString shown = headerFont_->text();
        if (const qsizetype comma = shown.indexOf(QLatin1Char(',')); comma > 0) {
            preset.setFamily(shown.left(comma).trimmed());
            preset.setPointSize(std::clamp(int(boxNumber(shown.mid(comma + 1))), 1, 20));
        }
        const QFont font = QFontDialog::getFont(&chosen, preset, this);
        if (!chosen) {
            headerFont_->clear();
        } else {
            // Headers are limited to 20 points.
            const int size = std::clamp(int(std::lround(font.pointSizeF())), 1, 20);
            headerFont_->setText(font.family() + QStringLiteral(", ") + QString::number(size));
        }
        headerAsText_->setChecked(headerFont_->text().isEmpty());
    };
    connect(chooseHeaderFont, &QPushButton::clicked, this, pickHeaderFont);
    connect(headerAsText_, &QCheckBox::clicked, this, [this, pickHeaderFont](bool on) {
        if (on)
            headerFont_->clear();
        else if (headerFont_->text().isEmpty())
            pickHeaderFont();
    });

    auto* g = new QGridLayout(page);
    g->addWidget(frame, 0, 0, 2, 1);
    g->addWidget(printLineNumbers_, 0, 1);
    g->addWidget(printWrap_, 1, 1);
    g->addWidget(hf, 2, 0, 1, 2);
    g->setRowStretch(3, 1);
    return page;
}

void PreferencesDialog::showFontText() {
    // No name stored: documents get the desktop's fixed-width font, so that is what shows.
    const QString name = fontName_.isEmpty()
                             ? QFontDatabase::systemFont(QFontDatabase::FixedFont).family()
                             : fontName_;
    QString shown =
        name + QStringLiteral(", ") + QString::number(fontSize_) + text(text::PrefsPoints);
    if (fontBold_)
        shown += text(text::PrefsBold);
    if (fontItalic_)
        shown += text(text::PrefsItalic);
    fontText_->setText(shown);
}

void PreferencesDialog::loadSecondPages() {
    const PreferencePages& p = loaded_;
    const ViewPage& v = p.view;
    toolbar_->setChecked(v.toolbar);
    regularButtons_->setChecked(v.regularButtons);
    statusBar_->setChecked(v.statusBar);
    curPos_->setChecked(v.showPosition);
    curPos_->setEnabled(v.statusBar);
    documentTabs_->setChecked(v.documentTabs);
    fullPath_->setChecked(v.fullPathInTitleBar);
    minimizeAfterLast_->setChecked(v.minimizeAfterLastClose);
    favoritesFullPath_->setChecked(v.favoritesFullPath);
    macroStopRedraw_->setChecked(v.macroStopRedraw);
    recentFiles_->setText(v.numRecentFiles);
    (v.centerDialogs == 0 ? centerScreen_ : centerMain_)->setChecked(true);

    const DocumentPage& d = p.document;
    wrap_->setChecked(d.wrap);
    fontName_ = d.fontName;
    fontSize_ = d.fontSize;
    fontBold_ = d.bold;
    fontItalic_ = d.italic;
    showFontText();
    autoIndent_->setChecked(d.autoIndent);
    indentAmount_->setText(d.indentAmount);
    (d.indentWithSpaces ? indentSpaces_ : indentTabs_)->setChecked(true);
    tabSize_->setText(d.tabSize);

    ignoreFullCaps_->setChecked(p.spelling.ignoreFullCaps);
    ignorePartialNums_->setChecked(p.spelling.ignorePartialNumbers);

    const PrintingPage& r = p.printing;
    for (size_t i = 0; i < 4; ++i)
        margins_[i]->setText(r.margins[i]);
    printLineNumbers_->setChecked(r.lineNumbers);
    printWrap_->setChecked(r.wrapLines);
    headerLine_->setChecked(r.headerLine);
    footerLine_->setChecked(r.footerLine);
    for (size_t i = 0; i < 3; ++i) {
        header_[i]->setText(r.header[i]);
        footer_[i]->setText(r.footer[i]);
    }
    headerFont_->setText(r.headerFont);
    headerAsText_->setChecked(r.headerFont.isEmpty());
}

void PreferencesDialog::storeSecondPages(PreferencePages& p) const {
    ViewPage& v = p.view;
    v.toolbar = toolbar_->isChecked();
    v.regularButtons = regularButtons_->isChecked();
    v.statusBar = statusBar_->isChecked();
    v.showPosition = curPos_->isChecked();
    v.documentTabs = documentTabs_->isChecked();
    v.fullPathInTitleBar = fullPath_->isChecked();
    v.minimizeAfterLastClose = minimizeAfterLast_->isChecked();
    v.favoritesFullPath = favoritesFullPath_->isChecked();
    v.macroStopRedraw = macroStopRedraw_->isChecked();
    v.numRecentFiles = recentFiles_->text();
    v.centerDialogs = centerScreen_->isChecked() ? 0 : 1;

    DocumentPage& d = p.document;
    d.wrap = wrap_->isChecked();
    d.fontName = fontName_;
    d.fontSize = fontSize_;
    d.bold = fontBold_;
    d.italic = fontItalic_;
    d.autoIndent = autoIndent_->isChecked();
    d.indentAmount = indentAmount_->text();
    d.indentWithSpaces = indentSpaces_->isChecked();
    d.tabSize = tabSize_->text();

    p.spelling.ignoreFullCaps = ignoreFullCaps_->isChecked();
    p.spelling.ignorePartialNumbers = ignorePartialNums_->isChecked();

    PrintingPage& r = p.printing;
    for (size_t i = 0; i < 4; ++i)
        r.margins[i] = margins_[i]->text();
    r.lineNumbers = printLineNumbers_->isChecked();
    r.wrapLines = printWrap_->isChecked();
    r.headerLine = headerLine_->isChecked();
    r.footerLine = footerLine_->isChecked();
    for (size_t i = 0; i < 3; ++i) {
        r.header[i] = header_[i]->text();
        r.footer[i] = footer_[i]->text();
    }
    r.headerFont = headerFont_->text();
}

} // namespace zentrel
