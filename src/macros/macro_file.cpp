// Reading and writing the macro file and the export file.
#include "macros/macro_file.h"

#include "documents/code_page.h"

#include <optional>

namespace zentrel {
namespace {

namespace tag {
// Turns macro blocks into bytes and back through a Reader and a Writer that mirror each other
// field by field, so a change to the layout must be made in both. Each keeps its first problem and
// lets the calling code run on; finish and result then drop everything if there was one. The macro
// file puts a block count before its blocks, while the export file is one bare block. A block
// without actions whose values are all empty takes 16 + 100 + 2 + 20 * 22 = 558 bytes.
constexpr qint16 Empty = 0;
constexpr qint16 Integer = 2;
constexpr qint16 Text = 8;
} // namespace tag

// Walks the bytes with one position that moves only after a successful read. It holds a view and a
// reference, so the bytes and the code page must outlive it.
class Reader {
public:
    Reader(QByteArrayView bytes, const CodePage& ansi) : bytes_(bytes), ansi_(ansi) {}

    bool failed() const { return fault_ != MacroFileFault::None; }
    MacroFileFault fault() const { return fault_; }
    qsizetype faultOffset() const { return faultOffset_; }
    bool atEnd() const { return pos_ == bytes_.size(); }
    qsizetype position() const { return pos_; }

    // Only the first fault is kept, so later reads that fail as a consequence don't hide where the
    // trouble began.
    void fail(MacroFileFault fault, qsizetype at) {
        if (!failed()) {
            fault_ = fault;
            faultOffset_ = at;
        }
    }

    std::optional<qint16> number() {
        if (failed() || bytes_.size() - pos_ < 2) {
            fail(MacroFileFault::Truncated, pos_);
            return std::nullopt;
        }
        // Unsigned, because a plain char of 0x80 or more could be negative and would spoil the
        // high byte when combined. The bytes 2C 01 give 44 + 256 = 300, and FF FF gives -1.
        const auto low = static_cast<unsigned char>(bytes_[pos_]);
        const auto high = static_cast<unsigned char>(bytes_[pos_ + 1]);
        pos_ += 2;
        return static_cast<qint16>(low | (high << 8));
    }

    std::optional<QString> text(qsizetype length) {
        if (failed() || bytes_.size() - pos_ < length) {
            fail(MacroFileFault::Truncated, pos_);
            return std::nullopt;
        }
        QString s(length, Qt::Uninitialized);
        for (qsizetype i = 0; i < length; ++i)
            s[i] = QChar(ansi_.toUnicode(static_cast<unsigned char>(bytes_[pos_ + i])));
        pos_ += length;
        return s;
    }

    // The readers below fill `out` and return false at the first fault.
    bool value(CommandValue& out) {
        // Kept from before the tag is read, so an unknown tag is reported at its own offset and
        // not after it.
        const qsizetype at = pos_;
        const auto t = number();
        if (!t)
            return false;
        switch (*t) {
        case tag::Empty:
            out = std::monostate{};
            return true;
        case tag::Integer:
            if (const auto n = number()) {
                out = *n;
                return true;
            }
            return false;
        case tag::Text: {
            const qsizetype lengthAt = pos_;
            const auto length = number();
            if (!length)
                return false;
            // Must come before text, whose check for remaining bytes would let a negative length
            // through.
            if (*length < 0) {
                fail(MacroFileFault::BadTextLength, lengthAt);
                return false;
            }
            if (auto s = text(*length)) {
                out = std::move(*s);
                return true;
            }
            return false;
        }
        default:
            fail(MacroFileFault::UnknownTag, at);
            return false;
        }
    }

    bool record(CommandRecord& out) {
        const auto kind = number();
        if (!kind)
            return false;
        out.kind = *kind;
        for (CommandValue& v : out.values)
            if (!value(v))
                return false;
        return true;
    }

    bool block(MacroBlock& out) {
        // The three reads can go unchecked until the test below, since after a fault each further
        // read returns nothing and leaves the position alone.
        auto name = text(MacroNameLength);
        auto description = text(MacroDescriptionLength);
        const qsizetype countAt = pos_;
        const auto count = number();
        if (!name || !description || !count)
            return false;
        if (*count < 0 || *count > MaxMacroActions) {
            fail(MacroFileFault::BadActionCount, countAt);
            return false;
        }
        // Each action takes three numbers of 2 bytes, so 3 actions need 18 bytes. This check is
        // what allows the loop below to dereference number() without testing it.
        if (bytes_.size() - pos_ < qsizetype(*count) * 6) {
            fail(MacroFileFault::Truncated, bytes_.size());
            return false;
        }
        out.name = std::move(*name);
        out.description = std::move(*description);
        out.macro.actions.reserve(*count);
        for (int i = 0; i < *count; ++i) {
            MacroAction a;
            a.kind = *number();
            a.second = *number();
            a.third = *number();
            out.macro.actions.append(a);
        }
        for (CommandRecord& r : out.macro.records)
            if (!record(r))
                return false;
        return true;
    }

private:
    QByteArrayView bytes_;
    const CodePage& ansi_;
    qsizetype pos_ = 0;
    MacroFileFault fault_ = MacroFileFault::None;
    qsizetype faultOffset_ = 0;
};

// Leftover bytes count as a fault only when nothing failed earlier. On any fault the blocks
// already read are dropped, so a caller gets the whole file or none of it.
MacroFileRead finish(Reader& reader, QList<MacroBlock> blocks) {
    if (!reader.failed() && !reader.atEnd())
        reader.fail(MacroFileFault::TrailingBytes, reader.position());
    if (reader.failed())
        return {{}, reader.fault(), reader.faultOffset()};
    return {std::move(blocks), MacroFileFault::None, 0};
}

// Collects the bytes and notes problems without stopping; result decides at the end whether the
// bytes are handed out.
class Writer {
public:
    explicit Writer(const CodePage& ansi) : ansi_(ansi) {}

    void number(qint16 n) {
        // The unsigned form keeps the bit pattern, so -1 becomes 65535 and is written as FF FF,
        // low byte first.
        const auto u = static_cast<quint16>(n);
        bytes_.append(char(u & 0xFF));
        bytes_.append(char(u >> 8));
    }
    void text(const QString& s) {
        // Goes by whole code points, so a character stored as a surrogate pair is looked up, and
        // reported, as one character.
        for (const char32_t c : s.toUcs4()) {
            const int byte = ansi_.fromUnicode(c);
            if (byte < 0) {
                if (!unheld_)
                    unheld_ = c;
                continue; // the write as a whole fails
            }
            bytes_.append(char(byte));
        }
    }
    void value(const CommandValue& v) {
        if (const qint16* n = std::get_if<qint16>(&v)) {
            number(tag::Integer);
            number(*n);
        } else if (const QString* s = std::get_if<QString>(&v)) {
            // The length field is a signed 16-bit number, so 32767 is the longest text it can
            // state.
            if (s->size() > 32767) {
                tooLarge_ = true;
                number(tag::Empty);
                return;
            }
            number(tag::Text);
            number(qint16(s->size()));
            text(*s);
        } else {
            number(tag::Empty);
        }
    }
    void block(const MacroBlock& b) {
        // The last argument cuts a longer name, which keeps the field at its fixed width; the
        // reader finds the next field by that width alone.
        text(b.name.leftJustified(MacroNameLength, QLatin1Char(' '), true));
        text(b.description.leftJustified(MacroDescriptionLength, QLatin1Char(' '), true));
        qsizetype count = b.macro.actions.size();
        // The count is set to 0 only to skip the loop; the mark already makes the whole write
        // fail.
        if (count > MaxMacroActions) {
            tooLarge_ = true;
            count = 0;
        }
        number(qint16(count));
        for (qsizetype i = 0; i < count; ++i) {
            const MacroAction& a = b.macro.actions.at(i);
            number(a.kind);
            number(a.second);
            number(a.third);
        }
        for (const CommandRecord& r : b.macro.records) {
            number(r.kind);
            for (const CommandValue& v : r.values)
                value(v);
        }
    }
    void tooLarge() { tooLarge_ = true; }
    // Moves the bytes out, so it is to be called once, after the last block.
    MacroFileWrite result() {
        if (unheld_ || tooLarge_)
            return {{}, unheld_, tooLarge_};
        return {std::move(bytes_), 0, false};
    }

private:
    const CodePage& ansi_;
    QByteArray bytes_;
    char32_t unheld_ = 0;
    bool tooLarge_ = false;
};

} // namespace

MacroBlock makeMacroBlock(const QString& name, const QString& description, const Macro& macro) {
    return {name.leftJustified(MacroNameLength, QLatin1Char(' '), true),
            description.leftJustified(MacroDescriptionLength, QLatin1Char(' '), true), macro};
}

bool sameMacroName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// An empty file is a good file with no blocks, while a single byte is refused as truncated because
// the count needs two.
MacroFileRead readMacroFile(QByteArrayView bytes, const CodePage& ansi) {
    if (bytes.isEmpty())
        return {};
    Reader reader(bytes, ansi);
    const auto count = reader.number();
    QList<MacroBlock> blocks;
    if (count && *count < 0)
        reader.fail(MacroFileFault::BadBlockCount, 0);
    // Stops at the first fault, so a large count in a short file costs no further rounds.
    for (int i = 0; count && !reader.failed() && i < *count; ++i) {
        MacroBlock b;
        if (reader.block(b))
            blocks.append(std::move(b));
    }
    return finish(reader, std::move(blocks));
}

// Has no exception for empty input: without a full block the read fails as truncated at offset 0.
MacroFileRead readExportFile(QByteArrayView bytes, const CodePage& ansi) {
    Reader reader(bytes, ansi);
    QList<MacroBlock> blocks;
    MacroBlock b;
    if (reader.block(b))
        blocks.append(std::move(b));
    return finish(reader, std::move(blocks));
}

MacroFileWrite writeMacroFile(const QList<MacroBlock>& blocks, const CodePage& ansi) {
    Writer writer(ansi);
    // Checked before the cast to 16 bits below, which would turn 32768 into a negative count that
    // the reader refuses.
    if (blocks.size() > 32767) {
        writer.tooLarge();
        return writer.result();
    }
    writer.number(qint16(blocks.size()));
    for (const MacroBlock& b : blocks)
        writer.block(b);
    return writer.result();
}

MacroFileWrite writeExportFile(const MacroBlock& block, const CodePage& ansi) {
    Writer writer(ansi);
    writer.block(block);
    return writer.result();
}

} // namespace zentrel
