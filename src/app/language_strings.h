// The numbered interface strings of the selected language library.
#pragma once

#include <QHash>
#include <QString>

namespace zentrel {

class LanguageStrings {
public:
    // A library's strings are cut to this many characters, as the libraries always were.
    static constexpr int MaxLength = 255;

    void set(int id, const QString& text) { strings_.insert(id, text.left(MaxLength)); }
    bool isEmpty() const { return strings_.isEmpty(); }
    // The text for id, or the English literal when the library has none or an empty one.
    QString text(int id, const QString& english) const {
        const QString found = strings_.value(id);
        return found.isEmpty() ? english : found;
    }

private:
    QHash<int, QString> strings_;
};

} // namespace zentrel
