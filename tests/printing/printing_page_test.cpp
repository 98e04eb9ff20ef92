// The Printing options page: the header font with its "As Text" box and the font dialog's
// answers, the settings it shows again after a save, and a save without edits that writes
// nothing.
#include "printing/ui/printing_page.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

struct Page {
    SettingsStore settings;
    PrintingPage page{nullptr};
    std::optional<QFont> answer;
    int asked = 0;
    QFont offered;

    Page() {
        page.chooseFont = [this](QWidget*, const QFont& initial) {
            ++asked;
            offered = initial;
            return answer;
        };
    }
    QCheckBox* asText() { return page.findChild<QCheckBox*>("chkPrintHedFontAsText"); }
    QLineEdit* margin(int i) {
        return page.findChild<QLineEdit*>(QStringLiteral("txtPrintMargins%1").arg(i));
    }
};

} // namespace

TEST(PrintingPage, HeaderFontAndAsText) {
    Page p;
    p.settings.write(keys::PrintHeaderFont, QStringLiteral(" Serif , 12"));
    p.page.load(p.settings);
    EXPECT_EQ(p.page.headerFontText(), QStringLiteral("Serif, 12"));
    EXPECT_FALSE(p.asText()->isChecked());

    // Ticking "As Text" drops the font; unticking it asks for one, and a cancel ticks it again.
    p.asText()->click();
    EXPECT_EQ(p.page.headerFontText(), QString());
    p.asText()->click();
    EXPECT_EQ(p.asked, 1);
    EXPECT_TRUE(p.asText()->isChecked());
    EXPECT_EQ(p.page.headerFontText(), QString());

    // A chosen font is kept as "name, size", at most 20 points.
    QFont big(QStringLiteral("Serif"));
    big.setPointSize(30);
    p.answer = big;
    p.asText()->click();
    EXPECT_EQ(p.page.headerFontText(), QStringLiteral("Serif, 20"));
    EXPECT_FALSE(p.asText()->isChecked());
    p.page.save(p.settings);
    EXPECT_EQ(p.settings.get(keys::PrintHeaderFont), QStringLiteral("Serif, 20"));

    // The font dialog opens with the font shown.
    QFont small(QStringLiteral("Serif"));
    small.setPointSize(9);
    p.answer = small;
    p.page.findChild<QPushButton*>("cmdPrintSetFont")->click();
    EXPECT_EQ(p.offered.family(), QStringLiteral("Serif"));
    EXPECT_EQ(p.offered.pointSize(), 20);
    EXPECT_EQ(p.page.headerFontText(), QStringLiteral("Serif, 9"));
}

TEST(PrintingPage, MarginsShowWhatWasSavedAndTakeFourCharacters) {
    Page p;
    p.page.load(p.settings);
    EXPECT_EQ(p.margin(1)->text(), QStringLiteral("1"));
    p.margin(1)->setText(QStringLiteral("0.75"));
    p.margin(2)->setText(QStringLiteral("5"));
    p.margin(3)->setText(QStringLiteral("abc"));
    p.margin(4)->setText(QStringLiteral("0.255"));
    EXPECT_EQ(p.margin(4)->text(), QStringLiteral("0.25"));
    p.page.save(p.settings);
    EXPECT_EQ(p.settings.get(keys::PrintMargins), QStringLiteral("0.75/1/1/0.25"));
    Page again;
    again.page.load(p.settings);
    EXPECT_EQ(again.margin(1)->text(), QStringLiteral("0.75"));
    EXPECT_EQ(again.margin(2)->text(), QStringLiteral("1"));
}

TEST(PrintingPage, SaveWritesOnlyWhatChanged) {
    Page p;
    p.settings.saveSetting(QStringLiteral("Print"), QStringLiteral("Margins"),
                           QStringLiteral("0.5/1/1/2"));
    QStringList heard;
    const Subscription listening = p.settings.keyChanged.subscribe(
        [&heard](const QString& section, const QString& key) { heard << section + u'/' + key; });
    p.page.load(p.settings);
    p.page.save(p.settings);
    EXPECT_EQ(heard, QStringList());
    EXPECT_FALSE(p.settings.contains(QStringLiteral("Print"), QStringLiteral("lHeader")));

    // A decimal comma reads as a point; a margin no page holds is one inch.
    const char* margins[] = {"0,5", "5", "-1", "1.25"};
    for (int i = 0; i < 4; ++i)
        p.margin(i + 1)->setText(QLatin1String(margins[i]));
    p.page.findChild<QLineEdit*>("txtPrintHeaderText1")->setText(QStringLiteral("  &F  "));
    p.page.save(p.settings);
    EXPECT_EQ(p.settings.get(keys::PrintMargins), QStringLiteral("0.5/1/1/1.25"));
    EXPECT_EQ(p.settings.get(keys::PrintCHeader), QStringLiteral("&F"));
    EXPECT_EQ(heard,
              (QStringList{QStringLiteral("Print/cHeader"), QStringLiteral("Print/Margins")}));
}
