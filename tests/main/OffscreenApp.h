#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

// The screens the window tests run on: a 1366 x 768 laptop less its 40 px
// task bar, the least screen the panel is made for, and beside it a
// 1920 x 1080 desktop and a 1600 x 1000 monitor less the same bar.
inline constexpr char TestScreens[] = R"({"screens": [
    {"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 728, "logicalDpi": 96},
    {"name": "desktop", "x": 1366, "y": 0, "width": 1920, "height": 1040, "logicalDpi": 96},
    {"name": "monitor", "x": 3286, "y": 0, "width": 1600, "height": 960, "logicalDpi": 96}]})";

// The one application object of a window test program, on Qt's offscreen
// platform with the screens above unless the caller chose another platform.
inline QApplication& OffscreenApp() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static int argc = 1;
    static char name[] = "valvepanel-tests";
    static char* argv[] = {name, nullptr};
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool ours = platform.isEmpty() || platform == "offscreen";
    QFile screens(QDir::temp().filePath(QStringLiteral("valvepanel-screens-%1.json").arg(::getpid())));
    if (ours) {
        const bool written = screens.open(QIODevice::WriteOnly) && screens.write(TestScreens) > 0;
        screens.close();
        qputenv("QT_QPA_PLATFORM", written ? "offscreen:configfile=" + QFile::encodeName(screens.fileName())
                                           : QByteArray("offscreen"));
    }
    static auto* app = new QApplication(argc, argv);
    // The platform has read its screens.
    if (ours) screens.remove();
    return *app;
}
