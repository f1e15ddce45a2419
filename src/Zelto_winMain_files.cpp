// Title files: opening, reading plain-text and SubRip files, saving, the log and the file info window.

#include "Zelto_winMain.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QProgressBar>
#include <QStringDecoder>

namespace {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF)
// and hold at least one multi-byte sequence.
bool fUtf8Multi(const QByteArray& b)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData());
    const qsizetype n = b.size();
    bool multi = false;
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len = 0;
        unsigned int cp = 0;
        unsigned int least = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
            least = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
            least = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        multi = true;
        i += len;
    }
    return multi;
}

// Splits decoded text into lines at LF, CR LF and lone CR; a last line without an end counts.
QStringList fFileSplit(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        if (ch == u'\n' || ch == u'\r') {
            lines << text.mid(start, i - start);
            if (ch == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

// The file's text in its detected encoding, without a byte-order mark.
QString fFileDecode(const QByteArray& bytes, bool latin1)
{
    if (latin1)
        return QString::fromLatin1(bytes);
    QStringDecoder dec(QStringConverter::Utf8);
    return dec.decode(bytes);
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
        fGridModi();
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
    // The settings question comes with the settings sets; until then the settings in force stay.
}

void winMain::fFileFail(const QFile& file)
{
    const QString err = file.errorString();
    // Saving and the log go by gFile: it must name the file that the grid shows.
    const QString tried = gFile;
    gFile = gFileShow;
    gSrtx = gSrtxShow;
    messSkin m;
    m.fMess(winWind, fraMenu, fL("FileProbWarnMess") + "|" + tried + "|" + err, fL("butOkOk"), "");
}

// ---------------------------------------------------------------- shared reading steps

void winMain::fFileEncoding(QString sFile)
{
    gFileEnco = true;
    QFile f(sFile);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray b = f.readAll();
    f.close();
    // UTF-8 with a byte-order mark, or valid UTF-8 that needs more than ASCII; anything else is
    // read as ISO-8859-1 (a Latin-1 file that happens to hold 0xC3 stays Latin-1).
    if (b.startsWith("\xEF\xBB\xBF") || fUtf8Multi(b))
        gFileEnco = false;
}

int winMain::fFileSize(QString sFile)
{
    QFile f(sFile);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(fFileSplit(fFileDecode(f.readAll(), gFileEnco)).size());
}

QString winMain::fFileLineForm(QString sLine)
{
    sLine = sLine.trimmed();
    sLine.replace(u'\t', u' ');
    static const char* const pairs[][2] = {{"  ", " "}, {"( ", "("}, {" )", ")"}, {"[ ", "["}, {" ]", "]"},
                                           {"{ ", "{"}, {" }", "}"}, {"<<", "<"}, {">>", ">"}};
    for (const auto& p : pairs)
        sLine.replace(QLatin1String(p[0]), QLatin1String(p[1]));

    struct Tag {
        const char* open;
        const char* close;
        bool& flag;
    };
    Tag tags[3] = {{"<b>", "</b>", bB}, {"<i>", "</i>", bI}, {"<u>", "</u>", bU}};
    bool changed = false;
    for (Tag& t : tags) {
        const QLatin1String open(t.open), close(t.close);
        if (sLine.contains(open) && !sLine.contains(close)) {
            sLine += close;
            changed = true;
            t.flag = true;
        }
        if (sLine.contains(close) && !sLine.contains(open)) {
            sLine = open + sLine;
            changed = true;
            t.flag = false;
        }
    }
    if (!changed)
        for (Tag& t : tags)
            if (t.flag)
                sLine = QLatin1String(t.open) + sLine + QLatin1String(t.close);
    return sLine;
}

bool winMain::fFileTextMaxi(int iGrid, int iLeng, int iChar, int iRows, int iLine, int iC)
{
    if (iGrid < 0) {
        for (int i = 0; i < 9; ++i)
            gFileMaxiGrid[i] = gFileMaxiLeng[i] = gFileMaxiChar[i] = gFileMaxiRows[i] = gFileMaxiLine[i] =
                gFileMaxiColo[i] = 0;
        for (int& c : gFileMaxiColu)
            c = 0;
        return false;
    }
    iLeng = int(iLeng / 1.1);
    if (iLeng > objWind.basW) {
        gFileErro += "|" + QString::number(iLine) + " - Line is too wide";
        gWarn = true;
    }
    if (iC >= 3 && iC <= 6)
        gFileMaxiColu[iC - 3] = qMax(gFileMaxiColu[iC - 3], iGrid);
    for (int i = 0; i < 9; ++i) {
        if (gFileMaxiLeng[i] == iLeng)
            break;
        if (gFileMaxiLeng[i] < iLeng) {
            for (int j = 8; j > i; --j) {
                gFileMaxiGrid[j] = gFileMaxiGrid[j - 1];
                gFileMaxiLeng[j] = gFileMaxiLeng[j - 1];
                gFileMaxiChar[j] = gFileMaxiChar[j - 1];
                gFileMaxiRows[j] = gFileMaxiRows[j - 1];
                gFileMaxiLine[j] = gFileMaxiLine[j - 1];
                gFileMaxiColo[j] = gFileMaxiColo[j - 1];
            }
            gFileMaxiGrid[i] = iGrid;
            gFileMaxiLeng[i] = iLeng;
            gFileMaxiChar[i] = iChar;
            gFileMaxiRows[i] = iRows;
            gFileMaxiLine[i] = iLine;
            gFileMaxiColo[i] = iC;
            break;
        }
    }
    return false;
}

// ---------------------------------------------------------------- plain-text files

void winMain::fFileRead()
{
    oFile.setFileName(gFile);
    if (!oFile.open(QIODevice::ReadOnly)) {
        fFileFail(oFile);
        return;
    }
    const QByteArray bytes = oFile.readAll();
    oFile.close();
    fFileEncoding(gFile);

    const QStringList lines = fFileSplit(fFileDecode(bytes, gFileEnco));
    barFile = new QProgressBar(winWind);
    barFile->setGeometry(fraMenu->x(), fCalcPosY(21, fraMenu), fraMenu->width(), 20);
    barFile->setTextVisible(false);
    barFile->setRange(0, int(lines.size()));
    barFile->show();

    gManu = true;
    gWork = true;
    gGridSave = false;
    gAuto = false;
    gGridNext = 0;
    gGridMark = 0;
    gGridModi = 0;
    fGridSaveIcon();
    fGridShow(false);
    fGridZero();
    gFileErro.clear();
    gWarn = false;
    fFileTextMaxi(-1, 0, 0, 0, 0, 0);
    // A tag left open by another file must not leak into this one.
    bB = bI = bU = false;

    const QFontMetrics fmGrid(gGridFont);
    const QFontMetrics fmRows(gRowsFont);
    int cols = 0;
    const int n = int(lines.size());
    // All rows at once: the end row moves to the end, titles go in between.
    griText->setRowCount(n + 2);
    for (int c = 0; c < 7; ++c) {
        fGridItemSetx("", n + 1, c);
    }
    for (int i = 0; i < n; ++i) {
        const int row = i + 1;
        barFile->setValue(row);
        const QStringList parts = lines.at(i).trimmed().split(u'\\');
        QString cell[7];
        const int k = int(qMin<qsizetype>(parts.size(), 4));
        for (int j = 0; j < k; ++j) {
            cell[3 + j] = fFileLineForm(parts.at(j));
            const QString clean = fGridTextClean(parts.at(j));
            fFileTextMaxi(fmGrid.horizontalAdvance(cell[3 + j]), fmRows.horizontalAdvance(clean),
                          int(clean.size()), row, row, 3 + j);
        }
        for (int c = 0; c < 7; ++c)
            fGridItemSetx(cell[c], row, c);
        cols = qMax(cols, k);
    }
    delete barFile;
    barFile = nullptr;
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
    fRowsNumb();
    fRowsFramInit();
    if (gConf <= 1)
        fRowsFontChan();
    fGridInit();
    fGridTitle();
    fGridShow(true);
    fSettEnab();
    if (gSrtx) {
        fAutoInit();
    } else {
        fManuInit();
        if (gWarn) {
            gWarn = false;
            messSkin m;
            m.fMess(winWind, fraMenu, fL("FileProbCritMess"), fL("butOkOk"), "");
        }
    }
}

void winMain::fFileReadSrtx() {}
void winMain::fFileInfoDial() {}
