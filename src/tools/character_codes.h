// The Ascii Code dialog's logic over the ANSI code page: the 256 entries of its character
// list, the code of the selected character, the code box's keys and value, Insert and the
// "<" and ">" steps through the document.
//   AsciiCodeDialog ascii(box, ansiPage);
//   int code = ascii.openingCode();                     // 65 with nothing selected
//   list: for n in 0..255 asciiEntryText(n, ansiPage, strings)
//   code box: asciiCodeKeyAccepted(keyAscii) (else swallow with a beep),
//             asciiCodeFromBox(text) -> entry to choose, or -1
//   "&Insert": ascii.insert(code); ">": ascii.stepForward() -> new code, or nullopt: beep
#pragma once

#include <QString>

#include <optional>

namespace zentrel {

class CodePage;
class LanguageStrings;
class RichTextBox;

inline constexpr int AsciiCodeCount = 256;
// The code the dialog opens at when nothing is selected ("A").
inline constexpr int AsciiDefaultCode = 65;

// Entry n of the character list: the character with code n in the ANSI code page, except
// 8 "Backspace", 9 "Tab", 10 "LF", 12 "Page Break" and 13 "CR".
QString asciiEntryText(int code, const CodePage& ansi, const LanguageStrings* strings = nullptr);
// The character a code stands for (what Insert puts in the text and the preview shows).
QString asciiCharacter(int code, const CodePage& ansi);
// The code of the first character of `text` in the ANSI code page; -1 when the page has none
// for it or the text is empty.
int asciiCodeOf(const QString& text, const CodePage& ansi);

// The number boxes' keys: "0" to "9", ":", ";" and "<" (codes 48 to 60), Backspace and Enter.
bool asciiCodeKeyAccepted(int keyAscii);
// The code box holds at most this many characters.
inline constexpr int AsciiCodeBoxLength = 3;
// The entry typing in the code box chooses: the box's leading number when it is 0 to 255,
// else -1 (the choice stays).
int asciiCodeFromBox(const QString& text);

class AsciiCodeDialog {
public:
    AsciiCodeDialog(RichTextBox& box, const CodePage& ansi) : box_(box), ansi_(ansi) {}

    // The code of the first selected character, 65 with nothing selected, -1 when the
    // selected character has no code in the ANSI code page (no entry is chosen then).
    int openingCode() const;
    // The character with `code` replaces the selection (or goes in at the caret).
    void insert(int code);
    // ">": the selection start one character on, that character selected; its code, or -1
    // for a character the page has none for. nullopt (beep) when already at the end. At the
    // end itself nothing is selected and the code stays (`stayed` is set).
    struct Step {
        int code = -1;
        bool stayed = false;
    };
    std::optional<Step> stepForward();
    // "<": one character back, selected; nullopt (beep) at the start of the text.
    std::optional<Step> stepBack();

private:
    Step selectAt(qsizetype position);

    RichTextBox& box_;
    const CodePage& ansi_;
};

} // namespace zentrel
