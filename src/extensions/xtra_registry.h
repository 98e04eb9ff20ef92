// The XTras' registry: which class name ("CaseTools.clsMain") is served by which XTra file of
// the xtra folder, one "class=file name" line each, in the program folder's "xtras.registry".
// An XTra counts as registered when its class has an entry; registering writes the whole file
// anew in one rename.
//   XtraRegistry registry(programFolder + "/xtras.registry");
//   if (!registry.isRegistered(info)) registry.add(info, &error);
#pragma once

#include "extensions/xtra_info.h"

#include <QMap>
#include <QString>

namespace zentrel {

class XtraRegistry {
public:
    explicit XtraRegistry(QString path) : path_(std::move(path)) {}

    bool isRegistered(const XtraInfo& info) const;
    // Enters (or corrects) the XTra's class; false with `error` set when the file could not
    // be written (the XTra still runs: it is loaded by its own file).
    bool add(const XtraInfo& info, QString* error = nullptr);
    // Every entry, read from the file; lines that are no entry are skipped.
    QMap<QString, QString> entries() const;

private:
    QString path_;
};

} // namespace zentrel
