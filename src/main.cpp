// The executable: builds the application and runs its event loop.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Zentrel Editor 3");
    window.show();
    return app.exec();
}
