// Builds against zelto_core from outside, shows the main window headless and lets the real clock
// tick past the logo (third tick); any warning or a missed tick fails.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>

#include "Zelto_winMain.h"

static int warnings = 0;

static void trap(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    std::fprintf(stderr, "%s\n", qPrintable(msg));
    if (type != QtDebugMsg && type != QtInfoMsg)
        ++warnings;
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(trap);
    QApplication app(argc, argv);
    winMain w;
    w.show();
    bool onScreen = false;
    QTimer::singleShot(3400, &app, [&] {
        // Looked at before quitting, which closes every window.
        onScreen = w.winFram->isVisible() && w.winWind->isVisible() && w.fraMenu->isVisible();
        QApplication::quit();
    });
    app.exec();
    const bool ok = warnings == 0 && w.iP >= 3 && !w.gLogo && onScreen;
    std::printf("ticks %d, logo %s, warnings %d\n", w.iP, w.gLogo ? "shown" : "gone", warnings);
    return ok ? 0 : 1;
}
