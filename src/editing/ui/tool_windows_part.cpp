// The Selector and Pasteboard toggles bound to their windows, and the listeners that keep the
// windows current while documents come, go, change names and take turns being active.
#include "editing/ui/tool_windows_part.h"

#include "base/startup_steps.h"
#include "commands/command_registry.h"
#include "commands/interface_state.h"
#include "commands/macro_activity.h"
#include "documents/document_events.h"
#include "documents/document_session.h"
#include "documents/document_windows.h"
#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "editing/selector_list.h"
#include "editing/ui/pasteboard_window.h"
#include "editing/ui/selector_window.h"
#include "settings/settings_store.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <vector>

namespace zentrel {
namespace {

class ToolWindowsPart : public QObject {
public:
    explicit ToolWindowsPart(ProgramContext& program)
        : QObject(program.shell->dialogParent()), program_(program) {
        program.commands.bind(u"mnuWSelector", [this](const CommandCall&) { toggleSelector(); });
        program.commands.bind(u"mnuWPasteboard",
                              [this](const CommandCall&) { togglePasteboard(); });
        program.commands.addStatePart([this](InterfaceState& s) {
            s.selectorShown = bool(selector_);
            s.pasteboardShown = bool(pasteboard_);
        });
        subscriptions_.push_back(program.copied.subscribe([this](const QString& copied) {
            if (pasteboard_)
                pasteboard_->append(copied);
        }));
        subscriptions_.push_back(program.documentEvents.activated.subscribe([this](int slot) {
            if (selector_)
                selector_->choose(slot);
        }));
        // The window's table changes a moment after the hooks are called: read it afterwards.
        subscriptions_.push_back(program.shell->documentListChanged.subscribe([this] {
            QTimer::singleShot(0, this, [this] {
                if (selector_)
                    selector_->refresh();
            });
        }));
        subscriptions_.push_back(program.shell->documentsAvailable.subscribe([this](bool on) {
            if (pasteboard_)
                pasteboard_->setDocumentsAvailable(on);
        }));
        program.steps.add(StartupPhase::WindowShown, QStringLiteral("the Selector and Pasteboard"),
                          [this] {
                              if (program_.settings.get(keys::ViewSelector) != 0)
                                  toggleSelector();
                              if (program_.settings.get(keys::ViewPasteboard) != 0)
                                  togglePasteboard();
                          });
    }

private:
    QWidget* owner() const { return program_.shell->dialogParent(); }
    void stateChanged() { program_.shell->updateInterfaceState(QStringLiteral("LoadToolbar")); }
    // The keys go to the document: the main window takes them back from the tool window.
    void goTo(int slot) {
        owner()->activateWindow();
        program_.shell->focusWindow(slot);
    }
    void focusActive() {
        if (program_.session.documents.anyDocumentOpen() && program_.session.activeDocument)
            goTo(program_.session.activeDocument);
    }
    // Runs a document command on another document than the active one: that one first.
    void runOn(int slot, QStringView command) {
        goTo(slot);
        program_.session.activeDocument = slot;
        program_.commands.run(command);
    }

    // Right of the main window's screen, near its top (the Selector) or its bottom.
    void place(QWidget* window, bool nearTop) {
        QScreen* screen = owner()->screen() ? owner()->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen->availableGeometry();
        const int left = area.left() + area.width() - int(1.1 * window->frameGeometry().width());
        const int top =
            nearTop ? area.top() + 70
                    : area.top() + area.height() - int(1.2 * window->frameGeometry().height());
        window->move(left, top);
    }

    void toggleSelector() {
        if (selector_) {
            selector_->close();
            return;
        }
        SelectorActions a;
        a.list = [this] {
            return selectorList(program_.session.documents, program_.host,
                                program_.session.activeDocument);
        };
        a.focus = [this](int slot) { goTo(slot); };
        a.focusActive = [this] { focusActive(); };
        a.anyDocument = [this] { return program_.session.documents.anyDocumentOpen(); };
        a.properties = [this](int slot) { runOn(slot, u"mnuInfo"); };
        a.close = [this](int slot) { program_.windows.close(slot); };
        // Print itself reads Shift (every open document) while its item is chosen.
        a.print = [this](int slot) { runOn(slot, u"mnuFPrint"); };
        a.macroBusy = [this] { return program_.macros.recordingOrPlaying(); };
        a.canShowProperties = [this] { return program_.commands.isBound(u"mnuInfo"); };
        a.canPrint = [this] { return program_.commands.isBound(u"mnuFPrint"); };
        a.closed = [this] {
            if (selector_)
                selector_->deleteLater();
            selector_ = nullptr;
            stateChanged();
        };
        selector_ = new SelectorWindow(program_.strings, std::move(a), owner());
        selector_->refresh();
        selector_->show();
        place(selector_, true);
        // Shown to be used: the keys go to its list at once.
        selector_->raise();
        selector_->activateWindow();
        stateChanged();
    }

    void togglePasteboard() {
        if (pasteboard_) {
            pasteboard_->close();
            return;
        }
        PasteboardActions a;
        a.putIntoDocument = [this](const QString& text) {
            const int slot = program_.session.activeDocument;
            if (!program_.session.documents.isValidSlot(slot) ||
                program_.session.documents.record(slot).closed)
                return;
            if (RichTextBox* box = program_.host.textBox(slot))
                putIntoDocument(*box, text);
        };
        a.focusActive = [this] { focusActive(); };
        a.closed = [this] {
            if (pasteboard_)
                pasteboard_->deleteLater();
            pasteboard_ = nullptr;
            stateChanged();
        };
        pasteboard_ = new PasteboardWindow(program_.strings, std::move(a), owner());
        pasteboard_->setDocumentsAvailable(program_.session.documents.anyDocumentOpen());
        pasteboard_->show();
        place(pasteboard_, false);
        // It collects what the document's Cut and Copy take: the typing stays there.
        QTimer::singleShot(0, this, [this] { focusActive(); });
        stateChanged();
    }

    ProgramContext& program_;
    QPointer<SelectorWindow> selector_;
    QPointer<PasteboardWindow> pasteboard_;
    std::vector<Subscription> subscriptions_;
};

} // namespace

void installToolWindowsPartUi(ProgramContext& program) {
    new ToolWindowsPart(program); // owned by the main window
}

} // namespace zentrel
