// Calling an XTra: its library loaded from the xtra folder (only from there, and only once its
// strings were read from the file), its object made by the creation call with the class name,
// fMain called with the fifteen arguments, the returned text copied and given back to the
// XTra to free, the object released and the library unloaded. Every failure is a message.
//   XtraCallArguments arguments;  arguments.commandIndex = 2; arguments.text = box.utf8(); ...
//   XtraCallResult result = callXtra(folder, info, automation, arguments);
//   if (!result.error.isEmpty()) ...  else result.text, arguments.selStart, arguments.actionFlags
#pragma once

#include "extensions/xtra_info.h"

#include <QByteArray>
#include <QString>

struct ZentrelAutomation;

namespace zentrel {

// fMain's arguments in and out (the texts as UTF-8).
struct XtraCallArguments {
    qint32 commandIndex = 0;
    QByteArray filePath;
    qint16 lineEnds = 0;
    bool modified = false;
    QByteArray text;
    qint32 selStart = 0;  // in and out
    qint32 selLength = 0; // in and out
    qint16 indentAmount = 0;
    qint16 indentChar = 0;
    qint32 actionFlags = 0; // out
};

struct XtraCallResult {
    QByteArray text; // what fMain returned, UTF-8
    QString error;   // empty when the call was made and returned
};

XtraCallResult callXtra(const QString& folder, const XtraInfo& info,
                        const ZentrelAutomation& automation, XtraCallArguments& arguments);

} // namespace zentrel
