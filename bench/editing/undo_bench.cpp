// The cost of a typed character with its change notification and undo record, in a 50 MB
// document next to a 5 KB one, and the memory the history takes after 1,000 edits.
#include "documents/ui/document_window.h"
#include "documents/undo_recorder.h"
#include "support/generated_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>

#include <cstdio>
#include <memory>
#include <random>

namespace {

using namespace zentrel;

QByteArray generateDocument(qsizetype bytes) {
    static const char* const words[] = {"lorem",
                                        "ipsum",
                                        "dolor",
                                        "\xC4\x8D"
                                        "erven\xC3\xBD",
                                        "text",
                                        "k\xC5\xAF\xC5\x88",
                                        "editor",
                                        "okno"};
    QByteArray text = bench::wordLines(bytes, words, "\r\n", 7);
    // Cuts at a byte count, so the last line can end inside a word or a character and usually has
    // no line break.
    text.truncate(bytes);
    return text;
}

// A document window whose events go through UndoRecorder into the slot's undo history, as
// the application wires its windows; the time spent in the change handler is summed.
struct Document {
    // The order of the members matters: the recorder is built from the session and the macro flag
    // above it, and the window from the events above it. Destruction runs the other way, so the
    // window goes first. The handlers capture this, so a Document has to stay where it was built.
    DocumentSession session;
    bool macroPlaying = false;
    UndoRecorder events{session, macroPlaying};
    DocumentEvents documentEvents;
    std::vector<Subscription> listening;
    std::unique_ptr<DocumentWindow> window;
    qint64 handlerNanoseconds = 0;
    bool recording = true;

    explicit Document(const QByteArray& text) {
        const int slot = session.documents.findFreeSlot();
        // history() finds its slot through activeDocument, so this has to name the slot the window
        // is made for.
        session.activeDocument = slot;
        window = std::make_unique<DocumentWindow>(slot, documentEvents);
        window->resize(900, 600);
        window->show();
        // The key handlers stay connected when recording is off, and their time is not part of
        // handlerNanoseconds; just the change handler is switched and timed.
        listening.push_back(documentEvents.keyDown.subscribe(
            [this](int, KeyEventArgs& key) { events.keyDown(key); }));
        listening.push_back(
            documentEvents.keyUp.subscribe([this](int, KeyEventArgs&) { events.keyUp(); }));
        listening.push_back(
            documentEvents.changed.subscribe([this](int slot, const TextChange& change) {
                // Returns before the clock starts, so with recording off the handler's sum stays
                // at zero and the history gets no entry.
                if (!recording)
                    return;
                QElapsedTimer timer;
                timer.start();
                // Reading the selection from the control is part of the handler's work and is
                // timed with it.
                events.changed(slot, change, {box().selStart(), box().selLength()});
                handlerNanoseconds += timer.nsecsElapsed();
            }));
        {
            const TextLoadingScope loading(session);
            box().setUtf8(text);
        }
        // Comes after the load, so that the history starts from the loaded text with the caret at
        // its beginning. Whatever the load added to the handler's time is cleared by
        // measureTyping.
        events.history(slot).reset(true, {0, 0});
        QCoreApplication::processEvents();
    }
    ScintillaTextBox& box() { return *window->textBox(); }
    UndoHistory& history() { return events.history(session.activeDocument); }
};

// The events are delivered directly and handled before sendEvent returns. Processing the queue
// after each key makes the control paint every time; otherwise several keys could share one
// repaint and look cheaper.
void typeKey(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(widget, &release);
    QCoreApplication::processEvents();
}

struct TypingFigures {
    double perKeyMs = 0;        // the whole keystroke, drawing included
    double perKeyHandlerMs = 0; // the change handler: Modified and the undo record
};

// Keys typed in the middle of the text (where a position lookup that scanned would cost most
// on average), with the recording on or off.
TypingFigures measureTyping(Document& doc, int keys, bool recording) {
    // Moving the caret, and the scrolling and painting this causes, are done before the sum is
    // zeroed and the clock starts. Recording is switched on again at the end, so edits made after
    // a bare run are recorded.
    doc.recording = recording;
    doc.box().setSelStart(doc.box().lineIndex(doc.box().lineCount() / 2));
    QCoreApplication::processEvents();
    doc.handlerNanoseconds = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < keys; ++i)
        typeKey(&doc.box());
    TypingFigures figures;
    figures.perKeyMs = timer.nsecsElapsed() / 1e6 / keys;
    // With 300 keys, 3,000,000 ns in the handler come to 0.01 ms per key. The count of keys must
    // be above zero.
    figures.perKeyHandlerMs = doc.handlerNanoseconds / 1e6 / keys;
    doc.recording = true;
    return figures;
}

// 1,000 recorded edits at random places, each its own undo step: typed words, deletions and
// replacements of a few characters, with some undos and redos between them.
void editThousandTimes(Document& doc) {
    // The fixed seed repeats the same edits on every run, so memory figures can be compared.
    std::mt19937 rng(99);
    RichTextBox& box = doc.box();
    for (int edit = 0; edit < 1000; ++edit) {
        const qsizetype length = box.length();
        // An edit starts at least 20 characters before the end and selects at most 12, so the
        // selection stays inside the text: with a length of 1000 it starts at 980 at the latest
        // and ends by 992. The text needs at least 20 characters, and its length is read anew
        // because each edit changes it.
        const qsizetype at = std::uniform_int_distribution<qsizetype>(0, length - 20)(rng);
        box.setSelStart(at);
        box.setSelLength(std::uniform_int_distribution<qsizetype>(0, 12)(rng));
        // Every third edit deletes the selection; the others put a word in its place, or simply
        // insert it when the selection is empty. A deletion with nothing selected leaves the text
        // as it was.
        box.setSelText(edit % 3 == 0 ? QString() : QStringLiteral("word %1 ").arg(edit));
        // Happens 20 times, after edits 49, 99 and so on up to 999. Two undos and one redo leave
        // one step undone, and as no edit follows the last round, that step is still there for the
        // redo count.
        if (edit % 50 == 49) {
            // Undo and redo change the text box themselves, so they run under the same scope as
            // loading a text.
            const TextLoadingScope loading(doc.session);
            doc.history().undo(box);
            doc.history().undo(box);
            doc.history().redo(box);
        }
    }
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype largeSize = (argc > 1 ? QByteArray(argv[1]).toLongLong() : 50) * 1024 * 1024;
    constexpr qsizetype SmallSize = 5 * 1024;
    constexpr int Keys = 300;

    std::printf("typing %d characters, one key down and up each, in the middle of the text\n",
                Keys);
    std::printf("%-10s %14s %16s %18s\n", "document", "ms per key", "ms in handler",
                "ms per key, bare");
    {
        Document small(generateDocument(SmallSize));
        // The figures of this run are dropped; without it the first measured keys would pay for
        // loading fonts and filling caches.
        measureTyping(small, 50, true); // warm up the fonts and caches
        const TypingFigures recorded = measureTyping(small, Keys, true);
        const TypingFigures bare = measureTyping(small, Keys, false);
        std::printf("%-10s %14.4f %16.4f %18.4f\n", "5 KB", recorded.perKeyMs,
                    recorded.perKeyHandlerMs, bare.perKeyMs);
    }
    // Read after the small document is gone but with Qt and the fonts already loaded, so these
    // count as the base and not as the large document's memory. VmRSS is the current size, unlike
    // a peak.
    const qsizetype residentBefore = bench::processStatusKilobytes("VmRSS:");
    Document large(generateDocument(largeSize));
    {
        measureTyping(large, 50, true);
        const TypingFigures recorded = measureTyping(large, Keys, true);
        const TypingFigures bare = measureTyping(large, Keys, false);
        std::printf("%-10s %14.4f %16.4f %18.4f\n",
                    qPrintable(QStringLiteral("%1 MB").arg(largeSize >> 20)), recorded.perKeyMs,
                    recorded.perKeyHandlerMs, bare.perKeyMs);
    }
    std::printf("(ms in handler: Modified and the undo record; bare: the same keys with the "
                "handler doing nothing, the anchor)\n\n");

    // The large document's history already holds the recorded keys from the typing above, so they
    // belong to the loaded figure.
    const qsizetype residentLoaded = bench::processStatusKilobytes("VmRSS:");
    editThousandTimes(large);
    const qsizetype residentEdited = bench::processStatusKilobytes("VmRSS:");
    const double documentMb = largeSize / 1048576.0;
    // The history is not reset between typing and editing, so these counts cover both.
    std::printf("1,000 edits of the %.0f MB document: %lld undo steps, %lld redo, %lld bytes "
                "stored\n",
                documentMb, static_cast<long long>(large.history().undoCount()),
                static_cast<long long>(large.history().redoCount()),
                static_cast<long long>(large.history().storedBytes()));
    std::printf("resident memory: %.0f MB before the document, %.0f MB loaded (the anchor), "
                "%.0f MB after the edits\n",
                residentBefore / 1024.0, residentLoaded / 1024.0, residentEdited / 1024.0);
    // With 100 MB before, 160 MB loaded and 175 MB after the edits, a 50 MB document takes 75 MB,
    // or 1.50 times its size, and the edits added 15 MB.
    std::printf("the document's own memory after the edits: %.0f MB = %.2f x the document "
                "(target: below 2); the edits added %.1f MB\n",
                (residentEdited - residentBefore) / 1024.0,
                (residentEdited - residentBefore) / 1024.0 / documentMb,
                (residentEdited - residentLoaded) / 1024.0);
    return 0;
}
