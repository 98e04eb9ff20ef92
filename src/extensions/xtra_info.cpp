// Reading an XTra's strings from its file without loading it.
#include "extensions/xtra_info.h"

#include "base/leading_number.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <elf.h>

namespace zentrel {
namespace {

constexpr char Marker[] = "ZXTRA1";
// Tested before readAll, so that an oversized file is refused without being loaded into memory.
constexpr qsizetype MaxXtraFileSize = qsizetype(256) * 1024 * 1024;
constexpr qsizetype MaxStringCharacters = 254;

// Copies a structure out of the file if it fits entirely. Subtracting from the size avoids the
// wrap that offset + sizeof(T) could have with a huge offset: in a 100-byte file, offset 96 leaves
// 4 bytes, too few for an 8-byte value. memcpy also allows offsets that are not aligned for T.
template <typename T> bool readAt(const QByteArray& file, quint64 offset, T& out) {
    if (offset > quint64(file.size()) || quint64(file.size()) - offset < sizeof(T))
        return false;
    std::memcpy(&out, file.constData() + offset, sizeof(T));
    return true;
}

} // namespace

// commandCount keeps the number read from the file, and only the menu is limited: 0 gives 1 item
// and 40 gives 26.
int XtraInfo::menuItemCount() const {
    return std::clamp(commandCount, 1, MaxXtraCommands);
}

bool parseXtraStrings(QByteArrayView block, QMap<int, QString>& strings) {
    const qsizetype markerSize = qsizetype(sizeof Marker); // with its NUL
    if (block.size() < markerSize || std::memcmp(block.data(), Marker, sizeof Marker) != 0)
        return false;
    qsizetype at = markerSize;
    while (at < block.size()) {
        qsizetype end = at;
        // The last entry may lack its NUL; it then runs to the end of the block, and the next
        // start lies past the size, which ends the outer loop.
        while (end < block.size() && block[end] != '\0')
            ++end;
        const QByteArrayView entry = block.sliced(at, end - at);
        at = end + 1;
        const qsizetype equals = entry.indexOf('=');
        // Skips empty entries, entries without "=" and those with nothing before it. Only the
        // first "=" divides, so "2001=a=b" gives the text "a=b".
        if (equals <= 0)
            continue;
        bool ok = false;
        const int id = entry.first(equals).toByteArray().toInt(&ok);
        if (!ok || id <= 0)
            continue;
        QString text = QString::fromUtf8(entry.sliced(equals + 1));
        // The length is counted in UTF-16 units after decoding, not in the file's bytes.
        if (text.size() > MaxStringCharacters)
            text.truncate(MaxStringCharacters);
        // When an id occurs twice, the later text replaces the earlier one.
        strings.insert(id, text);
    }
    return true;
}

QByteArray elfSection(const QByteArray& file, const char* name, QString& error) {
    Elf64_Ehdr header;
    if (!readAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        error = QStringLiteral("not a shared library");
        return {};
    }
    // The entry size must match too, because the section headers are found below by multiplying
    // the index with sizeof(Elf64_Shdr).
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_shentsize != sizeof(Elf64_Shdr)) {
        error = QStringLiteral("a shared library for another kind of machine");
        return {};
    }
    const auto section = [&](quint64 index, Elf64_Shdr& out) {
        return index < header.e_shnum &&
               readAt(file, header.e_shoff + index * sizeof(Elf64_Shdr), out);
    };
    Elf64_Shdr names;
    // The name table's range is checked before a view is made on it, since the view itself does no
    // checking against the file.
    if (!section(header.e_shstrndx, names) || names.sh_offset > quint64(file.size()) ||
        names.sh_size > quint64(file.size()) - names.sh_offset) {
        error = QStringLiteral("a damaged shared library");
        return {};
    }
    const QByteArrayView nameTable(file.constData() + names.sh_offset, qsizetype(names.sh_size));
    const QByteArrayView wanted(name);
    for (quint64 i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr entry;
        if (!section(i, entry))
            break;
        // A name offset outside the table skips just this section; sliced() requires an offset
        // within range.
        if (entry.sh_name >= nameTable.size())
            continue;
        const QByteArrayView rest = nameTable.sliced(qsizetype(entry.sh_name));
        const qsizetype nul = rest.indexOf('\0');
        // A name must end inside the table to be compared, and it must match in full, so a longer
        // name with the same beginning is not taken.
        if (nul < 0 || rest.first(nul) != wanted)
            continue;
        // Only a section of type SHT_PROGBITS is accepted. One without bytes in the file, such as
        // SHT_NOBITS, has an offset and size that would pick up unrelated data.
        if (entry.sh_type != SHT_PROGBITS || entry.sh_offset > quint64(file.size()) ||
            entry.sh_size > quint64(file.size()) - entry.sh_offset) {
            error = QStringLiteral("a damaged shared library");
            return {};
        }
        return file.mid(qsizetype(entry.sh_offset), qsizetype(entry.sh_size));
    }
    error = QStringLiteral("a shared library without XTra strings");
    return {};
}

// The file name is set first, so a result that carries an error still says which file it is about.
// Callers have to look at `error` before they use the strings.
XtraInfo readXtraInfo(const QString& path) {
    XtraInfo info;
    info.fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        info.error = file.errorString();
        return info;
    }
    if (file.size() > MaxXtraFileSize) {
        info.error = QStringLiteral("too large for an XTra");
        return info;
    }
    const QByteArray bytes = file.readAll();
    const QByteArray block = elfSection(bytes, "zentrel_xtra_strings", info.error);
    if (block.isEmpty())
        return info;
    if (!parseXtraStrings(block, info.strings)) {
        info.error = QStringLiteral("a shared library without XTra strings");
        return info;
    }
    info.componentName = info.strings.value(xtra_string::ComponentName);
    info.title = info.strings.value(xtra_string::Title);
    info.about = info.strings.value(xtra_string::About);
    info.description = info.strings.value(xtra_string::Description);
    info.version = info.strings.value(xtra_string::Version);
    // The count is a 16-bit number read from the leading digits.
    const double count = leadingNumber(info.strings.value(xtra_string::CommandCount));
    // The range is tested while the value is still a double, before the conversion to int. A count
    // of 40000 or a negative one becomes 0, and menuItemCount then offers one item.
    info.commandCount = count >= 0 && count <= 32767 ? int(count) : 0;
    return info;
}

QStringList xtraFileNames(const QString& folder) {
    QDir dir(folder);
    if (!dir.exists())
        return {};
    QStringList names = dir.entryList({QStringLiteral("*.xtr")},
                                      QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return names;
}

} // namespace zentrel
