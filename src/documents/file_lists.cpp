// The recent files and the favorites.
#include "documents/file_lists.h"

#include "documents/document_files.h"
#include "documents/document_windows.h"
#include "documents/path_helpers.h"
#include "settings/settings_store.h"

#include <algorithm>

namespace zentrel {
namespace {

// The list's entries with the repeats of a file left out (the first stays), at most `limit`.
QStringList withoutRepeats(const QStringList& paths, qsizetype limit) {
    // Identities are gathered beside the kept paths, so each path is resolved once and the first
    // spelling of a file is the one that stays.
    QStringList kept;
    QStringList identities;
    for (const QString& path : paths) {
        if (kept.size() >= limit)
            break;
        const QString identity = filePathIdentity(path);
        if (identities.contains(identity))
            continue;
        identities << identity;
        kept << path;
    }
    return kept;
}

// Compares identities, not text, so a symbolic link finds the entry of its target. Every entry
// looked at is resolved on disk.
qsizetype indexOfFile(const QStringList& paths, const QString& path) {
    const QString wanted = filePathIdentity(path);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (filePathIdentity(paths[i]) == wanted)
            return i;
    }
    return -1;
}

} // namespace

QString menuCaptionText(const QString& text) {
    // replace() changes the string it is called on, hence the copy. "R&D.txt" becomes "R&&D.txt".
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// --- Recent files ---

int RecentFiles::capacity() const {
    // With 4 shown, 5 are kept; with 9 shown the limit holds it at 9 and there is no spare entry.
    return std::min(shownCount_ + 1, MaxShown);
}

void RecentFiles::setShownCount(int count) {
    // Set before capacity() is asked, which reads it. The list is only ever cut here: resize() to
    // a larger size would add empty paths.
    shownCount_ = std::clamp(count, 0, MaxShown);
    if (entries_.size() > capacity())
        entries_.resize(capacity());
}

// The shown count must be set first, since it decides how many stored entries are taken in.
void RecentFiles::load(const SettingsStore& settings) {
    entries_ = withoutRepeats(settings.readList(lists::RecentFiles), capacity());
}

void RecentFiles::save(SettingsStore& settings) const {
    settings.writeList(lists::RecentFiles, entries_);
}

void RecentFiles::add(const QString& path) {
    if (path.isEmpty())
        return;
    // Only the entries on the menu are looked at: the one kept past them is pushed on.
    const qsizetype found = indexOfFile(entries_.mid(0, shownCount_), path);
    // The index found in the shortened copy fits entries_ too, as both start at the same entry.
    // The path then returns on top in the spelling just given.
    if (found >= 0)
        entries_.removeAt(found);
    entries_.prepend(path);
    // This also drops a hidden repeat. With 2 shown and A, B, C kept, adding C does not find it
    // among A and B; C, A, B, C is then cut to C, A, B.
    if (entries_.size() > capacity())
        entries_.resize(capacity());
}

QList<FileMenuItem> RecentFiles::menu() const {
    QList<FileMenuItem> items;
    for (qsizetype i = 0; i < entries_.size() && i < shownCount_; ++i) {
        // The number's "&" is put on after the name is escaped, so it stays single and makes the
        // access key: "&1 notes.txt".
        items.append({QLatin1Char('&') + QString::number(i + 1) + QLatin1Char(' ') +
                          menuCaptionText(fileNamePart(entries_[i])),
                      entries_[i]});
    }
    return items;
}

// --- Favorites ---

void Favorites::load(const SettingsStore& settings) {
    showFullPath_ = settings.get(keys::FavoritesShowFullPath);
    paths_ = withoutRepeats(settings.readList(lists::Favorites), MaxCount);
}

void Favorites::save(SettingsStore& settings) const {
    // Lives to the end of the function, so both writes fall within it.
    const SettingsStore::Batch batch(settings);
    settings.write(keys::FavoritesShowFullPath, showFullPath_ ? 1 : 0);
    settings.writeList(lists::Favorites, paths_);
}

Favorites::AddResult Favorites::add(const QString& path) {
    const QString trimmed = path.trimmed();
    // Asked before the count, so a file already listed in a full list gives AlreadyListed, not
    // Full.
    if (indexOfFile(paths_, trimmed) >= 0)
        return AddResult::AlreadyListed;
    if (paths_.size() >= MaxCount)
        return AddResult::Full;
    paths_.append(trimmed);
    return AddResult::Added;
}

void Favorites::remove(int index) {
    if (index >= 0 && index < paths_.size())
        paths_.removeAt(index);
}

QList<FileMenuItem> Favorites::menu() const {
    QList<FileMenuItem> items;
    for (const QString& path : paths_)
        items.append({menuCaptionText(showFullPath_ ? path : fileNamePart(path)), path});
    return items;
}

// --- Opening ---

void openListedFile(DocumentFiles& files, const MacroActivity& macros, const QString& path) {
    // Tested before anything is asked of files, so a click during a macro has no effect at all,
    // not even a message.
    if (macros.recording || macros.playing || path.isEmpty())
        return;
    if (files.isOpen(path, true))
        return;
    files.openFile(path);
}

} // namespace zentrel
