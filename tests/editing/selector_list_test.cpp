// The Selector's entries and the Pasteboard's menu rules and insertion.
#include "documents/document_session.h"
#include "editing/selector_list.h"

#include "../documents/document_fakes.h"
#include "support/text_picture.h"

#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// Documents in `slots` (others closed), each with a window captioned `caption(slot)`.
struct Documents {
    // Members are built in the order they are declared, so the session must stay ahead of the
    // host, which takes it in its initializer.
    DocumentSession session;
    test::FakeHost host{session};
    explicit Documents(std::initializer_list<int> open, int slotCount) {
        // The loop ends only because findFreeSlot() adds a slot when it has no free one to give.
        while (session.documents.slotCount() < slotCount)
            session.documents.findFreeSlot();
        // Slot numbers start at 1, so slotCount itself is included. With every slot freed, only
        // those in `open` have a record that isn't closed.
        for (int slot = 1; slot <= slotCount; ++slot)
            session.documents.freeSlot(slot);
        for (int slot : open) {
            session.documents.record(slot).closed = false;
            host.createWindow(slot);
        }
    }
};

TEST(SelectorList, ListsOpenWindowsInSlotOrderWithTheActiveOneChosen) {
    Documents d({2, 3}, 3);
    // A path is listed by its last part, while a caption without a slash stays whole.
    d.host.setCaption(2, QStringLiteral("/home/ana/notes/plan.txt"));
    d.host.setCaption(3, QStringLiteral("Document:3"));
    const SelectorList list = selectorList(d.session.documents, d.host, 3);
    ASSERT_EQ(list.entries.size(), 2);
    EXPECT_EQ(list.entries[0].slot, 2);
    EXPECT_EQ(list.entries[0].name, QStringLiteral("plan.txt"));
    EXPECT_EQ(list.entries[1].slot, 3);
    EXPECT_EQ(list.entries[1].name, QStringLiteral("Document:3"));
    // `chosen` is an index into the entries, not a slot: active slot 3 is the second entry, so 1.
    EXPECT_EQ(list.chosen, 1);
    EXPECT_EQ(list.slotAt(list.chosen), 3);
    // An index outside the two entries, on either side, gives 0, which is no slot's number.
    EXPECT_EQ(list.slotAt(2), 0);
    EXPECT_EQ(list.slotAt(-1), 0);
}

TEST(SelectorList, ARecordWithoutWindowOrAClosedSlotIsNotListed) {
    Documents d({1, 2}, 2);
    d.host.destroyWindow(1); // the window went before its record was freed
    EXPECT_EQ(selectorList(d.session.documents, d.host, 1).entries.size(), 1);
    // The active slot 1 has no entry, and the choice doesn't fall back to slot 2, which is still
    // listed.
    EXPECT_EQ(selectorList(d.session.documents, d.host, 1).chosen, -1);
    Documents none({}, 1);
    EXPECT_TRUE(selectorList(none.session.documents, none.host, 0).entries.isEmpty());
}

TEST(PasteboardMenu, OffersWhatTheTextAndItsSelectionAllow) {
    struct Row {
        const char* name;
        const char* text;
        bool selection;
        PasteboardMenuState expected;
    } rows[] = {
        {"empty", "", false, {false, false, false}},
        {"text without selection", "foobar", false, {false, true, true}},
        {"text with selection", "foobar", true, {true, true, true}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const PasteboardMenuState s = pasteboardMenuState(QString::fromUtf8(r.text), r.selection);
        EXPECT_EQ(s.copySelected, r.expected.copySelected);
        EXPECT_EQ(s.copyAll, r.expected.copyAll);
        EXPECT_EQ(s.clear, r.expected.clear);
    }
}

TEST(PasteboardMenu, PutsTextInPlaceOfTheSelectionAndNothingWhenEmpty) {
    MemoryTextBox box;
    test::setPicture(box, QStringLiteral("one [two] three"));
    EXPECT_TRUE(putIntoDocument(box, QStringLiteral("foo\r\nbar")));
    EXPECT_EQ(test::pictureOf(box), QStringLiteral("one foo\r\nbar| three"));
    // The refused call must leave the caret and the text of the first insertion as they were.
    EXPECT_FALSE(putIntoDocument(box, QString()));
    EXPECT_EQ(test::pictureOf(box), QStringLiteral("one foo\r\nbar| three"));
}

} // namespace
