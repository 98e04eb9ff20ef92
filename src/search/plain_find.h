// Finding plain text in a string with the text control's options (match case, whole word).
#pragma once

#include <QStringView>

namespace zentrel {

// A word character for whole-word matching: letters, digits, "_" and every character beyond
// ASCII (as the text control counts them).
bool isWordCharacter(QChar c);

// The first match of `what` starting in [from, to - what.size()] (to -1: the text's end),
// or -1. Whole word: the characters around the match are not word characters.
qsizetype findPlainForward(QStringView text, QStringView what, qsizetype from, qsizetype to,
                           bool matchCase, bool wholeWord);
// The last match that ends at or before `end`, or -1.
qsizetype findPlainBackward(QStringView text, QStringView what, qsizetype end, bool matchCase,
                            bool wholeWord);

} // namespace zentrel
