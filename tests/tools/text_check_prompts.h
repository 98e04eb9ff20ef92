// What the user saw and heard during a text check, in order: "beep" and "text|style"; and a
// progress display whose Esc is pressed after a given number of looks.
#pragma once

#include "app/progress.h"
#include "app/user_prompts.h"

#include <QStringList>

namespace zentrel::test {

struct PromptLog : UserPrompts {
    QStringList seen;
    int messageBox(const QString& text, int style) override {
        seen << text + "|" + QString::number(style);
        return answer::Ok;
    }
    void beep() override { seen << "beep"; }
    QStringList askOpenFileNames(const OpenDialogRequest&) override { return {}; }
    QString askSaveFileName(const SaveDialogRequest&) override { return {}; }
};

struct EscAfter : Progress {
    explicit EscAfter(int looks) : looksBeforeEsc(looks) {}
    int looksBeforeEsc;
    int looks = 0;
    QList<int> shown;
    bool cleared = false;
    void show(int percent) override { shown << percent; }
    void clear() override { cleared = true; }
    bool cancelRequested() override { return ++looks > looksBeforeEsc; }
    void resetCancel() override { looks = 0; }
};

} // namespace zentrel::test
