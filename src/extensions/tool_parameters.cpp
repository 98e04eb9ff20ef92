// The parameter template: tokens found in one pass, values put in their places.
#include "extensions/tool_parameters.h"

#include "base/clipboard.h"
#include "documents/path_helpers.h"

namespace zentrel {
namespace {

// Turns a parameter template into command pieces in two steps: parseParameters cuts the text into
// tokens by the table below, and expandParameters walks them in order and fills in the values.
// Each piece records whether it is a value, and appendPiece never joins a value to its neighbours,
// so later steps can still tell the two apart. Parsing has no side effects; expansion may ask the
// user and set the clipboard. A prompt's own text passes through both steps before it is shown.
struct TokenName {
    QStringView name;
    ParameterToken::Kind kind;
};

// Longer names first where one begins another.
const TokenName tokenNames[] = {
    {u"$FileName", ParameterToken::FileName}, {u"$FileDir", ParameterToken::FileDir},
    {u"$File", ParameterToken::File},         {u"$Dir", ParameterToken::Dir},
    {u"$AppPath", ParameterToken::AppPath},   {u"$Sel", ParameterToken::Sel},
    {u"$Clip", ParameterToken::Clip},         {u"$Prompt(", ParameterToken::Prompt},
};

void appendText(QList<ParameterToken>& tokens, QStringView text) {
    // Nothing lies between the tokens of "$Dir$Sel", so no text token is made there.
    if (text.isEmpty())
        return;
    if (!tokens.isEmpty() && tokens.last().kind == ParameterToken::Text)
        tokens.last().text += text;
    else
        tokens.append(ParameterToken{ParameterToken::Text, text.toString()});
}

void appendPiece(CommandPieces& pieces, const QString& text, bool isValue) {
    // Neighbouring template text becomes one piece: "a $Clip b" without a document arrives in
    // three parts and ends as one.
    if (!isValue && !pieces.isEmpty() && !pieces.last().isValue) {
        pieces.last().text += text;
        return;
    }
    // Only empty text is dropped. An empty value still gets its piece, so its place in the line is
    // kept.
    if (!isValue && text.isEmpty())
        return;
    pieces.append(CommandPiece{text, isValue});
}

QString withoutNul(QString text) {
    text.remove(QChar(0));
    return text;
}

QString firstLine(const QString& text) {
    // Either character ends the line, so "one\r\ntwo" gives "one", and a selection that starts
    // with a line break gives an empty string.
    qsizetype end = 0;
    while (end < text.size() && text.at(end) != QLatin1Char('\r') &&
           text.at(end) != QLatin1Char('\n'))
        ++end;
    return text.left(end);
}

} // namespace

ParameterTemplate parseParameters(const QString& text) {
    ParameterTemplate result;
    const QStringView view(text);
    // Start of the text not yet in a token; it moves only when a token is found.
    qsizetype textStart = 0;
    qsizetype i = 0;
    while (i < view.size()) {
        if (view.at(i) != QLatin1Char('$')) {
            ++i;
            continue;
        }
        const TokenName* found = nullptr;
        for (const TokenName& token : tokenNames) {
            // Only the beginning has to match, with no word boundary after it: "$Director" is $Dir
            // followed by the text "ector".
            if (view.mid(i).startsWith(token.name, Qt::CaseInsensitive)) {
                found = &token;
                break;
            }
        }
        if (!found) {
            // An unknown "$" stays in the pending text, so "$5" comes through unchanged.
            ++i;
            continue;
        }
        appendText(result.tokens, view.mid(textStart, i - textStart));
        const qsizetype end = i + found->name.size();
        if (found->kind == ParameterToken::Prompt) {
            const qsizetype close = view.indexOf(QLatin1Char(')'), end);
            // Tokens already found are dropped as well, so a caller has to check promptLeftOpen
            // before using the list.
            if (close < 0)
                return ParameterTemplate{{}, true};
            // For "$Prompt(Name?)" end is 8 and close is 13, which gives "Name?", and the scan
            // goes on at 14. In "$Prompt(a (b) c)" the prompt is "a (b", and " c)" is text.
            result.tokens.append(ParameterToken{found->kind, text.mid(end, close - end)});
            i = close + 1;
        } else {
            result.tokens.append(ParameterToken{found->kind, text.mid(i, end - i)});
            i = end;
        }
        textStart = i;
    }
    appendText(result.tokens, view.mid(textStart));
    return result;
}

QString folderOfPath(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    // left(0) would be empty and read as no folder, so the root is a case of its own.
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

CommandPieces expandParameters(const ParameterTemplate& parameters, const ParameterValues& values,
                               const QString& promptTitle, ParameterPrompt* prompt,
                               Clipboard* clipboard) {
    CommandPieces pieces;
    const ToolDocumentValues* document = values.document ? &*values.document : nullptr;
    const QString path = document ? document->filePath : QString();
    for (const ParameterToken& token : parameters.tokens) {
        auto value = [&](const QString& text) { appendPiece(pieces, withoutNul(text), true); };
        switch (token.kind) {
        case ParameterToken::Text:
            appendPiece(pieces, token.text, false);
            break;
        case ParameterToken::FileName:
            value(path.isEmpty() ? QString() : fileNamePart(path));
            break;
        case ParameterToken::FileDir:
            value(folderOfPath(path));
            break;
        case ParameterToken::File:
            value(path);
            break;
        case ParameterToken::Dir:
            value(values.currentFolder);
            break;
        case ParameterToken::AppPath:
            value(values.programFolder);
            break;
        case ParameterToken::Sel:
            value(document ? firstLine(document->selectedText) : QString());
            break;
        case ParameterToken::Clip:
            // A document without a clipboard, as in the dry pass, adds no piece, just as in the
            // real pass. The clipboard gets the whole selection, not only its first line.
            if (!document)
                appendPiece(pieces, token.text, false);
            else if (clipboard)
                clipboard->setText(document->selectedText);
            break;
        case ParameterToken::Prompt: {
            // The prompt shows the values of the tokens it holds. It holds no whole prompt, as
            // it ends at the first ")"; a "$Prompt(" in it stays as it is.
            const ParameterTemplate inner = parseParameters(token.text);
            // The inner call can't ask anything, so the recursion ends after one level. It does
            // get the clipboard, so a $Clip inside a prompt takes effect before the question is
            // shown. With an inner "$Prompt(" the whole text is shown unexpanded.
            const QString shown =
                inner.promptLeftOpen
                    ? token.text
                    : commandText(expandParameters(inner, values, promptTitle, nullptr, clipboard));
            // Without a prompt object the value is empty, the same as a cancelled prompt.
            value(prompt ? prompt->askParameter(shown, promptTitle) : QString());
            break;
        }
        }
    }
    return pieces;
}

} // namespace zentrel
