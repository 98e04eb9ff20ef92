// What the benchmarks share: repeatable generated text and this process's memory figures.
#pragma once

#include <QByteArray>
#include <QFile>

#include <span>

namespace zentrel::bench {

// A fixed-seed number sequence, so every run measures the same text.
class SeededNumbers {
public:
    explicit SeededNumbers(quint32 seed) : seed_(seed) {}
    int next() {
        seed_ = seed_ * 1103515245u + 12345u;
        return int((seed_ >> 16) & 0x7FFF);
    }

private:
    quint32 seed_;
};

// Lines of `minLength` to `minLength + spread - 1` characters of words picked at random, each
// line ended by `lineEnd`, until the text holds at least `size` bytes.
inline QByteArray wordLines(qsizetype size, std::span<const char* const> words, const char* lineEnd,
                            quint32 seed, int minLength = 40, int spread = 60) {
    SeededNumbers numbers(seed);
    QByteArray text;
    text.reserve(size + 256);
    while (text.size() < size) {
        const int lineLength = minLength + numbers.next() % spread;
        const qsizetype lineStart = text.size();
        while (text.size() - lineStart < lineLength) {
            text += words[size_t(numbers.next()) % words.size()];
            text += ' ';
        }
        text += lineEnd;
    }
    return text;
}

// A field of /proc/self/status in kilobytes ("VmHWM:" the peak, "VmRSS:" the resident size),
// or -1.
inline qsizetype processStatusKilobytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace zentrel::bench
