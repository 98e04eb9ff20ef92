// What a Print command prints: one document's text or selection, or every open document in
// slot order, with its font and the facts for the header codes.
#include "documents/document_fakes.h"
#include "printing/print_sources.h"

#include <gtest/gtest.h>

using namespace zentrel;

namespace {

struct ThreeDocuments {
    DocumentSession session;
    test::FakeHost host{session};
    ThreeDocuments() {
        for (int slot = 1; slot <= 3; ++slot) {
            const int n = session.documents.findFreeSlot();
            session.documents.record(n).closed = false;
            host.createWindow(n)->setText(QStringLiteral("text %1\r\nline two").arg(n));
            host.setCaption(n, QStringLiteral("Document:%1").arg(n));
        }
        session.documents.record(2).filePath = QStringLiteral("/home/u/Two.txt");
        RichTextBox& two = *host.textBox(2);
        two.setSelStart(0);
        two.setSelLength(6);
        two.setFont(TextFont{QStringLiteral("Mono"), 14, true, false});
    }
};

QStringList texts(const QList<PrintSource>& sources) {
    QStringList list;
    for (const PrintSource& s : sources)
        list << s.text;
    return list;
}

} // namespace

TEST(PrintSources, OneDocumentOrAllInSlotOrder) {
    ThreeDocuments docs;
    const QList<PrintSource> two = printSources(docs.session.documents, docs.host, 2, false, false);
    ASSERT_EQ(two.size(), 1);
    EXPECT_EQ(two[0].text, QStringLiteral("text 2\r\nline two"));
    EXPECT_EQ(two[0].font.size, 14);
    EXPECT_TRUE(two[0].font.bold);
    EXPECT_EQ(two[0].document.filePath, QStringLiteral("/home/u/Two.txt"));
    EXPECT_EQ(two[0].document.caption, QStringLiteral("Document:2"));

    EXPECT_EQ(texts(printSources(docs.session.documents, docs.host, 2, false, true)),
              QStringList({"text 2"}));

    // A closed document is passed over; with "Selection" a document without one prints empty.
    docs.session.documents.freeSlot(3);
    docs.host.destroyWindow(3);
    EXPECT_EQ(texts(printSources(docs.session.documents, docs.host, 2, true, false)),
              QStringList({"text 1\r\nline two", "text 2\r\nline two"}));
    EXPECT_EQ(texts(printSources(docs.session.documents, docs.host, 2, true, true)),
              QStringList({"", "text 2"}));
    EXPECT_TRUE(printSources(docs.session.documents, docs.host, 3, false, false).isEmpty());
}
