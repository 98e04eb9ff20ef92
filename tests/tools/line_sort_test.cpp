// Line sort: the cases of the dialog's options, the order of equal keys against the exchange
// passes done literally, records, and Esc.
#include "base/leading_number.h"
#include "documents/textbox/memory_text_box.h"
#include "support/scripted_progress.h"
#include "tools/line_sort.h"
#include "tools/text_tools.h"

#include <QCollator>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

using namespace zentrel;

namespace {

// Checks sorting of lines as plain text, sorting inside a text box, and the command record that
// carries the sort's options. The order of equal keys is checked against slow models that run the
// exchange passes literally, on lines for mixed options and on indexes for a large numeric text.
// The text box tests count change events to tell one edit from none. This locale goes to the sorts
// and to the model's collator alike, so both compare text by the same rules.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// Uses EXPECT because gtest's ASSERT macros can only return from void functions. Without a
// progress object nothing can ask the sort to stop, so a cancelled result is an error here.
QString sorted(const QString& text, const SortOptions& options) {
    const SortResult r = sortLines(text, options, nullptr, english);
    EXPECT_FALSE(r.cancelled);
    return r.text;
}

// CR LF stands only between the items, so the text has exactly as many lines as items and no empty
// last line.
QString lines(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list.join(QStringLiteral("\r\n"));
}

SortOptions ascending() {
    return {};
}
SortOptions matchCase() {
    SortOptions o;
    o.matchCase = true;
    return o;
}
SortOptions numeric() {
    SortOptions o;
    o.numeric = true;
    return o;
}
// The key is the text after the n-th separator: for field 1 and ':' the line "k:2" is sorted by
// "2".
SortOptions afterField(int n, char16_t separator) {
    SortOptions o;
    o.field = n;
    o.separator = separator;
    return o;
}
SortOptions descending(SortOptions o) {
    o.descending = true;
    return o;
}
SortOptions stripped(SortOptions o) {
    o.stripBlankLines = true;
    return o;
}

// Whether line a's key comes before line b's, as the options compare keys.
std::function<bool(const QString&, const QString&)> keyLess(const SortOptions& options) {
    // Shared because the returned closure outlives this call, and its copies keep the one collator
    // alive.
    auto collator = std::make_shared<QCollator>(english);
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    auto key = [options](const QString& line) -> QString {
        if (options.field == 0)
            return line;
        // Splitting makes fields[n] the text between the n-th separator and the next one. A line
        // with too few separators gets an empty key, not the whole line: "b\ty" has two fields, so
        // field 2 is empty and sorts before any text.
        const QStringList fields = line.split(QChar(options.separator));
        return options.field < fields.size() ? fields[options.field] : QString();
    };
    return [=](const QString& a, const QString& b) {
        // Numeric comes first, so it overrides matchCase. The full form of the number is needed
        // for "&H10" to count as 16 and "1D1" as 10.
        if (options.numeric)
            return leadingNumber(key(a), LeadingNumberForm::Full) <
                   leadingNumber(key(b), LeadingNumberForm::Full);
        // QString's own operator compares UTF-16 code units, which puts "C" before "a"; the
        // collator below puts "a" first.
        if (options.matchCase)
            return key(a) < key(b);
        return collator->compare(key(a), key(b)) < 0;
    };
}

// The sort exactly as its passes are described: for each gap, passes of exchanges one gap
// apart until a pass exchanges nothing.
QStringList literalPasses(QStringList items, const SortOptions& options) {
    const auto less = keyLess(options);
    const int last = int(items.size()) - 1;
    if (last < 1)
        return items;
    // The gap starts at half the last index and is halved down to 1: ten items give 4, 2, 1. The
    // lower bound of 1 matters for two items, where 1 / 2 is 0 and no pass would run. The final
    // gap of 1 is what leaves neighbours in order.
    for (int gap = std::max(1, last / 2); gap > 0; gap /= 2) {
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (int i = 0; i <= last - gap; ++i) {
                // Both directions compare strictly, so equal keys are never exchanged and the
                // passes come to an end. Equal lines can still change places when one is moved
                // past the other: ignoring case, B, b, a, c, d has a first gap of 2, which
                // exchanges B and a and gives a, b, B, c, d, with b now before B.
                const bool outOfOrder = options.descending ? less(items[i], items[i + gap])
                                                           : less(items[i + gap], items[i]);
                if (outOfOrder) {
                    items.swapItemsAt(i, i + gap);
                    exchanged = true;
                }
            }
        }
    }
    return items;
}

} // namespace

TEST(SortLines, TheDialogsOptions) {
    struct Row {
        const char* name;
        QString text;
        SortOptions options;
        QString expected;
    };
    // The row with prefixes and exponents reads its keys as 7, 8, 9, 10 and 16, for "\t7", "&O10",
    // " 9", "1D1" and "&H10". In the row with the empty last line, the CR LF after "a" starts a
    // third, empty line; it moves to the front, so the result begins with a line break and ends
    // without one.
    const Row rows[] = {
        {"ignoring case", lines({"b", "a", "C"}), ascending(), lines({"a", "b", "C"})},
        {"match case: by character codes", lines({"b", "a", "C"}), matchCase(),
         lines({"C", "a", "b"})},
        {"descending", lines({"b", "a", "C"}), descending(ascending()), lines({"C", "b", "a"})},
        {"numeric: no number counts as 0", lines({"10", "9", "x", "-1"}), numeric(),
         lines({"-1", "x", "9", "10"})},
        {"numeric with prefixes and exponents", lines({"&H10", "&O10", "1D1", " 9", "\t7"}),
         numeric(), lines({"\t7", "&O10", " 9", "1D1", "&H10"})},
        {"after field 1 with \":\"", lines({"k:2", "j:1", "m"}), afterField(1, ':'),
         lines({"m", "j:1", "k:2"})},
        {"after field 2 with Tab", lines({"a\tx\t3", "b\ty", "c\tz\t1\tq"}), afterField(2, '\t'),
         lines({"b\ty", "c\tz\t1\tq", "a\tx\t3"})},
        {"numeric field", lines({"a;10", "b;9", "c;-2"}),
         [] {
             // Numeric keys put 9 before 10; compared by character codes, "10" would come first.
             SortOptions o = afterField(1, ';');
             o.numeric = true;
             return o;
         }(),
         lines({"c;-2", "b;9", "a;10"})},
        {"two lines", lines({"b", "a"}), ascending(), lines({"a", "b"})},
        {"the empty last line sorts first", QStringLiteral("b\r\na\r\n"), ascending(),
         QStringLiteral("\r\na\r\nb")},
        {"strip blank lines", QStringLiteral("b\r\n\r\na\r\n"), stripped(ascending()),
         QStringLiteral("a\r\nb")},
        {"a lone CR ends a line, a lone LF does not", QStringLiteral("b\ra\nz\r\nc"), ascending(),
         QStringLiteral("a\nz\r\nb\r\nc")},
        {"one line", QStringLiteral("only"), ascending(), QStringLiteral("only")},
        {"empty text", QString(), ascending(), QString()},
        {"only blank lines, stripped", QStringLiteral("\r\n\r\n"), stripped(ascending()),
         QString()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(sorted(r.text, r.options), r.expected);
    }
}

TEST(SortLines, EqualKeysComeInTheOrderOfTheExchangePasses) {
    // Case-insensitive, numeric and field keys are equal for lines that differ, so the passes'
    // own order shows. Lines drawn from a small set make many such ties.
    const char* const pool[] = {"a",   "A", "b",   "B",   "ab",  "AB",  "Ab",
                                "",    "1", "01",  "1.0", "x:1", "X:1", "y:1",
                                "x:2", "2", "&H2", " b",  "č",   "Č",   "c"};
    std::vector<SortOptions> variants = {ascending(),
                                         descending(ascending()),
                                         matchCase(),
                                         numeric(),
                                         descending(numeric()),
                                         afterField(1, ':'),
                                         descending(afterField(1, ':')),
                                         stripped(ascending())};
    SortOptions fieldNumeric = afterField(1, ':');
    fieldNumeric.numeric = true;
    variants.push_back(fieldNumeric);
    // A fixed seed makes each run draw the same lines, so a failing round can be repeated.
    std::mt19937 random(20240611);
    int differentFromStable = 0;
    for (int round = 0; round < 400; ++round) {
        // The first 300 rounds sort 1 to 24 lines, the last 100 up to 300 lines, where the gaps
        // start larger and carry lines further.
        const int count = 1 + int(random() % (round < 300 ? 24 : 300));
        QStringList items;
        for (int i = 0; i < count; ++i)
            items << QString::fromUtf8(pool[random() % std::size(pool)]);
        const SortOptions& options = variants[size_t(round) % variants.size()];
        SCOPED_TRACE(testing::Message()
                     << "round " << round << ": " << items.join('|').toStdString());
        // literalPasses knows nothing of stripBlankLines, so blank lines are taken out before it
        // runs. Stripping later would change the gaps, which depend on the number of lines, and
        // with them the order of ties.
        QStringList kept = items;
        if (options.stripBlankLines)
            kept.removeAll(QString());
        const QStringList expected = literalPasses(kept, options);
        EXPECT_EQ(sorted(items.join(QStringLiteral("\r\n")), options).toStdString(),
                  expected.join(QStringLiteral("\r\n")).toStdString());
        QStringList stable = kept;
        const auto less = keyLess(options);
        std::stable_sort(stable.begin(), stable.end(), [&](const QString& a, const QString& b) {
            // Descending swaps the arguments and does not negate the result: a negated comparison
            // would call equal keys less than each other, which std::stable_sort does not allow.
            return options.descending ? less(b, a) : less(a, b);
        });
        // Counts the rounds whose ties tell the two kinds of sort apart. Without enough of them
        // the comparison above would pass for a stable sort as well.
        differentFromStable += stable != expected ? 1 : 0;
    }
    // The passes are not a stable sort: a stable one would have given other orders.
    EXPECT_GT(differentFromStable, 20);
}

TEST(SortLines, LargeTextsWithEqualKeysToo) {
    // Large enough for the sort to be split between threads and merged, and for the passes'
    // long chains; numeric keys keep the literal passes affordable.
    std::mt19937 random(31);
    QStringList items;
    std::vector<double> values;
    for (int i = 0; i < 100000; ++i) {
        const int value = int(random() % 60);
        // The number before the space is the key, one of 60 values, so each is shared by well over
        // a thousand lines. The second number is not part of the key but makes tied lines differ,
        // so a wrong order among them shows.
        items << QString::number(value) + QLatin1Char(' ') + QString::number(random() % 1000);
        values.push_back(value);
    }
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        // The passes move indexes and compare the stored values, which spares moving strings and
        // reading the same numbers again in each pass.
        std::vector<int> order(items.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        const int last = int(order.size()) - 1;
        // The same gaps as in literalPasses: with 100000 lines they run 49999, 24999, 12499 and on
        // down to 1.
        for (int gap = std::max(1, last / 2); gap > 0; gap /= 2) {
            for (bool exchanged = true; exchanged;) {
                exchanged = false;
                for (int i = 0; i <= last - gap; ++i) {
                    const double a = values[size_t(order[size_t(i)])];
                    const double b = values[size_t(order[size_t(i + gap)])];
                    if (descending ? b > a : b < a) {
                        std::swap(order[size_t(i)], order[size_t(i + gap)]);
                        exchanged = true;
                    }
                }
            }
        }
        QStringList expected;
        for (const int i : order)
            expected << items[i];
        SortOptions options = numeric();
        options.descending = descending;
        // EXPECT_TRUE on the comparison keeps a failure from printing both texts of 100000 lines.
        EXPECT_TRUE(sorted(items.join(QStringLiteral("\r\n")), options) ==
                    expected.join(QStringLiteral("\r\n")));
    }
}

TEST(SortLines, RecordOfKind3ReadsBackWithRangeChecks) {
    SortOptions options = afterField(12, '#');
    options.descending = true;
    options.numeric = true;
    options.selectedText = true;
    options.stripBlankLines = true;
    const CommandRecord record = sortRecord(options);
    EXPECT_EQ(record.kind, command_kind::Sort);
    // P1 is the order, P2 match case, P4 the field, P5 the separator's character code, P6 the
    // selection, P7 strip and P8 numeric. A set flag is not written alike everywhere: the
    // selection is 1, strip and numeric are -1.
    const CommandValue expected[] = {qint16(1), qint16(0),  QString(),  qint16(12), qint16('#'),
                                     qint16(1), qint16(-1), qint16(-1), {},         {}};
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(record.value(n), expected[n - 1]) << "P" << n;
    EXPECT_EQ(sortOptionsFromRecord(record), options);
    EXPECT_EQ(sortOptionsFromRecord(sortRecord(matchCase())), matchCase());

    struct Bad {
        const char* why;
        int n;
        CommandValue value;
    };
    const Bad bad[] = {
        {"order 2", 1, qint16(2)},          {"match case 5", 2, qint16(5)},
        {"field 100", 4, qint16(100)},      {"field -1", 4, qint16(-1)},
        {"separator A", 5, qint16('A')},    {"selected -1", 6, qint16(-1)},
        {"strip empty", 7, CommandValue()}, {"numeric text", 8, QStringLiteral("yes")},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.why);
        // A fresh copy of the valid record for each row, so one wrong value alone must make the
        // reading fail.
        CommandRecord r = record;
        r.set(b.n, b.value);
        EXPECT_EQ(sortOptionsFromRecord(r), std::nullopt);
    }
    // The separator is checked even when the field is 0 and the sort would not use it.
    CommandRecord noField = sortRecord(ascending());
    noField.set(5, qint16('A'));
    EXPECT_EQ(sortOptionsFromRecord(noField), std::nullopt);
    CommandRecord wrongKind = record;
    wrongKind.kind = command_kind::Rewrap;
    EXPECT_EQ(sortOptionsFromRecord(wrongKind), std::nullopt);
}

namespace {

// Counts the box's change notifications, so a test can tell a single edit from several or from
// none.
struct ChangeCounter : RichTextBoxEvents {
    int changes = 0;
    void onChange(const TextChange&) override { ++changes; }
};

// Each line ends with CR LF, so the text has an empty line after the last one. Lines that differ
// only in "Line" and "line" are ties when case is ignored.
QString manyLines(int count, quint32 seed) {
    std::mt19937 random(seed);
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QString::number(random() % 100000);
        text += (random() % 2) ? QStringLiteral(" Line") : QStringLiteral(" line");
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace

TEST(SortDocument, EscDuringALongSortLeavesTheTextAsItWas) {
    const QString original = manyLines(200000, 7);
    for (const bool inPasses : {false, true}) {
        SCOPED_TRACE(inPasses ? "during the exchange passes" : "while ranking");
        MemoryTextBox box(original);
        box.setSelStart(5);
        ChangeCounter counter;
        // Attached after the text and caret are set up, so only changes made by the sort are
        // counted.
        box.setEventHandler(&counter);
        test::ScriptedProgress progress;
        if (inPasses)
            progress.cancelFromPercent = 60; // the passes report 50% and above
        else
            progress.cancelAfter = 3;
        const SortOptions options; // ignoring case: "1 Line" and "1 line" are equal keys
        const ToolOutcome outcome = sortDocument(box, options, &progress, english);
        EXPECT_EQ(outcome.status, ToolStatus::Cancelled);
        EXPECT_EQ(box.text(), original);
        EXPECT_EQ(box.selStart(), 5);
        EXPECT_EQ(counter.changes, 0);
        EXPECT_EQ(progress.cleared, 1);

        // The next sort works as usual.
        progress.cancelAfter = 1 << 30;
        // Both limits are moved out of reach, since the same progress object would otherwise
        // cancel this sort too.
        progress.cancelFromPercent = 1 << 30;
        EXPECT_EQ(sortDocument(box, options, &progress, english).status, ToolStatus::Done);
        EXPECT_EQ(counter.changes, 1);
        // The empty last line has the smallest key and comes first. Sorting only moves lines and
        // breaks about, so the length stays the same.
        EXPECT_TRUE(box.text().startsWith(QLatin1String("\r\n")));
        EXPECT_EQ(box.text().size(), original.size());
    }
}

TEST(SortDocument, SelectionOnlyAndOneEdit) {
    MemoryTextBox box(QStringLiteral("keep\r\nc\r\nb\r\na\r\ntail"));
    // "keep" and its CR LF take 6 units, and the three lines with the two breaks between them take
    // 7. The edit leaves the caret behind the sorted lines, at 6 + 7 = 13, with nothing selected.
    box.setSelStart(6);
    box.setSelLength(7);
    ASSERT_EQ(box.selText(), QStringLiteral("c\r\nb\r\na"));
    ChangeCounter counter;
    box.setEventHandler(&counter);
    SortOptions options;
    options.selectedText = true;
    EXPECT_EQ(sortDocument(box, options, nullptr, english).status, ToolStatus::Done);
    EXPECT_EQ(box.text(), QStringLiteral("keep\r\na\r\nb\r\nc\r\ntail"));
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(box.selStart(), 13);
    EXPECT_EQ(box.selLength(), 0);

    // Sorted already: nothing is edited.
    box.setSelStart(6);
    // The first sort left no selection, so the lines must be selected again before the second one.
    box.setSelLength(7);
    EXPECT_EQ(sortDocument(box, options, nullptr, english).status, ToolStatus::Unchanged);
    EXPECT_EQ(counter.changes, 1);
}
