#ifndef ZELTO_DIABUTT_H
#define ZELTO_DIABUTT_H

// Controls that never swallow a show key: icon buttons and spin boxes that keep only the keys
// they need and hand every other key on to the main window.

#include <QDoubleSpinBox>
#include <QPixmap>
#include <QSpinBox>
#include <QString>
#include <QTimer>
#include <QToolButton>

class QEvent;
class QKeyEvent;

// Icon button; the first character of pText is its size code ("L", "R", "M", "S"), the rest its tooltip.
class butToolC : public QToolButton {
    Q_OBJECT
public:
    butToolC(QWidget* pPare, QPixmap pIcon, QString pText, bool pAuto);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// Small 17 x 17 auto-repeating icon button; the owner sets icon and tooltip text.
class butToolX : public QToolButton {
    Q_OBJECT
public:
    explicit butToolX(QWidget* wParent);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// The spin boxes act on a typed number when the typing is done: at Return, when the box loses the
// keyboard, or after a pause of iTypeWait ms (tmrType) in which the text is a whole value. The
// arrows act at once. Until then the number stands in the box and nothing changes on the screen.
constexpr int iTypeWait = 1000;

class butSpin : public QSpinBox {
    Q_OBJECT
public:
    butSpin(QWidget* wParent, int iX, int iY, int iMin, int iMax, int iStep, int iValu);

    QWidget* parWin = nullptr;
    QTimer tmrType;

    // Takes the typed number now, when it is a whole value of the box.
    void fTypeDone();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class butDspi : public QDoubleSpinBox {
    Q_OBJECT
public:
    butDspi(QWidget* wParent, int iX, int iY, double dMin, double dMax, double dStep, double dValu, int iDeci);

    QWidget* parWin = nullptr;
    QTimer tmrType;

    void fTypeDone();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// Hands every key but Tab, Escape, Return and Enter that reaches a plain control (a push, radio or
// check button, a tab bar) to parWin as a clean copy, and stops it there: Space neither clicks nor
// ticks, the arrows neither move the focus nor flip a choice, they step the show.
class keyPass : public QObject {
    Q_OBJECT
public:
    keyPass(QWidget* pTarget, QObject* parent);

    QWidget* parWin = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// Puts one keyPass, owned by pRoot, on every plain control inside pRoot now (the kit's icon
// buttons and spin boxes have their own rules).
void fKeyPass(QWidget* pRoot, QWidget* pTarget);

#endif
