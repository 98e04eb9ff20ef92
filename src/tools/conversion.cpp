// The Convert command's dispatch from codes to conversions.
#include "tools/conversion.h"

#include "commands/record_values.h"
#include "tools/character_map.h"
#include "tools/custom_conversions.h"
#include "tools/line_end_conversion.h"
#include "tools/rtf_text.h"

namespace zentrel {
namespace {

// Classifies a pair of codes first and converts afterwards: conversionKind decides which
// conversion the source and target name, and convertText switches on that answer, so a pair it
// does not know reaches no converter. Character conversions build a CharacterMap and share one
// helper, which ends in textResult, where comparing the texts decides whether anything was done.
// Line ends are judged apart, because they can change the format while the text stays equal. The
// record functions carry the same codes to and from a command record, and reading one back applies
// the same classification.
bool isLineEndCode(int code) {
    return code >= conversion_code::DosLineEnds && code <= conversion_code::MacLineEnds;
}

// A text result: Done when it differs from the text, Unchanged when not.
ConversionResult textResult(const QString& before, QString after, const TextFileFormat& format) {
    ConversionResult result;
    result.format = format;
    // The text member is filled only on a change, so a caller must look at the status before using
    // it.
    if (after != before) {
        result.outcome.status = ToolStatus::Done;
        result.text = std::move(after);
    }
    return result;
}

ConversionResult cancelledResult(const TextFileFormat& format) {
    ConversionResult result;
    result.outcome.status = ToolStatus::Cancelled;
    result.format = format;
    return result;
}

ConversionResult mapped(const QString& text, const CharacterMap& map,
                        const ConversionContext& context, Progress* progress) {
    MappedText out = mapCharacters(text, map, progress);
    if (out.cancelled)
        return cancelledResult(context.format);
    return textResult(text, std::move(out.text), context.format);
}

} // namespace

std::optional<ConversionKind> conversionKind(const ConversionCodes& codes) {
    using namespace conversion_code;
    const int s = codes.source;
    const int t = codes.target;
    // The number has no upper limit here because the file is not read: 0 => 5 counts as Custom
    // even if the file holds two conversions, and customConversionPairs refuses it later.
    if (s == Custom && t >= 1)
        return ConversionKind::Custom;
    if (isSourceTable(s) && isTargetTable(t))
        return ConversionKind::CodePages;
    if (s == AnsiText && t == DosText)
        return ConversionKind::AnsiToDos;
    if (s == DosText && t == AnsiText)
        return ConversionKind::DosToAnsi;
    if (s == RtfMarkup && t == PlainText)
        return ConversionKind::RtfToText;
    if (s == PlainText && t == RtfMarkup)
        return ConversionKind::TextToRtf;
    // Equal codes pass too (1024 => 1024), while a mix such as 1024 => 512 falls through to no
    // conversion.
    if (isLineEndCode(s) && isLineEndCode(t))
        return ConversionKind::LineEnds;
    return std::nullopt;
}

// Works by offset: 1026 - 1024 = 2 is cast to the enum, so the values of LineEnds must follow the
// order of the codes, starting at 0. Nothing is range-checked here; convertText calls it only
// after conversionKind has accepted both codes.
LineEnds lineEndsOfCode(int code) {
    return static_cast<LineEnds>(code - conversion_code::DosLineEnds);
}

int codeOfLineEnds(LineEnds kind) {
    return conversion_code::DosLineEnds + static_cast<int>(kind);
}

ConversionResult convertText(const QString& text, const ConversionCodes& codes,
                             const ConversionContext& context, Progress* progress) {
    const std::optional<ConversionKind> kind = conversionKind(codes);
    if (!kind) {
        ConversionResult refused;
        refused.outcome = ToolOutcome::failed({ToolFailure::Kind::InvalidRecord, 0, {}, 0});
        refused.format = context.format;
        return refused;
    }
    switch (*kind) {
    case ConversionKind::Custom: {
        const CustomPairs table =
            customConversionPairs(context.customFile, codes.target, context.ansi);
        if (table.failure.kind != ToolFailure::Kind::None) {
            ConversionResult failed;
            failed.outcome = ToolOutcome::failed(table.failure);
            failed.format = context.format;
            return failed;
        }
        return mapped(text, CharacterMap(table.pairs, context.ansi), context, progress);
    }
    case ConversionKind::CodePages:
        return mapped(text, CharacterMap::betweenTables(codes.source, codes.target, context.ansi),
                      context, progress);
    case ConversionKind::AnsiToDos:
        return mapped(text, CharacterMap::ansiToOem(context.ansi, context.oem), context, progress);
    case ConversionKind::DosToAnsi:
        return mapped(text, CharacterMap::oemToAnsi(context.ansi, context.oem), context, progress);
    case ConversionKind::RtfToText: {
        RtfText plain = rtfToText(text, context.ansi, progress);
        // Tested before textResult, which would report any differing text as Done.
        if (plain.cancelled)
            return cancelledResult(context.format);
        return textResult(text, std::move(plain.text), context.format);
    }
    case ConversionKind::TextToRtf:
        // No progress is passed on, so this conversion never ends as Cancelled.
        return textResult(text, textToRtf(text, context.font, context.ansi), context.format);
    case ConversionKind::LineEnds: {
        LineEndConversion converted =
            convertLineEnds(text, context.format, lineEndsOfCode(codes.source),
                            lineEndsOfCode(codes.target), progress);
        if (converted.cancelled)
            return cancelledResult(context.format);
        ConversionResult result;
        result.format = converted.format;
        if (converted.textChanged) {
            result.outcome.status = ToolStatus::Done;
            result.text = std::move(converted.text);
        } else if (!(converted.format == context.format)) {
            // The text stays, but the document's line ends are now another kind.
            result.outcome.status = ToolStatus::Done;
            // Done promises a text to set, so the unchanged one is copied in; an empty one would
            // wipe the document.
            result.text = text;
        }
        return result;
    }
    }
    return {};
}

CommandRecord convertRecord(const ConversionCodes& codes) {
    CommandRecord record;
    record.kind = command_kind::Convert;
    record.set(1, qint16(codes.source));
    record.set(2, qint16(codes.target));
    return record;
}

std::optional<ConversionCodes> conversionCodesFromRecord(const CommandRecord& record) {
    if (record.kind != command_kind::Convert)
        return std::nullopt;
    const auto source = record_values::integer(record, 1);
    const auto target = record_values::integer(record, 2);
    if (!source || !target)
        return std::nullopt;
    const ConversionCodes codes{*source, *target};
    // Two integers are not enough: 64 and 64 are each known codes but name no conversion together,
    // so the record yields nothing.
    if (!conversionKind(codes))
        return std::nullopt;
    return codes;
}

} // namespace zentrel
