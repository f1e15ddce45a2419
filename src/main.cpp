// Zelto: a live title projector for cinemas and stages.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleFactory>
#include <cstdio>

#include "Zelto_args.h"
#include "Zelto_desk.h"
#include "Zelto_path.h"
#include "Zelto_save.h"
#include "Zelto_winMain.h"

#ifndef ZELTO_VERSION
#error ZELTO_VERSION must name the project version (set by CMake)
#endif

int main(int argc, char* argv[])
{
    // The command line comes first: help and version need no display.
    const QString sWork = QDir::currentPath();
    QStringList lArgs;
    for (int i = 1; i < argc; ++i)
        lArgs << fPathFromNati(QByteArray(argv[i]));
    const objArgs args = fArgsRead(lArgs, sWork);
    const QString sSelf = fArgsShel(fArgsSelf(argc > 0 ? QByteArray(argv[0]) : QByteArray(), sWork));
    switch (args.kind) {
    case objArgs::Kind::Help:
        std::fputs(qPrintable(fArgsUsage(sSelf)), stdout);
        return 0;
    case objArgs::Kind::Version:
        std::fputs("zelto " ZELTO_VERSION "\n", stdout);
        return 0;
    case objArgs::Kind::Wrong:
        std::fputs(qPrintable(args.error), stderr);
        return 2;
    case objArgs::Kind::Run:
        break;
    }

    fSaveLimiIgno();
    fDeskPlatSet();
    // Without a display Qt would abort with advice to reinstall: say what is wrong instead.
    const QString sMiss = fDeskMiss(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), sSelf);
    if (!sMiss.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(sMiss));
        return 1;
    }
    // Qt sees the program's name only: the arguments are read above, and a FILE after "--" that
    // looks like one of Qt's own options must not be taken as one.
    int iQtArgc = argc > 0 ? 1 : 0;
    QApplication app(iQtArgc, argv);
    // Fusion is the plain base style that the dark style sheets are drawn over.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // Qt 6 reads 8-bit strings as UTF-8 already; nothing to set for the codec.
    winMain w;
    // Opened once the start-up is done.
    w.gFileArgs = args.file;
    w.show();
    return app.exec();
}
