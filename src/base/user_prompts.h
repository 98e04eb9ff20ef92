// What the core asks of the user: messages, the beep and the file dialogs.
// The widgets layer implements it; core tests use a scripted fake.
#pragma once

#include <QString>
#include <QStringList>

namespace zentrel {

// Message styles: one icon value plus one button code.
namespace style {
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
} // namespace style

// Message box results.
namespace answer {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Retry = 4;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
inline constexpr int NoToAll = 17;
} // namespace answer

struct OpenDialogRequest {
    QString title;         // empty: the system's own
    QString filter;        // "desc|pattern|desc|pattern"
    bool multiple = false; // allow selecting several files
    QString initialFolder;
};

struct SaveDialogRequest {
    QString initialName; // an absolute name also gives the folder the dialog starts in
    QString title;       // empty: the system's own
    QString filter;
    QString defaultExtension; // added to a name typed without one
    QString initialFolder;    // where the dialog starts without an absolute initial name
};

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    virtual int messageBox(const QString& text, int style) = 0;
    virtual void beep() = 0;
    // Chosen paths, last as the user listed them; empty when cancelled.
    virtual QStringList askOpenFileNames(const OpenDialogRequest& request) = 0;
    // The chosen path, or empty when cancelled.
    virtual QString askSaveFileName(const SaveDialogRequest& request) = 0;
};

} // namespace zentrel
