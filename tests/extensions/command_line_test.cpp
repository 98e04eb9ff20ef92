// Command lines: the words of a program's command line, and scripts for the shell, checked by
// running the real shells with values that try every way out of their word.
#include "extensions/command_line.h"
#include "support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// Checks two ways of reading a command line made of pieces. splitCommandWords turns the pieces
// into words by shell-like quoting, and shellScript turns them into a script that receives its
// values as positional arguments. text() and value() build the pieces: quotes and backslashes
// count in the user's own text but are plain characters in a value. The shell tests run the result
// in the case folder with hostileValues, where a value that got out of its word could create the
// file zz, which escaped() looks for. quotedWord is checked through both the splitter and /bin/sh.
CommandPiece text(const char* t) {
    return CommandPiece{QString::fromUtf8(t), false};
}
CommandPiece value(const QString& v) {
    return CommandPiece{v, true};
}

// Runs the script as a tool runs it, in the case folder; the output, or nullopt on failure.
std::optional<QString> runScript(const QString& shell, const ShellScript& script) {
    QProcess process;
    process.setWorkingDirectory(test::caseDir());
    process.setStandardInputFile(QProcess::nullDevice());
    // The "sh" after the script becomes $0, so the first value is $1 and matches "${1}" in the
    // script.
    process.start(shell, QStringList{"-c", script.script, "sh"} + script.values);
    // Only a failed start, a timeout or a crash gives nullopt. A nonzero exit code still returns
    // the output.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Relies on runScript having the case folder as its working directory, since the values name zz
// without a folder.
bool escaped() {
    return QFileInfo::exists(test::caseDir() + "/zz");
}

// Values that try to end their word, quote, run a command or expand something.
const QStringList hostileValues{
    "x; touch zz",
    "$(touch zz)",
    "`touch zz`",
    "a'b\"c\\d",
    "'; touch zz; '",
    "\\'; touch zz; #",
    "\"; touch zz; \"",
    "line\ntouch zz",
    "* $HOME ${PATH} $1",
    "-n",
    "",
    "čćž €",
    "a\\",
    ")",
    "}; touch zz; {",
};

} // namespace

TEST(CommandWords, QuotingRulesOfTheUsersOwnText) {
    struct Row {
        const char* name;
        const char* line;
        QStringList words;
    };
    // Inside double quotes a backslash disappears only before a character it can escape: "a\$b"
    // gives a$b, but "a\xb" keeps its backslash.
    const Row rows[] = {
        {"blanks_separate", "  a b\t c  ", {"a", "b", "c"}},
        {"quotes_and_backslash_keep_blanks", "'a b' \"c d\" e\\ f", {"a b", "c d", "e f"}},
        {"backslash_in_double_quotes",
         R"("a\"b" "a\$b" "a\xb" "a\\b")",
         {"a\"b", "a$b", "a\\xb", "a\\b"}},
        {"nothing_special_in_single_quotes", R"('a\"$b')", {"a\\\"$b"}},
        {"empty_quotes_are_a_word", "a '' \"\"", {"a", "", ""}},
        {"quotes_join_a_word", "--x='a b'c", {"--x=a bc"}},
        {"trailing_backslash", "a\\", {"a\\"}},
        {"joined_lines", "a\\\nb", {"ab"}},
        {"no_expansion_without_a_shell", "$HOME `x` *", {"$HOME", "`x`", "*"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CommandWords words = splitCommandWords({text(row.line)});
        EXPECT_FALSE(words.quoteLeftOpen);
        EXPECT_EQ(words.words, row.words);
    }
    EXPECT_TRUE(splitCommandWords({text("grep 'it")}).quoteLeftOpen);
    // The quote character in the value does not close the quote opened before b, so that quote is
    // still open at the end.
    EXPECT_TRUE(splitCommandWords({text("a \"b"), value("\""), text("c")}).quoteLeftOpen);
}

TEST(CommandWords, AValueIsAlwaysOneWordOrPartOfOne) {
    struct Row {
        const char* name;
        CommandPieces pieces;
        QStringList words;
    };
    // Pieces with no blank between them in the user's text form one word: "--file=", the value "a
    // b" and ".bak" give "--file=a b.bak".
    const Row rows[] = {
        {"alone", {text("echo "), value("x; y z"), text(" w")}, {"echo", "x; y z", "w"}},
        {"joins_its_word", {text("--file="), value("a b"), text(".bak")}, {"--file=a b.bak"}},
        {"in_double_quotes", {text("\""), value("it\"s"), text("\"")}, {"it\"s"}},
        {"in_single_quotes", {text("'"), value("it's"), text("'")}, {"it's"}},
        {"quotes_in_it_open_nothing", {text("a"), value("'"), text(" b")}, {"a'", "b"}},
        {"empty_is_an_empty_word", {text("a "), value("")}, {"a", ""}},
        {"backslash_before_it_stays", {text("\\"), value("v")}, {"\\v"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(splitCommandWords(row.pieces).words, row.words);
    }
    // The blank after p ends the first word, so each value must come back as exactly one more
    // word, the empty value included.
    for (const QString& v : hostileValues)
        EXPECT_EQ(splitCommandWords({text("p "), value(v)}).words, (QStringList{"p", v}));
}

TEST(ShellScript, ValuesAreArgumentsTheScriptOnlyRefersTo) {
    const ShellScript s = shellScript({text("grep -n "), value("a b"), text(" \""), value("$f"),
                                       text("\" '"), value("c"), text("'")});
    // Inside double quotes the reference uses the quotes already there. Inside single quotes
    // nothing expands, so the script closes them, adds "${3}" and opens them again, which leaves
    // an empty '' on each side.
    EXPECT_EQ(s.script, R"(grep -n "${1}" "${2}" ''"${3}"'')");
    EXPECT_EQ(s.values, (QStringList{"a b", "$f", "c"}));
}

TEST(ShellScript, NoValueEscapesItsWordInTheRealShells) {
    // The context around the value in the user's text, and what printf shows for value V.
    struct Context {
        const char* name;
        const char* before;
        const char* after;
        const char* shownBefore; // nullptr: only that nothing runs
        const char* shownAfter;
    };
    // After a backslash or a dollar, the quote that opens the reference would change meaning: \"
    // is a literal quote, and bash reads $"..." as a string to translate. The user's character
    // must therefore be shown as itself.
    const Context contexts[] = {
        {"bare", "", "", "", ""},
        {"double_quotes", "\"", "\"", "", ""},
        {"single_quotes", "'", "'", "", ""},
        {"inside_a_word", "pre-", "-post", "pre-", "-post"},
        {"quoted_word_parts", "\"a b\"'", "'c", "a b", "c"},
        {"after_a_backslash", "\\", "", "\\", ""},
        {"after_a_dollar", "$", "", "$", ""},
        {"after_a_dollar_in_quotes", "\"$", "\"", "$", ""},
        {"after_a_backslash_in_quotes", "\"\\", "\"", "\\", ""},
        {"command_substitution_in_quotes", "\"$(printf %s ", ")\"", nullptr, nullptr},
        {"backquotes", "`printf %s ", "`", nullptr, nullptr},
        {"arithmetic_brace", "${", "}", nullptr, nullptr},
    };
    QStringList shells{"/bin/sh"};
    // These shells are tried only where they are installed; /bin/sh is always in the list.
    for (const char* other : {"/bin/bash", "/bin/dash", "/usr/bin/zsh"})
        if (QFileInfo(other).isExecutable())
            shells.append(other);
    for (const QString& shell : shells) {
        for (const Context& c : contexts) {
            for (const QString& v : hostileValues) {
                SCOPED_TRACE(shell.toStdString() + " " + c.name + " value " + v.toStdString());
                const ShellScript script =
                    shellScript({text("printf '[%s]' "), text(c.before), value(v), text(c.after)});
                // printf repeats its format for each argument, so a value split in two would show
                // a second pair of brackets.
                const std::optional<QString> shown = runScript(shell, script);
                EXPECT_FALSE(escaped());
                // Removed after each run, so that one escape does not make the following cases
                // fail too.
                QFile::remove(test::caseDir() + "/zz");
                if (!c.shownBefore)
                    continue;
                ASSERT_TRUE(shown.has_value());
                EXPECT_EQ(*shown, QString("[") + c.shownBefore + v + c.shownAfter + "]");
            }
        }
    }
}

TEST(QuotedWord, PlainWordsStayAndOthersComeBackWholeThroughBothReaders) {
    EXPECT_EQ(quotedWord("/usr/bin/meld"), "/usr/bin/meld");
    EXPECT_EQ(quotedWord("a b"), "'a b'");
    // A single quote can't stand inside single quotes, so the word is closed, an escaped quote is
    // added and the word is opened again.
    EXPECT_EQ(quotedWord("it's"), R"('it'\''s')");
    EXPECT_EQ(quotedWord(""), "''");
    for (const QString& v : hostileValues) {
        SCOPED_TRACE(v.toStdString());
        const QString word = quotedWord(v);
        // The piece is marked as the user's own text so that the splitter reads its quotes; as a
        // value they would stay in the word.
        EXPECT_EQ(splitCommandWords({CommandPiece{word, false}}).words, QStringList{v});
        // The word stands in the script itself and no values are passed, so its quoting alone has
        // to hold it together.
        const std::optional<QString> shown =
            runScript("/bin/sh", ShellScript{"printf '[%s]' " + word, {}});
        EXPECT_EQ(shown.value_or("failed"), "[" + v + "]");
        EXPECT_FALSE(escaped());
    }
}
