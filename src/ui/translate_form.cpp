// Applying the string id scheme to the elements of a window.
#include "ui/translate_form.h"

#include "base/language_strings.h"
#include "base/translation_ids.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QWidget>

#include <functional>

namespace zentrel {
namespace {

// The element's tag, or 0 when it has none (an untagged element is never translated).
int tagOf(const QObject* object) {
    // The flag is false both for an object without the property and for a value that is no number,
    // so either one counts as untagged.
    bool ok = false;
    const int tag = object->property(TagProperty).toInt(&ok);
    return ok ? tag : 0;
}

// QTabWidget and QTabBar share no base class with these setters, so the caller passes them in as
// callbacks and this function only picks the text and which of the two receives it.
void translateTabs(QObject* strip, const LanguageStrings& strings, int count,
                   const std::function<void(int, const QString&)>& setCaption,
                   const std::function<void(int, const QString&)>& setTooltip) {
    const QVariantList tags = strip->property(TabTagsProperty).toList();
    const bool tooltips = strip->objectName() == QLatin1String("ts");
    // Tabs and tags pair up by position and the shorter list ends the loop: with five tabs and
    // three tags, tabs 3 and 4 keep their designed text. A strip without the property gives an
    // empty list and is left alone.
    for (int i = 0; i < count && i < tags.size(); ++i) {
        const int tag = tags.at(i).toInt();
        if (tag == 0)
            continue;
        const QString text = strings.text(tabTextId(tag));
        if (text.isEmpty())
            continue;
        if (tooltips)
            setTooltip(i, text);
        else
            setCaption(i, text);
    }
}

// Strips and toolbars are handled before the tag test because their texts hang on their tabs or
// buttons, and the widget itself may carry no tag. A menu must be caught before the control
// lookup, since its tag is looked up through another id function.
void translateWidget(QWidget* widget, const LanguageStrings& strings) {
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        translateTabs(
            tabs, strings, tabs->count(),
            [tabs](int i, const QString& t) { tabs->setTabText(i, t); },
            [tabs](int i, const QString& t) { tabs->setTabToolTip(i, t); });
        return;
    }
    if (auto* bar = qobject_cast<QTabBar*>(widget)) {
        translateTabs(
            bar, strings, bar->count(), [bar](int i, const QString& t) { bar->setTabText(i, t); },
            [bar](int i, const QString& t) { bar->setTabToolTip(i, t); });
        return;
    }
    if (auto* toolbar = qobject_cast<QToolBar*>(widget)) {
        toolbarTooltips(toolbar, strings);
        return;
    }
    const int tag = tagOf(widget);
    if (tag == 0)
        return;
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        const QString text = strings.text(menuTextId(tag));
        if (!text.isEmpty())
            menu->setTitle(text);
        return;
    }
    const QString text = strings.text(controlTextId(tag));
    if (text.isEmpty())
        return;
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(widget))
        frame->setTitle(text);
    // Any other control has no caption to set.
}

} // namespace

void translateForm(QWidget* form, const LanguageStrings& strings) {
    if (!form)
        return;
    if (const int tag = tagOf(form)) {
        const QString caption = strings.text(formTextId(tag));
        if (!caption.isEmpty())
            form->setWindowTitle(caption);
    }
    // The search is recursive and leaves out the form itself, whose caption was set above. It also
    // finds the inner QTabBar of a QTabWidget, which changes only if it carries a tag list of its
    // own.
    for (QWidget* widget : form->findChildren<QWidget*>())
        translateWidget(widget, strings);
    // Menu items are actions of their menus; toolbar buttons are done with their toolbar.
    for (QAction* action : form->findChildren<QAction*>()) {
        const int tag = tagOf(action);
        // An action owned by a toolbar already got its tooltip in the widget loop, and its tag
        // must not be read as a menu id here. An action owned elsewhere but shown on a toolbar
        // gets both texts.
        if (tag == 0 || qobject_cast<QToolBar*>(action->parent()))
            continue;
        const QString text = strings.text(menuTextId(tag));
        if (!text.isEmpty())
            action->setText(text);
    }
}

void toolbarTooltips(QToolBar* toolbar, const LanguageStrings& strings) {
    if (!toolbar)
        return;
    // These are the actions shown on the toolbar, whoever owns them, so a menu action placed there
    // gets its tooltip too.
    for (QAction* action : toolbar->actions()) {
        const int tag = tagOf(action);
        if (tag == 0)
            continue;
        const QString text = strings.text(toolbarTextId(tag));
        if (!text.isEmpty())
            action->setToolTip(text);
    }
}

} // namespace zentrel
