// Zelto: a live title projector for cinemas and stages.

#include <QApplication>
#include <QStyleFactory>
#include <cstdio>

#include "Zelto_desk.h"
#include "Zelto_save.h"
#include "Zelto_winMain.h"

int main(int argc, char* argv[])
{
    fSaveLimiIgno();
    fDeskPlatSet();
    // Without a display Qt would abort with advice to reinstall: say what is wrong instead.
    const QString sMiss = fDeskMiss(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
    if (!sMiss.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(sMiss));
        return 1;
    }
    QApplication app(argc, argv);
    // Fusion is the plain base style that the dark style sheets are drawn over.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // Qt 6 reads 8-bit strings as UTF-8 already; nothing to set for the codec.
    winMain w;
    w.show();
    return app.exec();
}
