// Message styles, button results, dialog placement and file filter conversion.
#include "base/dialog_placement.h"
#include "base/file_dialog_filter.h"
#include "base/message_style.h"
#include "base/user_prompts.h"

#include <gtest/gtest.h>

using namespace zentrel;
using B = MessageButton;
using I = MessageIcon;

namespace {

// The name becomes the suffix of the generated test's name, so it has to be unique in the table
// and made of letters, digits and underscores only.
struct StyleCase {
    const char* name;
    int style;
    MessageStyle decoded;
};

// A style is a sum of an icon part and a button part: 51 is 48 (exclamation) plus 3 (Yes, No,
// Cancel), and 36 is 32 (question) plus 4 (Yes, No). The last two buttons of a row are the default
// and the one Escape gives: Cancel where it is offered, No for a plain Yes/No pair, and Ok when it
// stands alone.
const StyleCase styleCases[] = {
    {"critical_ok_16", 16, {I::Critical, {B::Ok}, B::Ok, B::Ok}},
    {"critical_yes_no_20", 20, {I::Critical, {B::Yes, B::No}, B::Yes, B::No}},
    {"question_yes_no_36", 36, {I::Question, {B::Yes, B::No}, B::Yes, B::No}},
    {"exclamation_ok_48", 48, {I::Exclamation, {B::Ok}, B::Ok, B::Ok}},
    {"exclamation_yes_no_cancel_51",
     51,
     {I::Exclamation, {B::Yes, B::No, B::Cancel}, B::Yes, B::Cancel}},
    {"exclamation_yes_no_52", 52, {I::Exclamation, {B::Yes, B::No}, B::Yes, B::No}},
    {"information_ok_64", 64, {I::Information, {B::Ok}, B::Ok, B::Ok}},
    {"critical_retry_cancel_21", 21, {I::Critical, {B::Retry, B::Cancel}, B::Retry, B::Cancel}},
    {"question_ok_cancel_33", 33, {I::Question, {B::Ok, B::Cancel}, B::Ok, B::Cancel}},
    {"no_icon_ok_0", 0, {I::None, {B::Ok}, B::Ok, B::Ok}},
    {"bare_yes_no_keeps_its_buttons", 4, {I::None, {B::Yes, B::No}, B::Yes, B::No}},
};

class MessageStyleRows : public ::testing::TestWithParam<StyleCase> {};

// The fields are compared one by one, so a failing row shows which part of the style was decoded
// wrongly.
TEST_P(MessageStyleRows, IconButtonsDefaultAndEscape) {
    const MessageStyle decoded = decodeMessageStyle(GetParam().style);
    const MessageStyle& want = GetParam().decoded;
    EXPECT_EQ(decoded.icon, want.icon);
    EXPECT_EQ(decoded.buttons, want.buttons);
    EXPECT_EQ(decoded.defaultButton, want.defaultButton);
    EXPECT_EQ(decoded.cancelButton, want.cancelButton);
}

INSTANTIATE_TEST_SUITE_P(Rows, MessageStyleRows, ::testing::ValuesIn(styleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both flags must be true before No turns into NoToAll; with either one false the answer stays a
// plain No.
TEST(MessageResult, NoBecomesNoToAllOnlyWithShiftAloneDuringCloseAll) {
    EXPECT_EQ(messageResult(B::No, true, true), answer::NoToAll);
    EXPECT_EQ(messageResult(B::No, false, true), answer::No);
    EXPECT_EQ(messageResult(B::No, true, false), answer::No);
    EXPECT_EQ(messageResult(B::Yes, true, true), answer::Yes) << "only No has a to-all form";
    EXPECT_EQ(messageResult(B::Retry, false, false), answer::Retry);
    EXPECT_EQ(messageResult(B::Cancel, false, false), answer::Cancel);
    EXPECT_EQ(messageResult(B::Ok, false, false), answer::Ok);
}

TEST(DialogPosition, CentredOnScreenOrMainWindowOrWhereAsked) {
    // Centring halves the space left over: (1920 - 400) / 2 = 760 across and (1080 - 200) / 2 =
    // 440 down.
    const DialogPlacement onScreen{0, QRect(0, 0, 1920, 1080), QRect(960, 100, 900, 800)};
    EXPECT_EQ(dialogPosition(QSize(400, 200), onScreen), QPoint(760, 440));

    DialogPlacement onMain = onScreen;
    onMain.centerDialogs = 1;
    EXPECT_EQ(dialogPosition(QSize(400, 200), onMain), QPoint(960 + 250, 100 + 300))
        << "main window on the right half: the dialog opens over it";

    EXPECT_EQ(dialogPosition(QSize(400, 200), onMain, QPoint(0, 30)), QPoint(0, 30))
        << "one non-zero coordinate is a requested position";

    // The screen starts at x = 1920, so its origin has to be added to the centred offset (1280 -
    // 280) / 2 = 500. Without it the dialog would land on the first screen. The main window
    // rectangle can stay empty because centring over it is off.
    const DialogPlacement secondScreen{0, QRect(1920, 0, 1280, 1024), {}};
    EXPECT_EQ(dialogPosition(QSize(280, 24), secondScreen), QPoint(1920 + 500, 500));
}

struct FilterCase {
    const char* name;
    const char* filter;
    QStringList qt;
};

// Fields alternate between description and patterns. Semicolons turn into spaces, and "*.*" turns
// into "*", since Qt would match "*.*" only against names with a dot. A pattern list already in
// the description is not doubled.
const FilterCase filterCases[] = {
    {"pairs", "Text files|*.txt|Batch files|*.bat", {"Text files (*.txt)", "Batch files (*.bat)"}},
    {"several_patterns", "Web pages|*.htm;*.html", {"Web pages (*.htm *.html)"}},
    {"all_files_without_dot", "All files (*.*)|*.*", {"All files (*)"}},
    {"description_with_its_patterns", "Text (*.txt)|*.txt", {"Text (*.txt)"}},
    {"odd_trailing_field_ignored", "Text|*.txt|Dangling", {"Text (*.txt)"}},
    {"empty", "", {}},
};

class FilterRows : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterRows, QtNameFilters) {
    EXPECT_EQ(qtNameFilters(GetParam().filter), GetParam().qt);
}

INSTANTIATE_TEST_SUITE_P(Rows, FilterRows, ::testing::ValuesIn(filterCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
