// The seeded random undo session on the real text control, which must agree with the
// whole-text model as the in-memory control does (an edit between a lone CR and an LF is where
// they once parted), and a replace-all sized edit undone and redone on it.
#include "documents/ui/scintilla_text_box.h"
#include "undo_session.h"

#include <gtest/gtest.h>

using namespace zentrel;
using test::Document;

TEST(UndoOnTheRealControl, SeededRandomAgainstSnapshotModel) {
    Document<ScintillaTextBox> doc;
    test::runRandomUndoSession(doc, 20261221, 6000);
}

TEST(UndoOnTheRealControl, LineFeedTypedAfterALoneCrUndoesExactly) {
    Document<ScintillaTextBox> doc;
    doc.edit(0, 0, "a\rb");
    doc.edit(2, 0, "\n"); // the caret between the CR and the "b"
    ASSERT_EQ(doc.box.text(), "a\r\nb");
    doc.undo();
    EXPECT_EQ(doc.box.text(), "a\rb");
    doc.redo();
    EXPECT_EQ(doc.box.text(), "a\r\nb");
}

TEST(UndoOnTheRealControl, LargeEditIsUndoneAndRedoneFromItsBytes) {
    Document<ScintillaTextBox> doc;
    QString before;
    while (before.size() < 3 * LargeChangeUnits)
        before += QStringLiteral("čaj ab\r\n");
    doc.textLoading = true;
    doc.box.setText(before);
    doc.textLoading = false;
    doc.history.replaceBase(doc.selection());
    QString after = before;
    after.replace(QStringLiteral("ab"), QStringLiteral("xyz"));
    const qsizetype first = before.indexOf("ab");
    const qsizetype stretch = before.lastIndexOf("ab") + 2 - first;
    doc.edit(first, stretch, after.mid(first, stretch + (after.size() - before.size())));
    ASSERT_EQ(doc.box.text(), after);
    EXPECT_LE(doc.history.storedBytes(), before.mid(first, stretch).toUtf8().size());
    doc.undo();
    EXPECT_EQ(doc.box.text(), before);
    doc.redo();
    EXPECT_EQ(doc.box.text(), after);
}
