// The Advanced page of the settings window: the line sheet's layout, what its spin boxes and
// buttons change, the visibility buttons and column masks, and the layout statistics.

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>

#include <vector>

#include "zelto_test.h"

namespace {

// Columns of lines 1 ... 4 and of all lines (index 0).
const int kX[5] = {609, 249, 339, 429, 519};

// Maps a column number to its height box, using the same numbering as fRowsRec(n) and kX: 0 is the
// all-lines column, 1 to 4 are the lines. The index is not checked, so n must stay within 0 to 4.
butSpin* hei(winMain* w, int n)
{
    butSpin* s[5] = {w->spiShedHei0, w->spiShedHei1, w->spiShedHei2, w->spiShedHei3, w->spiShedHei4};
    return s[n];
}
butSpin* spa(winMain* w, int n)
{
    butSpin* s[5] = {w->spiShedSpa0, w->spiShedSpa1, w->spiShedSpa2, w->spiShedSpa3, nullptr};
    return s[n];
}
butSpin* oul(winMain* w, int n)
{
    butSpin* s[5] = {w->spiShedOut0, w->spiShedOut1, w->spiShedOut2, w->spiShedOut3, w->spiShedOut4};
    return s[n];
}
butDspi* rot(winMain* w, int n)
{
    butDspi* s[5] = {w->spiShedRot0, w->spiShedRot1, w->spiShedRot2, w->spiShedRot3, w->spiShedRot4};
    return s[n];
}
// Index 0 is nullptr, since the all-lines column has no visibility button; loops that use it start
// at 1.
QRadioButton* sho(winMain* w, int n)
{
    QRadioButton* s[5] = {nullptr, w->radShedSho1, w->radShedSho2, w->radShedSho3, w->radShedSho4};
    return s[n];
}
// The mask is the plain frame that covers a line's column while the line is hidden or unused.
// Index 0 is nullptr, as in sho().
QFrame* mask(winMain* w, int n)
{
    QFrame* s[5] = {nullptr, w->fraShedHid1, w->fraShedHid2, w->fraShedHid3, w->fraShedHid4};
    return s[n];
}
// The order here is the order down the page. layout() derives each label's y from its index, and
// statistics() compares the texts with a list in this same order, so a label moved here has to
// move in both.
QList<QLabel*> stats(winMain* w)
{
    return {w->labScreSize, w->labRowsCent, w->labRowsLoca, w->labRowsSize, w->labMenuLoca, w->labMenuSize,
            w->labGridLoca, w->labGridSize, w->labGridCol3, w->labGridCol4, w->labGridCol5, w->labGridCol6};
}

// A window with the settings window open on the Advanced page.
std::unique_ptr<winMain> onPage()
{
    // No title file is loaded, so tests begin with four shown lines, 30 px high and with no
    // spacing. The expected tops in the data tables (0, 30, 60, 90 before a change) rest on that
    // start. The caller owns the window and must keep the pointer alive as long as it uses raw
    // pointers to the controls.
    auto w = zt::makeMain();
    w->gSett = true;
    w->fSettShow();
    w->tabSett->setCurrentIndex(1);
    return w;
}

// The control of the page (its direct child) that a click at the middle of `c` reaches.
QWidget* hit(winMain* w, const QWidget* c)
{
    // childAt() finds the deepest visible widget at the point, which can be an inner part of a
    // control such as a spin box's line edit. The loop climbs from there to the direct child of
    // the page, so the result can be compared with the control or with a mask. It is null where
    // the page is bare. The centre of c is in its parent's coordinates, so c must itself be a
    // direct child of tabShed.
    QWidget* h = w->tabShed->childAt(c->geometry().center());
    while (h && h->parentWidget() != w->tabShed)
        h = h->parentWidget();
    return h;
}

// Every spin box of both line pages, to see whether any of them handed on a value.
QList<QAbstractSpinBox*> allSpins(winMain* w)
{
    // Five boxes from the Display page, then three per column and a spacing box for columns 0 to
    // 3: 5 + 15 + 4 = 24.
    QList<QAbstractSpinBox*> s{w->spiRowsDimH, w->spiRowsDimV, w->spiRowsSpac, w->spiRowsOutl, w->spiRowsRota};
    for (int n = 0; n <= 4; ++n) {
        s << hei(w, n) << oul(w, n) << rot(w, n);
        if (n <= 3)
            s << spa(w, n);
    }
    return s;
}
// Puts one signal spy on each box from allSpins() and adds up what they caught. Signals sent
// before construction are not counted, so build it after the set-up and right before the action
// under test. The window must outlive the use of the spies.
struct Spies {
    // Held by pointer because a QSignalSpy can be neither copied nor moved, which a growing vector
    // would need.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    explicit Spies(winMain* w)
    {
        for (QAbstractSpinBox* s : allSpins(w)) {
            // QAbstractSpinBox has no valueChanged signal of its own, so the spy must be attached
            // through the concrete class. The static_cast in the other branch relies on the list
            // holding just the integer and the decimal kind; a third kind in allSpins() would need
            // its own branch.
            if (auto* i = qobject_cast<QSpinBox*>(s))
                spies.push_back(std::make_unique<QSignalSpy>(i, &QSpinBox::valueChanged));
            else
                spies.push_back(std::make_unique<QSignalSpy>(static_cast<QDoubleSpinBox*>(s),
                                                             &QDoubleSpinBox::valueChanged));
        }
    }
    int count() const
    {
        int n = 0;
        for (const auto& s : spies)
            n += int(s->count());
        return n;
    }
};

// Sends a mouse event straight to w and returns once it has been handled, so results can be
// checked on the next line. g is a global point. The local position is worked out anew on each
// call, which matters in a drag: the widget moves under the mouse, and a local point kept from the
// press would be out of date.
void mouse(QWidget* w, QEvent::Type t, QPoint g)
{
    // A move event reports no button as its cause, while the held left button still shows in
    // buttons(). Drag code that looks at buttons() depends on the second part.
    const bool move = t == QEvent::MouseMove;
    QMouseEvent e(t, QPointF(w->mapFromGlobal(g)), QPointF(g), move ? Qt::NoButton : Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Collects one member, given as a pointer to member, from the five records. Entry 0 is objRow0, so
// the result lines up with the five-entry lists in the data tables and one comparison covers the
// whole row.
QList<int> field(winMain* w, int objRows::*f)
{
    QList<int> v;
    for (int n = 0; n <= 4; ++n)
        v << w->fRowsRec(n)->*f;
    return v;
}

} // namespace

// Each test builds its own window through onPage(), so no display state passes from one test or
// data row to the next. The pattern is to act on a control, then compare the objRows records, the
// labels drawn on the display and the boxes of both settings pages, since these must agree. Qt
// Test runs init() and cleanup() around every test function and every data row.
class TestShed : public QObject {
    Q_OBJECT
private slots:
    void init() { zt::takeWarnings(); }
    void cleanup() { ZT_NO_WARNINGS(); }

    // Pins the page to fixed coordinates. The other tests use the same numbers for masks and hit
    // points, so a control moved on the page means changes here, in kX and in the mask rectangles
    // further down.
    void layout()
    {
        auto w = onPage();
        QCOMPARE(w->tabSett->tabText(1), QString("Advanced"));
        QCOMPARE(w->tabSett->widget(1), w->tabShed);
        QWidget* p = w->tabShed;

        const QList<QLabel*> s = stats(w.get());
        // The twelve labels stand 15 px apart, the last at y = 25 + 15 * 11 = 190, which leaves
        // room for the button at 213. Their texts stay empty until the statistics are switched on.
        for (int k = 0; k < 12; ++k) {
            QCOMPARE(s[k]->parentWidget(), p);
            QCOMPARE(s[k]->pos(), QPoint(10, 25 + 15 * k));
            QCOMPARE(s[k]->minimumWidth(), 120);
            QCOMPARE(s[k]->styleSheet(), w->gExplStyl);
            QCOMPARE(s[k]->text(), QString());
        }
        QCOMPARE(w->radShedStat->pos(), QPoint(10, 213));
        QCOMPARE(w->radShedStat->text(), QString("show stats"));
        QVERIFY(!w->radShedStat->isChecked());
        // Radio buttons with the same parent are exclusive by default: checking one would uncheck
        // the others, and a click could not uncheck the checked one. These buttons work as
        // independent on/off switches, so that has to be off.
        QVERIFY(!w->radShedStat->autoExclusive());

        const struct {
            QLabel* l;
            const char* text;
            int y;
        } heads[] = {{w->labShedShow, "Visibility", 28},       {w->labShedText, "Text", 50},
                     {w->labShedBack, "Background", 72},       {w->labShedHeig, "Height", 96},
                     {w->labShedSpac, "Bottom spacing", 120},  {w->labShedRota, "Rotation", 144},
                     {w->labShedHori, "Horiz. alignment", 169}, {w->labShedVert, "Vert. alignment", 191},
                     {w->labShedOutl, "Outline", 214}};
        for (const auto& h : heads) {
            QCOMPARE(h.l->text(), QString(h.text));
            QCOMPARE(h.l->geometry(), QRect(140, h.y, 92, 20));
            // Tests the one flag, leaving the vertical alignment of the heading open.
            QVERIFY(h.l->alignment() & Qt::AlignRight);
        }

        const char* const titles[5] = {"All lines", "Line 1", "Line 2", "Line 3", "Line 4"};
        const int seps[5] = {600, 240, 330, 420, 510};
        QLabel* lins[5] = {w->labShedLin0, w->labShedLin1, w->labShedLin2, w->labShedLin3, w->labShedLin4};
        QLabel* tits[5] = {w->labShedTit0, w->labShedTit1, w->labShedTit2, w->labShedTit3, w->labShedTit4};
        QPushButton* fon[5] = {w->butShedFon0, w->butShedFon1, w->butShedFon2, w->butShedFon3, w->butShedFon4};
        QPushButton* fcol[5] = {w->butShedFor0, w->butShedFor1, w->butShedFor2, w->butShedFor3, w->butShedFor4};
        QPushButton* bac[5] = {w->butShedBac0, w->butShedBac1, w->butShedBac2, w->butShedBac3, w->butShedBac4};
        QPushButton* out[5] = {w->butShedOut0, w->butShedOut1, w->butShedOut2, w->butShedOut3, w->butShedOut4};
        butToolX* tools[5][6] = {
            {w->butShedHoL0, w->butShedHoC0, w->butShedHoR0, w->butShedVeT0, w->butShedVeC0, w->butShedVeB0},
            {w->butShedHoL1, w->butShedHoC1, w->butShedHoR1, w->butShedVeT1, w->butShedVeC1, w->butShedVeB1},
            {w->butShedHoL2, w->butShedHoC2, w->butShedHoR2, w->butShedVeT2, w->butShedVeC2, w->butShedVeB2},
            {w->butShedHoL3, w->butShedHoC3, w->butShedHoR3, w->butShedVeT3, w->butShedVeC3, w->butShedVeB3},
            {w->butShedHoL4, w->butShedHoC4, w->butShedHoR4, w->butShedVeT4, w->butShedVeC4, w->butShedVeB4}};
        const char* const tips[6] = {"Left", "Center", "Right", "Top", "Center", "Bottom"};
        for (int n = 0; n <= 4; ++n) {
            const int x = kX[n];
            QCOMPARE(lins[n]->geometry(), QRect(seps[n], 10, 1, 230));
            QCOMPARE(lins[n]->styleSheet(), QString("background-color:#333333;"));
            QCOMPARE(tits[n]->text(), QString(titles[n]));
            QCOMPARE(tits[n]->pos(), QPoint(x, 10));
            QCOMPARE(tits[n]->minimumWidth(), 80);
            QCOMPARE(fon[n]->pos(), QPoint(x - 1, 48));
            QCOMPARE(fcol[n]->pos(), QPoint(x + 42, 48));
            QCOMPARE(bac[n]->pos(), QPoint(x - 1, 70));
            QCOMPARE(out[n]->pos(), QPoint(x + 42, 212));
            for (QPushButton* b : {fon[n], fcol[n], bac[n], out[n]}) {
                QCOMPARE(b->text(), QString());
                QVERIFY(!b->icon().isNull());
            }
            QCOMPARE(hei(w.get(), n)->pos(), QPoint(x, 94));
            QCOMPARE(rot(w.get(), n)->pos(), QPoint(x, 142));
            QCOMPARE(oul(w.get(), n)->pos(), QPoint(x, 212));
            if (n <= 3)
                QCOMPARE(spa(w.get(), n)->pos(), QPoint(x, 118));
            for (int k = 0; k < 6; ++k) {
                // k counts the six tool buttons in two rows of three: k % 3 picks the place in the
                // row, k < 3 the horizontal row. For example k = 4 is the vertical Center button,
                // at x + 22 and y 189.
                QCOMPARE(tools[n][k]->pos(), QPoint(x + 22 * (k % 3), k < 3 ? 167 : 189));
                QCOMPARE(tools[n][k]->text(), QString(tips[k]));
            }
            QCOMPARE(hei(w.get(), n)->minimum(), 0);
            QCOMPARE(hei(w.get(), n)->maximum(), 100);
            QCOMPARE(hei(w.get(), n)->value(), 30);
            QCOMPARE(oul(w.get(), n)->minimum(), 0);
            QCOMPARE(oul(w.get(), n)->maximum(), 30);
            QCOMPARE(rot(w.get(), n)->minimum(), -5.0);
            QCOMPARE(rot(w.get(), n)->maximum(), 5.0);
            // QCOMPARE compares doubles with a small relative tolerance, so a step of 0.1, which
            // has no exact binary form, can be checked directly.
            QCOMPARE(rot(w.get(), n)->singleStep(), 0.1);
            QCOMPARE(rot(w.get(), n)->decimals(), 1);
            QCOMPARE(rot(w.get(), n)->suffix(), QString::fromUtf8("\u00b0"));
            if (n > 0) {
                QCOMPARE(sho(w.get(), n)->pos(), QPoint(x, 28));
                QCOMPARE(sho(w.get(), n)->text(), QString());
                QVERIFY(sho(w.get(), n)->isChecked());
                QVERIFY(!sho(w.get(), n)->autoExclusive());
                // isHidden() reports the mask's own state. !isVisible() would also hold whenever
                // the page or the window around it is not showing, and so would prove nothing
                // about the mask.
                QVERIFY(mask(w.get(), n)->isHidden());
                QCOMPARE(mask(w.get(), n)->styleSheet(), w->gHideStyl);
            }
        }
        for (int n = 0; n <= 3; ++n) {
            QCOMPARE(spa(w.get(), n)->minimum(), -20);
            QCOMPARE(spa(w.get(), n)->maximum(), 200);
        }
        // The all-lines column has no visibility button and no mask.
        QCOMPARE(p->findChildren<QRadioButton*>().size(), 5);
        // QLabel is derived from QFrame, so the search for frames also returns the labels. Taking
        // the labels away leaves the four masks. Only direct children count, because spin boxes
        // and other controls may have inner widgets.
        QCOMPARE(p->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly).size()
                     - p->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(),
                 4);
    }

    void controlsDoNotOverlap()
    {
        auto w = onPage();
        // Switches the statistics on first, so that the twelve labels are measured with their
        // texts in them; it is in that state that they must stay clear of the headings at x = 140.
        w->radShedStat->click();
        // Each control takes the clicks on all of its own area: no two of them overlap (the masks,
        // hidden here, are the only widgets meant to lie over others).
        QList<QWidget*> shown;
        for (QWidget* c : w->tabShed->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!c->isHidden())
                shown << c;
        // The sum is 105: stats, their button, headings, separators and titles, visibility
        // buttons, four push buttons per column, three spin boxes per column, spacing boxes, tool
        // buttons. Without this check a missing control would let the pair test below pass
        // unnoticed. A control added to the page has to be added here as well.
        QCOMPARE(shown.size(), 12 + 1 + 9 + 5 * 2 + 4 + 5 * 4 + 5 * 3 + 4 + 5 * 6);
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                         qPrintable(QString("%1 (%2,%3 %4x%5) and %6 (%7,%8 %9x%10)")
                                        .arg(shown[i]->metaObject()->className())
                                        .arg(shown[i]->x()).arg(shown[i]->y())
                                        .arg(shown[i]->width()).arg(shown[i]->height())
                                        .arg(shown[j]->metaObject()->className())
                                        .arg(shown[j]->x()).arg(shown[j]->y())
                                        .arg(shown[j]->width()).arg(shown[j]->height())));
    }

    // ---------------------------------------------------------------- the rows

    void heightRow_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("heights");  // objRow0 ... objRow4
        QTest::addColumn<QList<int>>("tops");     // y of lines 1 ... 4
        QTest::addColumn<int>("frameH");
        // Line 2 grows; lines 3 and 4 move down under it.
        QTest::newRow("line 2") << 2 << 40 << QList<int>{30, 30, 40, 30, 30} << QList<int>{0, 30, 70, 100} << 130;
        // A line's top is the sum of what stands above it, so the last line growing moves no other
        // line; only the frame gets longer, 90 + 55 = 145.
        QTest::newRow("line 4") << 4 << 55 << QList<int>{30, 30, 30, 30, 55} << QList<int>{0, 30, 60, 90} << 145;
        QTest::newRow("line 1 to 0") << 1 << 0 << QList<int>{30, 0, 30, 30, 30} << QList<int>{0, 0, 30, 60} << 90;
        // All lines: every line gets the height.
        QTest::newRow("all lines") << 0 << 40 << QList<int>{40, 40, 40, 40, 40} << QList<int>{0, 40, 80, 120}
                                   << 160;
    }

    void heightRow()
    {
        QFETCH(int, box);
        QFETCH(int, value);
        QFETCH(QList<int>, heights);
        QFETCH(QList<int>, tops);
        QFETCH(int, frameH);
        auto w = onPage();
        // setValue() emits valueChanged when the value differs, so the box's slot runs as it would
        // after a user's change. The values in the table differ from the starting 30 for that
        // reason; an equal value would do nothing.
        hei(w.get(), box)->setValue(value);
        QCOMPARE(field(w.get(), &objRows::heig), heights);
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(w->fRowsRec(n)->y, tops[n - 1]);
            QCOMPARE(w->fRowsLab(n)->geometry(), QRect(0, tops[n - 1], 1918, heights[n]));
            // Every box of the row shows its line afterwards.
            QCOMPARE(hei(w.get(), n)->value(), heights[n]);
        }
        QCOMPARE(hei(w.get(), 0)->value(), heights[0]);
        QCOMPARE(w->spiRowsDimV->value(), heights[0]);
        QCOMPARE(w->fraRows->iH, frameH);
        QCOMPARE(w->fraRows->height(), frameH);
        // A line's own box leaves the remembered heights alone; the all-lines box sets them too.
        const QList<int> kept(5, 30);
        QCOMPARE(field(w.get(), &objRows::savH), box == 0 ? heights : kept);
    }

    void spacingRow_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("spacings");  // objRow0 ... objRow4
        QTest::addColumn<QList<int>>("tops");
        QTest::newRow("line 1") << 1 << 5 << QList<int>{0, 5, 0, 0, 0} << QList<int>{0, 35, 65, 95};
        QTest::newRow("line 3") << 3 << -10 << QList<int>{0, 0, 0, -10, 0} << QList<int>{0, 30, 60, 80};
        // The all-lines value reaches records 0 to 3 and leaves objRow4 at 0. The tops grow by 30
        // + 4 each time: 34, 68, 102.
        QTest::newRow("all lines") << 0 << 4 << QList<int>{4, 4, 4, 4, 0} << QList<int>{0, 34, 68, 102};
    }

    void spacingRow()
    {
        QFETCH(int, box);
        QFETCH(int, value);
        QFETCH(QList<int>, spacings);
        QFETCH(QList<int>, tops);
        auto w = onPage();
        spa(w.get(), box)->setValue(value);
        QCOMPARE(field(w.get(), &objRows::spac), spacings);
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(w->fRowsRec(n)->y, tops[n - 1]);
        for (int n = 0; n <= 3; ++n)
            QCOMPARE(spa(w.get(), n)->value(), spacings[n]);
        // The Display page's spacing box shows record 0, the same one as the all-lines column, and
        // must follow even when a single line was changed.
        QCOMPARE(w->spiRowsSpac->value(), spacings[0]);
    }

    void noSpacingForLine4()
    {
        auto w = onPage();
        QVERIFY(!w->tabShed->childAt(kX[4] + 10, 118 + 8));
        // Five height, four spacing and five outline boxes.
        QCOMPARE(w->tabShed->findChildren<butSpin*>().size(), 14);
        for (int n = 0; n <= 3; ++n)
            spa(w.get(), n)->setValue(12);
        QCOMPARE(w->objRow4.spac, 0);
        QCOMPARE(w->fraRows->iH, w->objRow4.y + w->objRow4.heig);
    }

    void rotationAndOutlineRows_data()
    {
        QTest::addColumn<bool>("rotation");
        QTest::addColumn<int>("box");
        // Tenths of a degree let one integer column serve both kinds of row: a rotation of 1.5
        // becomes 15. The test rounds value * 10 before comparing, which keeps binary fractions
        // out of the result.
        QTest::addColumn<QList<int>>("want");  // outline px, or rotation in tenths of a degree
        QTest::newRow("rotation line 3") << true << 3 << QList<int>{0, 0, 0, 15, 0};
        QTest::newRow("rotation all lines") << true << 0 << QList<int>{15, 15, 15, 15, 15};
        QTest::newRow("outline line 1") << false << 1 << QList<int>{0, 7, 0, 0, 0};
        QTest::newRow("outline all lines") << false << 0 << QList<int>{7, 7, 7, 7, 7};
    }

    void rotationAndOutlineRows()
    {
        QFETCH(bool, rotation);
        QFETCH(int, box);
        QFETCH(QList<int>, want);
        auto w = onPage();
        if (rotation)
            rot(w.get(), box)->setValue(1.5);
        else
            oul(w.get(), box)->setValue(7);
        for (int n = 0; n <= 4; ++n) {
            const objRows& r = *w->fRowsRec(n);
            if (rotation) {
                QCOMPARE(qRound(r.rota * 10), want[n]);
                QCOMPARE(qRound(rot(w.get(), n)->value() * 10), want[n]);
            } else {
                QCOMPARE(r.outl, want[n]);
                QCOMPARE(oul(w.get(), n)->value(), want[n]);
            }
        }
        if (rotation)
            QCOMPARE(qRound(w->spiRowsRota->value() * 10), want[0]);
        else
            QCOMPARE(w->spiRowsOutl->value(), want[0]);
        // The display is drawn again with the new records.
        for (int n = 1; n <= 4; ++n) {
            const QLabel* l = w->fRowsLab(n);
            // Draws the expected picture from the record and compares it pixel by pixel with the
            // one on the label. A trip through QPixmap can change the image format, so the label's
            // picture is converted to the expected format first. This want hides the list of the
            // same name fetched at the top.
            const QImage want = winMain::fRowsTextPict(*w->fRowsRec(n), l->width(), l->height());
            QCOMPARE(l->pixmap().toImage().convertToFormat(want.format()), want);
        }
    }

    void buttonsReachTheirLine()
    {
        // Horizontal values run -1, 0, 1 from left to right, vertical ones 1, 0, -1 from top to
        // bottom, so top is the positive end.
        auto w = onPage();
        // Alignment buttons: the value each sets, horizontal then vertical.
        const int values[6] = {-1, 0, 1, 1, 0, -1};
        butToolX* tools[5][6] = {
            {w->butShedHoL0, w->butShedHoC0, w->butShedHoR0, w->butShedVeT0, w->butShedVeC0, w->butShedVeB0},
            {w->butShedHoL1, w->butShedHoC1, w->butShedHoR1, w->butShedVeT1, w->butShedVeC1, w->butShedVeB1},
            {w->butShedHoL2, w->butShedHoC2, w->butShedHoR2, w->butShedVeT2, w->butShedVeC2, w->butShedVeB2},
            {w->butShedHoL3, w->butShedHoC3, w->butShedHoR3, w->butShedVeT3, w->butShedVeC3, w->butShedVeB3},
            {w->butShedHoL4, w->butShedHoC4, w->butShedHoR4, w->butShedVeT4, w->butShedVeC4, w->butShedVeB4}};
        for (int target = 0; target <= 4; ++target)
            for (int k = 0; k < 6; ++k) {
                // 7 is a value that none of the buttons sets, so a record still holding 7 was not
                // touched. It is put back before each click, otherwise the result of the last
                // button would hide a missing effect of the next.
                for (int n = 0; n <= 4; ++n)
                    w->fRowsRec(n)->hori = w->fRowsRec(n)->vert = 7;
                tools[target][k]->click();
                // gShed holds the column whose button was clicked last, 0 standing for all lines.
                QCOMPARE(w->gShed, target);
                for (int n = 0; n <= 4; ++n) {
                    const objRows& r = *w->fRowsRec(n);
                    const int got = k < 3 ? r.hori : r.vert;
                    // Column 0 must change all five records, its own included; any other column
                    // changes just its own record. The check after it makes sure the other
                    // direction of alignment was left alone.
                    QVERIFY2(got == (target == 0 || n == target ? values[k] : 7),
                             qPrintable(QString("target %1, button %2, line %3").arg(target).arg(k).arg(n)));
                    QCOMPARE(k < 3 ? r.vert : r.hori, 7);
                }
            }

        // Picker buttons: font, text colour, background, outline colour; each opens its picker for
        // the column's line and closes it again.
        QPushButton* butts[4][5] = {
            {w->butShedFon0, w->butShedFon1, w->butShedFon2, w->butShedFon3, w->butShedFon4},
            {w->butShedFor0, w->butShedFor1, w->butShedFor2, w->butShedFor3, w->butShedFor4},
            {w->butShedBac0, w->butShedBac1, w->butShedBac2, w->butShedBac3, w->butShedBac4},
            {w->butShedOut0, w->butShedOut1, w->butShedOut2, w->butShedOut3, w->butShedOut4}};
        // Reads the member afresh on each call. The pointers become null after a picker closes and
        // are set again when one opens, so a pointer kept from an earlier call could dangle.
        const auto picker = [&](int k) -> QWidget* {
            switch (k) {
            case 0: return w->diaFont;
            case 1: return w->diaColoText;
            case 2: return w->diaColoBack;
            default: return w->diaColoOutl;
            }
        };
        // A picker counts as open when its flag is set, its pointer is not null and it is visible.
        // The flag is tested first, so a closed picker's pointer is not followed.
        const auto open = [&](int k) {
            const bool flags[4] = {w->gFontDial, w->gColoDial, w->gBackDial, w->gOutlDial};
            return flags[k] && picker(k) && picker(k)->isVisible();
        };
        for (int k = 0; k < 4; ++k)
            for (int target : {0, 1, 2, 3, 4}) {
                butts[k][target]->click();
                QVERIFY2(open(k), qPrintable(QString("picker %1, target %2").arg(k).arg(target)));
                QCOMPARE(w->gShed, target);
                butts[k][target]->click();
                QVERIFY(!open(k));
                // The pointer may be cleared only once the event loop has run, so this polls
                // instead of testing at once. The wait also keeps the next target's click from
                // meeting the previous picker.
                QTRY_VERIFY(!picker(k));
            }
    }

    // ---------------------------------------------------------------- visibility and masks

    void hideAndShowLine2()
    {
        auto w = onPage();
        spa(w.get(), 2)->setValue(5);
        QCOMPARE(w->objRow2.spac, 5);
        QCOMPARE(w->objRow4.y, 95);

        w->radShedSho2->click();
        QVERIFY(!w->radShedSho2->isChecked());
        QVERIFY(!w->objRow2.show);
        QVERIFY(w->texRow2->isHidden());
        QCOMPARE(w->objRow2.heig, 0);
        QCOMPARE(w->objRow2.spac, 0);
        QCOMPARE(w->objRow3.y, 30);
        QCOMPARE(hei(w.get(), 2)->value(), 0);
        QCOMPARE(spa(w.get(), 2)->value(), 0);
        QFrame* m = w->fraShedHid2;
        QVERIFY(!m->isHidden());
        // The mask starts at 48, below the visibility button at 28, which must stay clickable or
        // the line could not be shown again. QRect's bottom() is the last row inside, so it is 48
        // + 185 - 1 = 232.
        QCOMPARE(m->geometry(), QRect(339, 48, 73, 185));
        QCOMPARE(m->geometry().top(), 48);
        QCOMPARE(m->geometry().bottom(), 232);
        // Every control of the column below the button is covered; the button stays free.
        QCOMPARE(hit(w.get(), w->radShedSho2), w->radShedSho2);
        // The element type is written out because the pointers belong to different widget classes,
        // from which no common type would be deduced.
        for (QWidget* c : std::initializer_list<QWidget*>{
                 w->butShedFon2, w->butShedFor2, w->butShedBac2, w->spiShedHei2, w->spiShedSpa2, w->spiShedRot2, w->butShedHoL2, w->butShedHoC2,
                 w->butShedHoR2, w->butShedVeT2, w->butShedVeC2, w->butShedVeB2, w->spiShedOut2, w->butShedOut2})
            QCOMPARE(hit(w.get(), c), m);
        for (int n : {1, 3, 4})
            QVERIFY(mask(w.get(), n)->isHidden());

        w->radShedSho2->click();
        QVERIFY(w->objRow2.show);
        QVERIFY(!w->texRow2->isHidden());
        QVERIFY(m->isHidden());
        QCOMPARE(w->objRow2.heig, 30);
        QCOMPARE(w->objRow2.spac, 5);
        QCOMPARE(hei(w.get(), 2)->value(), 30);
        QCOMPARE(spa(w.get(), 2)->value(), 5);
        QCOMPARE(w->objRow4.y, 95);
        QCOMPARE(hit(w.get(), w->spiShedHei2), w->spiShedHei2);
    }

    // A hidden line is 0 high whatever the all-lines height or font does meanwhile, so no empty
    // band opens on the display; shown again it takes the height it was last given, and a line
    // that stays shown keeps its own.
    void hiddenLineHeights_data()
    {
        QTest::addColumn<QStringList>("steps");    // heiN=V, spaN=V, hideN, showN, font=P (all lines)
        QTest::addColumn<QList<int>>("heights");   // lines 1 ... 4 at the end
        QTest::addColumn<QList<int>>("spacings");  // lines 1 ... 3 at the end
        const QList<int> none{0, 0, 0};
        QTest::newRow("all lines raised while hidden")
            << QStringList{"hide2", "hei0=40"} << QList<int>{40, 0, 40, 40} << none;
        QTest::newRow("all lines raised while hidden, shown again")
            << QStringList{"hide2", "hei0=40", "show2"} << QList<int>{40, 40, 40, 40} << none;
        // A line's own box does not touch the remembered height, as heightRow() checks, so the 50
        // has to be kept at the moment of hiding for it to come back.
        QTest::newRow("own height back")
            << QStringList{"hei2=50", "hide2", "show2"} << QList<int>{30, 50, 30, 30} << none;
        QTest::newRow("own height, another line hidden and shown")
            << QStringList{"hei2=20", "hide3", "show3"} << QList<int>{30, 20, 30, 30} << none;
        QTest::newRow("own spacing, another line hidden and shown")
            << QStringList{"spa2=7", "hide3", "show3"} << QList<int>{30, 30, 30, 30} << QList<int>{0, 7, 0};
        QTest::newRow("font of all lines while hidden")
            << QStringList{"hide4", "font=30"} << QList<int>{46, 46, 46, 0} << none;
        QTest::newRow("font of all lines while hidden, shown again")
            << QStringList{"hide4", "font=30", "show4"} << QList<int>{46, 46, 46, 46} << none;
    }

    void hiddenLineHeights()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, heights);
        QFETCH(QList<int>, spacings);
        auto w = onPage();
        for (const QString& s : steps) {
            // The line number is the fourth character in "hei2=50" and the fifth in "hide2". For
            // "font=30" neither is a digit and n becomes -1, which does no harm because that
            // branch does not use it.
            const int n = s.at(3).isDigit() ? s.at(3).digitValue() : s.at(4).digitValue();
            if (s.startsWith("hei")) {
                hei(w.get(), n)->setValue(s.section('=', 1).toInt());
            } else if (s.startsWith("spa")) {
                spa(w.get(), n)->setValue(s.section('=', 1).toInt());
            } else if (s.startsWith("hide") || s.startsWith("show")) {
                // The button toggles, so a click hides just when it was checked before. This
                // catches a list of steps that hides a hidden line or shows a shown one.
                QCOMPARE(sho(w.get(), n)->isChecked(), s.startsWith("hide"));
                sho(w.get(), n)->click();
            } else {
                // Opens the font picker through the all-lines button, then hands it a font
                // directly instead of working its controls. The font is a copy of objRow0's with
                // another size, so nothing but the size changes.
                w->butShedFon0->click();
                QVERIFY(w->diaFont);
                QFont f = w->objRow0.font;
                f.setPointSize(s.section('=', 1).toInt());
                w->diaFont->fFontGet(f);
            }
            // After every step: hidden lines take no room, each shown line starts right below the
            // one above it, and the frame ends with the last line.
            int y = 0;
            for (int k = 1; k <= 4; ++k) {
                const objRows& r = *w->fRowsRec(k);
                const QByteArray at = s.toUtf8() + ", line " + QByteArray::number(k);
                if (!r.show) {
                    QVERIFY2(r.heig == 0 && r.spac == 0, at);
                    QVERIFY2(w->fRowsLab(k)->isHidden(), at);
                    continue;
                }
                QVERIFY2(r.y == y, at);
                QVERIFY2(w->fRowsLab(k)->geometry() == QRect(0, y, r.widt, r.heig), at);
                y += r.heig + r.spac;
            }
            QCOMPARE(w->fraRows->iH, y);
        }
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(w->fRowsRec(n)->heig, heights[n - 1]);
            QCOMPARE(hei(w.get(), n)->value(), heights[n - 1]);
        }
        for (int n = 1; n <= 3; ++n) {
            QCOMPARE(w->fRowsRec(n)->spac, spacings[n - 1]);
            QCOMPARE(spa(w.get(), n)->value(), spacings[n - 1]);
        }
    }

    void linesTheFileDoesNotUse_data()
    {
        // A backslash separates the lines within one title. What counts is the title with the most
        // lines: "one\two" followed by "single" uses two.
        QTest::addColumn<QByteArray>("titles");
        QTest::addColumn<int>("used");
        QTest::newRow("two lines") << QByteArray("one\\two\nsingle\n") << 2;
        QTest::newRow("one line") << QByteArray("one\nalone\n") << 1;
        QTest::newRow("four lines") << QByteArray("a\\b\\c\\d\n") << 4;
    }

    void linesTheFileDoesNotUse()
    {
        QFETCH(QByteArray, titles);
        QFETCH(int, used);
        auto w = onPage();
        zt::load(w.get(), zt::writeFile("t.txt", titles));
        QCOMPARE(w->gGridCols, used);
        for (int n = 1; n <= 4; ++n) {
            QFrame* m = mask(w.get(), n);
            QCOMPARE(sho(w.get(), n)->isChecked(), n <= used);
            QCOMPARE(m->isHidden(), n <= used);
            // This mask starts at 28, 20 px higher than that of a line hidden by its button, and
            // ends at the same row, 28 + 205 - 1 = 232. It covers the visibility button too, so a
            // line the file does not use cannot be switched on by a click.
            if (n > used) {
                // The whole column, visibility button included.
                QCOMPARE(m->geometry(), QRect(kX[n], 28, 73, 205));
                QCOMPARE(hit(w.get(), sho(w.get(), n)), m);
                QCOMPARE(hit(w.get(), hei(w.get(), n)), m);
            } else {
                QCOMPARE(hit(w.get(), sho(w.get(), n)), sho(w.get(), n));
            }
        }
    }

    void settingsFileSetsTheButtons_data()
    {
        QTest::addColumn<int>("hiddenBefore");  // lines hidden before reading, bit n-1 for line n
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<QList<bool>>("checked");
        QTest::newRow("line 2 off") << 0 << QByteArray("Row2Show=false\n") << QList<bool>{true, false, true, true};
        QTest::newRow("lines 1 and 4 off")
            << 0 << QByteArray("Row1Show=false\nRow4Show=false\n") << QList<bool>{false, true, true, false};
        QTest::newRow("line 3 on again") << 4 << QByteArray("Row3Show=true\n") << QList<bool>{true, true, true, true};
        QTest::newRow("all lines key") << 0 << QByteArray("Row0Show=false\n") << QList<bool>{true, true, true, true};
    }

    void settingsFileSetsTheButtons()
    {
        QFETCH(int, hiddenBefore);
        QFETCH(QByteArray, conf);
        QFETCH(QList<bool>, checked);
        auto w = onPage();
        for (int n = 1; n <= 4; ++n)
            if (hiddenBefore & (1 << (n - 1)))
                sho(w.get(), n)->click();
        // The settings file shares the folder and base name of the path in gFile. Path, file and
        // gConf all have to be in place before fConfRead() runs; the title file itself is not
        // loaded.
        w->gFile = zt::workDir() + "/t.txt";
        zt::writeFile("t.cfg", conf);
        w->gConf = 2;
        w->fConfRead();
        // The display follows at once: a hidden line's label goes, it takes no room, and a line
        // shown again has its height.
        int y = 0;
        for (int n = 1; n <= 4; ++n) {
            const objRows& r = *w->fRowsRec(n);
            QCOMPARE(r.show, checked[n - 1]);
            QCOMPARE(sho(w.get(), n)->isChecked(), checked[n - 1]);
            QCOMPARE(mask(w.get(), n)->isHidden(), checked[n - 1]);
            QCOMPARE(w->fRowsLab(n)->isHidden(), !checked[n - 1]);
            QCOMPARE(r.heig, checked[n - 1] ? 30 : 0);
            QCOMPARE(r.y, y);
            y += r.heig + r.spac;
        }
        QCOMPARE(w->fraRows->iH, y);
    }

    // ---------------------------------------------------------------- statistics

    void statistics()
    {
        auto w = onPage();
        zt::load(w.get(), zt::writeFile("t.txt", "first line\\second line\nsingle\n"));
        w->tabSett->setCurrentIndex(1);
        w->radShedStat->click();
        QVERIFY(w->gShedStat);
        QVERIFY(w->radShedStat->isChecked());
        const QRect menu = w->fraMenu->geometry();
        const QRect grid = w->diaGrid->geometry();
        const QStringList want{
            "Screen size = 1920,1080",
            QString("Lines center = %1,%2").arg(w->gRowsHcen).arg(w->gRowsVcen),
            QString("Lines location = %1,%2").arg(w->fraRows->x()).arg(w->fraRows->y()),
            QString("Lines size = %1,%2").arg(w->fraRows->width()).arg(w->fraRows->height()),
            QString("Menu location = %1,%2").arg(menu.x()).arg(menu.y()),
            QString("Menu size = %1,%2").arg(menu.width()).arg(menu.height()),
            QString("Grid location = %1,%2").arg(grid.x()).arg(grid.y()),
            QString("Grid size = %1,%2").arg(grid.width()).arg(grid.height()),
            QString("Grid c-1 width = %1").arg(w->griText->columnWidth(3)),
            QString("Grid c-2 width = %1").arg(w->griText->columnWidth(4)),
            "Grid c-3 width = 0",
            "Grid c-4 width = 0"};
        QStringList got;
        for (const QLabel* l : stats(w.get()))
            got << l->text();
        QCOMPARE(got, want);
        // The expected text was built from the same width, so a column of 0 would have passed the
        // comparison above.
        QVERIFY(w->griText->columnWidth(3) > 0);
        QCOMPARE(w->gRowsHcen, w->fraRows->iX + w->fraRows->iW / 2);
        // Each text fits its label.
        for (const QLabel* l : stats(w.get()))
            QVERIFY(l->width() >= l->sizeHint().width());

        // Dragging the display updates the location at every step.
        const QPoint start = w->fraRows->mapToGlobal(QPoint(50, 10));
        mouse(w->fraRows, QEvent::MouseButtonPress, start);
        // Offsets are measured from the press point, not from the last step, so step 3 is at (-21,
        // 120). The release comes at that same point and adds no further movement.
        for (int step = 1; step <= 3; ++step) {
            mouse(w->fraRows, QEvent::MouseMove, start + QPoint(-7 * step, 40 * step));
            QCOMPARE(w->labRowsLoca->text(),
                     QString("Lines location = %1,%2").arg(w->fraRows->x()).arg(w->fraRows->y()));
            // The frame keeps its position in iY as well as in its widget geometry; the two must
            // agree during the drag and not just after the release.
            QCOMPARE(w->fraRows->y(), w->fraRows->iY);
            QCOMPARE(w->labRowsCent->text(),
                     QString("Lines center = %1,%2").arg(w->fraRows->iX + w->fraRows->iW / 2)
                         .arg(w->fraRows->iY + w->fraRows->iH / 2));
        }
        mouse(w->fraRows, QEvent::MouseButtonRelease, start + QPoint(-21, 120));

        // Moving the control bar and the grid frame updates them too.
        w->fraMenu->bLink = false;
        const QPoint bar = w->fraMenu->mapToGlobal(QPoint(5, 5));
        mouse(w->fraMenu, QEvent::MouseButtonPress, bar);
        mouse(w->fraMenu, QEvent::MouseMove, bar + QPoint(-30, -20));
        mouse(w->fraMenu, QEvent::MouseButtonRelease, bar + QPoint(-30, -20));
        QCOMPARE(w->labMenuLoca->text(), QString("Menu location = %1,%2").arg(w->fraMenu->x()).arg(w->fraMenu->y()));
        // The bar must move by exactly the mouse's offset. Its old place comes from menu, taken
        // before the drag.
        QCOMPARE(w->fraMenu->pos(), menu.topLeft() + QPoint(-30, -20));
        // The frame is moved from code here, so the test sends sMoved itself to have the location
        // text refreshed.
        w->diaGrid->move(grid.topLeft() + QPoint(0, -50));
        emit w->diaGrid->sMoved();
        QCOMPARE(w->labGridLoca->text(), QString("Grid location = %1,%2").arg(grid.x()).arg(grid.y() - 50));

        // A second click empties them and stops them.
        w->radShedStat->click();
        QVERIFY(!w->gShedStat);
        QVERIFY(!w->radShedStat->isChecked());
        for (const QLabel* l : stats(w.get()))
            QCOMPARE(l->text(), QString());
        // Runs a frame command after switching off: the empty labels must not be filled again by
        // later activity.
        w->fRowsLocD();
        for (const QLabel* l : stats(w.get()))
            QCOMPARE(l->text(), QString());
    }

    void refreshNeverCallsTheSlots()
    {
        auto w = onPage();
        // Records changed behind the boxes' backs: the refresh must show them, not undo them.
        w->objRow0.heig = 33;
        w->objRow2.heig = 44;
        w->objRow1.spac = 3;
        w->objRow0.spac = -2;
        w->objRow3.rota = 1.5;
        w->objRow0.rota = -0.5;
        w->objRow4.outl = 2;
        w->objRow0.outl = 6;
        // Copies of the records, taken by value, so that later changes to the window's own records
        // show up as differences.
        const objRows before[5] = {w->objRow0, w->objRow1, w->objRow2, w->objRow3, w->objRow4};
        Spies spies(w.get());

        // The drag refreshes the boxes through the mouse handling, and the direct call to
        // fRowsStat() after it covers the refresh on its own. Neither may emit a value change from
        // any of the 24 boxes.
        const QPoint start = w->fraRows->mapToGlobal(QPoint(50, 10));
        mouse(w->fraRows, QEvent::MouseButtonPress, start);
        for (int step = 1; step <= 3; ++step)
            mouse(w->fraRows, QEvent::MouseMove, start + QPoint(5 * step, 30 * step));
        mouse(w->fraRows, QEvent::MouseButtonRelease, start + QPoint(15, 90));
        w->fRowsStat();

        QCOMPARE(spies.count(), 0);
        for (int n = 0; n <= 4; ++n) {
            const objRows& r = *w->fRowsRec(n);
            QCOMPARE(r.heig, before[n].heig);
            QCOMPARE(r.spac, before[n].spac);
            QCOMPARE(r.rota, before[n].rota);
            QCOMPARE(r.outl, before[n].outl);
            QCOMPARE(hei(w.get(), n)->value(), r.heig);
            QCOMPARE(rot(w.get(), n)->value(), r.rota);
            QCOMPARE(oul(w.get(), n)->value(), r.outl);
            if (n <= 3)
                QCOMPARE(spa(w.get(), n)->value(), r.spac);
        }
        QCOMPARE(w->spiRowsDimV->value(), 33);
        QCOMPARE(w->spiRowsSpac->value(), -2);
        QCOMPARE(w->spiRowsRota->value(), -0.5);
        QCOMPARE(w->spiRowsOutl->value(), 6);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output must be included after it,
// as the next line does; without that the meta-object code would be missing at link time.
ZELTO_TEST_MAIN(TestShed)
#include "tst_shed.moc"
