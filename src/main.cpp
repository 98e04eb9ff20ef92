// The executable: builds the application and runs its event loop.
#include "app/ui/application.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zentrel-editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zentrel Editor 3"));
    // The whole command line is one path, blanks and all.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    zentrel::Application app;
    if (!app.startUp(commandLine))
        return 0; // a running instance took the file
    return QApplication::exec();
}
