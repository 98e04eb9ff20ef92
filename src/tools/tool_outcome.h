// What a text tool run came to, and the message a failed run shows. Every tool returns a
// ToolOutcome; the command that ran it shows toolFailureMessage() after the beep when the
// status is Failed, and nothing when the user cancelled.
#pragma once

#include <QString>

namespace zentrel {

class LanguageStrings;

struct ToolFailure {
    enum class Kind {
        None,
        Error,            // errorNumber (error::*), about `subject` (a path) when set
        InvalidValue,     // a value out of range reached the operation (width 0)
        InvalidRecord,    // a recorded command whose values this program does not know
        NoSuchConversion, // custom conversion `number` is not in the file
        DamagedFile,      // `subject` (a path) cannot be read as it should at `number`
        DuplicateName,    // a custom conversion named `subject` exists already
        NameNotHeld,      // `subject` has a character the ANSI page cannot hold
    };
    Kind kind = Kind::None;
    int errorNumber = 0;
    QString subject;
    int number = 0;

    friend bool operator==(const ToolFailure&, const ToolFailure&) = default;
};

enum class ToolStatus {
    Done,      // the text changed (one edit)
    Unchanged, // the tool ran and the text was already its result: nothing was edited
    Cancelled, // Esc: the text is as it was
    Failed,    // see failure: the text is as it was
};

struct ToolOutcome {
    ToolStatus status = ToolStatus::Unchanged;
    ToolFailure failure;

    static ToolOutcome failed(ToolFailure failure) { return {ToolStatus::Failed, failure}; }
    static ToolOutcome error(int errorNumber, QString subject = {}) {
        return failed({ToolFailure::Kind::Error, errorNumber, std::move(subject), 0});
    }
    bool ok() const { return status == ToolStatus::Done || status == ToolStatus::Unchanged; }
};

// The message of a failure: "Can't complete this operation" and what went wrong, except for
// the two the user meets while editing a custom conversion ("Conversion "x" already exist.")
// and a refused value ("Invalid value"), which stand alone. Texts come from `strings` when a
// language library is selected.
QString toolFailureMessage(const ToolFailure& failure, const LanguageStrings* strings = nullptr);

} // namespace zentrel
