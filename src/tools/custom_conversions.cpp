// "custom.cnv": the reader, the three rewrites and the dialog's pair list, side by side.
#include "tools/custom_conversions.h"

#include "base/error_text.h"
#include "base/whole_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

namespace zentrel {
namespace {

// Reads a file of named byte-to-byte conversions and rewrites it at the level of its lines. A
// header in square brackets opens a conversion, lines of two codes follow, and an empty line
// closes it. Reading builds a list of conversions and notes the first damaged line, but carries on
// to the end. The edits do not go through that list for their output: they check the name, read
// the raw bytes, let one of the rewriting functions build the new bytes, and write the whole file
// back.
const QByteArray CrLf("\r\n");

// Lines end at CR LF, and also at a lone CR or LF (a file edited elsewhere); a break at the
// very end starts no further line.
std::vector<QByteArrayView> splitLines(QByteArrayView bytes) {
    // The views point into `bytes`, which must outlive them. "a", CR LF, CR LF, "b" gives "a", an
    // empty line and "b".
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back(bytes.sliced(start, i - start));
        // Stepping over the LF makes CR LF one break; otherwise it would yield an extra empty
        // line, and an empty line closes a conversion.
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.push_back(bytes.sliced(start));
    return lines;
}

QString decode(QByteArrayView bytes, const CodePage& ansi) {
    QString out(bytes.size(), Qt::Uninitialized);
    // The cast matters where char is signed: a byte from 128 up would otherwise arrive as a
    // negative number.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(ansi.toUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

// The ANSI bytes of a text, or false when a character has none.
bool encode(const QString& text, const CodePage& ansi, QByteArray& out) {
    // After a failure this holds the bytes before the character that has none, so callers must go
    // by the return value.
    out.clear();
    for (const QChar c : text) {
        const int byte = ansi.fromUnicode(c.unicode());
        if (byte < 0)
            return false;
        out += char(byte);
    }
    return true;
}

// The length test keeps a lone "[" from counting as both brackets, which would make headerName ask
// for a length of -1. "[]" passes with an empty name, and parseCustomConversions marks that line
// as damaged.
bool isHeader(QByteArrayView line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

QByteArrayView headerName(QByteArrayView line) {
    return line.sliced(1, line.size() - 2);
}

// A decimal code 0 to 255, spaces and Tabs around it allowed.
bool parseCode(QByteArrayView text, unsigned char& code) {
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    // At most three characters, so the value cannot pass 999 and the int cannot overflow; the
    // range test below then rejects 256 to 999. "0065" is refused for its length.
    if (e == b || e - b > 3)
        return false;
    int value = 0;
    for (qsizetype i = b; i < e; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    if (value > 255)
        return false;
    code = static_cast<unsigned char>(value);
    return true;
}

// Splits at the first "=", so in "65=66=67" the target text is "66=67" and fails the digit test.
// The source may already be set when the result is false, so the pair counts only on success.
bool parsePair(QByteArrayView line, CodePair& pair) {
    const qsizetype equals = line.indexOf('=');
    return equals >= 0 && parseCode(line.first(equals), pair.source) &&
           parseCode(line.sliced(equals + 1), pair.target);
}

QByteArray pairLine(const CodePair& pair) {
    return QByteArray::number(pair.source) + '=' + QByteArray::number(pair.target) + CrLf;
}

void appendPairs(QByteArray& out, std::span<const CodePair> pairs) {
    for (const CodePair& pair : pairs)
        out += pairLine(pair);
}

// What a line is to the conversion being edited; withPairsReplaced drops the pairs only,
// withConversionDeleted drops everything but Other.
enum class Role { Other, NamedHeader, PairOfNamed, EndOfNamed };

// Walks the file's lines, telling for each whether it is the header named `name` (exactly),
// a line of that conversion's pairs, or the empty line that ends it.
template <typename Visit>
void forEachLine(QByteArrayView file, const QByteArray& name, Visit visit) {
    enum class Place { Outside, InNamed };
    Place place = Place::Outside;
    for (const QByteArrayView line : splitLines(file)) {
        if (place == Place::InNamed) {
            if (line.isEmpty()) {
                visit(line, Role::EndOfNamed);
                place = Place::Outside;
                continue;
            }
            if (line.front() != '[') {
                visit(line, Role::PairOfNamed);
                continue;
            }
            // A line starting with "[" closes the conversion without an empty line and still goes
            // through the header test below, since it may be the same name again. A repeated
            // header is therefore edited at each place it occurs.
            place = Place::Outside;
        }
        if (isHeader(line) && headerName(line) == name) {
            visit(line, Role::NamedHeader);
            place = Place::InNamed;
        } else {
            visit(line, Role::Other);
        }
    }
}

struct FileBytes {
    int error = 0;
    QByteArray bytes;
};

FileBytes readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Saved at once, because file.exists() below may change errno before it is used.
        const int saved = errno;
        return {file.exists() ? errorNumberFromFileError(file.error(), saved) : error::FileNotFound,
                {}};
    }
    FileBytes read{0, file.readAll()};
    // Opening can succeed and reading still fail; the bytes may then be incomplete, so callers
    // test the error first.
    if (file.error() != QFileDevice::NoError)
        read.error = errorNumberFromFileError(file.error(), errno);
    return read;
}

ToolOutcome writeBytes(const QString& path, const QByteArray& bytes) {
    if (const int number = writeWholeFile(path, bytes))
        return ToolOutcome::error(number, path);
    return {ToolStatus::Done, {}};
}

// Reads the file for an edit of conversion `name`, which must be a name the file can hold.
struct EditStart {
    ToolOutcome failure;
    QByteArray bytes;
    bool ok = false;
};

// The name is checked before the file is touched. A file that is not there is a failure here,
// unlike in addCustomConversion, because there is nothing to edit.
EditStart startEdit(const QString& path, const QString& name, const CodePage& ansi) {
    const ToolFailure bad = checkConversionName(name, ansi);
    if (bad.kind != ToolFailure::Kind::None)
        return {ToolOutcome::failed(bad), {}, false};
    const FileBytes read = readBytes(path);
    if (read.error)
        return {ToolOutcome::error(read.error, path), {}, false};
    return {{}, read.bytes, true};
}

} // namespace

CustomConversionFile parseCustomConversions(QByteArrayView bytes, const CodePage& ansi) {
    CustomConversionFile file;
    bool inConversion = false;
    // Counted from 1, so that 0 in damagedLine can mean that no line is damaged.
    int number = 0;
    for (const QByteArrayView line : splitLines(bytes)) {
        ++number;
        bool sound = true;
        if (isHeader(line)) {
            CustomConversion conversion;
            conversion.name = decode(headerName(line), ansi);
            conversion.headerLine = number;
            sound = !conversion.name.trimmed().isEmpty();
            // A header with a blank name is kept as well, so the conversions after it keep their
            // position numbers. From here on inConversion is true, which guarantees that back()
            // below has an element.
            file.conversions.push_back(std::move(conversion));
            inConversion = true;
        } else if (line.isEmpty()) {
            inConversion = false;
        } else {
            // A bad pair line leaves the conversion open, while a stray "[" line closes it and
            // makes the pairs after it damaged too. With the lines "[A]", "65=66", "x", "67=68",
            // the damaged line is 3 and A still gets both pairs.
            CodePair pair;
            // A line beginning with "[" that is no header ends the pairs, and is itself stray.
            sound = inConversion && line.front() != '[' && parsePair(line, pair);
            if (sound)
                file.conversions.back().pairs.push_back(pair);
            else
                inConversion = inConversion && line.front() != '[';
        }
        if (!sound && file.damagedLine == 0)
            file.damagedLine = number;
    }
    return file;
}

CustomConversionFile readCustomConversions(const QString& path, const CodePage& ansi) {
    const FileBytes read = readBytes(path);
    if (read.error) {
        CustomConversionFile failed;
        failed.error = read.error;
        return failed;
    }
    return parseCustomConversions(read.bytes, ansi);
}

QByteArray withConversionAppended(QByteArrayView file, const QString& name,
                                  std::span<const CodePair> pairs, const CodePage& ansi) {
    QByteArray nameBytes;
    // The result is not looked at, so the name must be one that checkConversionName accepts;
    // addCustomConversion checks it first.
    encode(name, ansi, nameBytes);
    QByteArray out(file.data(), file.size());
    // The empty line must stand on its own, also after a last line without its line end.
    if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
        out += CrLf;
    // Closes the conversion before it. For a file ending in "65=66" without a break, the step
    // above ends that line and this one adds the empty line. An empty file simply starts with one,
    // which the parser accepts.
    out += CrLf;
    out += '[' + nameBytes + ']' + CrLf;
    appendPairs(out, pairs);
    return out;
}

QByteArray withPairsReplaced(QByteArrayView file, const QString& name,
                             std::span<const CodePair> pairs, const CodePage& ansi) {
    QByteArray nameBytes;
    // A name the code page cannot hold cannot match a header, so the file comes back byte for
    // byte.
    if (!encode(name, ansi, nameBytes))
        return QByteArray(file.data(), file.size());
    QByteArray out;
    // A pair line takes at most 9 bytes ("255=255" and CR LF), so the new pairs fit in this.
    out.reserve(file.size() + 16 * qsizetype(pairs.size()));
    forEachLine(file, nameBytes, [&](QByteArrayView line, Role role) {
        if (role == Role::PairOfNamed)
            return;
        // Each kept line is written with CR LF, so lone CR or LF breaks are converted and a last
        // line without a break gets one.
        out += line;
        out += CrLf;
        if (role == Role::NamedHeader)
            appendPairs(out, pairs);
    });
    return out;
}

QByteArray withConversionDeleted(QByteArrayView file, const QString& name, const CodePage& ansi) {
    QByteArray nameBytes;
    if (!encode(name, ansi, nameBytes))
        return QByteArray(file.data(), file.size());
    QByteArray out;
    out.reserve(file.size());
    forEachLine(file, nameBytes, [&](QByteArrayView line, Role role) {
        // The closing empty line goes with the header and the pairs, so no extra gap is left
        // behind.
        if (role != Role::Other)
            return;
        out += line;
        out += CrLf;
    });
    return out;
}

ToolFailure checkConversionName(const QString& name, const CodePage& ansi) {
    // Length and characters are judged on the trimmed name, so surrounding spaces do not count
    // towards the limit.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > MaxConversionNameLength ||
        std::any_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.unicode() < 32; }))
        return {ToolFailure::Kind::InvalidValue, 0, {}, 0};
    QByteArray bytes;
    if (!encode(trimmed, ansi, bytes))
        return {ToolFailure::Kind::NameNotHeld, 0, trimmed, 0};
    return {};
}

ToolOutcome addCustomConversion(const QString& path, const QString& name,
                                std::span<const CodePair> pairs, const CodePage& ansi) {
    const QString trimmed = name.trimmed();
    const ToolFailure bad = checkConversionName(trimmed, ansi);
    if (bad.kind != ToolFailure::Kind::None)
        return ToolOutcome::failed(bad);
    FileBytes read = readBytes(path);
    // A missing file counts as an empty one, so the first conversion added creates it; other read
    // errors stop before anything is written.
    if (read.error == error::FileNotFound)
        read = {0, {}};
    if (read.error)
        return ToolOutcome::error(read.error, path);
    // Compared without regard to case or surrounding spaces, so " greek " is refused beside
    // "Greek". The edits are stricter and match the header's bytes exactly.
    for (const CustomConversion& c : parseCustomConversions(read.bytes, ansi).conversions) {
        if (c.name.trimmed().compare(trimmed, Qt::CaseInsensitive) == 0)
            return ToolOutcome::failed({ToolFailure::Kind::DuplicateName, 0, trimmed, 0});
    }
    return writeBytes(path, withConversionAppended(read.bytes, trimmed, pairs, ansi));
}

ToolOutcome replaceCustomConversionPairs(const QString& path, const QString& name,
                                         std::span<const CodePair> pairs, const CodePage& ansi) {
    const EditStart start = startEdit(path, name, ansi);
    if (!start.ok)
        return start.failure;
    // The name goes in untrimmed, because forEachLine compares it with the header exactly, spaces
    // included.
    return writeBytes(path, withPairsReplaced(start.bytes, name, pairs, ansi));
}

ToolOutcome deleteCustomConversion(const QString& path, const QString& name, const CodePage& ansi) {
    const EditStart start = startEdit(path, name, ansi);
    if (!start.ok)
        return start.failure;
    return writeBytes(path, withConversionDeleted(start.bytes, name, ansi));
}

CustomPairs customConversionPairs(const QString& path, int number, const CodePage& ansi) {
    const CustomConversionFile file = readCustomConversions(path, ansi);
    if (file.error)
        return {{ToolFailure::Kind::Error, file.error, path, 0}, {}};
    // Damage anywhere refuses every conversion of the file, not just the one it lies in, and is
    // reported before a wrong number is.
    if (file.damagedLine)
        return {{ToolFailure::Kind::DamagedFile, 0, path, file.damagedLine}, {}};
    if (number < 1 || number > file.conversions.size())
        return {{ToolFailure::Kind::NoSuchConversion, 0, {}, number}, {}};
    // Numbers start at 1: number 2 is the element at index 1.
    return {{}, file.conversions.at(number - 1).pairs};
}

// This text is also the sort key of insertPairSorted, so changing its form can change the order of
// the list.
QString pairEntryText(const CodePair& pair, const CodePage& ansi) {
    return QChar(ansi.toUnicode(pair.source)) + QStringLiteral("\t=>\t") +
           QChar(ansi.toUnicode(pair.target));
}

void insertPairSorted(std::vector<CodePair>& pairs, const CodePair& pair, const CodePage& ansi) {
    const QString entry = pairEntryText(pair, ansi);
    // The binary search needs the list already sorted by this same comparison, so it should be
    // built through this function. Equal entries are not merged; the new one goes after them.
    const auto at = std::upper_bound(
        pairs.begin(), pairs.end(), entry, [&](const QString& text, const CodePair& listed) {
            return text.compare(pairEntryText(listed, ansi), Qt::CaseInsensitive) < 0;
        });
    pairs.insert(at, pair);
}

} // namespace zentrel
