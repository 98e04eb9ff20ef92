// Finding plain text in a string with the text control's options (match case, whole word).
#pragma once

#include <QStringView>

namespace zentrel {

// Whole word uses the text control's rule: neither edge of the match has word characters
// (letters, digits, marks, "_") on both of its sides, looking at the real neighbours.
bool isWholeWordMatch(QStringView text, qsizetype at, qsizetype length);

// The first match of `what` lying wholly in [from, to) (to -1: the text's end), or -1.
qsizetype findPlainForward(QStringView text, QStringView what, qsizetype from, qsizetype to,
                           bool matchCase, bool wholeWord);
// The last match that ends at or before `end`, or -1. The text may reach past `end`: the
// characters there still count as neighbours for whole-word matching.
qsizetype findPlainBackward(QStringView text, QStringView what, qsizetype end, bool matchCase,
                            bool wholeWord);

} // namespace zentrel
