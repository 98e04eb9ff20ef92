// File associations with the desktop's own xdg-mime in the case's private XDG folders: the
// editor becomes the default for a type, gives it back to the earlier default, and touches
// nothing that another program owns.
#include "documents/file_associations.h"
#include "settings/settings_store.h"

#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// Tests the extension rules, the desktop entry text and the stored list as plain functions, then
// lets associate and unassociate work against the real tool. The fixture prepares one Context, and
// the FileAssociations under test is built from it. What passes from call to call lies in files
// under the case's data and config folders. Whether installOther runs before or after associate
// decides which program is the earlier default and which a later owner. An empty string from
// associate or unassociate means success.
TEST(FileAssociations, OnlyPlainExtensionsAreAccepted) {
    for (const char* good : {"zed", "TXT", "c++", "tar-gz", "my_ext", "7z"})
        EXPECT_TRUE(isValidExtension(QLatin1String(good))) << good;
    // The later tests show the extension becoming part of a file name, a glob pattern and a MIME
    // type, so a slash, a star or a semicolon would change the meaning of what is written. One
    // entry lies outside ASCII, hence fromUtf8 here.
    for (const char* bad :
         {"", ".zed", "a b", "*", "zed/../x", "a;b", "\"q\"", "ž", "a\nb", "$(rm)", "x,y"})
        EXPECT_FALSE(isValidExtension(QString::fromUtf8(bad))) << bad;
    EXPECT_FALSE(isValidExtension(QString(65, u'a')));
}

TEST(FileAssociations, AddTakesUpToThreePlainCharactersNotListedYet) {
    // This check is stricter than isValidExtension: tar-gz passes there with six characters, while
    // html is Invalid here with four. Blanks at the ends are dropped first, so three blanks count
    // as Empty, and " C " matches the listed c because case is ignored.
    const QStringList listed{QStringLiteral("txt"), QStringLiteral("c")};
    struct Case {
        const char* typed;
        NewExtension result;
    };
    const Case cases[] = {
        {"log", NewExtension::Fine},    {"  7z ", NewExtension::Fine},
        {"c++", NewExtension::Fine},    {"", NewExtension::Empty},
        {"   ", NewExtension::Empty},   {"html", NewExtension::Invalid},
        {".tx", NewExtension::Invalid}, {"a?", NewExtension::Invalid},
        {"*", NewExtension::Invalid},   {"a b", NewExtension::Invalid},
        {"a/b", NewExtension::Invalid}, {"x,y", NewExtension::Invalid},
        {"TXT", NewExtension::Listed},  {" C ", NewExtension::Listed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkNewExtension(QString::fromUtf8(c.typed), listed), c.result) << c.typed;

    // The extension is trimmed and put in small letters, and a blank description is replaced by
    // one made from the extension in capitals.
    const Association log = newAssociation(QStringLiteral(" Log "), QStringLiteral("  "));
    EXPECT_EQ(log.extension, QStringLiteral("log"));
    EXPECT_EQ(log.description, QStringLiteral("LOG file"));
    EXPECT_EQ(newAssociation(QStringLiteral("md"), QStringLiteral(" Notes,\tmine\n ")).description,
              QStringLiteral("Notes, mine"));
}

TEST(FileAssociations, TheDesktopEntryRunsTheProgramWithOneFileAndNoShell) {
    EXPECT_EQ(desktopExecQuoted(QStringLiteral("/usr/bin/zentrel")),
              QStringLiteral("/usr/bin/zentrel"));
    // Reserved characters are quoted; those special inside quotes are escaped, and the
    // string-value layer doubles the backslashes once more.
    EXPECT_EQ(desktopExecQuoted(QStringLiteral("/opt/my apps/ze\"d$x`%")),
              QStringLiteral("\"/opt/my apps/ze\\\\\"d\\\\$x\\\\`%%\""));
    // The line break becomes a backslash and the letter n, so a path cannot end the Exec line
    // early and start a key of its own.
    EXPECT_EQ(desktopExecQuoted(QStringLiteral("/a\nb")), QStringLiteral("\"/a\\nb\""));
    const QString entry = desktopEntryText(
        QStringLiteral("/opt/z e/zentrel"),
        {QStringLiteral("text/plain"), QStringLiteral("application/x-zentrel-zed")});
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"/opt/z e/zentrel\" %f\n")));
    EXPECT_TRUE(
        entry.contains(QStringLiteral("\nMimeType=text/plain;application/x-zentrel-zed;\n")));
    // Text with n line breaks splits into n + 1 parts, so equal counts leave exactly one empty
    // part. That is the one after the last line break: the entry ends with one and has no blank
    // lines.
    EXPECT_EQ(entry.count(u'\n'), entry.split(u'\n', Qt::SkipEmptyParts).size());
}

TEST(FileAssociations, TheListKeepsExtensionAndDescription) {
    SettingsStore settings(test::configHome() + QStringLiteral("/settings.ini"));
    writeAssociations(settings, {{QStringLiteral("zed"), QStringLiteral("Zed notes")},
                                 {QStringLiteral("abc"), QString()}});
    writeAssociations(settings, {{QStringLiteral("abc"), QStringLiteral("A")}});
    const QList<Association> read = readAssociations(settings);
    ASSERT_EQ(read.size(), 1); // the longer list before leaves nothing behind
    EXPECT_EQ(read[0].extension, QStringLiteral("abc"));
    EXPECT_EQ(read[0].description, QStringLiteral("A"));
}

class DesktopAssociations : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp before anything is prepared, and googletest then leaves out
        // the test body.
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
            GTEST_SKIP() << "xdg-mime is not installed (xdg-utils)";
        // The generic desktop: defaults in $XDG_CONFIG_HOME/mimeapps.list.
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("DESKTOP_SESSION");
        qunsetenv("KDE_FULL_SESSION");
        qunsetenv("GNOME_DESKTOP_SESSION_ID");
        // The variables above have to go first: xdg-mime looks at them to choose a desktop, and
        // with one chosen the defaults could be kept elsewhere.
        context = FileAssociations::Context::fromEnvironment(test::caseDir());
        context.executable = QStringLiteral("/bin/cat"); // any program xdg-mime can find
        QDir().mkpath(test::dataHome() + QStringLiteral("/applications"));
    }
    QString queryDefault(const QString& type) {
        return context.xdgMime({QStringLiteral("query"), QStringLiteral("default"), type}).output;
    }
    // The entry file is written before the tool is told to make it the default. The ASSERT ends
    // only this helper, not the calling test, so a failure here is reported while the test runs
    // on.
    void installOther(const QString& name, const QString& type) {
        test::writeCaseFile(QStringLiteral("data/applications/") + name,
                            "[Desktop Entry]\nType=Application\nName=Other\nExec=/bin/ls %f\n");
        context.xdgMime({QStringLiteral("default"), name, type});
        ASSERT_EQ(queryDefault(type), name);
    }
    FileAssociations::Context context;
};

TEST_F(DesktopAssociations, AssociatingTakesTheTypeAndRemovingGivesItBack) {
    FileAssociations associations(context);
    const QString type = associations.mimeTypeFor(QStringLiteral("zed"));
    EXPECT_EQ(type, QStringLiteral("application/x-zentrel-zed"));
    // Installed before associate, so this is the default that has to be remembered and brought
    // back below.
    installOther(QStringLiteral("other-viewer.desktop"), type);

    EXPECT_EQ(associations.associate(QStringLiteral("ZED"), QStringLiteral("Zed <notes>")),
              QString());
    EXPECT_EQ(queryDefault(type), QLatin1String(FileAssociations::DesktopFile));
    const QString package =
        test::dataHome() + QStringLiteral("/mime/packages/zentrel-editor-zed.xml");
    const QByteArray xml = test::readFileBytes(package);
    EXPECT_TRUE(xml.contains("<glob pattern=\"*.zed\"/>"));
    EXPECT_TRUE(xml.contains("Zed &lt;notes&gt;"));
    EXPECT_TRUE(test::readFileBytes(test::dataHome() + QStringLiteral("/applications/") +
                                    QLatin1String(FileAssociations::DesktopFile))
                    .contains("MimeType=application/x-zentrel-zed;"));
    // Associating again must not remember ourselves as the earlier default.
    EXPECT_EQ(associations.associate(QStringLiteral("zed"), QStringLiteral("Zed")), QString());

    EXPECT_EQ(associations.unassociate(QStringLiteral("zed")), QString());
    EXPECT_EQ(queryDefault(type), QStringLiteral("other-viewer.desktop"));
    EXPECT_FALSE(QFile::exists(package));
    EXPECT_TRUE(associations.associatedTypes().isEmpty());
}

TEST_F(DesktopAssociations, RemovingLeavesATypeAnotherProgramTookOverSince) {
    FileAssociations associations(context);
    const QString type = associations.mimeTypeFor(QStringLiteral("zed"));
    ASSERT_EQ(associations.associate(QStringLiteral("zed"), QString()), QString());
    // Runs after associate, so our entry is no longer the default when unassociate is called;
    // clearing or resetting the default then would take the type from its new owner.
    installOther(QStringLiteral("newer-editor.desktop"), type);
    EXPECT_EQ(associations.unassociate(QStringLiteral("zed")), QString());
    EXPECT_EQ(queryDefault(type), QStringLiteral("newer-editor.desktop"));
}

TEST_F(DesktopAssociations, WithoutAnEarlierDefaultOnlyOurLineLeavesTheDefaults) {
    // This line belongs to an unrelated type and has to survive both the associate and the
    // unassociate call.
    test::writeCaseFile(QStringLiteral("config/mimeapps.list"),
                        "[Default Applications]\ntext/x-other=keep.desktop;\n");
    FileAssociations associations(context);
    const QString type = associations.mimeTypeFor(QStringLiteral("qq1"));
    ASSERT_EQ(associations.associate(QStringLiteral("qq1"), QString()), QString());
    ASSERT_EQ(queryDefault(type), QLatin1String(FileAssociations::DesktopFile));
    EXPECT_EQ(associations.unassociate(QStringLiteral("qq1")), QString());
    EXPECT_EQ(queryDefault(type), QString());
    const QByteArray list =
        test::readFileBytes(test::configHome() + QStringLiteral("/mimeapps.list"));
    EXPECT_TRUE(list.contains("text/x-other=keep.desktop;"));
    EXPECT_FALSE(list.contains("zentrel-editor.desktop"));
}

TEST_F(DesktopAssociations, ABadExtensionChangesNothing) {
    FileAssociations associations(context);
    EXPECT_FALSE(associations.associate(QStringLiteral("../x"), QString()).isEmpty());
    EXPECT_FALSE(associations.unassociate(QStringLiteral("*")).isEmpty());
    EXPECT_FALSE(QDir(test::dataHome() + QStringLiteral("/mime")).exists());
    // SetUp already made the applications folder, so only the file is looked for here, while for
    // mime the folder itself must be absent.
    EXPECT_FALSE(QFile::exists(test::dataHome() + QStringLiteral("/applications/") +
                               QLatin1String(FileAssociations::DesktopFile)));
}

} // namespace
