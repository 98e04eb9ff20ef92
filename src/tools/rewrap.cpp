// Rewrap: one forward pass over the text, the rest of it held as a range.
#include "tools/rewrap.h"

#include "base/progress.h"
#include "commands/record_values.h"

#include <algorithm>

namespace zentrel {
namespace {

class Rewrapper {
public:
    Rewrapper(QStringView text, qsizetype width, bool removeTrailing, Progress* progress)
        : text_(text), width_(width), trailing_(removeTrailing ? 1 : 0), end_(text.size()),
          run_(progress, text.size()) {}

    RewrapResult run() {
        out_.reserve(text_.size() + text_.size() / std::max<qsizetype>(width_, 8) * 2 + 16);
        while (end_ - start_ >= width_) {
            if (run_.stopAt(std::min(out_.size(), text_.size()), width_))
                return {QString(), RewrapStatus::Cancelled};
            step();
        }
        out_ += text_.sliced(start_, end_ - start_);
        return {out_, RewrapStatus::Done};
    }

private:
    QChar at(qsizetype offset) const { return text_[start_ + offset]; }
    bool crLfAt(qsizetype offset) const {
        return start_ + offset + 1 < end_ && at(offset) == QLatin1Char('\r') &&
               at(offset + 1) == QLatin1Char('\n');
    }

    // One line of the result, from the rest of the text (which holds at least W characters).
    void step() {
        // A line break before column W ends the line as it is.
        for (qsizetype offset = 0; offset < width_ - 1; ++offset) {
            if (crLfAt(offset)) {
                breakLine(offset, offset + 2);
                return;
            }
        }
        for (qsizetype offset = width_ - 1; offset >= 0; --offset) {
            if (at(offset) == QLatin1Char(' ')) {
                // The space starts the rest, which loses it in the trim.
                breakLine(offset + 1 - trailing_, offset);
                return;
            }
        }
        // No space: the word is cut at W, but never between CR and LF nor inside a surrogate
        // pair. A CR LF right at W ends the line where it stands.
        if (crLfAt(width_ - 1)) {
            breakLine(width_ - 1, width_ + 1);
        } else if (at(width_ - 1).isHighSurrogate() && start_ + width_ < end_ &&
                   at(width_).isLowSurrogate()) {
            const qsizetype cut = width_ > 1 ? width_ - 1 : width_ + 1;
            breakLine(cut, cut);
        } else {
            breakLine(width_, width_);
        }
    }

    // Appends the rest's first `keep` characters and a CR LF, and lets the rest begin at
    // `next`, trimmed.
    void breakLine(qsizetype keep, qsizetype next) {
        out_ += text_.sliced(start_, keep);
        out_ += QLatin1String("\r\n");
        start_ += next;
        trim();
    }

    void trim() {
        while (start_ < end_ && text_[start_] == QLatin1Char(' '))
            ++start_;
        while (end_ > start_ && text_[end_ - 1] == QLatin1Char(' '))
            --end_;
    }

    QStringView text_;
    qsizetype width_;
    qsizetype trailing_;
    qsizetype start_ = 0;
    qsizetype end_;
    QString out_;
    ToolProgress run_;
};

} // namespace

RewrapResult rewrapText(QStringView text, int width, bool removeTrailingSpaces,
                        Progress* progress) {
    if (width < 1)
        return {QString(), RewrapStatus::InvalidWidth};
    Rewrapper rewrapper(text, width, removeTrailingSpaces, progress);
    return rewrapper.run();
}

CommandRecord rewrapRecord(const RewrapOptions& options) {
    CommandRecord record;
    record.kind = command_kind::Rewrap;
    record.set(1, qint16(std::clamp(options.width, -32768, 32767)));
    record.set(2, qint16(options.removeTrailingSpaces ? 1 : 0));
    return record;
}

std::optional<RewrapOptions> rewrapOptionsFromRecord(const CommandRecord& record) {
    if (record.kind != command_kind::Rewrap)
        return std::nullopt;
    const auto width = record_values::integer(record, 1);
    const auto trailing = record_values::inRange(record, 2, 0, 1);
    if (!width || !trailing)
        return std::nullopt;
    return RewrapOptions{*width, *trailing == 1};
}

} // namespace zentrel
