// The title grid: rows and columns, current row and flags, editing and undo, font and colours.
// The grid is the only store of titles: column 0 the row mark, 1 and 2 the SubRip times, 3 to 6
// the title lines; row 0 the start row and the last row the end row.

#include "Zelto_winMain.h"
#include "Zelto_path.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

// Width of the row-number header, the mark column, the scroll bar and the button strip.
constexpr int kFixedColumns = 145;

} // namespace

void winMain::fGridCrea()
{
    gGridModi = 0;
    gGridRowsHeig = 18;
    const int iW = objWind.widt - 2;
    const int iH = 7 * gGridRowsHeig + 34;

    diaGrid = new diaGridSkin(winWind, fraMenu, fL("Grid"), iW, iH);
    diaGrid->fWorkLang(gLangCode, gLangText);
    connect(diaGrid, &diaGridSkin::sMoved, this, &winMain::fRowsStat);

    butTestGrid = fTestButt(diaGrid, "x-y");

    griText = new diaGridC(diaGrid, winWind, fraMenu);
    griText->stackUnder(diaGrid->fraSizL);
    griText->setColumnCount(7);
    griText->setGeometry(2, 31, iW - 81, 7 * gGridRowsHeig + 2);
    griText->setSelectionBehavior(QAbstractItemView::SelectRows);
    griText->setSelectionMode(QAbstractItemView::SingleSelection);
    griText->setStyleSheet(gGriCStyl);
    griText->fWorkLang(gLangCode, gLangText);
    connect(griText, &QTableWidget::currentCellChanged, this, &winMain::fGridChan);
    connect(griText, &QTableWidget::cellClicked, this, &winMain::fGridClic);

    auto tool = [this, iW](const char* icon, const char* key, int dx, int y, auto slot) {
        auto* b = new butToolC(diaGrid, QPixmap(icon), "M" + fL(key), false);
        b->move(iW - dx, y);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    butGridInfo = tool(":/Imag/Zelto_info_enab.png", "butGridInfo", 69, 36, &winMain::fFileInfoDial);
    butGridSave = tool(":/Imag/Zelto_save_disa.png", "butGridSave", 39, 36, &winMain::fGridSave);
    butGridEdit = tool(":/Imag/Zelto_edit_enab.png", "butGridEdit", 69, 66, &winMain::fGridEditButt);
    butGridUndo = tool(":/Imag/Zelto_undo_disa.png", "butGridUndo", 39, 66, &winMain::fGridUndo);
    butGridGoto = tool(":/Imag/Zelto_goto_enab.png", "butGridGoto", 69, 96, &winMain::fGridGoto);
    butGridFind = tool(":/Imag/Zelto_find_enab.png", "butGridFind", 39, 96, &winMain::fGridFind);
    butGridClea = tool(":/Imag/Zelto_clea.png", "butGridClea", 69, 126, &winMain::fClearGrid);
    butGridLink = tool(":/Imag/Zelto_link_none.png", "butLink", 39, 126, &winMain::fGridLink);
}

void winMain::fGridZero()
{
    griText->clearContents();
    griText->setRowCount(2);
    const QString time0 = gSrtx ? QStringLiteral("00:00:00,000") : QString();
    const QString time9 = gSrtx ? QStringLiteral("99:99:99,999") : QString();
    for (int c = 0; c < 7; ++c) {
        fGridItemSetx(c == 1 || c == 2 ? time0 : QString(), 0, c);
        fGridItemSetx(c == 1 || c == 2 ? time9 : QString(), 1, c);
    }
}

void winMain::fGridItemSetx(QString sText, int iR, int iC)
{
    fGridCellFont();
    auto* item = new objGridItem(sText, iC);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    griText->setItem(iR, iC, item);
}

namespace {

objGridItem* fGridItem(QTableWidgetItem* item)
{
    return item && item->type() == objGridItem::kType ? static_cast<objGridItem*>(item) : nullptr;
}

} // namespace

void winMain::fGridCellFont()
{
    QFont& cell = griText->gCellFont;
    if (cell == gGridFont && cell.resolveMask() == gGridFont.resolveMask())
        return;
    {
        // Nothing that shows changes.
        const QSignalBlocker quiet(griText->model());
        for (int r = 0; r < griText->rowCount(); ++r)
            for (int c = 0; c < griText->columnCount(); ++c)
                if (objGridItem* item = fGridItem(griText->item(r, c)))
                    item->fKeepFont();
    }
    cell = gGridFont;
}

QString winMain::fGridCell(int iRow, int iCol) const
{
    const QTableWidgetItem* item = griText ? griText->item(iRow, iCol) : nullptr;
    return item ? item->text() : QString();
}

void winMain::fGridInit()
{
    // The undo memory is emptied here once editing exists.
    griText->horizontalHeader()->setFixedHeight(2);
    griText->verticalHeader()->setFixedWidth(34);
    fGridInitCols();
    fGridInitRows();
}

void winMain::fGridInitCols()
{
    int cwTot = kFixedColumns;
    const int n = qMax(1, objRowsNumb.valu);
    // The grid frame is at most as wide as the screen, on a desktop of several monitors as the
    // monitor of the control bar, where it is placed.
    QRect mon;
    const int iRoom = fCalcMoniMenu(fraMenu, mon) ? qMin(mon.width(), objWind.widt) : objWind.widt;
    int cwMax = (iRoom - 2 - cwTot) / n;
    for (int c = 0; c < 7; ++c)
        griText->setColumnWidth(c, 0);
    griText->setColumnWidth(0, 20);
    griText->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    if (gSrtx) {
        const int cw = QFontMetrics(gGridFont).horizontalAdvance("99:99:99,999") + 9;
        griText->setColumnWidth(1, cw);
        griText->setColumnWidth(2, cw);
        griText->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
        griText->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
        cwTot += 2 * cw;
        cwMax = (iRoom - 2 - cwTot) / n;
    }
    int* widths[4] = {&diaGrid->iWid3, &diaGrid->iWid4, &diaGrid->iWid5, &diaGrid->iWid6};
    for (int c = 3; c <= 6; ++c) {
        int w = gFileMaxiColu[c - 3];
        if (w > 0)
            w += 9;
        if (w > cwMax)
            w = cwMax;
        cwTot += w;
        *widths[c - 3] = w;
    }
    diaGrid->nColo = n;
    diaGrid->fGridSizeInit(cwTot, griText->rowCount(), gConf);
    fRowsStat();
}

void winMain::fGridInitRows()
{
    if (!griText)
        return;
    const QBrush back{QColor(gGridBack)};
    const QBrush text{QColor(gGridColo)};
    const QBrush gray{QColor(gColoGray)};
    const bool shown[4] = {objRow1.show, objRow2.show, objRow3.show, objRow4.show};
    const int rows = griText->rowCount();
    QAbstractItemModel* model = griText->model();
    {
        // The view and the header hear of the new colours and numbers once, not once per cell.
        const QSignalBlocker quiet(model);
        // The title cells take the colours from the grid; any other cell gets them itself.
        griText->gCellBack = back;
        for (int c = 0; c < 7; ++c)
            griText->gCellFore[c] = c >= 3 && !shown[c - 3] ? gray : text;
        for (int r = 0; r < rows; ++r) {
            if (griText->rowHeight(r) != gGridRowsHeig)
                griText->setRowHeight(r, gGridRowsHeig);
            for (int c = 0; c < 7; ++c) {
                QTableWidgetItem* item = griText->item(r, c);
                if (!item)
                    continue;
                if (objGridItem* cell = fGridItem(item)) {
                    cell->fTint();
                    continue;
                }
                item->setBackground(back);
                item->setForeground(griText->gCellFore[c]);
            }
            // Row numbers from 0, the start row. A header item gets its number before it goes in:
            // changing the text of one that is in looks it up among all of them, which would make a
            // long file quadratic.
            const QString number = QString::number(r);
            const QTableWidgetItem* head = griText->verticalHeaderItem(r);
            if (!head || head->text() != number)
                griText->setVerticalHeaderItem(r, new QTableWidgetItem(number));
        }
    }
    if (rows > 0) {
        emit model->dataChanged(model->index(0, 0), model->index(rows - 1, 6));
        emit model->headerDataChanged(Qt::Vertical, 0, rows - 1);
    }
}

void winMain::fGridTitle()
{
    QString t = fPathShow(QFileInfo(gFile).fileName()) + QString::fromUtf8("  \u00b7  ");
    t += QString::number(gRowsMaxi - 1) + " " + fL("diaGridTitlLine") + " (";
    t += fL("diaGridTitlWidt") + ": " + QString::number(gFileMaxiRows[0]);
    if (gSrtx)
        t += QString::fromUtf8(" \u00b7 ") + fL("diaGridTitlEnd") + ": " + gSrtxStop.left(8);
    t += ")";
    diaGrid->labTitl->setText(t);
}

void winMain::fGridShow(bool bShow)
{
    const bool link = diaGrid->bLink;
    diaGrid->bLink = false;
    if (bShow) {
        gGridShow = true;
        if (gConf <= 1)
            diaGrid->fRePosi();
        diaGrid->show();
    } else {
        gGridShow = false;
        diaGrid->hide();
    }
    diaGrid->bLink = link;
}

void winMain::fGridRows(int pR)
{
    const QBrush back{QColor(gGridBack)};
    for (int c = 0; c < 7; ++c)
        if (QTableWidgetItem* item = griText->item(gGridNext, c))
            item->setBackground(back);
    // A row is on the display: the next step goes on from it, whatever brought it there.
    gShow = false;
    gShowRows = pR;

    const QStringList t = fGridRowsText(pR);
    gRowsGrid = pR;
    objRow1.text = t.at(0);
    objRow2.text = t.at(1);
    objRow3.text = t.at(2);
    objRow4.text = t.at(3);
    fRowsTextForm();
}

QStringList winMain::fGridRowsText(int pR) const
{
    QString t1 = fGridCell(pR, 3);
    QString t2 = objRow2.text;
    if (gGridCols > 1) {
        t2 = fGridCell(pR, 4);
        if (gSecoText && t2.isEmpty()) {
            t2 = t1;
            t1.clear();
        }
        if (gSecoItal) {
            if (!t2.contains("<i>"))
                t2 = "<i>" + t2 + "</i>";
            else
                t2.remove("<i>").remove("</i>");
        }
    }
    return {t1, t2, gGridCols > 2 ? fGridCell(pR, 5) : objRow3.text, gGridCols > 3 ? fGridCell(pR, 6) : objRow4.text};
}

// ---------------------------------------------------------------- current row and flags

void winMain::fGridChan(int iR, int iC, int, int)
{
    if (iR < 0)
        return;
    griText->setCurrentCell(iR, iC);
    // While the timer runs the display follows the timer: a row chosen in the grid (pressed with
    // the mouse, flagged, gone to, found) is chosen there only. The show's own moves put their
    // row on the display themselves (fStepShow), and so does a click on a title (fGridClic).
    if (gAuto && gPlay)
        return;
    fGridRows(iR);
}

void winMain::fGridClic(int iR, int iC)
{
    if (iC == 0) {
        fGridMarkRows(iR);
        return;
    }
    if (!gAuto)
        return;
    // Timecode mode: the clock goes to the clicked title. While it runs, the tick timer is stopped
    // only around the change, so the show goes on from the clicked title without a pause.
    const bool running = gInit && gPlay && tmrAuto;
    if (running)
        tmrAuto->stop();
    griText->setCurrentCell(iR, iC);
    fAutoStarInit();
    // A click on the row that was already current (its title over, the display blank) does not
    // change the current cell, so its lines are brought back here.
    fGridRows(iR);
    if (running)
        tmrAuto->start(gPuls);
}

void winMain::fGridNext()
{
    const int r = griText->currentRow();
    if (r >= gRowsMaxi)
        return;
    // One row carries a hint at a time: the timer can end a title that a step back had blanked,
    // and the previous-row hint of that step goes.
    if (gGridNext != r + 1) {
        const QBrush back{QColor(gGridBack)};
        for (int c = 0; c < 7; ++c)
            if (QTableWidgetItem* item = griText->item(gGridNext, c))
                item->setBackground(back);
    }
    gGridNext = r + 1;
    QLinearGradient g(0, 0, 0, gGridRowsHeig);
    g.setColorAt(0, QColor(gGridSele));
    g.setColorAt(0.5, QColor(gGridBack));
    g.setColorAt(1, QColor(gGridBack));
    const QBrush hint(g);
    for (int c = 0; c < 7; ++c)
        if (QTableWidgetItem* item = griText->item(gGridNext, c))
            item->setBackground(hint);
}

void winMain::fGridMarkRows(int iR)
{
    if (iR <= 0 || iR >= gRowsMaxi)
        return;
    // An edited row keeps its edit mark, flagged or not.
    const QString mark = fGridCell(iR, 0);
    fGridMarkSetx(iR, !fGridMarkFlag(mark), fGridMarkEdit(mark));
}

void winMain::fGridMarkSetx(int iR, bool bFlag, bool bEdit)
{
    QTableWidgetItem* mark = griText->item(iR, 0);
    if (!bFlag && !bEdit) {
        // A new empty cell, which keeps the look of the row, a hint included.
        const QBrush back = mark ? mark->background() : QBrush();
        fGridItemSetx("", iR, 0);
        if (mark)
            griText->item(iR, 0)->setBackground(back);
        return;
    }
    if (!mark) {
        fGridItemSetx("", iR, 0);
        mark = griText->item(iR, 0);
    }
    fGridMarkLook(mark, bFlag, bEdit);
}

void winMain::fGridFocus()
{
    if (!gGridShow)
        return;
    diaGrid->activateWindow();
    griText->setFocus();
}

void winMain::fGridLink()
{
    diaGrid->fGridLink();
    butGridLink->setIcon(QIcon(diaGrid->bLink ? ":/Imag/Zelto_link_none.png" : ":/Imag/Zelto_link_done.png"));
}

void winMain::fGridGoto()
{
    if (gAuto && gPlay)
        return;
    QKeyEvent e(QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier);
    QApplication::sendEvent(griText, &e);
}

void winMain::fGridFind()
{
    if (gAuto && gPlay)
        return;
    QKeyEvent e(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
    QApplication::sendEvent(griText, &e);
}

// ---------------------------------------------------------------- grid font

void winMain::fGridFontDial()
{
    fPickOpen(diaGridFont, gGridDial, [this] {
        auto* p = new diaFontSkin(winWind, fraMenu, fL("diaGridFont"), gGridFont);
        connect(p, &diaFontSkin::sClosed, this, &winMain::fGridFontClos);
        connect(p, &diaFontSkin::sFontGet, this, &winMain::fGridFontGet);
        return p;
    });
}

void winMain::fGridFontClos()
{
    gGridDial = false;
    fPickDone(diaGridFont);
}

void winMain::fGridFontGet(QFont pFont)
{
    if (pFont != gGridFont) {
        gGridFont = pFont;
        fGridFontSize();
    }
    gGridDial = false;
    fPickDone(diaGridFont);
}

void winMain::fGridFontSize()
{
    if (gGridFont.pointSize() <= 7)
        gGridFont.setPointSize(8);
    else if (gGridFont.pointSize() > 16)
        gGridFont.setPointSize(16);
    const int p = gGridFont.pointSize();
    gGridRowsHeig = p <= 9 ? 18 : p == 10 ? 19 : 20;
    if (!gWork || !griText)
        return;
    // Every line the file's titles use, also one the operator hid from the display: its column
    // stays in the grid, greyed, and find still searches it. A hidden last line lowers the number
    // of display lines in use, which would otherwise leave that column out, measured as empty.
    const int n = qBound(1, qMax(objRowsNumb.valu, gGridCols), 4);
    fFileTextMaxi(-1, 0, 0, 0, 0, 0);
    objTextWidt fmGrid(gGridFont);
    objTextWidt fmRows(gRowsFont);
    {
        // The cells measured below show the new font; the others keep the one they show.
        const QSignalBlocker quiet(griText->model());
        for (int r = 0; r < griText->rowCount(); ++r)
            for (int c = 0; c < griText->columnCount(); ++c) {
                QTableWidgetItem* item = griText->item(r, c);
                const bool newFont = r <= gRowsMaxi && c >= 1 && c <= n + 2;
                if (objGridItem* cell = fGridItem(item)) {
                    if (newFont)
                        cell->fDropFont();
                    else
                        cell->fKeepFont();
                } else if (item && newFont) {
                    item->setFont(gGridFont);
                }
            }
        griText->gCellFont = gGridFont;
    }
    for (int r = 0; r <= gRowsMaxi && r < griText->rowCount(); ++r)
        for (int c = 1; c <= n + 2; ++c) {
            QTableWidgetItem* item = griText->item(r, c);
            if (!item)
                continue;
            if (c >= 3) {
                const QString t = item->text();
                // The file's problems were found when it was read; only the widths are new.
                fFileTextMaxi(fmGrid.fWidt(t), fmRows.fWidt(t), int(t.size()), r, r, c,
                              false);
            }
        }
    fGridInitCols();
    fGridInitRows();
}

// ---------------------------------------------------------------- grid colours

void winMain::fGridColoTogg()
{
    // The General page's buttons are not there yet: nothing to read.
    if (!radGridDark)
        return;
    // fGridColo switches to the other scheme, so the flag names the scheme not chosen: the one
    // whose button is checked is the one that ends up in force.
    gGridColoDark = !radGridDark->isChecked();
    fGridColo();
}

void winMain::fGridColo()
{
    gGridColoDark = !gGridColoDark;
    gGridBack = gGridColoDark ? QStringLiteral("#222222") : QStringLiteral("#ffffff");
    gGridColo = gGridColoDark ? QStringLiteral("#ffffff") : QStringLiteral("#000000");
    gGridSele = QStringLiteral("#0055aa");
    // An exclusive button cannot be unchecked by itself: the one of the new scheme is checked and
    // its partner follows.
    if (QRadioButton* r = gGridColoDark ? radGridDark : radGridWhit)
        r->setChecked(true);
    // The application style sheet first: its column headers take the grid's background. It also
    // builds a table style of its own, which the scheme's replaces here.
    fWindStyle();
    gGriCStyl = "background:" + gGridBack + ";color:" + gGridColo + ";selection-background-color:" + gGridSele
        + ";selection-color:" + gGridColo + ";border:none;";
    if (griText)
        griText->setStyleSheet(gGriCStyl);
    if (gGridShow) {
        fGridInitRows();
        fGridFocus();
    }
}
