// The text a search reads: UTF-8 bytes where they lie, and the program's UTF-16 positions of
// them. A document's text control is one source; a file's bytes (Find in Files) another.
#pragma once

#include "documents/textbox/rich_text_box.h"

#include <QByteArray>
#include <QByteArrayView>

namespace zentrel {

class TextView {
public:
    virtual ~TextView() = default;
    virtual qsizetype size() const = 0; // bytes
    // The bytes [from, to), contiguous, valid until the text changes.
    virtual QByteArrayView range(qsizetype from, qsizetype to) const = 0;
    // UTF-16 position of a byte offset at a character boundary, and back (a position inside a
    // surrogate pair maps before the pair).
    virtual qsizetype unitOf(qsizetype byte) const = 0;
    virtual qsizetype byteOf(qsizetype unit) const = 0;
};

// A document's text, read in place from its control.
class ControlTextView : public TextView {
public:
    explicit ControlTextView(const RichTextBox& box) : box_(box) {}
    qsizetype size() const override { return box_.utf8Length(); }
    QByteArrayView range(qsizetype from, qsizetype to) const override {
        return box_.utf8Range(from, to);
    }
    qsizetype unitOf(qsizetype byte) const override { return box_.unitOfByte(byte); }
    qsizetype byteOf(qsizetype unit) const override { return box_.byteOfUnit(unit); }

private:
    const RichTextBox& box_;
};

} // namespace zentrel
