// The system clipboard for the editing commands.
#pragma once

#include "editing/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zentrel {

class QtClipboard : public Clipboard {
public:
    QString text() const override { return QGuiApplication::clipboard()->text(); }
    void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
};

} // namespace zentrel
