// The system clipboard as the editing commands use it (text only).
#pragma once

#include <QString>

namespace zentrel {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

} // namespace zentrel
