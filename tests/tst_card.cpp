// The test card (the line grid over the screen, the display's red rim and the position labels)
// and the screen colour picker.

#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "zelto_test.h"

namespace {

// Builds main windows and compares the test card's lines, rim and position labels with values
// worked out from the screen size and the frames' iX, iY, iW and iH, then runs the screen colour
// picker through open, pick, close and reset. Each test function makes its own window with
// zt::makeMain, so no window state passes from one to the next. For other screen sizes remake()
// replaces the line labels and lines() reads their positions back from the widgets. The text check
// renders the labels and counts pixels, so clipped letters show up even where the measured sizes
// agree.
struct Lines {
    QList<int> at;   // y of the horizontal lines, or x of the vertical ones
    // Stays -1 when no label carries the bright colour, which can never equal the expected middle
    // index.
    int bright = -1;  // index of the brighter middle line
};

// Positions keep the order of the list, so the comparison also checks the order of the labels. The
// bright line is known by the colour in its style sheet; if several had it, the last would win.
Lines lines(const QList<QLabel*>& labs, bool hori)
{
    Lines out;
    for (int i = 0; i < labs.size(); ++i) {
        const QRect g = labs.at(i)->geometry();
        out.at << (hori ? g.y() : g.x());
        if (labs.at(i)->styleSheet().contains("#888888"))
            out.bright = i;
    }
    return out;
}

// Pixels of a label's white text on its red ground.
int textPixels(QWidget* b)
{
    // Green tells the two apart: it is full in white and near zero in red. Smoothed letter edges
    // count only above 100 of 255.
    const QImage img = b->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).green() > 100)
                ++n;
    return n;
}

// Makes the card's lines again for another screen size.
void remake(winMain* w, int width, int height)
{
    // Deleting the labels leaves dangling pointers in the lists, so both are cleared before new
    // lines are made.
    qDeleteAll(w->labTestHori);
    qDeleteAll(w->labTestVert);
    w->labTestHori.clear();
    w->labTestVert.clear();
    w->objWind.widt = width;
    w->objWind.heig = height;
    w->fTestCard(true);
}

} // namespace

class TestCard : public QObject {
    Q_OBJECT
private slots:
    // Runs after every data row, when the row's window is already destroyed, so a warning from its
    // destruction counts too.
    void cleanup() { ZT_NO_WARNINGS(); }

    void linesOfTheScreen_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // stepH is the gap between horizontal lines and so divides the height; stepV divides the
        // width.
        QTest::addColumn<int>("stepH");
        QTest::addColumn<int>("stepV");
        QTest::newRow("1920 x 1080") << 1920 << 1080 << 20 << 20;
        QTest::newRow("1024 x 768") << 1024 << 768 << 16 << 16;
        QTest::newRow("1366 x 768: the width takes the height's step") << 1366 << 768 << 16 << 16;
        QTest::newRow("1280 x 1001: 20 px for a height of neither kind") << 1280 << 1001 << 20 << 20;
    }

    void linesOfTheScreen()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, stepH);
        QFETCH(int, stepV);
        auto w = zt::makeMain();
        // The 1920 x 1080 row checks the lines the window made by itself at start-up.
        if (width != 1920 || height != 1080)
            remake(w.get(), width, height);
        for (bool hori : {true, false}) {
            const int side = hori ? height : width;
            const int step = hori ? stepH : stepV;
            const QList<QLabel*>& labs = hori ? w->labTestHori : w->labTestVert;
            const Lines l = lines(labs, hori);
            // The division rounds down: a width of 1366 at step 16 gives 85 + 1 = 86 lines, the
            // regular ones ending at 84 * 16 = 1344 and the last at 1365.
            const int count = side / step + 1;
            QCOMPARE(l.at.size(), count);
            for (int i = 0; i + 1 < count; ++i)
                QCOMPARE(l.at.at(i), i * step);
            // The last line sits on the last visible pixel: for a height of 1080 a multiple of the
            // step would give 1080, one past the edge.
            QCOMPARE(l.at.last(), side - 1);
            QCOMPARE(l.bright, count / 2);
            for (QLabel* lab : labs) {
                QCOMPARE(hori ? lab->height() : lab->width(), 1);
                QCOMPARE(hori ? lab->width() : lab->height(), hori ? width : height);
                QVERIFY(lab->isHidden());
            }
        }
        // Fixed numbers, independent of the formulas above: 1080 / 20 + 1 = 55 lines with the
        // middle one, 27, at 540.
        if (width == 1920) {
            QCOMPARE(w->labTestHori.size(), 55);
            QCOMPARE(w->labTestHori.at(27)->y(), 540);
            QCOMPARE(w->labTestVert.size(), 97);
            QCOMPARE(w->labTestVert.at(48)->x(), 960);
        }
    }

    void switchedAsAWhole()
    {
        auto w = zt::makeMain();
        QVERIFY(!w->gTest);
        zt::key(w->winFram, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(w->gTest);
        for (QLabel* l : w->labTestHori + w->labTestVert)
            QVERIFY(l->isVisible());
        // The casts give the braced list a single element type, without which the loop would not
        // compile.
        for (QWidget* x : {static_cast<QWidget*>(w->butTestGrid), static_cast<QWidget*>(w->butTestMenu),
                           static_cast<QWidget*>(w->butTestRows), static_cast<QWidget*>(w->fraTestRows)})
            QVERIFY(!x->isHidden());
        const auto text = [](int x, int y, int wd, int h) {
            return QString("x:%1 y:%2\nw:%3 h:%4").arg(x).arg(y).arg(wd).arg(h);
        };
        QCOMPARE(w->butTestMenu->text(), text(w->fraMenu->iX, w->fraMenu->iY, w->fraMenu->iW, w->fraMenu->iH));
        QCOMPARE(w->butTestGrid->text(), text(w->diaGrid->iX, w->diaGrid->iY, w->diaGrid->iW, w->diaGrid->iH));
        QCOMPARE(w->butTestRows->text(), text(w->fraRows->iX, w->fraRows->iY, w->fraRows->iW, w->fraRows->iH));
        // The rim lies one pixel outside the display on each side, hence 1 less in position and 2
        // more in size.
        QCOMPARE(w->fraTestRows->geometry(),
                 QRect(w->fraRows->iX - 1, w->fraRows->iY - 1, w->fraRows->iW + 2, w->fraRows->iH + 2));

        // Moving the display moves its label and rim with it.
        const int y0 = w->fraRows->iY;
        w->fRowsLocD();
        QCOMPARE(w->fraRows->iY, y0 + 1);
        QCOMPARE(w->butTestRows->text(), text(w->fraRows->iX, w->fraRows->iY, w->fraRows->iW, w->fraRows->iH));
        QCOMPARE(w->fraTestRows->y(), w->fraRows->iY - 1);

        // A click on the control bar's label switches it all off.
        w->butTestMenu->click();
        QVERIFY(!w->gTest);
        for (QLabel* l : w->labTestHori + w->labTestVert)
            QVERIFY(l->isHidden());
        QVERIFY(w->butTestGrid->isHidden() && w->butTestMenu->isHidden() && w->butTestRows->isHidden()
                && w->fraTestRows->isHidden());
    }

    // Each position label shows its whole text, up to four-digit positions and sizes.
    void labelsHoldTheirText_data()
    {
        QTest::addColumn<QRect>("frame");  // iX, iY, iW, iH of each of the three frames
        QTest::newRow("display across the screen") << QRect(1, 1, 1918, 120);
        QTest::newRow("four digits everywhere") << QRect(-9999, -9999, 9999, 9999);
    }

    void labelsHoldTheirText()
    {
        QFETCH(QRect, frame);
        auto w = zt::makeMain();
        // Sets only the stored numbers and moves no widget. It must come before fTestTogg(), after
        // which the labels are expected to show them.
        const auto place = [&](auto* f) {
            f->iX = frame.x();
            f->iY = frame.y();
            f->iW = frame.width();
            f->iH = frame.height();
        };
        place(w->fraRows);
        place(w->fraMenu);
        place(w->diaGrid);
        w->fTestTogg();
        for (QPushButton* b : {w->butTestRows, w->butTestMenu, w->butTestGrid}) {
            const QString text = QString("x:%1 y:%2\nw:%3 h:%4")
                                     .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
            QCOMPARE(b->text(), text);
            QStyleOptionButton o;
            o.initFrom(b);
            // The style's own content area, after borders and padding, is what the text really has
            // to fit into.
            const QRect inner = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
            QVERIFY(inner.width() <= b->contentsRect().width());
            for (const QString& line : text.split('\n'))
                QVERIFY2(b->fontMetrics().horizontalAdvance(line) <= inner.width(), qPrintable(line));
            // Two line heights, because the text holds one line break.
            QVERIFY(2 * b->fontMetrics().lineSpacing() <= inner.height());
            // Drawn whole: as many text pixels as in a label of the same kind with room to spare.
            QPushButton wide(text, b->parentWidget());
            // Same style sheet, parent and height, so only the width differs; text cut off at the
            // sides of the real label would leave it with fewer pixels.
            wide.setStyleSheet(b->styleSheet());
            wide.setGeometry(0, 0, 400, b->height());
            QCOMPARE(textPixels(b), textPixels(&wide));
        }
    }

    void screenColour()
    {
        auto w = zt::makeMain();
        w->fWindBackDial();
        QVERIFY(w->gWindDial && w->diaColoWind && w->diaColoWind->isVisible());
        QCOMPARE(w->diaColoWind->diaColo->currentColor().name(), QString("#000000"));
        // Hands the colour over directly, in place of a choice made in the dialog.
        w->diaColoWind->fColorGet(QColor("#102030"));
        QVERIFY(!w->gWindDial);
        QCOMPARE(w->gWindBack, QString("#102030"));
        QVERIFY(w->winWind->styleSheet().startsWith("background-color:#102030;"));
        // The picker opens at the colour in force, and its button closes it again.
        w->fWindBackDial();
        QCOMPARE(w->diaColoWind->diaColo->currentColor().name(), QString("#102030"));
        w->fWindBackDial();
        QVERIFY(!w->gWindDial);
        // The flag drops at once, but the picker object may go only when events are processed, so
        // this waits for the pointer to become null.
        QTRY_VERIFY(!w->diaColoWind);
        // A reset closes an open picker.
        w->fWindBackDial();
        w->fClearAll(false);
        QVERIFY(!w->gWindDial);
        QTRY_VERIFY(!w->diaColoWind);
        // The reset called with false closes the picker but keeps the chosen colour.
        QCOMPARE(w->gWindBack, QString("#102030"));
    }
};

ZELTO_TEST_MAIN(TestCard)
#include "tst_card.moc"
