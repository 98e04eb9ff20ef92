// Line sort: the lines and their keys, ranked once (line_ranking.cpp), then the exchange
// passes replayed on the ranks (gap_replay.cpp) when equal keys of different lines make their
// order visible. When no two different lines have equal keys every correct sort gives that
// same order, and the ranking alone is the result.
#include "tools/line_sort.h"

#include "base/error_text.h"
#include "base/progress.h"
#include "commands/record_values.h"
#include "tools/line_sort_parts.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <vector>

namespace zentrel {
namespace {

using line_sort::Ranking;

// Offsets into the caller's text in UTF-16 units, with the line break left out; no text is copied
// until joinLines.
struct Line {
    qsizetype start;
    qsizetype length;
};

// Lines end at CR LF or a lone CR; the text after the last break is a line too, empty or not.
bool splitLines(QStringView text, bool stripBlank, std::vector<Line>& lines, ToolProgress& run) {
    const qsizetype n = text.size();
    qsizetype start = 0;
    auto add = [&](qsizetype end) {
        // Only lines of length 0 are dropped; a line of spaces stays.
        if (!stripBlank || end > start)
            lines.push_back({start, end - start});
    };
    // Each round starts with i at the first unit of a line. For "a" CR LF it adds (0, 1), steps
    // over the LF and goes on at 3, the text's end, where the search finds nothing and the final
    // add gives the empty last line (3, 0).
    for (qsizetype i = 0;; ++i) {
        const qsizetype cr = text.sliced(i).indexOf(QLatin1Char('\r'));
        if (cr < 0)
            break;
        i += cr;
        if (run.cancelled(cr + 1))
            return false;
        add(i);
        if (i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    add(n);
    return true;
}

// With "a:b:c" and a colon, field 1 is "b", field 2 is "c" as no further separator ends it, and
// field 3 is the empty key. The result is a view into the line, so it is valid no longer than the
// text.
QStringView keyOf(QStringView line, int field, QChar separator) {
    if (field <= 0)
        return line;
    qsizetype at = 0;
    for (int k = 0; k < field; ++k) {
        const qsizetype found = line.indexOf(separator, at);
        if (found < 0)
            return {};
        at = found + 1;
    }
    const qsizetype end = line.indexOf(separator, at);
    return line.sliced(at, (end < 0 ? line.size() : end) - at);
}

// The lines in `order`, joined with CR LF; copied side by side on the work's threads.
std::optional<QString> joinLines(QStringView text, const std::vector<Line>& lines,
                                 const std::vector<quint32>& order, ParallelWork& work) {
    // at[k] is where line k of the result begins, each line counted with 2 units for its break:
    // lengths 1 and 3 give 0, 3, 8 and a text of 8 - 2 = 6 units. The ranges do not overlap, so
    // the threads can write side by side without a lock.
    std::vector<qsizetype> at(order.size() + 1, 0);
    for (size_t k = 0; k < order.size(); ++k)
        at[k + 1] = at[k] + lines[order[k]].length + 2;
    // With no lines left after stripping, at.back() is 0 and the max keeps the size from becoming
    // -2.
    QString out(std::max<qsizetype>(0, at.back() - 2), Qt::Uninitialized);
    QChar* base = out.data();
    const bool done = parallelFor(order.size(), work, [&](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k) {
            const Line& line = lines[order[k]];
            QChar* dst = base + at[k];
            std::copy_n(text.data() + line.start, line.length, dst);
            if (k + 1 < order.size()) {
                dst[line.length] = QLatin1Char('\r');
                dst[line.length + 1] = QLatin1Char('\n');
            }
            work.step(line.length / 16 + 1);
        }
    });
    if (!done)
        return std::nullopt;
    return out;
}

} // namespace

bool isSortSeparator(int code) {
    switch (code) {
    case '\t':
    case ' ':
    case '#':
    case '@':
    case ':':
    case ';':
    case '%':
    case '*':
    case '.':
        return true;
    default:
        return false;
    }
}

SortResult sortLines(QStringView text, const SortOptions& options, Progress* progress,
                     const QLocale& locale) {
    ToolProgress run(progress, 100);
    const SortResult cancelled{QString(), true};
    if (text.size() > qsizetype(0xFFFFFFFFu))
        return {QString(), false, error::OutOfMemory}; // lines are numbered in 32 bits

    std::vector<Line> lines;
    if (!splitLines(text, options.stripBlankLines, lines, run))
        return cancelled;
    std::vector<QStringView> keys(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        keys[i] = keyOf(text.sliced(lines[i].start, lines[i].length), options.field,
                        QChar(options.separator));

    // Half the progress for ranking when the passes may follow, all of it otherwise.
    const int rankingShare = 50;
    // An estimate of the steps ranking takes: 1000 lines give about 15000, so 7500 steps done show
    // as 25 percent. The lower bound of 1 keeps the division below from dividing by 0 when there
    // are no lines.
    const double expected =
        std::max(1.0, double(lines.size()) * std::log2(double(lines.size()) + 2) * 1.5);
    std::atomic<int> phasePercent{-1}; // the passes' own figure, once they run
    ParallelWork work(run, [&] {
        const int phase = phasePercent;
        return phase >= 0 ? phase
                          : int(std::min(double(rankingShare - 1),
                                         double(work.done()) * rankingShare / expected));
    });
    std::optional<Ranking> ranked;
    // When both are set, numeric wins over matchCase.
    if (options.numeric)
        ranked = line_sort::rankByNumber(keys, work);
    else if (options.matchCase)
        ranked = line_sort::rankByCodes(keys, work);
    else
        ranked = line_sort::rankByLocale(keys, locale, work);
    if (!ranked)
        return cancelled;
    Ranking& ranking = *ranked;

    // Equal keys of lines that differ make the passes' own order visible.
    bool passesMatter = false;
    // A whole line compared by codes is its own key: equal keys are then equal lines, and the scan
    // can be skipped.
    const bool keyIsLine = options.field == 0 && options.matchCase && !options.numeric;
    // Equal ranks stand side by side in ranking.order, so if two lines of one rank differ, some
    // neighbouring pair differs too and comparing neighbours is enough. "b" and "B" are such a
    // pair when case is ignored.
    for (size_t k = 1; !keyIsLine && !passesMatter && k < ranking.order.size(); ++k) {
        const quint32 a = ranking.order[k - 1];
        const quint32 b = ranking.order[k];
        passesMatter =
            ranking.rank[a] == ranking.rank[b] && text.sliced(lines[a].start, lines[a].length) !=
                                                      text.sliced(lines[b].start, lines[b].length);
    }
    std::vector<quint32> order;
    if (!passesMatter) {
        order = std::move(ranking.order);
        // Lines of equal rank are identical here, so turning them round as well does not show in
        // the result.
        if (options.descending)
            std::reverse(order.begin(), order.end());
    } else {
        std::vector<quint32> rankOf = std::move(ranking.rank);
        // Flipping the ranks, so that 0, 1, 2 become 2, 1, 0, lets the ascending passes sort
        // descending while equal ranks stay equal. Reversing an ascending result instead would
        // also turn round the order of lines with equal keys.
        if (options.descending) {
            for (quint32& r : rankOf)
                r = ranking.highest - r;
        }
        // The passes must start from text order, not from the ranking's order: where lines with
        // equal keys end up depends on where they began.
        order.resize(lines.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = quint32(i);
        if (!line_sort::replayGapPasses(order, rankOf, work, phasePercent, rankingShare))
            return cancelled;
    }
    phasePercent = 99;
    std::optional<QString> joined = joinLines(text, lines, order, work);
    if (!joined)
        return cancelled;
    return {std::move(*joined), false};
}

// Order and selection are written as 1 when set, the other switches as -1. The separator is
// recorded as 0 when the field is 0, so one left over in the options does not come back from the
// record.
CommandRecord sortRecord(const SortOptions& options) {
    CommandRecord record;
    record.kind = command_kind::Sort;
    record.set(1, qint16(options.descending ? 1 : 0));
    record.set(2, qint16(options.matchCase ? -1 : 0));
    record.set(3, QString());
    record.set(4, qint16(options.field));
    record.set(5, qint16(options.field > 0 ? options.separator : 0));
    record.set(6, qint16(options.selectedText ? 1 : 0));
    record.set(7, qint16(options.stripBlankLines ? -1 : 0));
    record.set(8, qint16(options.numeric ? -1 : 0));
    return record;
}

std::optional<SortOptions> sortOptionsFromRecord(const CommandRecord& record) {
    namespace rv = record_values;
    if (record.kind != command_kind::Sort)
        return std::nullopt;
    const auto order = rv::inRange(record, 1, 0, 1);
    const auto matchCase = rv::flag(record, 2);
    const auto field = rv::inRange(record, 4, 0, MaxSortField);
    const auto separator = rv::integer(record, 5);
    const auto selected = rv::inRange(record, 6, 0, 1);
    const auto strip = rv::flag(record, 7);
    const auto numeric = rv::flag(record, 8);
    if (!order || !matchCase || !field || !separator || !selected || !strip || !numeric)
        return std::nullopt;
    // A field above 0 needs one of the listed separators. With field 0 a listed one is accepted as
    // well as 0, but the options then get 0 either way.
    if (*field > 0 ? !isSortSeparator(*separator)
                   : (*separator != 0 && !isSortSeparator(*separator)))
        return std::nullopt;
    SortOptions options;
    options.descending = *order == 1;
    options.matchCase = *matchCase;
    options.field = *field;
    options.separator = *field > 0 ? char16_t(*separator) : 0;
    options.selectedText = *selected == 1;
    options.stripBlankLines = *strip;
    options.numeric = *numeric;
    return options;
}

} // namespace zentrel
