// Parameter templates: every token, in one pass, with the prompt and the clipboard.
#include "extensions/tool_parameters.h"
#include "tool_fakes.h"

#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::test;

namespace {

// Checks parameter templates in their two steps: parseParameters reads the template, and
// expandParameters fills it in, asking the prompt and writing to the clipboard as it goes.
// expand() does both and expects no open prompt, so the open-prompt test calls the parser alone.
// The result is a list of pieces: commandText() gives them joined for comparison, and valuesOf()
// keeps only the inserted ones, which shows what the template itself did not supply.
// openDocument() fixes the folders behind $Dir and $AppPath.
ParameterValues openDocument(const QString& path, const QString& selection = {}) {
    return ParameterValues{ToolDocumentValues{path, selection}, "/home/u/work", "/opt/tools"};
}

CommandPieces expand(const QString& text, const ParameterValues& values,
                     ParameterPrompt* prompt = nullptr, Clipboard* clipboard = nullptr) {
    const ParameterTemplate parsed = parseParameters(text);
    EXPECT_FALSE(parsed.promptLeftOpen) << text.toStdString();
    return expandParameters(parsed, values, "Enter parameter", prompt, clipboard);
}

QStringList valuesOf(const CommandPieces& pieces) {
    QStringList values;
    for (const CommandPiece& piece : pieces)
        if (piece.isValue)
            values.append(piece.text);
    return values;
}

} // namespace

TEST(ToolParameters, EveryTokenWithoutRegardToCase) {
    struct Row {
        const char* name;
        const char* templateText;
        const char* path;
        const char* selection;
        const char* expanded;
    };
    // The longest name has to win, as $File is also the start of $FileName and $FileDir. For /a/b,
    // "$File$FileName$Dir" gives /a/b, b and /home/u/work with nothing between them. In "$$File"
    // the first dollar stays and the second begins the token.
    const Row rows[] = {
        {"file_name_in_capitals", "$FILENAME", "/Work/Notes.TXT", "", "Notes.TXT"},
        {"file_dir", "$FileDir", "/Work/Notes.TXT", "", "/Work"},
        {"file", "$file", "/Work/Notes.TXT", "", "/Work/Notes.TXT"},
        {"file_in_the_root_folder", "$FileDir|$FileName", "/notes", "", "/|notes"},
        {"document_without_a_file", "[$File][$FileName][$FileDir]", "", "", "[][][]"},
        {"dir_and_app_path", "$Dir $AppPath", "/a/b", "", "/home/u/work /opt/tools"},
        {"sel_first_line_only", "<$Sel>", "/a", "one\r\ntwo", "<one>"},
        {"sel_up_to_a_lone_line_feed", "<$Sel>", "/a", "one\ntwo", "<one>"},
        {"names_run_together", "$File$FileName$Dir", "/a/b", "", "/a/bb/home/u/work"},
        {"a_lone_dollar_stays", "$ $$File $Unknown", "/a", "", "$ $/a $Unknown"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CommandPieces pieces =
            expand(row.templateText, openDocument(row.path, row.selection));
        EXPECT_EQ(commandText(pieces), QString::fromUtf8(row.expanded));
    }
}

TEST(ToolParameters, WithoutADocumentItsValuesAreEmptyAndClipStays) {
    MemoryClipboard clipboard;
    // With no document at all, $Clip stays in the text as typed and the clipboard is left alone,
    // while $Dir is still filled in.
    const ParameterValues none{std::nullopt, "/cwd", ""};
    const CommandPieces pieces =
        expand("[$File][$Sel][$FileDir] $Clip $Dir", none, nullptr, &clipboard);
    EXPECT_EQ(commandText(pieces), "[][][] $Clip /cwd");
    EXPECT_EQ(clipboard.puts, 0);
}

TEST(ToolParameters, ClipPutsTheWholeSelectionOnTheClipboardAndGivesNothing) {
    MemoryClipboard clipboard;
    const CommandPieces pieces =
        expand("a $CLIP b", openDocument("/f", "line 1\r\nline 2"), nullptr, &clipboard);
    // The blanks on both sides of the token stay, hence two in a row.
    EXPECT_EQ(commandText(pieces), "a  b");
    // Unlike $Sel, which stops at the first line end, $Clip takes every line.
    EXPECT_EQ(clipboard.text(), "line 1\r\nline 2");
    // An empty value would become an empty word on the command line, so $Clip must leave no value
    // piece behind.
    EXPECT_TRUE(valuesOf(pieces).isEmpty());
}

TEST(ToolParameters, PromptAnswerTakesTheWholeTokensPlace) {
    ScriptedPrompt prompt({"x"});
    const CommandPieces pieces = expand("a $Prompt(Name?) b", openDocument("/f"), &prompt);
    EXPECT_EQ(commandText(pieces), "a x b");
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_EQ(prompt.asked[0].first, "Name?");
    EXPECT_EQ(prompt.asked[0].second, "Enter parameter");
    EXPECT_EQ(valuesOf(pieces), QStringList{"x"});
}

TEST(ToolParameters, PromptsAskInOrderAndShowTheValuesTheyHold) {
    ScriptedPrompt prompt({"1", ""}); // the second is cancelled: an empty answer
    // Tokens in the prompt's own text are filled in before it is shown. The cancelled prompt does
    // not stop the rest: 1, a dash, nothing, a dash and s give "1--s".
    const CommandPieces pieces = expand("$prompt(Line in $FileName?)-$PROMPT()-$Sel",
                                        openDocument("/w/n.txt", "s"), &prompt);
    EXPECT_EQ(commandText(pieces), "1--s");
    ASSERT_EQ(prompt.asked.size(), 2);
    EXPECT_EQ(prompt.asked[0].first, "Line in n.txt?");
    EXPECT_EQ(prompt.asked[1].first, "");
}

TEST(ToolParameters, InsertedValuesAreNeverSearchedAgain) {
    // A selection, a file name and an answer that look like tokens stay as they are.
    ScriptedPrompt prompt({"$Sel $File"});
    MemoryClipboard clipboard;
    const CommandPieces pieces =
        expand("$Sel|$File|$Prompt(p)", openDocument("/w/$Prompt(x).txt", "$Prompt(y) $Clip"),
               &prompt, &clipboard);
    // Only the template's own $Prompt(p) asks; those in the file name and the selection are plain
    // text.
    EXPECT_EQ(prompt.asked.size(), 1);
    EXPECT_EQ(clipboard.puts, 0);
    EXPECT_EQ(valuesOf(pieces),
              (QStringList{"$Prompt(y) $Clip", "/w/$Prompt(x).txt", "$Sel $File"}));
}

TEST(ToolParameters, APromptWithoutItsClosingBracketIsRefusedBeforeAnythingIsAsked) {
    EXPECT_TRUE(parseParameters("$File $Prompt(Name? $Sel").promptLeftOpen);
    EXPECT_TRUE(parseParameters("$Prompt(a) $Prompt(b").promptLeftOpen);
    // One bracket is enough here: the first $Prompt( runs to the next closing bracket and takes
    // the second one into its text.
    EXPECT_FALSE(parseParameters("$Prompt(a $Prompt(b)").promptLeftOpen);
}

TEST(ToolParameters, NulCannotTravelInAnArgumentAndIsLeftOut) {
    // A program's argument ends at the first NUL, so keeping it would lose the b as well.
    const QString selection = QString("a") + QChar(0) + "b";
    EXPECT_EQ(valuesOf(expand("$Sel", openDocument("/f", selection))), QStringList{"ab"});
}

TEST(ToolParameters, FolderOfPath) {
    EXPECT_EQ(folderOfPath("/work/notes.txt"), "/work");
    // A file in the root folder keeps the slash as its folder, while a name without a slash has no
    // folder at all.
    EXPECT_EQ(folderOfPath("/notes.txt"), "/");
    EXPECT_EQ(folderOfPath("notes.txt"), "");
    EXPECT_EQ(folderOfPath(""), "");
}
