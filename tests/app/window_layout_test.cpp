// The pane sizer rules, the Resize rule and Window > Widen.
#include "app/window_layout.h"

#include <gtest/gtest.h>

using namespace zentrel;

TEST(WindowLayout, ResourceSizerDrop) {
    // Window 1000 wide, sizer 6: the drop point becomes the pane's inner edge.
    struct Row {
        const char* name;
        PaneSide side;
        int x;
        PaneSide newSide;
        int width;
    };
    // A left pane gets x - 6 and a right pane 1000 - x - 6, so a drop at 400 on the left and one
    // at 600 on the right both give 394. The side changes only when the drop is beyond 500, not on
    // it. The last row would come to 3 - 6 = -3 and is held at 0.
    const Row rows[] = {
        {"right pane dragged wider", PaneSide::Right, 600, PaneSide::Right, 394},
        {"right pane dragged past the middle moves left", PaneSide::Right, 300, PaneSide::Left,
         294},
        {"right pane dropped exactly on the middle stays", PaneSide::Right, 500, PaneSide::Right,
         494},
        {"left pane dragged wider", PaneSide::Left, 400, PaneSide::Left, 394},
        {"left pane dragged past the middle moves right", PaneSide::Left, 800, PaneSide::Right,
         194},
        {"left pane dropped exactly on the middle stays", PaneSide::Left, 500, PaneSide::Left, 494},
        {"a drop closer than the sizer's width gives no width", PaneSide::Right, 3, PaneSide::Left,
         0},
    };
    for (const Row& r : rows) {
        const ResourcePanePlace place = dropResourceSizer(r.side, r.x, 1000, 6);
        EXPECT_EQ(place.side, r.newSide) << r.name;
        EXPECT_EQ(place.width, r.width) << r.name;
    }
}

// The resource sizer keeps 80 from either edge. The results sizer stays between half the height
// and 100 above the bottom, so 100 becomes 400 and 790 becomes 700. The dropped height is what
// remains below the sizer: 800 - 600 - 20 - 3 = 177, and never less than 0.
TEST(WindowLayout, SizersStayOnTheirLines) {
    EXPECT_EQ(confineResourceSizer(10, 1000), 80);
    EXPECT_EQ(confineResourceSizer(990, 1000), 920);
    EXPECT_EQ(confineResourceSizer(500, 1000), 500);
    EXPECT_EQ(confineResourceSizer(30, 100), 50); // too narrow for both margins: the middle
    EXPECT_EQ(confineResultsSizer(100, 800), 400);
    EXPECT_EQ(confineResultsSizer(790, 800), 700);
    EXPECT_EQ(confineResultsSizer(600, 800), 600);
    EXPECT_EQ(droppedResultsHeight(600, 800, 20, 3), 177);
    EXPECT_EQ(droppedResultsHeight(900, 800, 20, 3), 0);
}

// Exactly half is still allowed: 500 of 1000 stays, while 501 is cut to 500.
TEST(WindowLayout, APaneWiderThanHalfTheWindowIsHalved) {
    EXPECT_EQ(resizedPaneWidth(300, 1000), 300);
    EXPECT_EQ(resizedPaneWidth(500, 1000), 500);
    EXPECT_EQ(resizedPaneWidth(501, 1000), 500);
    EXPECT_EQ(resizedPaneWidth(300, 400), 200);
}

// The first flag alone selects Height and the second alone Fill; both together, or the first along
// with the third, go back to Width. Each mode resets only the axis it stretches: Width moves x to
// 0 but keeps y = 30 and the height of 100.
TEST(WindowLayout, Widen) {
    const QRect window(40, 30, 200, 100);
    const QSize inner(800, 500);
    EXPECT_EQ(widenModeFor(false, false, false), WidenMode::Width);
    EXPECT_EQ(widenModeFor(true, false, false), WidenMode::Height);
    EXPECT_EQ(widenModeFor(false, true, false), WidenMode::Fill);
    EXPECT_EQ(widenModeFor(true, true, false), WidenMode::Width);
    EXPECT_EQ(widenModeFor(true, false, true), WidenMode::Width);
    EXPECT_EQ(widenedGeometry(window, inner, WidenMode::Width), QRect(0, 30, 800, 100));
    EXPECT_EQ(widenedGeometry(window, inner, WidenMode::Height), QRect(40, 0, 200, 500));
    EXPECT_EQ(widenedGeometry(window, inner, WidenMode::Fill), QRect(0, 0, 800, 500));
}

TEST(WindowLayout, CascadeKeepsMostOfTheArea) {
    const QSize area(1200, 600);
    const auto three = cascadedGeometries(area, 3, 30);
    ASSERT_EQ(three.size(), 3u);
    // Two steps of 30 are set aside for the windows behind the first, which leaves 1200 - 60 =
    // 1140 by 600 - 60 = 540. QRect's bottomRight is one less than position plus size, hence 1199
    // and 599.
    EXPECT_EQ(three[0], QRect(0, 0, 1140, 540));
    EXPECT_EQ(three[2], QRect(60, 60, 1140, 540));
    EXPECT_EQ(three[2].bottomRight(), QPoint(1199, 599)) << "the last one ends at the corner";
    // More windows than steps that fit: never below two thirds, and round again.
    const auto many = cascadedGeometries(area, 12, 30);
    for (const QRect& r : many) {
        EXPECT_GE(r.width(), area.width() * 2 / 3);
        EXPECT_GE(r.height(), area.height() * 2 / 3);
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(r));
    }
    // The height sets the limit: two thirds of 600 is 400, and the 200 left over holds six steps
    // of 30. Window 6 therefore sits at 180, and window 7 starts again at the origin.
    EXPECT_EQ(many[6].topLeft(), QPoint(180, 180));
    EXPECT_EQ(many[7].topLeft(), QPoint(0, 0));
    EXPECT_EQ(cascadedGeometries(area, 1, 30), std::vector<QRect>{QRect(QPoint(0, 0), area)});
    EXPECT_TRUE(cascadedGeometries(area, 0, 30).empty());
}

// A twip is 1/1440 of an inch, so at 96 dots per inch a pixel is 15 twips: 2460 / 15 = 164. For
// the pane side, 3 means left, and the unset value 0 gives right just as 4 does.
TEST(WindowLayout, TwipsAndPixels) {
    EXPECT_EQ(twipsToPixels(2460, 96), 164);
    EXPECT_EQ(pixelsToTwips(164, 96), 2460);
    EXPECT_EQ(twipsToPixels(60, 96), 4);
    EXPECT_EQ(paneSideFromSetting(3), PaneSide::Left);
    EXPECT_EQ(paneSideFromSetting(4), PaneSide::Right);
    EXPECT_EQ(paneSideFromSetting(0), PaneSide::Right);
}
