// RunXtra: one command of an active XTra run on the active document. Its fMain gets the
// document's path, line ends, modified flag, text, selection and indentation; the action flags
// it gives back are applied in order (4 a new document, 1 the returned text as the whole text,
// 2 the returned text for the selection, 8 the selection arguments 6 and 7 as it left them),
// then the active document gets the focus. Flags -1 change nothing. A failure is a message
// ("Can't start XTra: " and the file name) and changes nothing.
//   XtraRunner runner({session, host, windows, prompts, options, strings, automation});
//   runner.run(folder, info, 2);          // the submenu's third item
#pragma once

#include "extensions/xtra_library.h"

namespace zentrel {

class DocumentHost;
class DocumentWindows;
class LanguageStrings;
class UserPrompts;
class XtraAutomation;
struct DocumentOptions;
struct DocumentSession;

struct XtraRunContext {
    DocumentSession& session;
    DocumentHost& host;
    DocumentWindows& windows;
    UserPrompts& prompts;
    const DocumentOptions& options;
    const LanguageStrings* strings;
    XtraAutomation& automation;
};

class XtraRunner {
public:
    explicit XtraRunner(XtraRunContext context) : c_(context) {}
    // False when the XTra could not be called (the user was told).
    bool run(const QString& folder, const XtraInfo& info, int command);
    bool running() const { return running_; }

private:
    void collect(XtraCallArguments& arguments) const;
    void apply(const XtraCallArguments& arguments, const QString& text);
    int openDocument(); // the active document, a new one when none is open
    XtraRunContext c_;
    bool running_ = false;
};

} // namespace zentrel
