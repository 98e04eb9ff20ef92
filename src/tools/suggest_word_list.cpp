// The word lists' bytes and their order.
#include "tools/suggest_word_list.h"

#include "documents/code_page.h"

#include <algorithm>

namespace zentrel {

// Converts word lists between ANSI bytes and strings, and defines the one order used for sorting
// and inserting. Reading drops empty lines, while writing stops at the first character that cannot
// be stored. Sorting and the insert position share the same comparison, which the binary search
// depends on.
QStringList parseWordList(QByteArrayView bytes, const CodePage& ansi) {
    QStringList words;
    QString word;
    auto endLine = [&] {
        if (!word.isEmpty())
            words.append(word);
        word.clear();
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r') {
            endLine();
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (byte == '\n') {
            endLine();
        } else {
            word.append(QChar(ansi.toUnicode(byte)));
        }
    }
    // The last line may lack a line end; its word is added here.
    endLine();
    return words;
}

WordListBytes formatWordList(const QStringList& words, const CodePage& ansi) {
    WordListBytes out;
    for (const QString& word : words) {
        for (qsizetype i = 0; i < word.size(); ++i) {
            const QChar c = word.at(i);
            const int byte = c.isSurrogate() ? -1 : ansi.fromUnicode(c.unicode());
            // A line break inside a word would split it into two words when it is read back.
            if (byte < 0 || byte == '\r' || byte == '\n') {
                // A surrogate pair is reported as both units, so the message shows the whole
                // character.
                const qsizetype units = c.isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
                // The bytes gathered so far are dropped, so a caller cannot save half a list.
                return {{}, word, word.mid(i, units)};
            }
            out.bytes.append(char(byte));
        }
        out.bytes.append("\r\n");
    }
    return out;
}

bool wordListLess(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    // Breaks ties by code unit: "Polish" comes before "polish", as P is 0x50 and p is 0x70.
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

void sortWordList(QStringList& words) {
    std::stable_sort(words.begin(), words.end(), wordListLess);
}

qsizetype wordListInsertPosition(const QStringList& sorted, const QString& word) {
    return std::upper_bound(sorted.begin(), sorted.end(), word, wordListLess) - sorted.begin();
}

} // namespace zentrel
