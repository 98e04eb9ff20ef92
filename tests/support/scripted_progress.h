// A Progress for tests: remembers what was shown and answers "cancel" after a set number of
// questions.
#pragma once

#include "base/progress.h"

#include <vector>

namespace zentrel::test {

class ScriptedProgress : public Progress {
public:
    void show(int percent) override { shown.push_back(percent); }
    void showActivity(const QString& text) override { activities.push_back(text); }
    void clear() override {
        ++cleared;
        watching = false;
    }
    bool cancelRequested() override {
        const bool reached = !shown.empty() && shown.back() >= cancelFromPercent;
        return ++asked > cancelAfter || reached;
    }
    void resetCancel() override {
        asked = 0;
        watching = true;
    }
    std::vector<int> shown;
    std::vector<QString> activities;
    int cleared = 0;
    bool watching = false; // Esc is being watched: the program takes no other input
    int asked = 0;
    int cancelAfter = 1 << 30;       // questions answered "no" before the first "yes"
    int cancelFromPercent = 1 << 30; // or "yes" once this percentage was shown
};

} // namespace zentrel::test
