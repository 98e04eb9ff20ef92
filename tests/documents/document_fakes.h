// Fakes of the windows side and of the user for the document operation tests: every call is
// written down as one line, so a test can check what happened and in which order.
#pragma once

#include "base/user_prompts.h"
#include "documents/document_host.h"
#include "documents/document_session.h"
#include "documents/textbox/memory_text_box.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <new>

namespace zentrel::test {

// Stands in for the document window's change handler: marks the document modified and notes
// whether the program was loading the text at that moment.
class FakeWindowEvents : public RichTextBoxEvents {
public:
    FakeWindowEvents(DocumentSession& session, int slot) : session_(session), slot_(slot) {}
    void onChange(const TextChange&) override {
        session_.documents.record(slot_).modified = true;
        if (session_.textLoading)
            ++loadingChanges;
        else
            ++userChanges;
    }
    int loadingChanges = 0;
    int userChanges = 0;

private:
    DocumentSession& session_;
    int slot_;
};

// A control that runs out of memory while it loads a file, as a real one would for a file too
// large: the allocation fails and its text stays as it was.
class OutOfMemoryTextBox : public MemoryTextBox {
public:
    void loadUtf8(qsizetype, const std::function<void(const Utf8Writer&)>&) override {
        throw std::bad_alloc();
    }
};

class FakeHost : public DocumentHost {
public:
    explicit FakeHost(DocumentSession& session) : session_(session) {}

    RichTextBox* createWindow(int slot) override {
        log << QStringLiteral("create %1").arg(slot);
        if (whileCreatingWindow)
            whileCreatingWindow();
        if (refuseWindows)
            return nullptr;
        auto& window = windows[slot];
        window.box = loadsRunOutOfMemory ? std::make_unique<OutOfMemoryTextBox>()
                                         : std::make_unique<MemoryTextBox>();
        window.events = std::make_unique<FakeWindowEvents>(session_, slot);
        window.box->setEventHandler(window.events.get());
        return window.box.get();
    }
    RichTextBox* textBox(int slot) override { return box(slot); }
    void setCaption(int slot, const QString& caption) override { windows[slot].caption = caption; }
    void destroyWindow(int slot) override { windows.erase(slot); }
    void focusWindow(int slot) override { log << QStringLiteral("focus %1").arg(slot); }
    int activeWindowSlot() const override { return activeWindow; }
    int textWidth(const TextFont&, const QString& text) const override {
        return int(text.size()) * 10;
    }
    // The window's wrap margin: any width but the no-wrap one means wrapping.
    void applyWrap(int slot, bool wrapLines) override {
        if (MemoryTextBox* b = box(slot))
            b->setRightMargin(wrapLines ? 9000 : NoWrapRightMargin);
    }
    void showStatusNotice(const QString& text) override { notices << text; }
    void addRecentFile(const QString& path) override { log << "recent " + path; }
    void updateInterfaceState(const QString& event) override { log << "state " + event; }
    void addSelectorEntry(int slot, const QString& name, bool replacesFirst) override {
        log << QStringLiteral("selector %1 %2%3")
                   .arg(slot)
                   .arg(name, replacesFirst ? " replaces" : "");
    }
    QString currentProjectName() const override { return projectName; }

    MemoryTextBox* box(int slot) {
        const auto it = windows.find(slot);
        return it == windows.end() ? nullptr : it->second.box.get();
    }
    FakeWindowEvents* events(int slot) { return windows.at(slot).events.get(); }
    QString caption(int slot) const override {
        const auto it = windows.find(slot);
        return it == windows.end() ? QString() : it->second.caption;
    }
    void removeDocumentTab(int slot) override { log << QStringLiteral("removeTab %1").arg(slot); }
    void documentRenamed(int slot, const QString& name, const QString&) override {
        log << QStringLiteral("renamed %1 %2").arg(slot).arg(name);
    }
    void lastWindowClosed() override { log << "lastClosed"; }

    struct Window {
        std::unique_ptr<MemoryTextBox> box;
        std::unique_ptr<FakeWindowEvents> events;
        QString caption;
    };
    std::map<int, Window> windows;
    QStringList log;
    QStringList notices;
    bool refuseWindows = false;
    bool loadsRunOutOfMemory = false; // windows made from now on
    // Runs between an open's first pass over the file and the load of its text.
    std::function<void()> whileCreatingWindow;
    int activeWindow = 0;
    QString projectName;

private:
    DocumentSession& session_;
};

class FakePrompts : public UserPrompts {
public:
    struct Message {
        QString text;
        int style;
    };
    int messageBox(const QString& text, int style) override {
        messages.push_back({text, style});
        if (whileAsking)
            whileAsking();
        return answer;
    }
    void beep() override { ++beeps; }
    QStringList askOpenFileNames(const OpenDialogRequest& request) override {
        lastOpen = request;
        return openAnswer;
    }
    QString askSaveFileName(const SaveDialogRequest& request) override {
        lastSave = request;
        ++saveDialogs;
        if (whileAsking)
            whileAsking();
        return saveAnswer;
    }

    std::vector<Message> messages;
    int beeps = 0;
    int answer = answer::Ok;
    int saveDialogs = 0;
    // Runs while a message box or the Save As dialog is up, as events nested in it would.
    std::function<void()> whileAsking;
    QStringList openAnswer;
    QString saveAnswer;
    OpenDialogRequest lastOpen;
    SaveDialogRequest lastSave;
};

// Answers the message boxes from a script, in order; an empty script answers Cancel.
class ScriptedPrompts : public FakePrompts {
public:
    int messageBox(const QString& text, int style) override {
        messages.push_back({text, style});
        if (script.empty())
            return answer::Cancel;
        const int next = script.front();
        script.pop_front();
        return next;
    }
    std::deque<int> script;
};

} // namespace zentrel::test
