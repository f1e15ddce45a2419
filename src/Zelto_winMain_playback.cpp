// Playback: stepping through titles by hand and running them on their timecodes.
// Every title is followed by an empty display; the empty moments are states of the stepping
// (gShow true), never rows of the grid.

#include "Zelto_winMain.h"

#include <QLinearGradient>

// ---------------------------------------------------------------- manual stepping

void winMain::fManuInit()
{
    gManu = true;
    gShow = false;
    gShowButt = true;
    gRows = griText->currentRow();
    fMenuAdapt(1);
    griText->setFocus();
    griText->setCurrentCell(0, 1);
    gShowRows = 0;
}

void winMain::fStepFirst(const std::function<void()>& pStep)
{
    const bool bHeld = tmrStepGrid && tmrStepGrid->isActive();
    // Nested steps, or no grid to hold back: the step as it is.
    if (!griText || !fraRows || (!griText->updatesEnabled() && !bHeld) || !griText->isVisible()) {
        pStep();
        return;
    }
    griText->setUpdatesEnabled(false);
    pStep();
    fraRows->repaint();
    // The grid follows when no step has come for a moment: a step right behind this one (two
    // keys together, a key held down) would otherwise wait for the grid's repaint to end.
    if (!tmrStepGrid) {
        tmrStepGrid = new QTimer(this);
        tmrStepGrid->setSingleShot(true);
        connect(tmrStepGrid, &QTimer::timeout, this, [this] {
            if (griText)
                griText->setUpdatesEnabled(true);
        });
    }
    tmrStepGrid->start(gStepGridMs);
}

void winMain::fButtNext()
{
    if (!gGridShow)
        return;
    fStepFirst([this] { fButtNextStep(); });
}

void winMain::fButtNextStep()
{
    // The step goes on from what the display shows now, whoever put it there (a step, the timer,
    // a click): fGridRows and the timer keep gShow in line with it.
    int cur = fStepCurr();
    bool blank = gShow;
    bool afterNext = gShowButt;
    // From the start row of a plain-text file the first step shows title 1 at once.
    if (gManu && cur == 0) {
        gRows = 1;
        fStepShow(1);
        cur = 1;
        blank = true;
        afterNext = false;
    }
    if (blank) {
        if (cur < gRowsMaxi) {
            if (afterNext) {
                gRows = cur + 1;
                fStepShow(gRows);
                griText->scrollToItem(griText->item(gRows, 1), QAbstractItemView::PositionAtCenter);
            } else {
                // The title that the Previous blanked comes back.
                gRows = cur;
                fStepShow(cur);
            }
            fGridFocus();
            if (gAuto)
                fAutoTimeInit();
        }
    } else {
        fRowsClear();
        fGridNext();
    }
    gShow = !blank;
    gShowButt = true;
}

void winMain::fButtPrev()
{
    if (!gGridShow)
        return;
    fStepFirst([this] { fButtPrevStep(); });
}

void winMain::fButtPrevStep()
{
    const int cur = fStepCurr();
    if (cur == 0)
        return;
    const bool blank = gShow;
    if (!blank) {
        fRowsClear();
        if (cur > 0) {
            gGridNext = cur - 1;
            QLinearGradient g(0, 0, 0, gGridRowsHeig);
            g.setColorAt(0, QColor(gGridBack));
            g.setColorAt(0.5, QColor(gGridBack));
            g.setColorAt(1, QColor(gGridSele));
            const QBrush hint(g);
            for (int c = 0; c < 7; ++c)
                if (QTableWidgetItem* item = griText->item(gGridNext, c))
                    item->setBackground(hint);
        }
    } else if (cur > 0) {
        if (gShowButt) {
            // The title that the Next blanked comes back.
            gRows = cur;
            fStepShow(cur);
        } else {
            gRows = cur - 1;
            fStepShow(gRows);
            griText->scrollToItem(griText->item(gRows, 1), QAbstractItemView::PositionAtCenter);
        }
        fGridFocus();
        if (gAuto)
            fAutoTimeInit();
    }
    gShow = !blank;
    gShowButt = false;
}

int winMain::fStepCurr()
{
    // Only while the timer runs can the grid's current row differ from the display's: a row
    // chosen in the grid then stays in the grid (fGridChan). Putting the grid back is a change of
    // the current row like that one, so the display stays as it is.
    if (gAuto && gPlay && gShowRows >= 0 && gShowRows < griText->rowCount() && griText->currentRow() != gShowRows)
        griText->setCurrentCell(gShowRows, 1);
    return griText->currentRow();
}

void winMain::fStepShow(int iR)
{
    griText->setCurrentCell(iR, 1);
    // The row was current already (its lines blanked), or the timer runs.
    if (gShow || gShowRows != iR)
        fGridRows(iR);
}

// ---------------------------------------------------------------- timecode mode

void winMain::fAutoInit()
{
    // Loading a file while the clock runs must not leave the tick timer going.
    if (gPlay)
        fAutoPaus();
    gAuto = true;
    gShow = false;
    gShowButt = true;
    gPlay = false;
    gInit = false;
    gRows = 0;
    gAcce = 0;
    gJump = 0;
    iJumpShow = 0;
    fAutoAcceShow();
    labJump->setText("");
    fMenuAdapt(2);
    diaGrid->fRePosi();
    griText->setFocus();
    griText->setCurrentCell(0, 1);
    gShowRows = 0;
}

void winMain::fAutoStar()
{
    if (!gAuto)
        return;
    gPlay = !gPlay;
    if (!gPlay) {
        // The clock stops where it stands, not where the last tick left it: the real time since
        // then counts. The display stays as the audience sees it; a title due by then comes as
        // the clock starts again.
        timAuto = timAuto.addMSecs(int(fAutoTake(fAutoRead()) % 86400000));
        labTime->setText(timAuto.toString("hh:mm:ss"));
        fAutoPaus();
        return;
    }
    // The help and file-info windows cannot stay open while the clock runs.
    fHelpShut();
    fFileInfoShut();
    fGridEditDisa();
    butProjPlay->setIcon(QIcon(":/Imag/Zelto_paus.png"));
    fRowsShow(1);
    if (gInit) {
        // The clock goes on from where it stood; the paused time does not count. A title due now
        // (the display was moved to another row while paused) comes at once.
        fAutoPulsInit();
        tmrAuto->start(gPuls);
        fAutoAim(true);
        return;
    }
    fAutoStarInit();
    fAutoPulsInit();
    if (!tmrAuto) {
        tmrAuto = new QTimer(this);
        connect(tmrAuto, &QTimer::timeout, this, &winMain::fAutoClok);
    }
    tmrAuto->start(gPuls);
    gInit = true;
}

void winMain::fAutoPaus()
{
    fGridEditEnab();
    butProjPlay->setIcon(QIcon(":/Imag/Zelto_play.png"));
    if (tmrAuto)
        tmrAuto->stop();
    if (tmrAutoEdge)
        tmrAutoEdge->stop();
}

void winMain::fAutoStarInit()
{
    const int r = griText->currentRow();
    gRows = r <= 0 ? 1 : r;
    fAutoTimeInit();
}

void winMain::fAutoTimeInit()
{
    timAuto = QTime(0, 0);
    const QString sIn = fGridCell(gRows, 1);
    if (!sIn.isEmpty())
        timAuto = fAutoTimeConv(sIn);
    labTime->setText(timAuto.toString("hh:mm:ss"));
    // The clock is set at this moment: real time before it must not be added at the next tick.
    gAutoRest = 0;
    fAutoPulsInit();
    // Running, the title of the new time comes at once rather than at the next tick.
    if (gPlay)
        fAutoAim(true);
}

void winMain::fAutoPulsInit()
{
    timSystPuls.start();
    gAutoLast = 0;
}

QTime winMain::fAutoTimeConv(QString sT)
{
    const int h = sT.mid(0, 2).toInt();
    // The end row's 99:99:99,999 stands for the very start of the day.
    if (h == 99)
        return QTime(0, 0);
    // Values out of range give a null time.
    return QTime(h, sT.mid(3, 2).toInt(), sT.mid(6, 2).toInt(), sT.mid(9, 3).toInt());
}

bool winMain::fAutoTimeLess(QTime a, QTime b)
{
    if (!a.isValid())
        return b.isValid();
    if (!b.isValid())
        return false;
    return a < b;
}

qint64 winMain::fAutoRead()
{
    // One reading per tick and no restart: the time between a reading and a restart would be
    // lost at every tick.
    const qint64 now = timSystPuls.isValid() ? timSystPuls.nsecsElapsed() : gAutoLast;
    const qint64 iNsec = now - gAutoLast;
    gAutoLast = now;
    return iNsec;
}

void winMain::fAutoClok()
{
    fAutoTick(fAutoRead());
}

void winMain::fAutoEdgeClok()
{
    fAutoEdge(fAutoRead());
}

qint64 winMain::fAutoTake(qint64 iNsec)
{
    // Real time runs the clock at the speed (gPuls + gAcce) / gPuls, whether the time comes in
    // ticks of 100 ms or at the edges of titles. Whole milliseconds go to the clock, the rest
    // waits, so the clock follows real time however irregular the readings are. A reading is
    // taken as a day at most (the clock wraps after one anyway), which keeps the product in range.
    const qint64 puls = qMax(1, gPuls);
    const qint64 unit = puls * 1000000;
    const qint64 ns = qBound<qint64>(0, iNsec, qint64(86400000) * 1000000);
    const qint64 scaled = ns * qMax<qint64>(1, puls + gAcce) + qBound<qint64>(0, gAutoRest, unit - 1);
    gAutoRest = scaled % unit;
    return scaled / unit;
}

void winMain::fAutoTick(qint64 iNsec)
{
    const qint64 beat = fAutoTake(iNsec);
    // The clock wraps after a day anyway; this keeps a very late tick within int range.
    timAuto = timAuto.addMSecs(int((gJump + beat) % 86400000));
    labTime->setText(timAuto.toString("hh:mm:ss"));
    fAutoAcceShow();
    if (gJump != 0) {
        labJump->setText(QString(gJump > 0 ? "+%1" : "-%1").arg(gJumpBase, 0, 'f', 1));
        if (gJump < 0)
            fAutoJumpBack();
        iJumpShow = 25;
    } else if (iJumpShow > 0) {
        --iJumpShow;
    } else {
        labJump->setText("");
    }
    gJump = 0;
    fAutoGridShow();
    fAutoAim();
}

void winMain::fAutoEdge(qint64 iNsec)
{
    // The read-outs keep to the ticks; only the title follows the clock here.
    timAuto = timAuto.addMSecs(int(fAutoTake(iNsec) % 86400000));
    fAutoGridShow();
    fAutoAim();
}

void winMain::fAutoAim(bool bNow)
{
    if (!gAuto || !gPlay || !griText) {
        if (tmrAutoEdge)
            tmrAutoEdge->stop();
        return;
    }
    if (!tmrAutoEdge) {
        tmrAutoEdge = new QTimer(this);
        tmrAutoEdge->setSingleShot(true);
        // A coarse timer may go off 5 % of its interval late.
        tmrAutoEdge->setTimerType(Qt::PreciseTimer);
        connect(tmrAutoEdge, &QTimer::timeout, this, &winMain::fAutoEdgeClok);
    }
    if (bNow) {
        tmrAutoEdge->start(0);
        return;
    }
    // The next time in or time out after the clock that can change the display: those of the
    // working row and the time in of the title that would take its place. The end row is left to
    // the ticks.
    if (gRows < 0 || gRowsMaxi <= gRows) {
        tmrAutoEdge->stop();
        return;
    }
    const qint64 now = timAuto.msecsSinceStartOfDay();
    qint64 next = -1;
    auto edge = [&](int iR, int iC) {
        const QTime t = fAutoTimeConv(fGridCell(iR, iC));
        const qint64 ms = t.isValid() ? t.msecsSinceStartOfDay() : -1;
        if (ms > now && (next < 0 || ms < next))
            next = ms;
    };
    edge(gRows, 1);
    edge(gRows, 2);
    const int succ = fAutoRowsSucc(gRows);
    if (succ >= 0)
        edge(succ, 1);
    if (next < 0) {
        tmrAutoEdge->stop();
        return;
    }
    // Real time until the clock gets there (see fAutoTake), rounded up: never early.
    const qint64 puls = qMax(1, gPuls);
    const qint64 need = (next - now) * puls * 1000000 - gAutoRest;
    const qint64 rate = qMax<qint64>(1, puls + gAcce);
    const qint64 ns = (need + rate - 1) / rate;
    tmrAutoEdge->start(int(qBound<qint64>(0, (ns + 999999) / 1000000, qint64(86400000))));
}

int winMain::fAutoRowsSucc(int iR) const
{
    // A few rows that are never on (no time between time in and time out) are looked past, not a
    // whole file of them.
    const int last = qMin(gRowsMaxi - 1, iR + 8);
    for (int r = iR + 1; r <= last; ++r)
        if (fAutoTimeLess(fAutoTimeConv(fGridCell(r, 1)), fAutoTimeConv(fGridCell(r, 2))))
            return r;
    return -1;
}

bool winMain::fAutoRowsCame(int iR, QTime tT) const
{
    const QTime tIn = fAutoTimeConv(fGridCell(iR, 1));
    return fAutoTimeLess(tIn, fAutoTimeConv(fGridCell(iR, 2))) && !fAutoTimeLess(tT, tIn);
}

void winMain::fAutoAcceShow()
{
    if (gPuls <= 0 || gPuls + gAcce == gPuls) {
        labPuls->setText("");
        return;
    }
    const double factor = double(gPuls + gAcce) / gPuls;
    labPuls->setText(QString::number(factor, 'f', 2));
}

void winMain::fAutoGridShow()
{
    if (gRows > gRowsMaxi) {
        // The show has ended.
        gRows = gRowsMaxi;
        fStepShow(gRows);
        fRowsClear();
        gPlay = false;
        fAutoPaus();
        return;
    }
    auto blank = [this] {
        // Blank until the next time in, the hint on the row after the title that was on.
        fStepFirst([this] {
            fStepCurr();
            fGridNext();
            fRowsClear();
        });
        gShow = true;
        gShowButt = true;
    };
    if (gRows == gRowsMaxi) {
        // The end row's times count as 00:00:00.000: the call after it is reached passes it, the
        // call after that ends the show.
        timStop = fAutoTimeConv(fGridCell(gRows, 2));
        if (fAutoTimeLess(timStop, timAuto)) {
            blank();
            gRows += 1;
        } else if (!fAutoTimeLess(timAuto, fAutoTimeConv(fGridCell(gRows, 1))) && gShowRows != gRows) {
            fStepFirst([this] { fStepShow(gRows); });
        }
        return;
    }
    // A title is on from its time in up to its time out, and gives way earlier to the next title
    // when that one comes on (titles that touch or overlap). Every title passed by now is passed
    // in this call, so the one for the clock is shown whatever the time since the last call.
    const QTime t = timAuto;
    bool passed = false;
    while (gRows < gRowsMaxi) {
        timStop = fAutoTimeConv(fGridCell(gRows, 2));
        if (fAutoTimeLess(t, timStop)) {
            const int succ = fAutoRowsSucc(gRows);
            if (succ < 0 || !fAutoRowsCame(succ, t))
                break;
        }
        gRows += 1;
        passed = true;
    }
    timStar = fAutoTimeConv(fGridCell(gRows, 1));
    if (gRows < gRowsMaxi && fAutoRowsCame(gRows, t)) {
        // Only when it comes on: a title that a step blanked stays blank, and a row chosen in the
        // grid meanwhile stays chosen until the next title.
        if (gShowRows != gRows)
            fStepFirst([this] {
                fStepShow(gRows);
                griText->scrollToItem(griText->item(gRows, 1), QAbstractItemView::PositionAtCenter);
            });
    } else if (passed) {
        blank();
    }
}

void winMain::fAutoJumpBack()
{
    const int prev = gRows - 1;
    if (prev <= 0)
        return;
    const QTime tIn = fAutoTimeConv(fGridCell(prev, 1));
    const QTime tOut = fAutoTimeConv(fGridCell(prev, 2));
    if (fAutoTimeLess(timAuto, tIn) || !fAutoTimeLess(timAuto, tOut))
        return;
    // The working row has come on at the new time too (it overlaps the previous one): it stays.
    if (gRows < gRowsMaxi && fAutoRowsCame(gRows, timAuto))
        return;
    gRows = prev;
    // Jumping back from the blank after a title into that title: it was the last on the display,
    // which the choice of the title takes as a title blanked on purpose.
    if (gShowRows == prev)
        fStepShow(prev);
}

void winMain::fAutoAcceSet(int iA)
{
    if (iA == gAcce)
        return;
    // Running, the time so far counts at the old speed, and the next edge is aimed at the new.
    const bool running = gAuto && gPlay && gInit;
    if (running)
        fAutoEdgeClok();
    gAcce = iA;
    if (running && gPlay)
        fAutoAim();
}

void winMain::fAutoAcce()
{
    if (gAcce < 800)
        fAutoAcceSet(gAcce + 1);
    fAutoAcceShow();
}

void winMain::fAutoDece()
{
    if (gAcce > -50)
        fAutoAcceSet(gAcce - 1);
    fAutoAcceShow();
}

void winMain::fJumpBase(double dJ)
{
    gJumpBase = dJ;
}

void winMain::fAutoJump()
{
    if (gPlay)
        gJump = int(gJumpBase * 1000);
}

void winMain::fAutoBack()
{
    if (gPlay)
        gJump = int(gJumpBase * -1000);
}
