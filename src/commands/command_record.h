// A performed command with its values, so that it can be performed again without its dialog:
// the last-command record behind Repeat, and the record slots of a macro.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <variant>

namespace zentrel {

// A value is empty, a signed 16-bit integer or a text.
using CommandValue = std::variant<std::monostate, qint16, QString>;

namespace command_kind {
inline constexpr int None = 0;
inline constexpr int Indent = 2;
inline constexpr int Sort = 3;
inline constexpr int Convert = 4;
inline constexpr int Format = 5;
inline constexpr int ReplaceAll = 7;
inline constexpr int Rewrap = 8;
inline constexpr int StripTags = 9;
inline constexpr int Find = 10;
inline constexpr int InsertFile = 11;
inline constexpr int InsertFileName = 12;
inline constexpr int InsertShortDate = 13;
inline constexpr int InsertLongDate = 14;
inline constexpr int InsertTime = 15;
} // namespace command_kind

struct CommandRecord {
    qint16 kind = command_kind::None;
    std::array<CommandValue, 10> values; // P1 .. P10

    // P1 is value(1). Empty and text values read as 0 in number().
    const CommandValue& value(int n) const { return values.at(n - 1); }
    void set(int n, CommandValue v) { values.at(n - 1) = std::move(v); }
    qint16 number(int n) const;
    QString text(int n) const;
    friend bool operator==(const CommandRecord&, const CommandRecord&) = default;
};

// The caption of the Repeat menu item for the last command (English; `id` for translation).
struct RepeatCaption {
    int id;
    QString english;
};
// nullopt for kinds that leave the caption as it was.
std::optional<RepeatCaption> repeatCaptionFor(int kind);

// Performs a record by its kind. The parts that own each kind register their performer;
// Repeat of a kind with none does nothing.
class CommandPerformers {
public:
    using Performer = std::function<void(const CommandRecord&)>;
    void add(int kind, Performer performer) { performers_[kind] = std::move(performer); }
    bool has(int kind) const { return performers_.count(kind) != 0; }
    // True when a performer ran.
    bool perform(const CommandRecord& record) const;

private:
    std::map<int, Performer> performers_;
};

// The last command performed, which Repeat performs again.
class LastCommand {
public:
    const CommandRecord& record() const { return record_; }
    void set(const CommandRecord& record) { record_ = record; }
    bool isEmpty() const { return record_.kind == command_kind::None; }

    // Commands that must not become the Repeat command fill the record only while they are
    // recorded into a macro, then put the old one back.
    class Keep {
    public:
        explicit Keep(LastCommand& last) : last_(last), saved_(last.record_) {}
        ~Keep() { last_.record_ = saved_; }
        Keep(const Keep&) = delete;
        Keep& operator=(const Keep&) = delete;

    private:
        LastCommand& last_;
        CommandRecord saved_;
    };

private:
    CommandRecord record_;
};

} // namespace zentrel
