// Converting a document between Dos (CR LF), Unix (LF) and Mac (CR) line ends. The control
// holds a uniform file's breaks as CR LF and remembers their kind in the document's format, so
// the conversion works on the file's form of the text (what saving would write) and gives back
// both the control's new text and the new format:
//   LineEndConversion c = convertLineEnds(box.text(), record.format, LineEnds::Dos,
//                                         LineEnds::Unix, progress);
//   if (!c.cancelled) { if (c.textChanged) <set c.text as one edit>; record.format = c.format; }
#pragma once

#include "documents/text_file.h"

#include <QString>
#include <QStringView>

namespace zentrel {

class Progress;

struct LineEndConversion {
    QString text;             // the control's new text (when textChanged)
    bool textChanged = false; // false: the control's text stays as it is
    TextFileFormat format;    // the new format: lineEnds is the target kind
    bool cancelled = false;   // Esc: nothing changes, not even the format
};

// Dos -> Unix and Dos -> Mac turn each CR LF pair into LF or CR; Unix -> ... and Mac -> ...
// turn each lone LF or lone CR into the target's break. A break of another kind stays as it
// is: a lone CR is never taken for half a pair, and a CR LF is never taken for a Unix or Mac
// break. When every break of the result is of the target kind the control holds them as
// CR LF; otherwise it holds the result exactly (lineBreaksAsRead) and saving writes it as it
// stands. From and to the same changes nothing.
LineEndConversion convertLineEnds(QStringView text, const TextFileFormat& format, LineEnds from,
                                  LineEnds to, Progress* progress = nullptr);

} // namespace zentrel
