// The two lists of files on the File menu: the recent files at its bottom and the Favorites
// submenu. Their order rules, menu captions and place in the settings store, and the opening
// of a file from either. Paths are compared as open documents are (filePathIdentity):
//   RecentFiles recent(settings.get(keys::ViewNumRecentFiles));
//   recent.load(settings);                        // start-up, then build the menu from menu()
//   DocumentHost::addRecentFile(path) → recent.add(path), and the menu again
//   recent.save(settings);                        // shutdown
//   a recent or favorite item → openListedFile(files, macros, item.path)
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zentrel {

class DocumentFiles;
class SettingsStore;
struct MacroActivity;

// One item of either list on the menu.
struct FileMenuItem {
    QString caption; // "&" in a file name is doubled, so it shows and makes no access key
    QString path;
};

// A file name or path as a menu shows it.
QString menuCaptionText(const QString& text);

class RecentFiles {
public:
    // The File menu shows at most nine ("View"/"NumRecentFiles" has one digit).
    static constexpr int MaxShown = 9;

    explicit RecentFiles(int shownCount = 4) { setShownCount(shownCount); }

    // Clamped to 0..MaxShown. The list keeps one entry more than it shows (the one the last
    // addition pushed off the menu), so a longer list shows it again; fewer drop the rest.
    void setShownCount(int count);
    int shownCount() const { return shownCount_; }

    // "Recent Files"/"File1".. in order, empty and repeated entries left out.
    void load(const SettingsStore& settings);
    // Every entry kept, most recent first; the keys after them up to "File9" are emptied.
    void save(SettingsStore& settings) const;

    // AddRecent: a listed file moves to the top, one not listed comes in on top.
    void add(const QString& path);

    const QStringList& entries() const { return entries_; }
    // Items 1..shownCount: "&" + number + " " + the file name. The separator above them is
    // shown while there is at least one.
    QList<FileMenuItem> menu() const;

private:
    int capacity() const;

    int shownCount_ = 4;
    QStringList entries_;
};

class Favorites {
public:
    static constexpr int MaxCount = 25;

    // "Favorites"/"ShowFullPath" and "1".."25" in order, empty and repeated entries left out.
    void load(const SettingsStore& settings);
    // The flag and the paths in list order; the keys after the last up to "25" are emptied.
    void save(SettingsStore& settings) const;

    bool showFullPath() const { return showFullPath_; }
    void setShowFullPath(bool on) { showFullPath_ = on; }

    enum class AddResult { Added, AlreadyListed, Full };
    // At the end, unless the list holds the file already or holds MaxCount paths.
    AddResult add(const QString& path);
    void remove(int index); // 0-based; an index out of range removes nothing
    void clear() { paths_.clear(); }

    const QStringList& paths() const { return paths_; }
    // In list order, captioned with the full path or the file name. The submenu is enabled
    // exactly while there is an item.
    QList<FileMenuItem> menu() const;

private:
    bool showFullPath_ = false;
    QStringList paths_;
};

// A click on a recent or favorite item: nothing while a macro records or plays; a file already
// open is only reported ("File ... already open."); otherwise it opens (and its failures are
// reported by the open).
void openListedFile(DocumentFiles& files, const MacroActivity& macros, const QString& path);

} // namespace zentrel
