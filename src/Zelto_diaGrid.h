#ifndef ZELTO_DIAGRID_H
#define ZELTO_DIAGRID_H

// The title grid's frame and table. The frame can be dragged and stretched at its four edges and
// carries the control bar along while the two are bound; the table hands almost every key on to
// the main window and adds the go-to and find dialogs.

#include <QFrame>
#include <QString>
#include <QStringList>
#include <QTableWidget>

class QDialog;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QMoveEvent;
class menuSkin;

class diaGridSkin : public QFrame {
    Q_OBJECT
public:
    diaGridSkin(QWidget* parent, menuSkin* menu, QString pTitl, int pWidt, int pHeig);

    QLabel* labTitl = nullptr;
    QFrame* fraSizL = nullptr;
    int iX = 0;
    int iY = 0;
    int iW = 0;
    int iH = 0;
    bool bLink = true;
    int nColo = 0;
    int iWid3 = 0;
    int iWid4 = 0;
    int iWid5 = 0;
    int iWid6 = 0;
    double dPou3 = 0.0;
    double dPou4 = 0.0;
    double dPou5 = 0.0;
    double dPou6 = 0.0;
    QWidget* parWin = nullptr;
    menuSkin* parMen = nullptr;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;
    QString sPf;
    QFrame* fraSizT = nullptr;
    QFrame* fraSizR = nullptr;
    QFrame* fraSizB = nullptr;
    bool bSizT = false;
    bool bSizL = false;
    bool bSizB = false;
    bool bSizR = false;
    QString sStylBord;
    QStringList gLangCode;
    QStringList gLangText;

    void fRePosi();
    void fGridLink();
    void fMenuMove();
    void fGridSizeInit(int pW, int pRowsMaxi, int pConf);
    void fGridSizeHori(bool pL, int pW);
    void fGridSizeVert(bool pB, int pD);
    void fGridSizeBord();
    void fWorkLang(QStringList pCode, QStringList pText);
    QString fL(QString sI) const;

signals:
    void sMoved();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    QTableWidget* fTabl() const;
    void fButtMove();
    void fMoveFree(int x, int y);
};

class diaGridC : public QTableWidget {
    Q_OBJECT
public:
    diaGridC(diaGridSkin* parent, QWidget* wind, QFrame* menu);

    // What a title cell (objGridItem) shows when it has no font or colours of its own: held once
    // here rather than in each of the many thousand cells of a long file.
    QFont gCellFont;
    QBrush gCellBack;
    QBrush gCellFore[7];

    diaGridSkin* parEnt = nullptr;
    QWidget* parWin = nullptr;
    QFrame* parMen = nullptr;
    QStringList gLangCode;
    QStringList gLangText;
    bool gGridGoto = false;
    bool gGridFind = false;
    QString gFindText;
    int gFindFrom = 0;
    QDialog* diaGoto = nullptr;
    QDialog* diaFind = nullptr;
    QLineEdit* ediGoto = nullptr;
    QLineEdit* ediFind = nullptr;

    void fGridGoto();
    void fGridFind();
    void fGridFindLoop(QString pText, int pFrom);
    void fGridMarkRows();
    void fWorkLang(QStringList pCode, QStringList pText);
    QString fL(QString sI) const;

public slots:
    void fGridGotoCanc();
    void fGridGotoLine();
    void fGridFindCanc();
    void fGridFindWord();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QDialog* fDialCrea(int pWidt, const QString& sEdit);
};

// The mark column of a title row: "I" and the flag icon for a flagged row, "E" and the pencil for
// an edited one, "IE" and both for a row that is flagged and edited, nothing for neither.
void fGridMarkLook(QTableWidgetItem* pItem, bool bFlag, bool bEdit);
inline bool fGridMarkFlag(const QString& sMark) { return sMark.contains(QLatin1Char('I')); }
inline bool fGridMarkEdit(const QString& sMark) { return sMark.contains(QLatin1Char('E')); }

// A title cell. Its font is the grid's gCellFont and, once the grid's colours have been laid out
// over it (bTint), its colours are the grid's gCellBack and gCellFore of its column, until a font
// or colour is set on the cell itself.
class objGridItem : public QTableWidgetItem {
public:
    static constexpr int kType = QTableWidgetItem::UserType + 1;
    objGridItem(const QString& sText, int iC);
    QVariant data(int role) const override;
    void setData(int role, const QVariant& value) override;
    // Back to the grid's colours, dropping the cell's own.
    void fTint();
    // The cell keeps the font it shows now as its own.
    void fKeepFont();
    // The cell's own font goes: it shows the grid's again.
    void fDropFont();
    bool fOwnFont() const { return bFont; }

private:
    quint8 iCol = 0;
    bool bTint = false;
    bool bFont = false;
    bool bBack = false;
    bool bFore = false;
};

#endif
