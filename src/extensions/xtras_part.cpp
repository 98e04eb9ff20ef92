// The XTras' start-up step, active list and runs.
#include "extensions/xtras_part.h"

#include "base/startup_steps.h"
#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "documents/document_files.h"
#include "documents/program_context.h"
#include "settings/settings_store.h"

#include <QDir>

namespace zentrel {

// Keeps the list of active XTras, builds the menu's list from it and runs a chosen entry through
// the runner. The constructor only queues the reading of the stored list, as a start-up step that
// captures this object, so the part must still exist when the steps run. The menu list stays empty
// until rebuildMenu is called, and run indexes into that list.
XtrasPart::XtrasPart(ProgramContext& program, ResultsList* results)
    : program_(program), automation_({program.session, program.host, program.windows, program.files,
                                      program.documentOptions, results}),
      runner_({program.session, program.host, program.windows, program.prompts,
               program.documentOptions, program.strings, automation_}),
      registry_(QDir(program.programFolder).filePath(QStringLiteral("xtras.registry"))) {
    program.steps.add(StartupPhase::ReadSettings, QStringLiteral("the active XTras"), [this] {
        active_ = readActiveXtras(program_.settings.get(keys::XtrasEnabled), folder());
    });
}

QString XtrasPart::folder() const {
    return QDir(program_.programFolder).filePath(QStringLiteral("xtra"));
}

// An XTra whose info can't be read is not registered but stays in the stored list. The new list is
// set first because both the stored setting and the menu are made from it.
void XtrasPart::setActive(const QStringList& names) {
    active_ = names;
    for (const QString& name : active_) {
        const XtraInfo info = readXtraInfo(QDir(folder()).filePath(name));
        if (info.error.isEmpty())
            ensureRegistered(info);
    }
    program_.settings.write(keys::XtrasEnabled, storedActiveXtras(active_));
    rebuildMenu();
}

void XtrasPart::rebuildMenu() {
    menu_ = xtrasMenu(folder(), active_);
    menuChanged.notify();
}

bool XtrasPart::run(int n, int k) {
    if (n < 1 || n > menu_.size())
        return false;
    // A copy, so the entry stays valid if the menu list is rebuilt while the XTra runs. Submenu 1
    // is index 0.
    const XtraInfo info = menu_.at(n - 1);
    if (k < 0 || k >= info.menuItemCount())
        return false;
    if (info.error.isEmpty())
        ensureRegistered(info);
    return runner_.run(folder(), info, k);
}

// Returns nothing, so a failed registration holds up neither run nor setActive; the next call
// tries again.
void XtrasPart::ensureRegistered(const XtraInfo& info) {
    if (registry_.isRegistered(info))
        return;
    QString error;
    if (registry_.add(info, &error))
        return;
    if (program_.documentOptions.sound)
        program_.prompts.beep();
    program_.prompts.messageBox(uiText(program_.strings, text::XtraCantRegister) + error,
                                style::Information);
}

} // namespace zentrel
