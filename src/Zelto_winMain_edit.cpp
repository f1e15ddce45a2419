// Editing titles and timecodes in the grid, undoing the edits in reverse order, and saving the
// edited titles as a new title file. The file that was read is never changed by an edit.

#include "Zelto_winMain.h"
#include "Zelto_save.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

// ---------------------------------------------------------------- allowing and refusing

namespace {

// The grid's edit, find, go-to and info buttons and the control bar's help button show whether
// editing (and what is refused with it while the timer runs) is allowed.
void fGridEditIcons(winMain* w, bool on)
{
    const char* const s = on ? "enab" : "disa";
    if (w->butGridEdit) {
        w->butGridEdit->setIcon(QIcon(QString(":/Imag/Zelto_edit_%1.png").arg(s)));
        w->butGridFind->setIcon(QIcon(QString(":/Imag/Zelto_find_%1.png").arg(s)));
        w->butGridGoto->setIcon(QIcon(QString(":/Imag/Zelto_goto_%1.png").arg(s)));
        w->butGridInfo->setIcon(QIcon(QString(":/Imag/Zelto_info_%1.png").arg(s)));
    }
    if (w->butHelp)
        w->butHelp->setIcon(QIcon(QString(":/Imag/Zelto_help_%1.png").arg(s)));
}

} // namespace

void winMain::fGridEditEnab()
{
    gGridEdit = true;
    fGridEditIcons(this, true);
}

void winMain::fGridEditDisa()
{
    gGridEdit = false;
    fGridEditIcons(this, false);
}

void winMain::fGridSaveIcon()
{
    if (!butGridSave)
        return;
    const bool modi = gGridModi > 0;
    // Edits pushed out of the memory cannot be undone but can still be saved.
    const bool save = modi || fGridEditDrop(-1);
    butGridSave->setIcon(QIcon(save ? ":/Imag/Zelto_save_enab.png" : ":/Imag/Zelto_save_disa.png"));
    butGridUndo->setIcon(QIcon(modi ? ":/Imag/Zelto_undo_enab.png" : ":/Imag/Zelto_undo_disa.png"));
}

// ---------------------------------------------------------------- editing a cell

void winMain::fGridEditButt()
{
    if (!griText)
        return;
    int c = griText->currentColumn();
    // Stepping makes the time-in column current, which a plain-text file does not show; there the
    // mark, the times and any column the grid does not show stand for the title's first line.
    if (!gSrtx && (c < 3 || griText->isColumnHidden(c) || griText->columnWidth(c) <= 0))
        c = 3;
    fGridEdit(griText->currentRow(), c);
}

void winMain::fGridEdit(int iR, int iC)
{
    if (!gGridShow || !gGridEdit || iC < 1 || iC > 6 || iR <= 0 || iR >= gRowsMaxi) {
        messSkin m;
        m.fMess(winWind, fraMenu, fL("msgGridEditMess"), fL("butOkOk"), "");
        fGridFocus();
        return;
    }
    const int cw = griText->columnWidth(iC);
    const int lw = cw + 10;
    const int dw = cw + 105;
    // Against the grid frame's button strip, kept on the screen.
    QPoint at = winWind->mapToGlobal(QPoint(diaGrid->x() + diaGrid->width() - dw - 79, diaGrid->y() + 2));
    if (const QScreen* sc = QGuiApplication::primaryScreen()) {
        const QRect g = sc->geometry();
        at.setX(qBound(g.left(), at.x(), qMax(g.left(), g.right() + 1 - dw)));
        at.setY(qBound(g.top(), at.y(), qMax(g.top(), g.bottom() + 1 - 65)));
    }

    // A new dialog for every edit, freed after it.
    diaEdit = new QDialog(diaGrid, Qt::Window | Qt::FramelessWindowHint);
    diaEdit->setModal(true);
    diaEdit->setCursor(Qt::ArrowCursor);
    diaEdit->setFixedSize(dw, 65);
    diaEdit->move(at);
    const QString family = gSystFontFami;
    diaEdit->setStyleSheet(
        "QDialog {font:normal 11px " + family + ";background-color:#33ff33;color:#000000;border:none;}"
        + "QLineEdit {background-color:#ffffff;color:#000000;border:1px solid #202020;font:11px normal courier new;}"
        + "QLabel {background-color:#33ff33;color:#202020;border:none;text-align:left;}"
        + "QPushButton {font:normal 11px " + family
        + ";min-height:20px;max-height:20px;min-width:70px;max-width:90px;background-color:#202020;color:#ffffff;"
          "border:1px solid #555555;border-radius:3px;text-align:left;padding-left:2px;}"
        + "QPushButton:hover {border-color:#cccccc;}");

    const QString orig = fGridCell(iR, iC);
    auto* edit = new QLineEdit(diaEdit);
    edit->setFont(gGridFont);
    edit->setEchoMode(QLineEdit::Normal);
    edit->setText(orig);
    edit->setGeometry(10, 10, lw, 20);
    connect(edit, &QLineEdit::returnPressed, this, &winMain::fGridEditSave);

    butEditSave = new QPushButton(QIcon(":/Imag/Zelto_okok.png"), fL("butEditSave"), diaEdit);
    butEditSave->setIconSize(QSize(16, 16));
    butEditSave->setGeometry(lw + 15, 10, 70, 20);
    butEditSave->setAutoDefault(false);
    connect(butEditSave, &QPushButton::clicked, this, &winMain::fGridEditSave);
    butEditCanc = new QPushButton(QIcon(":/Imag/Zelto_canc.png"), fL("butEditCanc"), diaEdit);
    butEditCanc->setIconSize(QSize(16, 16));
    butEditCanc->setGeometry(lw + 15, 35, 70, 20);
    butEditCanc->setAutoDefault(false);
    connect(butEditCanc, &QPushButton::clicked, this, &winMain::fGridEditCanc);

    gGridEditSave = false;
    edit->setFocus();
    fDialFit(diaEdit);
    fDialExec(diaEdit);
    const bool changed = gGridEditSave && edit->isModified();
    const QString text = edit->text();
    delete diaEdit;
    butEditSave = butEditCanc = nullptr;

    // The grid may have gone while the dialog was open (a quit ends every event loop).
    if (changed && griText && iR < griText->rowCount()) {
        gGridSave = true;
        if (QTableWidgetItem* item = griText->item(iR, iC))
            item->setText(text);
        else
            fGridItemSetx(text, iR, iC);
        // A flag stays beside the edit mark.
        fGridMarkSetx(iR, fGridMarkFlag(fGridCell(iR, 0)), true);
        fGridEditMemo(iR, iC, orig);
        fGridSaveIcon();
        // The title on the display shows the edit at once; a blank display stays blank.
        if (gRowsGrid == iR)
            fGridRows(iR);
    }
    fGridFocus();
}

void winMain::fGridEditSave()
{
    gGridEditSave = true;
    if (diaEdit)
        diaEdit->close();
}

void winMain::fGridEditCanc()
{
    gGridEditSave = false;
    if (diaEdit)
        diaEdit->close();
}

void winMain::fGridEditMemo(int iR, int iC, QString sTextOrig)
{
    // With the memory full the oldest edit can no longer be undone; the edit itself stays in the
    // grid and is never refused in the middle of a show. What it changed is kept per cell, so that
    // the row stays edited and the log still lists it.
    if (gGridModi >= kEditKeep) {
        bool known = false;
        for (objEditDrop& d : gEditDrop)
            if (d.rows == gEditTextRows[1] && d.colu == gEditTextColu[1]) {
                d.newx = gEditTextNewx[1];
                known = true;
                break;
            }
        if (!known)
            gEditDrop.append(
                objEditDrop{gEditTextRows[1], gEditTextColu[1], gEditTextLine[1], gEditTextOldx[1], gEditTextNewx[1]});
        for (int k = 1; k < kEditKeep; ++k) {
            gEditTextRows[k] = gEditTextRows[k + 1];
            gEditTextColu[k] = gEditTextColu[k + 1];
            gEditTextLine[k] = gEditTextLine[k + 1];
            gEditTextOldx[k] = gEditTextOldx[k + 1];
            gEditTextNewx[k] = gEditTextNewx[k + 1];
        }
        gGridModi = kEditKeep;
    } else {
        ++gGridModi;
    }
    const int k = gGridModi;
    gEditTextRows[k] = iR;
    gEditTextColu[k] = iC;
    gEditTextLine[k] = iR;
    gEditTextOldx[k] = sTextOrig;
    gEditTextNewx[k] = fGridCell(iR, iC);
}

void winMain::fGridEditZero()
{
    gGridModi = 0;
    gEditDrop.clear();
    for (int k = 0; k <= kEditKeep; ++k) {
        gEditTextRows[k] = gEditTextColu[k] = gEditTextLine[k] = 0;
        gEditTextOldx[k].clear();
        gEditTextNewx[k].clear();
    }
}

// ---------------------------------------------------------------- undo

void winMain::fGridUndo()
{
    if (!gGridEdit || gGridModi <= 0 || !griText)
        return;
    const int k = gGridModi;
    const int r = gEditTextRows[k];
    const int c = gEditTextColu[k];
    if (r > 0 && r < griText->rowCount() && c >= 1 && c <= 6) {
        if (QTableWidgetItem* item = griText->item(r, c))
            item->setText(gEditTextOldx[k]);
        else
            fGridItemSetx(gEditTextOldx[k], r, c);
    }
    --gGridModi;
    if (r > 0 && r < griText->rowCount() && c >= 1 && c <= 6) {
        // The edit mark stays while an earlier edit of the row still stands; a flag stays
        // either way.
        fGridMarkSetx(r, fGridMarkFlag(fGridCell(r, 0)), fGridEditRows(r));
        if (gRowsGrid == r)
            fGridRows(r);
    }
    if (gGridModi == 0 && !fGridEditDrop(-1))
        gGridSave = false;
    fGridSaveIcon();
}

bool winMain::fGridEditRows(int iR) const
{
    for (int k = 1; k <= gGridModi && k <= kEditKeep; ++k)
        if (gEditTextRows[k] == iR)
            return true;
    return fGridEditDrop(iR);
}

bool winMain::fGridEditDrop(int iR) const
{
    for (const objEditDrop& d : gEditDrop)
        if ((iR < 0 || d.rows == iR) && fGridCell(d.rows, d.colu) != d.oldx)
            return true;
    return false;
}

// ---------------------------------------------------------------- saving

bool winMain::fGridSave()
{
    if (!gGridSave)
        return true;
    // Nothing is written while the timer runs: whoever asked must not go on as if it had been.
    if (fGridSaveWait())
        return false;
    bool written = true;
    // A window of the frame, run like every other dialog: in front of the frame, with the
    // keyboard, which goes back where it was afterwards. Qt's own dialog, since a desktop's
    // dialog of its own cannot be kept above the frame. It starts at the title file, built in
    // the steps of Qt's own save-file function: the name proposed is given once more after the
    // mode, so that it is not picked in the list, where it would win over a name typed in.
    QFileDialog d(winFram, fL("diaSaveFileTitl"), gFile, fL("diaSaveFileExte"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::AnyFile);
    if (!gFile.isEmpty())
        d.selectFile(QFileInfo(gFile).fileName());
    d.setAcceptMode(QFileDialog::AcceptSave);
    // The theme's column header blends into the title grid; here it has to be read.
    d.setStyleSheet("QHeaderView::section:horizontal {background-color:#151515;color:#aaaaaa;border:none;"
                    "border-bottom:1px solid #0055aa;padding-left:4px;}");
    fFileCols(&d);
    const QString name = fDialExec(&d) == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
    if (!name.isEmpty()) {
        written = gSrtx ? fFileWritSrtx(name) : fFileWrit(name);
        fGridSaveIcon();
    } else {
        // Cancelled: the edits are still only in the grid, so a flow that asked for the save
        // (quit, another file, other settings) must not go on and drop them.
        written = false;
    }
    if (griText)
        griText->setFocus();
    return written;
}

bool winMain::fGridModi()
{
    if (!gGridSave)
        return true;
    messSkin m;
    if (!m.fMess(winWind, fraMenu, fL("GridTextModiMess"), fL("butYeYe"), fL("butNoNo")))
        return true;
    if (fGridSaveWait()) {
        // The operator is told why nothing was saved, and stays with the edited titles.
        messSkin t;
        t.fMess(winWind, fraMenu, fL("msgGridSaveMess"), fL("butOkOk"), "");
        return false;
    }
    return fGridSave();
}

namespace {

// Lines 1 to 4 of a title as they are written: the second-line option undone (a title shown on
// line 2 alone goes back to line 1).
QStringList fWritLines(const winMain* w, int r)
{
    QStringList l{w->fGridCell(r, 3), w->fGridCell(r, 4), w->fGridCell(r, 5), w->fGridCell(r, 6)};
    if (w->gSecoText && l.at(0).isEmpty()) {
        l[0] = l.at(1);
        l[1].clear();
    }
    return l;
}

} // namespace

// Writes one text per title row, as UTF-8. The titles count as saved only once the whole file is
// on disk; after a failure leaving the file still asks to save.
bool winMain::fFileWritRows(const QString& sFile, const std::function<QString(int)>& row)
{
    QString text;
    for (int r = 1; r < gRowsMaxi; ++r)
        text += row(r);
    if (!fFileSaveRepo(sFile, text.toUtf8()))
        return false;
    gGridSave = false;
    return true;
}

bool winMain::fFileSaveRepo(const QString& sFile, const QByteArray& bytes)
{
    QString err;
    if (fSaveFile(sFile, bytes, &err))
        return true;
    messSkin m;
    m.fMess(winWind, fraMenu, fL("FileProbWriteMess") + "|" + sFile + "|" + err, fL("butOkOk"), "");
    return false;
}

bool winMain::fFileWrit(QString sFile)
{
    return fFileWritRows(sFile, [this](int r) {
        const QStringList l = fWritLines(this, r);
        // Every line of the title, whether or not the display shows it.
        QString line = l.at(0);
        for (int n = 1; n < 4; ++n)
            if (!l.at(n).isEmpty())
                line += "\\" + l.at(n);
        return line + "\n";
    });
}

bool winMain::fFileWritSrtx(QString sFile)
{
    return fFileWritRows(sFile, [this](int r) {
        const QTableWidgetItem* head = griText->verticalHeaderItem(r);
        QString block = (head ? head->text() : QString::number(r)) + "\n";
        block += fGridCell(r, 1) + " --> " + fGridCell(r, 2) + "\n";
        for (const QString& t : fWritLines(this, r))
            if (!t.isEmpty())
                block += t + "\n";
        return block + "\n";
    });
}
