// Finding a search request's matches in UTF-8 text: memmem for plain text whose case counts,
// PCRE2 (8-bit, UTF mode) for regular expressions and for plain text of any case, so that every
// letter folds, not only ASCII ones.
#pragma once

#include "search/search_request.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace zentrel {

class TextMatcher {
public:
    explicit TextMatcher(const SearchRequest& request);
    ~TextMatcher();
    TextMatcher(const TextMatcher&) = delete;
    TextMatcher& operator=(const TextMatcher&) = delete;

    // False when the pattern does not compile: patternError() says why, at
    // patternErrorOffset() (a UTF-16 position in the pattern as typed).
    bool isValid() const { return patternError_.isEmpty(); }
    QString patternError() const { return patternError_; }
    qsizetype patternErrorOffset() const { return patternErrorOffset_; }

    enum class Result { Found, NotFound, Failed };
    struct Match {
        qsizetype start = 0; // bytes of the subject
        qsizetype end = 0;
    };
    // The first match starting at or after `from` and ending at or before `limit` in the
    // subject (the whole text from some point on, so anchors and look-arounds see what lies
    // around the range). An empty match at `notEmptyAt` is passed over. A regular expression
    // never matches empty in the middle of a CR LF pair. Failed: the matcher gave up
    // (failure() says why), which is never taken for "no match".
    Result find(QByteArrayView subject, qsizetype from, qsizetype limit, qsizetype notEmptyAt,
                Match& match);
    QString failure() const { return failure_; }

private:
    Result findLiteral(QByteArrayView subject, qsizetype from, qsizetype limit, Match& match);
    Result findPattern(QByteArrayView subject, qsizetype from, qsizetype limit,
                       qsizetype notEmptyAt, Match& match);
    bool acceptable(QByteArrayView subject, const Match& match) const;

    struct Pcre;
    std::unique_ptr<Pcre> pcre_;
    QByteArray needle_;
    bool regular_ = false;
    bool wholeWord_ = false;
    QString patternError_;
    qsizetype patternErrorOffset_ = 0;
    QString failure_;
};

} // namespace zentrel
