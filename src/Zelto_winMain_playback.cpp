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
    int cur = griText->currentRow();
    // From the start row of a plain-text file the first step shows title 1 at once.
    if (gManu && cur == 0) {
        gShow = true;
        gRows = 1;
        griText->setCurrentCell(1, 1);
        gShowButt = false;
        cur = 1;
    }
    if (gShow) {
        if (cur < gRowsMaxi) {
            if (gShowButt) {
                gRows = cur + 1;
                griText->setCurrentCell(gRows, 1);
                griText->scrollToItem(griText->item(gRows, 1), QAbstractItemView::PositionAtCenter);
            } else {
                fGridRows(gRows);
            }
            fGridFocus();
            if (gAuto)
                fAutoTimeInit();
        }
    } else {
        fRowsClear();
        fGridNext();
    }
    gShow = !gShow;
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
    const int cur = griText->currentRow();
    if (cur == 0)
        return;
    if (!gShow) {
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
            fGridRows(gRows);
        } else {
            gRows = cur - 1;
            griText->setCurrentCell(gRows, 1);
            griText->scrollToItem(griText->item(gRows, 1), QAbstractItemView::PositionAtCenter);
        }
        fGridFocus();
        if (gAuto)
            fAutoTimeInit();
    }
    gShow = !gShow;
    gShowButt = false;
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
}

void winMain::fAutoStar()
{
    if (!gAuto)
        return;
    gPlay = !gPlay;
    if (!gPlay) {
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
        // The clock goes on from where it stood; the paused time does not count.
        fAutoPulsInit();
        tmrAuto->start(gPuls);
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

void winMain::fAutoClok()
{
    // One reading per tick and no restart: the time between a reading and a restart would be
    // lost at every tick.
    const qint64 now = timSystPuls.isValid() ? timSystPuls.nsecsElapsed() : gAutoLast;
    const qint64 iNsec = now - gAutoLast;
    gAutoLast = now;
    fAutoTick(iNsec);
}

void winMain::fAutoTick(qint64 iNsec)
{
    // Whole milliseconds go to the clock, the rest waits for the next tick, so the clock follows
    // real time however irregular the ticks are.
    const qint64 ns = qMax<qint64>(0, iNsec) + gAutoRest;
    const qint64 elapsed = ns / 1000000;
    gAutoRest = ns % 1000000;
    const qint64 beat = elapsed + gAcce;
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
        griText->setCurrentCell(gRows, 1);
        fRowsClear();
        gPlay = false;
        fAutoPaus();
        return;
    }
    timStop = fAutoTimeConv(fGridCell(gRows, 2));
    if (fAutoTimeLess(timStop, timAuto)) {
        // The title is over: blank until the next time in. At most one title passes per tick.
        fStepFirst([this] {
            fGridNext();
            fRowsClear();
        });
        gRows += 1;
        return;
    }
    timStar = fAutoTimeConv(fGridCell(gRows, 1));
    if (!fAutoTimeLess(timAuto, timStar)) {
        auto show = [this] {
            griText->setCurrentCell(gRows, 1);
            griText->scrollToItem(griText->item(gRows, 1), QAbstractItemView::PositionAtCenter);
        };
        // Every tick of a title lands here; only the tick that brings it on is a step.
        if (griText->currentRow() != gRows)
            fStepFirst(show);
        else
            show();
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
    gRows = prev;
    // Jumping back from the blank after a title into that title: the row is still current, so
    // making it current again would not bring its lines back.
    if (griText->currentRow() == prev)
        fGridRows(prev);
}

void winMain::fAutoAcce()
{
    if (gAcce < 800)
        gAcce += 1;
    fAutoAcceShow();
}

void winMain::fAutoDece()
{
    if (gAcce > -50)
        gAcce -= 1;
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
