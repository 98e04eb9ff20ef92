// The markup reader: a single forward scan with the enclosing groups' states on the heap.
#include "tools/rtf_text.h"

#include "base/progress.h"

#include <QHash>

#include <vector>

namespace zentrel {
namespace {

// What a group sets for the groups inside it.
struct GroupState {
    bool skip = false; // a destination whose text is not shown (fonts, pictures, ...)
    int uc = 1;        // characters that stand in for each \u character
    friend bool operator==(const GroupState&, const GroupState&) = default;
};

// The states of the enclosing groups, runs of equal states held once, so that a long nest
// of groups costs a count, not memory per group.
class GroupStack {
public:
    // Takes the state in force outside the new group, so that pop() gives back what held before it
    // opened. A thousand nested braces that change nothing make one run with a count of 1000; once
    // a group alters skip or uc, the next push starts a new run.
    void push(const GroupState& state) {
        if (!runs_.empty() && runs_.back().state == state)
            ++runs_.back().count;
        else
            runs_.push_back({state, 1});
        ++depth_;
    }
    // The caller must first see depth() above zero, since back() on an empty vector is undefined.
    // The state is copied out because top refers to the run that may be removed.
    GroupState pop() {
        Run& top = runs_.back();
        const GroupState state = top.state;
        if (--top.count == 0)
            runs_.pop_back();
        --depth_;
        return state;
    }
    long long depth() const { return depth_; }

private:
    struct Run {
        GroupState state;
        long long count;
    };
    std::vector<Run> runs_;
    long long depth_ = 0;
};

// What the reader does with a control word. Ignored is also the result for a name the table does
// not hold: the word vanishes and the text after it stays.
enum class Word { Ignored, Break, Tab, Character, Unicode, UnicodeSkip, Binary, Destination };

struct WordMeaning {
    Word word;
    char16_t character = 0;
};

// Built on the first call and shared by later ones. Names match exactly, upper and lower case
// apart. Since "cell" is a tab and "row" a break, a table row reads as one line with a tab after
// each cell. An entry longer than MaxWordLength would never be found, because word() cuts names to
// that length.
const QHash<QString, WordMeaning>& words() {
    static const QHash<QString, WordMeaning> table = [] {
        QHash<QString, WordMeaning> t;
        for (const char* w : {"par", "line", "sect", "page", "row"})
            t.insert(QLatin1String(w), {Word::Break});
        for (const char* w : {"tab", "cell"})
            t.insert(QLatin1String(w), {Word::Tab});
        const std::pair<const char*, char16_t> characters[] = {
            {"emdash", 0x2014},    {"endash", 0x2013},    {"emspace", 0x2003}, {"enspace", 0x2002},
            {"qmspace", 0x2005},   {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},
            {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"zwj", 0x200D},     {"zwnj", 0x200C},
            {"ltrmark", 0x200E},   {"rtlmark", 0x200F},
        };
        for (const auto& [w, c] : characters)
            t.insert(QLatin1String(w), {Word::Character, c});
        t.insert(QStringLiteral("u"), {Word::Unicode});
        t.insert(QStringLiteral("uc"), {Word::UnicodeSkip});
        t.insert(QStringLiteral("bin"), {Word::Binary});
        // Each of these hides the rest of its group, nested groups included. Without its entry
        // here, the contents of a font table, say, would run into the result as text.
        for (const char* w : {"fonttbl",    "colortbl",     "stylesheet",
                              "info",       "pict",         "object",
                              "header",     "footer",       "headerl",
                              "headerr",    "headerf",      "footerl",
                              "footerr",    "footerf",      "footnote",
                              "fldinst",    "listtable",    "listoverridetable",
                              "revtbl",     "rsidtbl",      "generator",
                              "xmlnstbl",   "themedata",    "colorschememapping",
                              "datastore",  "latentstyles", "pgdsctbl",
                              "filetbl",    "private",      "userprops",
                              "nonshppict", "mmathPr",      "xe",
                              "tc",         "txe",          "rxe",
                              "bkmkstart",  "bkmkend",      "pntext",
                              "pntxta",     "pntxtb",       "listtext",
                              "atnid",      "atnauthor",    "annotation",
                              "author",     "operator",     "title",
                              "subject",    "keywords",     "comment",
                              "doccomm",    "buptim",       "creatim",
                              "printim",    "revtim"})
            t.insert(QLatin1String(w), {Word::Destination});
        return t;
    }();
    return table;
}

// ASCII only, unlike QChar::isLetter(): an accented letter ends a control word and counts as text.
bool isLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Control words are at most this long, and parameters are held up to this size; longer input
// is read to its end and cut, so nothing in it can overflow.
constexpr int MaxWordLength = 32;
// The largest held value times 10 plus 9 is about 1.1e13, far inside long long, so word() can
// multiply first and cut afterwards.
constexpr long long MaxParameter = 1LL << 40;

// Good for one read(), since position, output and group states are not reset. The text and the
// code page are held without copying and must outlive the reader.
class Reader {
public:
    Reader(QStringView rtf, const CodePage& ansi, Progress* progress)
        : in_(rtf), ansi_(ansi), run_(progress, rtf.size()) {}

    RtfText read() {
        out_.reserve(in_.size() / 2);
        while (at_ < in_.size()) {
            // A cancelled read drops the text gathered so far instead of handing back a part of
            // it.
            if (run_.stopAt(at_))
                return {QString(), true};
            const QChar c = in_[at_];
            if (c == QLatin1Char('{')) {
                // state_ itself is left alone, so the new group inherits skip and uc.
                groups_.push(state_);
                skipCount_ = 0;
                ++at_;
            } else if (c == QLatin1Char('}')) {
                ++at_;
                skipCount_ = 0;
                if (groups_.depth() == 0)
                    continue; // a brace too many
                state_ = groups_.pop();
                if (groups_.depth() == 0)
                    break; // the document's own group ended: what follows is not its text
            } else if (c == QLatin1Char('\\')) {
                control();
            } else {
                ++at_;
                if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                    put(c.unicode());
            }
        }
        return {out_, false};
    }

private:
    void put(char16_t c) {
        if (skipCount_ > 0) {
            --skipCount_;
            return;
        }
        if (!state_.skip)
            out_ += QChar(c);
    }
    void putBreak() {
        if (skipCount_ > 0) {
            --skipCount_;
            return;
        }
        if (!state_.skip)
            out_ += QLatin1String("\r\n");
    }

    void control() {
        ++at_; // the backslash
        if (at_ >= in_.size())
            return;
        const QChar c = in_[at_];
        if (isLetter(c)) {
            word();
            return;
        }
        ++at_;
        switch (c.unicode()) {
        case '\\':
        case '{':
        case '}':
            put(c.unicode());
            break;
        case '\'':
            hexByte();
            break;
        case '~':
            put(0x00A0);
            break;
        case '_':
            put(0x2011);
            break;
        case '*':
            state_.skip = true;
            break;
        // A CR LF after the backslash gives one break: the CR makes it here, and read() then drops
        // the LF.
        case '\r':
        case '\n':
            putBreak();
            break;
        default:
            if (skipCount_ > 0)
                --skipCount_;
            break; // "\-" (optional hyphen) and other symbols show nothing
        }
    }

    void hexByte() {
        int value = 0;
        int digits = 0;
        while (digits < 2 && at_ < in_.size()) {
            const int h = hexValue(in_[at_]);
            if (h < 0)
                break;
            value = value * 16 + h;
            ++digits;
            ++at_;
        }
        if (digits == 2)
            put(ansi_.toUnicode(static_cast<unsigned char>(value)));
    }

    // Reads a name, an optional signed number and one optional space, then acts on the name. This
    // happens in hidden groups too, where raw data must still be stepped over to find the closing
    // brace.
    void word() {
        const qsizetype start = at_;
        while (at_ < in_.size() && isLetter(in_[at_]))
            ++at_;
        const QString name =
            in_.sliced(start, std::min<qsizetype>(at_ - start, MaxWordLength)).toString();
        bool hasParameter = false;
        bool negative = false;
        long long parameter = 0;
        // A minus belongs to the word only with a digit behind it; in "\par-x" it stays as text.
        if (at_ + 1 < in_.size() && in_[at_] == QLatin1Char('-') && isDigit(in_[at_ + 1])) {
            negative = true;
            ++at_;
        }
        while (at_ < in_.size() && isDigit(in_[at_])) {
            hasParameter = true;
            parameter = std::min(MaxParameter, parameter * 10 + (in_[at_].unicode() - '0'));
            ++at_;
        }
        if (negative)
            parameter = -parameter;
        if (at_ < in_.size() && in_[at_] == QLatin1Char(' '))
            ++at_; // the space that ends a control word belongs to it

        const auto found = words().constFind(name);
        const Word kind = found == words().cend() ? Word::Ignored : found->word;
        switch (kind) {
        case Word::Ignored:
            if (skipCount_ > 0)
                --skipCount_;
            break;
        case Word::Break:
            putBreak();
            break;
        case Word::Tab:
            put(u'\t');
            break;
        case Word::Character:
            put(found->character);
            break;
        case Word::Unicode:
            if (hasParameter) {
                const long long unit = parameter < 0 ? parameter + 65536 : parameter;
                if (unit >= 0 && unit <= 0xFFFF)
                    put(char16_t(unit));
                skipCount_ = state_.uc;
            }
            break;
        case Word::UnicodeSkip:
            state_.uc = int(std::clamp<long long>(hasParameter ? parameter : 1, 0, 255));
            break;
        // Without this jump, braces and backslashes among the bytes would be taken for markup. A
        // missing or negative length moves nothing.
        case Word::Binary:
            // Raw bytes follow; they are never text. A length past the end stops at the end.
            at_ += qsizetype(std::clamp<long long>(parameter, 0, in_.size() - at_));
            break;
        case Word::Destination:
            state_.skip = true;
            break;
        }
    }

    QStringView in_;
    const CodePage& ansi_;
    ToolProgress run_;
    qsizetype at_ = 0;
    QString out_;
    GroupState state_;
    GroupStack groups_;
    int skipCount_ = 0;
};

// Where the markup begins ("{\\rtf" after white space), or -1 when the text is no markup.
qsizetype markupStart(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t') ||
                               text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')))
        ++i;
    // For an empty or blank text i equals the size, where sliced() is still allowed and gives an
    // empty view.
    return text.sliced(i).startsWith(QLatin1String("{\\rtf")) ? i : -1;
}

} // namespace

RtfText rtfToText(QStringView rtf, const CodePage& ansi, Progress* progress) {
    const qsizetype start = markupStart(rtf);
    // Returned with its leading white space, which is cut off only for the reader.
    if (start < 0)
        return {rtf.toString(), false};
    Reader reader(rtf.sliced(start), ansi, progress);
    return reader.read();
}

} // namespace zentrel
