// Typing, caret moves and inserts at the start and the end of a large document, in our text
// control and, as the anchor, in a plain QsciScintilla (default event mask and accessibility).
#include "documents/document_properties.h"
#include "documents/ui/scintilla_text_box.h"
#include "support/generated_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <cstdio>
#include <functional>

namespace {

using namespace zentrel;

// Lines of 40 to 100 characters with some Czech letters and a non-BMP character now and then;
// the last line has no break, so it looks like the first.
QByteArray generateDocument(qsizetype bytes) {
    static const char* const words[] = {"lorem",
                                        "ipsum",
                                        "dolor",
                                        "sit",
                                        "amet",
                                        "\xC4\x8D"
                                        "erven\xC3\xBD",
                                        "\xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD",
                                        "k\xC5\xAF\xC5\x88",
                                        "text",
                                        "editor",
                                        "\xF0\x9F\x98\x80"};
    QByteArray text = bench::wordLines(bytes, words, "\r\n", 12345);
    text.chop(2);
    return text;
}

void sendKey(QWidget* widget, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
    QCoreApplication::processEvents(); // painting and the queued work after a key
}

// Milliseconds per operation, over `count` operations after `prepare`.
double perOperation(int count, const std::function<void()>& prepare,
                    const std::function<void(int)>& operation) {
    prepare();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        operation(i);
    return double(timer.nsecsElapsed()) / 1e6 / count;
}

struct Figures {
    double loadSeconds = 0;
    double typeStart = 0, typeEnd = 0;
    double moveStart = 0, moveEnd = 0;
    double insertStart = 0, insertEnd = 0;
};

// A window that makes the status bar's position text on every selection change.
struct StatusBarLike : RichTextBoxEvents {
    RichTextBox* box = nullptr;
    qsizetype changes = 0;
    QString position;
    void onChange(const TextChange&) override { ++changes; }
    void onSelChange() override {
        position = cursorPositionText(cursorPosition(*box, box->selStart()), nullptr);
    }
};

constexpr int KeyCount = 200;

// "At the end" is the start of the last line: the caret then sits in the same column as at the
// start of the text, so both cases draw the same and only the position differs (at the very
// end of a growing line every insert scrolls the view sideways, which costs the same anywhere).

Figures measureOurs(const QByteArray& document) {
    Figures figures;
    ScintillaTextBox box;
    StatusBarLike window;
    window.box = &box;
    box.setEventHandler(&window);
    box.resize(800, 600);
    box.show();
    QElapsedTimer timer;
    timer.start();
    box.setUtf8(document);
    figures.loadSeconds = double(timer.nsecsElapsed()) / 1e9;
    QCoreApplication::processEvents();

    auto atStart = [&] { box.setSelStart(0); };
    auto lastLine = [&] { return box.lineIndex(box.lineCount() - 1); };
    auto atEnd = [&] { box.setSelStart(lastLine()); };
    auto type = [&](int) { sendKey(&box, Qt::Key_X, "x"); };
    auto move = [&](bool forwardFirst) {
        return [&box, forwardFirst](int i) {
            const bool forward = (i % 2 == 0) == forwardFirst;
            sendKey(&box, forward ? Qt::Key_Right : Qt::Key_Left, QString());
        };
    };
    auto insertAtStart = [&](int) {
        box.setSelStart(0);
        box.setSelText("y");
        QCoreApplication::processEvents();
    };
    auto insertAtEnd = [&](int) {
        box.setSelStart(lastLine());
        box.setSelText("y");
        QCoreApplication::processEvents();
    };
    figures.typeStart = perOperation(KeyCount, atStart, type);
    figures.typeEnd = perOperation(KeyCount, atEnd, type);
    figures.moveStart = perOperation(KeyCount, atStart, move(true));
    figures.moveEnd = perOperation(KeyCount, atEnd, move(false));
    figures.insertStart = perOperation(KeyCount, atStart, insertAtStart);
    figures.insertEnd = perOperation(KeyCount, atEnd, insertAtEnd);
    if (window.changes < 4 * KeyCount)
        std::printf("warning: only %lld changes reached the window\n",
                    static_cast<long long>(window.changes));
    return figures;
}

Figures measurePlain(const QByteArray& document, int keyCount) {
    Figures figures;
    QsciScintilla plain;
    plain.setUtf8(true);
    plain.setEolMode(QsciScintilla::EolWindows);
    plain.resize(800, 600);
    plain.show();
    QElapsedTimer timer;
    timer.start();
    plain.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT,
                        static_cast<unsigned long>(document.size()),
                        static_cast<void*>(const_cast<char*>(document.constData())));
    figures.loadSeconds = double(timer.nsecsElapsed()) / 1e9;
    QCoreApplication::processEvents();

    auto goTo = [&plain](long position) {
        plain.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(position));
    };
    auto end = [&plain] {
        const long lines = plain.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
        return plain.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                   static_cast<unsigned long>(lines - 1));
    };
    auto atStart = [&] { goTo(0); };
    auto atEnd = [&] { goTo(end()); };
    auto type = [&](int) { sendKey(&plain, Qt::Key_X, "x"); };
    auto move = [&](bool forwardFirst) {
        return [&plain, forwardFirst](int i) {
            const bool forward = (i % 2 == 0) == forwardFirst;
            sendKey(&plain, forward ? Qt::Key_Right : Qt::Key_Left, QString());
        };
    };
    auto insertAt = [&](bool atTheEnd) {
        return [&, atTheEnd](int) {
            goTo(atTheEnd ? end() : 0);
            plain.SendScintilla(QsciScintillaBase::SCI_REPLACESEL, "y");
            QCoreApplication::processEvents();
        };
    };
    figures.typeStart = perOperation(keyCount, atStart, type);
    figures.typeEnd = perOperation(keyCount, atEnd, type);
    figures.moveStart = perOperation(keyCount, atStart, move(true));
    figures.moveEnd = perOperation(keyCount, atEnd, move(false));
    figures.insertStart = perOperation(keyCount, atStart, insertAt(false));
    figures.insertEnd = perOperation(keyCount, atEnd, insertAt(true));
    return figures;
}

void printRow(const char* operation, double start, double end) {
    std::printf("  %-22s start %9.3f ms   end %9.3f ms   end/start %7.2f\n", operation, start, end,
                start > 0 ? end / start : 0.0);
}

void print(const char* title, const Figures& figures) {
    std::printf("%s (load %.2f s)\n", title, figures.loadSeconds);
    printRow("typed character", figures.typeStart, figures.typeEnd);
    printRow("caret move", figures.moveStart, figures.moveEnd);
    printRow("insert (SelText)", figures.insertStart, figures.insertEnd);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    const int plainKeys = argc > 2 ? QByteArray(argv[2]).toInt() : 20;
    const QByteArray document = generateDocument(megabytes * 1024 * 1024);
    std::printf("document: %lld bytes, CR LF lines; %d operations each (plain control: %d)\n",
                static_cast<long long>(document.size()), KeyCount, plainKeys);
    print("ScintillaTextBox", measureOurs(document));
    // The same on a document a hundred times smaller: what does not change with the size is
    // drawing, not position lookups.
    print("ScintillaTextBox, 1/100 of the size", measureOurs(document.left(document.size() / 100)));
    if (plainKeys > 0) // 0 leaves the anchor out, for profiling our control alone
        print("plain QsciScintilla (anchor)", measurePlain(document, plainKeys));
    return 0;
}
