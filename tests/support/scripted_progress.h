// A Progress for tests: remembers what was shown and answers "cancel" after a set number of
// questions.
#pragma once

#include "app/progress.h"

#include <vector>

namespace zentrel::test {

class ScriptedProgress : public Progress {
public:
    void show(int percent) override { shown.push_back(percent); }
    void clear() override { ++cleared; }
    bool cancelRequested() override {
        const bool reached = !shown.empty() && shown.back() >= cancelFromPercent;
        return ++asked > cancelAfter || reached;
    }
    void resetCancel() override { asked = 0; }
    std::vector<int> shown;
    int cleared = 0;
    int asked = 0;
    int cancelAfter = 1 << 30;       // questions answered "no" before the first "yes"
    int cancelFromPercent = 1 << 30; // or "yes" once this percentage was shown
};

} // namespace zentrel::test
