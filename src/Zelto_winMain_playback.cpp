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

void winMain::fButtNext()
{
    if (!gGridShow)
        return;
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

// ---------------------------------------------------------------- timecode mode (not built yet)

void winMain::fAutoInit() {}
void winMain::fAutoTimeInit() {}
void winMain::fAutoStar() {}
void winMain::fAutoPaus() {}
void winMain::fAutoJump() {}
void winMain::fAutoBack() {}
void winMain::fAutoAcce() {}
void winMain::fAutoDece() {}
