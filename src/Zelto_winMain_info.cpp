// What is known of the loaded title file: the log left beside it at quit (problems, flags and the
// edits not undone), and the file info window with its jumps to the widest lines and problems.

#include "Zelto_winMain.h"
#include "Zelto_path.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QTableWidget>

// ---------------------------------------------------------------- log file

namespace {

// The log line of a problem entry about the title in grid row iRow. The log names rows as the
// grid numbers them; an entry names its title by the number the file gives it (a SubRip file may
// count from 101 or skip a number). Where the two differ, the title's number goes beside the row:
// «Row 4 (title 104, file line 13) - ...», «Row 4 (title 104) - Line is too wide».
QString fFlogProb(const QString& sEntry, int iRow)
{
    const QString row = QString::number(iRow);
    const qsizetype blank = sEntry.indexOf(u' ');
    const QString titl = sEntry.left(blank < 0 ? sEntry.size() : blank);
    if (titl == row)
        return "[Error] Row " + sEntry;
    const QString rest = blank < 0 ? QString() : sEntry.mid(blank);
    if (rest.startsWith(QLatin1String(" (")))
        return "[Error] Row " + row + " (title " + titl + ", " + rest.mid(2);
    return "[Error] Row " + row + " (title " + titl + ")" + rest;
}

} // namespace

QString winMain::fFlogPath() const
{
    // A title file that is itself named ".log" (or too short a name to lose four characters)
    // keeps its titles: the log goes beside it.
    if (gFile.size() <= 4 || gFile.endsWith(".log", Qt::CaseInsensitive))
        return gFile + ".log";
    return gFile.left(gFile.size() - 4) + ".log";
}

void winMain::fFileLogx()
{
    if (gFile.isEmpty() || !griText)
        return;
    // The whole log is gathered first and written in one go; nothing to say leaves any old log
    // as it is.
    QString log;
    const QStringList problems = fFileInfoProb();
    for (int k = 0; k < problems.size(); ++k)
        log += fFlogProb(problems.at(k), fFileInfoProbRow(k)) + "\n";

    const int last = griText->rowCount() - 1;
    for (int r = 0; r < last; ++r) {
        // A row flagged and edited gives its flag line, then its edit lines.
        const QString mark = fGridCell(r, 0);
        if (fGridMarkFlag(mark)) {
            const QTableWidgetItem* head = griText->verticalHeaderItem(r);
            const QString number = head ? head->text() : QString::number(r);
            log += "[Flag] Row " + number + " Col 1 : Text [" + fGridCell(r, 3) + "...]\n";
        }
        if (fGridMarkEdit(mark)) {
            // SubRip files name the grid column, plain-text files the line of the title.
            auto edit = [&](int line, int colu, const QString& oldx, const QString& newx) {
                const int col = gSrtx ? colu : colu - 2;
                log += QString("[Edit] Row %1 Col %2 : [").arg(line).arg(col) + oldx + "]? [" + newx + "]\n";
            };
            // Edits pushed out of the undo memory come first: they are the oldest.
            for (const objEditDrop& d : gEditDrop)
                if (d.rows == r)
                    edit(d.line, d.colu, d.oldx, d.newx);
            for (int k = 1; k <= gGridModi && k <= kEditKeep; ++k)
                if (gEditTextRows[k] == r)
                    edit(gEditTextLine[k], gEditTextColu[k], gEditTextOldx[k], gEditTextNewx[k]);
        }
    }
    if (!log.isEmpty())
        fFileSaveRepo(fFlogPath(), log.toUtf8());
}

// ---------------------------------------------------------------- file info window

namespace {

// Where a problem row of the table keeps the grid row of its title.
constexpr int kInfoRows = Qt::UserRole;
// Where a caption keeps the key of its text, so that a language switch finds it again.
constexpr int kInfoKeys = Qt::UserRole + 1;

} // namespace

void winMain::fFileInfoLang()
{
    if (!diaInfo || !griInfo)
        return;
    diaInfo->labTitl->setText(fL("diaInfo"));
    int need = 0;
    for (int r = 0; r < griInfo->rowCount(); ++r)
        if (QTableWidgetItem* cap = griInfo->item(r, 0)) {
            const QString key = cap->data(kInfoKeys).toString();
            if (!key.isEmpty())
                cap->setText(fL(key));
            need = qMax(need, griInfo->fontMetrics().horizontalAdvance(cap->text()) + 12);
        }
    // The captions whole; the values take what is left of the 560 px.
    const int w0 = qBound(210, need, 360);
    griInfo->setColumnWidth(0, w0);
    griInfo->setColumnWidth(1, 560 - w0);
}

void winMain::fFileInfoShut()
{
    if (diaInfo)
        diaInfo->fGridClos();
    gInfoDial = false;
}

void winMain::fFileInfoDial()
{
    if (!gGridShow || (gAuto && gPlay))
        return;
    if (gInfoDial) {
        fFileInfoShut();
        return;
    }
    int w = 574;
    int h = 308;
    const QRect g = diaGrid->geometry();
    const int left = g.x() + g.width() - 574 - 70;
    int top = g.y() - 9;
    if (diaGrid->iH < 308)
        h = diaGrid->iH + 3;
    if (gSrtx) {
        h += 18;
        top -= 16;
    }

    gInfoDial = true;
    if (diaInfo)
        diaInfo->deleteLater();
    diaInfo = new diaInfoSkin(winWind, fraMenu, fL("diaInfo"), w, h, left, top);
    connect(diaInfo, &diaInfoSkin::sClosed, this, &winMain::fFileInfoClos);

    griInfo = new QTableWidget(diaInfo);
    griInfo->setGeometry(2, 32, w - 4, h - 35);
    griInfo->setSelectionMode(QAbstractItemView::NoSelection);
    griInfo->setStyleSheet(
        "QTableWidget {background-color:#222222;color:#ffffff;border:none;}"
        "QTableCornerButton::section {background-color:#222222;color:#222222;border:none;border-bottom:1px solid "
        "#777777;}"
        "QHeaderView {background-color:#222222;color:#222222;border:none;}"
        "QHeaderView::section:horizontal {background-color:#222222;color:#222222;border:none;}"
        "QHeaderView::section:vertical {font:normal 11px "
        + gSystFontFami
        + ";background-color:#222222;color:#ffffff;border:1px solid #777777;border-top:0px solid #222222;}"
          "QScrollBar:vertical {width:10px;background-color:#222222;margin:10 0 10 0;border:none;}");
    griInfo->horizontalHeader()->setFixedHeight(3);
    griInfo->verticalHeader()->setFixedWidth(0);
    griInfo->verticalHeader()->setDefaultSectionSize(18);
    griInfo->setColumnCount(2);
    griInfo->setColumnWidth(0, 210);
    griInfo->setColumnWidth(1, 350);
    griInfo->setRowCount(15);
    if (diaInfo->fraSizB)
        griInfo->stackUnder(diaInfo->fraSizB);
    connect(griInfo, &QTableWidget::cellClicked, this, &winMain::fFileInfoGoto);
    connect(griInfo, &QTableWidget::cellDoubleClicked, this, &winMain::fFileInfoGoto);

    auto cell = [this](int r, int c, const QString& text, Qt::ItemFlags flags, bool jump) {
        auto* item = new QTableWidgetItem(text);
        item->setFlags(flags);
        if (jump)
            item->setIcon(QIcon(":/Imag/Zelto_info_goto.png"));
        griInfo->setItem(r, c, item);
        return item;
    };
    auto info = [&](int r, const char* key, const QString& value) {
        cell(r, 0, fL(key), Qt::NoItemFlags, false)->setData(kInfoKeys, QString(key));
        cell(r, 1, value, Qt::NoItemFlags, false);
    };
    // A row of its own, inserted right after the rows in use.
    auto insert = [this](int r) {
        griInfo->insertRow(r);
        griInfo->setRowHeight(r, 18);
    };

    const QFileInfo fi(gFile);
    info(0, "widInfoName", fPathShow(fi.fileName()));
    info(1, "widInfoPath", fPathShow(fi.absolutePath()));
    info(2, "widInfoModi", fPathStat(gFile).modified.toString("yyyy-MM-dd, hh:mm"));
    info(3, "widInfoEnco", gFileEnco ? "ANSI (" + gFileCode + ")" : QString("UTF8"));
    info(4, "widInfoCols", QString::number(gGridCols));
    info(5, "widInfoRows", QString::number(gRowsMaxi - 1));
    int r = 6;
    if (gSrtx) {
        insert(r);
        info(r++, "GridLastItem", gSrtxStop.left(8));
    }

    const QStringList wide = fFileInfoWide();
    // Without any, the caption stands over an empty value that goes nowhere.
    if (wide.isEmpty()) {
        cell(r, 0, fL("widInfoLine"), Qt::NoItemFlags, false);
        cell(r++, 1, QString(), Qt::NoItemFlags, false);
    }
    for (int i = 0; i < wide.size(); ++i) {
        if (r >= griInfo->rowCount())
            insert(r);
        QTableWidgetItem* cap = cell(r, 0, i == 0 ? fL("widInfoLine") : QString(), Qt::NoItemFlags, false);
        if (i == 0)
            cap->setData(kInfoKeys, QStringLiteral("widInfoLine"));
        cell(r++, 1, wide.at(i), Qt::ItemIsEnabled, true);
    }

    const QStringList problems = fFileInfoProb();
    for (int k = 0; k < problems.size(); ++k) {
        insert(r);
        QTableWidgetItem* cap = cell(r, 0, k == 0 ? fL("widInfoProb") : QString(), Qt::NoItemFlags, false);
        cap->setBackground(gErroBack);
        if (k == 0) {
            cap->setForeground(gErroColo);
            cap->setData(kInfoKeys, QStringLiteral("widInfoProb"));
        }
        // The entry names its title as the file numbers it; the jump goes to that title's row.
        cell(r++, 1, problems.at(k), Qt::ItemIsEnabled, true)->setData(kInfoRows, fFileInfoProbRow(k));
    }

    fFileInfoLang();
    diaInfo->show();
    diaInfo->setFocus();
}

void winMain::fFileInfoClos()
{
    gInfoDial = false;
    fGridFocus();
}

void winMain::fFileInfoGoto(int iR, int iC)
{
    if (!griInfo || iC != 1 || iR < (gSrtx ? 7 : 6))
        return;
    const QTableWidgetItem* item = griInfo->item(iR, iC);
    if (!item || item->icon().isNull())
        return;
    const QStringList parts = item->text().split(' ');
    // A problem carries the row of its title and goes to the row alone. A widest line starts with
    // its row and names its line within the title, which stands two columns further on (the times
    // come first).
    const QVariant prob = item->data(kInfoRows);
    int row = parts.value(0).toInt();
    int col = 0;
    if (prob.isValid()) {
        row = prob.toInt();
    } else {
        bool isLine = false;
        const int line = parts.value(2).toInt(&isLine);
        col = isLine ? line + 2 : 0;
    }
    if (!griText || row < 0 || row >= griText->rowCount())
        return;
    griText->setCurrentCell(row, col);
    if (QTableWidgetItem* at = griText->item(row, col))
        griText->scrollToItem(at, QAbstractItemView::PositionAtCenter);
    fGridFocus();
}
