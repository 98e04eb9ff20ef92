// Line-end conversion over the file's form of the control's text.
#include "tools/line_end_conversion.h"

#include "base/progress.h"

namespace zentrel {
namespace {

enum class Break { CrLf, Cr, Lf };

Break breakOf(LineEnds kind) {
    switch (kind) {
    case LineEnds::Dos:
        return Break::CrLf;
    case LineEnds::Unix:
        return Break::Lf;
    case LineEnds::Mac:
        return Break::Cr;
    }
    return Break::CrLf;
}

// What a break of the file becomes: only breaks of the source kind change.
Break converted(Break found, Break from, Break to) {
    return found == from ? to : found;
}

void append(QString& out, Break b) {
    switch (b) {
    case Break::CrLf:
        out += QLatin1String("\r\n");
        break;
    case Break::Cr:
        out += QLatin1Char('\r');
        break;
    case Break::Lf:
        out += QLatin1Char('\n');
        break;
    }
}

} // namespace

LineEndConversion convertLineEnds(QStringView text, const TextFileFormat& format, LineEnds from,
                                  LineEnds to, Progress* progress) {
    LineEndConversion result;
    result.format = format;
    if (from == to)
        return result;

    ToolProgress run(progress, text.size());
    // How the control's breaks stand in the file: a uniform file's CR LF pairs are breaks of
    // its own kind; everything else is written as it is.
    const bool heldAsCrLf = !format.lineBreaksAsRead && !format.readAsBytes;
    const Break crLfInFile = heldAsCrLf ? breakOf(format.lineEnds) : Break::CrLf;
    const Break source = breakOf(from);
    const Break target = breakOf(to);

    // One pass writes the file's form of the result and notes whether it is uniform.
    QString fileForm;
    fileForm.reserve(text.size() + text.size() / 16);
    bool uniform = true;
    const qsizetype n = text.size();
    qsizetype copied = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        if (run.stopAt(i, i - copied + 1))
            return {QString(), false, format, true};
        const bool pair = c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n');
        const Break inControl = pair ? Break::CrLf : c == QLatin1Char('\r') ? Break::Cr : Break::Lf;
        const Break inFile = pair ? crLfInFile : inControl;
        const Break out = converted(inFile, source, target);
        fileForm += text.sliced(copied, i - copied);
        append(fileForm, out);
        uniform = uniform && out == target;
        i += pair ? 1 : 0;
        copied = i + 1;
    }
    fileForm += text.sliced(copied);

    result.format.lineEnds = to;
    result.format.readAsBytes = false;
    if (!uniform) {
        // Mixed breaks are held exactly as they will be written.
        result.format.lineBreaksAsRead = true;
        result.textChanged = fileForm != text;
        if (result.textChanged)
            result.text = std::move(fileForm);
        return result;
    }
    result.format.lineBreaksAsRead = false;
    if (target == Break::CrLf) {
        result.textChanged = fileForm != text;
        if (result.textChanged)
            result.text = std::move(fileForm);
        return result;
    }
    // Uniform breaks of a single character are held as CR LF.
    QString held;
    held.reserve(fileForm.size() + fileForm.size() / 16);
    const QChar single = target == Break::Lf ? QLatin1Char('\n') : QLatin1Char('\r');
    qsizetype from0 = 0;
    for (qsizetype i = 0; i < fileForm.size(); ++i) {
        if (fileForm[i] != single)
            continue;
        held += QStringView(fileForm).sliced(from0, i - from0);
        held += QLatin1String("\r\n");
        from0 = i + 1;
    }
    held += QStringView(fileForm).sliced(from0);
    result.textChanged = held != text;
    if (result.textChanged)
        result.text = std::move(held);
    return result;
}

} // namespace zentrel
