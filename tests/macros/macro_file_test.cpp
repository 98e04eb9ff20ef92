// The macro file and export file formats: golden files read and written back byte for byte,
// refused files, and no cut of a good file passing as a shorter one.
#include "documents/code_page.h"
#include "macros/macro_file.h"
#include "support/test_env.h"

#include <QDir>
#include <gtest/gtest.h>

namespace zentrel {
namespace {

QString formatsDir() {
    return QStringLiteral(ZENTREL_TEST_FORMATS_DIR);
}

// The returned words are part of the golden format: describe() puts them into the text compared
// with each case's expected file, so rewording one breaks the cases refused for that fault. The
// switch has no default, and a value outside the listed ones comes back as an empty string.
QString faultName(MacroFileFault fault) {
    switch (fault) {
    case MacroFileFault::None:
        return "none";
    case MacroFileFault::Truncated:
        return "truncated";
    case MacroFileFault::BadBlockCount:
        return "bad block count";
    case MacroFileFault::BadActionCount:
        return "bad action count";
    case MacroFileFault::UnknownTag:
        return "unknown tag";
    case MacroFileFault::BadTextLength:
        return "bad text length";
    case MacroFileFault::TrailingBytes:
        return "trailing bytes";
    }
    return {};
}

// The backslash is doubled before the other replacements, because they add backslashes themselves.
// Done last, it would turn the \n written for a line feed into \\n, the same as an escaped
// backslash followed by an n.
QString quoted(const QString& s) {
    QString out = s;
    out.replace("\\", "\\\\").replace("\r", "\\r").replace("\n", "\\n").replace("\"", "\\\"");
    return '"' + out + '"';
}

// A padded field: its text, then how many spaces pad it.
QString padded(const QString& field) {
    // Only trailing spaces count as padding; leading ones stay inside the quotes. "ab" and
    // fourteen spaces gives "ab" + 14 spaces, and a field of nothing but spaces ends with end at 0
    // and prints as "" and its count.
    qsizetype end = field.size();
    while (end > 0 && field.at(end - 1) == ' ')
        --end;
    QString out = quoted(field.left(end));
    if (end < field.size())
        out += QStringLiteral(" + %1 spaces").arg(field.size() - end);
    return out;
}

// Numbers are written bare and strings in quotes, so a stored 70 and a stored "70" stay
// distinguishable in the expected files.
QString describeValue(const CommandValue& v) {
    if (const qint16* n = std::get_if<qint16>(&v))
        return QString::number(*n);
    if (const QString* s = std::get_if<QString>(&v))
        return quoted(*s);
    return "empty";
}

QString describeBlock(const MacroBlock& b) {
    QString out = "name " + padded(b.name) + "\n";
    out += "description " + padded(b.description) + "\n";
    out += QStringLiteral("actions %1\n").arg(b.macro.actions.size());
    for (const MacroAction& a : b.macro.actions)
        out += QStringLiteral("  (%1, %2, %3)\n").arg(a.kind).arg(a.second).arg(a.third);
    int emptySlots = 0;
    // Slots are counted from 1 here, hence the - 1 on the list index. A slot equal to a default
    // record is only counted; one holding anything else is listed, whether or not an action refers
    // to it.
    for (int slot = 1; slot <= MacroRecordSlots; ++slot) {
        const CommandRecord& r = b.macro.records.at(slot - 1);
        if (r == CommandRecord{}) {
            ++emptySlots;
            continue;
        }
        out += QStringLiteral("slot %1: kind %2").arg(slot).arg(r.kind);
        // Unset values are left out but the others keep their own number, so a gap such as P1, P3
        // shows that P2 is empty.
        for (int n = 1; n <= 10; ++n)
            if (!std::holds_alternative<std::monostate>(r.value(n)))
                out += QStringLiteral(", P%1 %2").arg(n).arg(describeValue(r.value(n)));
        out += "\n";
    }
    out += QStringLiteral("%1 empty slots\n").arg(emptySlots);
    return out;
}

// A refusal is described by its fault and byte offset, which makes the expected files pin both. An
// export file holds a single block, so it gets neither the block count nor the "-- block"
// headings.
QString describe(const MacroFileRead& read, bool exportFile) {
    if (!read.ok())
        return QStringLiteral("refused: %1 at byte %2\n")
            .arg(faultName(read.fault))
            .arg(read.faultOffset);
    QString out = exportFile ? QString() : QStringLiteral("blocks %1\n").arg(read.blocks.size());
    for (const MacroBlock& b : read.blocks)
        out += (exportFile ? QString() : QStringLiteral("-- block\n")) + describeBlock(b);
    return out;
}

} // namespace

TEST(MacroFile, GoldenFilesReadAsDescribedAndWriteBackByteForByte) {
    const QStringList cases = QDir(formatsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A wrong or missing formats directory yields an empty list, and the loop below would then
    // pass without checking anything.
    ASSERT_GE(cases.size(), 15);
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString dir = formatsDir() + '/' + name;
        // The file found in the case's directory chooses the format: macro.exm goes through the
        // export functions, otherwise MACRO.DOT goes through the macro file ones.
        const bool exportFile = QFile::exists(dir + "/macro.exm");
        const QByteArray bytes =
            test::readFileBytes(dir + (exportFile ? "/macro.exm" : "/MACRO.DOT"));
        const MacroFileRead read =
            exportFile ? readExportFile(bytes, windows1250()) : readMacroFile(bytes, windows1250());
        const QString expected = QString::fromUtf8(test::readFileBytes(dir + "/expected"));
        EXPECT_EQ(describe(read, exportFile).toStdString(), expected.toStdString());
        // A refused file must not hand over the blocks read before the fault, and it leaves
        // nothing to write back.
        if (!read.ok()) {
            EXPECT_TRUE(read.blocks.isEmpty());
            continue;
        }
        if (bytes.isEmpty())
            continue; // an empty macro file is written as its count, 0
        const MacroFileWrite written = exportFile
                                           ? writeExportFile(read.blocks.first(), windows1250())
                                           : writeMacroFile(read.blocks, windows1250());
        ASSERT_TRUE(written.ok());
        EXPECT_EQ(written.bytes.toHex().toStdString(), bytes.toHex().toStdString());
    }
}

TEST(MacroFile, SizesFollowTheLayout) {
    Macro macro;
    // The third values run from 497 to 503, which is 400 plus the codes of a to g.
    for (int i = 0; i < 7; ++i)
        macro.actions.append({action_kind::Key, 0, qint16(497 + i)});
    const MacroFileWrite exported = writeExportFile(makeMacroBlock("n", "", macro), windows1250());
    // The records take 20 * 22 = 440 of the 558 bytes. Each action adds 6, one 16-bit number for
    // each of its three fields, so seven make 600 bytes; a macro file puts a two-byte block count
    // in front, giving 602.
    EXPECT_EQ(exported.bytes.size(), 558 + 6 * 7); // twenty empty records of 22 bytes
    const MacroFileWrite file = writeMacroFile({makeMacroBlock("n", "", macro)}, windows1250());
    EXPECT_EQ(file.bytes.size(), 2 + 558 + 6 * 7);
    EXPECT_EQ(writeMacroFile({}, windows1250()).bytes, QByteArray(2, '\0'));
}

TEST(MacroFile, NamesAndDescriptionsAreCutAndPadded) {
    const MacroBlock b = makeMacroBlock("  a name longer than sixteen", "d", {});
    // The cut counts leading spaces: two spaces, "a name longer" and one more space make sixteen
    // characters. The outer spaces go only in shownName().
    EXPECT_EQ(b.name, "  a name longer ");
    EXPECT_EQ(b.shownName(), "a name longer");
    EXPECT_EQ(b.description.size(), MacroDescriptionLength);
    EXPECT_TRUE(sameMacroName("test", "TEST "));
    EXPECT_TRUE(sameMacroName(" Čaša", "čAŠA"));
    EXPECT_FALSE(sameMacroName("test", "tests"));
}

TEST(MacroFile, EveryCutOfAGoodFileIsRefused) {
    const QByteArray bytes =
        test::readFileBytes(formatsDir() + "/two_blocks_with_records/MACRO.DOT");
    // The whole file has to read well first, or the refusals below could come from the file
    // instead of the cut.
    ASSERT_TRUE(readMacroFile(bytes, windows1250()).ok());
    // The cuts start at one byte because a macro file of no bytes counts as an empty list. An
    // export file must hold its block, so its loop below starts at 0.
    for (qsizetype n = 1; n < bytes.size(); ++n) {
        const MacroFileRead read = readMacroFile(bytes.left(n), windows1250());
        ASSERT_FALSE(read.ok()) << "cut at " << n;
        ASSERT_TRUE(read.blocks.isEmpty());
    }
    const QByteArray exported =
        test::readFileBytes(formatsDir() + "/unused_slot_keeps_its_record/macro.exm");
    for (qsizetype n = 0; n < exported.size(); ++n)
        ASSERT_FALSE(readExportFile(exported.left(n), windows1250()).ok()) << "cut at " << n;
}

TEST(MacroFile, TextTheCodePageCannotHoldIsNeverWritten) {
    MacroBlock b = makeMacroBlock("arrows", "", {});
    b.macro.records[0].kind = command_kind::Find;
    b.macro.records[0].set(1, QStringLiteral("a→b"));
    const MacroFileWrite written = writeExportFile(b, windows1250());
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(written.unheld, U'→');
    // A failed write returns no bytes at all, so a caller cannot store half a macro by mistake.
    EXPECT_TRUE(written.bytes.isEmpty());
    // The same text in another page's bytes: CP852 holds "č" at another byte than 1250.
    b.macro.records[0].set(1, QStringLiteral("č"));
    const QByteArray cp852 = writeExportFile(b, codePage852()).bytes;
    const QByteArray cp1250 = writeExportFile(b, windows1250()).bytes;
    EXPECT_NE(cp852, cp1250);
    // Reading with the page used for writing restores the block; the bytes themselves do not say
    // which page that was.
    EXPECT_EQ(readExportFile(cp852, codePage852()).blocks.first(), b);

    // Each x fits the code page, so this refusal comes from the length alone and is reported
    // through tooLarge, not unheld.
    b.macro.records[0].set(1, QString(40000, 'x'));
    EXPECT_TRUE(writeExportFile(b, windows1250()).tooLarge);
    b = makeMacroBlock("many", "", {});
    b.macro.actions.resize(MaxMacroActions + 1, {action_kind::Key, 0, 13});
    EXPECT_TRUE(writeExportFile(b, windows1250()).tooLarge);
}

} // namespace zentrel
