// The numeric-entry rule on a line edit.
#include "ui/number_box.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace zentrel {
namespace {

class NumberEntryFilter : public QObject {
public:
    NumberEntryFilter(QLineEdit* box, std::function<void()> refused, NumberSigns signs)
        : QObject(box), refused_(std::move(refused)), signs_(signs) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Keys that type no character (arrows, Delete, Home) and Ctrl's editing keys keep their
        // meaning; a typed character must be one the rule takes.
        if (typed.isEmpty() || (key->modifiers() & Qt::ControlModifier))
            return false;
        const int code = typed.at(0).unicode();
        if (code < 32 && code != 8 && code != 13)
            return false;
        if (numberBoxTakes(code, signs_))
            return false;
        if (refused_)
            refused_();
        return true;
    }

private:
    std::function<void()> refused_;
    NumberSigns signs_;
};

} // namespace

void installNumberEntry(QLineEdit* box, std::function<void()> refused, NumberSigns signs) {
    box->installEventFilter(new NumberEntryFilter(box, std::move(refused), signs));
}

} // namespace zentrel
