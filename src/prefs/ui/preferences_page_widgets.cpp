// The Preferences dialog's View and Document defaults pages.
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
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace zentrel {

using namespace tool_dialog;

namespace {

// Builds the widgets of the View and Document defaults pages and moves values between them and the
// page structs. The build methods create the boxes, loadSecondPages fills them from loaded_, and
// storeSecondPages reads them back into the pages it is given. Both use the widget pointers
// unchecked, so the pages, including the Associations list made elsewhere, must be built first.
// The document font has no input widget: its name, size and styles live in members, and the label
// merely shows them.
QLineEdit* smallBox(const char* name, int characters, QWidget* parent) {
    auto* box = named<QLineEdit>(name, parent);
    box->setMaxLength(characters);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(characters + 2, u'0')) + 12);
    return box;
}

} // namespace

// Creates the View page with its boxes still unset; loadSecondPages gives them their values. The
// grid has two columns of check boxes, with the recent files row at the foot of the second and the
// centering group spanning both below.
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
    // One character at most, so the count of recent files cannot go above 9.
    recentFiles_ = smallBox("txtNumRecentFiles", 1, page);
    makeNumberBox(recentFiles_, c_.beep);
    // The position is part of the status bar choice: switching the bar off greys this box but
    // keeps its tick, so switching it on again brings the earlier choice back.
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

// Creates the Document defaults page. The font button changes just the font members and the label;
// nothing reaches the settings until storeSecondPages copies those members out.
QWidget* PreferencesDialog::buildDocument() {
    auto* page = named<QWidget>("Picture1_7", this);
    wrap_ = captioned<QCheckBox>("chkWrap", text::PrefsWrap, page);
    fontText_ = named<QLabel>("pnlFont", page);
    fontText_->setFrameShape(QFrame::Panel);
    fontText_->setFrameShadow(QFrame::Sunken);
    fontText_->setMinimumWidth(260);
    auto* chooseFont = browseButton("cmdFont", page);
    connect(chooseFont, &QPushButton::clicked, this, [this] {
        bool chosen = false;
        // An empty name means no font was stored, so the picker starts from the desktop's
        // fixed-width font, the same one showFontText names.
        QFont preset = fontName_.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                           : QFont(fontName_);
        // Qt needs a point size above zero, so a stored 0 is offered as 1.
        preset.setPointSize(std::max(1, fontSize_));
        const QFont font = QFontDialog::getFont(&chosen, preset, this);
        // On Cancel the members and the label stay as they were.
        if (!chosen)
            return;
        fontName_ = font.family();
        // The size is kept as a whole number, halves rounding up: 10.5 becomes 11. A font sized in
        // pixels reports -1 here, which the lower bound turns into 1.
        fontSize_ = std::max(1, int(std::lround(font.pointSizeF())));
        fontBold_ = font.bold();
        fontItalic_ = font.italic();
        showFontText();
    });
    auto* indent = captioned<QGroupBox>("fraIndent", text::PrefsIndentFrame, page);
    autoIndent_ = captioned<QCheckBox>("chkAutoIndent", text::PrefsAutoIndent, indent);
    indentAmount_ = smallBox("txtAutoIndent", 2, indent);
    makeNumberBox(indentAmount_, c_.beep);
    // The two buttons share the group box as parent, which makes them exclude each other without a
    // button group.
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

// Writes the font members to the label as name, size, then the style words. "Courier" at 10, bold,
// gives "Courier, 10", the points text and the bold text. No blanks are added between these, so
// the catalogue texts must bring their own.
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

// Fills the widgets from loaded_, which stays unchanged. Meant to run once per dialog, since the
// association rows are added to whatever the list already holds.
void PreferencesDialog::loadSecondPages() {
    const PreferencePages& p = loaded_;
    const ViewPage& v = p.view;
    toolbar_->setChecked(v.toolbar);
    regularButtons_->setChecked(v.regularButtons);
    statusBar_->setChecked(v.statusBar);
    curPos_->setChecked(v.showPosition);
    // Needed besides the connection in buildView: toggled fires only on a change, so a status bar
    // box that was unticked and stays so would leave this one enabled.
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
    // Must follow the four font assignments above, as the label is built from them.
    showFontText();
    autoIndent_->setChecked(d.autoIndent);
    indentAmount_->setText(d.indentAmount);
    (d.indentWithSpaces ? indentSpaces_ : indentTabs_)->setChecked(true);
    tabSize_->setText(d.tabSize);

    for (const Association& a : p.associations.entries)
        associations_->addItem(a.extension + u'\t' + a.description);
}

// Copies the widgets into p without checking them; number boxes go over as the text typed.
// Disabled boxes are saved too, so the position choice survives while the status bar is off.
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
    // Only 0 and 1 are written: a loaded value such as 2 shows as the main window choice and is
    // saved as 1.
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

    p.associations.changed = associationsChanged_;
    // p may already hold entries; without clearing, the rows would be appended to them.
    p.associations.entries.clear();
    for (int i = 0; i < associations_->count(); ++i) {
        const QString entry = associations_->item(i)->text();
        // Undoes the join made in loadSecondPages, splitting at the first tab: "txt", tab, "Text
        // file" has its tab at 3, so left(3) is the extension and mid(4) the description. Later
        // tabs stay in the description.
        const qsizetype tab = entry.indexOf(u'\t');
        p.associations.entries.append({entry.left(tab), entry.mid(tab + 1)});
    }
}

} // namespace zentrel
