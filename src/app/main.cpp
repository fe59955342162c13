/*
 * Shows one empty main window and runs the event loop until it closes.
 */
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vantalo");
    QMainWindow w;
    w.setWindowTitle("Vantalo");
    w.show();
    return app.exec();
}
