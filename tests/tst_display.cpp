// The display: geometry of the frame and its four lines, and the pictures drawn for a title line.

#include "zelto_test.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QToolButton>

#include <cmath>

namespace {

// The data rows carry these values as int and moves() turns each one into a call of the matching
// winMain method. Its switch has no default, so a value without a case would leave the frame where
// it was put and fail on the expected position.
enum Move { U, UFast, L, LFast, R, RFast, D, DFast };

// A line record with the display's start-up look: white 22-point text centred on black.
objRows line(const QString& text)
{
    // Fields that are not set below, outl and rota among them, keep what a new objRows holds. A
    // test that depends on an outline or a turn sets it itself or uses styled().
    objRows r;
    r.text = text;
    r.font = QFont(QApplication::font().family(), 22);
    r.colB = QColor("#000000");
    r.colF = QColor("#ffffff");
    r.colO = QColor("#ffff00");
    r.hori = 0;
    r.vert = 0;
    return r;
}

// Calls the drawing directly, without a window or a label. The default 400 x 60 leaves room around
// one line of 22-pixel text, so a wrong alignment or placement shows as a shift.
QImage pict(const objRows& r, int w = 400, int h = 60) { return winMain::fRowsTextPict(r, w, h); }
QImage pict(const QString& text, int w = 400, int h = 60) { return pict(line(text), w, h); }

// The font the picture is drawn with: the record's family, its point size taken as pixels.
QFont drawnFont(const objRows& r)
{
    QFont f = r.font;
    // A pixel size makes the metrics independent of the screen's resolution: a 22-point record is
    // measured as 22-pixel text. Widths and heights that tests expect from QFontMetrics have to go
    // through this, not through the record's font.
    f.setPixelSize(r.font.pointSize());
    return f;
}

// Smallest rectangle holding every pixel that differs from the background.
QRect ink(const QImage& img, QColor bg)
{
    // Both sides of the comparison carry the alpha byte. For an opaque picture pixel() gives 255
    // there, as does rgb() for an opaque colour, so whole values can be compared.
    const QRgb b = bg.rgb();
    // The limits start inside out, so the first differing pixel sets all four. If rr is still -1
    // after the loops, nothing differed.
    int l = img.width(), t = img.height(), rr = -1, bb = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != b) {
                l = std::min(l, x);
                rr = std::max(rr, x);
                t = std::min(t, y);
                bb = std::max(bb, y);
            }
    // The two-point form of QRect includes both corners, so a single pixel at (5, 7) gives a
    // rectangle of width 1 and height 1. With no ink the null rectangle comes back, which callers
    // test with isNull().
    return rr < 0 ? QRect() : QRect(QPoint(l, t), QPoint(rr, bb));
}

QRect ink(const QImage& img) { return ink(img, Qt::black); }

// Topmost inked row inside the columns [x0, x1), or -1.
int topInk(const QImage& img, int x0, int x1)
{
    // Rows form the outer loop, so the first hit is the highest inked row of the band. Any colour
    // but black counts, so the picture needs a black background.
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (img.pixel(x, y) != QColor(Qt::black).rgb())
                return y;
    return -1;
}

int countPixels(const QImage& img, const std::function<bool(QColor)>& pred)
{
    // Edge pixels of smoothed letters are blends of two colours. Callers therefore pass loose
    // colour conditions or ask for a minimum count, not an exact number of pixels.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += pred(QColor(img.pixel(x, y))) ? 1 : 0;
    return n;
}

QString randomText(QRandomGenerator& g, int n)
{
    // Mostly the characters that matter to markup, and any other UTF-16 unit, surrogates included.
    static const QString special = QStringLiteral("<>&#;/ \t\nxX0123456789abif=\"'!-u");
    QString s;
    s.reserve(n);
    for (int i = 0; i < n; ++i) {
        // About one character in three is any 16-bit unit, so halves of surrogate pairs occur on
        // their own. The others come from the markup set, which makes fragments of tags and
        // references frequent. The result depends on the generator's state alone, so a fixed seed
        // repeats the same texts.
        if (g.bounded(3) == 0)
            s += QChar(char16_t(g.bounded(0x10000)));
        else
            s += special.at(g.bounded(int(special.size())));
    }
    return s;
}


// ---- drawing in strips and drawing ahead

// A line record with every field the picture depends on set from the arguments.
objRows styled(const QString& text, int size, int outl, double rota, int hori, int vert)
{
    objRows r = line(text);
    // The size goes in as points although the picture takes it as pixels, the same convention that
    // drawnFont() follows.
    r.font.setPointSize(size);
    r.outl = outl;
    r.rota = rota;
    r.hori = hori;
    r.vert = vert;
    return r;
}

// What line n shows, and what the drawing rules give for its record now (drawn in one piece).
QImage shownPict(winMain* w, int n)
{
    // QImage's comparison also looks at the format, and a pixmap may hand back another one than
    // the drawing uses. Converting to RGB32 lets equal pixels compare equal.
    return w->fRowsLab(n)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}
QImage rulePict(winMain* w, int n)
{
    // The size comes from the label and not from the record, since the label's size is what the
    // shown picture has to fill. The last argument, false, turns the drawing in strips off.
    const QLabel* l = w->fRowsLab(n);
    return winMain::fRowsTextPict(*w->fRowsRec(n), l->width(), l->height(), false);
}

// The cached picture of line n for the texts that showing row `row` gives, or a null pixmap.
QPixmap preparedFor(winMain* w, int row, int n)
{
    // A copy of the line's present record is used, with the text swapped for the one of the asked
    // row. An entry drawn before a change of style is therefore not found any more. n runs from 1
    // to 4, as record 0 has no label.
    objRows r = *w->fRowsRec(n);
    r.text = w->fGridRowsText(row).value(n - 1);
    const QLabel* l = w->fRowsLab(n);
    // An entry matches when the size and each field listed here agree. If pictures come to depend
    // on another field, it has to be added to this comparison, or a picture drawn for an older
    // value would be taken for a prepared one.
    for (const winMain::objRowsPict& c : w->gRowsPict)
        if (c.w == l->width() && c.h == l->height() && c.rows.text == r.text && c.rows.font == r.font
            && c.rows.colB == r.colB && c.rows.colF == r.colF && c.rows.colO == r.colO && c.rows.hori == r.hori
            && c.rows.vert == r.vert && c.rows.outl == r.outl && c.rows.rota == r.rota)
            return c.pict;
    return QPixmap();
}

// Six titles of four lines; title 3 has an empty second line.
const QByteArray kTitles = "first title, line one\\first two\\first three\\first four\n"
                           "second title, line one\\second two\\second three\\second four\n"
                           "third title, line one\\\\third three\\third four\n"
                           "fourth title, line one\\fourth two\\fourth three\\fourth four\n"
                           "fifth title, line one\\fifth two\\fifth three\\fifth four\n"
                           "sixth title, line one\\sixth two\\sixth three\\sixth four\n";

// Writes the style straight into the records, record 0 included, and then redraws the labels. bold
// stands for bold, italic and underline together and also brings in three other colours; with
// false the colours stay as they were.
void setStyle(winMain* w, int outl, double rota, bool bold, int hori, int vert)
{
    for (int n = 0; n <= 4; ++n) {
        objRows& r = *w->fRowsRec(n);
        r.outl = outl;
        r.rota = rota;
        r.font.setBold(bold);
        r.font.setItalic(bold);
        r.font.setUnderline(bold);
        r.hori = hori;
        r.vert = vert;
        if (bold) {
            r.colF = QColor("#ff2040");
            r.colB = QColor("#102030");
            r.colO = QColor("#30ff30");
        }
    }
    // Writing to the records changes nothing on the labels by itself. This call brings them in
    // line before the test goes on.
    w->fRowsTextForm();
}

} // namespace

// Each test builds its own main window with zt::makeMain() or calls the static drawing functions
// without one, so no test depends on the window state another leaves behind. Qt Test runs init()
// and cleanup() around each test function and each of its data rows, which makes an unexpected
// warning a failure of the row that caused it.
class tst_display : public QObject {
    Q_OBJECT
private slots:
    // Warnings collected before the test are dropped here, so that cleanup() judges the test's
    // own. A test that expects some takes the list itself before it ends, as longAndBinaryText()
    // does.
    void init() { zt::takeWarnings(); }
    void cleanup() { ZT_NO_WARNINGS(); }

    // ---------------------------------------------------------------- geometry

    void defaultGeometry()
    {
        auto w = zt::makeMain();
        const int ys[4] = {0, 30, 60, 90};
        for (int n = 1; n <= 4; ++n) {
            const objRows& r = *w->fRowsRec(n);
            QCOMPARE(r.x, 0);
            QCOMPARE(r.y, ys[n - 1]);
            QCOMPARE(r.widt, 1918);
            QCOMPARE(r.heig, 30);
            QCOMPARE(w->fRowsLab(n)->geometry(), QRect(0, ys[n - 1], 1918, 30));
            QVERIFY(!w->fRowsLab(n)->isHidden());
        }
        QCOMPARE(w->objRow4.spac, 0);
        QCOMPARE(QRect(w->fraRows->iX, w->fraRows->iY, w->fraRows->iW, w->fraRows->iH), QRect(1, 1, 1918, 120));
        QCOMPARE(w->fraRows->geometry(), QRect(1, 1, 1918, 120));
        QVERIFY(!w->fraRows->isHidden());
        // The centre point is the middle of the frame: 1 + 1918 / 2 = 960 across and 1 + 120 / 2 =
        // 61 down. Several tests below build on these two numbers.
        QCOMPARE(w->gRowsHcen, 960);
        QCOMPARE(w->gRowsVcen, 61);
        QCOMPARE(w->butRowsCent->size(), QSize(16, 16));
        QVERIFY(w->butRowsCent->isHidden());
        QCOMPARE(w->sShow, 1);
        // Number 0 is the record that stands for all lines. It has no label, so loops over records
        // may start at 0 while loops over labels have to start at 1.
        QVERIFY(w->fRowsRec(0) == &w->objRow0);
        QVERIFY(w->fRowsLab(0) == nullptr);
    }

    void centreMarker()
    {
        auto w = zt::makeMain();
        // The same call shows the marker and hides it again. The marker is 16 x 16, so its corner
        // lies 8 pixels left of and above the centre point.
        w->fRowsLocC();
        QVERIFY(!w->butRowsCent->isHidden());
        QCOMPARE(w->butRowsCent->pos(), QPoint(960 - 8, 61 - 8));
        w->fRowsLocC();
        QVERIFY(w->butRowsCent->isHidden());
    }

    void numberOfLines_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("frameH");
        // Lines are 30 high and have no spacing here, so the frame height is 30 times the number
        // of lines.
        QTest::newRow("one line") << 1 << 30;
        QTest::newRow("two lines") << 2 << 60;
        QTest::newRow("three lines") << 3 << 90;
        QTest::newRow("four lines") << 4 << 120;
    }

    void numberOfLines()
    {
        QFETCH(int, cols);
        QFETCH(int, frameH);
        auto w = zt::makeMain();
        // Setting the column count by hand stands in for loading a file with that many lines per
        // title. fRowsNumb() then derives the visible lines and the frame from it.
        w->gGridCols = cols;
        w->fRowsNumb();
        for (int n = 1; n <= 4; ++n) {
            const objRows& r = *w->fRowsRec(n);
            QCOMPARE(r.show, n <= cols);
            QCOMPARE(!w->fRowsLab(n)->isHidden(), n <= cols);
            // A hidden line gets height 0 besides its hidden label, so stacking by heights leaves
            // no gap for it.
            QCOMPARE(r.heig, n <= cols ? 30 : 0);
            QCOMPARE(r.spac, 0);
        }
        QCOMPARE(w->objRowsNumb.valu, cols);
        QCOMPARE(w->fraRows->iH, frameH);
        // The built-in settings keep the centre point (960, 61).
        QCOMPARE(w->fraRows->iY, 61 - frameH / 2);
        // Worked through for two lines: the height is 60, so the top edge goes to 61 - 30 = 31.
        // For one line it is 61 - 15 = 46, and for four it is back at 1.
        QCOMPARE(w->fraRows->geometry(), QRect(1, 61 - frameH / 2, 1918, frameH));
    }

    void hideAndShowLine2()
    {
        auto w = zt::makeMain();
        // With 30-pixel lines and a spacing of 4 the lines start at 0, 34, 68 and 102. The spacing
        // differs from zero so that the test can see whether it is given back later.
        w->fRowsSpac(4);
        QCOMPARE(w->objRow3.y, 68);
        const int lastY2 = w->objRow2.y;
        QCOMPARE(lastY2, 34);

        // Hiding takes two steps: the flag in the record, then fRowsNumbAdap(), which works out
        // heights, spacings and positions from the flags.
        w->objRow2.show = false;
        w->fRowsNumbAdap();
        QCOMPARE(w->objRow2.heig, 0);
        QCOMPARE(w->objRow2.spac, 0);
        // The line's height and spacing are 0 while it is hidden, so the former values are kept in
        // savH and savS. They have to survive the hiding, or showing the line again would have
        // nothing to go back to.
        QCOMPARE(w->objRow2.savH, 30);
        QCOMPARE(w->objRow2.savS, 4);
        QCOMPARE(w->objRow2.y, lastY2);
        QCOMPARE(w->objRow3.y, lastY2);
        QCOMPARE(w->objRow4.y, lastY2 + 30 + 4);
        QCOMPARE(w->texRow3->y(), lastY2);
        QVERIFY(w->texRow2->isHidden());
        QCOMPARE(w->fraRows->iH, lastY2 + 30 + 4 + 30);
        // The number of lines stays 4 with one of them hidden: it is not a count of the visible
        // lines.
        QCOMPARE(w->objRowsNumb.valu, 4);

        w->objRow2.show = true;
        w->fRowsNumbAdap();
        // The line returns with the height of record 0 and its own saved spacing, and the stack is
        // as before: 4 * 30 + 3 * 4 = 132.
        QCOMPARE(w->objRow2.heig, w->objRow0.heig);
        QCOMPARE(w->objRow2.spac, 4);
        QCOMPARE(w->objRow3.y, 68);
        QCOMPARE(w->objRow4.y, 102);
        QVERIFY(!w->texRow2->isHidden());
        QCOMPARE(w->fraRows->iH, 132);
    }

    void moves_data()
    {
        // The enum goes through the table as int, and moves() compares it with the enum's values
        // again.
        QTest::addColumn<int>("move");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        // Frame 800 x 120 on a 1920 x 1080 screen: x runs 1 ... 1119, y 1 ... 959.
        QTest::newRow("up") << int(U) << QPoint(500, 2) << QPoint(500, 1);
        QTest::newRow("up at edge") << int(U) << QPoint(500, 1) << QPoint(500, 1);
        // A fast move covers 5 pixels, so 7 becomes 2. From 3 it would reach -2 and is held at 1;
        // a fast move near the edge ends on the edge instead of being refused.
        QTest::newRow("up fast") << int(UFast) << QPoint(500, 7) << QPoint(500, 2);
        QTest::newRow("up fast clamped") << int(UFast) << QPoint(500, 3) << QPoint(500, 1);
        QTest::newRow("up fast at edge") << int(UFast) << QPoint(500, 1) << QPoint(500, 1);
        QTest::newRow("left") << int(L) << QPoint(2, 50) << QPoint(1, 50);
        QTest::newRow("left at edge") << int(L) << QPoint(1, 50) << QPoint(1, 50);
        QTest::newRow("left fast") << int(LFast) << QPoint(10, 50) << QPoint(5, 50);
        QTest::newRow("left fast 3 px from edge") << int(LFast) << QPoint(3, 50) << QPoint(1, 50);
        QTest::newRow("left fast at edge") << int(LFast) << QPoint(1, 50) << QPoint(1, 50);
        QTest::newRow("right") << int(R) << QPoint(1118, 50) << QPoint(1119, 50);
        QTest::newRow("right at edge") << int(R) << QPoint(1119, 50) << QPoint(1119, 50);
        QTest::newRow("right fast") << int(RFast) << QPoint(1100, 50) << QPoint(1105, 50);
        // 1116 + 5 would be 1121, past the last allowed place at 1119, where the right edge of the
        // 800-pixel frame keeps its distance from the screen's edge.
        QTest::newRow("right fast clamped") << int(RFast) << QPoint(1116, 50) << QPoint(1119, 50);
        QTest::newRow("right fast at edge") << int(RFast) << QPoint(1119, 50) << QPoint(1119, 50);
        QTest::newRow("down") << int(D) << QPoint(500, 958) << QPoint(500, 959);
        QTest::newRow("down at edge") << int(D) << QPoint(500, 959) << QPoint(500, 959);
        QTest::newRow("down fast") << int(DFast) << QPoint(500, 900) << QPoint(500, 905);
        QTest::newRow("down fast clamped") << int(DFast) << QPoint(500, 956) << QPoint(500, 959);
        QTest::newRow("down fast at edge") << int(DFast) << QPoint(500, 959) << QPoint(500, 959);
    }

    void moves()
    {
        QFETCH(int, move);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        auto w = zt::makeMain();
        // A full-width frame has no room to move sideways, hence 800. Narrowing keeps the centre:
        // 960 - 400 = 560.
        w->fRowsDimH(800);
        QCOMPARE(w->fraRows->geometry(), QRect(560, 1, 800, 120));
        // The start position is written after the width is set, because fRowsDimH() places the
        // frame itself. fRowsFram() then carries the fields over to the widget.
        w->fraRows->iX = from.x();
        w->fraRows->iY = from.y();
        w->fRowsFram();
        switch (move) {
        case U: w->fRowsLocU(); break;
        case UFast: w->fRowsLocUFast(); break;
        case L: w->fRowsLocL(); break;
        case LFast: w->fRowsLocLFast(); break;
        case R: w->fRowsLocR(); break;
        case RFast: w->fRowsLocRFast(); break;
        case D: w->fRowsLocD(); break;
        case DFast: w->fRowsLocDFast(); break;
        }
        // The position is held twice, in the iX and iY fields and in the widget's geometry. Both
        // are checked, so a move that updates one of them alone fails.
        QCOMPARE(QPoint(w->fraRows->iX, w->fraRows->iY), to);
        QCOMPARE(w->fraRows->geometry(), QRect(to, QSize(800, 120)));
        // Every move re-centres the centre point on the frame.
        QCOMPARE(w->gRowsHcen, to.x() + 400);
        // Half of the 120-pixel height is 60, so a frame whose top is at 959 has its centre at
        // 1019.
        QCOMPARE(w->gRowsVcen, to.y() + 60);
    }

    void moveKeys()
    {
        auto w = zt::makeMain();
        w->fRowsDimH(800);
        w->fraRows->iX = 3;
        w->fRowsFram();
        // Starting at 3 tells the two speeds apart: a single step left would end at 2, while the
        // fast one is held at the edge, 1. End without Shift then goes one pixel right.
        zt::key(w->winWind, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(w->fraRows->iX, 1);
        QCOMPARE(w->fraRows->x(), 1);
        zt::key(w->winWind, Qt::Key_End);
        QCOMPARE(w->fraRows->iX, 2);
    }

    void negativeSpacing()
    {
        auto w = zt::makeMain();
        w->fRowsSpac(-10);
        QCOMPARE(w->objRowsSpac.valu, -10);
        QCOMPARE(w->objRow0.spac, -10);
        QCOMPARE(w->objRow0.savS, -10);
        // Each line starts 30 - 10 = 20 pixels below the one before, so neighbouring labels
        // overlap by 10 pixels while keeping their full height of 30.
        const int ys[4] = {0, 20, 40, 60};
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(w->fRowsRec(n)->y, ys[n - 1]);
            QCOMPARE(w->fRowsLab(n)->geometry(), QRect(0, ys[n - 1], 1918, 30));
        }
        QCOMPARE(w->objRow4.spac, 0);
        QCOMPARE(w->fraRows->iH, 90);
        QCOMPARE(w->fraRows->geometry(), QRect(1, 61 - 45, 1918, 90));
    }

    void spacingSkipsHiddenLine()
    {
        auto w = zt::makeMain();
        // The line is hidden before the spacing is set, so this covers a new spacing meeting a
        // line that is already out of the stack. Its own spacing has to stay 0.
        w->objRow3.show = false;
        w->fRowsNumbAdap();
        w->fRowsSpac(6);
        QCOMPARE(w->objRow1.spac, 6);
        QCOMPARE(w->objRow2.spac, 6);
        QCOMPARE(w->objRow3.spac, 0);
        // Line 4 starts where line 2 ends: the hidden line 3 between them takes no room.
        QCOMPARE(w->objRow2.y, 36);
        QCOMPARE(w->objRow3.y, 72);
        QCOMPARE(w->objRow4.y, 72);
        QCOMPARE(w->fraRows->iH, 102);
    }

    void heightChange_data()
    {
        QTest::addColumn<int>("conf");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("centre");
        // Built-in settings: the frame keeps its centre and is pushed back below the top edge.
        QTest::newRow("built-in") << 0 << QRect(500, 1, 800, 160) << QPoint(900, 81);
        // A settings file in use: the frame keeps its top edge and grows downward.
        QTest::newRow("settings file") << 1 << QRect(500, 200, 800, 160) << QPoint(900, 280);
    }

    void heightChange()
    {
        QFETCH(int, conf);
        QFETCH(QRect, frame);
        QFETCH(QPoint, centre);
        auto w = zt::makeMain();
        w->fRowsDimH(800);
        w->gConf = conf;
        w->fraRows->iX = 500;
        w->fraRows->iY = 200;
        w->fRowsFram();
        // With the built-in settings the centre point decides where the frame goes, so the test
        // sets it. For the other row it is left alone, as there the expected centre has to follow
        // from the top edge.
        if (conf == 0) {
            w->gRowsVcen = 61;
            w->gRowsHcen = 900;
        }
        // Four lines of 40 make a frame of 160. Around the centre at 61 the top would be 61 - 80 =
        // -19, so it is held at 1 and the centre becomes 81. With the top edge kept at 200 the
        // centre becomes 200 + 80 = 280.
        w->fRowsDimV(40);
        QCOMPARE(w->objRowsHeig.valu, 40);
        for (int n = 0; n <= 4; ++n) {
            QCOMPARE(w->fRowsRec(n)->heig, 40);
            // The saved height follows the new one, so that a line hidden and shown later does not
            // return with an outdated height.
            QCOMPARE(w->fRowsRec(n)->savH, 40);
        }
        QCOMPARE(w->objRow4.y, 120);
        QCOMPARE(w->fraRows->geometry(), frame);
        QCOMPARE(QPoint(w->gRowsHcen, w->gRowsVcen), centre);
    }

    void widthAndRotation()
    {
        auto w = zt::makeMain();
        w->fRowsDimH(1000);
        // All lines, the record of all lines too.
        QCOMPARE(w->objRow0.widt, 1000);
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(w->fRowsRec(n)->widt, 1000);
            QCOMPARE(w->fRowsLab(n)->width(), 1000);
        }
        QCOMPARE(w->fraRows->geometry(), QRect(460, 1, 1000, 120));

        // The line needs a text here: a blank picture looks the same at any angle, and the
        // comparison at the end would prove nothing.
        w->objRow1.text = "Rotated title";
        w->fRowsRota(2.5);
        QCOMPARE(w->objRowsRota.dval, 2.5);
        for (int n = 0; n <= 4; ++n)
            QCOMPARE(w->fRowsRec(n)->rota, 2.5);
        // Re-stacking redraws: the label shows the turned picture.
        QCOMPARE(w->texRow1->pixmap().toImage(), winMain::fRowsTextPict(w->objRow1, 1000, 30));
    }

    void lineHeightFromFont_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("height");
        QTest::newRow("8 pt") << 8 << 12;
        QTest::newRow("22 pt") << 22 << 33;
        QTest::newRow("60 pt") << 60 << 92;
        // The height does not simply grow with the font: in proportion to the 92 pixels for 60
        // points, 80 points would need about 122, but 100 is expected.
        QTest::newRow("80 pt") << 80 << 100;
    }

    void lineHeightFromFont()
    {
        QFETCH(int, points);
        QFETCH(int, height);
        auto w = zt::makeMain();
        // One line is hidden first, to show that a height worked out from the font does not bring
        // a hidden line back.
        w->objRow3.show = false;
        w->fRowsNumbAdap();
        w->gRowsFont.setPointSize(points);

        w->gShed = 0;
        w->fRowsHeigCalc();
        QCOMPARE(w->objRowsHeig.valu, height);
        QCOMPARE(w->objRow0.heig, height);
        QCOMPARE(w->objRow1.heig, height);
        QCOMPARE(w->objRow2.heig, height);
        QCOMPARE(w->objRow3.heig, 0);
        QCOMPARE(w->objRow4.heig, height);

        // Goes back to 30 while gShed is still 0. All three heights expected below differ from 30,
        // so the lines left alone can be told from the one that was worked out again.
        w->fRowsDimV(30);
        w->gShed = 2;
        w->fRowsHeigCalc();
        QCOMPARE(w->objRow0.heig, 30);
        QCOMPARE(w->objRow1.heig, 30);
        QCOMPARE(w->objRow2.heig, height);
        QCOMPARE(w->objRow4.heig, 30);
    }

    void fontChangeRestacks()
    {
        auto w = zt::makeMain();
        w->gRowsFont.setPointSize(60);
        w->gShed = 0;
        // One call has to do the whole chain: work out the height from the font, restack the lines
        // and resize the frame. The test calls none of these steps itself.
        w->fRowsFontChan();
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(w->fRowsLab(n)->geometry().height(), 92);
        QCOMPARE(w->objRow4.y, 3 * 92);
        // No title file: there is no widest line to fit, so the display keeps its width.
        QCOMPARE(w->fraRows->iW, 1918);
        for (int n = 0; n <= 4; ++n)
            QCOMPARE(w->fRowsRec(n)->widt, 1918);
        // The frame is now 368 high. Around the centre at 61 its top would lie at 61 - 184 = -123,
        // so it is held at 1.
        QCOMPARE(w->fraRows->geometry(), QRect(1, 1, 1918, 4 * 92));
    }

    void showToggle()
    {
        auto w = zt::makeMain();
        w->objRow1.text = "Kept";
        // -1 switches to the other state, while 1 shows the display whatever the state was. Hiding
        // keeps the texts, so the same title is there when the display comes back.
        w->fRowsShow(-1);
        QCOMPARE(w->sShow, 0);
        QVERIFY(w->fraRows->isHidden());
        QCOMPARE(w->objRow1.text, QString("Kept"));
        w->fRowsShow(-1);
        QCOMPARE(w->sShow, 1);
        QVERIFY(!w->fraRows->isHidden());
        w->fRowsShowSlot();
        QCOMPARE(w->sShow, 0);
        w->fRowsShow(1);
        QCOMPARE(w->sShow, 1);
        QVERIFY(!w->fraRows->isHidden());
        zt::key(w->winWind, Qt::Key_X);
        QCOMPARE(w->sShow, 0);
        zt::key(w->winWind, Qt::Key_X);
        QCOMPARE(w->sShow, 1);
    }

    void showToggleIcon()
    {
        const QString open = ":/Imag/Zelto_roll_open.png", clos = ":/Imag/Zelto_roll_clos.png";
        // Without the two pictures there is nothing to compare, so the test is skipped instead of
        // failing.
        if (!QFile::exists(open) || !QFile::exists(clos))
            QSKIP("the show/hide icons are not in the resources yet");
        auto w = zt::makeMain();
        // QIcon has no comparison of its own, so both icons are rendered at the same size and
        // compared as pictures.
        auto looks = [&](const QString& path) {
            const QSize s(25, 25);
            return w->butRoll->icon().pixmap(s).toImage() == QIcon(path).pixmap(s).toImage();
        };
        // Makes sure that the two icons differ at this size. Were they alike, both checks below
        // would pass whatever the button shows.
        QVERIFY(QIcon(open).pixmap(25, 25).toImage() != QIcon(clos).pixmap(25, 25).toImage());
        w->fRowsShow(-1);
        QVERIFY(looks(clos));
        w->fRowsShow(-1);
        QVERIFY(looks(open));
    }

    void sampleTexts()
    {
        auto w = zt::makeMain();
        // Sample texts appear while gSettShow is on and no file is shown. The line picture is
        // compared too, as fRowsInit() has to draw the texts and not just store them.
        w->gSettShow = true;
        w->fRowsInit();
        QCOMPARE(w->objRow1.text, QString("Line 1 - Line 1"));
        QCOMPARE(w->objRow2.text, QString("Line 2 - Line 2"));
        QCOMPARE(w->objRow3.text, QString("Line 3 - Line 3"));
        QCOMPARE(w->objRow4.text, QString("Line 4 - Line 4"));
        QCOMPARE(w->texRow3->pixmap().toImage(), winMain::fRowsTextPict(w->objRow3, 1918, 30));
        w->gSecoText = true;
        w->gSecoItal = true;
        w->fRowsInit();
        QCOMPARE(w->objRow2.text, QString("<i>Line 2 / Line 1</i>"));

        // With a file shown the current title stays.
        w->gGridShow = true;
        w->objRow1.text = "Title";
        w->fRowsInit();
        QCOMPARE(w->objRow1.text, QString("Title"));

        // With both flags off, the texts are emptied. The display was hidden on purpose just after
        // this, so the check on sShow proves that fRowsInit() shows it again.
        w->gGridShow = false;
        w->gSettShow = false;
        w->fRowsShow(0);
        w->fRowsInit();
        for (int n = 1; n <= 4; ++n)
            QVERIFY(w->fRowsRec(n)->text.isEmpty());
        QCOMPARE(w->sShow, 1);
        QVERIFY(w->butRowsCent->isHidden());
    }

    // ---------------------------------------------------------------- drawing into the labels

    void drawAndClear()
    {
        auto w = zt::makeMain();
        w->objRow1.text = "One";
        w->objRow2.text = "Two";
        w->objRow2.colB = QColor("#203040");
        w->fRowsTextForm();
        const QImage one = w->texRow1->pixmap().toImage();
        QCOMPARE(one.size(), QSize(1918, 30));
        QCOMPARE(one, winMain::fRowsTextPict(w->objRow1, 1918, 30));
        QVERIFY(!ink(one).isNull());

        // Any number but 2, 3 and 4 draws line 1.
        w->objRow1.text = "Changed";
        w->fRowsTextDraw(7);
        QCOMPARE(w->texRow1->pixmap().toImage(), winMain::fRowsTextPict(w->objRow1, 1918, 30));

        w->fRowsClear();
        for (int n = 1; n <= 4; ++n) {
            QVERIFY(w->fRowsRec(n)->text.isEmpty());
            const QImage img = w->fRowsLab(n)->pixmap().toImage();
            QCOMPARE(img.size(), QSize(1918, 30));
            // An empty line still has a picture of the full size, filled with its own background
            // colour. ink() is given that colour, so a null result means the fill is even.
            QVERIFY(ink(img, w->fRowsRec(n)->colB).isNull());
        }
        QCOMPARE(QColor(w->texRow2->pixmap().toImage().pixel(100, 10)), QColor("#203040"));

        // A height of 0 gives a null image. This case is met in normal use, since a hidden line
        // has height 0.
        QVERIFY(winMain::fRowsTextPict(w->objRow1, 1918, 0).isNull());
    }

    // ---------------------------------------------------------------- rendering

    void markupWithoutEffect_data()
    {
        // The second column goes through the same drawing as the first, so it is markup too: a
        // bracket that should be seen has to be written there as a reference.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("font colour") << "<font color=red>A</font>" << "A";
        QTest::newRow("font size") << "<font size=7>A</font>" << "A";
        QTest::newRow("image") << "<img src=x>A" << "A";
        QTest::newRow("image from resources") << "<img src=\":/Imag/Zelto_logo.png\">A" << "A";
        // A break leaves nothing behind, not even a blank, so the neighbouring letters touch. The
        // same holds for paragraphs and table cells in the rows below.
        QTest::newRow("line break") << "A<br>B" << "AB";
        QTest::newRow("closed line break") << "A<br/>B" << "AB";
        QTest::newRow("paragraph") << "<p>A</p>B" << "AB";
        QTest::newRow("aligned block") << "<div align=right>A</div>" << "A";
        QTest::newRow("heading") << "<h1>A</h1>" << "A";
        QTest::newRow("table") << "<table border=1><tr><td>A</td><td>B</td></tr></table>" << "AB";
        QTest::newRow("list") << "<ol><li>A</li></ol>" << "A";
        QTest::newRow("rule") << "<hr>A" << "A";
        QTest::newRow("link") << "<a href=\"x\">A</a>" << "A";
        QTest::newRow("span style") << "<span style=\"font-size:80px;color:#ff0000\">A</span>" << "A";
        QTest::newRow("subscript") << "<sub>A</sub>" << "A";
        QTest::newRow("pre keeps no blanks") << "<pre>A    B</pre>" << "A B";
        // Tags are dropped but what stands between them is kept, even where a browser would hide
        // it.
        QTest::newRow("style sheet is text") << "<style>p{color:red}</style>A" << "p{color:red}A";
        QTest::newRow("comment") << "<!-- c -->A" << "A";
        QTest::newRow("cue in brackets") << "A<speaker 2>B" << "AB";
        // A tag without an end takes everything up to the end of the text with it. The blank
        // before it is then a trailing one and goes as well.
        QTest::newRow("unclosed tag at end") << "A <x" << "A";
        QTest::newRow("lone open bracket at end") << "A <" << "A";
        QTest::newRow("empty tag") << "<>A" << "A";
        // The tag runs from the first opening bracket to the first closing one. That takes away
        // "<<b>", and the second closing bracket remains as a character to draw.
        QTest::newRow("bracket inside tag") << "<<b>>A" << "&gt;A";
        // Style tags count in their exact lower-case form. Upper case, or an attribute as in the
        // italic row below, makes them tags like any other, which are dropped.
        QTest::newRow("upper-case italic") << "<I>A</I>" << "A";
        QTest::newRow("upper-case bold") << "<B>A</B>" << "A";
        QTest::newRow("italic with attribute") << "<i class=x>A" << "A";
        QTest::newRow("unmatched closing tag") << "A</b>B" << "AB";
        QTest::newRow("body and html") << "<html><body bgcolor=red>A</body></html>" << "A";
        QTest::newRow("closing paragraph") << "A</p><p align=left>B" << "AB";
        QTest::newRow("script") << "<script>A</script>" << "A";
    }

    void markupWithoutEffect()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        const QImage expected = pict(plain);
        // Two blank pictures would be equal as well, so the expected one has to show something
        // before the comparison means anything.
        QVERIFY(!ink(expected).isNull());
        QCOMPARE(pict(text), expected);
        // Also with the other alignments, where a block of its own would show.
        objRows r = line(text), p = line(plain);
        // Left and top placement add a second view: in a centred picture, a block that brings its
        // own alignment or margin could go unnoticed.
        r.hori = p.hori = -1;
        r.vert = p.vert = 1;
        QCOMPARE(pict(r), pict(p));
    }

    void openTagWithoutEndDrawsNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("cue line") << "<sound of rain, no closing bracket";
        QTest::newRow("bracket alone") << "<";
        QTest::newRow("tag then open bracket") << "<i><b";
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   \t ";
        QTest::newRow("comment") << "<!-- only a comment -->";
    }

    void openTagWithoutEndDrawsNothing()
    {
        QFETCH(QString, text);
        objRows r = line(text);
        // A background other than black and a wide outline make leftovers visible: an area that
        // was not filled, or a rim drawn around nothing.
        r.colB = QColor("#102030");
        r.outl = 3;
        const QImage img = pict(r);
        QCOMPARE(img.size(), QSize(400, 60));
        QVERIFY(ink(img, r.colB).isNull());
    }

    void styleTags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");  // 0 italic, 1 bold, 2 underline
        QTest::newRow("italic") << "<i>Ag</i>" << 0;
        QTest::newRow("bold") << "<b>Ag</b>" << 1;
        QTest::newRow("underline") << "<u>Ag</u>" << 2;
        // An open style tag without its closing one applies up to the end of the text, so the two
        // pictures have to agree.
        QTest::newRow("italic left open") << "<i>Ag" << 0;
    }

    void styleTags()
    {
        QFETCH(QString, text);
        QFETCH(int, style);
        objRows styled = line("Ag");
        if (style == 0)
            styled.font.setItalic(true);
        else if (style == 1)
            styled.font.setBold(true);
        else
            styled.font.setUnderline(true);
        const QImage tagged = pict(text);
        // Guards against a match by accident: if the tag had no effect and the font had no such
        // style, the comparison below would still hold.
        QVERIFY(tagged != pict("Ag"));
        QCOMPARE(tagged, pict(styled));
    }

    void styleTagsInsideText()
    {
        // Only the tagged word changes.
        const QImage mixed = pict(line("Ag <i>Ag</i>"), 400, 60);
        const QImage plain = pict(line("Ag Ag"), 400, 60);
        QVERIFY(mixed != plain);
        objRows r = line("Ag <i>Ag</i>");
        // Left alignment puts the first word at the same place in both texts. Centred, the other
        // width of the slanted word would shift the whole line and the comparison of the first
        // word would fail.
        r.hori = -1;
        objRows p = line("Ag Ag");
        p.hori = -1;
        const QImage a = pict(r), b = pict(p);
        // The advance of "Ag" is where the blank begins, so a cut of this width holds the first
        // word and nothing of the tagged one.
        const int firstWord = QFontMetrics(drawnFont(r)).horizontalAdvance("Ag");
        QCOMPARE(a.copy(0, 0, firstWord, 60), b.copy(0, 0, firstWord, 60));
        QVERIFY(a != b);
    }

    void characterReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("same");
        QTest::newRow("amp") << "A&amp;B" << "A&B";
        // Both columns are references, one by name and one by number. Comparing them with plain
        // brackets is not possible, since those would be read as a tag.
        QTest::newRow("lt gt draw brackets") << "&lt;b&gt;A" << "&#60;b&#x3E;A";
        QTest::newRow("decimal") << "caf&#233;" << QString::fromUtf8("café");
        QTest::newRow("hex") << "&#x41;&#X42;" << "AB";
        QTest::newRow("named") << "caf&eacute;" << QString::fromUtf8("café");
        QTest::newRow("quot") << "&quot;A&quot;" << "\"A\"";
        // This character lies above U+FFFF and takes two 16-bit units in a QString. A decoder that
        // keeps just 16 bits of the number would draw something else.
        QTest::newRow("astral") << "&#x1F600;" << QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("lone amp") << "A & B" << "A &amp; B";
        QTest::newRow("amp without name") << "&#;" << "&amp;#;";
        QTest::newRow("unknown name") << "&zzqq;" << "&amp;zzqq;";
        // Numbers that name no valid character draw U+FFFD, the replacement character. The literal
        // is split before the last letter because B is a hexadecimal digit and would otherwise be
        // read as part of the escape before it.
        QTest::newRow("zero") << "A&#0;B" << QString::fromUtf8("A\xEF\xBF\xBD" "B");
        QTest::newRow("past unicode") << "A&#x110000;B" << QString::fromUtf8("A\xEF\xBF\xBD" "B");
        QTest::newRow("huge") << "A&#99999999999;B" << QString::fromUtf8("A\xEF\xBF\xBD" "B");
        QTest::newRow("surrogate") << "A&#xD800;B" << QString::fromUtf8("A\xEF\xBF\xBD" "B");
        QTest::newRow("control") << "A&#1;B" << "AB";
        QTest::newRow("object replacement") << "A&#xFFFC;B" << "AB";
        // Blanks written as references join a run like typed ones, so the three here shrink to
        // one. That means runs have to be collapsed after references are decoded.
        QTest::newRow("reference to a blank") << "A&#9;&#10;&#32;B" << "A B";
        // Brackets that come from references are not looked at again as tags. Decoding first and
        // searching for tags afterwards would draw a slanted A here.
        QTest::newRow("reference to a tag is text") << "&#60;i&#62;A&#60;/i&#62;" << "&lt;i&gt;A&lt;/i&gt;";
    }

    void characterReferences()
    {
        QFETCH(QString, text);
        QFETCH(QString, same);
        const QImage img = pict(text);
        QVERIFY(!ink(img).isNull());
        QCOMPARE(img, pict(same));
    }

    void referencesDrawTheirCharacters()
    {
        // "&lt;b&gt;A" draws the four characters "<b>A" upright, not a bold "A".
        objRows r = line("&lt;b&gt;A");
        r.hori = -1;
        const QImage img = pict(r);
        const QFontMetrics fm(drawnFont(r));
        const QRect box = ink(img);
        // The ink is compared with the bounding width of the four characters as the font gives it.
        // Two pixels are allowed for rounding and smoothed edges.
        QVERIFY2(std::abs(box.width() - fm.boundingRect("<b>A").width()) <= 2,
                 qPrintable(QString("ink %1, text %2").arg(box.width()).arg(fm.boundingRect("<b>A").width())));
        QVERIFY(box.width() > fm.boundingRect("A").width() * 3);
        QVERIFY(img != pict(line("<b>A")));
    }

    void blankRunsCollapse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("same");
        QTest::newRow("spaces") << "A     B" << "A B";
        QTest::newRow("tabs and newlines") << "A \t\n\r  B" << "A B";
        // The blanks on both sides of the dropped tag become neighbours and count as one run.
        QTest::newRow("around a dropped tag") << "A <x> B" << "A B";
        // A run may reach across a style tag: the blanks before it and the one after it become a
        // single blank.
        QTest::newRow("around a style tag") << "A  <i> B</i>" << "A <i>B</i>";
        QTest::newRow("leading") << "    A" << "A";
        QTest::newRow("trailing") << "A    " << "A";
        QTest::newRow("unicode line separators") << QString("A") + QChar(0x2028) + QChar(0x2029) + "B" << "A B";
    }

    void blankRunsCollapse()
    {
        QFETCH(QString, text);
        QFETCH(QString, same);
        // The three alignments show different mistakes: a leftover blank at the start moves
        // left-aligned text, one at the end moves right-aligned text, and a centred line moves by
        // half of either.
        for (int hori : {-1, 0, 1}) {
            objRows r = line(text), s = line(same);
            r.hori = s.hori = hori;
            QCOMPARE(pict(r), pict(s));
        }
    }

    void nonBreakingSpacesKept()
    {
        objRows a = line("A&nbsp;&nbsp;&nbsp;&nbsp;B"), b = line("A B");
        a.hori = b.hori = -1;
        const QRect wide = ink(pict(a)), narrow = ink(pict(b));
        // Four kept blanks against one make a difference of three blank widths. Asking for more
        // than two leaves room for rounding and still fails if the blanks collapse.
        QVERIFY(wide.width() > narrow.width() + 2 * QFontMetrics(drawnFont(a)).horizontalAdvance(' '));
    }

    void colourAndAlignment()
    {
        objRows r = line("Ag");
        r.colF = QColor("#00ff00");
        r.colB = QColor("#0000ff");
        const QImage img = pict(r, 400, 60);
        QCOMPARE(QColor(img.pixel(0, 0)), QColor("#0000ff"));
        // Looks for pixels in exactly the text colour, so the inside of the letters has to be
        // filled without a tint. Neither colour here has any red, so a red share in any pixel
        // would come from a colour that was not asked for.
        QVERIFY(countPixels(img, [](QColor c) { return c == QColor("#00ff00"); }) > 20);
        QVERIFY(countPixels(img, [](QColor c) { return c.red() > 20; }) == 0);

        const QFontMetrics fm(drawnFont(r));
        const int adv = fm.horizontalAdvance("Ag");
        // Expected left edges for hori -1, 0 and 1, picked with hori + 1. The 3 pixels allowed
        // below cover the small gap a glyph may leave before its first inked column.
        const int xs[3] = {0, (400 - adv) / 2, 400 - adv};
        for (int hori : {-1, 0, 1}) {
            objRows a = line("Ag");
            a.hori = hori;
            const QRect box = ink(pict(a, 400, 60));
            QVERIFY2(std::abs(box.left() - xs[hori + 1]) <= 3,
                     qPrintable(QString("hori %1: ink from %2, expected near %3").arg(hori).arg(box.left()).arg(xs[hori + 1])));
        }
    }

    void fontFamilyCannotAddMarkup()
    {
        // A family name read from a settings file stays a name: it cannot end the style sheet and
        // align the paragraph to the right.
        objRows r = line("Ag");
        r.font.setFamily("Zz}</style><p align=right><font color=#ff0000>");
        const QImage img = pict(r);
        const QRect box = ink(img);
        QVERIFY(!box.isNull());
        // The middle of the ink has to lie near 200, half of the 400-pixel picture. Text pushed to
        // the right edge would be far outside the 10 pixels allowed.
        QVERIFY2(std::abs((box.left() + box.right()) / 2 - 200) <= 10, qPrintable(QString::number(box.left())));
        // White text on black has equal shares of red and green in its blends, so a clear surplus
        // of red would mean that the font tag in the name had taken effect.
        QCOMPARE(countPixels(img, [](QColor c) { return c.red() > c.green() + 40; }), 0);
    }

    // Every family the font picker offers is drawn in that very font, also those listed with
    // their foundry ("Nimbus Roman [urw]"): the widths the readers measure are the widths drawn.
    void everyFamilyDrawnInItself()
    {
        const QString text = "Hamburgefonstiv Quixote 0123";
        QStringList wrong;
        const QStringList families = QFontDatabase::families();
        QVERIFY(!families.isEmpty());
        for (const QString& family : families) {
            objRows r = line(text);
            // The line is placed at the top left of a wide picture, where it can be laid over the
            // reference that is painted below at (0, 0).
            r.font = QFont(family, 40);
            r.hori = -1;
            r.vert = 1;
            const QImage drawn = pict(r, 1400, 80);
            // The reference is painted with QPainter straight from the font, without the rich-text
            // path. If that path falls back to another family, the ends of the text move apart.
            QImage own(1400, 80, QImage::Format_RGB32);
            own.fill(Qt::black);
            {
                // The painter lives in a block of its own so that it has finished with the image
                // before ink() reads it.
                QPainter p(&own);
                p.setFont(drawnFont(r));
                p.setPen(Qt::white);
                p.drawText(QRect(0, 0, 1400, 80), Qt::AlignLeft | Qt::AlignTop, text);
            }
            const QRect a = ink(drawn);
            const QRect b = ink(own);
            // Left and right ends may differ by one pixel. Misses are gathered instead of stopping
            // at the first, so one run names all families that go wrong.
            if (a.isNull() || std::abs(a.left() - b.left()) > 1 || std::abs(a.right() - b.right()) > 1)
                wrong << QString("%1: drawn %2 ... %3, in its font %4 ... %5")
                             .arg(family).arg(a.left()).arg(a.right()).arg(b.left()).arg(b.right());
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

    void outline()
    {
        objRows r = line("HELLO");
        r.colF = QColor("#ff0000");
        r.colB = QColor("#000000");
        r.colO = QColor("#ffff00");
        r.outl = 2;
        // The two tests differ in the green share: above 200 for the rim, below 60 for the
        // letters. Blended pixels between them count for neither.
        auto yellow = [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 80; };
        auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
        const QImage rim = pict(r);
        QVERIFY(countPixels(rim, yellow) > 50);
        QVERIFY(countPixels(rim, red) > 50);
        QCOMPARE(QColor(rim.pixel(0, 0)), QColor("#000000"));

        r.outl = 0;
        const QImage bare = pict(r);
        // With width 0 the outline colour must not appear at all, although the record still holds
        // it.
        QCOMPARE(countPixels(bare, yellow), 0);
        QVERIFY(countPixels(bare, red) > 50);
        // The rim lies outside the letters: the outlined text covers more of the picture.
        QVERIFY(ink(rim).width() > ink(bare).width());
    }

    void verticalPlacement()
    {
        const int h = 60;
        objRows r = line("Ag");
        const QFontMetrics fm(drawnFont(r));
        // One line of text takes lineH of the 60 rows. Going from top to bottom placement moves it
        // by the rest, and to the centre by half of that: with a line height of 26, by 34 and 17
        // pixels.
        const int lineH = fm.height();

        r.vert = 1;
        const QRect top = ink(pict(r, 400, h));
        r.vert = -1;
        const QRect bottom = ink(pict(r, 400, h));
        r.vert = 0;
        const QRect centre = ink(pict(r, 400, h));

        // The descender of "g" reaches into the last rows of the line.
        QVERIFY2(bottom.bottom() >= h - 1 - fm.descent() && bottom.bottom() <= h - 1,
                 qPrintable(QString("lowest row %1").arg(bottom.bottom())));
        // Comparing the shift between two placements leaves out where the ink starts inside the
        // line, which depends on the font.
        QVERIFY2(std::abs((bottom.top() - top.top()) - (h - lineH)) <= 1,
                 qPrintable(QString("shift %1, expected %2").arg(bottom.top() - top.top()).arg(h - lineH)));
        QVERIFY(std::abs((centre.top() - top.top()) - (h / 2 - lineH / 2.0)) <= 1);
        QVERIFY(top.top() < centre.top() && centre.top() < bottom.top());
    }

    void tallTextIsCutAtPictureEdges()
    {
        // Text that wraps to more lines than the line's height holds is cut by the picture's edges
        // only: a short picture shows the same rows as a tall one, shifted by the placement.
        const QString text = QString("Ag ").repeated(40).trimmed();
        objRows r = line(text);
        const QFontMetrics fm(drawnFont(r));
        // These two conditions keep the example valid for whatever font the machine has: the text
        // needs more than three lines of 300 pixels, and six lines would still fit into the tall
        // picture.
        QVERIFY(fm.horizontalAdvance(text) > 3 * 300);
        QVERIFY(fm.height() * 6 < 200);
        // The offset is where the short picture lies within the tall one: 0 at the top, 200 / 2 -
        // 30 / 2 = 85 in the centre, 200 - 30 = 170 at the bottom.
        struct Case { int vert; int offset; } cases[] = {{1, 0}, {0, 100 - 15}, {-1, 200 - 30}};
        for (const Case& c : cases) {
            r.vert = c.vert;
            const QImage small = pict(r, 300, 30), tall = pict(r, 300, 200);
            QVERIFY(!ink(small).isNull());
            QCOMPARE(small, tall.copy(0, c.offset, 300, 30));
        }
    }

    void rotation()
    {
        const QString text = "MMMMMMMMMMMMMMMMMMMM";
        const int w = 700, h = 100;
        objRows r = line(text);
        const int adv = QFontMetrics(drawnFont(r)).horizontalAdvance(text);
        // The text has to stay on one line with at least 20 pixels free at each side, otherwise x0
        // and x1 would not be its ends.
        QVERIFY(adv < w - 40);
        const int x0 = (w - adv) / 2, x1 = x0 + adv;
        // The highest ink is sought in 40 columns at each end. The letters are all the same, so
        // without a turn both ends give the same row, and any difference comes from the rotation.
        const int band = 40;

        const QImage flat = pict(r, w, h);
        QCOMPARE(topInk(flat, x0, x0 + band), topInk(flat, x1 - band, x1));

        r.rota = 5.0;
        const QImage turned = pict(r, w, h);
        QVERIFY(turned != flat);
        const int left = topInk(turned, x0, x0 + band), right = topInk(turned, x1 - band, x1);
        // Clockwise: the left end rises, the right end falls, by about tan(5°) of the distance.
        const int expected = int(std::tan(5.0 * M_PI / 180.0) * (adv - band));
        // Half of the expected fall is enough, as the bands have a width and the edges are
        // smoothed. For a text 440 wide the expected fall is int(0.0875 * 400), about 34 rows, so
        // more than 17 are asked for.
        QVERIFY2(left >= 0 && right > left + expected / 2,
                 qPrintable(QString("left %1, right %2, expected a fall of about %3").arg(left).arg(right).arg(expected)));
        QVERIFY(topInk(flat, x0, x0 + band) > left);

        r.rota = -5.0;
        const QImage back = pict(r, w, h);
        QVERIFY(topInk(back, x0, x0 + band) > topInk(back, x1 - band, x1) + expected / 2);
    }

    void longAndBinaryText()
    {
        // A megabyte-long line, with and without blanks, wraps and is cut at the picture's edge.
        QString words;
        words.reserve(1 << 20);
        while (words.size() < (1 << 20))
            words += "Lorem <i>ipsum</i> &amp; dolor ";
        // Without a blank there is no natural place to break, which is a different load for the
        // layout than the text made of words.
        const QString solid(1 << 20, QLatin1Char('W'));
        for (const QString& t : {words, solid}) {
            objRows r = line(t);
            r.vert = -1;
            r.outl = 1;
            const QImage img = pict(r, 1918, 100);
            QCOMPARE(img.size(), QSize(1918, 100));
            QVERIFY(!ink(img).isNull());
        }

        // A fixed seed makes a failing round come back on the next run.
        QRandomGenerator g(20240611);
        for (int i = 0; i < 40; ++i) {
            QByteArray bytes(g.bounded(1, 400), Qt::Uninitialized);
            for (char& c : bytes)
                c = char(g.bounded(256));
            // The same bytes are read in two ways: as UTF-8, where broken sequences turn into
            // replacement characters, and as Latin-1, where each byte is a character of its own.
            // The third text adds stray surrogates and markup. Just the size of the picture is
            // checked, since no expected look exists for such input.
            for (const QString& t : {QString::fromUtf8(bytes), QString::fromLatin1(bytes), randomText(g, 300)}) {
                objRows r = line(t);
                r.hori = int(g.bounded(3)) - 1;
                r.vert = int(g.bounded(3)) - 1;
                r.rota = g.bounded(10.0) - 5.0;
                r.outl = g.bounded(3);
                QCOMPARE(pict(r, 300, 40).size(), QSize(300, 40));
            }
        }
        // The font engine reports scripts that the machine's fonts cannot shape; that says nothing
        // about the drawing, every other warning does.
        QStringList rest;
        // Taking the list here leaves nothing for cleanup() to object to, so this filter alone
        // decides which warnings from the drawing above count.
        for (const QString& m : zt::takeWarnings())
            if (!m.trimmed().startsWith("OpenType support missing for "))
                rest << m;
        QVERIFY2(rest.isEmpty(), qPrintable("[" + rest.join("]\n[") + "]"));
    }

    // A line of a megabyte is drawn from its beginning: what goes to the layout is cut, and the
    // picture is that of the line's first characters; a line within the cut is drawn whole.
    void longLineIsDrawnFromItsBeginning()
    {
        const QString words = QStringLiteral("Lorem ipsum <i>dolor</i> sit amet ").repeated(30000);
        // The text has about a million characters, 30000 times 34. The bound shows that the cut is
        // made before the layout sees the text.
        QVERIFY(winMain::fRowsTextSafe(words).size() < 40000);
        const QString within = words.left(20000);
        // One more letter has to make the result longer by exactly one, which shows that 20000
        // characters are not cut. The text ends in the middle of a word here, so no blank and no
        // open tag disturbs the count.
        QCOMPARE(winMain::fRowsTextSafe(within).size(), winMain::fRowsTextSafe(within + "x").size() - 1);
        objRows r = line(words);
        r.outl = 1;
        objRows head = r;
        // The head is longer than what remains after the cut, so both records give the layout the
        // same text and the pictures have to match.
        head.text = words.left(40000);
        QCOMPARE(pict(r, 1918, 33), pict(head, 1918, 33));
    }

    void sanitizedTextHoldsOnlyStyleTags()
    {
        QRandomGenerator g(77);
        for (int i = 0; i < 500; ++i) {
            const QString t = randomText(g, 200);
            QString out = winMain::fRowsTextSafe(t);
            // The six style tags are taken out first. Any bracket still there would belong to a
            // tag that should have been dropped or to a character that should have become a
            // reference.
            for (const char* tag : {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>"})
                out.remove(QLatin1String(tag));
            QVERIFY2(!out.contains('<') && !out.contains('>'), qPrintable(t));
            // Every "&" left starts a reference that the rich-text engine reads as a character.
            for (qsizetype p = out.indexOf('&'); p >= 0; p = out.indexOf('&', p + 1)) {
                // If no semicolon follows, indexOf() gives -1 and the check fails, as it does for
                // an empty name. The inner loop allows ASCII letters and digits alone, so
                // references by number may not be left in the result either.
                const qsizetype semi = out.indexOf(';', p);
                QVERIFY(semi > p + 1);
                for (qsizetype k = p + 1; k < semi; ++k)
                    QVERIFY(out.at(k).isLetterOrNumber() && out.at(k).unicode() < 128);
            }
        }
        QCOMPARE(winMain::fRowsTextSafe("<i>A</i> <font color=red>B</font>"), QString("<i>A</i> B"));
        // References to brackets stay references. Turned into plain brackets they would be read as
        // a bold tag when the text is drawn.
        QCOMPARE(winMain::fRowsTextSafe("&lt;b&gt;"), QString("&lt;b&gt;"));
    }
    // ---------------------------------------------------------------- drawing in strips

    void stripsDrawTheSamePixels_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("outl");
        QTest::addColumn<double>("rota");
        QTest::addColumn<int>("hori");
        QTest::addColumn<int>("vert");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("font");  // 1 bold, 2 italic, 4 underline
        const QString wide = QString("We waited for a sign that never came, AVA Tôi fi fl 1234 ").repeated(3);
        QTest::newRow("full line, outline 2, rotation 1.5") << wide << 22 << 2 << 1.5 << 0 << 0 << 1918 << 33 << 0;
        QTest::newRow("full line, outline 2, flat") << wide << 22 << 2 << 0.0 << 0 << 0 << 1918 << 33 << 0;
        QTest::newRow("outline 1 (thin pen), flat") << wide << 22 << 1 << 0.0 << -1 << 1 << 1918 << 33 << 0;
        QTest::newRow("outline 1, rotation -3.3") << wide << 22 << 1 << -3.3 << 1 << -1 << 1918 << 40 << 0;
        QTest::newRow("outline 5, rotation 5") << wide << 30 << 5 << 5.0 << 0 << 0 << 1918 << 60 << 0;
        QTest::newRow("bold italic underlined, outline 3") << wide << 26 << 3 << 0.7 << 0 << 1 << 1600 << 45 << 7;
        QTest::newRow("style tags inside") << "<b>bold</b> plain <i>italic</i> <u>under</u> " + wide << 22 << 2 << -1.5
                                           << -1 << 0 << 1918 << 33 << 0;
        QTest::newRow("wraps, cut at the edges") << wide.repeated(3) << 24 << 2 << 1.5 << 0 << -1 << 900 << 50 << 0;
        QTest::newRow("big letters, outline 30") << "Big O" << 90 << 30 << 2.0 << 0 << 0 << 700 << 100 << 0;
        // 65 pixels is the narrowest width here, and strips are still expected for it.
        // linesDrawnTogetherAreThoseDrawnAlone() goes down to 60, where they no longer are.
        QTest::newRow("narrow line") << "short" << 22 << 2 << 1.5 << 0 << 0 << 65 << 33 << 0;
    }

    void stripsDrawTheSamePixels()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(int, outl);
        QFETCH(double, rota);
        QFETCH(int, hori);
        QFETCH(int, vert);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, font);
        objRows r = styled(text, size, outl, rota, hori, vert);
        // The column is a set of bits, so 7 means all three styles and 0 none.
        r.font.setBold(font & 1);
        r.font.setItalic(font & 2);
        r.font.setUnderline(font & 4);
        r.colO = QColor("#ffff00");
        const QImage whole = winMain::fRowsTextPict(r, w, h, false);
        // The drawing reports here whether it really used strips. Without this check a quiet fall
        // back to one piece would compare a picture with itself.
        bool tiled = false;
        const QImage strips = winMain::fRowsTextPict(r, w, h, true, &tiled);
        QVERIFY(tiled);
        // The rim is there at all: yellow pixels in the picture.
        QVERIFY(countPixels(whole, [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 80; }) > 20);
        QCOMPARE(strips, whole);
        // The three-argument form is the one drawn in strips.
        QCOMPARE(winMain::fRowsTextPict(r, w, h), whole);
    }

    void stripsDrawTheSamePixelsForEveryStyling()
    {
        // Every outline width and turn with each of four lines: long and plain, short with
        // accents, style tags, and one that wraps; each in its own font style and alignment.
        struct Line {
            const char* text;
            int w;
            int h;
            int font;  // 1 bold, 2 italic, 4 underline
            int hori;
            int vert;
        };
        const Line lines[] = {
            {"1.1 the night was long and we waited for a sign that never came she said nothing more about it until "
             "morning river light house",
             1918, 33, 0, 0, 0},
            {"Tôi đã đợi — Ĳssel Ωμέγα àéîõü ÀÉÎÕÜ", 300, 33, 1, -1, 1},
            {"<b>Bold</b> and <i>italic</i> and <u>under</u> AVA fi fl Wave, çà et là, « déjà vu » and so on and on",
             1918, 40, 6, 1, -1},
            {"a line that wraps: the night was long, we waited for a sign that never came, the river light, the house "
             "at morning, a long way back and no way out, more and more of it",
             700, 60, 7, 0, 0}};
        int tiledCases = 0;
        // Four widths, four angles and four lines make the 64 cases counted at the end. A case
        // that was not drawn in strips lowers the count and fails there.
        for (const int outl : {1, 2, 3, 5})
            for (const double rota : {0.0, 1.5, -7.0, 90.0})
                for (const Line& l : lines) {
                    objRows r = styled(QString::fromUtf8(l.text), 22, outl, rota, l.hori, l.vert);
                    r.font.setBold(l.font & 1);
                    r.font.setItalic(l.font & 2);
                    r.font.setUnderline(l.font & 4);
                    const QString at = QString("outline %1, turn %2, \"%3\"").arg(outl).arg(rota).arg(l.text);
                    const QImage whole = winMain::fRowsTextPict(r, l.w, l.h, false);
                    bool tiled = false;
                    const QImage strips = winMain::fRowsTextPict(r, l.w, l.h, true, &tiled);
                    tiledCases += tiled ? 1 : 0;
                    // At 90 degrees a long line stands upright in a picture 33 to 60 pixels high,
                    // so how much rim is left in view is not asked. Equality of the two drawings
                    // is still required.
                    if (rota != 90.0)
                        QVERIFY2(countPixels(whole, [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 80; })
                                     > 20,
                                 qPrintable(at));
                    QVERIFY2(strips == whole, qPrintable(at));
                }
        QCOMPARE(tiledCases, 64);
    }

    void stripsDrawTheSamePixelsRandomly()
    {
        static const char* const words[] = {"the", "night", "<b>was</b>", "long", "<i>AVA</i>", "Tôi", "fi", "<u>fl</u>",
                                            "Wave", "1234", "(quoted)", "never", "came", "Ĳssel", "Ωμέγα"};
        QRandomGenerator g(1918);
        int tiledCases = 0;
        for (int i = 0; i < 40; ++i) {
            QString text;
            for (int k = int(g.bounded(3, 40)); k > 0; --k)
                text += QLatin1String(k > 1 ? " " : "") + QString::fromUtf8(words[g.bounded(int(std::size(words)))]);
            objRows r = styled(text, int(g.bounded(12, 60)), int(g.bounded(1, 7)), 0.0, int(g.bounded(3)) - 1,
                               int(g.bounded(3)) - 1);
            static const double turns[] = {0.0, 0.0, 0.1, 1.5, -1.5, -3.3, 5.0};
            // Half of the cases take a turn from the table and the others any angle from -5 up to
            // 5. Zero stands in the table twice, so flat text, which random angles would hardly
            // ever give, turns up often enough.
            r.rota = g.bounded(2) ? turns[g.bounded(7)] : g.bounded(10.0) - 5.0;
            r.font.setBold(g.bounded(4) == 0);
            r.font.setItalic(g.bounded(4) == 0);
            r.font.setUnderline(g.bounded(4) == 0);
            r.colF = QColor::fromRgb(g.generate());
            r.colB = QColor::fromRgb(g.generate());
            r.colO = QColor::fromRgb(g.generate());
            // The upper bound of bounded() is excluded: widths run from 100 to 1918 and heights
            // from 10 to 100. Together with an outline of at least 1, each case is expected to be
            // drawn in strips, hence the count of 40 below.
            const int w = int(g.bounded(100, 1919)), h = int(g.bounded(10, 101));
            bool tiled = false;
            const QImage strips = winMain::fRowsTextPict(r, w, h, true, &tiled);
            tiledCases += tiled ? 1 : 0;
            QVERIFY2(strips == winMain::fRowsTextPict(r, w, h, false), qPrintable(QString("case %1").arg(i)));
        }
        QCOMPARE(tiledCases, 40);
        QStringList rest;
        for (const QString& m : zt::takeWarnings())
            if (!m.trimmed().startsWith("OpenType support missing for "))
                rest << m;
        QVERIFY2(rest.isEmpty(), qPrintable(rest.join("\n")));
    }

    void firstPictureOfASizeIsLikeTheLaterOnes()
    {
        // Sizes no other test draws: the first outlined picture of a size is the one every later
        // drawing gives, in one piece or in strips, whichever comes first.
        for (int size : {47, 53}) {
            objRows r = styled("first of its size, fi AVA", size, 3, size == 47 ? 0.0 : 1.5, 0, 0);
            // Size 47 is drawn in one piece first and size 53 in strips first, so each way gets to
            // meet a font size before the other. The flag is then turned round and back, and all
            // three pictures have to agree.
            const bool tileFirst = size == 53;
            const QImage first = winMain::fRowsTextPict(r, 900, 80, tileFirst);
            QCOMPARE(winMain::fRowsTextPict(r, 900, 80, !tileFirst), first);
            QCOMPARE(winMain::fRowsTextPict(r, 900, 80, tileFirst), first);
        }
    }

    // ---------------------------------------------------------------- drawing ahead

    void aheadShowsTheRulesPictures_data()
    {
        QTest::addColumn<int>("outl");
        QTest::addColumn<double>("rota");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("hori");
        QTest::addColumn<int>("vert");
        // Switches both second-line options on. A title without a second line then shows its first
        // line in the second place, so the texts prepared ahead have to go through the same rule
        // as those shown.
        QTest::addColumn<bool>("second");
        QTest::newRow("plain") << 0 << 0.0 << false << 0 << 0 << false;
        QTest::newRow("outline 2, rotation 1.5") << 2 << 1.5 << false << 0 << 0 << false;
        QTest::newRow("bold italic underlined, colours, left, top") << 0 << 0.0 << true << -1 << 1 << false;
        QTest::newRow("outline 5, rotation -3.3, right, bottom") << 5 << -3.3 << true << 1 << -1 << false;
        QTest::newRow("second-line options") << 1 << 0.0 << false << 0 << 0 << true;
    }

    void aheadShowsTheRulesPictures()
    {
        QFETCH(int, outl);
        QFETCH(double, rota);
        QFETCH(bool, bold);
        QFETCH(int, hori);
        QFETCH(int, vert);
        QFETCH(bool, second);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("ahead.txt", kTitles));
        w->gSecoText = second;
        w->gSecoItal = second;
        setStyle(w.get(), outl, rota, bold, hori, vert);

        w->fButtNext();  // title 1
        QCOMPARE(w->griText->currentRow(), 1);
        for (int row = 2; row <= 6; ++row) {
            // fButtNext() alternates between a title and a blank display. At the blank, gGridNext
            // names the row that comes next, and that hint is what the drawing ahead works from.
            w->fButtNext();  // blank, row hinted
            QCOMPARE(w->gGridNext, row);
            QVERIFY(w->objRow1.text.isEmpty());
            // The event loop runs while the operator looks at the blank display.
            QVERIFY(w->tmrRowsAhea->isActive());
            // The pictures are made from a timer, so the event loop has to run. QTRY_VERIFY keeps
            // it running until the timer has stopped or the wait times out.
            QTRY_VERIFY(!w->tmrRowsAhea->isActive());
            for (int n = 1; n <= 4; ++n)
                QVERIFY(!preparedFor(w.get(), row, n).isNull());
            // The pictures, drawn again ahead (their glyphs are known now, so nothing else is drawn
            // in between) and compared at once with the rules' own.
            w->gRowsPict.clear();
            // Called directly, the drawing is finished on return, so the comparison needs no event
            // loop and nothing can draw other glyphs in between.
            w->fRowsAhea();
            // A pixmap and its copies share one cache key, while a newly drawn one gets another.
            // Equal keys therefore prove that a picture was reused and not merely drawn alike.
            // Index 0 is unused so that the line number serves as the index.
            qint64 keys[5] = {};
            for (int n = 1; n <= 4; ++n) {
                const QPixmap ahead = preparedFor(w.get(), row, n);
                QVERIFY(!ahead.isNull());
                keys[n] = ahead.cacheKey();
                objRows r = *w->fRowsRec(n);
                r.text = w->fGridRowsText(row).at(n - 1);
                const QLabel* l = w->fRowsLab(n);
                QCOMPARE(ahead.toImage().convertToFormat(QImage::Format_RGB32),
                         winMain::fRowsTextPict(r, l->width(), l->height(), false));
            }
            w->fButtNext();  // the title
            QCOMPARE(w->griText->currentRow(), row);
            for (int n = 1; n <= 4; ++n) {
                // Put up as drawn, and drawn for the record the line has now.
                QCOMPARE(w->fRowsLab(n)->pixmap().cacheKey(), keys[n]);
                // The entry is looked up again with the record as it is after the step, which
                // shows that showing a title neither drops its picture nor replaces it.
                QCOMPARE(preparedFor(w.get(), row, n).cacheKey(), keys[n]);
                QCOMPARE(w->fRowsRec(n)->text, w->fGridRowsText(row).at(n - 1));
                // Qt builds the outlines of glyphs with the sub-pixel offset of the glyph its font
                // engine rendered last, so an outlined picture can move by a fraction of a pixel
                // once other glyphs have been drawn; plain text is drawn the same at any moment.
                if (outl == 0)
                    QCOMPARE(shownPict(w.get(), n), rulePict(w.get(), n));
            }
        }
        if (second) {
            // Title 3 has no second line: its first line went to line 2, in italics.
            QCOMPARE(w->fGridRowsText(3).mid(0, 2), QStringList({"", "<i>third title, line one</i>"}));
        }
    }

    void linesDrawnTogetherAreThoseDrawnAlone()
    {
        // The four lines of a step are drawn together, the outlined strips on several threads.
        // Each picture must be the one its line gives when drawn alone, whatever the mix: outlined
        // and plain lines, lines too narrow for strips, one line twice.
        auto w = zt::makeMain();
        struct Mix {
            int outl[5];
            double rota;
            int width;
        };
        const Mix mixes[] = {{{0, 2, 2, 2, 2}, 1.5, 1918},
                             {{0, 3, 0, 1, 5}, -2.0, 1918},
                             {{0, 2, 2, 0, 4}, 0.0, 60},
                             {{0, 1, 1, 1, 1}, 4.0, 700}};
        for (const Mix& m : mixes) {
            w->fRowsDimH(m.width);
            for (int round = 0; round < 12; ++round) {
                for (int n = 1; n <= 4; ++n) {
                    objRows& r = *w->fRowsRec(n);
                    r.outl = m.outl[n];
                    r.rota = m.rota;
                    r.text = QString("Round %1, line %2: <b>AVA</b> fi, <i>wave</i> %3")
                                 .arg(round)
                                 .arg(n == 4 ? 1 : n)
                                 .arg(QString(round % 5 + 1, QChar('x')));
                }
                // Drawn once for the glyphs, then again from scratch, then each line alone: no
                // glyph is new by then, so the font engines are in the same state every time.
                w->fRowsTextForm();
                // Emptying the cache forces real drawing. Otherwise the second call could put up
                // the pictures of the first, and the joint drawing would be tested in another
                // glyph state than the single one.
                w->gRowsPict.clear();
                w->fRowsTextForm();
                for (int n = 1; n <= 4; ++n) {
                    const QLabel* l = w->fRowsLab(n);
                    // The three-argument form draws in strips where it can, the same way the
                    // labels are drawn, but here for one line at a time.
                    const QImage alone = winMain::fRowsTextPict(*w->fRowsRec(n), l->width(), l->height());
                    const QImage shown = l->pixmap().toImage();
                    QVERIFY2(shown.convertToFormat(QImage::Format_RGB32) == alone,
                             qPrintable(QString("width %1, round %2, line %3").arg(m.width).arg(round).arg(n)));
                }
                // Line 4 has line 1's text and style only when their outlines match.
                if (m.outl[1] == m.outl[4])
                    QCOMPARE(w->texRow4->pixmap().cacheKey(), w->texRow1->pixmap().cacheKey());
            }
        }
    }

    void aheadNeverShowsAStalePicture_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("hint");
        QTest::addColumn<int>("outl");
        // Plain lines unless the change needs an outline: Qt's outlines of glyphs can move by a
        // fraction of a pixel when other glyphs are drawn in between (see aheadShowsTheRulesPictures),
        // and here lines drawn one after the other are compared with pictures drawn after them all.
        for (const char* c : {"text", "font", "text colour", "background", "outline", "rotation", "left", "top",
                              "height", "width", "other row"})
            QTest::newRow(c) << QString(c) << 2 << 0;
        // Needs an outline of at least 1: without a rim, another rim colour would leave the look
        // of the picture as it was.
        QTest::newRow("outline colour") << "outline colour" << 2 << 1;
        // Row 3 is the hint because it is the title with an empty second line. For a title with
        // all four lines the option would change nothing and no picture would become stale.
        QTest::newRow("second line moves") << "second text" << 3 << 0;
        QTest::newRow("second line in italics") << "second italics" << 2 << 0;
    }

    void aheadNeverShowsAStalePicture()
    {
        QFETCH(QString, change);
        QFETCH(int, hint);
        QFETCH(int, outl);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("stale.txt", kTitles));
        setStyle(w.get(), outl, 0.5, false, 0, 0);
        w->fButtNext();  // title 1
        // For hint 3 this loop runs once: blank, then title 2. The step after it gives the blank
        // that hints row 3. For hint 2 it does not run at all.
        for (int k = 2; k < hint; ++k) {
            w->fButtNext();
            w->fButtNext();
        }
        w->fButtNext();  // blank after the title before the hinted one
        QCOMPARE(w->gGridNext, hint);
        QTRY_VERIFY(!w->tmrRowsAhea->isActive());
        // Keeps the records as they were when the pictures were drawn, with the hinted row's texts
        // put in. After the change they tell which lines may still show a picture drawn ahead.
        objRows drawnFor[5];
        qint64 keys[5] = {};
        for (int n = 1; n <= 4; ++n) {
            const QPixmap ahead = preparedFor(w.get(), hint, n);
            QVERIFY(!ahead.isNull());
            keys[n] = ahead.cacheKey();
            drawnFor[n] = *w->fRowsRec(n);
            drawnFor[n].text = w->fGridRowsText(hint).at(n - 1);
        }

        // Changes the records directly and redraws nothing, so the cache gets no notice of the
        // change. The step to the next title has to find out by itself that an entry no longer
        // fits.
        auto all = [&](auto f) {
            for (int n = 0; n <= 4; ++n)
                f(*w->fRowsRec(n));
        };
        // This change edits one cell of the hinted row. The other lines may still use what was
        // drawn ahead, which is why the loop at the end accepts both outcomes line by line.
        if (change == "text")
            w->fGridItemSetx("an edited line", hint, 3);
        else if (change == "font")
            all([](objRows& r) { r.font.setPointSize(26); });
        else if (change == "text colour")
            all([](objRows& r) { r.colF = QColor("#00ff00"); });
        else if (change == "background")
            all([](objRows& r) { r.colB = QColor("#400000"); });
        else if (change == "outline colour")
            all([](objRows& r) { r.colO = QColor("#ff00ff"); });
        else if (change == "outline")
            all([](objRows& r) { r.outl = 3; });
        else if (change == "rotation")
            all([](objRows& r) { r.rota = -2.0; });
        else if (change == "left")
            all([](objRows& r) { r.hori = -1; });
        else if (change == "top")
            all([](objRows& r) { r.vert = 1; });
        else if (change == "height")
            w->fRowsDimV(44);
        else if (change == "width")
            w->fRowsDimH(1400);
        else if (change == "second text")
            w->gSecoText = true;
        else if (change == "second italics")
            w->gSecoItal = true;
        // The event loop may run between the change and the step.
        QCoreApplication::processEvents();

        // Picking a row in the grid goes past the hint: pictures were prepared for row 2, but
        // title 5 has to appear, drawn from its own texts.
        if (change == "other row")
            w->griText->setCurrentCell(5, 1);  // the operator picks another title in the grid
        else
            w->fButtNext();
        QCOMPARE(w->griText->currentRow(), change == "other row" ? 5 : hint);
        int fresh = 0;
        for (int n = 1; n <= 4; ++n) {
            const objRows& now = *w->fRowsRec(n);
            const QLabel* l = w->fRowsLab(n);
            const bool same = now.text == drawnFor[n].text && now.font == drawnFor[n].font
                              && now.colB == drawnFor[n].colB && now.colF == drawnFor[n].colF
                              && now.colO == drawnFor[n].colO && now.outl == drawnFor[n].outl
                              && now.rota == drawnFor[n].rota && now.hori == drawnFor[n].hori
                              && now.vert == drawnFor[n].vert && l->size() == w->fRowsLab(n)->size();
            // The key tells which way a line went. With the old key the record must still be the
            // one the picture was made for; with another key the pixels must be those the rules
            // give now.
            if (l->pixmap().cacheKey() == keys[n]) {
                // The picture drawn ahead is shown only for a line that is still what it was drawn for.
                QVERIFY2(same, qPrintable(QString("line %1").arg(n)));
            } else {
                // Any other line was drawn now, by the rules.
                ++fresh;
                QCOMPARE(shownPict(w.get(), n), rulePict(w.get(), n));
            }
        }
        // The change mattered: at least one picture drawn ahead was not good any more.
        QVERIFY(fresh > 0);
    }

    void aheadInTimecodeMode()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("ahead.srt", "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n"
                                                        "2\n00:00:03,000 --> 00:00:04,000\nTwo\n\n"));
        setStyle(w.get(), 2, 1.5, false, 0, 0);
        w->fAutoStar();
        // The ticks are driven here, not by the real timer.
        w->tmrAuto->stop();
        // The argument is in nanoseconds. The clock starts at the first title's time,
        // 00:00:01.000, so 0.1 seconds lead to 1.100, well inside title 1.
        w->fAutoTick(100000000);
        QCOMPARE(w->objRow1.text, QString("One"));
        w->fAutoTick(1000000000);  // 00:00:02.100: title 1 is over
        QVERIFY(w->objRow1.text.isEmpty());
        QCOMPARE(w->gGridNext, 2);
        // The gap between two titles is the time to draw ahead, as the blank is when stepping by
        // hand. Title 2 is hinted, so the timer has to be waiting.
        QVERIFY(w->tmrRowsAhea->isActive());
        QTRY_VERIFY(!w->tmrRowsAhea->isActive());
        const QPixmap ahead = preparedFor(w.get(), 2, 1);
        QVERIFY(!ahead.isNull());
        w->fAutoTick(1000000000);  // 00:00:03.100
        QCOMPARE(w->objRow1.text, QString("Two"));
        // The clock brings up the very picture that was prepared, the same rule as for steps made
        // with the button.
        QCOMPARE(w->texRow1->pixmap().cacheKey(), ahead.cacheKey());
        w->fAutoStar();  // pause
    }
};

ZELTO_TEST_MAIN(tst_display)
#include "tst_display.moc"
