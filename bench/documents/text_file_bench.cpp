// Decoding and encoding a generated 100 MB text file, next to a plain copy and Qt's own
// UTF-8 to UTF-16 conversion of the same bytes, measured in the same run.
#include "documents/text_file.h"

#include <QElapsedTimer>

#include <cstdio>
#include <functional>

using namespace zentrel;

namespace {

constexpr qsizetype TargetSize = 100 * 1024 * 1024;

QByteArray repeatedLine(const QByteArray& line) {
    // The division rounds down, so the text ends with a whole line and no character is cut. The
    // 46-byte ASCII line fits 2,279,513 times, which gives 104,857,598 bytes, two short of the
    // target. The line must not be empty.
    return line.repeated(TargetSize / line.size());
}

// The fastest of three runs is the one least disturbed by other work on the machine.
double bestMilliseconds(const std::function<void()>& run) {
    double best = 1e18;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void report(const char* what, double ms, qsizetype bytes) {
    // For example, 104,857,600 bytes in 50 ms are 100 MB in 0.05 s, or 2000 MB/s.
    std::printf("  %-44s %8.1f ms  %7.0f MB/s\n", what, ms, bytes / 1048576.0 / (ms / 1000.0));
}

void measure(const char* name, const QByteArray& file) {
    std::printf("%s (%lld bytes)\n", name, static_cast<long long>(file.size()));
    // Being volatile, it forces the results to be used, so the compiler cannot drop the anchors'
    // work.
    volatile qsizetype sink = 0;
    report("anchor: copy of the bytes", bestMilliseconds([&] {
               QByteArray copy(file.constData(), file.size());
               sink = sink + copy.size();
           }),
           file.size());
    report("anchor: QString::fromUtf8 of the bytes",
           bestMilliseconds([&] { sink = sink + QString::fromUtf8(file).size(); }), file.size());
    // Kept outside the timed call because the encoding below starts from the result of the last
    // decoding.
    DecodedText decoded;
    report("decodeTextFile",
           bestMilliseconds([&] { decoded = decodeTextFile(file, windows1250()); }), file.size());
    report("encodeTextFile (back to the file's bytes)", bestMilliseconds([&] {
               const EncodedText encoded =
                   encodeTextFile(decoded.utf8, decoded.format, windows1250());
               // The comparison runs inside the timed call, so its cost is part of the encoding
               // figure.
               if (encoded.bytes != file)
                   std::printf("  ROUND TRIP FAILED\n");
           }),
           file.size());
}

} // namespace

int main() {
    measure("UTF-8, LF line ends",
            repeatedLine("Příliš žluťoučký kůň úpěl ďábelské ódy, line of text\n"));
    measure("Windows-1250, LF line ends",
            repeatedLine("P\xF8\xED\x6C\x69\x9A \x9E\x6C\x75\x9D\x6F\x75\xE8\x6B\xFD k\xF9\xF2, "
                         "line of text\n"));
    measure("ASCII, CR LF line ends (no conversion)",
            repeatedLine("The quick brown fox jumps over the lazy dog.\r\n"));
    return 0;
}
