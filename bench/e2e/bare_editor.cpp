// The end-to-end benchmark's anchor: a window with a bare QsciScintilla, as QScintilla makes
// it, that reads the file named on its command line into the control and shows its name.
#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <Qsci/qsciscintilla.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QsciScintilla control;
    control.setUtf8(true);
    control.resize(1000, 700);
    control.show();
    if (argc > 1) {
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = file.readAll(); // NUL-terminated, as SCI_SETTEXT wants it
        control.SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, bytes.constData());
        control.setWindowTitle(QFileInfo(file).fileName());
    }
    return app.exec();
}
