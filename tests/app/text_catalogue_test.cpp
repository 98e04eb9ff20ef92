// The text catalogue: the shipped libraries match it, and the code takes its texts from it.
#include "app/interface_catalogue.h"
#include "app/menu_layout.h"
#include "app/toolbar_config.h"
#include "base/language_file.h"
#include "base/language_strings.h"
#include "base/text_catalogue.h"
#include "support/all_commands.h"
#include "support/test_env.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// The path leads into the source tree through a compile-time definition, so the tests read the
// libraries kept there and not an installed copy.
QString shipped(const char* file) {
    return QStringLiteral(ZENTREL_SOURCE_DATA_DIR "/system/") + QLatin1String(file);
}

// The text after the caption's tab: a shortcut shown in the menu, which stays as it is.
QString shortcutPart(const QString& caption) {
    // The tab itself is part of the result, and a caption without one gives an empty string. A
    // translation that adds, drops or alters a shortcut therefore compares unequal.
    const qsizetype tab = caption.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : caption.mid(tab);
}

} // namespace

// The comparison is byte for byte, so any added, removed or reworded text fails here until the
// library file is generated again.
TEST(TextCatalogue, ShippedEnglishLibraryIsTheCatalogue) {
    const QByteArray generated = formatLanguageFile(interfaceCatalogue());
    EXPECT_EQ(test::readFileBytes(shipped("z98eng")).toStdString(), generated.toStdString())
        << "regenerate it: build/tools/language_reference data/system/z98eng";
    EXPECT_TRUE(LanguageStrings::fromFile(shipped("z98eng")).isZentrelLibrary());
}

// The catalogue is keyed by id, so two texts with the same id collapse into one entry. Counting
// the sources separately exposes that: the map then holds fewer entries than were counted.
// Commands and menus with tag 0 have no text and are not counted.
TEST(TextCatalogue, NoTwoTextsShareAnId) {
    int count = 0;
// Each entry of the included list expands to one increment. The macro has to be defined before the
// include and removed after it, so that the name is free for another use of the list.
#define ZENTREL_TEXT(name, id, english) ++count;
#include "base/text_catalogue.def"
#undef ZENTREL_TEXT
    for (const CommandRow* row : test::allCommands().rows())
        count += row->tag ? 1 : 0;
    for (const MenuEntry& m : menuTable())
        count += m.tag ? 1 : 0;
    count += int(toolbarButtonTags().size());
    EXPECT_EQ(interfaceCatalogue().size(), count);
}

// The check runs both ways: each catalogue id needs a translation, and each translated id must
// still be in the catalogue.
TEST(TextCatalogue, CroatianLibraryTranslatesEveryText) {
    const LanguageFile cro = readLanguageFile(shipped("z98cro"));
    ASSERT_TRUE(cro.ok) << cro.error.toStdString() << " line " << cro.errorLine;
    const auto catalogue = interfaceCatalogue();
    for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it) {
        SCOPED_TRACE(it.key());
        ASSERT_TRUE(cro.strings.contains(it.key()));
        const QString translated = cro.strings.value(it.key());
        EXPECT_FALSE(translated.isEmpty());
        EXPECT_LE(translated.size(), LanguageStrings::MaxLength);
        EXPECT_EQ(shortcutPart(translated), shortcutPart(it.value()));
        // An equal number of ampersands means a translation neither loses a mnemonic nor gains
        // one.
        EXPECT_EQ(translated.count(QLatin1Char('&')), it.value().count(QLatin1Char('&')));
    }
    for (auto it = cro.strings.cbegin(); it != cro.strings.cend(); ++it)
        EXPECT_TRUE(catalogue.contains(it.key())) << "stale id " << it.key();
    const LanguageStrings strings = LanguageStrings::fromFile(shipped("z98cro"));
    EXPECT_TRUE(strings.isZentrelLibrary());
    EXPECT_EQ(strings.languageName(), QStringLiteral("Hrvatski"));
}

TEST(TextCatalogue, MenuMnemonicsStayUniqueInEveryTranslatedMenu) {
    const LanguageStrings cro = LanguageStrings::fromFile(shipped("z98cro"));
    for (const MenuEntry& m : menuTable()) {
        // The map starts empty for each menu, because the same mnemonic may be used again in a
        // different menu.
        QMap<QChar, QString> used;
        for (const char* item : m.items) {
            // The tag stays 0 for an item that is neither a command nor a submenu, and such an
            // item is skipped below.
            int tag = 0;
            if (const CommandRow* c = test::allCommands().find(QLatin1String(item)))
                tag = c->tag;
            else if (const MenuEntry* sub = findMenu(QLatin1String(item)))
                tag = sub->tag;
            const QString caption = cro.text(5000 + tag);
            const qsizetype amp = caption.indexOf(QLatin1Char('&'));
            // The last condition covers a caption that ends in an ampersand, where reading the
            // next character would run past the end.
            if (tag == 0 || amp < 0 || amp + 1 >= caption.size())
                continue;
            // Lower case makes "&S" and "&s" count as the same key.
            const QChar key = caption.at(amp + 1).toLower();
            EXPECT_FALSE(used.contains(key)) << m.name << ": " << caption.toStdString() << " and "
                                             << used.value(key).toStdString();
            used.insert(key, caption);
        }
    }
}

TEST(TextCatalogue, LookupsFallBackToTheEnglishLiteral) {
    EXPECT_EQ(uiText(nullptr, text::ErrorOpening), QStringLiteral("Error opening "));
    LanguageStrings strings;
    strings.set(text::ErrorOpening, QStringLiteral("Pogreška pri otvaranju "));
    // An empty translation counts as none: the progress text for 7 below still has the English "%
    // done..." in front of the translated second half.
    strings.set(text::PercentDone, QString());
    EXPECT_EQ(uiText(&strings, text::ErrorOpening), QStringLiteral("Pogreška pri otvaranju "));
    EXPECT_EQ(uiText(&strings, text::ErrorSaving), QStringLiteral("Error saving "));
    EXPECT_EQ(progressText(nullptr, 42), QStringLiteral("42% done... Press Esc to cancel..."));
    strings.set(text::PressEscToCancel, QStringLiteral(" Pritisnite Esc za prekid..."));
    EXPECT_EQ(progressText(&strings, 7), QStringLiteral("7% done... Pritisnite Esc za prekid..."));
}

// The pattern wants a lookup name, a bracket, at most one plain identifier with a comma, and then
// a number of three to five digits. So uiText(strings, 5012) is caught and uiText(strings,
// text::ErrorOpening) is not. Only src is searched, which leaves the numeric lookup in the
// mnemonics test above out of it.
TEST(TextCatalogue, CodeNeverNamesAStringIdByNumber) {
    // Texts are reached through text:: names; a number beside a lookup would bypass the
    // catalogue and the English reference library.
    const QRegularExpression numericLookup(
        QStringLiteral(R"((localized|uiText|englishText|->text|\.text)\(\s*([A-Za-z_]+\s*,\s*)?)"
                       R"(\d{3,5}\b)"));
    QDirIterator it(QStringLiteral(ZENTREL_SOURCE_ROOT "/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        const QString source = QString::fromUtf8(test::readFileBytes(path));
        const auto match = numericLookup.match(source);
        EXPECT_FALSE(match.hasMatch())
            << path.toStdString() << ": " << match.captured(0).toStdString();
    }
    // With a wrong source path the loop would find no files and the test would pass without
    // checking anything; this lower bound prevents that.
    EXPECT_GT(files, 50);
}
