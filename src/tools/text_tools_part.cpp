// The text tools' start-up steps.
#include "tools/text_tools_part.h"

#include "base/startup_steps.h"
#include "base/whole_file.h"
#include "documents/program_context.h"

#include <QFileInfo>

namespace zentrel {

// Adds a start-up step that creates an empty custom.cnv when none exists and leaves an existing
// one alone. The folder is captured by value, so the step does not depend on the context's string
// when it runs.
void addTextToolsSteps(ProgramContext& program) {
    const QString programFolder = program.programFolder;
    program.steps.add(StartupPhase::FirstDocument,
                      QStringLiteral("the custom conversions file exists"), [programFolder] {
                          const QString path = programFolder + QStringLiteral("/custom.cnv");
                          if (!QFileInfo::exists(path))
                              writeWholeFile(path, QByteArray());
                      });
}

} // namespace zentrel
