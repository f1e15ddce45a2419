// Title files: opening a file and putting what its reading gives into the grid. The reading and
// checking rules themselves are in Zelto_read.cpp.

#include "Zelto_winMain.h"
#include "Zelto_path.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QProgressBar>
#include <QSignalBlocker>

namespace {

// Sets the reading progress for line n of the bar's maximum: a hundred times in a reading at most,
// and at the last line. Each change of its value that shows repaints the bar at once, which costs
// more than reading many lines.
void fFileBarSet(QProgressBar* bar, int n)
{
    const int total = bar->maximum();
    const int step = qMax(1, (total + 99) / 100);
    if (n % step == 0 || n >= total)
        bar->setValue(n);
}

} // namespace

// ---------------------------------------------------------------- opening

void winMain::fFileDial()
{
    if (gFileDial) {
        if (diaFile)
            diaFile->close();
        gFileDial = false;
        return;
    }
    fWindLogoHide();
    if (gGridSave) {
        // A save that failed keeps the file open: its edits exist nowhere else.
        if (!fGridModi())
            return;
    } else if (gGridShow) {
        messSkin m;
        if (!m.fMess(winWind, fraMenu, fL("FileProbOpenMess"), fL("butYeYe"), fL("butNoNo")))
            return;
    }
    gFileDial = true;
    diaFile = new diaFileSkin(winWind, fraMenu, fL("diaFile"), fL("diaFileFolder"), fL("diaFileName"),
                              fL("diaFileType"));
    connect(diaFile, &diaFileSkin::sFileGet, this, &winMain::fFileDialRepo);
    connect(diaFile, &diaFileSkin::sClosed, this, &winMain::fFileDialCanc);
}

void winMain::fFileDialCanc()
{
    gFileDial = false;
    fraMenu->setFocus();
}

void winMain::fFileDialRepo(QString sRepo)
{
    g1rst = false;
    gFileDial = false;
    fraMenu->setFocus();
    // No path: the file in force stays in force.
    if (sRepo.isEmpty()) {
        if (!gGridShow)
            diaGrid->hide();
        return;
    }
    gFile = sRepo;
    fClearAll(false);
    gSrtx = QFileInfo(gFile).suffix().toLower() == "srt";
    fFileConf();
    fSettAdapt();
    if (gSrtx)
        fFileReadSrtx();
    else
        fFileRead();
}

void winMain::fFileConf()
{
    fConfDial();
}

void winMain::fFileFail(const QString& err)
{
    // Saving and the log go by gFile: it must name the file that the grid shows.
    const QString tried = gFile;
    gFile = gFileShow;
    gSrtx = gSrtxShow;
    messSkin m;
    m.fMess(winWind, fraMenu, fL("FileProbWarnMess") + "|" + fPathShow(tried) + "|" + err, fL("butOkOk"), "");
}

// ---------------------------------------------------------------- steps both readers share

bool winMain::fFileOpen(QStringList& lLines)
{
    QString err;
    if (!fPathOpenRead(oFile, gFile, &err)) {
        fFileFail(err);
        return false;
    }
    // A file too large to be a title file, or one that cannot be read, leaves the file before in
    // the grid.
    QByteArray bytes;
    QString why;
    const bool read = fFileBytes(oFile, bytes, why);
    oFile.close();
    if (!read) {
        fFileFail(why);
        return false;
    }
    // The file before leaves the grid before this one is decoded: the two are never held at once.
    fFileRese();
    lLines = fFileText(bytes);
    bytes = QByteArray();

    barFile = new QProgressBar(winWind);
    barFile->setGeometry(fraMenu->x(), fCalcPosY(21, fraMenu), fraMenu->width(), 20);
    barFile->setTextVisible(false);
    barFile->setRange(0, int(lLines.size()));
    barFile->show();
    return true;
}

void winMain::fFileRese()
{
    gWork = true;
    gManu = !gSrtx;
    gAuto = gSrtx;
    gGridSave = false;
    gGridNext = 0;
    gGridMark = 0;
    fGridEditZero();
    fGridSaveIcon();
    fGridShow(false);
    fGridZero();
    fFileReadRese();
}

void winMain::fFileFill(const QList<QStringList>& lRows)
{
    // New rows come in at the grid's row height, so that setting it afterwards costs nothing per row;
    // all of them in one insertion before the end row, which keeps a long file linear.
    griText->verticalHeader()->setDefaultSectionSize(gGridRowsHeig);
    const int n = int(lRows.size());
    QAbstractItemModel* model = griText->model();
    if (n > 0)
        model->insertRows(1, n);
    {
        // The view hears of the new cells once, not once per cell.
        const QSignalBlocker quiet(model);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 7; ++c)
                fGridItemSetx(lRows.at(i).value(c), i + 1, c);
    }
    if (n > 0)
        emit model->dataChanged(model->index(1, 0), model->index(n, 6));
    delete barFile;
    barFile = nullptr;
}

// ---------------------------------------------------------------- plain-text files

void winMain::fFileRead()
{
    fFileReadWith(&objFileRead::fFileReadRows);
}

void winMain::fFileReadWith(QList<QStringList> (objFileRead::*pRows)(const QStringList&, int&, const fStep&))
{
    QStringList lines;
    if (!fFileOpen(lines))
        return;
    int cols = 0;
    {
        const QList<QStringList> rows = (this->*pRows)(lines, cols, [this](int n) { fFileBarSet(barFile, n); });
        // The file's lines go before the grid's cells come: what the grid keeps of them, the rows hold.
        lines = QStringList();
        fFileFill(rows);
    }
    // The rows are gone too before the grid is laid out: that work never adds to them.
    gGridCols = cols;
    fFileDone();
}

void winMain::fFileDone()
{
    gFileShow = gFile;
    gSrtxShow = gSrtx;
    gRowsMaxi = griText->rowCount() - 1;
    objRowsNumb.valu = qMax(1, gGridCols);
    fRowsChck();
    // fGridInit lays the rows out below.
    gGridHold = true;
    fRowsNumb();
    gGridHold = false;
    fRowsFramInit();
    // The built-in settings fit the lines to the font and the display to the file's widest line; a
    // settings file keeps the heights and the width the operator saved. With the general settings
    // the widest lines are still measured in the largest display font, for the file info.
    if (gConf == 0)
        fRowsFontChan();
    else if (gConf == 1)
        fRowsWidtMeas();
    fGridInit();
    fGridTitle();
    fGridShow(true);
    fSettEnab();
    if (gSrtx)
        fAutoInit();
    else
        fManuInit();
    // A SubRip file cut short by its structure is announced even when no other problem was found.
    if (gWarn || (gSrtx && gSrtxHalt)) {
        gWarn = false;
        messSkin m;
        m.fMess(winWind, fraMenu, fL("FileProbCritMess"), fL("butOkOk"), "");
    }
}

// ---------------------------------------------------------------- SubRip files

void winMain::fFileReadSrtx()
{
    fFileReadWith(&objFileRead::fFileReadSrtxRows);
}
