#include "Zelto_diaSkin.h"
#include "Zelto_path.h"
#include "Zelto_desk.h"

#include <QApplication>
#include <QColorDialog>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QAbstractItemView>
#include <algorithm>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QTableView>
#include <QTimer>
#include <QTextEdit>
#include <QTreeView>

namespace {

// The whole desktop; the full-screen window covers it, so frames are kept inside it.
QRect fDesk()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->virtualGeometry() : QRect();
}

QString fFami() { return QApplication::font().family(); }

QPoint fGlob(const QMouseEvent* e) { return e->globalPosition().toPoint(); }

// The halved drag of panels and pickers: only every second move is carried out (iM counts them,
// one counter per class); a skipped move's distance is carried into the next one.
// Where a dragged frame goes when the pointer is at g: it follows the pointer's movement since
// (iCx, iCy), kept 1 px from the left and top edges and within iPr, iPb with its far edges.
QPoint fDragDest(const QWidget* f, QPoint g, int iCx, int iCy, int iPr, int iPb)
{
    const QRect r = f->frameGeometry();
    int nFx = r.x() + (g.x() - iCx);
    if (nFx <= 0)
        nFx = 1;
    if (nFx > iPr - r.width())
        nFx = iPr - r.width();
    int nFy = r.y() + (g.y() - iCy);
    if (nFy <= 0)
        nFy = 1;
    if (nFy > iPb - r.height())
        nFy = iPb - r.height();
    return QPoint(nFx, nFy);
}

void fDragHalf(QWidget* f, const QMouseEvent* e, int& iM, int& iCx, int& iCy, int iPr, int iPb)
{
    ++iM;
    if (iM % 2 == 1)
        return;
    const QPoint g = fGlob(e);
    f->move(fDragDest(f, g, iCx, iCy, iPr, iPb));
    iCx = g.x();
    iCy = g.y();
    iM = 0;
}

// Press on a panel or picker: remember the pointer, come to the front, take the keys.
void fDragPres(QWidget* f, const QMouseEvent* e, int& iCx, int& iCy)
{
    const QPoint g = fGlob(e);
    iCx = g.x();
    iCy = g.y();
    f->raise();
    f->setFocus();
}

// ---- pickers

const QString sPickConf = QStringLiteral("Confirm");
const QString sPickCanc = QStringLiteral("Cancel");
const QString sPickButt = QStringLiteral(
    "height:20px;width:70px;background-color:#151515;color:#ffffff;border:1px solid #0055aa;"
    "border-radius:3px;text-align:left;padding-left:2px;");

} // namespace

labKeep::labKeep(const QString& sText, QObject* parent) : QObject(parent), sKeep(sText) {}

bool labKeep::eventFilter(QObject* o, QEvent* e)
{
    // Before the button is drawn, whatever renamed it since.
    if (e->type() == QEvent::Paint || e->type() == QEvent::Show)
        if (auto* b = qobject_cast<QAbstractButton*>(o); b && b->text() != sKeep)
            b->setText(sKeep);
    return false;
}

namespace {

// The common part of a picker frame: placement against the bar, fixed size, style, title bar and
// close cross (returned, for the owner class to connect).
QToolButton* fPickFram(QFrame* f, QFrame* menu, const QString& pTitl, int iW, int iH, const QString& sStyl)
{
    f->setGeometry(fCalcPosX(iW, menu), fCalcPosY(iH, menu), iW, iH);
    f->setFixedSize(iW, iH);
    f->setStyleSheet(sStyl);
    f->setContentsMargins(0, 0, 0, 0);
    f->setCursor(Qt::ArrowCursor);

    auto* labTitl = new QLabel(pTitl, f);
    labTitl->setStyleSheet(fStylTitl());
    labTitl->setMinimumSize(iW, 30);
    labTitl->move(0, 0);

    auto* butClos = new QToolButton(f);
    butClos->setStyleSheet(fStylClos());
    butClos->setContentsMargins(0, 0, 0, 0);
    butClos->setGeometry(iW - 22, 7, 16, 16);
    butClos->setAutoRepeat(false);
    return butClos;
}

// Drag of a frame that keeps its own position: 1 px from the left and top edges at the least, its
// far edge at the right and bottom limits at the most.
void fDragKeep(QFrame* f, const QMouseEvent* e, int& iX, int& iY, int iW, int iH, int& iCx, int& iCy, int iPr,
               int iPb)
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
    f->move(iX, iY);
    iCx = g.x();
    iCy = g.y();
}

// Grows a picker frame that is too small for its embedded dialog (the colour dialog of some Qt
// versions needs more than the frame's own size): otherwise its Confirm and Cancel buttons would lie
// outside the frame, out of the operator's reach. A frame that fits keeps its size.
void fPickFit(QFrame* f, QDialog* d, QFrame* menu, QToolButton* butClos)
{
    d->ensurePolished();
    const QSize need = d->sizeHint().expandedTo(d->minimumSizeHint());
    const int iW = qMax(f->width(), need.width() + 2);
    const int iH = qMax(f->height(), need.height() + 31);
    if (iW == f->width() && iH == f->height())
        return;
    f->setFixedSize(iW, iH);
    f->move(fCalcPosX(iW, menu), fCalcPosY(iH, menu));
    d->resize(iW - 2, iH - 31);
    butClos->move(iW - 22, 7);
    for (QLabel* l : f->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        l->setMinimumSize(iW, 30);
}

// The embedded dialog is drawn inside the frame, without a window frame of its own.
void fPickEmbe(QDialog* d)
{
    d->setWindowFlags(Qt::SubWindow);
    d->setCursor(Qt::ArrowCursor);
    d->move(1, 30);
}

// A button of the dialog's button box by its standard kind, else the first of its role.
QPushButton* fPickRole(QDialog* d, QDialogButtonBox::StandardButton eKind, QDialogButtonBox::ButtonRole eRole)
{
    auto* box = d->findChild<QDialogButtonBox*>();
    if (!box)
        return nullptr;
    if (QPushButton* b = box->button(eKind))
        return b;
    for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == eRole)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

void fPickButt(QPushButton* b, const QString& sText, const QString& sIcon, const QString& sStyl)
{
    if (!b)
        return;
    b->setText(sText);
    b->setIcon(QIcon(sIcon));
    b->setIconSize(QSize(16, 16));
    b->setStyleSheet(sStyl);
}

// Confirm on the accepting button, Cancel on the rejecting one.
void fPickConfCanc(QDialog* d, QDialogButtonBox::StandardButton eAcce, const QString& sStyl)
{
    fPickButt(fPickRole(d, eAcce, QDialogButtonBox::AcceptRole), sPickConf, ":/Imag/Zelto_okok.png", sStyl);
    fPickButt(fPickRole(d, QDialogButtonBox::Cancel, QDialogButtonBox::RejectRole), sPickCanc,
              ":/Imag/Zelto_canc.png", sStyl);
}

// The colour dialog's push buttons outside its button box are "add to custom colours" and "pick
// screen colour". They have no object names; they are told apart by Qt's own (translated) texts,
// and when the texts are unknown, the add button is the one that is not the pick button.
QPushButton* fColoAddi(QColorDialog* d)
{
    const auto* box = d->findChild<QDialogButtonBox*>();
    const QString sAddi = QColorDialog::tr("&Add to Custom Colors");
    const QString sPick = QColorDialog::tr("&Pick Screen Color");
    QList<QPushButton*> rest;
    for (QPushButton* b : d->findChildren<QPushButton*>()) {
        if (box && box->isAncestorOf(b))
            continue;
        if (b->text() == sAddi)
            return b;
        if (b->text() != sPick)
            rest << b;
    }
    return rest.size() == 1 ? rest.first() : nullptr;
}

} // namespace

int fButtWide(const QString& sText, const QFont& fFont, bool bIcon, int iMinW)
{
    // Where the theme's buttons start their text (border, left padding, the icon and its gap),
    // the text, the right border.
    const int need = QFontMetrics(fFont).horizontalAdvance(sText) + (bIcon ? 22 : 4);
    return qMax(iMinW, need);
}

void fDialFit(QDialog* d)
{
    if (!d)
        return;
    d->ensurePolished();
    const int oldW = d->width();
    QList<QPushButton*> butts;
    for (QPushButton* b : d->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (!b->text().isEmpty()) {
            b->ensurePolished();
            butts << b;
        }
    // How far right the dialog's texts and buttons reach (the title bar and backgrounds, which
    // span the dialog, aside).
    const auto widest = [d, oldW] {
        int right = 0;
        for (QWidget* c : d->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!c->isVisibleTo(d) || qobject_cast<QToolButton*>(c))
                continue;
            int r = c->geometry().right() + 1;
            if (auto* l = qobject_cast<QLabel*>(c)) {
                if (l->text().isEmpty() || l->width() >= oldW - 2)
                    continue;
                r = l->x() + qMax(l->width(), l->sizeHint().width());
            } else if (auto* a = qobject_cast<QAbstractButton*>(c); a && !qobject_cast<QPushButton*>(c)) {
                r = a->x() + qMax(a->width(), a->sizeHint().width());
            }
            right = qMax(right, r);
        }
        return right;
    };
    const int built = widest();
    // The right margin the dialog was built with, where it has one.
    const int margin = built <= oldW && built > oldW - 10 ? oldW - built : 10;

    // The rows of buttons (one or more at the same height) that stand in the middle of the dialog.
    QMap<int, QList<QPushButton*>> rows;
    for (QPushButton* b : butts)
        rows[b->y()] << b;
    QList<QList<QPushButton*>> mid;
    for (QList<QPushButton*>& row : rows) {
        std::sort(row.begin(), row.end(), [](QPushButton* p, QPushButton* q) { return p->x() < q->x(); });
        const int cx = (row.first()->x() + row.last()->geometry().right() + 1) / 2;
        if (qAbs(cx - oldW / 2) <= 2)
            mid << row;
    }
    int bw = 0;
    for (QPushButton* b : butts)
        bw = qMax(bw, fButtWide(b->text(), b->font(), !b->icon().isNull(), b->width()));
    bool wide = false;
    for (QPushButton* b : butts)
        wide = wide || b->width() < bw;
    if (wide)
        // Every button as wide as the widest needs; the style's limit goes too.
        for (QPushButton* b : butts) {
            // The style's widths are those of the contents, inside border and padding.
            b->setStyleSheet(QString("min-width:%1px;max-width:%1px;").arg(bw - 4));
            b->ensurePolished();
            b->resize(bw, b->height());
        }
    int need = qMax(oldW, widest() + margin);
    for (const QList<QPushButton*>& row : mid)
        need = qMax(need, int(row.size()) * bw + int(row.size() - 1) * 14 + 2 * margin);
    // The title, with its padding and room for the close cross.
    for (QLabel* t : d->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (t->y() == 0 && t->width() >= oldW - 2 && !t->text().isEmpty())
            need = qMax(need, t->fontMetrics().horizontalAdvance(t->text()) + 40);
    if (!wide && need <= oldW)
        return;
    const int delta = need - oldW;
    if (delta > 0) {
        const bool centred = qAbs(d->x() - fCalcPosX(oldW)) <= 1;
        d->setMinimumWidth(need);
        d->setMaximumWidth(need);
        d->resize(need, d->height());
        for (QWidget* c : d->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (auto* l = qobject_cast<QLabel*>(c); l && l->width() >= oldW - 2) {
                l->setMinimumWidth(l->minimumWidth() + delta);
                l->resize(l->width() + delta, l->height());
            } else if (qobject_cast<QToolButton*>(c)) {
                c->move(c->x() + delta, c->y()); // the close cross stays in the corner
            }
        }
        d->move(centred ? fCalcPosX(need) : d->x() - delta, d->y());
    }
    // The middle rows again around the middle, with their gaps.
    for (const QList<QPushButton*>& row : mid) {
        const int gap = row.size() > 1 ? 14 : 0;
        const int total = int(row.size()) * bw + int(row.size() - 1) * gap;
        int x = need / 2 - total / 2;
        for (QPushButton* b : row) {
            b->move(x, b->y());
            x += bw + gap;
        }
    }
}

void fFileCols(QFileDialog* d)
{
    auto* tree = d ? d->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
    if (!tree)
        return;
    // The dialog sizes its columns once, for sample texts in its own font; the theme's fonts and
    // this system's dates and units come out wider and would be cut short.
    QHeaderView* head = tree->header();
    head->setStretchLastSection(false);
    head->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < head->count(); ++c)
        head->setSectionResizeMode(c, QHeaderView::ResizeToContents);
}

int fDialExec(QDialog* d)
{
    // Window managers (and an X server without one) hand the keyboard to no window when a dialog
    // closes: the window that was active gets it back, with its own focus widget, the grid say.
    QWidget* owner = d->parentWidget() ? d->parentWidget()->window() : nullptr;
    QPointer<QWidget> back = QApplication::activeWindow();
    if (!back)
        back = owner;
    QPointer<QWidget> focus = back ? back->focusWidget() : nullptr;
    // A frame kept above the other windows takes its dialogs into that layer, or they would open
    // behind it.
    if (owner && (owner->windowFlags() & Qt::WindowStaysOnTopHint))
        d->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Shown, the dialog stays in front of the frame on every monitor.
    if (owner)
        QTimer::singleShot(0, d, [d, owner] { fDeskOver(d, owner->window()); });
    const int r = d->exec();
    if (back && back->isVisible()) {
        back->activateWindow();
        if (focus && focus->isVisible())
            focus->setFocus();
    }
    return r;
}

QList<QRect> fCalcMons(const QWidget* pWind)
{
    QList<QRect> out;
    const QList<QRect> mons = fDeskMons();
    if (mons.size() < 2 || !pWind)
        return out;
    for (const QRect& m : mons)
        out << QRect(pWind->mapFromGlobal(m.topLeft()), m.size());
    return out;
}

bool fCalcMoni(const QWidget* pWind, QPoint p, QRect& r)
{
    const QList<QRect> mons = fCalcMons(pWind);
    if (mons.isEmpty())
        return false;
    // The distance from p to a monitor, zero inside it.
    const auto dist = [p](const QRect& m) {
        const int dx = qMax(0, qMax(m.left() - p.x(), p.x() - m.right()));
        const int dy = qMax(0, qMax(m.top() - p.y(), p.y() - m.bottom()));
        return qint64(dx) * dx + qint64(dy) * dy;
    };
    r = mons.first();
    for (const QRect& m : mons)
        if (dist(m) < dist(r))
            r = m;
    return true;
}

bool fCalcMoniMenu(const QFrame* parMen, QRect& r)
{
    return parMen && fCalcMoni(parMen->parentWidget(), parMen->frameGeometry().center(), r);
}

int fCalcPosX(int iWidt, const QFrame* parMen)
{
    QRect m;
    if (fCalcMoniMenu(parMen, m))
        return m.x() + (m.width() - iWidt) / 2;
    return (fDesk().width() - iWidt) / 2;
}

int fCalcPosY(int iHeig, QFrame* parMen)
{
    if (!parMen) // no control bar to lean on: centre vertically
        return (fDesk().height() - iHeig) / 2;
    // The middle of the bar's monitor: a shorter monitor beside a taller one has its own.
    QRect mon;
    const int m = fCalcMoniMenu(parMen, mon) ? mon.y() + mon.height() / 2 : fDesk().height() / 2;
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

QString fStylTips(const QString& sWidg)
{
    const QString tips = "QToolTip {font:normal 11px " + fFami()
        + ";background-color:#33ff33;color:#000000;border-style:outset;border:1px solid #33ff33;padding:0px;}";
    if (sWidg.isEmpty())
        return tips;
    // A tooltip is styled by the sheets of the widget that shows it and of that widget's parents,
    // and these outrank the application's sheet: their colours would paint it. The rule beside the
    // widget's own declarations outranks both. Declarations without a selector are a rule for
    // every widget; next to another rule they need the selector written out.
    return (sWidg.contains('{') ? sWidg : "* {" + sWidg + "}") + tips;
}

QString fStylFocu()
{
    // Shown at once, not only after the first Tab as the style's own focus frame is: the radio
    // buttons of the dialogs carry their own colours, so theirs is an outline.
    return "QPushButton:focus {color:#33ff33;border-color:#ffffff;}"
           "QRadioButton:focus {outline:1px solid #33ff33;}";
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
    fDragKeep(this, e, iX, iY, iW, iH, iCx, iCy, iPr, iPb);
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
    fDragKeep(this, e, iX, iY, iW, iH, iCx, iCy, iPr, iPb);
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
    const int x = pLefx == -1 ? fCalcPosX(pWidt, menu) : pLefx;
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

void diaSkin::fReWidt(int pWidt)
{
    const int old = width();
    if (pWidt == old)
        return;
    setMinimumWidth(pWidt);
    setMaximumWidth(pWidt);
    const int x = qBound(0, this->x(), qMax(0, iPr + 1 - pWidt));
    setGeometry(x, y(), pWidt, height());
    labTitl->setMinimumWidth(pWidt);
    labTitl->resize(pWidt, labTitl->height());
    for (QToolButton* b : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->x() == old - 22)
            b->move(pWidt - 22, b->y());
}

void diaSkin::fRePosi()
{
    const QRect f = frameGeometry();
    move(fCalcPosX(f.width(), parMen), fCalcPosY(f.height(), parMen));
}

void diaSkin::fGridClos()
{
    // The owner hears of it while the panel is still on screen.
    emit sClosed();
    close();
}

void diaSkin::mousePressEvent(QMouseEvent* e)
{
    fDragPres(this, e, iCx, iCy);
}

void diaSkin::mouseMoveEvent(QMouseEvent* e)
{
    fDragHalf(this, e, iM, iCx, iCy, iPr, iPb);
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
    // The label's own font, with its padding, decides where the measure above falls short: short
    // lines, a line of wide letters beside a longer one of narrow letters, a long language.
    QFont fLabe(fami);
    fLabe.setPixelSize(11);
    const QFontMetrics fmLabe(fLabe);
    for (const QString& line : sText.split('\n'))
        if (int need = fmLabe.horizontalAdvance(line) + 8; need > lW)
            lW = need + need % 2;
    // Both buttons as wide as the longer text needs, 70 at least.
    int bW = fButtWide(sBut1, fLabe, true);
    if (!sBut2.isEmpty())
        bW = qMax(bW, fButtWide(sBut2, fLabe, true));
    const int iW = std::max({lW + 20, 180, sBut2.isEmpty() ? bW + 20 : 2 * bW + 17 + 20});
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
        + "QPushButton:hover {border-color:#cccccc;}" + fStylFocu());

    auto* labBack = new QLabel(this); // paints the whole box green inside its border
    labBack->setGeometry(1, 1, iW - 2, iH - 2);

    labMess = new QLabel(this);
    labMess->setTextFormat(Qt::PlainText);
    labMess->setText(sText);
    labMess->setGeometry((iW - lW) / 2, 10, lW, iHeig);

    bY = new QPushButton(QIcon(":/Imag/Zelto_okok.png"), sBut1, this);
    bY->setIconSize(QSize(16, 16));
    if (bW > 70)
        bY->setStyleSheet(QString("width:%1px;").arg(bW));
    bY->resize(bW, 20);
    bY->move(sBut2.isEmpty() ? iW / 2 - bW / 2 : iW / 2 - 10 - bW, iH - 30);
    bY->setFocus();
    connect(bY, &QPushButton::clicked, this, &messSkin::fButY);

    if (!sBut2.isEmpty()) {
        bN = new QPushButton(QIcon(":/Imag/Zelto_canc.png"), sBut2, this);
        bN->setIconSize(QSize(16, 16));
        if (bW > 70)
            bN->setStyleSheet(QString("width:%1px;").arg(bW));
        bN->resize(bW, 20);
        bN->move(iW / 2 + 7, iH - 30);
        // Return and Space answer with the second button: the safe answer.
        bN->setFocus();
        connect(bN, &QPushButton::clicked, this, &messSkin::fButN);
    }

    move(fCalcPosX(iW, menu), fCalcPosY(iH, menu));
    fDialExec(this);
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

// ---------------------------------------------------------------------------------------------
// diaColoSkin

int diaColoSkin::iM = 0;

diaColoSkin::diaColoSkin(QWidget* parent, QFrame* menu, QString pTitl, QString pColo) : QFrame(parent)
{
    parWin = parent;
    parMen = menu;
    const QRect d = fDesk();
    iPr = d.width() - 1;
    iPb = d.height() - 1;
    iPm = d.height() / 2;
    QToolButton* butClos = fPickFram(this, menu, pTitl, 500, 380, fStylFram());
    connect(butClos, &QToolButton::clicked, this, &diaColoSkin::fGridClos);

    diaColo = new QColorDialog(this);
    fPickEmbe(diaColo);
    diaColo->setOption(QColorDialog::DontUseNativeDialog);
    diaColo->setCurrentColor(QColor(pColo));
    connect(diaColo, &QColorDialog::colorSelected, this, &diaColoSkin::fColorGet);
    connect(diaColo, &QColorDialog::rejected, this, &diaColoSkin::fGridClos);

    if (QPushButton* b = fColoAddi(diaColo)) {
        b->setText("Add to custom");
        b->setIcon(QIcon());
        b->setIconSize(QSize(0, 0));
        b->setStyleSheet("height:20px;width:90px;background-color:#151515;color:#555555;border:none;padding-left:2px;");
    }
    fPickConfCanc(diaColo, QDialogButtonBox::Ok, sPickButt);

    diaColo->setStyleSheet(
        "QColorDialog {background-color:#151515;border:none;}"
        "QWidget {border:none;}"
        "QLabel {background-color:#151515;}"
        "QSpinBox {height:24px;color:#ffffff;border:1px solid #777777;background-color:#eeeeee;color:#000000;}"
        "QFocusFrame {border:1px solid #eeeeee;}");
    fPickFit(this, diaColo, menu, butClos);

    diaColo->show();
    show();
    setFocus();
}

void diaColoSkin::fColorGet(QColor c)
{
    if (bDone)
        return;
    bDone = true;
    diaColo->close();
    close();
    emit sColorGet(c);
}

void diaColoSkin::fGridClos()
{
    if (bDone)
        return;
    bDone = true;
    diaColo->close();
    close();
    emit sClosed();
}

void diaColoSkin::mousePressEvent(QMouseEvent* e)
{
    fDragPres(this, e, iCx, iCy);
}

void diaColoSkin::mouseMoveEvent(QMouseEvent* e)
{
    fDragHalf(this, e, iM, iCx, iCy, iPr, iPb);
}

void diaColoSkin::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        fGridClos();
        return;
    }
    fKeyForward(parWin, e);
}

// ---------------------------------------------------------------------------------------------
// diaFontSkin

int diaFontSkin::iM = 0;

diaFontSkin::diaFontSkin(QWidget* parent, QFrame* menu, QString pTitl, QFont pFont) : QFrame(parent)
{
    parWin = parent;
    parMen = menu;
    const QRect d = fDesk();
    iPr = d.width() - 1;
    iPb = d.height() - 1;
    iPm = d.height() / 2;
    QToolButton* butClos = fPickFram(this, menu, pTitl, 505, 395,
        "background-color:#151515;color:#ffffff;border:1px solid #0055aa;border-radius:3px;");
    connect(butClos, &QToolButton::clicked, this, &diaFontSkin::fGridClos);

    diaFont = new QFontDialog(this);
    fPickEmbe(diaFont);
    diaFont->setOption(QFontDialog::DontUseNativeDialog);
    diaFont->setSizeGripEnabled(false);
    diaFont->setCurrentFont(pFont);
    connect(diaFont, &QFontDialog::fontSelected, this, &diaFontSkin::fFontGet);
    connect(diaFont, &QFontDialog::rejected, this, &diaFontSkin::fGridClos);

    const QString F = fFami();
    fPickConfCanc(diaFont, QDialogButtonBox::Ok, "font:normal 11px " + F + ";" + sPickButt);

    diaFont->setStyleSheet(
        "QFontDialog {background-color:#151515;border:none;}"
        "QWidget {border:none;}"
        "QLabel {font:normal 11px " + F + ";background-color:#151515;}"
        "QGroupBox {margin-top:7px;border:1px solid #555555;}"
        "QGroupBox::title {font:normal 11px " + F
        + ";subcontrol-origin:margin;subcontrol-position:top left;border:none;}"
          "QComboBox {font:normal 11px " + F + ";background-color:#cccccc;color:#000000;border:none;}"
        "QComboBox:editable {background-color:#aaaaaa;color:#000000;border:1px solid #555555;}"
        "QComboBox:!editable {background-color:#aaaaaa;color:#000000;border:none;}"
        "QComboBox QAbstractItemView {selection-background-color:#aaaaaa;color:#000000;border:none;}"
        "QAbstractScrollArea {font:normal 11px " + F
        + ";background-color:#cccccc;color:#000000;border:1px solid #aaaaaa;}"
          "QLineEdit {background-color:#aaaaaa;color:#000000;border:none;selection-background-color:#0055aa;"
          "selection-color:#000000;}");

    diaFont->show();
    show();
    setFocus();
}

void diaFontSkin::fFontGet(QFont f)
{
    if (bDone)
        return;
    bDone = true;
    diaFont->close();
    close();
    emit sFontGet(f);
}

void diaFontSkin::fGridClos()
{
    if (bDone)
        return;
    bDone = true;
    diaFont->close();
    close();
    emit sClosed();
}

void diaFontSkin::mousePressEvent(QMouseEvent* e)
{
    fDragPres(this, e, iCx, iCy);
}

void diaFontSkin::mouseMoveEvent(QMouseEvent* e)
{
    fDragHalf(this, e, iM, iCx, iCy, iPr, iPb);
}

void diaFontSkin::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        fGridClos();
        return;
    }
    fKeyForward(parWin, e);
}

// ---------------------------------------------------------------------------------------------
// diaFileSkin

int diaFileSkin::iM = 0;

diaFileSkin::diaFileSkin(QWidget* parent, QFrame* menu, QString pTitl, QString pFold, QString pFile,
                         QString pType)
    : QFrame(parent)
{
    parWin = parent;
    parMen = menu;
    const QRect d = fDesk();
    iPr = d.width() - 1;
    iPb = d.height() - 1;
    iPm = d.height() / 2;
    // Built anew for every opening: the closed picker frees itself.
    setAttribute(Qt::WA_DeleteOnClose);
    QToolButton* butClos = fPickFram(this, menu, pTitl, 642, 307, fStylFram());
    connect(butClos, &QToolButton::clicked, this, &diaFileSkin::fGridClos);

    diaFile = new QFileDialog(this, QString(), QString(), "Supported (*.srt *.txt)");
    fPickEmbe(diaFile);
    diaFile->setOption(QFileDialog::DontUseNativeDialog);
    diaFile->setSizeGripEnabled(false);
    diaFile->setFileMode(QFileDialog::ExistingFile);
    diaFile->setViewMode(QFileDialog::Detail);
    diaFile->setAcceptMode(QFileDialog::AcceptOpen);
    diaFile->setFixedHeight(276);
    diaFile->setLabelText(QFileDialog::LookIn, pFold);
    diaFile->setLabelText(QFileDialog::FileName, pFile);
    diaFile->setLabelText(QFileDialog::FileType, pType);
    // The buttons read as in every other picker; the dialog's own captions would bring back its
    // "&Open" and a second language beside the English interface.
    diaFile->setLabelText(QFileDialog::Accept, sPickConf);
    diaFile->setLabelText(QFileDialog::Reject, sPickCanc);
    connect(diaFile, &QFileDialog::fileSelected, this, &diaFileSkin::fFileGet);
    connect(diaFile, &QFileDialog::rejected, this, &diaFileSkin::fGridClos);

    fPickConfCanc(diaFile, QDialogButtonBox::Open, sPickButt);
    // The dialog renames its accept button to "&Open" while a folder is selected: keep "Confirm".
    if (QPushButton* conf = fPickRole(diaFile, QDialogButtonBox::Open, QDialogButtonBox::AcceptRole))
        conf->installEventFilter(new labKeep(sPickConf, conf));

    // A path typed into File is taken here, not by the dialog's own rules, which resolve it
    // against their list and its completer and can land in "/" or empty the field for good.
    ediFile = diaFile->findChild<QLineEdit*>("fileNameEdit");
    if (auto* box = diaFile->findChild<QDialogButtonBox*>()) {
        QObject::disconnect(box, SIGNAL(accepted()), diaFile, SLOT(accept()));
        connect(box, &QDialogButtonBox::accepted, this, &diaFileSkin::fFileTake);
    }
    if (ediFile) {
        QObject::disconnect(ediFile, nullptr, diaFile, SLOT(accept()));
        connect(ediFile, &QLineEdit::returnPressed, this, &diaFileSkin::fFileTake);
        connect(ediFile, &QLineEdit::textEdited, this, [this](const QString& t) { sTyped = t; });
    }

    diaFile->setStyleSheet(
        "QFileDialog {background-color:#151515;border:none;}"
        "QWidget {border:none;}"
        "QLabel {background-color:#151515;border:none;}"
        "QComboBox {background-color:#cccccc;color:#000000;border:none;}"
        "QComboBox:editable {background-color:#aaaaaa;color:#000000;border:1px solid #555555;}"
        "QComboBox:!editable {background-color:#aaaaaa;color:#000000;border:none;}"
        "QComboBox QAbstractItemView {selection-background-color:#aaaaaa;color:#000000;border:none;}"
        "QHeaderView::section:horizontal {background-color:#aaaaaa;color:#000000;border:none;}"
        "QAbstractScrollArea {background-color:#cccccc;color:#000000;border:1px solid #aaaaaa;}"
        "QLineEdit {background-color:#aaaaaa;color:#000000;border:none;selection-background-color:#0055aa;"
        "selection-color:#000000;}");
    fFileCols(diaFile);

    diaFile->show();
    show();
    // The operator can type a path at once; every key File does not use still reaches the show.
    if (ediFile)
        ediFile->setFocus();
    else
        setFocus();
}

void diaFileSkin::fFileTake()
{
    if (bDone || !ediFile)
        return;
    if (QCompleter* c = ediFile->completer())
        c->popup()->hide();
    // What File shows now (a name picked in the list lands there), else what the operator typed
    // (the dialog shortens a typed path to its file name when it finds the file in its list, even
    // while another folder is shown), else the list's own choice.
    const QStringList tries = {ediFile->text(), sTyped, diaFile->selectedFiles().value(0)};
    for (QString sText : tries) {
        sText = QDir::fromNativeSeparators(sText.trimmed());
        if (sText.isEmpty())
            continue;
        if (sText == "~" || sText.startsWith("~/"))
            sText = QDir::homePath() + sText.mid(1);
        const QFileInfo fi(QDir(diaFile->directory()).absoluteFilePath(sText));
        if (fi.isDir()) {
            diaFile->setDirectory(fi.absoluteFilePath());
            ediFile->clear();
            sTyped.clear();
            return;
        }
        const QString sSuff = fi.suffix().toLower();
        if (fi.isFile() && (sSuff == "srt" || sSuff == "txt")) {
            fFileGet(QDir::cleanPath(fi.absoluteFilePath()));
            return;
        }
    }
    // A name that is no UTF-8 is in no list of the dialog (Qt leaves such names out): typed as
    // the program shows it, it opens.
    for (QString sText : tries) {
        sText = QDir::fromNativeSeparators(sText.trimmed());
        if (sText.isEmpty() || sText.endsWith(u'/'))
            continue;
        const QFileInfo fi(QDir(diaFile->directory()).absoluteFilePath(sText));
        for (const QString& sHide : fPathHidden(fi.absolutePath())) {
            const QFileInfo hi(sHide);
            const QString sSuff = hi.suffix().toLower();
            if (fPathShow(hi.fileName()) == fi.fileName() && (sSuff == "srt" || sSuff == "txt")
                && fPathStat(sHide).isFile) {
                fFileGet(QDir::cleanPath(sHide));
                return;
            }
        }
    }
    // Nothing there to open: the picker stays as it is, the operator corrects the path.
    QApplication::beep();
}

void diaFileSkin::fFileGet(QString s)
{
    if (bDone)
        return;
    bDone = true;
    diaFile->close();
    close(); // deletes the picker once control is back in the event loop
    emit sFileGet(s);
}

void diaFileSkin::fGridClos()
{
    if (bDone)
        return;
    bDone = true;
    diaFile->close();
    close();
    emit sClosed();
}

void diaFileSkin::mousePressEvent(QMouseEvent* e)
{
    fDragPres(this, e, iCx, iCy);
}

void diaFileSkin::mouseMoveEvent(QMouseEvent* e)
{
    fDragHalf(this, e, iM, iCx, iCy, iPr, iPb);
}

void diaFileSkin::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        fGridClos();
        return;
    }
    fKeyForward(parWin, e);
}

// ---------------------------------------------------------------------------------------------
// dialog frames

namespace {

// Frames keep inside the whole screen.
template <class T>
void fDialLimi(T* f)
{
    const QRect d = fDesk();
    f->iPr = d.width() - 1;
    f->iPb = d.height() - 1;
    f->iPm = d.height() / 2;
}

QToolButton* fDialClos(QWidget* f, int pWidt)
{
    auto* butClos = new QToolButton(f);
    butClos->setStyleSheet(fStylClos());
    butClos->setContentsMargins(0, 0, 0, 0);
    butClos->setGeometry(pWidt - 22, 7, 16, 16);
    butClos->setAutoRepeat(false);
    // For the mouse: the keyboard closes with Escape, and a dialog's first focus is its choice.
    butClos->setFocusPolicy(Qt::NoFocus);
    return butClos;
}

// Return or Enter (also the keypad's, alone) on a modal dialog: true when the key is one of them.
bool fDialRetu(const QKeyEvent* e)
{
    const int k = e->key();
    const Qt::KeyboardModifiers m = e->modifiers();
    return (k == Qt::Key_Return || k == Qt::Key_Enter) && (m == Qt::NoModifier || m == Qt::KeypadModifier);
}

// Return or Enter confirms with the dialog's default button (the one the owner made default, or a
// push button that has the keyboard); a dialog without one does nothing.
void fDialConf(QDialog* d)
{
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible()) {
            if (b->isEnabled())
                b->click();
            return;
        }
}

QLabel* fDialTitl(QWidget* f, const QString& pTitl, int pWidt, const QString& sStyl)
{
    auto* l = new QLabel(pTitl, f);
    l->setStyleSheet(sStyl);
    l->setMinimumSize(pWidt, 30);
    l->move(0, 0);
    return l;
}

// The push buttons of both modal dialogs, and which control has the keyboard.
QString fDialButt()
{
    return "QPushButton {min-height:20px;max-height:20px;min-width:70px;max-width:90px;"
           "background-color:#202020;color:#ffffff;border:1px solid #555555;border-radius:3px;"
           "text-align:left;padding-left:2px;}"
           "QPushButton:hover {border-color:#0055aa;}"
        + fStylFocu();
}

// The common part of the two modal dialogs; the dialog is already a frameless window of parent.
template <class T>
void fDialBuil(T* f, QWidget* parent, QFrame* menu, const QString& pTitl, int pWidt, int pHeig, int pLefx,
               int pTopy, const QString& sStyl, const QString& sTitl)
{
    f->parWin = parent;
    f->parMen = menu;
    fDialLimi(f);
    const int x = pLefx == -1 ? fCalcPosX(pWidt, menu) : pLefx;
    const int y = pTopy == -1 ? fCalcPosY(pHeig, menu) : pTopy;
    f->setModal(true);
    f->setMinimumSize(pWidt, pHeig);
    f->setMaximumSize(pWidt, pHeig);
    f->setContentsMargins(0, 0, 0, 0);
    f->setCursor(Qt::ArrowCursor);
    f->setGeometry(x, y, pWidt, pHeig);
    f->setStyleSheet(sStyl);
    f->labTitl = fDialTitl(f, pTitl, pWidt, sTitl);
}

// The common part of the two reading windows, which can be stretched in height between iMinH and
// iMaxH by a 5 px strip along their top and bottom edges.
template <class T>
void fReadBuil(T* f, QWidget* parent, QFrame* menu, const QString& pTitl, int pWidt, int pHeig, int pLefx,
               int pTopy, int iMinH, int iMaxH)
{
    f->parWin = parent;
    f->parMen = menu;
    fDialLimi(f);
    f->iW = pWidt;
    f->iH = pHeig;
    f->iX = pLefx == -1 ? fCalcPosX(pWidt, menu) : pLefx;
    f->iY = pTopy == -1 ? fCalcPosY(pHeig, menu) : pTopy;
    f->sStylBord = "border:none;background-color:transparent;";

    f->setStyleSheet(fStylFram());
    f->setMinimumWidth(f->iW);
    f->setMaximumWidth(f->iW);
    f->setMinimumHeight(iMinH);
    f->setMaximumHeight(iMaxH);
    f->setContentsMargins(0, 0, 0, 0);
    f->setCursor(Qt::ArrowCursor);
    f->setGeometry(f->iX, f->iY, f->iW, f->iH);

    f->labTitl = fDialTitl(f, pTitl, pWidt, fStylTitl());
    QObject::connect(fDialClos(f, pWidt), &QToolButton::clicked, f, &T::fGridClos);

    const QPixmap curs(":/Imag/Zelto_size_vert.png");
    auto strip = [&](int y) {
        auto* s = new QFrame(f);
        s->setGeometry(0, y, f->iW, 5);
        s->setFrameShape(QFrame::NoFrame);
        s->setStyleSheet(f->sStylBord);
        if (!curs.isNull())
            s->setCursor(QCursor(curs));
        s->raise();
        return s;
    };
    f->fraSizT = strip(0);
    f->fraSizB = strip(f->iH - 5);
    f->hide();
}

// A press within 5 px of the top or the bottom edge stretches the window, anywhere else drags it.
template <class T>
void fReadPres(T* f, const QMouseEvent* e)
{
    const int y = int(e->position().y());
    f->bSizT = y >= 0 && y <= 5;
    f->bSizB = y >= f->iH - 5 && y <= f->iH;
    const QPoint g = fGlob(e);
    f->iCx = g.x();
    f->iCy = g.y();
}

template <class T>
void fReadMove(T* f, const QMouseEvent* e)
{
    // Only a held button drags; a child that tracks the mouse may pass plain moves on.
    if (e->buttons() == Qt::NoButton)
        return;
    const QPoint g = fGlob(e);
    if (f->bSizT) {
        f->fGridSizeVert(false, f->iCy - g.y());
    } else if (f->bSizB) {
        f->fGridSizeVert(true, f->iCy - g.y());
    } else {
        const QPoint n = fDragDest(f, g, f->iCx, f->iCy, f->iPr, f->iPb);
        f->iX = n.x();
        f->iY = n.y();
        f->move(n);
    }
    f->iCx = g.x();
    f->iCy = g.y();
}

// A change that would leave the height limits is dropped whole; the top strip moves the top edge
// and leaves the bottom edge where it is. The view inside (a table or a text view) follows.
template <class TView, class T>
void fReadSize(T* f, bool pB, int pD)
{
    const int jH = pB ? f->iH - pD : f->iH + pD;
    if (jH < f->minimumHeight() || jH > f->maximumHeight())
        return;
    f->iH = jH;
    f->resize(f->iW, f->iH);
    if (!pB)
        f->iY -= pD;
    if (f->iY > f->iPb - f->iH)
        f->iY = f->iPb - f->iH;
    if (f->iY <= 0)
        f->iY = 1;
    f->move(f->iX, f->iY);
    if (auto* v = f->template findChild<TView*>(QString(), Qt::FindDirectChildrenOnly))
        v->resize(v->width(), f->iH - 33);
    f->fGridSizeBord();
}

template <class T>
void fReadKeys(T* f, const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        f->fGridClos();
        return;
    }
    fKeyForward(f->parWin, e);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// diaExitSkin

int diaExitSkin::iM = 0;

diaExitSkin::diaExitSkin(QWidget* parent, QFrame* menu, QString pTitl, int pWidt, int pHeig, int pLefx,
                         int pTopy)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint)
{
    const QString F = fFami();
    fDialBuil(this, parent, menu, pTitl, pWidt, pHeig, pLefx, pTopy,
              "QDialog {font:normal 11px " + F
                  + ";color:#ffffff;background-color:#000000;border:1px solid #0055aa;border-radius:3px;}"
                  + "QLabel {font:bold 11px " + F
                  + ";background-color:transparent;color:#0055aa;border:1px solid #0055aa;border-radius:3px;"
                    "text-align:left;padding-left:5px;}"
                  + fDialButt(),
              fStylTitl());
    connect(fDialClos(this, pWidt), &QToolButton::clicked, this, &diaExitSkin::fGridClos);
    hide();
}

void diaExitSkin::fGridClos()
{
    // The owner hears of it while the dialog is still on screen.
    emit sClosed();
    close();
}

void diaExitSkin::mousePressEvent(QMouseEvent* e)
{
    fDragPres(this, e, iCx, iCy);
}

void diaExitSkin::mouseMoveEvent(QMouseEvent* e)
{
    fDragHalf(this, e, iM, iCx, iCy, iPr, iPb);
}

void diaExitSkin::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        fGridClos();
        return;
    }
    if (fDialRetu(e)) {
        fDialConf(this);
        return;
    }
    fKeyForward(parWin, e);
}

// ---------------------------------------------------------------------------------------------
// diaConfSkin

int diaConfSkin::iM = 0;

diaConfSkin::diaConfSkin(QWidget* parent, QFrame* menu, QString pTitl, int pWidt, int pHeig, int pLefx,
                         int pTopy)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint)
{
    const QString F = fFami();
    fDialBuil(this, parent, menu, pTitl, pWidt, pHeig, pLefx, pTopy,
              "QDialog {font:normal 11px " + F
                  + ";color:#ffffff;background-color:#151515;border:1px solid #0055aa;border-radius:3px;}"
                  + "QLabel {font:bold 11px " + F
                  + ";background-color:transparent;color:#ffffff;border:1px solid #0055aa;border-radius:3px;"
                    "text-align:left;padding-left:5px;}"
                  + fDialButt(),
              "font:bold;color:#ffffff;padding-left:10px;");
    hide();
}

void diaConfSkin::mousePressEvent(QMouseEvent* e)
{
    fDragPres(this, e, iCx, iCy);
}

void diaConfSkin::mouseMoveEvent(QMouseEvent* e)
{
    fDragHalf(this, e, iM, iCx, iCy, iPr, iPb);
}

void diaConfSkin::keyPressEvent(QKeyEvent* e)
{
    // No way out but a choice: Escape does nothing. The dialog stands in the middle of opening a
    // title file, with no show running: it keeps every key, so that none opens another window
    // (quit, help, settings, a second file) over it.
    if (fDialRetu(e))
        fDialConf(this);
}

// ---------------------------------------------------------------------------------------------
// diaInfoSkin

diaInfoSkin::diaInfoSkin(QWidget* parent, QFrame* menu, QString pTitl, int pWidt, int pHeig, int pLefx,
                         int pTopy)
    : QFrame(parent)
{
    // The opening height is always allowed, also when the caller's rule puts it outside 164 to 308.
    fReadBuil(this, parent, menu, pTitl, pWidt, pHeig, pLefx, pTopy, qMin(164, pHeig), qMax(308, pHeig));
}

void diaInfoSkin::fGridClos()
{
    emit sClosed();
    close();
}

void diaInfoSkin::fGridSizeVert(bool pB, int pD)
{
    fReadSize<QTableView>(this, pB, pD);
}

void diaInfoSkin::fGridSizeBord()
{
    fraSizB->setGeometry(0, iH - 5, iW, 5);
}

void diaInfoSkin::mousePressEvent(QMouseEvent* e)
{
    fReadPres(this, e);
}

void diaInfoSkin::mouseMoveEvent(QMouseEvent* e)
{
    fReadMove(this, e);
}

void diaInfoSkin::keyPressEvent(QKeyEvent* e)
{
    fReadKeys(this, e);
}

// ---------------------------------------------------------------------------------------------
// diaHelpSkin

diaHelpSkin::diaHelpSkin(QWidget* parent, QFrame* menu, QString pTitl, int pWidt, int pHeig, int pLefx,
                         int pTopy)
    : QFrame(parent)
{
    // Smaller than it opens, never larger.
    fReadBuil(this, parent, menu, pTitl, pWidt, pHeig, pLefx, pTopy, qMin(236, pHeig), pHeig);
}

void diaHelpSkin::fGridClos()
{
    emit sClosed();
    close();
}

void diaHelpSkin::fGridSizeVert(bool pB, int pD)
{
    fReadSize<QTextEdit>(this, pB, pD);
}

void diaHelpSkin::fGridSizeBord()
{
    fraSizB->setGeometry(0, iH - 5, iW, 5);
    // The text view fills the window; the strip must stay on top of it to be reachable.
    fraSizB->raise();
}

void diaHelpSkin::mousePressEvent(QMouseEvent* e)
{
    fReadPres(this, e);
}

void diaHelpSkin::mouseMoveEvent(QMouseEvent* e)
{
    fReadMove(this, e);
}

void diaHelpSkin::keyPressEvent(QKeyEvent* e)
{
    fReadKeys(this, e);
}
