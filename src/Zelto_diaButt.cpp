#include "Zelto_diaButt.h"

#include "Zelto_diaSkin.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSize>
#include <QTabBar>
#include <QToolTip>

namespace {

// The button shows only its icon; its text is the tooltip.
bool fButtTool(QAbstractButton* b, QEvent* e)
{
    if (e->type() != QEvent::ToolTip)
        return false;
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), b->text(), b);
    return true;
}

// A focused button takes no key for itself during a show: Space would click it and the arrows
// would move the focus (or flip a radio button) instead of stepping the titles. Escape, Return
// and Enter are swallowed so that they neither click nor reach the main window; Tab still moves
// the focus (the widget's event handling takes it before the key handler). Every other key is
// left to go on to the button's parent frame, which hands it to the main window.
void fButtKeys(QKeyEvent* e)
{
    const int k = e->key();
    if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter)
        e->accept();
    else
        e->ignore();
}

// The keys a plain control (push, radio or check button, tab bar) is left with: moving the focus,
// and Escape, Return and Enter, which it hands on or ignores itself.
bool fPassKeep(const QKeyEvent* e)
{
    const int k = e->key();
    return k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Escape || k == Qt::Key_Return
        || k == Qt::Key_Enter;
}

// What a spin box keeps for itself: enough to type a whole number. Keypad keys are show commands.
bool fSpinKeep(const QKeyEvent* e)
{
    if (e->modifiers() & Qt::KeypadModifier)
        return false;
    const int k = e->key();
    return (k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Minus || k == Qt::Key_Delete
        || k == Qt::Key_Backspace || k == Qt::Key_Left || k == Qt::Key_Right;
}

// A spin box watches its typing instead of acting on every digit: each edit starts the pause over,
// and the arrows, Return and leaving the box take the number at once.
void fTypeInit(QAbstractSpinBox* b, QLineEdit* e, QTimer& t)
{
    b->setKeyboardTracking(false);
    t.setSingleShot(true);
    t.setInterval(iTypeWait);
    QObject::connect(e, &QLineEdit::textEdited, &t, qOverload<>(&QTimer::start));
}

// After the pause only a whole value is taken: a number still being typed (15 on the way to 1500
// in a box that starts at 100) stays in the box as it is.
void fTypeTake(QAbstractSpinBox* b, QLineEdit* e, QTimer& t)
{
    t.stop();
    QString s = e->text();
    int pos = e->cursorPosition();
    if (b->validate(s, pos) == QValidator::Acceptable)
        b->interpretText();
}

// Return and Enter end the typing: the number is taken (or, when it is no value of the box, the
// box shows its value again), and the key goes on to the main window as before.
bool fTypeEnds(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

struct objButtSize {
    QChar cCode;
    int iW;
    int iH;
};

const objButtSize tButtSize[] = {
    {'L', 35, 35},
    {'R', 65, 35},
    {'M', 28, 28},
    {'S', 17, 17},
};

} // namespace

// ---------------------------------------------------------------------------------------------

butToolC::butToolC(QWidget* pPare, QPixmap pIcon, QString pText, bool pAuto) : QToolButton(pPare)
{
    QSize s(28, 28); // an unknown code gets the common "M" size
    const QChar c = pText.isEmpty() ? QChar() : pText.at(0);
    for (const objButtSize& t : tButtSize)
        if (t.cCode == c)
            s = QSize(t.iW, t.iH);

    setIcon(QIcon(pIcon));
    setText(pText.mid(1));
    setStyleSheet(fStylTips("border:none;"));
    setContentsMargins(0, 0, 0, 0);
    resize(s);
    setIconSize(QSize(s.width() - 3, s.height() - 3));
    setAutoRepeat(pAuto);
    setAutoRepeatDelay(200);
    setAutoRepeatInterval(50);
    show();
}

bool butToolC::event(QEvent* e)
{
    if (fButtTool(this, e))
        return true;
    return QWidget::event(e);
}

void butToolC::keyPressEvent(QKeyEvent* e)
{
    fButtKeys(e);
}

// ---------------------------------------------------------------------------------------------

butToolX::butToolX(QWidget* wParent) : QToolButton(wParent)
{
    resize(17, 17);
    setStyleSheet(fStylTips("border:none;"));
    setContentsMargins(0, 0, 0, 0);
    setIconSize(QSize(16, 16));
    // Holding an arrow keeps moving.
    setAutoRepeat(true);
    setAutoRepeatDelay(200);
    setAutoRepeatInterval(50);
    show();
}

bool butToolX::event(QEvent* e)
{
    if (fButtTool(this, e))
        return true;
    return QWidget::event(e);
}

void butToolX::keyPressEvent(QKeyEvent* e)
{
    fButtKeys(e);
}

// ---------------------------------------------------------------------------------------------

butSpin::butSpin(QWidget* wParent, int iX, int iY, int iMin, int iMax, int iStep, int iValu)
    : QSpinBox(wParent)
{
    parWin = wParent;
    setStyleSheet("background-color:#ffffff;color:#000000;border:1px solid #777777;");
    move(iX, iY);
    setFocusPolicy(Qt::StrongFocus);
    setRange(iMin, iMax);
    setSingleStep(iStep);
    setValue(iValu);
    fTypeInit(this, lineEdit(), tmrType);
    connect(&tmrType, &QTimer::timeout, this, &butSpin::fTypeDone);
    show();
}

void butSpin::fTypeDone()
{
    fTypeTake(this, lineEdit(), tmrType);
}

void butSpin::keyPressEvent(QKeyEvent* e)
{
    if (!fSpinKeep(e)) {
        if (fTypeEnds(e)) {
            tmrType.stop();
            interpretText();
        }
        fKeyForward(parWin, e);
        return;
    }
    QAbstractSpinBox::keyPressEvent(e);
    e->accept();
}

// ---------------------------------------------------------------------------------------------

butDspi::butDspi(QWidget* wParent, int iX, int iY, double dMin, double dMax, double dStep, double dValu,
                 int iDeci)
    : QDoubleSpinBox(wParent)
{
    parWin = wParent;
    setStyleSheet("background-color:#ffffff;color:#000000;border:1px solid #777777;");
    move(iX, iY);
    setDecimals(iDeci);
    setRange(dMin, dMax);
    setSingleStep(dStep);
    setValue(dValu);
    fTypeInit(this, lineEdit(), tmrType);
    connect(&tmrType, &QTimer::timeout, this, &butDspi::fTypeDone);
    show();
}

void butDspi::fTypeDone()
{
    fTypeTake(this, lineEdit(), tmrType);
}

void butDspi::keyPressEvent(QKeyEvent* e)
{
    if (!fSpinKeep(e)) {
        if (fTypeEnds(e)) {
            tmrType.stop();
            interpretText();
        }
        fKeyForward(parWin, e);
        return;
    }
    QAbstractSpinBox::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------

keyPass::keyPass(QWidget* pTarget, QObject* parent) : QObject(parent), parWin(pTarget) {}

bool keyPass::eventFilter(QObject*, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (fPassKeep(k))
        return false;
    fKeyForward(parWin, k);
    return true;
}

void fKeyPass(QWidget* pRoot, QWidget* pTarget)
{
    if (!pRoot)
        return;
    auto* pass = new keyPass(pTarget, pRoot);
    // The kit's own buttons and spin boxes keep their own rules.
    for (QWidget* w : pRoot->findChildren<QWidget*>()) {
        const bool bPlai = (qobject_cast<QAbstractButton*>(w) && !qobject_cast<butToolC*>(w)
                            && !qobject_cast<butToolX*>(w))
            || qobject_cast<QTabBar*>(w);
        if (bPlai)
            w->installEventFilter(pass);
    }
}
