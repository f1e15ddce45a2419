#ifndef ZELTO_DIASKIN_H
#define ZELTO_DIASKIN_H

// The skinned widget kit: placement helpers, movable frames, panels, the message box and the
// colour, font and file pickers.
// Every frame lives inside the one full-screen window and hands keys on to the main window.

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QToolButton>

class QColorDialog;
class QFileDialog;
class QFontDialog;
class QKeyEvent;
class QLineEdit;
class QFileDialog;
class QMouseEvent;

// x that centres a frame of width iWidt on the screen; on a desktop of several monitors, on the
// monitor that holds the control bar parMen (the operator's).
int fCalcPosX(int iWidt, const QFrame* parMen = nullptr);
// y that puts a frame of height iHeig directly above the control bar when the bar is in the lower
// half of the screen (of its monitor, where there are several), directly below it otherwise.
int fCalcPosY(int iHeig, QFrame* parMen);

// The monitors of a desktop of several, in the coordinates of pWind (the central widget of the
// full-screen window), the primary one first; empty on a desktop of one monitor, where the whole
// screen is the place of every frame.
QList<QRect> fCalcMons(const QWidget* pWind);
// On a desktop of several monitors: true, and in r the monitor of pWind that holds p, else the
// one nearest to it. False on a desktop of one monitor.
bool fCalcMoni(const QWidget* pWind, QPoint p, QRect& r);
// The monitor of the control bar parMen (the one that holds its centre), as fCalcMoni.
bool fCalcMoniMenu(const QFrame* parMen, QRect& r);

QString fStylFram();
QString fStylTitl();
QString fStylClos();
// How the kit's dialogs show the control that has the keyboard, for the end of their style sheet.
QString fStylFocu();
// The theme's tooltip rule, after the style sheet sWidg of a widget that shows tooltips (alone when
// sWidg is empty, for the application's sheet).
QString fStylTips(const QString& sWidg = QString());

// Runs a modal dialog; when it closes, the window that was active takes the keyboard again.
int fDialExec(QDialog* d);

// The width a push button of the kit (icon, then text, left-aligned) needs to show sText whole in
// font fFont, and at least iMinW.
int fButtWide(const QString& sText, const QFont& fFont, bool bIcon, int iMinW = 70);

// Widens a small modal dialog built at fixed sizes until every text in it fits: its push buttons
// first (a row of them stays centred, a single one keeps its place or its centre), then the
// dialog itself (a centred dialog stays centred, any other keeps its right edge). Nothing moves
// when everything fits already.
void fDialFit(QDialog* d);

// The detail list of a file dialog (Qt's own): sizes, types and dates always shown whole, the
// names in the width that is left.
void fFileCols(QFileDialog* d);

// Sends a copy of a key press (same key and modifiers, no text, count 1) to pTarget.
void fKeyForward(QWidget* pTarget, const QKeyEvent* e);

// The display frame holding the title lines.
class rowSkin : public QFrame {
    Q_OBJECT
public:
    rowSkin(QWidget* parent, int pWidt, int pHeig);

    int iX = 1;
    int iY = 1;
    int iW = 0;
    int iH = 0;
    QWidget* parWin = nullptr;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;

signals:
    void sMoved();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// The control bar frame.
class menuSkin : public QFrame {
    Q_OBJECT
public:
    menuSkin(QWidget* parent, int pWidt, int pHeig, int pLefx, int pTopy);

    int iX = 0;
    int iY = 0;
    int iW = 0;
    int iH = 0;
    bool bLink = false;
    QWidget* parWin = nullptr;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;

signals:
    void sMoved();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// A fixed-size panel with a title bar and a close cross.
class diaSkin : public QFrame {
    Q_OBJECT
public:
    diaSkin(QWidget* parent, QFrame* menu, QString pTitl, int pWidt, int pHeig, int pLefx, int pTopy);

    QLabel* labTitl = nullptr;
    QWidget* parWin = nullptr;
    QFrame* parMen = nullptr;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;

    // Moves counted by the halved drag, shared by all panels.
    static int iM;

    void fRePosi();
    // Another fixed width: the title bar follows, the close cross stays in the corner, the left
    // edge stays where it is as long as the panel stays on the screen.
    void fReWidt(int pWidt);

signals:
    void sClosed();

public slots:
    void fGridClos();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// A plain framed group box.
class grpSkin : public QFrame {
    Q_OBJECT
public:
    grpSkin(QWidget* parent, int pWidt, int pHeig, int pLefx, int pTopy);
};

// The modal message box: "|" separates lines, one or two buttons, true for the first.
class messSkin : public QDialog {
    Q_OBJECT
public:
    messSkin();

    bool fMess(QWidget* parent, QFrame* menu, QString sMess, QString sBut1, QString sBut2);

    bool bOk = false;
    QWidget* parWin = nullptr;
    QFrame* parMen = nullptr;
    QLabel* labMess = nullptr;
    QPushButton* bY = nullptr;
    QPushButton* bN = nullptr;

public slots:
    void fButY();
    void fButN();
};

// The pickers embed Qt's own dialog in a skinned frame; each one reports exactly once, a value or
// sClosed().

// Colour picker; stays hidden after closing.
class diaColoSkin : public QFrame {
    Q_OBJECT
public:
    diaColoSkin(QWidget* parent, QFrame* menu, QString pTitl, QString pColo);

    QWidget* parWin = nullptr;
    QFrame* parMen = nullptr;
    QColorDialog* diaColo = nullptr;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;

    // Moves counted by the halved drag, shared by all colour pickers.
    static int iM;

signals:
    void sClosed();
    void sColorGet(QColor);

public slots:
    void fGridClos();
    void fColorGet(QColor);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Closing the embedded dialog rejects it too; this keeps the report to one.
    bool bDone = false;
};

// Font picker; stays hidden after closing.
class diaFontSkin : public QFrame {
    Q_OBJECT
public:
    diaFontSkin(QWidget* parent, QFrame* menu, QString pTitl, QFont pFont);

    QWidget* parWin = nullptr;
    QFrame* parMen = nullptr;
    QFontDialog* diaFont = nullptr;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;

    // Moves counted by the halved drag, shared by all font pickers.
    static int iM;

signals:
    void sClosed();
    void sFontGet(QFont);

public slots:
    void fGridClos();
    void fFontGet(QFont);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool bDone = false;
};

// A colour or font picker that has answered or closed is not used again.
template <class Picker>
void fPickDone(QPointer<Picker>& pick)
{
    if (pick)
        pick->deleteLater();
    pick = nullptr;
}

// The opener of a colour or font picker toggles it: called while it is open (`open`), it closes
// it; else `make` makes a new one.
template <class Picker, class Make>
void fPickOpen(QPointer<Picker>& pick, bool& open, Make make)
{
    if (open) {
        open = false;
        if (pick)
            pick->fGridClos();
        return;
    }
    open = true;
    fPickDone(pick);
    pick = make();
}

// Keeps a button's text whatever its owner sets, for the dialogs that rename their buttons.
class labKeep : public QObject {
    Q_OBJECT
public:
    labKeep(const QString& sText, QObject* parent);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString sKeep;
};

// Picker for one existing title file; deletes itself after closing.
class diaFileSkin : public QFrame {
    Q_OBJECT
public:
    diaFileSkin(QWidget* parent, QFrame* menu, QString pTitl, QString pFold, QString pFile, QString pType);

    QWidget* parWin = nullptr;
    QFrame* parMen = nullptr;
    QFileDialog* diaFile = nullptr;
    // The dialog's File field, which has the focus while the picker is open.
    QLineEdit* ediFile = nullptr;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;

    // Moves counted by the halved drag, shared by all file pickers.
    static int iM;

signals:
    void sClosed();
    void sFileGet(QString);

public slots:
    void fGridClos();
    void fFileGet(QString);
    // Return in File or Confirm: opens the file typed (absolute, or in the folder shown), goes
    // into a folder typed, and leaves the picker as it is for anything else.
    void fFileTake();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool bDone = false;
    // File's text as the operator last typed it.
    QString sTyped;
};

// ---- dialog frames

// The quit dialog's frame: a modal frameless window with a blue title and a close cross.
class diaExitSkin : public QDialog {
    Q_OBJECT
public:
    diaExitSkin(QWidget* parent, QFrame* menu, QString pTitl, int pWidt, int pHeig, int pLefx, int pTopy);

    QLabel* labTitl = nullptr;
    QWidget* parWin = nullptr;
    QFrame* parMen = nullptr;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;

    // Moves counted by the halved drag, shared by all quit dialogs.
    static int iM;

signals:
    void sClosed();

public slots:
    void fGridClos();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// The settings choice dialog's frame: modal, white title, no close cross; Escape does nothing,
// since a choice must be made.
class diaConfSkin : public QDialog {
    Q_OBJECT
public:
    diaConfSkin(QWidget* parent, QFrame* menu, QString pTitl, int pWidt, int pHeig, int pLefx, int pTopy);

    QLabel* labTitl = nullptr;
    QWidget* parWin = nullptr;
    QFrame* parMen = nullptr;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;

    // Moves counted by the halved drag, shared by all settings choice dialogs.
    static int iM;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// The file info window's frame: non-modal, holds a table, stretched in height by its top and bottom
// strips (164 to 308 px).
class diaInfoSkin : public QFrame {
    Q_OBJECT
public:
    diaInfoSkin(QWidget* parent, QFrame* menu, QString pTitl, int pWidt, int pHeig, int pLefx, int pTopy);

    QLabel* labTitl = nullptr;
    QFrame* fraSizB = nullptr;
    QWidget* parWin = nullptr;
    QFrame* parMen = nullptr;
    int iX = 0;
    int iY = 0;
    int iW = 0;
    int iH = 0;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;
    QFrame* fraSizT = nullptr;
    bool bSizT = false;
    bool bSizB = false;
    QString sStylBord;

signals:
    void sClosed();

public slots:
    void fGridClos();
    // pB: the bottom strip (else the top one); pD: pointer y before minus pointer y now.
    void fGridSizeVert(bool pB, int pD);
    void fGridSizeBord();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// The help window's frame: like the file info window, holding a text view; it can be made shorter
// than it opens (down to 236 px), never taller.
class diaHelpSkin : public QFrame {
    Q_OBJECT
public:
    diaHelpSkin(QWidget* parent, QFrame* menu, QString pTitl, int pWidt, int pHeig, int pLefx, int pTopy);

    QLabel* labTitl = nullptr;
    QFrame* fraSizB = nullptr;
    QWidget* parWin = nullptr;
    QFrame* parMen = nullptr;
    int iX = 0;
    int iY = 0;
    int iW = 0;
    int iH = 0;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;
    QFrame* fraSizT = nullptr;
    bool bSizT = false;
    bool bSizB = false;
    QString sStylBord;

signals:
    void sClosed();

public slots:
    void fGridClos();
    // pB: the bottom strip (else the top one); pD: pointer y before minus pointer y now.
    void fGridSizeVert(bool pB, int pD);
    void fGridSizeBord();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

#endif
