// Dialog placement on the screen or the main window, and the drop-down list key rule.
#include "ui/dialog_helpers.h"

#include "base/dialog_placement.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace zentrel {

void placeDialog(QWidget* form, const DialogContext& context, QPoint position) {
    const QWidget* anchor = context.mainWindow ? context.mainWindow : form;
    QScreen* screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    DialogPlacement placement;
    placement.centerDialogs = context.centerDialogs ? context.centerDialogs() : 0;
    placement.screen = screen ? screen->availableGeometry() : QRect();
    if (context.mainWindow)
        placement.mainWindow = context.mainWindow->frameGeometry();
    const QSize size = form->isVisible() ? form->frameGeometry().size() : form->size();
    form->move(dialogPosition(size, placement, position));
}

namespace {
constexpr char ProgramHelpProperty[] = "opensProgramHelp";
} // namespace

void opensProgramHelp(QPushButton* button) {
    button->setProperty(ProgramHelpProperty, true);
    button->setEnabled(false);
}

void dialogLoad(QWidget* form, const DialogContext& context) {
    if (context.help) {
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            if (!button->property(ProgramHelpProperty).toBool())
                continue;
            // Connected once, however often the form is loaded.
            button->setProperty(ProgramHelpProperty, false);
            button->setEnabled(true);
            QObject::connect(button, &QPushButton::clicked, form, context.help);
        }
    }
    if (context.translate) {
        context.translate(form);
        // Translated captions are often longer: a laid-out form takes the size they need
        // before it is placed, or it would sit off centre.
        if (form->layout())
            form->adjustSize();
    }
    placeDialog(form, context);
}

bool comboKeyDown(QComboBox* combo, int key) {
    if (key != Qt::Key_Down && key != Qt::Key_Up)
        return false;
    if (combo->view() && combo->view()->isVisible())
        return false;
    if (key == Qt::Key_Down)
        combo->showPopup();
    return true;
}

namespace {

class ComboKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Alt+Down keeps Qt's own meaning (it also opens the list).
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        return comboKeyDown(static_cast<QComboBox*>(watched), key->key());
    }
};

} // namespace

void installComboKeyDown(QComboBox* combo) {
    combo->installEventFilter(new ComboKeyFilter(combo));
}

} // namespace zentrel
