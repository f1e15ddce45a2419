// The display: line records, frame geometry and the drawing of each title line.

#include "Zelto_winMain.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QThreadPool>
#include <QToolButton>
#include <QtMath>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

// ================================================================ lines and geometry

void winMain::fRowsCrea()
{
    gRowsFont = QFont(QApplication::font().family(), 22);
    gRowsFont.setWeight(QFont::Normal);  // weight 50 on the settings files' scale
    gRowsFont.setItalic(false);
    gRowsBack = QStringLiteral("#000000");
    gRowsColo = QStringLiteral("#ffffff");

    objRow0.text.clear();
    objRow0.show = true;
    objRow0.font = gRowsFont;
    objRow0.colB = QColor(gRowsBack);
    objRow0.colF = QColor(gRowsColo);
    objRow0.colO = QColor(gOutlColo);
    objRow0.widt = objWind.widt - 2;
    objRow0.heig = objRowsHeig.val0;
    objRow0.savH = objRowsHeig.val0;
    objRow0.spac = objRowsSpac.val0;
    objRow0.savS = objRowsSpac.val0;
    objRow0.rota = objRowsRota.dbas;
    objRow0.outl = objRowsOutl.val0;
    objRow0.hori = 0;
    objRow0.vert = 0;

    fRowsBase(1, 0);
    fRowsBase(2, 30);
    fRowsBase(3, 60);
    fRowsBase(4, 90);

    fraRows = new rowSkin(winWind, objWind.basW, objRow4.y + objRow4.heig);
    fraRows->iX = 1;
    fraRows->iY = 1;
    fraRows->iW = objWind.basW;
    fraRows->iH = objRow4.y + objRow4.heig;
    fraRows->setGeometry(fraRows->iX, fraRows->iY, fraRows->iW, fraRows->iH);
    if (fraMenu)
        fraRows->stackUnder(fraMenu);
    connect(fraRows, &rowSkin::sMoved, this, &winMain::fRowsStatMove);

    butTestRows = fTestButt(fraRows, QStringLiteral("x-y-w-h"));
    fraTestRows = new QFrame(winWind);
    fraTestRows->setGeometry(0, 0, 60, 30);
    fraTestRows->setStyleSheet(gTestFramStyl);
    fraTestRows->stackUnder(fraRows);
    fraTestRows->hide();

    QLabel** labs[4] = {&texRow1, &texRow2, &texRow3, &texRow4};
    for (int n = 1; n <= 4; ++n) {
        const objRows& r = *fRowsRec(n);
        QLabel* l = new QLabel(fraRows);
        l->setGeometry(r.x, r.y, r.widt, r.heig);
        l->setStyleSheet(QStringLiteral("border:none;"));
        l->show();
        *labs[n - 1] = l;
    }
    // The display is visible from the start (sShow = 1).
    fraRows->show();

    gRowsHcen = objWind.midW;
    gRowsVcen = 61;
    butRowsCent = new QToolButton(winWind);
    butRowsCent->setGeometry(gRowsHcen - 7, gRowsVcen - 7, 16, 16);
    butRowsCent->setIcon(QIcon(QStringLiteral(":/Imag/Zelto_cent.png")));
    butRowsCent->setIconSize(QSize(16, 16));
    butRowsCent->setStyleSheet(QStringLiteral("background-color:transparent;border:none;"));
    butRowsCent->setContentsMargins(0, 0, 0, 0);
    butRowsCent->setAutoRepeat(false);
    butRowsCent->hide();
    connect(butRowsCent, &QToolButton::clicked, this, &winMain::fRowsLocC);

    tmrRowsAhea = new QTimer(this);
    tmrRowsAhea->setSingleShot(true);
    tmrRowsAhea->setInterval(0);
    connect(tmrRowsAhea, &QTimer::timeout, this, &winMain::fRowsAhea);
}

objRows* winMain::fRowsRec(int iR)
{
    switch (iR) {
    case 0: return &objRow0;
    case 1: return &objRow1;
    case 2: return &objRow2;
    case 3: return &objRow3;
    case 4: return &objRow4;
    default: return nullptr;
    }
}

QLabel* winMain::fRowsLab(int iR)
{
    switch (iR) {
    case 1: return texRow1;
    case 2: return texRow2;
    case 3: return texRow3;
    case 4: return texRow4;
    default: return nullptr;
    }
}

void winMain::fRowsBase(int iR, int iY)
{
    objRows* r = fRowsRec(iR);
    if (!r || iR == 0)
        return;
    r->text = objRow0.text;
    r->show = objRow0.show;
    r->font = objRow0.font;
    r->colB = objRow0.colB;
    r->colF = objRow0.colF;
    r->colO = objRow0.colO;
    r->widt = objRow0.widt;
    r->heig = objRow0.heig;
    r->rota = objRow0.rota;
    r->outl = objRow0.outl;
    r->savH = objRow0.savH;
    r->hori = objRow0.hori;
    r->vert = objRow0.vert;
    // Nothing lies below line 4, so it never has spacing.
    r->spac = iR < 4 ? objRow0.spac : 0;
    r->savS = iR < 4 ? objRow0.savS : 0;
    r->x = 0;
    r->y = iY;
}

void winMain::fRowsAdapt()
{
    if (objRow1.show)
        texRow1->setGeometry(objRow1.x, objRow1.y, objRow1.widt, objRow1.heig);
    for (int n = 2; n <= 4; ++n) {
        objRows& r = *fRowsRec(n);
        const objRows& above = *fRowsRec(n - 1);
        if (!r.show)
            continue;
        r.y = above.y + above.heig + above.spac;
        fRowsLab(n)->setGeometry(r.x, r.y, r.widt, r.heig);
    }

    fraRows->iH = objRow1.heig;
    for (int n = 4; n >= 2; --n) {
        const objRows& r = *fRowsRec(n);
        if (r.show) {
            fraRows->iH = r.y + r.heig - objRow1.x;
            break;
        }
    }

    fRowsFramPosi();
    fRowsTextForm();
}

void winMain::fRowsFram()
{
    fraRows->setGeometry(fraRows->iX, fraRows->iY, fraRows->iW, fraRows->iH);
    fRowsStat();
}

void winMain::fRowsFramCent()
{
    gRowsHcen = fraRows->iX + fraRows->iW / 2;
    gRowsVcen = fraRows->iY + fraRows->iH / 2;
    butRowsCent->move(gRowsHcen - 8, gRowsVcen - 8);
}

void winMain::fRowsFramInit()
{
    // A settings file keeps its stored frame.
    if (gConf != 0)
        return;
    fraRows->iW = gFileMaxiLeng[0];
    fraRows->iH = objRow4.y + objRow4.heig - objRow1.x;
    fraRows->iX = gRowsHcen - fraRows->iW / 2;
    fraRows->iY = gRowsVcen - fraRows->iH / 2;
    fRowsFramPosi();
}

void winMain::fRowsFramPosi()
{
    // With the built-in settings the display keeps its centre point and is pushed back on screen,
    // one pixel from the edge, when it would touch one.
    if (gConf == 0) {
        rowSkin* f = fraRows;
        f->iX = gRowsHcen - f->iW / 2;
        if (f->iX <= 0) {
            f->iX = 1;
            fRowsFramCent();
        }
        if (f->iX + f->iW >= objWind.widt) {
            f->iX = objWind.widt - f->iW - 1;
            fRowsFramCent();
        }
        f->iY = gRowsVcen - f->iH / 2;
        if (f->iY <= 0) {
            f->iY = 1;
            fRowsFramCent();
        }
        if (f->iY + f->iH >= objWind.heig) {
            f->iY = objWind.heig - f->iH - 1;
            fRowsFramCent();
        }
    }
    fRowsFramCent();
    fRowsFram();
}

void winMain::fRowsLocU()
{
    if (fraRows->iY >= 2) {
        fraRows->iY -= 1;
        fRowsFram();
    }
}

void winMain::fRowsLocUFast()
{
    if (fraRows->iY >= 2) {
        fraRows->iY -= 5;
        if (fraRows->iY <= 0)
            fraRows->iY = 1;
        fRowsFram();
    }
}

void winMain::fRowsLocL()
{
    if (fraRows->iX >= 2) {
        fraRows->iX -= 1;
        fRowsFram();
    }
}

void winMain::fRowsLocLFast()
{
    if (fraRows->iX >= 2) {
        fraRows->iX -= 5;
        if (fraRows->iX <= 0)
            fraRows->iX = 1;
        fRowsFram();
    }
}

void winMain::fRowsLocR()
{
    if (fraRows->iX + fraRows->iW < objWind.widt - 1) {
        fraRows->iX += 1;
        fRowsFram();
    }
}

void winMain::fRowsLocRFast()
{
    if (fraRows->iX + fraRows->iW < objWind.widt - 1) {
        fraRows->iX += 5;
        if (fraRows->iX + fraRows->iW > objWind.widt - 1)
            fraRows->iX = objWind.widt - fraRows->iW - 1;
        fRowsFram();
    }
}

void winMain::fRowsLocD()
{
    if (fraRows->iY < objWind.heig - fraRows->iH - 1) {
        fraRows->iY += 1;
        fRowsFram();
    }
}

void winMain::fRowsLocDFast()
{
    if (fraRows->iY < objWind.heig - fraRows->iH - 1) {
        fraRows->iY += 5;
        if (fraRows->iY > objWind.heig - fraRows->iH - 1)
            fraRows->iY = objWind.heig - fraRows->iH - 1;
        fRowsFram();
    }
}

void winMain::fRowsLocC()
{
    fRowsFramCent();
    butRowsCent->setVisible(butRowsCent->isHidden());
}

void winMain::fRowsDimH(int pH)
{
    fraRows->iW = pH;
    for (int n = 1; n <= 4; ++n)
        fRowsRec(n)->widt = pH;
    fRowsAdapt();
}

void winMain::fRowsDimV(int pV)
{
    for (int n = 0; n <= 4; ++n) {
        fRowsRec(n)->heig = pV;
        fRowsRec(n)->savH = pV;
    }
    objRowsHeig.valu = pV;
    fRowsAdapt();
}

void winMain::fRowsSpac(int pS)
{
    objRow0.spac = pS;
    objRow0.savS = pS;
    // A hidden line keeps its spacing at 0.
    for (int n = 1; n <= 3; ++n) {
        objRows& r = *fRowsRec(n);
        if (r.show) {
            r.spac = pS;
            r.savS = pS;
        }
    }
    // The settings window's spin boxes follow through fRowsAdapt (fRowsStat).
    objRowsSpac.valu = pS;
    fRowsAdapt();
}

void winMain::fRowsRota(double pR)
{
    for (int n = 0; n <= 4; ++n)
        fRowsRec(n)->rota = pR;
    objRowsRota.dval = pR;
    fRowsAdapt();
}

void winMain::fRowsNumb()
{
    for (int n = 1; n <= 4; ++n)
        fRowsRec(n)->show = gGridCols > n - 1;
    fRowsNumbAdap();
    if (gGridShow)
        fGridInit();
}

void winMain::fRowsNumbAdap()
{
    for (int n = 1; n <= 4; ++n) {
        objRows& r = *fRowsRec(n);
        fRowsLab(n)->setVisible(r.show);
        if (r.show) {
            objRowsNumb.valu = n;
            if (r.heig < objRow0.heig)
                r.heig = objRow0.heig;
            if (n <= 3)
                r.spac = r.savS;
        } else {
            if (r.heig != 0) {
                r.savH = r.heig;
                if (n <= 3)
                    r.savS = r.spac;
            }
            r.heig = 0;
            if (n <= 3)
                r.spac = 0;
        }
        // Its visibility button and column mask; its spin boxes follow in fRowsAdapt (fRowsStat).
        fShedVisi(n);
    }
    if (!gGridHold)
        fGridInitRows();
    fRowsAdapt();
}

void winMain::fRowsChck()
{
    QRadioButton* sho[4] = {radShedSho1, radShedSho2, radShedSho3, radShedSho4};
    for (int n = 1; n <= 4; ++n)
        if (sho[n - 1])
            sho[n - 1]->setChecked(objRowsNumb.valu >= n);
}

// ================================================================ title rendering

namespace {

bool isStyleTag(QStringView tag)
{
    // Only the lower-case forms switch a style: they are what the title readers write when they
    // close and reopen tags per line. "<I>", "<b class=x>" and the like are dropped like any tag.
    static const char* const kTags[] = {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>"};
    for (const char* t : kTags)
        if (tag == QLatin1String(t))
            return true;
    return false;
}

// Characters that would act on the layout instead of drawing: control characters and the object
// replacement character, which the text engine reads as an embedded image.
bool isDropped(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0xfffc;
}

// Decodes a numeric character reference starting at s[i] == '&', s[i+1] == '#'. Returns the number
// of characters used (0 when it is no reference) and the code point; a reference to 0, to a
// surrogate or past U+10FFFF gives the replacement character, as HTML readers do.
int numericReference(const QString& s, qsizetype i, char32_t* out)
{
    qsizetype j = i + 2;
    const bool hex = j < s.size() && (s.at(j) == QLatin1Char('x') || s.at(j) == QLatin1Char('X'));
    if (hex)
        ++j;
    const qsizetype first = j;
    quint32 value = 0;
    bool tooBig = false;
    for (; j < s.size(); ++j) {
        const QChar c = s.at(j);
        int digit;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = c.unicode() - '0';
        else if (hex && c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            digit = c.unicode() - 'a' + 10;
        else if (hex && c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            digit = c.unicode() - 'A' + 10;
        else
            break;
        if (!tooBig) {
            value = value * (hex ? 16 : 10) + quint32(digit);
            if (value > 0x10ffff)
                tooBig = true;
        }
    }
    if (j == first)
        return 0;
    if (j < s.size() && s.at(j) == QLatin1Char(';'))
        ++j;
    if (tooBig || value == 0 || (value >= 0xd800 && value <= 0xdfff))
        value = 0xfffd;
    *out = value;
    return int(j - i);
}

// Longest run of characters without a blank that goes to the layout engine in one piece.
constexpr int kLongestRun = 2000;

// Length of a named reference "&name;" starting at s[i], or 0.
int namedReference(const QString& s, qsizetype i)
{
    qsizetype j = i + 1;
    while (j < s.size() && j - i <= 32 && s.at(j).unicode() < 128 && s.at(j).isLetterOrNumber())
        ++j;
    if (j == i + 1 || j >= s.size() || s.at(j) != QLatin1Char(';') || !s.at(i + 1).isLetter())
        return 0;
    return int(j + 1 - i);
}

} // namespace

QString winMain::fRowsTextSafe(const QString& sText)
{
    // The result holds the three style tags and text, nothing else: every other tag, from "<" to the
    // next ">" (or to the end when none follows), is dropped here, so the rich-text engine never
    // acts on markup from a title file. Blank runs are collapsed here as well, across dropped tags.
    QString out;
    out.reserve(sText.size() + 16);
    bool haveText = false;       // a visible character has been written
    bool lastBlank = false;      // the last text written is a collapsed blank
    qsizetype blankAt = -1;      // where that blank is, to drop it when nothing follows
    int run = 0;                 // characters since the last blank

    auto putBlank = [&] {
        run = 0;
        if (!haveText || lastBlank)
            return;
        blankAt = out.size();
        out += QLatin1Char(' ');
        lastBlank = true;
    };
    auto putText = [&](const QString& piece) {
        // The layout engine looks for a word's end on every line it wraps, which makes a single
        // word of a megabyte take a minute; a zero-width break chance in every so many characters
        // keeps that linear. A run this long is far wider than any line, so only where it wraps
        // inside itself can change.
        if (++run > kLongestRun) {
            out += QChar(0x200b);
            run = 1;
        }
        out += piece;
        haveText = true;
        lastBlank = false;
    };
    auto putChar = [&](char32_t c) {
        if (c == 0xa0) {
            putText(QStringLiteral("&nbsp;"));
        } else if (c == 0x2007 || c == 0x202f) {
            // The other no-break spaces stay as they are, like the no-break space itself.
            putText(QString(QChar(char16_t(c))));
        } else if (c < 0x10000 && QChar(char16_t(c)).isSpace()) {
            putBlank();
        } else if (isDropped(c)) {
            return;
        } else if (c == '<') {
            putText(QStringLiteral("&lt;"));
        } else if (c == '>') {
            putText(QStringLiteral("&gt;"));
        } else if (c == '&') {
            putText(QStringLiteral("&amp;"));
        } else if (c == '"') {
            putText(QStringLiteral("&quot;"));
        } else {
            const char32_t u[1] = {c};
            putText(QString::fromUcs4(u, 1));
        }
    };

    const qsizetype n = sText.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sText.at(i);
        if (c == QLatin1Char('<')) {
            const qsizetype end = sText.indexOf(QLatin1Char('>'), i + 1);
            if (end < 0)
                break;
            const QStringView tag = QStringView(sText).mid(i, end + 1 - i);
            if (isStyleTag(tag))
                out += tag;
            i = end + 1;
        } else if (c == QLatin1Char('&')) {
            char32_t code = 0;
            int len = 0;
            if (i + 1 < n && sText.at(i + 1) == QLatin1Char('#'))
                len = numericReference(sText, i, &code);
            if (len > 0) {
                putChar(code);
                i += len;
            } else if ((len = namedReference(sText, i)) > 0) {
                // A name of letters and digits cannot form markup; the engine decodes the names it
                // knows and draws the others as written.
                putText(sText.mid(i, len));
                i += len;
            } else {
                putChar('&');
                ++i;
            }
        } else if (c.isHighSurrogate() && i + 1 < n && sText.at(i + 1).isLowSurrogate()) {
            putChar(QChar::surrogateToUcs4(c, sText.at(i + 1)));
            i += 2;
        } else if (c.isSurrogate()) {
            putChar(0xfffd);
            ++i;
        } else {
            putChar(c.unicode());
            ++i;
        }
    }
    // Blanks at the end of the line are not drawn.
    if (lastBlank && blankAt >= 0)
        out.remove(blankAt, 1);
    return out;
}

namespace {

// What a text document draws with an outline: every run of text comes as one painter path (the
// glyph outlines, the decorations as rectangles) with the pen, brush, transform and hints of the
// moment. Anything else, or a state the replay does not reproduce, marks the recording unusable.
class objPathRecorder : public QPaintEngine {
public:
    struct objOp {
        QPainterPath path;
        QPen pen;
        QBrush brush;
        QTransform tf;
        QPainter::RenderHints hints;
    };
    QList<objOp> ops;
    bool bad = false;

    objPathRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& s) override
    {
        const DirtyFlags f = s.state();
        if (f & DirtyPen)
            pen = s.pen();
        if (f & DirtyBrush)
            brush = s.brush();
        if (f & DirtyTransform)
            tf = s.transform();
        if (f & DirtyHints)
            hints = s.renderHints();
        if ((f & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            && (s.isClipEnabled() || s.clipOperation() != Qt::NoClip))
            bad = true;
        if ((f & DirtyCompositionMode) && s.compositionMode() != QPainter::CompositionMode_SourceOver)
            bad = true;
        if ((f & DirtyOpacity) && s.opacity() != 1.0)
            bad = true;
        if ((f & DirtyBackgroundMode) && s.backgroundMode() != Qt::TransparentMode)
            bad = true;
    }
    void drawPath(const QPainterPath& path) override
    {
        // Only plain colours: a gradient or pattern would depend on where a strip starts.
        if (brush.style() > Qt::SolidPattern || pen.brush().style() > Qt::SolidPattern)
            bad = true;
        ops << objOp{path, pen, brush, tf, hints};
    }
    void drawRects(const QRect*, int) override { bad = true; }
    void drawRects(const QRectF*, int) override { bad = true; }
    void drawLines(const QLine*, int) override { bad = true; }
    void drawLines(const QLineF*, int) override { bad = true; }
    void drawEllipse(const QRectF&) override { bad = true; }
    void drawEllipse(const QRect&) override { bad = true; }
    void drawPoints(const QPointF*, int) override { bad = true; }
    void drawPoints(const QPoint*, int) override { bad = true; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { bad = true; }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { bad = true; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { bad = true; }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { bad = true; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { bad = true; }
    void drawTextItem(const QPointF&, const QTextItem&) override { bad = true; }

private:
    QPen pen;
    QBrush brush;
    QTransform tf;
    QPainter::RenderHints hints;
};

// A device with the measures of the picture, so that the document lays itself out and draws
// exactly as it would on the picture.
class objPathDevice : public QPaintDevice {
public:
    explicit objPathDevice(const QImage& like) : ref(like) {}
    QPaintEngine* paintEngine() const override { return &rec; }
    mutable objPathRecorder rec;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return ref.width();
        case PdmHeight: return ref.height();
        case PdmWidthMM: return ref.widthMM();
        case PdmHeightMM: return ref.heightMM();
        case PdmNumColors: return int(ref.colorCount());
        case PdmDepth: return ref.depth();
        case PdmDpiX: return ref.logicalDpiX();
        case PdmDpiY: return ref.logicalDpiY();
        case PdmPhysicalDpiX: return ref.physicalDpiX();
        case PdmPhysicalDpiY: return ref.physicalDpiY();
        case PdmDevicePixelRatio: return int(ref.devicePixelRatio());
        case PdmDevicePixelRatioScaled: return int(ref.devicePixelRatio() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QImage& ref;
};

// One closed outline of a path: its elements [first, last) and its columns on the picture.
struct objContour {
    int first;
    int last;
    qreal left;
    qreal right;
};

// The contours of a path that reach the rows of the picture, with their columns.
QList<objContour> fPathContours(const QPainterPath& path, const QTransform& tf, qreal margin, int h)
{
    QList<objContour> out;
    const int n = path.elementCount();
    for (int i = 0; i < n;) {
        int j = i + 1;
        while (j < n && path.elementAt(j).type != QPainterPath::MoveToElement)
            ++j;
        // The control points bound the curves and whatever they are flattened into.
        qreal l = path.elementAt(i).x, r = l, t = path.elementAt(i).y, b = t;
        for (int k = i + 1; k < j; ++k) {
            const QPainterPath::Element e = path.elementAt(k);
            l = qMin(l, e.x);
            r = qMax(r, e.x);
            t = qMin(t, e.y);
            b = qMax(b, e.y);
        }
        const QRectF dev = tf.mapRect(QRectF(QPointF(l, t), QPointF(r, b))).adjusted(-margin, -margin, margin, margin);
        if (dev.bottom() >= 0 && dev.top() < h)
            out << objContour{i, j, dev.left(), dev.right()};
        i = j;
    }
    return out;
}

// The contours that reach the columns [x0, x1), element for element, in their order.
QPainterPath fPathPart(const QPainterPath& path, const QList<objContour>& cs, int x0, int x1)
{
    QPainterPath out;
    out.setFillRule(path.fillRule());
    for (const objContour& c : cs) {
        if (c.right < x0 || c.left >= x1)
            continue;
        for (int k = c.first; k < c.last; ++k) {
            const QPainterPath::Element e = path.elementAt(k);
            if (e.type == QPainterPath::MoveToElement) {
                out.moveTo(e.x, e.y);
            } else if (e.type == QPainterPath::LineToElement) {
                out.lineTo(e.x, e.y);
            } else if (e.type == QPainterPath::CurveToElement && k + 2 < c.last) {
                const QPainterPath::Element c2 = path.elementAt(k + 1), end = path.elementAt(k + 2);
                out.cubicTo(e.x, e.y, c2.x, c2.y, end.x, end.y);
                k += 2;
            }
        }
    }
    return out;
}

// Width of a strip of the outlined copy. Qt's rasterizer keeps the cells of a scan line in a list
// it walks for every new cell and renders in bands that must fit a small memory pool, so its work
// grows with the square of the outlines drawn at once: a whole line of outlined text costs several
// times what its strips do.
constexpr int kStrip = 64;

// The strips of one line are filled in this many runs, which can go to different threads.
constexpr int kStripRuns = 16;

// One line's picture on its way: what the fonts give (laid-out documents, glyph outlines) is
// made first, on the main thread; the outlined copy is then filled strip by strip, which touches
// no font and can run on any thread; the plain copy goes on top last.
struct objLineDraw {
    int w = 0;
    int h = 0;
    QImage pict;
    uchar* bits = nullptr;  // pict's pixels, taken before the strips run (bits() detaches)
    qsizetype bpl = 0;
    std::unique_ptr<QTextDocument> doc;
    std::unique_ptr<QTextDocument> rim;
    QTransform placed;
    QAbstractTextDocumentLayout::PaintContext ctx;
    QList<objPathRecorder::objOp> ops;  // the outlined copy's drawing, when it goes in strips
    QList<QList<objContour>> cs;        // the contours of each recorded path
    bool tiled = false;
};

// The strip columns [x0, x1) of the recorded outlined copy, drawn on `work` (an image of the
// picture's size and format) and copied into the picture. An outline that ends before a strip
// adds nothing to its pixels (it is closed, so what the rasterizer sums along a scan line returns
// to zero after it), one that starts after it does not reach it, and the others are drawn by the
// same calls on the same kind of device: every strip gets exactly the pixels of the whole drawing.
void fLineStrips(const objLineDraw& d, int x0, int x1, QImage& work)
{
    if (work.size() != QSize(d.w, d.h) || work.format() != d.pict.format()) {
        work = QImage(d.w, d.h, d.pict.format());
        work.fill(0);
    }
    uchar* wbits = work.bits();
    const qsizetype wbpl = work.bytesPerLine();
    QPainter p(&work);
    for (int s0 = x0; s0 < x1; s0 += kStrip) {
        const int s1 = qMin(x1, s0 + kStrip);
        const size_t bytes = size_t(s1 - s0) * 4;
        // The strip starts as the picture has it there: still the background alone.
        for (int y = 0; y < d.h; ++y)
            memcpy(wbits + y * wbpl + s0 * 4, d.bits + y * d.bpl + s0 * 4, bytes);
        for (int k = 0; k < d.ops.size(); ++k) {
            const objPathRecorder::objOp& op = d.ops.at(k);
            QPainterPath part = fPathPart(op.path, d.cs.at(k), s0, s1);
            if (part.isEmpty())
                continue;
            // A path this small may be taken for a convex shape, which the whole path is not. It
            // is drawn from a copy of its own: a path caches what it hands to the paint engine,
            // and the recorded paths are shared by the threads.
            if (part.elementCount() <= 4) {
                part = QPainterPath();
                part.addPath(op.path);
                part.setFillRule(op.path.fillRule());
            }
            p.setTransform(op.tf);
            p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform
                                 | QPainter::VerticalSubpixelPositioning | QPainter::LosslessImageRendering
                                 | QPainter::NonCosmeticBrushPatterns,
                             false);
            p.setRenderHints(op.hints, true);
            p.setPen(op.pen);
            p.setBrush(op.brush);
            p.drawPath(part);
        }
        for (int y = 0; y < d.h; ++y)
            memcpy(d.bits + y * d.bpl + s0 * 4, wbits + y * wbpl + s0 * 4, bytes);
    }
    p.end();
}

// Run k of kStripRuns of the line's strips: whole strips, the runs as even as they can be.
void fLineStripRun(const objLineDraw& d, int k, QImage& work)
{
    if (!d.tiled)
        return;
    const int strips = (d.w + kStrip - 1) / kStrip;
    const int from = strips * k / kStripRuns, to = strips * (k + 1) / kStripRuns;
    if (from < to)
        fLineStrips(d, from * kStrip, qMin(d.w, to * kStrip), work);
}

// What the fonts give: the picture with its background, the documents, and the outlined copy,
// recorded for strips (bTile) or drawn at once.
void fLineBegin(objLineDraw& d, const objRows& r, int w, int h, bool bTile)
{
    d.w = w;
    d.h = h;
    // A family name from a settings file must stay a name inside the style sheet: only letters,
    // digits and the few signs that family names use are kept, and it is quoted.
    QString family;
    for (const QChar c : r.font.family())
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_')
            || c == QLatin1Char('.'))
            family += c;
    const int size = r.font.pointSize() > 0 ? r.font.pointSize() : r.font.pixelSize();

    QString pref = QStringLiteral(
        "<body><style>body{border:none;background-color:transparent;}p{border:none;");
    pref += QStringLiteral("color:%1;").arg(r.colF.name(QColor::HexRgb));
    pref += QStringLiteral("font-family:'%1';").arg(family);
    // The point size is used as a pixel size.
    pref += QStringLiteral("font-size:%1px;").arg(size);
    if (r.font.bold())
        pref += QStringLiteral("font-weight:bold;");
    if (r.font.italic())
        pref += QStringLiteral("font-style:italic;");
    if (r.font.underline())
        pref += QStringLiteral("text-decoration:underline;");
    pref += QStringLiteral("}</style>");
    if (r.hori < 0)
        pref += QStringLiteral("<p align=left>");
    else if (r.hori == 0)
        pref += QStringLiteral("<p align=center>");
    else
        pref += QStringLiteral("<p align=right>");
    const QString html = pref + winMain::fRowsTextSafe(r.text) + QStringLiteral("</p>");

    d.pict = QImage(w, h, QImage::Format_RGB32);
    d.pict.fill(r.colB);

    auto setUp = [&](QTextDocument& doc) {
        doc.setDocumentMargin(0);
        doc.setPageSize(QSizeF(w, h));
        doc.setTextWidth(w);
        doc.setHtml(html);
    };
    d.doc = std::make_unique<QTextDocument>();
    setUp(*d.doc);

    const qreal docH = d.doc->size().height();
    qreal dy = 0;
    if (r.vert == 0)
        dy = (h / 2) - (docH / 2.0);
    else if (r.vert < 0)
        dy = h - docH;
    // Vertical placement, then the turn about the middle of the line; every painter that draws a
    // part of the picture is placed by these same steps.
    d.placed = QTransform();
    d.placed.translate(0, dy);
    if (r.rota != 0) {
        d.placed.translate(w / 2, h / 2);
        d.placed.rotate(r.rota);
        d.placed.translate(-(w / 2), -(h / 2));
    }

    // Nothing is clipped but by the picture's edges. The documents leave out the lines of text that
    // cannot reach the picture (text far above or below it), with room for ink past a line's box.
    const qreal room = 2.0 * size + 2.0 * r.outl + 8;
    d.ctx.clip = d.placed.inverted().mapRect(QRectF(0, 0, w, h)).adjusted(-room, -room, room, room);

    if (r.outl == 0)
        return;
    // The outlined copy goes underneath, so the rim shows only outside the letters.
    d.rim = std::make_unique<QTextDocument>();
    setUp(*d.rim);
    QTextCursor cur(d.rim.get());
    cur.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setTextOutline(QPen(r.colO, r.outl, Qt::SolidLine));
    cur.mergeCharFormat(f);
    // Qt builds the outlines of glyphs with the sub-pixel offset of the last glyph its font
    // engine rendered. The plain document is drawn aside first, so that glyphs this picture
    // draws for the first time do not make it differ from the next drawing of the same line.
    {
        QImage aside = d.pict.copy();
        QPainter ap(&aside);
        ap.setTransform(d.placed);
        d.doc->documentLayout()->draw(&ap, d.ctx);
    }
    if (bTile && w > kStrip) {
        objPathDevice dev(d.pict);
        {
            QPainter rp(&dev);
            rp.setTransform(d.placed);
            d.rim->documentLayout()->draw(&rp, d.ctx);
        }
        d.tiled = !dev.rec.bad;
        if (d.tiled) {
            d.ops = std::move(dev.rec.ops);
            for (const objPathRecorder::objOp& op : std::as_const(d.ops)) {
                // How far ink reaches past a contour: half the pen (a miter join twice as far), the
                // smoothed edge, and some room.
                const QTransform& t = op.tf;
                const qreal stretch = qMax(qAbs(t.m11()) + qAbs(t.m21()), qAbs(t.m12()) + qAbs(t.m22()));
                const qreal pen = op.pen.style() == Qt::NoPen ? 0 : qMax<qreal>(1, op.pen.widthF());
                const qreal margin = pen * qMax<qreal>(2, op.pen.miterLimit()) * qMax<qreal>(1, stretch) + 3;
                QList<objContour> c = fPathContours(op.path, op.tf, margin, h);
                // The rasterizer files each new cell of a scan line by walking the line's cells
                // from the left: outlines given right to left are filed at once. A pen wider than
                // a pixel is stroked and filled as one shape, which does not depend on the order
                // of its outlines; a thinner one is drawn line by line, blending each over the
                // last, so its order stays.
                const qreal scale =
                    qSqrt(qMax(t.m11() * t.m11() + t.m21() * t.m21(), t.m12() * t.m12() + t.m22() * t.m22()));
                if (op.pen.style() != Qt::NoPen && !op.pen.isCosmetic() && op.pen.widthF() * scale > 1.01)
                    std::stable_sort(c.begin(), c.end(),
                                     [](const objContour& a, const objContour& b) { return a.left > b.left; });
                d.cs << c;
            }
        }
    }
    if (!d.tiled) {
        QPainter p(&d.pict);
        p.setTransform(d.placed);
        d.rim->documentLayout()->draw(&p, d.ctx);
    }
    d.bits = d.pict.bits();
    d.bpl = d.pict.bytesPerLine();
}

// The plain copy on top.
QImage fLineEnd(objLineDraw& d)
{
    QPainter p(&d.pict);
    p.setTransform(d.placed);
    d.doc->documentLayout()->draw(&p, d.ctx);
    p.end();
    return d.pict;
}

} // namespace

QImage winMain::fRowsTextPict(const objRows& r, int w, int h)
{
    return fRowsTextPict(r, w, h, true);
}

QImage winMain::fRowsTextPict(const objRows& r, int w, int h, bool bTile, bool* pTile)
{
    if (pTile)
        *pTile = false;
    // A hidden line (height 0) gets an empty picture.
    if (w <= 0 || h <= 0)
        return QImage();
    objLineDraw d;
    fLineBegin(d, r, w, h, bTile);
    QImage work;
    for (int k = 0; k < kStripRuns; ++k)
        fLineStripRun(d, k, work);
    if (pTile)
        *pTile = d.tiled;
    return fLineEnd(d);
}

void winMain::fRowsTextForm()
{
    // The four lines are drawn together, so that their pictures can be made side by side.
    QList<objRowsPict> jobs;
    QList<QLabel*> labs;
    for (int n = 1; n <= 4; ++n) {
        QLabel* l = fRowsLab(n);
        if (!l)
            continue;
        labs << l;
        jobs << objRowsPict{*fRowsRec(n), l->width(), l->height(), QPixmap()};
    }
    fRowsPicts(jobs);
    for (int k = 0; k < labs.size(); ++k)
        labs.at(k)->setPixmap(jobs.at(k).pict);
}

void winMain::fRowsTextDraw(int iR)
{
    if (iR < 2 || iR > 4)
        iR = 1;
    QLabel* l = fRowsLab(iR);
    if (!l)
        return;
    QList<objRowsPict> jobs{objRowsPict{*fRowsRec(iR), l->width(), l->height(), QPixmap()}};
    fRowsPicts(jobs);
    l->setPixmap(jobs.first().pict);
}

namespace {

// Everything a line's picture is drawn from (see fRowsTextPict).
bool fRowsPictSame(const winMain::objRowsPict& c, const objRows& r, int w, int h)
{
    const objRows& o = c.rows;
    return c.w == w && c.h == h && o.text == r.text && o.font == r.font && o.colB == r.colB && o.colF == r.colF
           && o.colO == r.colO && o.hori == r.hori && o.vert == r.vert && o.outl == r.outl && o.rota == r.rota;
}

// The current title, the blank display and the next title, with room to spare.
constexpr int kPictKeep = 16;

} // namespace

void winMain::fRowsPicts(QList<objRowsPict>& jobs)
{
    QList<int> todo;
    for (int k = 0; k < jobs.size(); ++k) {
        objRowsPict& j = jobs[k];
        j.pict = QPixmap();
        for (const objRowsPict& c : std::as_const(gRowsPict))
            if (fRowsPictSame(c, j.rows, j.w, j.h)) {
                j.pict = c.pict;
                break;
            }
        // The same line twice in one call is drawn once.
        bool twice = false;
        for (int t : std::as_const(todo))
            twice = twice || fRowsPictSame(jobs.at(t), j.rows, j.w, j.h);
        if (j.pict.isNull() && !twice)
            todo << k;
    }

    // What the fonts give is made here, line after line: Qt's font engines belong to the thread
    // that uses them and their state shows in the outlines, so every picture is drawn exactly as
    // fRowsTextPict draws it here. The strips of outlined lines, which touch no font and take most
    // of the time, are filled by the drawing threads and this one together, each line's as soon as
    // it is ready.
    const int n = int(todo.size());
    std::vector<objLineDraw> lines(n);
    bool strips = false;
    for (int i = 0; i < n; ++i) {
        const objRowsPict& j = jobs.at(todo.at(i));
        strips = strips || (j.rows.outl != 0 && j.w > kStrip && j.h > 0);
    }
    if (strips && !gRowsPool && QThread::idealThreadCount() > 1) {
        gRowsPool = new QThreadPool(this);
        gRowsPool->setMaxThreadCount(qMin(3, QThread::idealThreadCount() - 1));
        // Threads that stay, so that a step does not wait for one to start.
        gRowsPool->setExpiryTimeout(-1);
    }
    const int runs = n * kStripRuns;
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable changed;
    int begun = 0;  // lines whose strips may be filled
    int left = 0;   // helpers that have left `fill`
    auto fill = [&] {
        QImage work;
        for (int k; (k = next.fetch_add(1)) < runs;) {
            const int line = k / kStripRuns;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return begun > line; });
            }
            fLineStripRun(lines[line], k % kStripRuns, work);
        }
    };
    // Every helper is waited for until it has left `fill`, which uses this call's locals; not with
    // QThreadPool::waitForDone(), which would end the threads.
    const int helpers = strips && gRowsPool ? gRowsPool->maxThreadCount() : 0;
    for (int k = 0; k < helpers; ++k)
        gRowsPool->start([&] {
            fill();
            std::lock_guard<std::mutex> lock(mutex);
            ++left;
            changed.notify_all();
        });
    for (int i = 0; i < n; ++i) {
        const objRowsPict& j = jobs.at(todo.at(i));
        if (j.w > 0 && j.h > 0)
            fLineBegin(lines[i], j.rows, j.w, j.h, true);
        std::lock_guard<std::mutex> lock(mutex);
        begun = i + 1;
        changed.notify_all();
    }
    fill();
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return left == helpers; });
    }
    QList<QImage> imgs(n);
    for (int i = 0; i < n; ++i)
        if (!lines[i].pict.isNull())
            imgs[i] = fLineEnd(lines[i]);

    for (int i = 0; i < todo.size(); ++i) {
        objRowsPict& j = jobs[todo.at(i)];
        j.pict = QPixmap::fromImage(imgs.at(i));
        gRowsPict.prepend(j);
    }
    while (gRowsPict.size() > kPictKeep)
        gRowsPict.removeLast();
    for (objRowsPict& j : jobs)
        if (j.pict.isNull())
            for (const objRowsPict& c : std::as_const(gRowsPict))
                if (fRowsPictSame(c, j.rows, j.w, j.h)) {
                    j.pict = c.pict;
                    break;
                }
}

void winMain::fRowsAhea()
{
    // Only while the display is blank is the next title known: the hinted row.
    if (!gGridShow || !griText || gGridNext < 0 || gGridNext > gRowsMaxi)
        return;
    for (int n = 1; n <= 4; ++n)
        if (!fRowsRec(n)->text.isEmpty())
            return;
    const QStringList t = fGridRowsText(gGridNext);
    QList<objRowsPict> jobs;
    for (int n = 1; n <= 4; ++n) {
        objRows r = *fRowsRec(n);
        r.text = t.value(n - 1);
        const QLabel* l = fRowsLab(n);
        jobs << objRowsPict{r, l->width(), l->height(), QPixmap()};
    }
    fRowsPicts(jobs);
}

void winMain::fRowsClear()
{
    for (int n = 1; n <= 4; ++n)
        fRowsRec(n)->text.clear();
    fRowsTextForm();
    // Whoever blanked the display names the next title (the hint) before the event loop runs again.
    if (tmrRowsAhea)
        tmrRowsAhea->start();
}

void winMain::fRowsInit()
{
    butRowsCent->hide();
    if (gGridShow)
        return;
    if (gSettShow) {
        // Sample texts, so that the operator sees what the settings do.
        const QString t = fL(QStringLiteral("fRowsInit"));
        objRow1.text = t + " 1 - " + t + " 1";
        objRow2.text = gSecoText ? t + " 2 / " + t + " 1" : t + " 2 - " + t + " 2";
        if (gSecoItal)
            objRow2.text = "<i>" + objRow2.text + "</i>";
        objRow3.text = t + " 3 - " + t + " 3";
        objRow4.text = t + " 4 - " + t + " 4";
    } else {
        fRowsClear();
    }
    fRowsFram();
    fRowsTextForm();
    fRowsShow(1);
}

void winMain::fRowsShow(int pShow)
{
    if (pShow == -1)
        sShow = sShow == 0 ? 1 : 0;
    else
        sShow = pShow;
    if (sShow == 1) {
        fraRows->show();
        if (butRoll)
            butRoll->setIcon(QIcon(QStringLiteral(":/Imag/Zelto_roll_open.png")));
    } else {
        fraRows->hide();
        if (butRoll)
            butRoll->setIcon(QIcon(QStringLiteral(":/Imag/Zelto_roll_clos.png")));
    }
}

void winMain::fRowsShowSlot()
{
    fRowsShow(-1);
}

void winMain::fRowsFontChan()
{
    fRowsHeigCalc();
    fRowsWidtCalc();
    fRowsAdapt();
}

void winMain::fRowsHeigCalc()
{
    int iHone = int((2.0 * gRowsFont.pointSize()) / 1.3);
    if (iHone > objRowsHeig.maxi)
        iHone = objRowsHeig.maxi;
    if (gShed == 0)
        objRow0.heig = iHone;
    // The lines' visibility buttons in the settings window; the show flags before that exists.
    const QRadioButton* sho[4] = {radShedSho1, radShedSho2, radShedSho3, radShedSho4};
    for (int n = 1; n <= 4; ++n) {
        const bool on = sho[n - 1] ? sho[n - 1]->isChecked() : fRowsRec(n)->show;
        if (gShed == n || (gShed == 0 && on))
            fRowsRec(n)->heig = iHone;
    }
    objRowsHeig.valu = iHone;
}

void winMain::fRowsWidtCalc()
{
    // The width follows the loaded file's widest lines; with no title file in use there are none,
    // and the frame keeps its width instead of shrinking to the least.
    if (!gWork)
        return;
    QFont meas = gRowsFont;
    for (int n = 0; n <= 4; ++n)
        if (fRowsRec(n)->font.pointSize() > meas.pointSize())
            meas = fRowsRec(n)->font;
    fFileMaxiMeas(meas, [this](int r, int c) { return fGridCell(r, c); });

    int iW = gFileMaxiLeng[0];
    if (iW % 2 != 0)
        iW += 1;
    if (iW < objRowsWidt.mini)
        iW = objRowsWidt.mini;
    // A display wider than the screen would centre every title off screen: it is always capped.
    // The message comes only when the reader has not already reported lines too wide.
    if (iW > objWind.basW) {
        iW = objWind.basW;
        if (!gWarn) {
            messSkin m;
            m.fMess(winWind, fraMenu, fL(QStringLiteral("msgFontWideMess")), fL(QStringLiteral("butOkOk")),
                    QString());
        }
    }
    fraRows->iW = iW;
    for (int n = 0; n <= 4; ++n)
        fRowsRec(n)->widt = iW;
}
