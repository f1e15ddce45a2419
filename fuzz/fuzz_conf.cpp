// A settings file: the settings of a title file t.txt, read and applied through the real reader,
// saved, and the saved file read again.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <QFile>

#include "Zelto_winMain.h"
#include "fuzz_support.h"

namespace {

QString sFixe;

void fail(const char* what, const QString& more = QString())
{
    std::fprintf(stderr, "%s %s\n", what, qPrintable(more));
    std::abort();
}

bool colour(const QColor& c) { return c.isValid(); }

// Whatever the file said, every value in force is one its control can hold, and every frame is
// on the screen.
void checkSane(winMain* w)
{
    const int sw = w->objWind.widt;
    const int sh = w->objWind.heig;
    if (w->gLang < 0 || w->gLang > 1 || w->objRowsNumb.valu < 1 || w->objRowsNumb.valu > 4
        || w->objRowsHeig.valu < 0 || w->objRowsHeig.valu > 100 || w->objRowsSpac.valu < -20
        || w->objRowsSpac.valu > 200 || !std::isfinite(w->gJumpBase) || w->gJumpBase < 0.1
        || w->gJumpBase > 1.0 || w->spiJumpBase->value() < 0.1 || w->spiJumpBase->value() > 1.0)
        fail("a ranged setting left its range");
    for (int n = 0; n <= 4; ++n) {
        const objRows& r = *w->fRowsRec(n);
        const QString line = QString("line %1").arg(n);
        if (r.savH < 0 || r.savH > 100 || r.heig < 0 || r.heig > 100 || r.widt < 100 || r.widt > sw - 2)
            fail("a line's height or width left its range:", line);
        if (r.spac < -20 || r.spac > 200 || r.savS < -20 || r.savS > 200)
            fail("a line's spacing left its range:", line);
        if (!std::isfinite(r.rota) || r.rota < -5.0 || r.rota > 5.0)
            fail("a line's rotation left -5 ... 5:", line + " " + QString::number(r.rota));
        if (r.outl < 0 || r.outl > 30 || r.hori < -1 || r.hori > 1 || r.vert < -1 || r.vert > 1 || r.x != 0)
            fail("a line's outline, alignment or left left its range:", line);
        if (!colour(r.colB) || !colour(r.colF) || !colour(r.colO))
            fail("a line's colour is no colour:", line);
        if (r.font.pointSize() < 8 || r.font.pointSize() > 512)
            fail("a line's font size left 8 ... 512:", line);
    }
    if (!QColor(w->gWindBack).isValid() || w->gWindBack.size() != 7 || !w->gWindBack.startsWith('#'))
        fail("the screen colour is no colour:", w->gWindBack);
    if (w->gGridFont.pointSize() < 8 || w->gGridFont.pointSize() > 16)
        fail("the grid font size left 8 ... 16");
    if (w->fraMenu->iH != 40 || w->fraMenu->iW < 1 || w->fraMenu->iW > sw)
        fail("the bar's size left its range");
    if (w->diaGrid->iW < 500 || w->diaGrid->iW > sw - 2 || w->diaGrid->iH < 160 || w->diaGrid->iH > 322)
        fail("the grid frame's size left its range");
    const QRect screen(0, 0, sw, sh);
    const auto on = [&](const char* what, const QRect& r, const QRect& g) {
        if (!screen.contains(r) || !screen.contains(g))
            fail(what, QString("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
    };
    on("the display is off the screen:", QRect(w->fraRows->iX, w->fraRows->iY, w->fraRows->iW, w->fraRows->iH),
       w->fraRows->geometry());
    on("the bar is off the screen:", QRect(w->fraMenu->iX, w->fraMenu->iY, w->fraMenu->width(), w->fraMenu->iH),
       w->fraMenu->geometry());
    on("the grid frame is off the screen:", QRect(QPoint(w->diaGrid->iX, w->diaGrid->iY), w->diaGrid->size()),
       w->diaGrid->geometry());
}

// What the reading told about values that had to change.
QString toldFixe()
{
    QString told;
    for (const QString& s : zf::takeShown())
        if (s.contains(sFixe))
            told += s;
    return told;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zf::init(argc, argv);
    sFixe = zf::win()->fL("msgConfFixeMess");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    winMain* w = zf::win();
    zf::write("t.cfg", data, size);
    w->gFile = zf::workDir() + "/t.txt";
    w->gConf = 2;
    // Every reading tells what it changed, also when the input before said the same.
    w->gConfFixeTold.clear();
    zf::takeShown();
    w->fConfRead();
    toldFixe();
    checkSane(w);

    // Saved, the set holds only sane values: read back, nothing has to change, and the display and
    // the bar stay where they are.
    const QRect rows = w->fraRows->geometry();
    const QPoint bar = w->fraMenu->pos();
    w->fConfWrit();
    w->gConfFixeTold.clear();
    w->fConfRead();
    const QString told = toldFixe();
    if (!told.isEmpty()) {
        QFile f(zf::workDir() + "/t.cfg");
        f.open(QIODevice::ReadOnly);
        fail("a saved file did not read back as it was saved:", told + "\n" + QString::fromUtf8(f.readAll()));
    }
    checkSane(w);
    if (w->fraRows->geometry() != rows || w->fraMenu->pos() != bar)
        fail("a saved file put the display or the bar elsewhere");
    return 0;
}
