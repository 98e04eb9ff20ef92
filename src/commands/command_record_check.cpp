// Range checks of macro actions and command records.
#include "commands/command_record_check.h"

#include <initializer_list>
#include <optional>

namespace zentrel {
namespace {

// Collects the first fault of a record's values.
class Checker {
public:
    explicit Checker(const CommandRecord& record) : r_(record) {}

    // A value of the wrong type is noted as a fault and gives nullopt, so callers need not report
    // it again. An empty value counts as the wrong type here, although CommandRecord::number reads
    // it as 0.
    std::optional<qint16> integer(int n) {
        if (const qint16* i = std::get_if<qint16>(&r_.value(n)))
            return *i;
        fail(QStringLiteral("P%1 is not a number").arg(n));
        return std::nullopt;
    }
    // Both bounds are allowed. If integer() finds no number, the comparison is skipped and its
    // fault stands.
    void range(int n, int low, int high) {
        if (const auto v = integer(n); v && (*v < low || *v > high))
            fail(QStringLiteral("P%1 is %2, not %3 to %4").arg(n).arg(*v).arg(low).arg(high));
    }
    void oneOf(int n, std::initializer_list<int> allowed) {
        const auto v = integer(n);
        if (!v)
            return;
        for (const int a : allowed)
            if (*v == a)
                return;
        fail(QStringLiteral("P%1 is %2, which it may not be").arg(n).arg(*v));
    }
    // On/off values: 1 or -1 on, 0 off.
    void flag(int n) { range(n, -1, 1); }
    // A text of at most `longest` characters; `required`: not empty either. An empty value
    // stands for an empty text.
    void text(int n, int longest, bool required) {
        // s stays null for an empty value, which passes unless the text is required. The type is
        // tested before emptiness and length, so a number is reported as not being a text.
        const CommandValue& v = r_.value(n);
        const QString* s = std::get_if<QString>(&v);
        if (!s && !std::holds_alternative<std::monostate>(v))
            fail(QStringLiteral("P%1 is not a text").arg(n));
        else if (required && (!s || s->isEmpty()))
            fail(QStringLiteral("P%1 is empty").arg(n));
        else if (s && s->size() > longest)
            fail(QStringLiteral("P%1 is longer than %2 characters").arg(n).arg(longest));
    }
    // Later checks still run after a fault but cannot replace it, so the reason names the first
    // value that failed.
    void fail(const QString& why) {
        if (fault_.isEmpty())
            fault_ = why;
    }
    QString fault() const { return fault_; }

private:
    const CommandRecord& r_;
    QString fault_;
};

// Both codes must belong to the same group. For example, 3 to 15 passes, but 15 to 3 does not,
// since 15 is only a target; 3 to 64 mixes groups and is refused. 64 and 128 convert only into
// each other, as do 256 and 512.
bool isConversionPair(int from, int to) {
    if (from == 0)
        return to >= 1; // a custom conversion by number; its performer finds it or not
    if (from >= 1 && from <= 14)
        return to >= 1 && to <= 15;
    if ((from == 64 && to == 128) || (from == 128 && to == 64))
        return true;
    if ((from == 256 && to == 512) || (from == 512 && to == 256))
        return true;
    return from >= 1024 && from <= 1026 && to >= 1024 && to <= 1026;
}

} // namespace

QString commandRecordFault(const CommandRecord& record) {
    Checker c(record);
    switch (record.kind) {
    case command_kind::Indent:
        c.flag(1);
        c.flag(2);
        c.oneOf(3, {9, 32});
        c.range(4, 0, 99);
        break;
    case command_kind::Sort:
        c.range(1, 0, 1);
        c.flag(2);
        c.range(4, 0, 99);
        // P5 matters only when P4 is above 0. A P4 of the wrong type reads as 0 here, but range()
        // has already noted it. With P4 = 2, a P5 of 9 passes and 44 does not.
        if (record.number(4) > 0)
            c.oneOf(5, {9, 32, '#', '@', ':', ';', '%', '*', '.'});
        c.flag(6);
        c.flag(7);
        c.flag(8);
        break;
    case command_kind::Convert: {
        const auto from = c.integer(1);
        const auto to = c.integer(2);
        // The pair is judged only when both codes were read; otherwise the type fault from
        // integer() stands.
        if (from && to && !isConversionPair(*from, *to))
            c.fail(QStringLiteral("no conversion from %1 to %2").arg(*from).arg(*to));
        break;
    }
    case command_kind::Format:
        c.text(1, MaxRecordText, false);
        c.text(2, MaxRecordText, false);
        c.text(3, MaxStyleName, false);
        break;
    case command_kind::ReplaceAll:
    case command_kind::Find:
        c.text(1, MaxRecordText, true);
        // Find leaves P2 unchecked, and its P7 below stops at 1 where ReplaceAll also allows 2.
        if (record.kind == command_kind::ReplaceAll)
            c.text(2, MaxRecordText, false);
        c.flag(3);
        c.flag(4);
        c.flag(5);
        c.range(6, 0, 1);
        c.range(7, 0, record.kind == command_kind::ReplaceAll ? 2 : 1);
        break;
    case command_kind::Rewrap:
        c.range(1, 1, 32767); // a width below 1 would never end
        c.flag(2);
        break;
    case command_kind::InsertFile:
        c.text(1, MaxRecordPath, true);
        break;
    default: // no values, or a kind that does nothing
        break;
    }
    return c.fault();
}

} // namespace zentrel
