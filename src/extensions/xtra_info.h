// An XTra file's strings (name, title, command captions, about, description, version), read
// from the file's "zentrel_xtra_strings" section without loading the library, so an XTra the
// user has not made active never runs; and the folder's XTras in alphabetical order.
//   XtraInfo info = readXtraInfo(folder + "/casetools.xtr");   // info.error when unreadable
//   info.title; info.commandCaption(2); info.menuItemCount();
//   QStringList files = xtraFileNames(folder);                  // "a.xtr", "b.xtr", ...
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace zentrel {

namespace xtra_string {
inline constexpr int ComponentName = 1000;
inline constexpr int Title = 2000;
inline constexpr int CommandCount = 2500;
inline constexpr int About = 3000;
inline constexpr int Description = 4000;
inline constexpr int Version = 5000;
} // namespace xtra_string

// The most commands one XTra offers on its submenu.
inline constexpr int MaxXtraCommands = 26;

struct XtraInfo {
    QString componentName;
    QString title;
    QString about;
    QString description;
    QString version;
    QString fileName; // without folder
    int commandCount = 0;
    QMap<int, QString> strings; // every string by id
    // Why the strings could not be read (empty when they were): the file is no XTra.
    QString error;

    // String 2000 + k; empty when the file has none.
    QString commandCaption(int k) const { return strings.value(xtra_string::Title + k); }
    // Items on the submenu: the first command always, up to MaxXtraCommands.
    int menuItemCount() const;
    QString className() const { return componentName + QStringLiteral(".clsMain"); }
};

// The strings of an XTra's section, as the header's ZENTREL_XTRA_STRINGS lays them out:
// "ZXTRA1\0" then "id=text\0" entries. Texts longer than 254 characters are cut there.
// False when the block does not start with the marker.
bool parseXtraStrings(QByteArrayView block, QMap<int, QString>& strings);

// The bytes of the named section of an ELF shared object; empty with `error` set when the
// file is no ELF object of this machine's kind or has no such section. Every offset and
// length is checked against the file.
QByteArray elfSection(const QByteArray& file, const char* name, QString& error);

XtraInfo readXtraInfo(const QString& path);

// The "*.xtr" files of the folder (hidden ones included), sorted as the file list sorts
// them; empty when there is no folder.
QStringList xtraFileNames(const QString& folder);

} // namespace zentrel
