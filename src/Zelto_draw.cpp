// The drawing of a display line's picture (see Zelto_draw.h): the text made safe, laid out as a
// rich-text document, outlined in strips where that is faster, rotated.

#include "Zelto_draw.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>
#include <cstring>
#include <memory>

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

// The most characters of a line that go to the layout engine: more than a line's picture can
// show on any screen, wrapped or not, and a few milliseconds of layout. A longer line (a file of
// one line of megabytes) is drawn as its first so many characters, never laid out whole.
constexpr int kShowMost = 20000;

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

QString fLineSafe(const QString& sText)
{
    // The result holds the three style tags and text, nothing else: every other tag, from "<" to the
    // next ">" (or to the end when none follows), is dropped here, so the rich-text engine never
    // acts on markup from a title file. Blank runs are collapsed here as well, across dropped tags.
    QString out;
    out.reserve(qMin<qsizetype>(sText.size(), kShowMost) + 16);
    bool haveText = false;       // a visible character has been written
    bool lastBlank = false;      // the last text written is a collapsed blank
    qsizetype blankAt = -1;      // where that blank is, to drop it when nothing follows
    int run = 0;                 // characters since the last blank
    int shown = 0;               // characters written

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
        ++shown;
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
    while (i < n && shown < kShowMost) {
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

} // namespace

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

namespace {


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
    // The family goes to the documents as their font, never into the style sheet: a name from a
    // settings file cannot break out of it, and a family listed with its foundry ("Nimbus Roman
    // [urw]") is found as the one the widths were measured in.
    QFont base;
    base.setFamily(r.font.family());
    const int size = r.font.pointSize() > 0 ? r.font.pointSize() : r.font.pixelSize();

    QString pref = QStringLiteral(
        "<body><style>body{border:none;background-color:transparent;}p{border:none;");
    pref += QStringLiteral("color:%1;").arg(r.colF.name(QColor::HexRgb));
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
    const QString html = pref + fLineSafe(r.text) + QStringLiteral("</p>");

    d.pict = QImage(w, h, QImage::Format_RGB32);
    d.pict.fill(r.colB);

    auto setUp = [&](QTextDocument& doc) {
        doc.setDefaultFont(base);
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


// ---------------------------------------------------------------- the picture of a line

QImage fLinePict(const objRows& r, int w, int h, bool bTile, bool* pTile)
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

static_assert(objLinePict::kRuns == kStripRuns, "the runs of a line are its strip runs");

bool objLinePict::fStrips(const objRows& r, int w, int h)
{
    return r.outl != 0 && w > kStrip && h > 0;
}

objLinePict::objLinePict() = default;
objLinePict::~objLinePict() = default;
objLinePict::objLinePict(objLinePict&&) noexcept = default;
objLinePict& objLinePict::operator=(objLinePict&&) noexcept = default;

void objLinePict::fBegin(const objRows& r, int w, int h, bool bTile)
{
    d = std::make_unique<objLineDraw>();
    fLineBegin(*d, r, w, h, bTile);
}

bool objLinePict::fBegun() const
{
    return d && !d->pict.isNull();
}

void objLinePict::fRun(int k, QImage& work) const
{
    if (d)
        fLineStripRun(*d, k, work);
}

bool objLinePict::fTiled() const
{
    return d && d->tiled;
}

QImage objLinePict::fEnd()
{
    return d ? fLineEnd(*d) : QImage();
}
