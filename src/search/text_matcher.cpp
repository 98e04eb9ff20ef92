// Finding a search request's matches in UTF-8 text.
#include "search/text_matcher.h"

#include "documents/textbox/text_position_rules.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstring>

namespace zentrel {
namespace {

// The JIT stack grows as a match needs it, up to this: a regular expression over a line of
// many megabytes must not fail where the interpreter would not.
constexpr size_t JitStackStart = 64 * 1024;
constexpr size_t JitStackMost = 256 * 1024 * 1024;

QString pcreMessage(int code) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer);
    return length > 0 ? QString::fromUtf8(reinterpret_cast<const char*>(buffer), length)
                      : QStringLiteral("error %1").arg(code);
}

bool insideCrLf(QByteArrayView s, qsizetype at) {
    return at > 0 && at < s.size() && s[at - 1] == '\r' && s[at] == '\n';
}

qsizetype nextCharacter(QByteArrayView s, qsizetype at) {
    if (at >= s.size())
        return at + 1;
    return at + textrules::utf8SequenceLength(static_cast<unsigned char>(s[at]));
}

} // namespace

struct TextMatcher::Pcre {
    pcre2_code* code = nullptr;
    pcre2_match_data* data = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* stack = nullptr;
    bool jit = false;
    ~Pcre() {
        pcre2_jit_stack_free(stack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(data);
        pcre2_code_free(code);
    }
};

TextMatcher::TextMatcher(const SearchRequest& r) {
    regular_ = r.regularExpression;
    wholeWord_ = !regular_ && r.wholeWord;
    needle_ = r.findWhat.toUtf8();
    if (!regular_ && r.matchCase)
        return; // memmem
    // In UTF mode caseless matching folds every letter, not only ASCII ones.
    uint32_t options = PCRE2_UTF;
    if (!r.matchCase)
        options |= PCRE2_CASELESS;
    options |= regular_ ? PCRE2_MULTILINE | PCRE2_UCP : PCRE2_LITERAL;
    pcre2_compile_context* compile = pcre2_compile_context_create(nullptr);
    // Line breaks are CR LF, LF or CR, for "^", "$" and ".".
    pcre2_set_newline(compile, PCRE2_NEWLINE_ANYCRLF);
    int code = 0;
    PCRE2_SIZE offset = 0;
    auto pcre = std::make_unique<Pcre>();
    pcre->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(needle_.constData()),
                               size_t(needle_.size()), options, &code, &offset, compile);
    pcre2_compile_context_free(compile);
    if (!pcre->code) {
        patternError_ = pcreMessage(code);
        patternErrorOffset_ =
            QString::fromUtf8(needle_.constData(),
                              qsizetype(std::min<PCRE2_SIZE>(offset, size_t(needle_.size()))))
                .size();
        return;
    }
    pcre->jit = pcre2_jit_compile(pcre->code, PCRE2_JIT_COMPLETE) == 0;
    pcre->data = pcre2_match_data_create_from_pattern(pcre->code, nullptr);
    pcre->context = pcre2_match_context_create(nullptr);
    if (pcre->jit) {
        pcre->stack = pcre2_jit_stack_create(JitStackStart, JitStackMost, nullptr);
        pcre2_jit_stack_assign(pcre->context, nullptr, pcre->stack);
    }
    pcre_ = std::move(pcre);
}

TextMatcher::~TextMatcher() = default;

bool TextMatcher::acceptable(QByteArrayView s, const Match& m) const {
    // "$" and "^$" would otherwise find a place between the CR and the LF of a line end.
    if (regular_)
        return !(m.start == m.end && insideCrLf(s, m.start));
    if (!wholeWord_)
        return true;
    auto edge = [&](qsizetype at) {
        const char32_t before =
            textrules::decodeUtf8Before(s.first(at).last(std::min<qsizetype>(at, 4)));
        const char32_t after =
            textrules::decodeUtf8At(s.sliced(at).first(std::min<qsizetype>(s.size() - at, 4)));
        return textrules::isWordEdge(before, after);
    };
    return edge(m.start) && edge(m.end);
}

TextMatcher::Result TextMatcher::find(QByteArrayView s, qsizetype from, qsizetype limit,
                                      qsizetype notEmptyAt, Match& m) {
    failure_.clear();
    limit = std::min(limit, s.size());
    if (from > limit || needle_.isEmpty())
        return Result::NotFound;
    if (!pcre_)
        return findLiteral(s, from, limit, m);
    return findPattern(s, from, limit, notEmptyAt, m);
}

TextMatcher::Result TextMatcher::findLiteral(QByteArrayView s, qsizetype from, qsizetype limit,
                                             Match& m) {
    const qsizetype n = needle_.size();
    while (from + n <= limit) {
        const void* hit =
            memmem(s.data() + from, size_t(limit - from), needle_.constData(), size_t(n));
        if (!hit)
            return Result::NotFound;
        m.start = static_cast<const char*>(hit) - s.data();
        m.end = m.start + n;
        if (acceptable(s, m))
            return Result::Found;
        from = nextCharacter(s, m.start);
    }
    return Result::NotFound;
}

// Each search looks at the whole text from the subject's start, so anchors and look-arounds
// see the real text; a match that runs past a range ending before the text (a selection, the
// text before the caret) is tried again at the same place on the text cut at the range's end,
// so the match stays inside.
TextMatcher::Result TextMatcher::findPattern(QByteArrayView s, qsizetype from, qsizetype limit,
                                             qsizetype notEmptyAt, Match& m) {
    Pcre& p = *pcre_;
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(s.data());
    auto run = [&](qsizetype length, qsizetype at, uint32_t options) {
        options |= PCRE2_NO_UTF_CHECK | (at == notEmptyAt ? PCRE2_NOTEMPTY_ATSTART : 0);
        int rc =
            pcre2_match(p.code, subject, size_t(length), size_t(at), options, p.data, p.context);
        if (rc == PCRE2_ERROR_JIT_STACKLIMIT) {
            // Past even the largest JIT stack: the interpreter keeps its state on the heap.
            rc = pcre2_match(p.code, subject, size_t(length), size_t(at), options | PCRE2_NO_JIT,
                             p.data, p.context);
        }
        if (rc >= 0) {
            const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(p.data);
            m.start = qsizetype(ovector[0]);
            m.end = qsizetype(ovector[1]);
        } else if (rc != PCRE2_ERROR_NOMATCH) {
            failure_ = pcreMessage(rc);
        }
        return rc;
    };
    while (from <= limit) {
        int rc = run(s.size(), from, 0);
        if (rc == PCRE2_ERROR_NOMATCH || (rc >= 0 && m.start > limit))
            return Result::NotFound;
        if (rc < 0)
            return Result::Failed;
        const qsizetype start = m.start;
        if (m.end > limit) {
            rc = run(limit, start, PCRE2_ANCHORED);
            if (rc < 0 && rc != PCRE2_ERROR_NOMATCH)
                return Result::Failed;
        }
        if (rc >= 0 && acceptable(s, m))
            return Result::Found;
        // Empty inside a CR LF pair, or no match inside the range here: on from the next
        // character.
        from = nextCharacter(s, start);
    }
    return Result::NotFound;
}

} // namespace zentrel
