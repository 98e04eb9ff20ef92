// Find Next and Find Previous with a regular expression in a 50 MB document, the match a line
// or so away, as the program does it (the engine on the real control, the text searched where
// the control holds it), next to Scintilla's own regular-expression search from the caret.
#include "documents/ui/scintilla_text_box.h"
#include "search/search_engine.h"
#include "support/generated_text.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace zentrel;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype size = (argc > 1 ? QByteArray(argv[1]).toLongLong() : 50) * 1000000;
    static const char* const words[] = {"lorem",
                                        "ipsum",
                                        "dolor",
                                        "sit",
                                        "amet",
                                        "\xC4\x8D"
                                        "erven\xC3\xBD",
                                        "text",
                                        "editor"};
    const QByteArray text = bench::wordLines(size, words, "\r\n", 777);
    ScintillaTextBox box;
    box.resize(800, 600);
    box.show();
    box.setUtf8(text);
    QCoreApplication::processEvents();
    std::printf("document: %.1f MB; median of 200 presses each\n", text.size() / 1e6);

    SearchRequest request;
    request.findWhat = QStringLiteral("^dolor \\w+");
    request.regularExpression = true;
    for (const bool down : {true, false}) {
        request.down = down;
        // Start in the middle, so the text before and after the caret is 25 MB each.
        box.setSelStart(box.length() / 2);
        std::vector<double> ours;
        int found = 0;
        const qsizetype start = box.selStart();
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer t;
            t.start();
            found += SearchEngine::findMatch(request, box).status == SearchStatus::Found;
            ours.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("%d of 200 presses found a match, %lld characters from the start\n", found,
                    static_cast<long long>(std::abs(box.selStart() - start)));
        // The anchor: Scintilla's own regular-expression search over the same stretch.
        box.setSelStart(box.length() / 2);
        const QByteArray pattern = QByteArray("^dolor [a-z]+");
        std::vector<double> bare;
        long from = box.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer t;
            t.start();
            box.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS,
                              QsciScintillaBase::SCFIND_REGEXP |
                                  QsciScintillaBase::SCFIND_CXX11REGEX);
            box.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE,
                              static_cast<unsigned long>(from),
                              down ? box.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) : 0L);
            const long at =
                box.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET,
                                  static_cast<uintptr_t>(pattern.size()), pattern.constData());
            bare.push_back(t.nsecsElapsed() / 1e6);
            if (at < 0)
                break;
            from = down ? box.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND) : at;
        }
        std::printf("Find %-8s ours %.3f ms per press, Scintilla's own search %.3f ms (%.2fx)\n",
                    down ? "Next" : "Previous", median(ours), median(bare),
                    median(ours) / median(bare));
    }
    std::printf("target: at most 10 ms per press\n");
    return 0;
}
