// Strip Tags in one pass over the text, and View in browser's choice of file.
#include "tools/strip_tags.h"

#include "base/error_text.h"
#include "base/progress.h"
#include "documents/textbox/rich_text_box.h"
#include "editing/tool_result.h"

#include <QFileInfo>

namespace zentrel {

bool hasTagMarks(const QString& text) {
    return text.contains(QLatin1Char('<')) && text.contains(QLatin1Char('>'));
}

std::optional<QString> stripTags(const QString& text,
                                 const std::function<bool(qsizetype)>& cancelled) {
    // Removing a tag from the text and searching again from where it began finds the same
    // "<" and ">" characters as going on in the original text after the tag, so the removed
    // ranges are found in the original and the rest is copied once.
    const qsizetype n = text.size();
    QString out;
    qsizetype copiedUpTo = 0;
    qsizetype searchFrom = 0;
    qsizetype close = -1; // the first ">" at or after some position up to the current "<"
    for (;;) {
        if (cancelled && cancelled(searchFrom))
            return std::nullopt;
        const qsizetype open = text.indexOf(QLatin1Char('<'), searchFrom);
        if (open < 0)
            break;
        if (open + 1 < n && text.at(open + 1) == QLatin1Char(' ')) {
            searchFrom = open + 1;
            continue;
        }
        if (close <= open)
            close = text.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0)
            break; // no tag after this one can be complete
        qsizetype second = open + 1;
        while (second < close && text.at(second) != QLatin1Char('<'))
            ++second;
        if (second < close) {
            searchFrom = second + 1; // another "<" before the ">": go on after it
            continue;
        }
        if (out.isEmpty())
            out.reserve(n);
        out.append(QStringView(text).mid(copiedUpTo, open - copiedUpTo));
        copiedUpTo = close + 1;
        searchFrom = close + 1;
    }
    if (copiedUpTo == 0)
        return text;
    out.append(QStringView(text).mid(copiedUpTo));
    return out;
}

CommandRecord stripTagsRecord() {
    CommandRecord record;
    record.kind = command_kind::StripTags;
    return record;
}

bool StripTagsCommand::fromMenu(RichTextBox& box) {
    lastCommand_.set(stripTagsRecord());
    return strip(box);
}

bool StripTagsCommand::strip(RichTextBox& box) {
    ToolProgress run(progress_, box.length());
    const QString text = box.text();
    if (!hasTagMarks(text)) {
        prompts_.beep();
        return false;
    }
    if (macroRecording_ && recordCommand)
        recordCommand();
    qsizetype polled = 0;
    const std::optional<QString> stripped = stripTags(text, [&](qsizetype position) {
        const qsizetype work = position - polled;
        polled = position;
        return run.stopAt(position, work);
    });
    return stripped && putToolResult(box, ToolScope::WholeText, text, *stripped);
}

void StripTagsCommand::registerPerformers(CommandPerformers& performers,
                                          std::function<RichTextBox*()> activeText) {
    performers.add(command_kind::StripTags, [this, activeText](const CommandRecord&) {
        if (RichTextBox* box = activeText())
            strip(*box);
    });
}

bool showsViewInBrowser(const QString& caption) {
    return caption.endsWith(QLatin1String("HTM"), Qt::CaseInsensitive) ||
           caption.endsWith(QLatin1String("HTML"), Qt::CaseInsensitive);
}

BrowserTarget browserTarget(const QString& filePath) {
    const QFileInfo file(filePath);
    if (filePath.isEmpty() || !file.isFile())
        return {{}, error::FileNotFound};
    return {QUrl::fromLocalFile(file.absoluteFilePath()), 0};
}

QString browserFailureMessage(int error, const LanguageStrings* strings) {
    return uiText(strings, text::CantComplete) + errorText(error, strings);
}

} // namespace zentrel
