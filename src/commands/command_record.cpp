// Command records, the Repeat caption and performing a record by its kind.
#include "commands/command_record.h"

#include "base/text_catalogue.h"

namespace zentrel {

// Reads a record's values as a number or a text, picks the Repeat caption for a kind and hands a
// record to the performer registered for its kind. Values are counted from 1 to 10; value() goes
// through std::array::at, so any other position throws std::out_of_range.
qint16 CommandRecord::number(int n) const {
    const CommandValue& v = value(n);
    if (const qint16* i = std::get_if<qint16>(&v))
        return *i;
    return 0;
}

QString CommandRecord::text(int n) const {
    const CommandValue& v = value(n);
    if (const QString* s = std::get_if<QString>(&v))
        return *s;
    // A number is given as decimal digits, 12 as "12", but number() does not parse a text back.
    if (const qint16* i = std::get_if<qint16>(&v))
        return QString::number(*i);
    return {};
}

std::optional<RepeatCaption> repeatCaptionFor(int kind) {
    auto caption = [](text::Id id) { return RepeatCaption{id, englishText(id)}; };
    switch (kind) {
    case command_kind::None:
        return caption(text::Repeat);
    case command_kind::Indent:
        return caption(text::RepeatIndent);
    case command_kind::Sort:
        return caption(text::RepeatSort);
    case command_kind::Convert:
        return caption(text::RepeatConvert);
    case command_kind::Format:
        return caption(text::RepeatFormat);
    case command_kind::ReplaceAll:
        return caption(text::RepeatReplaceAll);
    case command_kind::Rewrap:
        return caption(text::RepeatRewrap);
    case command_kind::StripTags:
        return caption(text::RepeatStripTags);
    default:
        return std::nullopt;
    }
}

bool CommandPerformers::perform(const CommandRecord& record) const {
    // Uses find because operator[] would insert an empty performer for an unknown kind, and cannot
    // be called on a const map.
    const auto it = performers_.find(record.kind);
    if (it == performers_.end())
        return false;
    it->second(record);
    return true;
}

} // namespace zentrel
