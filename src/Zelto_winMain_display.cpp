// The display: line records, frame geometry, and the title lines' pictures (drawn by Zelto_draw) put up, kept and drawn ahead.

#include "Zelto_winMain.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QThreadPool>
#include <QToolButton>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// ================================================================ lines and geometry

void winMain::fRowsCrea()
{
    gRowsFont = QFont(QApplication::font().family(), 22);
    gRowsFont.setWeight(QFont::Normal);  // weight 50 on the settings files' scale
    gRowsFont.setItalic(false);
    gRowsBack = QStringLiteral("#000000");
    gRowsColo = QStringLiteral("#ffffff");

    objRow0.text.clear();
    objRow0.show = true;
    objRow0.font = gRowsFont;
    objRow0.colB = QColor(gRowsBack);
    objRow0.colF = QColor(gRowsColo);
    objRow0.colO = QColor(gOutlColo);
    objRow0.widt = objWind.widt - 2;
    objRow0.heig = objRowsHeig.val0;
    objRow0.savH = objRowsHeig.val0;
    objRow0.spac = objRowsSpac.val0;
    objRow0.savS = objRowsSpac.val0;
    objRow0.rota = objRowsRota.dbas;
    objRow0.outl = objRowsOutl.val0;
    objRow0.hori = 0;
    objRow0.vert = 0;

    fRowsBase(1, 0);
    fRowsBase(2, 30);
    fRowsBase(3, 60);
    fRowsBase(4, 90);

    fraRows = new rowSkin(winWind, objWind.basW, objRow4.y + objRow4.heig);
    fraRows->iX = 1;
    fraRows->iY = 1;
    fraRows->iW = objWind.basW;
    fraRows->iH = objRow4.y + objRow4.heig;
    fraRows->setGeometry(fraRows->iX, fraRows->iY, fraRows->iW, fraRows->iH);
    if (fraMenu)
        fraRows->stackUnder(fraMenu);
    connect(fraRows, &rowSkin::sMoved, this, &winMain::fRowsStatMove);

    butTestRows = fTestButt(fraRows, QStringLiteral("x-y-w-h"));
    fraTestRows = new QFrame(winWind);
    fraTestRows->setGeometry(0, 0, 60, 30);
    fraTestRows->setStyleSheet(gTestFramStyl);
    fraTestRows->stackUnder(fraRows);
    fraTestRows->hide();

    QLabel** labs[4] = {&texRow1, &texRow2, &texRow3, &texRow4};
    for (int n = 1; n <= 4; ++n) {
        const objRows& r = *fRowsRec(n);
        QLabel* l = new QLabel(fraRows);
        l->setGeometry(r.x, r.y, r.widt, r.heig);
        l->setStyleSheet(QStringLiteral("border:none;"));
        l->show();
        *labs[n - 1] = l;
    }
    // The display is visible from the start (sShow = 1).
    fraRows->show();

    gRowsHcen = objWind.midW;
    gRowsVcen = 61;
    butRowsCent = new QToolButton(winWind);
    butRowsCent->setGeometry(gRowsHcen - 7, gRowsVcen - 7, 16, 16);
    butRowsCent->setIcon(QIcon(QStringLiteral(":/Imag/Zelto_cent.png")));
    butRowsCent->setIconSize(QSize(16, 16));
    butRowsCent->setStyleSheet(QStringLiteral("background-color:transparent;border:none;"));
    butRowsCent->setContentsMargins(0, 0, 0, 0);
    butRowsCent->setAutoRepeat(false);
    butRowsCent->hide();
    connect(butRowsCent, &QToolButton::clicked, this, &winMain::fRowsLocC);

    tmrRowsAhea = new QTimer(this);
    tmrRowsAhea->setSingleShot(true);
    tmrRowsAhea->setInterval(0);
    connect(tmrRowsAhea, &QTimer::timeout, this, &winMain::fRowsAhea);
}

objRows* winMain::fRowsRec(int iR)
{
    switch (iR) {
    case 0: return &objRow0;
    case 1: return &objRow1;
    case 2: return &objRow2;
    case 3: return &objRow3;
    case 4: return &objRow4;
    default: return nullptr;
    }
}

QLabel* winMain::fRowsLab(int iR)
{
    switch (iR) {
    case 1: return texRow1;
    case 2: return texRow2;
    case 3: return texRow3;
    case 4: return texRow4;
    default: return nullptr;
    }
}

void winMain::fRowsBase(int iR, int iY)
{
    objRows* r = fRowsRec(iR);
    if (!r || iR == 0)
        return;
    r->text = objRow0.text;
    r->show = objRow0.show;
    r->font = objRow0.font;
    r->colB = objRow0.colB;
    r->colF = objRow0.colF;
    r->colO = objRow0.colO;
    r->widt = objRow0.widt;
    r->heig = objRow0.heig;
    r->rota = objRow0.rota;
    r->outl = objRow0.outl;
    r->savH = objRow0.savH;
    r->hori = objRow0.hori;
    r->vert = objRow0.vert;
    // Nothing lies below line 4, so it never has spacing.
    r->spac = iR < 4 ? objRow0.spac : 0;
    r->savS = iR < 4 ? objRow0.savS : 0;
    r->x = 0;
    r->y = iY;
}

void winMain::fRowsAdapt()
{
    if (objRow1.show)
        texRow1->setGeometry(objRow1.x, objRow1.y, objRow1.widt, objRow1.heig);
    // A hidden line takes no room (0 high, no spacing) but moves with the lines above it, so that
    // the lines below it start where the line above it ends, however that one grows or shrinks.
    for (int n = 2; n <= 4; ++n) {
        objRows& r = *fRowsRec(n);
        const objRows& above = *fRowsRec(n - 1);
        r.y = above.y + above.heig + above.spac;
        if (r.show)
            fRowsLab(n)->setGeometry(r.x, r.y, r.widt, r.heig);
    }

    fraRows->iH = objRow1.heig;
    for (int n = 4; n >= 2; --n) {
        const objRows& r = *fRowsRec(n);
        if (r.show) {
            fraRows->iH = r.y + r.heig - objRow1.x;
            break;
        }
    }

    fRowsFramPosi();
    fRowsTextForm();
}

void winMain::fRowsFram()
{
    fraRows->setGeometry(fraRows->iX, fraRows->iY, fraRows->iW, fraRows->iH);
    fRowsStat();
}

void winMain::fRowsFramCent()
{
    gRowsHcen = fraRows->iX + fraRows->iW / 2;
    gRowsVcen = fraRows->iY + fraRows->iH / 2;
    butRowsCent->move(gRowsHcen - 8, gRowsVcen - 8);
}

void winMain::fRowsFramInit()
{
    // A settings file keeps its stored frame.
    if (gConf != 0)
        return;
    fraRows->iW = gFileMaxiLeng[0];
    fraRows->iH = objRow4.y + objRow4.heig - objRow1.x;
    fraRows->iX = gRowsHcen - fraRows->iW / 2;
    fraRows->iY = gRowsVcen - fraRows->iH / 2;
    fRowsFramPosi();
}

void winMain::fRowsFramPosi()
{
    // With the built-in settings the display keeps its centre point and is pushed back on screen,
    // one pixel from the edge, when it would touch one.
    if (gConf == 0) {
        rowSkin* f = fraRows;
        f->iX = gRowsHcen - f->iW / 2;
        if (f->iX <= 0) {
            f->iX = 1;
            fRowsFramCent();
        }
        if (f->iX + f->iW >= objWind.widt) {
            f->iX = objWind.widt - f->iW - 1;
            fRowsFramCent();
        }
        f->iY = gRowsVcen - f->iH / 2;
        if (f->iY <= 0) {
            f->iY = 1;
            fRowsFramCent();
        }
        if (f->iY + f->iH >= objWind.heig) {
            f->iY = objWind.heig - f->iH - 1;
            fRowsFramCent();
        }
    }
    fRowsFramCent();
    fRowsFram();
}

void winMain::fRowsLocU()
{
    if (fraRows->iY >= 2) {
        fraRows->iY -= 1;
        fRowsFram();
    }
}

void winMain::fRowsLocUFast()
{
    if (fraRows->iY >= 2) {
        fraRows->iY -= 5;
        if (fraRows->iY <= 0)
            fraRows->iY = 1;
        fRowsFram();
    }
}

void winMain::fRowsLocL()
{
    if (fraRows->iX >= 2) {
        fraRows->iX -= 1;
        fRowsFram();
    }
}

void winMain::fRowsLocLFast()
{
    if (fraRows->iX >= 2) {
        fraRows->iX -= 5;
        if (fraRows->iX <= 0)
            fraRows->iX = 1;
        fRowsFram();
    }
}

void winMain::fRowsLocR()
{
    if (fraRows->iX + fraRows->iW < objWind.widt - 1) {
        fraRows->iX += 1;
        fRowsFram();
    }
}

void winMain::fRowsLocRFast()
{
    if (fraRows->iX + fraRows->iW < objWind.widt - 1) {
        fraRows->iX += 5;
        if (fraRows->iX + fraRows->iW > objWind.widt - 1)
            fraRows->iX = objWind.widt - fraRows->iW - 1;
        fRowsFram();
    }
}

void winMain::fRowsLocD()
{
    if (fraRows->iY < objWind.heig - fraRows->iH - 1) {
        fraRows->iY += 1;
        fRowsFram();
    }
}

void winMain::fRowsLocDFast()
{
    if (fraRows->iY < objWind.heig - fraRows->iH - 1) {
        fraRows->iY += 5;
        if (fraRows->iY > objWind.heig - fraRows->iH - 1)
            fraRows->iY = objWind.heig - fraRows->iH - 1;
        fRowsFram();
    }
}

void winMain::fRowsLocC()
{
    fRowsFramCent();
    butRowsCent->setVisible(butRowsCent->isHidden());
}

void winMain::fRowsDimH(int pH)
{
    // The record of all lines too: the lines a title file does not use are saved with its values
    // and must come back as wide as the display.
    fraRows->iW = pH;
    for (int n = 0; n <= 4; ++n)
        fRowsRec(n)->widt = pH;
    fRowsAdapt();
}

void winMain::fRowsDimV(int pV)
{
    // A hidden line stays 0 high, so that no empty band opens on the display; it comes back with
    // this height.
    for (int n = 0; n <= 4; ++n) {
        objRows& r = *fRowsRec(n);
        if (n == 0 || r.show)
            r.heig = pV;
        r.savH = pV;
    }
    objRowsHeig.valu = pV;
    fRowsAdapt();
}

void winMain::fRowsSpac(int pS)
{
    objRow0.spac = pS;
    objRow0.savS = pS;
    // A hidden line keeps its spacing at 0.
    for (int n = 1; n <= 3; ++n) {
        objRows& r = *fRowsRec(n);
        if (r.show) {
            r.spac = pS;
            r.savS = pS;
        }
    }
    // The settings window's spin boxes follow through fRowsAdapt (fRowsStat).
    objRowsSpac.valu = pS;
    fRowsAdapt();
}

void winMain::fRowsRota(double pR)
{
    for (int n = 0; n <= 4; ++n)
        fRowsRec(n)->rota = pR;
    objRowsRota.dval = pR;
    fRowsAdapt();
}

void winMain::fRowsNumb()
{
    for (int n = 1; n <= 4; ++n)
        fRowsRec(n)->show = gGridCols > n - 1 && !gRowsHide[n];
    fRowsNumbAdap();
    if (gGridShow)
        fGridInit();
}

void winMain::fRowsNumbAdap()
{
    for (int n = 1; n <= 4; ++n) {
        objRows& r = *fRowsRec(n);
        QLabel* l = fRowsLab(n);
        // A line shown again takes the height and spacing it had when it was hidden (the height of
        // all lines when it never had one); a line that stays shown keeps its own.
        const bool back = r.show && l->isHidden();
        l->setVisible(r.show);
        if (r.show) {
            objRowsNumb.valu = n;
            if (back) {
                r.heig = r.savH > 0 ? r.savH : objRow0.heig;
                if (n <= 3)
                    r.spac = r.savS;
            }
        } else {
            if (r.heig != 0) {
                r.savH = r.heig;
                if (n <= 3)
                    r.savS = r.spac;
            }
            r.heig = 0;
            if (n <= 3)
                r.spac = 0;
        }
        // Its visibility button and column mask; its spin boxes follow in fRowsAdapt (fRowsStat).
        fShedVisi(n);
    }
    if (!gGridHold)
        fGridInitRows();
    fRowsAdapt();
}

void winMain::fRowsChck()
{
    QRadioButton* sho[4] = {radShedSho1, radShedSho2, radShedSho3, radShedSho4};
    for (int n = 1; n <= 4; ++n)
        if (sho[n - 1])
            sho[n - 1]->setChecked(objRowsNumb.valu >= n);
}

// ================================================================ title rendering

void winMain::fRowsTextForm()
{
    // The four lines are drawn together, so that their pictures can be made side by side.
    QList<objRowsPict> jobs;
    QList<QLabel*> labs;
    for (int n = 1; n <= 4; ++n) {
        QLabel* l = fRowsLab(n);
        if (!l)
            continue;
        labs << l;
        jobs << objRowsPict{*fRowsRec(n), l->width(), l->height(), QPixmap()};
    }
    fRowsPicts(jobs);
    for (int k = 0; k < labs.size(); ++k)
        labs.at(k)->setPixmap(jobs.at(k).pict);
}

void winMain::fRowsTextDraw(int iR)
{
    if (iR < 2 || iR > 4)
        iR = 1;
    QLabel* l = fRowsLab(iR);
    if (!l)
        return;
    QList<objRowsPict> jobs{objRowsPict{*fRowsRec(iR), l->width(), l->height(), QPixmap()}};
    fRowsPicts(jobs);
    l->setPixmap(jobs.first().pict);
}

namespace {

// Everything a line's picture is drawn from (see fRowsTextPict).
bool fRowsPictSame(const winMain::objRowsPict& c, const objRows& r, int w, int h)
{
    const objRows& o = c.rows;
    return c.w == w && c.h == h && o.text == r.text && o.font == r.font && o.colB == r.colB && o.colF == r.colF
           && o.colO == r.colO && o.hori == r.hori && o.vert == r.vert && o.outl == r.outl && o.rota == r.rota;
}

// The current title, the blank display and the next title, with room to spare.
constexpr int kPictKeep = 16;

} // namespace

void winMain::fRowsPicts(QList<objRowsPict>& jobs)
{
    QList<int> todo;
    for (int k = 0; k < jobs.size(); ++k) {
        objRowsPict& j = jobs[k];
        j.pict = QPixmap();
        for (const objRowsPict& c : std::as_const(gRowsPict))
            if (fRowsPictSame(c, j.rows, j.w, j.h)) {
                j.pict = c.pict;
                break;
            }
        // The same line twice in one call is drawn once.
        bool twice = false;
        for (int t : std::as_const(todo))
            twice = twice || fRowsPictSame(jobs.at(t), j.rows, j.w, j.h);
        if (j.pict.isNull() && !twice)
            todo << k;
    }

    // What the fonts give is made here, line after line: Qt's font engines belong to the thread
    // that uses them and their state shows in the outlines, so every picture is drawn exactly as
    // fRowsTextPict draws it here. The strips of outlined lines, which touch no font and take most
    // of the time, are filled by the drawing threads and this one together, each line's as soon as
    // it is ready.
    const int n = int(todo.size());
    std::vector<objLinePict> lines(n);
    bool strips = false;
    for (int i = 0; i < n; ++i) {
        const objRowsPict& j = jobs.at(todo.at(i));
        strips = strips || objLinePict::fStrips(j.rows, j.w, j.h);
    }
    if (strips && !gRowsPool && QThread::idealThreadCount() > 1) {
        gRowsPool = new QThreadPool(this);
        gRowsPool->setMaxThreadCount(qMin(3, QThread::idealThreadCount() - 1));
        // Threads that stay, so that a step does not wait for one to start.
        gRowsPool->setExpiryTimeout(-1);
    }
    const int runs = n * objLinePict::kRuns;
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable changed;
    int begun = 0;  // lines whose strips may be filled
    int left = 0;   // helpers that have left `fill`
    auto fill = [&] {
        QImage work;
        for (int k; (k = next.fetch_add(1)) < runs;) {
            const int line = k / objLinePict::kRuns;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return begun > line; });
            }
            lines[line].fRun(k % objLinePict::kRuns, work);
        }
    };
    // Every helper is waited for until it has left `fill`, which uses this call's locals; not with
    // QThreadPool::waitForDone(), which would end the threads.
    const int helpers = strips && gRowsPool ? gRowsPool->maxThreadCount() : 0;
    for (int k = 0; k < helpers; ++k)
        gRowsPool->start([&] {
            fill();
            std::lock_guard<std::mutex> lock(mutex);
            ++left;
            changed.notify_all();
        });
    for (int i = 0; i < n; ++i) {
        const objRowsPict& j = jobs.at(todo.at(i));
        if (j.w > 0 && j.h > 0)
            lines[i].fBegin(j.rows, j.w, j.h, true);
        std::lock_guard<std::mutex> lock(mutex);
        begun = i + 1;
        changed.notify_all();
    }
    fill();
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return left == helpers; });
    }
    QList<QImage> imgs(n);
    for (int i = 0; i < n; ++i)
        if (lines[i].fBegun())
            imgs[i] = lines[i].fEnd();

    for (int i = 0; i < todo.size(); ++i) {
        objRowsPict& j = jobs[todo.at(i)];
        j.pict = QPixmap::fromImage(imgs.at(i));
        gRowsPict.prepend(j);
    }
    while (gRowsPict.size() > kPictKeep)
        gRowsPict.removeLast();
    for (objRowsPict& j : jobs)
        if (j.pict.isNull())
            for (const objRowsPict& c : std::as_const(gRowsPict))
                if (fRowsPictSame(c, j.rows, j.w, j.h)) {
                    j.pict = c.pict;
                    break;
                }
}

void winMain::fRowsAhea()
{
    // Only while the display is blank is the next title known: the hinted row.
    if (!gGridShow || !griText || gGridNext < 0 || gGridNext > gRowsMaxi)
        return;
    for (int n = 1; n <= 4; ++n)
        if (!fRowsRec(n)->text.isEmpty())
            return;
    const QStringList t = fGridRowsText(gGridNext);
    QList<objRowsPict> jobs;
    for (int n = 1; n <= 4; ++n) {
        objRows r = *fRowsRec(n);
        r.text = t.value(n - 1);
        const QLabel* l = fRowsLab(n);
        jobs << objRowsPict{r, l->width(), l->height(), QPixmap()};
    }
    fRowsPicts(jobs);
}

void winMain::fRowsClear()
{
    gRowsGrid = -1;
    for (int n = 1; n <= 4; ++n)
        fRowsRec(n)->text.clear();
    fRowsTextForm();
    // Whoever blanked the display names the next title (the hint) before the event loop runs again.
    if (tmrRowsAhea)
        tmrRowsAhea->start();
}

void winMain::fRowsInit()
{
    butRowsCent->hide();
    if (gGridShow)
        return;
    if (gSettShow) {
        // Sample texts, so that the operator sees what the settings do.
        const QString t = fL(QStringLiteral("fRowsInit"));
        gRowsGrid = -1;
        objRow1.text = t + " 1 - " + t + " 1";
        objRow2.text = gSecoText ? t + " 2 / " + t + " 1" : t + " 2 - " + t + " 2";
        if (gSecoItal)
            objRow2.text = "<i>" + objRow2.text + "</i>";
        objRow3.text = t + " 3 - " + t + " 3";
        objRow4.text = t + " 4 - " + t + " 4";
    } else {
        fRowsClear();
    }
    fRowsFram();
    fRowsTextForm();
    fRowsShow(1);
}

void winMain::fRowsShow(int pShow)
{
    if (pShow == -1)
        sShow = sShow == 0 ? 1 : 0;
    else
        sShow = pShow;
    if (sShow == 1) {
        fraRows->show();
        if (butRoll)
            butRoll->setIcon(QIcon(QStringLiteral(":/Imag/Zelto_roll_open.png")));
    } else {
        fraRows->hide();
        if (butRoll)
            butRoll->setIcon(QIcon(QStringLiteral(":/Imag/Zelto_roll_clos.png")));
    }
}

void winMain::fRowsShowSlot()
{
    fRowsShow(-1);
}

void winMain::fRowsFontChan()
{
    fRowsHeigCalc();
    fRowsWidtCalc();
    fRowsAdapt();
}

void winMain::fRowsHeigCalc()
{
    int iHone = int((2.0 * gRowsFont.pointSize()) / 1.3);
    if (iHone > objRowsHeig.maxi)
        iHone = objRowsHeig.maxi;
    if (gShed == 0)
        objRow0.heig = iHone;
    // The lines' visibility buttons in the settings window; the show flags before that exists.
    // A hidden line stays 0 high and comes back with the height of its new font.
    const QRadioButton* sho[4] = {radShedSho1, radShedSho2, radShedSho3, radShedSho4};
    for (int n = 1; n <= 4; ++n) {
        objRows& r = *fRowsRec(n);
        const bool on = sho[n - 1] ? sho[n - 1]->isChecked() : r.show;
        if (gShed != 0 && gShed != n)
            continue;
        if (on && r.show)
            r.heig = iHone;
        else
            r.savH = iHone;
    }
    objRowsHeig.valu = iHone;
}

void winMain::fRowsWidtCalc()
{
    // The width follows the loaded file's widest lines; with no title file in use there are none,
    // and the frame keeps its width instead of shrinking to the least.
    if (!gWork)
        return;
    fRowsWidtMeas();

    int iW = gFileMaxiLeng[0];
    if (iW % 2 != 0)
        iW += 1;
    if (iW < objRowsWidt.mini)
        iW = objRowsWidt.mini;
    // A display wider than the screen would centre every title off screen: it is always capped.
    // The message comes only when the reader has not already reported lines too wide.
    if (iW > objWind.basW) {
        iW = objWind.basW;
        if (!gWarn) {
            messSkin m;
            m.fMess(winWind, fraMenu, fL(QStringLiteral("msgFontWideMess")), fL(QStringLiteral("butOkOk")),
                    QString());
        }
    }
    fraRows->iW = iW;
    for (int n = 0; n <= 4; ++n)
        fRowsRec(n)->widt = iW;
}

void winMain::fRowsWidtMeas()
{
    QFont meas = gRowsFont;
    for (int n = 0; n <= 4; ++n)
        if (fRowsRec(n)->font.pointSize() > meas.pointSize())
            meas = fRowsRec(n)->font;
    fFileMaxiMeas(meas, [this](int r, int c) { return fGridCell(r, c); });
}
