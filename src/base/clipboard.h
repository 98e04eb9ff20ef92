// The system clipboard as the editing commands use it (text only).
#pragma once

#include <QString>
#include <QStringView>

namespace zentrel {

// Text goes in and comes out with the control's line breaks (CR LF); the platform's clipboard
// converts to and from the desktop's own (LF) at its edge.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

// Every line break (CR LF, LF or a lone CR) as LF: text leaving for other programs.
QString withLfLineBreaks(QStringView text);
// Every line break as CR LF: text coming in from other programs, as the control holds it.
QString withCrLfLineBreaks(QStringView text);

} // namespace zentrel
