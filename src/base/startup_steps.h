// The start-up and shutdown routines as named steps. The application runs the phases in their
// order; each part adds the steps it needs to the phase where they belong (read its state from
// the settings, fill its menus once they exist, restore its windows), and its shutdown steps,
// which run in the order they were added, before the program's own shutdown writes.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zentrel {

enum class StartupPhase {
    ReadSettings,  // the settings file is read: a part takes its state from it
    BuildMenus,    // the menus and the toolbar exist: a part fills the menus it owns
    WindowShown,   // the main window is on the screen: timers, panes, tool windows
    FirstDocument, // document 1 exists: windows restored as they were left
    Ready,         // just before the command line's file or the start-up action
};

class StartupSteps {
public:
    void add(StartupPhase phase, QString name, std::function<void()> step) {
        steps_.push_back({phase, std::move(name), std::move(step)});
    }
    void addShutdown(QString name, std::function<void()> step) {
        shutdown_.push_back({StartupPhase::Ready, std::move(name), std::move(step)});
    }
    void run(StartupPhase phase) const {
        for (const Step& s : steps_)
            if (s.phase == phase)
                s.run();
    }
    void runShutdown() const {
        for (const Step& s : shutdown_)
            s.run();
    }
    // The names of a phase's steps, in order (for tests and for a reader of a log).
    QStringList names(StartupPhase phase) const {
        QStringList out;
        for (const Step& s : steps_)
            if (s.phase == phase)
                out << s.name;
        return out;
    }

private:
    struct Step {
        StartupPhase phase;
        QString name;
        std::function<void()> run;
    };
    std::vector<Step> steps_;
    std::vector<Step> shutdown_;
};

} // namespace zentrel
