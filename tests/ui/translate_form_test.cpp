// TranslateForm by tag on real widgets, and the message box in another language.
#include "base/language_strings.h"
#include "base/message_style.h"
#include "base/user_prompts.h"
#include "ui/message_box.h"
#include "ui/translate_form.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace zentrel;

// The id looked up is the element's tag plus a base set by its kind: 1000 for the window title,
// 5000 for menu items, 10000 for controls, 15000 for tabs and 20000 for toolbar buttons. So tag 22
// on the form finds 1022, and tag 10 on the Ok button finds 10010.
TEST(TranslateForm, EveryKindOfElementTakesItsId) {
    LanguageStrings strings;
    strings.set(1022, QStringLiteral("Idi na"));
    strings.set(25211, QStringLiteral("Razlikuj velika i mala slova"));
    strings.set(10010, QStringLiteral("&U redu"));
    strings.set(10005, QStringLiteral("Oznaka"));
    strings.set(10007, QStringLiteral("Okvir"));
    strings.set(5002, QStringLiteral("&Novi"));
    strings.set(15001, QStringLiteral("Knjižnice"));
    strings.set(15004, QStringLiteral("Općenito"));
    strings.set(20002, QStringLiteral("Novi"));
    strings.set(10011, QString()); // empty: the designed caption stays

    QDialog form;
    form.setWindowTitle(QStringLiteral("Go To"));
    form.setProperty(TagProperty, 22);
    auto* check = new QCheckBox(QStringLiteral("Match case"), &form);
    // This tag is already a full id, so it is looked up as it stands. With the base for controls
    // added it would be 35211, which has no text here.
    check->setProperty(TagProperty, 25211);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), &form);
    ok->setProperty(TagProperty, 10);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &form);
    cancel->setProperty(TagProperty, 11);
    // Has no tag, so its caption must come through unchanged.
    auto* untagged = new QPushButton(QStringLiteral("&Help"), &form);
    auto* label = new QLabel(QStringLiteral("Label"), &form);
    label->setProperty(TagProperty, 5);
    auto* frame = new QGroupBox(QStringLiteral("Frame"), &form);
    frame->setProperty(TagProperty, 7);
    auto* menu = new QMenu(QStringLiteral("Menu"), &form);
    QAction* item = menu->addAction(QStringLiteral("&New"));
    // The toolbar button below carries the same tag 2. Only the base tells them apart: 5002 here,
    // 20002 there.
    item->setProperty(TagProperty, 2);
    auto* resource = new QTabWidget(&form);
    // This object name is what sets the strip apart from the other one, whose texts become
    // captions.
    resource->setObjectName(QStringLiteral("ts"));
    resource->addTab(new QWidget, QStringLiteral("Libraries"));
    // Tabs are not tagged one by one: the strip holds a list of tags, where entry 0 belongs to tab
    // 0.
    resource->setProperty(TabTagsProperty, QVariantList{1});
    auto* pages = new QTabWidget(&form);
    pages->addTab(new QWidget, QStringLiteral("General"));
    pages->setProperty(TabTagsProperty, QVariantList{4});
    auto* toolbar = new QToolBar(&form);
    QAction* button = toolbar->addAction(QStringLiteral("New"));
    button->setProperty(TagProperty, 2);
    button->setToolTip(QStringLiteral("New"));

    translateForm(&form, strings);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Idi na"));
    EXPECT_EQ(check->text(), QStringLiteral("Razlikuj velika i mala slova"));
    EXPECT_EQ(ok->text(), QStringLiteral("&U redu"));
    EXPECT_EQ(cancel->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(untagged->text(), QStringLiteral("&Help"));
    EXPECT_EQ(label->text(), QStringLiteral("Oznaka"));
    EXPECT_EQ(frame->title(), QStringLiteral("Okvir"));
    EXPECT_EQ(item->text(), QStringLiteral("&Novi"));
    // The resource pane's strip takes the text as the tab's tooltip, any other as its caption.
    EXPECT_EQ(resource->tabText(0), QStringLiteral("Libraries"));
    EXPECT_EQ(resource->tabToolTip(0), QStringLiteral("Knjižnice"));
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Općenito"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Novi"));
    EXPECT_EQ(button->text(), QStringLiteral("New")); // toolbar tags are not menu tags
}

// The buttons must be measured after translation, so the box is translated first and laid out
// second.
TEST(TranslateForm, TranslatedMessageBoxButtonsFitTheirCaptions) {
    LanguageStrings strings;
    strings.set(10026, QStringLiteral("&Da"));
    strings.set(10027, QStringLiteral("&Ne"));
    // Far longer than the English caption, so a width kept from that one would be too small.
    strings.set(10011, QStringLiteral("&Odustani od svega ovoga sada"));
    MessageBoxOptions options;
    // Holds the strings by reference, so they must outlive the options and every call made through
    // them.
    options.dialog.translate = [&](QWidget* form) { translateForm(form, strings); };
    MessageBox box(QStringLiteral("Dokument:1 je promijenjen."),
                   style::Exclamation + style::YesNoCancel, options);
    options.dialog.translate(&box);
    box.layOut();
    QPushButton* cancel = box.button(MessageButton::Cancel);
    EXPECT_EQ(box.button(MessageButton::Yes)->text(), QStringLiteral("&Da"));
    EXPECT_EQ(cancel->text(), QStringLiteral("&Odustani od svega ovoga sada"));
    EXPECT_GE(cancel->width(), cancel->sizeHint().width());
    // Widening the button alone is not enough: its right edge must also stay within the width of
    // the box.
    EXPECT_LE(cancel->geometry().right(), box.width());
}
