// Title files: opening, reading plain-text and SubRip files, saving, the log and the file info window.

#include "Zelto_winMain.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <optional>
#include <uchardet.h>

#include <limits>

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

// A UTF-16 or UTF-32 byte-order mark: such files are read in their own encoding.
std::optional<QStringConverter::Encoding> fFileWide(const QByteArray& bytes)
{
    const auto e = QStringConverter::encodingForData(bytes);
    if (e && *e != QStringConverter::Utf8)
        return e;
    return std::nullopt;
}

// The code page of a file that is not Unicode, as the name of a converter that Qt has. Files in a
// Western code page, and files the detector cannot place, are Windows-1252: its 0x80..0x9F are the
// quotes, dashes and the euro sign that such files mean, where ISO-8859-1 has control characters.
QString fFileCodePage(const QByteArray& bytes)
{
    const QString west = QStringLiteral("windows-1252");
    QByteArray name;
    if (uchardet_t det = uchardet_new()) {
        if (uchardet_handle_data(det, bytes.constData(), size_t(bytes.size())) == 0) {
            uchardet_data_end(det);
            name = QByteArray(uchardet_get_charset(det)).toUpper();
        }
        uchardet_delete(det);
    }
    static const char* const western[] = {"",           "ASCII",       "UTF-8",       "ISO-8859-1",
                                          "ISO-8859-15", "WINDOWS-1252", "IBM850",     "IBM437",
                                          "MAC-ROMAN",  "MACINTOSH"};
    for (const char* w : western)
        if (name == w)
            return west;
    // Unicode without a byte-order mark cannot be told from bytes alone here: no code page.
    if (name.startsWith("UTF-") || name.startsWith("UCS-"))
        return west;
    QStringDecoder dec(name.constData());
    if (!dec.isValid() || !dec.name())
        return west;
    // On a few short lines the detector may name a cousin (Windows-1258 for French punctuation):
    // where the bytes read the same in Windows-1252, they are Windows-1252.
    const QString code = QString::fromLatin1(dec.name());
    QStringDecoder same(west.toLatin1().constData());
    if (dec.decode(bytes) == QString(same.decode(bytes)))
        return west;
    return code;
}

// The file's text: in the code page named, or in Unicode (by its byte-order mark, else UTF-8) when
// no code page is named; without a byte-order mark.
QString fFileDecode(const QByteArray& bytes, const QString& code)
{
    if (!code.isEmpty()) {
        QStringDecoder dec(code.toLatin1().constData());
        if (dec.isValid())
            return dec.decode(bytes);
    }
    QStringDecoder dec(fFileWide(bytes).value_or(QStringConverter::Utf8));
    return dec.decode(bytes);
}

// Sets the reading progress for line n of the bar's maximum. The bar moves by whole pixels, so it is
// set once per pixel of its width and at the last line: setting it for every line costs more than
// reading the line (each call works out whether it must repaint) and shows nothing more.
void fFileBarSet(QProgressBar* bar, int n)
{
    const int total = bar->maximum();
    const int step = qMax(1, total / qMax(1, bar->width()));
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

void winMain::fFileEncoding(const QByteArray& bytes)
{
    // A byte-order mark decides, then valid UTF-8 that needs more than ASCII; anything else is in a
    // legacy code page (a Windows-1252 file that happens to hold 0xC3 0xA9 pairs is rare enough).
    gFileEnco = !(bytes.startsWith("\xEF\xBB\xBF") || fFileWide(bytes) || fUtf8Multi(bytes));
    gFileCode = gFileEnco ? fFileCodePage(bytes) : QString();
}

int winMain::fFileSize(QString sFile)
{
    QFile f(sFile);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(fFileSplit(fFileDecode(f.readAll(), gFileCode)).size());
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

bool winMain::fFileTextMaxi(int iGrid, int iLeng, int iChar, int iRows, int iLine, int iC, bool bProb)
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
    if (bProb && iLeng > objWind.basW) {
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

// ---------------------------------------------------------------- steps both readers share

bool winMain::fFileOpen(QStringList& lLines)
{
    oFile.setFileName(gFile);
    if (!oFile.open(QIODevice::ReadOnly)) {
        fFileFail(oFile);
        return false;
    }
    const QByteArray bytes = oFile.readAll();
    oFile.close();
    fFileEncoding(bytes);
    lLines = fFileSplit(fFileDecode(bytes, gFileCode));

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
    gFileErro.clear();
    gSrtxStop.clear();
    gWarn = false;
    gSrtxHalt = false;
    // Each file is checked on its own: its first order check never compares with the file before.
    iPrev = 0;
    fFileTextMaxi(-1, 0, 0, 0, 0, 0);
    // A tag left open by another file must not leak into this one.
    bB = bI = bU = false;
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
    QStringList lines;
    if (!fFileOpen(lines))
        return;
    fFileRese();

    const QFontMetrics fmGrid(gGridFont);
    const QFontMetrics fmRows(gRowsFont);
    int cols = 0;
    const int n = int(lines.size());
    QList<QStringList> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        const int row = i + 1;
        fFileBarSet(barFile, row);
        const QStringList parts = lines.at(i).trimmed().split(u'\\');
        QStringList cell(7, QString());
        const int k = int(qMin<qsizetype>(parts.size(), 4));
        for (int j = 0; j < k; ++j) {
            cell[3 + j] = fFileLineForm(parts.at(j));
            const QString clean = fGridTextClean(parts.at(j));
            fFileTextMaxi(fmGrid.horizontalAdvance(cell[3 + j]), fmRows.horizontalAdvance(clean),
                          int(clean.size()), row, row, 3 + j);
        }
        rows << cell;
        cols = qMax(cols, k);
    }
    fFileFill(rows);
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

namespace {

// One problem entry of the SubRip checker: title number, file line, what was found.
QString fSrtxEntr(qint64 iLine, int iRows, const QString& sWhat)
{
    return QStringLiteral("|%1 (file line %2) - ").arg(iLine).arg(iRows) + sWhat;
}

// The entry that closes the list when the structure ends the reading.
QString fSrtxStop(int iLine, int iRows, const QString& sWhat)
{
    return fSrtxEntr(iLine, iRows, sWhat) + fSrtxEntr(iLine, iRows, QStringLiteral("STOPPED BEFORE END OF FILE"));
}

// Time HHMMSSmmm of the timecode starting at iFrom, from characters already known to be digits.
int fSrtxTime(const QString& sText, int iFrom)
{
    int v = 0;
    for (int i : {0, 1, 3, 4, 6, 7, 9, 10, 11})
        v = v * 10 + sText.at(iFrom + i).digitValue();
    return v;
}

} // namespace

void winMain::fFileReadSrtx()
{
    QStringList lines;
    if (!fFileOpen(lines))
        return;
    fFileRese();

    const QFontMetrics fmGrid(gGridFont);
    const QFontMetrics fmRows(gRowsFont);
    QList<QStringList> rows;
    int stage = 1;
    int numb = 0;
    int cols = 0;
    // The block being read: its number line text (empty when none is pending) and its seven cells.
    QString pendNumb;
    QStringList pend(7, QString());

    auto store = [&] {
        const int r = int(rows.size()) + 1;
        for (int k = 1; k <= 4; ++k) {
            const QString& text = pend.at(2 + k);
            const QString clean = fGridTextClean(text);
            fFileTextMaxi(fmGrid.horizontalAdvance(text), fmRows.horizontalAdvance(clean), int(clean.size()), r,
                          numb, 2 + k);
        }
        rows << pend;
        pendNumb.clear();
        pend = QStringList(7, QString());
    };

    const int total = int(lines.size());
    for (int i = 0; i < total && !gSrtxHalt; ++i) {
        const int n = i + 1;
        fFileBarSet(barFile, n);
        if (stage == 1 && !pendNumb.isEmpty())
            store();
        const QString line = lines.at(i).trimmed();
        switch (stage) {
        case 1: {
            const int r = fFileSrtxVeriNumb(n, line, numb);
            if (r < 0) {
                gSrtxHalt = true;
                break;
            }
            numb = r;
            pendNumb = line;
            stage = 2;
            break;
        }
        case 2: {
            if (!fFileSrtxVeriHour(n, line, numb)) {
                gSrtxHalt = true;
                break;
            }
            const QStringList times = line.split(QStringLiteral(" --> "));
            pend[1] = times.value(0);
            pend[2] = times.value(1);
            stage = 3;
            break;
        }
        case 7:
            if (fFileSrtxVeriBlan(n, line, numb))
                stage = 1;
            else
                gSrtxHalt = true;
            break;
        default: {
            const int k = stage - 2;
            if (line.isEmpty()) {
                pend[2 + k] = QString();
                stage = 1;
            } else {
                pend[2 + k] = fFileLineForm(line);
                fFileSrtxVeriText(n, pend.at(2 + k), numb);
                cols = qMax(cols, k);
                ++stage;
            }
            break;
        }
        }
    }
    if (!pendNumb.isEmpty()) {
        const QString stop = pend.at(2);
        store();
        gSrtxStop = stop;
    }
    fFileFill(rows);
    gGridCols = cols;
    fFileDone();
}

int winMain::fFileSrtxVeriNumb(int iRows, QString sText, int iLine)
{
    if (sText.isEmpty()) {
        gFileErro += fSrtxStop(iLine, iRows, QStringLiteral(u"Title number \u00b7 unexpected empty line"));
        return -1;
    }
    if (!sText.at(0).isDigit()) {
        gFileErro += fSrtxStop(iLine, iRows, QStringLiteral(u"Title number \u00b7 expected: %1").arg(iLine));
        return -1;
    }
    // Any decimal digits count (a number in another script reads as its value); a line that is not
    // all digits, or a number too large to count with, reads as 0.
    qint64 v = 0;
    for (const QChar c : sText) {
        const int d = c.digitValue();
        if (!c.isDigit() || d < 0 || d > 9) {
            v = 0;
            break;
        }
        v = v * 10 + d;
        if (v > std::numeric_limits<int>::max()) {
            v = 0;
            break;
        }
    }
    const int read = int(v);
    // Wide enough that the number after the largest one read does not overflow.
    const qint64 expe = iLine == 0 ? read : qint64(iLine) + 1;
    if (read == expe)
        return read;
    gFileErro +=
        fSrtxEntr(expe, iRows, QStringLiteral(u"Title number \u00b7 read: %1, expected: %2").arg(read).arg(expe));
    gWarn = true;
    return read;
}

bool winMain::fFileSrtxVeriHour(int iRows, QString sText, int iLine)
{
    if (iLine == 1)
        iPrev = 0;
    if (sText.isEmpty()) {
        gFileErro += fSrtxStop(iLine, iRows, QStringLiteral(u"Timecode \u00b7 unexpected empty line"));
        return false;
    }
    if (sText.size() != 29) {
        gFileErro += fSrtxStop(iLine, iRows, QStringLiteral(u"Timecode \u00b7 wrong length (should be 29 char.)"));
        return false;
    }
    auto digits = [&sText](std::initializer_list<int> pos) {
        for (int p : pos)
            if (!sText.at(p).isDigit())
                return false;
        return true;
    };
    auto chars = [&sText](std::initializer_list<int> pos, char16_t c) {
        for (int p : pos)
            if (sText.at(p) != QChar(c))
                return false;
        return true;
    };
    const char16_t* fail = nullptr;
    if (!digits({0, 1, 17, 18}))
        fail = u"wrong hours format";
    else if (!chars({2, 19}, u':'))
        fail = u"wrong separator, expected ':'";
    else if (!digits({3, 4, 20, 21}))
        fail = u"wrong minutes format";
    else if (!chars({5, 22}, u':'))
        fail = u"wrong separator, expected ':'";
    else if (!digits({6, 7, 23, 24}))
        fail = u"wrong seconds format";
    else if (!chars({8, 25}, u','))
        fail = u"wrong separator, expected ','";
    else if (!digits({9, 10, 11, 26, 27, 28}))
        fail = u"wrong milliseconds format";
    else if (QStringView(sText).mid(12, 5) != u" --> ")
        fail = u"wrong 'time in' - 'time out' separator, expected ' --> '";
    if (fail) {
        gFileErro += fSrtxEntr(iLine, iRows, QStringLiteral(u"Timecode \u00b7 ") + QString::fromUtf16(fail));
        gWarn = true;
        return true;
    }
    const int in = fSrtxTime(sText, 0);
    const int out = fSrtxTime(sText, 17);
    if (in >= out) {
        gFileErro += fSrtxEntr(iLine, iRows, QStringLiteral(u"Timecode \u00b7 time in >= time out"));
        gWarn = true;
    } else if (in < iPrev) {
        gFileErro += fSrtxEntr(iLine, iRows, QStringLiteral(u"Timecode \u00b7 time in < previous time out"));
        gWarn = true;
    } else {
        iPrev = out;
    }
    return true;
}

bool winMain::fFileSrtxVeriText(int iRows, QString sText, int iLine)
{
    const qsizetype n = sText.size();
    if (n >= 100) {
        gFileErro += fSrtxEntr(iLine, iRows, QStringLiteral(u"Text line \u00b7 line length > 99 char."));
        gWarn = true;
        return false;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype at = i;
        char32_t u = sText.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && sText.at(i + 1).isLowSurrogate()) {
            u = QChar::surrogateToUcs4(sText.at(i), sText.at(i + 1));
            ++i;
        }
        const QChar::Category cat = QChar::category(u);
        if (cat == QChar::Other_Control || cat == QChar::Other_NotAssigned) {
            gFileErro += fSrtxEntr(iLine, iRows,
                                   QStringLiteral(u"Text line \u00b7 non-printable character (at %1)").arg(at + 1));
            gWarn = true;
            return false;
        }
    }
    return true;
}

bool winMain::fFileSrtxVeriBlan(int iRows, QString sText, int iLine)
{
    if (sText.isEmpty())
        return true;
    gFileErro += fSrtxStop(iLine, iRows, QStringLiteral("Line break not found, empty line expected"));
    return false;
}
