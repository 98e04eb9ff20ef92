// What the user saw and heard during a text check, in order: "beep" and "text|style".
#pragma once

#include "base/user_prompts.h"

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

} // namespace zentrel::test
