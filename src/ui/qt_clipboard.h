// The system clipboard for the editing commands: LF line breaks on the desktop's side, the
// control's CR LF on ours.
#pragma once

#include "base/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zentrel {

class QtClipboard : public Clipboard {
public:
    QString text() const override {
        return withCrLfLineBreaks(QGuiApplication::clipboard()->text());
    }
    void setText(const QString& text) override {
        QGuiApplication::clipboard()->setText(withLfLineBreaks(text));
    }
};

} // namespace zentrel
