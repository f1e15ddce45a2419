#include "Zelto_diaSkin.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QStringList>

namespace {

// The whole desktop; the full-screen window covers it, so frames are kept inside it.
QRect fDesk()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->virtualGeometry() : QRect();
}

QString fFami() { return QApplication::font().family(); }

QPoint fGlob(const QMouseEvent* e) { return e->globalPosition().toPoint(); }

} // namespace

int fCalcPosX(int iWidt)
{
    return (fDesk().width() - iWidt) / 2;
}

int fCalcPosY(int iHeig, QFrame* parMen)
{
    const int m = fDesk().height() / 2;
    if (!parMen) // no control bar to lean on: centre vertically
        return (fDesk().height() - iHeig) / 2;
    const QRect b = parMen->frameGeometry();
    if (b.y() > m)
        return b.y() - iHeig;
    return b.y() + b.height();
}

QString fStylFram()
{
    return "font:normal 11px " + fFami()
        + ";background-color:#151515;color:#ffffff;border:1px solid #0055aa;border-radius:3px;";
}

QString fStylTitl()
{
    return "font:bold;color:#0055aa;padding-left:10px;";
}

QString fStylClos()
{
    return "QToolButton {image:url(:/Imag/Zelto_clos.png);border:none;background-color:transparent;} "
           "QToolButton:hover {image:url(:/Imag/Zelto_clos_over.png);background-color:transparent;}";
}

void fKeyForward(QWidget* pTarget, const QKeyEvent* e)
{
    if (!pTarget)
        return;
    // A clean copy: the receiver decides on key and modifiers only.
    QKeyEvent k(QEvent::KeyPress, e->key(), e->modifiers(), QString(), false, 1);
    QCoreApplication::sendEvent(pTarget, &k);
}

// ---------------------------------------------------------------------------------------------
// rowSkin

rowSkin::rowSkin(QWidget* parent, int pWidt, int pHeig) : QFrame(parent)
{
    parWin = parent;
    iW = pWidt;
    iH = pHeig;
    iX = 1;
    iY = 1;
    const QRect d = fDesk();
    iPr = d.width() - 1;
    iPb = d.height() - 1;
    iPm = d.height() / 2;

    setStyleSheet("border:none;border-radius:0px;");
    setContentsMargins(0, 0, 0, 0);
    const QPixmap curs(":/Imag/Zelto_curH.png");
    if (!curs.isNull()) // hot spot at the centre of the image
        setCursor(QCursor(curs));
    setGeometry(1, 1, pWidt, pHeig);
    show();
    raise();
}

void rowSkin::mousePressEvent(QMouseEvent* e)
{
    const QPoint g = fGlob(e);
    iCx = g.x();
    iCy = g.y();
}

void rowSkin::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint g = fGlob(e);
    int jX = iX + (g.x() - iCx);
    if (jX <= 0)
        jX = 1;
    if (jX > iPr - iW)
        jX = iPr - iW;
    int jY = iY + (g.y() - iCy);
    if (jY <= 0)
        jY = 1;
    if (jY > iPb - iH)
        jY = iPb - iH;
    iX = jX;
    iY = jY;
    move(iX, iY);
    iCx = g.x();
    iCy = g.y();
    emit sMoved();
}

void rowSkin::keyPressEvent(QKeyEvent* e)
{
    fKeyForward(parWin, e);
}

// ---------------------------------------------------------------------------------------------
// menuSkin

menuSkin::menuSkin(QWidget* parent, int pWidt, int pHeig, int pLefx, int pTopy) : QFrame(parent)
{
    parWin = parent;
    // The parent covers the screen; its size gives the limits.
    const QSize s = parent ? parent->size() : fDesk().size();
    iPr = s.width() - 1;
    iPb = s.height() - 1;
    iPm = s.height() / 2;
    iW = pWidt;
    iH = pHeig;
    iX = pLefx == -1 ? (s.width() - pWidt) / 2 : pLefx;
    iY = pTopy == -1 ? s.height() - pHeig - 1 : pTopy;
    bLink = false;

    setStyleSheet("background-color:#101010;color:#ffffff;border:none;");
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::ArrowCursor);
    setGeometry(iX, iY, pWidt, pHeig);
    setFocusPolicy(Qt::NoFocus);
    show();
    raise();
}

void menuSkin::mousePressEvent(QMouseEvent* e)
{
    const QPoint g = fGlob(e);
    iCx = g.x();
    iCy = g.y();
    raise();
    setFocus();
}

void menuSkin::mouseMoveEvent(QMouseEvent* e)
{
    if (bLink) // bound to the grid: the grid frame moves the bar
        return;
    const QPoint g = fGlob(e);
    int jX = iX + (g.x() - iCx);
    if (jX <= 0)
        jX = 1;
    if (jX > iPr - iW)
        jX = iPr - iW;
    int jY = iY + (g.y() - iCy);
    if (jY <= 0)
        jY = 1;
    if (jY > iPb - iH)
        jY = iPb - iH;
    iX = jX;
    iY = jY;
    move(iX, iY);
    iCx = g.x();
    iCy = g.y();
    emit sMoved();
}

void menuSkin::keyPressEvent(QKeyEvent* e)
{
    fKeyForward(parWin, e);
}

// ---------------------------------------------------------------------------------------------
// diaSkin

int diaSkin::iM = 0;

diaSkin::diaSkin(QWidget* parent, QFrame* menu, QString pTitl, int pWidt, int pHeig, int pLefx, int pTopy)
    : QFrame(parent)
{
    parWin = parent;
    parMen = menu;
    const QRect d = fDesk();
    iPr = d.width() - 1;
    iPb = d.height() - 1;
    iPm = d.height() / 2;
    const int x = pLefx == -1 ? fCalcPosX(pWidt) : pLefx;
    const int y = pTopy == -1 ? fCalcPosY(pHeig, menu) : pTopy;

    setStyleSheet(fStylFram());
    setMinimumSize(pWidt, pHeig);
    setMaximumSize(pWidt, pHeig);
    setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::ArrowCursor);
    setGeometry(x, y, pWidt, pHeig);

    labTitl = new QLabel(pTitl, this);
    labTitl->setStyleSheet(fStylTitl());
    labTitl->setMinimumSize(pWidt, 30);
    labTitl->move(0, 0);

    auto* butClos = new QToolButton(this);
    butClos->setStyleSheet(fStylClos());
    butClos->setContentsMargins(0, 0, 0, 0);
    butClos->setGeometry(pWidt - 22, 7, 16, 16);
    butClos->setAutoRepeat(false);
    connect(butClos, &QToolButton::clicked, this, &diaSkin::fGridClos);

    hide();
}

void diaSkin::fRePosi()
{
    const QRect f = frameGeometry();
    move(fCalcPosX(f.width()), fCalcPosY(f.height(), parMen));
}

void diaSkin::fGridClos()
{
    // The owner hears of it while the panel is still on screen.
    emit sClosed();
    close();
}

void diaSkin::mousePressEvent(QMouseEvent* e)
{
    const QPoint g = fGlob(e);
    iCx = g.x();
    iCy = g.y();
    raise();
    setFocus();
}

void diaSkin::mouseMoveEvent(QMouseEvent* e)
{
    // Only every second move is carried out; the skipped one's distance is in the next.
    ++iM;
    if (iM % 2 == 1)
        return;
    const QPoint g = fGlob(e);
    const QRect f = frameGeometry();
    int nFx = f.x() + (g.x() - iCx);
    if (nFx <= 0)
        nFx = 1;
    if (nFx > iPr - f.width())
        nFx = iPr - f.width();
    int nFy = f.y() + (g.y() - iCy);
    if (nFy <= 0)
        nFy = 1;
    if (nFy > iPb - f.height())
        nFy = iPb - f.height();
    move(nFx, nFy);
    iCx = g.x();
    iCy = g.y();
    iM = 0;
}

void diaSkin::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        fGridClos();
        return;
    }
    fKeyForward(parWin, e);
}

// ---------------------------------------------------------------------------------------------
// grpSkin

grpSkin::grpSkin(QWidget* parent, int pWidt, int pHeig, int pLefx, int pTopy) : QFrame(parent)
{
    setStyleSheet("background-color:#222222;color:#ffffff;border:1px solid #222222;border-radius:3px;");
    setMinimumSize(pWidt, pHeig);
    setMaximumSize(pWidt, pHeig);
    setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::ArrowCursor);
    setGeometry(pLefx, pTopy, pWidt, pHeig);
    show();
}

// ---------------------------------------------------------------------------------------------
// messSkin

messSkin::messSkin() = default;

bool messSkin::fMess(QWidget* parent, QFrame* menu, QString sMess, QString sBut1, QString sBut2)
{
    parWin = parent;
    parMen = menu;
    QApplication::beep();

    const QStringList parts = sMess.split('|');
    QString sLine = parts.value(0).trimmed();
    QString sText = sLine;
    int iHeig = 18;
    qsizetype iChar = sLine.length();
    for (int i = 1; i < parts.size() && i < 5; ++i) {
        const QString p = parts.at(i).trimmed();
        iHeig += 18;
        sText += '\n' + p;
        if (p.length() > iChar) { // the first of equally long lines wins
            iChar = p.length();
            sLine = p;
        }
    }

    const QString fami = fFami();
    const QFontMetrics fm(QFont(fami, 11, QFont::Normal));
    int lW = int(fm.horizontalAdvance(sLine) / 1.25);
    if (lW % 2 == 1)
        ++lW;
    const int iW = qMax(lW + 20, 180);
    const int iH = iHeig + 50;

    setParent(parent, Qt::Window | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(iW, iH);
    setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::ArrowCursor);
    setStyleSheet(
        "QDialog {font:normal 11px " + fami
        + ";color:#000000;background-color:#151515;border:1px solid #33ff33;border-radius:3px;}"
        + "QLabel {font:normal 11px " + fami
        + ";color:#000000;background-color:#33ff33;border:none;text-align:left;padding-left:5px;}"
        + "QPushButton {font:normal 11px " + fami
        + ";height:20px;;width:70px;background-color:#202020;color:#ffffff;border:1px solid #555555;"
          "border-radius:3px;text-align:left;padding-left:2px;}"
        + "QPushButton:hover {border-color:#cccccc;}");

    auto* labBack = new QLabel(this); // paints the whole box green inside its border
    labBack->setGeometry(1, 1, iW - 2, iH - 2);

    labMess = new QLabel(this);
    labMess->setTextFormat(Qt::PlainText);
    labMess->setText(sText);
    labMess->setGeometry((iW - lW) / 2, 10, lW, iHeig);

    bY = new QPushButton(QIcon(":/Imag/Zelto_okok.png"), sBut1, this);
    bY->setIconSize(QSize(16, 16));
    bY->resize(70, 20);
    bY->move(sBut2.isEmpty() ? iW / 2 - 35 : iW / 2 - 80, iH - 30);
    bY->setFocus();
    connect(bY, &QPushButton::clicked, this, &messSkin::fButY);

    if (!sBut2.isEmpty()) {
        bN = new QPushButton(QIcon(":/Imag/Zelto_canc.png"), sBut2, this);
        bN->setIconSize(QSize(16, 16));
        bN->resize(70, 20);
        bN->move(iW / 2 + 7, iH - 30);
        // Return and Space answer with the second button: the safe answer.
        bN->setFocus();
        connect(bN, &QPushButton::clicked, this, &messSkin::fButN);
    }

    move(fCalcPosX(iW), fCalcPosY(iH, menu));
    exec();
    return bOk;
}

void messSkin::fButY()
{
    bOk = true;
    close();
}

void messSkin::fButN()
{
    bOk = false;
    close();
}
