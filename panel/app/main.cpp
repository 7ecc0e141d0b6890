// valvepanel: the engineering panel of the KV7 valve controller.
#include "StartupHooks.h"
#include "frmMain.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The settings, log and runtime files are found by this name.
    QCoreApplication::setApplicationName(QStringLiteral("valvepanel"));

    frmMain& mainWindow = frmMain::instance();
    StartupHooks::Install(mainWindow);

    // The link words as the user gave them, blank-separated.
    QStringList words = QCoreApplication::arguments();
    words.removeFirst();
    if (!mainWindow.Start(words.join(QLatin1Char(' ')).toStdString())) return mainWindow.ExitStatusAtStart();
    return QApplication::exec();
}
