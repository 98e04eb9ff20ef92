// What dialogs share: controls that carry their language tag (so the form translation finds
// their texts) and the buttons along the dialogs' edge.
#pragma once

#include "base/text_catalogue.h"
#include "base/translation_ids.h"
#include "ui/captioned.h"
#include "ui/dialog_helpers.h"
#include "ui/translate_form.h"

#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace zentrel::tool_dialog {

using zentrel::captioned;
inline QPushButton* button(const char* name, text::Id id, QWidget* parent) {
    return dialogButton(name, id, parent);
}

// The dialog's tag: its caption is the text of id (1000 + tag).
inline void setFormCaption(QWidget* form, const char* name, text::Id id) {
    form->setObjectName(QLatin1String(name));
    form->setProperty(TagProperty, int(id) - formTextId(0));
    form->setWindowTitle(englishText(id));
}

// Help: opens the program's help once the dialog is loaded in a context that has it.
inline QPushButton* helpButton(QWidget* parent) {
    QPushButton* help = button("cmdHelp", text::ButtonHelp, parent);
    opensProgramHelp(help);
    return help;
}

// The buttons along a dialog's lower edge, kept to the right.
inline QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* b : buttons)
        row->addWidget(b);
    return row;
}

// A dialog of pages: the tab strip above its buttons, the dialog as large as its largest page.
inline void layOutTabbedDialog(QDialog* dialog, QTabWidget* tabs,
                               std::initializer_list<QWidget*> buttons) {
    auto* layout = new QVBoxLayout(dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(tabs);
    layout->addLayout(buttonRow(buttons));
}

// The width a window needs for the window manager to show its whole title: the caption with
// the program's name after it (as the title bar shows it, in a bold face), the icon and the
// three buttons of the bar.
inline int titleBarWidth(const QWidget* form) {
    QFont bold = form->font();
    bold.setBold(true);
    const QString shown = form->windowTitle() + QStringLiteral(" \u2014 ") +
                          QGuiApplication::applicationDisplayName();
    constexpr int iconAndButtons = 120;
    return QFontMetrics(bold).horizontalAdvance(shown) + iconAndButtons;
}

// A narrow dialog widens its first column until its (translated) caption fits the title bar;
// called again whenever the caption changes.
inline void fitTitleBar(QWidget* form, QGridLayout* grid) {
    grid->setColumnMinimumWidth(0, 0);
    const int missing = titleBarWidth(form) - grid->sizeHint().width();
    if (QLayoutItem* first = grid->itemAtPosition(0, 0); first && missing > 0)
        grid->setColumnMinimumWidth(0, first->sizeHint().width() + missing);
    form->adjustSize();
}

} // namespace zentrel::tool_dialog
