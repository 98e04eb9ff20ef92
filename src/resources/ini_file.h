// A small initialisation file held as its lines: sections "[name]", keys "name=value", and
// every other line (comment lines beginning with ";", blank lines, anything else) kept where
// it is, so a rewrite changes only what was changed. Section and key names are matched
// without regard to case; values are read without outer spaces and without one pair of
// surrounding quotes. The project files are read and written through it.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zentrel {

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(QStringList lines) : lines_(std::move(lines)) {}

    const QStringList& lines() const { return lines_; }

    // The first key of that name in the first section of that name; nullopt when missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& whenMissing) const {
        return value(section, key).value_or(whenMissing);
    }
    bool hasSection(const QString& section) const;

    // Replaces the key's value in place (the key keeps its spelling); a new key goes after
    // the last key line of the section, a new section (after a blank line) at the end.
    void setValue(const QString& section, const QString& key, const QString& value);
    // Removes every section of that name: its header and the lines up to the next section.
    void removeSection(const QString& section);

private:
    // Index of the first line of the first section of that name (its header), or -1.
    qsizetype findSection(const QString& section) const;
    // One past the section's last line.
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(qsizetype header, const QString& key) const;

    QStringList lines_;
};

} // namespace zentrel
