// A dialog's number box: the numeric-entry rule on typed characters (base/number_entry.h).
// A typed character the rule refuses is dropped and `refused` is called (the dialog beeps);
// keys that type nothing (arrows, Delete) and shortcuts (Ctrl+V, Alt+letter) pass as usual.
#pragma once

#include "base/number_entry.h"

#include <QLineEdit>

#include <functional>

namespace zentrel {

class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberBox(NumberSigns signs = NumberSigns::Refused, QWidget* parent = nullptr);

    std::function<void()> refused;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool takes(const QString& typed) const;
    NumberSigns signs_;
};

} // namespace zentrel
