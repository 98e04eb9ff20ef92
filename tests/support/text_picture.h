// Text and selection written as one string: "ab[cd]ef" selects "cd", "ab|cd" is a caret.
// Line breaks are written as they are ("\r\n").
#pragma once

#include "documents/textbox/rich_text_box.h"

#include <QString>

namespace zentrel::test {

// The parsed form of a picture, with the marks taken out and positions counted in the remaining
// text. setPicture() puts such a state into a box and pictureOf() writes it back, so a test can
// compare text and selection in one string. The marks have no escape, so text that itself holds
// brackets or bars cannot be pictured.
struct TextPicture {
    QString text;
    qsizetype selStart = 0;
    qsizetype selLength = 0;
};

inline TextPicture parsePicture(const QString& picture) {
    TextPicture p;
    qsizetype open = -1;
    for (QChar c : picture) {
        if (c == QLatin1Char('[')) {
            open = p.text.size();
        } else if (c == QLatin1Char(']')) {
            p.selStart = open;
            p.selLength = p.text.size() - open;
        } else if (c == QLatin1Char('|')) {
            p.selStart = p.text.size();
            p.selLength = 0;
        } else {
            p.text += c;
        }
    }
    return p;
}

inline void setPicture(RichTextBox& box, const QString& picture) {
    const TextPicture p = parsePicture(picture);
    box.setText(p.text);
    box.setSelStart(p.selStart);
    box.setSelLength(p.selLength);
}

inline QString pictureOf(const RichTextBox& box) {
    QString text = box.text();
    const qsizetype start = box.selStart();
    const qsizetype length = box.selLength();
    if (length == 0)
        return text.insert(start, QLatin1Char('|'));
    // The closing mark goes in first, as the opening one would shift its place: "abcdef" with
    // start 2 and length 2 becomes "abcd]ef", then "ab[cd]ef".
    text.insert(start + length, QLatin1Char(']'));
    return text.insert(start, QLatin1Char('['));
}

} // namespace zentrel::test
