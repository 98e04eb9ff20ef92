// Command records, the Repeat caption and performing a record by its kind.
#include "macros/command_record.h"

namespace zentrel {

// Reads the values of a recorded command, gives the Repeat caption for its kind and hands the
// record to the performer entered for that kind. The readers fall back to 0 or an empty text when
// a value holds another type, so callers need no type check. Text is not parsed as a number: "12"
// reads as 0 here.
qint16 CommandRecord::number(int n) const {
    const CommandValue& v = value(n);
    if (const qint16* i = std::get_if<qint16>(&v))
        return *i;
    return 0;
}

// Unlike number, this converts: a stored 12 reads as "12", and an empty value as an empty text.
QString CommandRecord::text(int n) const {
    const CommandValue& v = value(n);
    if (const QString* s = std::get_if<QString>(&v))
        return *s;
    if (const qint16* i = std::get_if<qint16>(&v))
        return QString::number(*i);
    return {};
}

std::optional<RepeatCaption> repeatCaptionFor(int kind) {
    switch (kind) {
    case command_kind::None:
        return RepeatCaption{28216, QStringLiteral("Repeat")};
    case command_kind::Indent:
        return RepeatCaption{28217, QStringLiteral("Repeat Indent")};
    case command_kind::Sort:
        return RepeatCaption{28218, QStringLiteral("Repeat Sort")};
    case command_kind::Convert:
        return RepeatCaption{28219, QStringLiteral("Repeat Convert")};
    case command_kind::Format:
        return RepeatCaption{28220, QStringLiteral("Repeat Format")};
    case command_kind::ReplaceAll:
        return RepeatCaption{28221, QStringLiteral("Repeat Replace All")};
    case command_kind::Rewrap:
        return RepeatCaption{28222, QStringLiteral("Repeat Rewrap Text")};
    case command_kind::StripTags:
        return RepeatCaption{28223, QStringLiteral("Repeat Strip Tags")};
    default:
        return std::nullopt;
    }
}

// True means that a performer was found and called, not that the command succeeded.
bool CommandPerformers::perform(const CommandRecord& record) const {
    const auto it = performers_.find(record.kind);
    if (it == performers_.end())
        return false;
    it->second(record);
    return true;
}

} // namespace zentrel
