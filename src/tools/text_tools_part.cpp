// The text tools' start-up steps.
#include "tools/text_tools_part.h"

#include "base/startup_steps.h"
#include "base/whole_file.h"

#include <QFileInfo>

namespace zentrel {

void addTextToolsSteps(StartupSteps& steps, const QString& programFolder) {
    steps.add(StartupPhase::FirstDocument, QStringLiteral("the custom conversions file exists"),
              [programFolder] {
                  const QString path = programFolder + QStringLiteral("/custom.cnv");
                  if (!QFileInfo::exists(path))
                      writeWholeFile(path, QByteArray());
              });
}

} // namespace zentrel
