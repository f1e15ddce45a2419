#include "Zelto_diaGrid.h"

#include "Zelto_diaSkin.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidgetItem>
#include <QToolButton>

namespace {

// Paints a cell as the style does; of a text far longer than a cell can show (a file of one line
// of megabytes), only its beginning goes to the style, which would lay the whole text out on
// every paint of the cell. The cell itself keeps the whole text.
class objGridDele : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // More than the widest column shows of a line, at any font the grid offers.
    static constexpr qsizetype kCellMost = 4000;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString();
            if (s.size() > kCellMost)
                return QStyledItemDelegate::displayText(s.left(kCellMost), locale);
        }
        return QStyledItemDelegate::displayText(value, locale);
    }
};

// The whole desktop; the full-screen window covers it, so the frame is kept inside it.
QRect fDesk()
{
    // Without a primary screen the result is a null rectangle of width and height 0.
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->virtualGeometry() : QRect();
}

QPoint fGlob(const QMouseEvent* e) { return e->globalPosition().toPoint(); }

QString fLook(const QStringList& code, const QStringList& text, const QString& key)
{
    // A key without a text, or with an index past the end of a shorter text list, is returned
    // itself, so a missing translation shows its code.
    const int i = code.indexOf(key);
    return i >= 0 && i < text.size() ? text.at(i) : key;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// diaGridSkin

diaGridSkin::diaGridSkin(QWidget* parent, menuSkin* menu, QString pTitl, int pWidt, int pHeig) : QFrame(parent)
{
    parWin = parent;
    parMen = menu;
    const QRect d = fDesk();
    iPr = d.width() - 1;
    iPb = d.height() - 1;
    iPm = d.height() / 2;
    sPf = QApplication::font().family();
    bLink = true;
    iW = pWidt;
    iH = pHeig;
    iX = fCalcPosX(iW, parMen);
    iY = fCalcPosY(iH, menu);

    setStyleSheet(fStylFram());
    setMinimumSize(500, iH);
    // Until a file is read the frame may grow by 160 px; the opening width is the widest it gets.
    setMaximumSize(iW, iH + 160);
    setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::ArrowCursor);
    setGeometry(iX, iY, iW, iH);
    hide();

    labTitl = new QLabel(pTitl, this);
    labTitl->setStyleSheet(fStylTitl());
    labTitl->setGeometry(0, 0, iW, 30);

    // The strips are invisible: they only change the pointer over the edges.
    sStylBord = QStringLiteral("border:none;background-color:transparent;");
    const QCursor cVert(QPixmap(":/Imag/Zelto_size_vert.png"));
    const QCursor cHori(QPixmap(":/Imag/Zelto_size.png"));
    auto strip = [this](int x, int y, int w, int h, const QCursor& c) {
        auto* f = new QFrame(this);
        f->setFrameShape(QFrame::NoFrame);
        f->setStyleSheet(sStylBord);
        f->setGeometry(x, y, w, h);
        f->setCursor(c);
        return f;
    };
    fraSizT = strip(0, 0, iW, 5, cVert);
    fraSizB = strip(0, iH - 5, iW, 5, cVert);
    fraSizL = strip(0, 0, 5, iH, cHori);
    fraSizR = strip(iW - 5, 0, 5, iH, cHori);
    fraSizT->raise();
    fraSizL->raise();
    fraSizB->raise();
}

QTableWidget* diaGridSkin::fTabl() const
{
    // Null until the table has been created as a direct child of the frame, so the callers test
    // it.
    return findChild<diaGridC*>(QString(), Qt::FindDirectChildrenOnly);
}

void diaGridSkin::fButtMove()
{
    // The button strip: two columns, the buttons alternating left and right in creation order.
    const QList<QToolButton*> list = findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < list.size(); ++i)
        list.at(i)->move(i % 2 == 0 ? iW - 69 : iW - 39, list.at(i)->y());
}

void diaGridSkin::fMoveFree(int x, int y)
{
    // Moves the frame without dragging the control bar along.
    const bool b = bLink;
    // Moving a visible widget runs moveEvent before move() returns, and that would pull the bar
    // along while bLink is set. The former value is put back, so a free grid stays free.
    bLink = false;
    move(x, y);
    bLink = b;
}

void diaGridSkin::fWorkLang(QStringList pCode, QStringList pText)
{
    gLangCode = pCode;
    gLangText = pText;
}

QString diaGridSkin::fL(QString sI) const
{
    return fLook(gLangCode, gLangText, sI);
}

void diaGridSkin::mousePressEvent(QMouseEvent* e)
{
    // The strips and the title label do not handle mouse presses themselves, so Qt passes these on
    // to the frame with the position in frame coordinates. An edge zone is about 5 px deep, like
    // the strips.
    const QPoint p = e->position().toPoint();
    bSizT = p.y() >= 0 && p.y() <= 5;
    bSizL = p.x() <= 5;
    bSizB = p.y() >= iH - 5 && p.y() <= iH;
    bSizR = p.x() >= iW - 5;
    // Desktop coordinates are kept, because the frame moves under the pointer and local ones would
    // shift with it.
    const QPoint g = fGlob(e);
    iCx = g.x();
    iCy = g.y();
}

void diaGridSkin::mouseMoveEvent(QMouseEvent* e)
{
    // With a button down the pointer either resizes or moves the frame, as mousePressEvent
    // decided; the edge flags stay the same for the whole drag.
    if (e->buttons() == Qt::NoButton)
        return;
    const QPoint g = fGlob(e);
    // One edge at a time, in the order top, left, bottom, right: a corner grabbed at the top left
    // changes only the height. The vertical call gets the step since the last event, the
    // horizontal one the pointer's desktop position.
    if (bSizT || bSizL || bSizB || bSizR) {
        if (bSizT)
            fGridSizeVert(false, iCy - g.y());
        else if (bSizL)
            fGridSizeHori(true, g.x());
        else if (bSizB)
            fGridSizeVert(true, iCy - g.y());
        else
            fGridSizeHori(false, g.x());
        // The next vertical step is counted from here; without this the whole way since the press
        // would be added again at each event.
        iCx = g.x();
        iCy = g.y();
        return;
    }

    // The left edge is held between 1 and iPr - iW: on a 1920 px desktop a frame of 800 px stops
    // at 1119. The right limit is tested last, so it wins for a very wide frame.
    int jX = iX + (g.x() - iCx);
    if (jX <= 0)
        jX = 1;
    if (jX > iPr - iW)
        jX = iPr - iW;
    if (bLink && parMen) {
        // The grid gives way by one pixel rather than push the bar off the screen.
        if (parMen->iX <= 0)
            jX = iX + 1;
        if (parMen->iX > iPr - parMen->width())
            jX = iX - 1;
    }
    iX = jX;

    // A bound grid keeps the bar's height free above and below it.
    int jY = iY + (g.y() - iCy);
    // On a 1080 px desktop a bound frame 300 px high moves between 41 and 739, a free one between
    // 1 and 779.
    if (jY <= 0)
        jY = 1;
    if (bLink && jY <= 40)
        jY = 41;
    if (jY > iPb - iH)
        jY = iPb - iH;
    if (bLink && jY > iPb - iH - 40)
        jY = iPb - iH - 40;
    iY = jY;

    move(iX, iY);
    iCx = g.x();
    iCy = g.y();
    // Tells listeners about changes made with the mouse; the two resize methods emit it
    // themselves, while fRePosi and fGridSizeInit do not.
    emit sMoved();
}

void diaGridSkin::moveEvent(QMoveEvent* e)
{
    // The fields are taken from the widget after each move, so a move from any caller keeps them
    // right and, when bound, brings the bar along.
    QFrame::moveEvent(e);
    iX = x();
    iY = y();
    if (bLink)
        fMenuMove();
}

void diaGridSkin::fMenuMove()
{
    if (!parMen)
        return;
    const QRect b = parMen->frameGeometry();
    // The bar is centred on the grid: a 600 px bar at an 800 px grid starting at 560 goes to 660.
    // If the grid's middle lies below iPm the bar goes under the grid, otherwise above it.
    const int bx = iX + (iW - b.width()) / 2;
    const int by = y() + iH / 2 > iPm ? iY + frameGeometry().height() : iY - b.height();
    // The bar's own position fields are set together with the move, since mouseMoveEvent reads
    // parMen->iX to find out whether the bar has reached a screen edge.
    parMen->iX = bx;
    parMen->iY = by;
    parMen->move(bx, by);
}

void diaGridSkin::fGridLink()
{
    // Grid and bar each hold a flag, and both get the new value. Binding brings the bar to the
    // grid; releasing moves nothing.
    const bool b = bLink;
    if (parMen)
        parMen->bLink = !b;
    if (!b)
        fMenuMove();
    bLink = !b;
}

void diaGridSkin::fRePosi()
{
    iX = fCalcPosX(iW, parMen);
    if (bLink)
        iY = fCalcPosY(iH, parMen);
    fMoveFree(iX, iY);
}

void diaGridSkin::fGridSizeInit(int pW, int pRowsMaxi, int pConf)
{
    const int maxH = pRowsMaxi > 15 ? 322 : pRowsMaxi * 18 + 34;
    setMaximumSize(maximumWidth(), maxH);

    iW = qMax(pW, minimumWidth());
    // Centred on the screen; on a desktop of several monitors, on the control bar's.
    QRect mon;
    const bool bMoni = fCalcMoniMenu(parMen, mon);
    if (pConf <= 1 || iPr < iX + iW)
        iX = bMoni ? qMax(mon.x(), mon.x() + (mon.width() - 1 - iW) / 2) : (iPr - iW) / 2;
    if (pConf <= 1 && bMoni) {
        // Re-placed, the frame comes on the bar's monitor as a whole, a bound one with room for
        // the bar above and below it, as a drag leaves it.
        const int room = bLink ? parMen->height() : 0;
        iY = qMax(mon.y() + room + 1, qMin(iY, mon.y() + mon.height() - 1 - iH - room));
    }
    setGeometry(iX, iY, iW, iH);
    // The limits may have cut the height; keep what the screen shows.
    iH = height();

    const int tw = iW - 81;
    if (QTableWidget* t = fTabl()) {
        t->resize(tw, iH - 33);
        const int wid[4] = {iWid3, iWid4, iWid5, iWid6};
        double* pou[4] = {&dPou3, &dPou4, &dPou5, &dPou6};
        for (int i = 0; i < 4; ++i) {
            t->setColumnWidth(3 + i, wid[i]);
            *pou[i] = double(wid[i]) / tw;
        }
    }
    fGridSizeBord();
    fButtMove();
    if (pConf <= 1 && bLink)
        fMenuMove();
}

void diaGridSkin::fGridSizeHori(bool pL, int pW)
{
    // pW is the pointer's desktop x, not a width. Dragging the left edge keeps the right one in
    // place: a frame at 500, 600 px wide, pulled to 480 becomes 620 px wide; its right edge pulled
    // to 1150 instead gives 650.
    const int nX = pL ? pW : x();
    const int nW = pL ? x() + width() - pW : pW - x();
    // A width outside the limits is refused, not clamped, and the frame stays as it was.
    if (nW < minimumWidth() || nW > maximumWidth())
        return;
    if (pL) {
        // When bound, this move already places the bar, but still with the old iW; the fMenuMove
        // further down centres it for the new width.
        iX = nX;
        move(iX, iY);
    }
    iW = nW;
    resize(iW, iH);

    const int tw = iW - 81;
    if (QTableWidget* t = fTabl()) {
        t->resize(tw, t->height());
        // The shares are the ones stored by fGridSizeInit and are not recomputed here, so rounding
        // to whole pixels does not add up over a long drag.
        const double pou[4] = {dPou3, dPou4, dPou5, dPou6};
        for (int i = 0; i < nColo && i < 4; ++i)
            t->setColumnWidth(3 + i, int(tw * pou[i]));
    }
    fGridSizeBord();
    fButtMove();
    if (bLink)
        fMenuMove();
    emit sMoved();
}

void diaGridSkin::fGridSizeVert(bool pB, int pD)
{
    // pD is the upward travel of the pointer: 10 px down at the bottom edge is -10, so a height of
    // 300 becomes 310. A height outside the limits changes nothing.
    const int nH = pB ? iH - pD : iH + pD;
    if (nH < minimumHeight() || nH > maximumHeight())
        return;
    iH = nH;
    resize(iW, iH);
    if (bLink) {
        // The side facing the bar stays on it, the other side moves.
        iY = fCalcPosY(iH, parMen);
        // Moved without the bar, because the new top was worked out from the bar's place; the bar
        // is set once below, when the size is final.
        fMoveFree(iX, iY);
    } else {
        // A free frame is pushed up if its new height would pass the lower end of the desktop.
        if (iY > iPb - iH)
            iY = iPb - iH;
        move(iX, iY);
    }
    if (QTableWidget* t = fTabl())
        t->resize(t->width(), iH - 33);
    fGridSizeBord();
    if (bLink)
        fMenuMove();
    emit sMoved();
}

void diaGridSkin::fGridSizeBord()
{
    // The title, top and left strips start at the corner and need only a new size; the bottom and
    // right ones have to move as well.
    labTitl->resize(iW, 30);
    fraSizT->resize(iW, 5);
    fraSizL->resize(5, iH);
    fraSizB->setGeometry(0, iH - 5, iW, 5);
    fraSizR->setGeometry(iW - 5, 0, 5, iH);
}

// ---------------------------------------------------------------------------------------------
// diaGridC

diaGridC::diaGridC(diaGridSkin* parent, QWidget* wind, QFrame* menu) : QTableWidget(parent)
{
    parEnt = parent;
    parWin = wind;
    parMen = menu;
    gFindText = QString();
    gFindFrom = 0;
    // The style's smallest column is wider than the 20 px mark column.
    horizontalHeader()->setMinimumSectionSize(0);
    setItemDelegate(new objGridDele(this));
}

void diaGridC::fWorkLang(QStringList pCode, QStringList pText)
{
    gLangCode = pCode;
    gLangText = pText;
}

QString diaGridC::fL(QString sI) const
{
    return fLook(gLangCode, gLangText, sI);
}

void diaGridC::keyPressEvent(QKeyEvent* e)
{
    // The table's own key handling is never used: arrows, page keys and Home/End are show
    // commands of the main window.
    const int k = e->key();
    const Qt::KeyboardModifiers m = e->modifiers();
    if (m == Qt::ControlModifier) {
        if (k == Qt::Key_F) {
            fGridFind();
            return;
        }
        if (k == Qt::Key_G) {
            fGridGoto();
            return;
        }
    } else if (m == Qt::NoModifier || m == Qt::ShiftModifier) {
        // "!" as typed: with Shift on most keyboards (US, UK, German), without it on some others.
        if (k == Qt::Key_Exclam) {
            fGridMarkRows();
            return;
        }
        if (k == Qt::Key_F3 && m == Qt::NoModifier) {
            if (!gFindText.isEmpty())
                fGridFindLoop(gFindText, gFindFrom);
            return;
        }
    }
    fKeyForward(parWin, e);
}

QDialog* diaGridC::fDialCrea(int pWidt, const QString& sEdit)
{
    // Just left of the button strip, at the top of the grid.
    auto* d = new QDialog(parEnt, Qt::Window | Qt::FramelessWindowHint);
    d->setModal(true);
    d->setCursor(Qt::ArrowCursor);
    d->setFixedSize(pWidt, 65);
    d->move(parEnt->x() + parEnt->width() - pWidt - 79, parEnt->y() + 2);
    const QString fami = QApplication::font().family();
    d->setStyleSheet("QDialog {font:normal 11px " + fami + ";background-color:#33ff33;color:#000000;border:none}"
                     + sEdit
                     + "QLabel {background-color:#33ff33;color:#202020;border:none;text-align:left;}"
                       "QPushButton {font:normal 11px "
                     + fami
                     + ";min-height:20px;max-height:20px;min-width:70px;max-width:90px;"
                       "background-color:#202020;color:#ffffff;border:1px solid #555555;border-radius:3px;"
                       "text-align:left;padding-left:2px;}"
                       "QPushButton:hover {border-color:#cccccc;}");
    return d;
}

namespace {

QPushButton* fDialButt(QDialog* d, const char* icon, const QString& text, int x, int y)
{
    auto* b = new QPushButton(QIcon(icon), text, d);
    b->setIconSize(QSize(16, 16));
    b->setGeometry(x, y, 70, 20);
    // Return belongs to the input field; a default button would answer it a second time.
    b->setAutoDefault(false);
    return b;
}

} // namespace

void diaGridC::fGridGoto()
{
    delete diaGoto;
    diaGoto = fDialCrea(145, "QLineEdit {background-color:#ffffff;color:#000000;border:1px solid #202020;"
                             "font:11px normal courier new;}");

    ediGoto = new QLineEdit(diaGoto);
    ediGoto->setEchoMode(QLineEdit::Normal);
    ediGoto->setGeometry(10, 10, 50, 20);
    ediGoto->setFocus();
    connect(ediGoto, &QLineEdit::returnPressed, this, &diaGridC::fGridGotoLine);

    auto* labGoto = new QLabel(QStringLiteral("1 \u2192 %1").arg(rowCount() - 2), diaGoto);
    labGoto->setGeometry(10, 35, 50, 20);

    QPushButton* butSave = fDialButt(diaGoto, ":/Imag/Zelto_okok.png", fL("butGridGotoSave"), 65, 10);
    connect(butSave, &QPushButton::clicked, this, &diaGridC::fGridGotoLine);
    QPushButton* butCanc = fDialButt(diaGoto, ":/Imag/Zelto_canc.png", fL("butGridGotoCanc"), 65, 35);
    connect(butCanc, &QPushButton::clicked, this, &diaGridC::fGridGotoCanc);

    gGridGoto = false;
    fDialFit(diaGoto);
    fDialExec(diaGoto);

    if (gGridGoto) {
        const int r = ediGoto->text().toInt();
        setCurrentCell(r, 3);
        scrollTo(model()->index(r, 3), QAbstractItemView::PositionAtCenter);
    }
    delete diaGoto;
    diaGoto = nullptr;
    ediGoto = nullptr;

    window()->activateWindow();
    setFocus();
}

void diaGridC::fGridGotoLine()
{
    bool ok = false;
    // Empty or non-numeric text counts as 0, which is no title row.
    int r = diaGoto && ediGoto ? ediGoto->text().toInt(&ok, 10) : 0;
    if (!ok)
        r = 0;
    // Only a title row: otherwise the dialog stays open for another try.
    if (r >= 1 && r <= rowCount() - 2) {
        gGridGoto = true;
        diaGoto->close();
    }
}

void diaGridC::fGridGotoCanc()
{
    gGridGoto = false;
    if (diaGoto)
        diaGoto->close();
}

void diaGridC::fGridFind()
{
    delete diaFind;
    diaFind = fDialCrea(195, "QLineEdit {background-color:#ffffff;color:#000000;border:1px solid #202020;}");

    ediFind = new QLineEdit(diaFind);
    ediFind->setEchoMode(QLineEdit::Normal);
    ediFind->setGeometry(10, 10, 100, 20);
    ediFind->setFocus();
    connect(ediFind, &QLineEdit::returnPressed, this, &diaGridC::fGridFindWord);

    auto* labFind = new QLabel(fL("labGridFind"), diaFind);
    labFind->setGeometry(10, 35, 100, 20);

    QPushButton* butSave = fDialButt(diaFind, ":/Imag/Zelto_okok.png", fL("butGridFindSave"), 115, 10);
    connect(butSave, &QPushButton::clicked, this, &diaGridC::fGridFindWord);
    QPushButton* butCanc = fDialButt(diaFind, ":/Imag/Zelto_canc.png", fL("butGridFindCanc"), 115, 35);
    connect(butCanc, &QPushButton::clicked, this, &diaGridC::fGridFindCanc);

    gGridFind = false;
    fDialFit(diaFind);
    fDialExec(diaFind);

    const QString sText = ediFind->text();
    delete diaFind;
    diaFind = nullptr;
    ediFind = nullptr;

    if (gGridFind && !sText.isEmpty()) {
        gFindText = sText;
        gFindFrom = 0;
        fGridFindLoop(gFindText, 0);
    }

    window()->activateWindow();
    setFocus();
}

void diaGridC::fGridFindWord()
{
    gGridFind = true;
    if (diaFind)
        diaFind->close();
}

void diaGridC::fGridFindCanc()
{
    gGridFind = false;
    if (diaFind)
        diaFind->close();
}

void diaGridC::fGridFindLoop(QString pText, int pFrom)
{
    // Both sides are lowered, so case does not matter, and a match anywhere in the cell counts.
    // Rows are searched downwards from pFrom; a negative start counts as 0.
    const QString s = pText.toLower();
    for (int r = qMax(pFrom, 0); r < rowCount(); ++r) {
        // The mark column and hidden columns are never searched.
        for (int c = 1; c <= 6 && c < columnCount(); ++c) {
            if (columnWidth(c) <= 0)
                continue;
            // A cell that was never filled has no item.
            const QTableWidgetItem* it = item(r, c);
            if (it && it->text().toLower().contains(s)) {
                setCurrentCell(r, c);
                gGridFind = true;
                gFindFrom = r + 1; // further matches in this row are skipped
                if (diaFind && diaFind->isVisible())
                    diaFind->close();
                return;
            }
        }
    }
    // The search does not wrap. gFindFrom stays after the last match, so another F3 ends with this
    // message again.
    messSkin m;
    m.fMess(parWin, parMen, fL("butGridFindEnd"), fL("butOkOk"), "");
}

void diaGridC::fGridMarkRows()
{
    const int r = currentRow();
    // The start and end rows are never titles.
    if (r <= 0 || r >= rowCount() - 1)
        return;
    QTableWidgetItem* it = item(r, 0);
    if (!it)
        return;
    // An edited row is flagged beside its edit mark, and keeps that mark when the flag goes.
    const QString mark = it->text();
    if (!fGridMarkFlag(mark) || fGridMarkEdit(mark)) {
        fGridMarkLook(it, !fGridMarkFlag(mark), fGridMarkEdit(mark));
        return;
    }
    // The cleared cell keeps the look of the row.
    auto* n = new QTableWidgetItem(QString());
    n->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    n->setFont(it->font());
    n->setBackground(it->background());
    n->setForeground(it->foreground());
    setItem(r, 0, n);
}

// ---------------------------------------------------------------- title cells

void fGridMarkLook(QTableWidgetItem* pItem, bool bFlag, bool bEdit)
{
    const char* icon = bFlag && bEdit ? ":/Imag/Zelto_flag_edit.png"
        : bFlag                       ? ":/Imag/Zelto_flag.png"
        : bEdit                       ? ":/Imag/Zelto_edit.png"
                                      : nullptr;
    pItem->setIcon(icon ? QIcon(QLatin1String(icon)) : QIcon());
    pItem->setText(QString(bFlag ? "I" : "") + (bEdit ? "E" : ""));
}

objGridItem::objGridItem(const QString& sText, int iC) : QTableWidgetItem(sText, kType), iCol(quint8(qBound(0, iC, 6))) {}

QVariant objGridItem::data(int role) const
{
    // A font set on the cell wins, otherwise the grid's shared one is used. Colours come from the
    // grid only after fTint, and only until the cell gets one of its own. All other roles are
    // stored in the item as usual.
    const bool own = (role == Qt::FontRole && bFont) || (role == Qt::BackgroundRole && (bBack || !bTint))
        || (role == Qt::ForegroundRole && (bFore || !bTint));
    if (own || (role != Qt::FontRole && role != Qt::BackgroundRole && role != Qt::ForegroundRole))
        return QTableWidgetItem::data(role);
    // The cast requires that these items are put only into a diaGridC. An item not yet in a table
    // answers with its stored values.
    const auto* grid = static_cast<const diaGridC*>(tableWidget());
    if (!grid)
        return QTableWidgetItem::data(role);
    if (role == Qt::FontRole)
        return grid->gCellFont;
    const QBrush& b = role == Qt::BackgroundRole ? grid->gCellBack : grid->gCellFore[iCol];
    // An unset shared brush gives an empty value, which leaves the colour to the view's default.
    return b.style() != Qt::NoBrush ? QVariant(b) : QVariant();
}

void objGridItem::setData(int role, const QVariant& value)
{
    // The flag is raised before the value is stored, because storing notifies the table, and a
    // read at that moment must already find the cell's own value.
    if (role == Qt::FontRole)
        bFont = true;
    else if (role == Qt::BackgroundRole)
        bBack = true;
    else if (role == Qt::ForegroundRole)
        bFore = true;
    QTableWidgetItem::setData(role, value);
}

void objGridItem::fTint()
{
    // The own values are emptied rather than removed; the flags say they no longer count.
    if (bBack)
        QTableWidgetItem::setData(Qt::BackgroundRole, QVariant());
    if (bFore)
        QTableWidgetItem::setData(Qt::ForegroundRole, QVariant());
    bBack = bFore = false;
    bTint = true;
}

void objGridItem::fKeepFont()
{
    // Copies the font the cell shows now into the cell, so that a later change of the grid's font
    // passes it by.
    if (!bFont)
        setData(Qt::FontRole, data(Qt::FontRole));
}

void objGridItem::fDropFont()
{
    // Undoes fKeepFont or a font set directly: the cell follows the grid's font again.
    if (bFont)
        QTableWidgetItem::setData(Qt::FontRole, QVariant());
    bFont = false;
}
