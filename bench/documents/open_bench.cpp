// Opening a large generated text file into a document window, next to a bare QsciScintilla
// loading the same bytes: time and peak memory, each case in a fresh process of its own.
#include "app/ui/main_window.h"
#include "base/user_prompts.h"
#include "documents/document_files.h"
#include "documents/text_file.h"
#include "documents/ui/document_window.h"
#include "documents/undo_recorder.h"
#include "support/generated_text.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <Qsci/qsciscintilla.h>

#include <cstdio>
#include <functional>

namespace {

using namespace zentrel;

// --- the generated files ---

struct FileKind {
    // The name does double duty: it is the file name inside the temporary folder and the label of
    // the table row.
    const char* name;
    bool utf8;
    bool crLf;
};

// All four pairings of encoding and line end, so what a conversion of the letters costs can be
// told apart from what the line ends cost.
constexpr FileKind Kinds[] = {
    {"ansi-lf.txt", false, false},
    {"ansi-crlf.txt", false, true},
    {"utf8-lf.txt", true, false},
    {"utf8-crlf.txt", true, true},
};

// Lines of 40 to 100 characters; about one word in four has an 8-bit letter (Windows-1250
// bytes, or the same letters in UTF-8 with a non-BMP character now and then).
QByteArray generateFile(const FileKind& kind, qsizetype size) {
    // Literals such as "\xE8" "erven" are split on purpose: a hex escape takes every hex digit
    // that follows, so the "e" of "erven" would become part of the escape.
    static const char* const ansiWords[] = {"lorem",
                                            "ipsum",
                                            "dolor",
                                            "sit",
                                            "amet",
                                            "\xE8"
                                            "erven\xFD",
                                            "text",
                                            "\x9Elu\x9Dou\xE8k\xFD",
                                            "editor",
                                            "k\xF9\xF2",
                                            "okno",
                                            "soubor"};
    // This array needs as many words as the one above, 12 now. The two spans in the conditional
    // below carry their length in their type, and spans of different fixed lengths have no common
    // type, so adding a word to one array alone stops the code from compiling.
    static const char* const utf8Words[] = {"lorem",
                                            "ipsum",
                                            "dolor",
                                            "sit",
                                            "amet",
                                            "\xC4\x8D"
                                            "erven\xC3\xBD",
                                            "text",
                                            "\xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD",
                                            "editor",
                                            "k\xC5\xAF\xC5\x88",
                                            "okno",
                                            "\xF0\x9F\x98\x80"};
    return bench::wordLines(size, kind.utf8 ? std::span(utf8Words) : std::span(ansiWords),
                            kind.crLf ? "\r\n" : "\n", 4242);
}

// --- measuring inside a child process ---

class SilentPrompts : public UserPrompts {
public:
    // Answers at once, because a real dialog would wait for a click that never comes in an
    // unattended child. The text goes to stderr: stdout carries the RESULT line, and the parent
    // prints stderr when the case fails.
    int messageBox(const QString& text, int) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return answer::Ok;
    }
    void beep() override {}
    QStringList askOpenFileNames(const OpenDialogRequest&) override { return {}; }
    QString askSaveFileName(const SaveDialogRequest&) override { return {}; }
};

// Writes the one line runChild looks for, such as "RESULT 1.2500 307200 length=900": seconds, peak
// resident memory in kilobytes, then the detail, which comes last because it may hold spaces. The
// caller has already taken its time, so the events processed here can still raise the peak but not
// the seconds.
void reportResult(double seconds, const QString& detail = {}) {
    QCoreApplication::processEvents();
    std::printf("RESULT %.4f %lld %s\n", seconds,
                static_cast<long long>(bench::processStatusKilobytes("VmHWM:")),
                qPrintable(detail));
}

// The program's own path: DocumentFiles::openFile with the main window as the host, the
// window's change handler wired as the application wires it.
int openThroughTheProgram(const QString& path) {
    // The session, the recorder and the events are declared before the window and the files object
    // that are built on them. Locals are destroyed in reverse order, so these outlive their users.
    DocumentSession session;
    const bool macroPlaying = false;
    UndoRecorder events(session, macroPlaying);
    DocumentEvents documentEvents;
    MainWindow window;
    window.setDocumentEvents(documentEvents);
    // Gives the recorder the selection of a slot as it stands at the moment of the call, looked up
    // through the window by slot number.
    events.attach(documentEvents, [&](int slot) {
        RichTextBox* text = window.textBox(slot);
        return Selection{text->selStart(), text->selLength()};
    });
    window.resize(1000, 700);
    window.show();
    SilentPrompts prompts;
    DocumentOptions options;
    DocumentFiles files(session, window, prompts, options);
    // Showing and laying out the empty window is finished here, before the clock starts, so that
    // the figure covers opening the file alone.
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    // A failed open leaves without a RESULT line; the exit code of 1 is what tells the parent.
    if (!files.openFile(path))
        return 1;
    QCoreApplication::processEvents(); // the first screen is drawn
    const double seconds = timer.nsecsElapsed() / 1e9;
    reportResult(seconds, QStringLiteral("length=%1").arg(window.textBox(1)->length()));
    return 0;
}

// The same steps one by one, timed each, to see where the time goes.
int openInSteps(const QString& path) {
    // Only a document window and events nobody listens to: no session, prompts or undo recorder.
    // The total can therefore differ from that of the program case.
    DocumentEvents documentEvents;
    DocumentWindow window(1, documentEvents);
    window.resize(1000, 700);
    window.show();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QByteArray bytes = file.readAll();
    // Each of these marks is the time since the start, and the phases come from subtracting
    // neighbours. Marks of 0.05, 0.30, 0.90 and 1.00 s are reported as read=0.050, decode=0.250,
    // setUtf8=0.600 and draw=0.100.
    const double read = timer.nsecsElapsed() / 1e9;
    DecodedText decoded = decodeTextFile(bytes, windows1250());
    // Lets go of the file's bytes before the control takes its text, so that they do not add to
    // the peak. The time to free them falls into the decode figure.
    bytes = QByteArray();
    const double decode = timer.nsecsElapsed() / 1e9;
    window.textBox()->setUtf8(decoded.utf8);
    // The same for the decoded text, ahead of the drawing; its release counts as part of setUtf8.
    decoded.utf8 = QByteArray();
    const double load = timer.nsecsElapsed() / 1e9;
    QCoreApplication::processEvents();
    const double seconds = timer.nsecsElapsed() / 1e9;
    reportResult(seconds, QStringLiteral("read=%1 decode=%2 setUtf8=%3 draw=%4")
                              .arg(read, 0, 'f', 3)
                              .arg(decode - read, 0, 'f', 3)
                              .arg(load - decode, 0, 'f', 3)
                              .arg(seconds - load, 0, 'f', 3));
    return 0;
}

// The anchor: the file's bytes read and set into a fresh, default QsciScintilla.
int openInBareControl(const QString& path) {
    // The bytes are stored as they are, also for the Windows-1250 files, which are not valid
    // UTF-8. The anchor thus contains no decoding, while the program's own path does.
    QsciScintilla control;
    control.setUtf8(true);
    control.resize(1000, 700);
    control.show();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll(); // NUL-terminated, as SCI_SETTEXT wants it
    // SCI_SETTEXT takes no length and stops at the first NUL, so this works for text without NUL
    // bytes, such as the generated words. The first argument is unused by the message.
    control.SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, bytes.constData());
    QCoreApplication::processEvents();
    const double seconds = timer.nsecsElapsed() / 1e9;
    reportResult(
        seconds,
        QStringLiteral("bytes=%1").arg(control.SendScintilla(QsciScintillaBase::SCI_GETLENGTH)));
    return 0;
}

// What the process holds before any text: Qt, the fonts, a shown window and control.
int emptyProcess() {
    // Holds both the main window and a bare control, so this one figure serves as the base for
    // either side of the comparison.
    MainWindow window;
    window.resize(1000, 700);
    window.show();
    QsciScintilla control;
    control.show();
    QCoreApplication::processEvents();
    reportResult(0);
    return 0;
}

// Any name other than these three, "empty" among them, runs the empty process, which needs no
// path.
int runCase(const QString& name, const QString& path) {
    if (name == QLatin1String("program"))
        return openThroughTheProgram(path);
    if (name == QLatin1String("steps"))
        return openInSteps(path);
    if (name == QLatin1String("bare"))
        return openInBareControl(path);
    return emptyProcess();
}

// --- the parent: generates the files, runs each case in a child, prints the table ---

struct CaseResult {
    // Both figures stay at -1 when a child fails or prints no RESULT line, which sets such a case
    // apart from the genuine 0 seconds of the empty process.
    double seconds = -1;
    qsizetype peakKb = -1;
    QString detail;
};

// Starts this same program again with --case. A process's peak memory never goes down, so two
// cases in one process would share the higher peak.
CaseResult runChild(const QString& name, const QString& path) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--case", name, path});
    CaseResult result;
    // Waits without a limit, since the default of 30 seconds could cut off a large file. The wait
    // also returns false when the child could not be started.
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        // Qt's warnings about the offscreen platform are only shown when a case fails.
        std::printf("  case %s failed:\n%s\n", qPrintable(name),
                    child.readAllStandardError().constData());
        return result;
    }
    // Other output of the child is skipped. Splitting at spaces also breaks up the detail, so
    // everything from the fourth field on is joined again: "read=0.050 decode=0.250" comes back
    // whole.
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("RESULT "))
            continue;
        const QList<QByteArray> fields = line.split(' ');
        result.seconds = fields.value(1).toDouble();
        result.peakKb = fields.value(2).toLongLong();
        result.detail = QString::fromUtf8(fields.mid(3).join(' '));
    }
    return result;
}

double megabytes(qsizetype kilobytes) {
    return kilobytes / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    // Has to happen before QApplication is constructed, which is when the platform is chosen. A
    // platform set by the user is kept, and the children inherit the variable, so all cases run on
    // the same one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The child's branch comes before the size is parsed. A missing path reads as an empty string
    // through value().
    if (args.size() >= 3 && args.at(1) == QLatin1String("--case"))
        return runCase(args.at(2), args.value(3));

    // open_bench [megabytes] [--steps]
    const qsizetype size = (args.size() > 1 ? args.at(1).toLongLong() : 100) * 1024 * 1024;
    // The flag is found in any position, but the size is read from the first argument, so the flag
    // has to follow a size.
    const bool steps = args.contains(QLatin1String("--steps"));
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    // This base is printed for reference and is not subtracted from the peaks in the table.
    const CaseResult empty = runChild(QStringLiteral("empty"), QString());
    std::printf("file size %.0f MB; a process with the windows and no text peaks at %.0f MB\n",
                size / 1048576.0, megabytes(empty.peakKb));
    std::printf("%-14s %9s %9s %7s   %11s %11s   %9s %9s\n", "file", "ours s", "bare s", "ratio",
                "ours peak", "bare peak", "ours/file", "bare/file");
    for (const FileKind& kind : Kinds) {
        const QString path = QDir(folder.path()).filePath(QString::fromLatin1(kind.name));
        {
            // The inner block closes the file, and so flushes it, before a child opens it.
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(generateFile(kind, size)) < 0)
                return 1;
        }
        // The size is taken from the disk, as the generated text need not match the requested size
        // exactly.
        const double fileMb = QFile(path).size() / 1048576.0;
        const CaseResult ours = runChild(QStringLiteral("program"), path);
        const CaseResult bare = runChild(QStringLiteral("bare"), path);
        // With 0.46 s against 0.40 s the ratio is 1.15; a bare time that is zero or -1 gives 0
        // instead of a division. A peak of 230 MB for a 100 MB file shows as 2.30, the base of the
        // process included.
        std::printf("%-14s %9.3f %9.3f %7.2f   %8.0f MB %8.0f MB   %9.2f %9.2f\n", kind.name,
                    ours.seconds, bare.seconds, bare.seconds > 0 ? ours.seconds / bare.seconds : 0,
                    megabytes(ours.peakKb), megabytes(bare.peakKb), megabytes(ours.peakKb) / fileMb,
                    megabytes(bare.peakKb) / fileMb);
        if (steps) {
            const CaseResult split = runChild(QStringLiteral("steps"), path);
            std::printf("    steps: %s (%.3f s, peak %.0f MB)\n", qPrintable(split.detail),
                        split.seconds, megabytes(split.peakKb));
        }
        // Removed right after use, so the disk holds one generated file at a time.
        QFile::remove(path);
    }
    // The targets are printed for the reader to compare; the exit code does not depend on them.
    std::printf(
        "targets: ours within 1.2x of the bare control's time, peak within 2.5x the file\n");
    return 0;
}
