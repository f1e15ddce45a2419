// The skinned widget kit: placement against the control bar, dragging with its screen limits, the
// halved drag of panels, keys handed on to the main window, the icon buttons and spin boxes, and
// the message box.

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolTip>

#include "Zelto_diaButt.h"
#include "Zelto_diaSkin.h"
#include "zelto_test.h"

namespace {

using zt::objKeyGot;
using zt::KeyRec;

using Points = QList<QPoint>;

// The real main window, with its key handler replaced by a recorder, to follow the way up.
class RecMain : public winMain {
public:
    // Keys in order of arrival, kept with their modifiers so that a test can compare the whole
    // list at once and catch lost, doubled or reordered keys.
    QList<QPair<int, Qt::KeyboardModifiers>> got;

protected:
    // The base handler is deliberately not called: the key is only noted, so no command of the
    // main window runs and changes the state under test.
    void keyPressEvent(QKeyEvent* e) override { got << qMakePair(e->key(), e->modifiers()); }
};

// Takes a global position and works out the local one at the moment of sending. After the widget
// has moved, the same global point therefore gives another local point, just as with a real
// pointer. The event is delivered synchronously, so its effect can be checked on the next line.
void mouse(QWidget* w, QEvent::Type t, QPoint g, Qt::MouseButton b = Qt::LeftButton)
{
    // Qt reports a move with no causing button and the held one only in the button state, so `b`
    // goes into the state alone here. For a press it fills both.
    const bool move = t == QEvent::MouseMove;
    QMouseEvent e(t, QPointF(w->mapFromGlobal(g)), QPointF(g), move ? Qt::NoButton : b, b, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Press at `press`, then one move event per point (two per point when `twice`), all global.
void drag(QWidget* w, QPoint press, const Points& moves, bool twice = false,
          Qt::MouseButton b = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, press, b);
    for (const QPoint& p : moves) {
        mouse(w, QEvent::MouseMove, p, b);
        // A panel acts on every second move, so the repeat makes it take in the full step. With a
        // press at (600, 450) and a point (630, 470), the first event is only counted and the
        // second shifts the panel by (30, 20).
        if (twice)
            mouse(w, QEvent::MouseMove, p, b);
    }
    // With no moves the release falls on the press point, so an empty list makes a plain click in
    // place and `last()` is not called on an empty list.
    mouse(w, QEvent::MouseButtonRelease, moves.isEmpty() ? press : moves.last(), b);
}

// Width of a message box line as the box measures it.
int lineWidth(const QString& s)
{
    // The second argument of this constructor is a size in points, unlike the pixel size used in
    // labelWidth, so the two functions measure with different fonts.
    const QFontMetrics fm(QFont(QApplication::font().family(), 11, QFont::Normal));
    // The cast cuts the fraction off before the rounding to even: an advance of 102 gives 81.6,
    // then 81, then 82, while 103 gives 82.4, then 82, and stays there.
    int lW = int(fm.horizontalAdvance(s) / 1.25);
    return lW % 2 ? lW + 1 : lW;
}

// Width of the message label: the measure of the line that sets it, but never narrower than a
// line needs in the label's own 11 px font with its padding.
int labelWidth(const QString& widest, const QString& shown)
{
    // Starts from the line that sets the width, then lets any shown line raise it. Since `need` is
    // rounded up to even as well, the result is even in both cases: with a start of 82, a line
    // that needs 83 makes it 84.
    int lW = lineWidth(widest);
    QFont f(QApplication::font().family());
    f.setPixelSize(11);
    for (const QString& line : shown.split('\n'))
        if (const int need = QFontMetrics(f).horizontalAdvance(line) + 8; need > lW)
            lW = need + need % 2;
    // An even width matters to messageSizing, where the label is centred by halving the difference
    // between box and label: with both even, no pixel is lost.
    return lW;
}

} // namespace

// QTest runs the private slots as tests and feeds a slot from the one of the same name ending in
// _data. The widgets a test creates with `new` hang below `host` and are deleted with it, so the
// tests free nothing themselves and no widget carries over to the next one.
class TestKit : public QObject {
    Q_OBJECT

    std::unique_ptr<KeyRec> host; // covers the screen like the central widget
    // Owned by `host` as its child. The pointer is good only between init and cleanup and must not
    // be deleted here.
    QFrame* bar = nullptr;        // a control bar to place against

    // Put the bar at y (height 40).
    void barAt(int y) { bar->setGeometry(847, y, 226, 40); }

private slots:
    // Runs before every test function and, for a test with data, before every row, so each row
    // starts with fresh widgets.
    void init()
    {
        // Any Qt warning fails the test (the harness trap does not see messages once QTest logs them).
        QTest::failOnWarning(QRegularExpression(".*"));
        host = std::make_unique<KeyRec>();
        // The expected numbers all over this class rest on this size: right limit 1919, bottom
        // limit 1079, middle 540 and the centred x positions. Changing it means recomputing them.
        host->setGeometry(0, 0, 1920, 1080);
        host->show();
        bar = new QFrame(host.get());
        // The top at 1039 plus the height of 40 ends at 1079, the bottom limit, which is where a
        // bar centred by default lies too.
        barAt(1039);
        // The move counter belongs to the class, not to a panel, so an odd number of moves in one
        // test would otherwise change which move the next test's panel acts on.
        diaSkin::iM = 0;
    }

    void cleanup()
    {
        // The tooltip belongs to the application and not to `host`, so it would stay visible into
        // the next test and could satisfy its isVisible check.
        QToolTip::hideText();
        // The widgets go before the check below, so that messages raised while they are torn down
        // have already come in when it runs.
        host.reset();
        ZT_NO_WARNINGS();
    }

    // ---------------------------------------------------------------- placement

    void placementX()
    {
        // Half of what the width leaves free: (1920 - 226) / 2 = 847, the same x that barAt uses
        // for the bar.
        QCOMPARE(fCalcPosX(226), 847);
        QCOMPARE(fCalcPosX(181), 869); // (1920 - 181) / 2 truncated
        QCOMPARE(fCalcPosX(1920), 0);
    }

    void placementY_data()
    {
        // The middle is 540, and only a bar whose top lies beyond it counts as a lower one. Above
        // the bar the result is barY - heig, as in 541 - 100 = 441. Below it the result is barY
        // plus the bar's height, as in 540 + 40 = 580. The pair 541 and 540 pins the border
        // between the two cases.
        QTest::addColumn<int>("barY");
        QTest::addColumn<int>("heig");
        QTest::addColumn<int>("expected");
        QTest::newRow("bar at the bottom: above it") << 1039 << 300 << 739;
        QTest::newRow("bar just below the middle: above it") << 541 << 100 << 441;
        QTest::newRow("bar top exactly in the middle: below it") << 540 << 100 << 580;
        QTest::newRow("bar at the top: below it") << 1 << 100 << 41;
    }

    void placementY()
    {
        QFETCH(int, barY);
        QFETCH(int, heig);
        QFETCH(int, expected);
        barAt(barY);
        QCOMPARE(fCalcPosY(heig, bar), expected);
    }

    void styleFollowsApplicationFont()
    {
        const QFont old = QApplication::font();
        QFont f = old;
        f.setFamily("DejaVu Serif");
        QApplication::setFont(f);
        const QString s = fStylFram();
        // The old font is put back before the first check, because a failing check leaves the
        // function at once and would leave the wrong font to all later tests.
        QApplication::setFont(old);
        QVERIFY2(s.startsWith("font:normal 11px DejaVu Serif;"), qPrintable(s));
        // The second call must follow the font back again, which shows that the style text is
        // built anew on each call and not kept from the first.
        QVERIFY(fStylFram().startsWith("font:normal 11px " + old.family() + ";"));
    }

    // ---------------------------------------------------------------- frames

    void framesAsBuilt()
    {
        auto* r = new rowSkin(host.get(), 400, 120);
        // The display frame takes no position and starts at (1, 1), the smallest position that
        // dragging allows, as the rows of dragLimits show.
        QCOMPARE(r->geometry(), QRect(1, 1, 400, 120));
        QVERIFY(r->isVisible());
        QCOMPARE(r->parWin, host.get());
        // The limits are taken from the parent's size: 1920 - 1, 1080 - 1 and half of 1080. A
        // frame therefore needs its parent sized before it is built.
        QCOMPARE(r->iPr, 1919);
        QCOMPARE(r->iPb, 1079);
        QCOMPARE(r->iPm, 540);

        // -1, -1: centred, at the bottom.
        auto* m = new menuSkin(host.get(), 226, 40, -1, -1);
        // For the y of -1 the bar ends at the bottom limit: 1079 - 40 = 1039. The x comes from
        // centring, (1920 - 226) / 2 = 847.
        QCOMPARE(m->geometry(), QRect(847, 1039, 226, 40));
        // The stored position has to agree with the real one from the start; the drag tests check
        // the same pair again after moves.
        QCOMPARE(QPoint(m->iX, m->iY), QPoint(847, 1039));
        QVERIFY(!m->bLink);
        QCOMPARE(m->focusPolicy(), Qt::NoFocus);
        auto* m2 = new menuSkin(host.get(), 100, 30, 20, 40);
        QCOMPARE(m2->geometry(), QRect(20, 40, 100, 30));

        auto* g = new grpSkin(host.get(), 200, 90, 10, 20);
        QCOMPARE(g->geometry(), QRect(10, 20, 200, 90));
        // Equal minimum and maximum sizes make the frame fixed, so neither a layout nor a resize
        // call can change it.
        QCOMPARE(g->minimumSize(), QSize(200, 90));
        QCOMPARE(g->maximumSize(), QSize(200, 90));
        QVERIFY(g->isVisible());
    }

    void panelAsBuilt()
    {
        barAt(1039);
        auto* d = new diaSkin(host.get(), bar, "Settings", 600, 400, -1, -1);
        QVERIFY(!d->isVisible()); // the owner shows it
        // Centred across, (1920 - 600) / 2 = 660, and set on top of the bar, 1039 - 400 = 639.
        QCOMPARE(d->geometry(), QRect(660, 639, 600, 400));
        QCOMPARE(d->minimumSize(), QSize(600, 400));
        QCOMPARE(d->maximumSize(), QSize(600, 400));
        QCOMPARE(d->labTitl->text(), QString("Settings"));
        QCOMPARE(d->labTitl->pos(), QPoint(0, 0));
        QCOMPARE(d->labTitl->minimumSize(), QSize(600, 30));
        const auto crosses = d->findChildren<QToolButton*>();
        QCOMPARE(crosses.size(), 1);
        // The cross is placed from the right edge: 600 - 22 = 578, which with its 16 pixels leaves
        // 6 free at the right.
        QCOMPARE(crosses.first()->geometry(), QRect(578, 7, 16, 16));
        // Without repeat, holding the cross down cannot deliver a second click to a panel that is
        // already closed.
        QVERIFY(!crosses.first()->autoRepeat());

        auto* e = new diaSkin(host.get(), bar, "x", 300, 200, 30, 50);
        QCOMPARE(e->pos(), QPoint(30, 50));

        // The bar went to the top: re-placing puts the panel under it.
        d->show();
        barAt(1);
        // Moving the bar does not move the panel by itself; the owner has to ask for it. The bar
        // now ends at 1 + 40 = 41, which becomes the panel's y, while x stays centred.
        d->fRePosi();
        QCOMPARE(d->pos(), QPoint(660, 41));
    }

    void panelCloses_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("cross") << false;
    }

    void panelCloses()
    {
        QFETCH(bool, byEscape);
        auto* d = new diaSkin(host.get(), bar, "Settings", 300, 200, 100, 100);
        d->show();
        int calls = 0;
        bool visibleWhenTold = false;
        // The visibility is recorded inside the handler because it is gone afterwards: the signal
        // comes before the hiding, so a listener still finds the panel open.
        connect(d, &diaSkin::sClosed, [&] {
            ++calls;
            visibleWhenTold = d->isVisible();
        });
        if (byEscape)
            zt::key(d, Qt::Key_Escape);
        else
            d->findChild<QToolButton*>()->click();
        // One signal for each closing. An owner that reacts by changing its own state must not be
        // told twice for one Escape or one click.
        QCOMPARE(calls, 1);
        QVERIFY(visibleWhenTold);
        QVERIFY(!d->isVisible());
        QVERIFY(host->got.isEmpty()); // Escape is the panel's own
        // Closing only hides the panel and does not delete it, so the owner may keep its pointer
        // and show the same object again.
        d->show(); // the owner opens it again
        QVERIFY(d->isVisible());
    }

    // ---------------------------------------------------------------- dragging

    // kind: 0 display frame, 1 control bar, 2 panel (each move sent twice: the panel acts on one).
    void dragLimits_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<Points>("moves");
        QTest::addColumn<QPoint>("expected");
        QTest::addColumn<int>("button");
        const int left = Qt::LeftButton, right = Qt::RightButton, mid = Qt::MiddleButton;
        // The frame is grabbed 100 pixels right of and 50 below its corner. An expected position
        // is the start plus the pointer's way from the press, then held within the limits: (650,
        // 480) is (50, 30) away from the press and gives (550, 430).
        const QPoint s(500, 400), p(600, 450);
        // Frames are 300 x 100: right limit 1919 - 300 = 1619, bottom limit 1079 - 100 = 979.
        for (int k = 0; k < 3; ++k) {
            const QByteArray n = QByteArray(k == 0 ? "display" : k == 1 ? "bar" : "panel") + ": ";
            QTest::newRow(n + "free, in two steps") << k << s << p << Points{{630, 470}, {650, 480}}
                                                   << QPoint(550, 430) << left;
            QTest::newRow(n + "right button drags too") << k << s << p << Points{{580, 440}}
                                                       << QPoint(480, 390) << right;
            QTest::newRow(n + "middle button drags too") << k << s << p << Points{{610, 460}}
                                                        << QPoint(510, 410) << mid;
            QTest::newRow(n + "far left") << k << s << p << Points{{-5000, 450}} << QPoint(1, 400) << left;
            // The way is 100 - 600 = -500, which would give x 0, but the smallest position is 1.
            // This row tells a limit of 1 from one of 0, which the far left row alone would not
            // place so closely.
            QTest::newRow(n + "exactly to x 0") << k << s << p << Points{{100, 450}} << QPoint(1, 400) << left;
            QTest::newRow(n + "far up") << k << s << p << Points{{600, -5000}} << QPoint(500, 1) << left;
            QTest::newRow(n + "far right") << k << s << p << Points{{9000, 450}} << QPoint(1619, 400) << left;
            QTest::newRow(n + "far down") << k << s << p << Points{{600, 9000}} << QPoint(500, 979) << left;
            // 1719 - 600 = 1119, and 500 + 1119 = 1619 meets the limit without crossing it, so the
            // last allowed position itself must be reachable.
            QTest::newRow(n + "to the right limit exactly") << k << s << p << Points{{1719, 450}}
                                                           << QPoint(1619, 400) << left;
            // After being held at the edge, moving back moves the frame at once.
            QTest::newRow(n + "back from the left edge") << k << s << p << Points{{-5000, 450}, {-4990, 460}}
                                                        << QPoint(11, 410) << left;
        }
    }

    void dragLimits()
    {
        QFETCH(int, kind);
        QFETCH(QPoint, start);
        QFETCH(QPoint, press);
        QFETCH(Points, moves);
        QFETCH(QPoint, expected);
        QFETCH(int, button);

        QWidget* f = nullptr;
        // Stays null for the panel, so the signal counts below are checked for the display frame
        // and the control bar alone.
        std::unique_ptr<QSignalSpy> spy;
        if (kind == 0) {
            auto* r = new rowSkin(host.get(), 300, 100);
            // This frame has no position argument, so the stored position and the widget are set
            // together here. Setting just one of them would start the drag from two different
            // places.
            r->iX = start.x();
            r->iY = start.y();
            r->move(start);
            spy = std::make_unique<QSignalSpy>(r, &rowSkin::sMoved);
            f = r;
        } else if (kind == 1) {
            auto* m = new menuSkin(host.get(), 300, 100, start.x(), start.y());
            spy = std::make_unique<QSignalSpy>(m, &menuSkin::sMoved);
            f = m;
        } else {
            auto* d = new diaSkin(host.get(), bar, "x", 300, 100, start.x(), start.y());
            d->show();
            f = d;
        }
        // In the rows that return from the left edge, the first point holds the frame at x 1 and
        // the second, 10 pixels further right and down, puts it at (11, 410). Steps thus count
        // from the held position and the last pointer position. Measured from the press, the frame
        // would stick to the edge until the pointer had come all the way back.
        drag(f, press, moves, kind == 2, Qt::MouseButton(button));
        QCOMPARE(f->pos(), expected);
        if (kind == 0) {
            QCOMPARE(QPoint(static_cast<rowSkin*>(f)->iX, static_cast<rowSkin*>(f)->iY), expected);
            // One signal for each move event, also when the frame is stopped by a limit on the
            // way.
            QCOMPARE(spy->count(), moves.size());
        } else if (kind == 1) {
            QCOMPARE(QPoint(static_cast<menuSkin*>(f)->iX, static_cast<menuSkin*>(f)->iY), expected);
            QCOMPARE(spy->count(), moves.size());
        }
    }

    void boundBarStays()
    {
        auto* m = new menuSkin(host.get(), 226, 40, -1, -1);
        QSignalSpy spy(m, &menuSkin::sMoved);
        // While this flag is set, a drag changes neither the widget, nor the stored position, nor
        // does it emit sMoved, so listeners do not follow a bar that stays put.
        m->bLink = true;
        drag(m, {900, 1050}, {{700, 900}, {600, 800}});
        QCOMPARE(m->pos(), QPoint(847, 1039));
        QCOMPARE(QPoint(m->iX, m->iY), QPoint(847, 1039));
        QCOMPARE(spy.count(), 0);
        // Unbound again, it follows the pointer from the next press on.
        m->bLink = false;
        drag(m, {900, 1050}, {{800, 950}});
        // Only the new drag counts: 800 - 900 and 950 - 1050 give (-100, -100) from (847, 1039).
        // Nothing of the ignored drag before is made up for.
        QCOMPARE(m->pos(), QPoint(747, 939));
    }

    void pressRaisesBarAndPanel()
    {
        auto* m = new menuSkin(host.get(), 226, 40, 100, 100);
        auto* d = new diaSkin(host.get(), bar, "x", 200, 200, 100, 100);
        d->show();
        new QFrame(host.get()); // a later sibling lies above both
        mouse(m, QEvent::MouseButtonPress, {150, 110});
        // raise() in Qt moves a widget to the end of its parent's child list, so being last there
        // means lying on top.
        QCOMPARE(host->children().last(), m);
        mouse(d, QEvent::MouseButtonPress, {150, 110});
        QCOMPARE(host->children().last(), d);
        auto* r = new rowSkin(host.get(), 100, 100);
        new QFrame(host.get());
        mouse(r, QEvent::MouseButtonPress, {50, 50});
        QVERIFY(host->children().last() != r); // the display frame stays where it lies
    }

    void halvedDrag()
    {
        auto* d = new diaSkin(host.get(), bar, "x", 300, 200, 100, 100);
        d->show();
        const QPoint g(200, 150);
        mouse(d, QEvent::MouseButtonPress, g);
        // Each pair holds the pointer's offset from the press and the position expected after that
        // move. The moves at odd places leave the panel alone and those at even places bring it up
        // to the pointer: (20, 10), (45, 25) and (40, 20) show up in full as (120, 110), (145,
        // 125) and (140, 120).
        const QList<QPair<QPoint, QPoint>> steps = {
            {{10, 5}, {100, 100}},  // first move: ignored
            {{20, 10}, {120, 110}}, // second: carries the first one's distance too
            {{30, 15}, {120, 110}},
            {{45, 25}, {145, 125}},
            {{44, 24}, {145, 125}},
            {{40, 20}, {140, 120}},
        };
        for (const auto& s : steps) {
            // The moves are sent singly and not through drag(), since the position has to be
            // looked at after every one, the ignored ones included.
            mouse(d, QEvent::MouseMove, g + s.first);
            QCOMPARE(d->pos(), s.second);
        }
        // Ends exactly at the offset the pointer has from the press.
        QCOMPARE(d->pos() - QPoint(100, 100), QPoint(40, 20));
    }

    void halvedDragCounterIsShared()
    {
        auto* a = new diaSkin(host.get(), bar, "a", 300, 200, 100, 100);
        auto* b = new diaSkin(host.get(), bar, "b", 300, 200, 600, 600);
        a->show();
        b->show();
        mouse(a, QEvent::MouseButtonPress, {200, 200});
        mouse(a, QEvent::MouseMove, {250, 250}); // counted, ignored
        QCOMPARE(a->pos(), QPoint(100, 100));
        // A press does not start the count anew; otherwise the next move would be the first for
        // this panel and be ignored.
        mouse(b, QEvent::MouseButtonPress, {700, 700});
        mouse(b, QEvent::MouseMove, {710, 720}); // the second move of the class: acted on
        // The step is measured from this panel's own press, (710 - 700, 720 - 700), and owes
        // nothing to the distance moved on the other panel.
        QCOMPARE(b->pos(), QPoint(610, 620));
        // An acted-on move sets the counter back to zero, so it alternates between 0 and 1 from
        // event to event.
        QCOMPARE(diaSkin::iM, 0);
    }

    // ---------------------------------------------------------------- keys handed on

    void keysHandedOn_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                  pad = Qt::KeypadModifier;
        QTest::newRow("display Home") << "row" << int(Qt::Key_Home) << none;
        QTest::newRow("display Shift+PageUp") << "row" << int(Qt::Key_PageUp) << shift;
        QTest::newRow("display Escape") << "row" << int(Qt::Key_Escape) << none;
        QTest::newRow("bar Ctrl+O") << "menu" << int(Qt::Key_O) << ctrl;
        QTest::newRow("bar keypad 8") << "menu" << int(Qt::Key_8) << pad;
        QTest::newRow("bar Escape") << "menu" << int(Qt::Key_Escape) << none;
        QTest::newRow("bar Ctrl+Shift+End") << "menu" << int(Qt::Key_End) << (ctrl | shift);
        // There is no Escape row for the panel: it uses that key to close itself and hands nothing
        // on, as panelCloses checks.
        QTest::newRow("panel Down") << "dia" << int(Qt::Key_Down) << none;
        QTest::newRow("panel Shift+Space") << "dia" << int(Qt::Key_Space) << shift;
        QTest::newRow("panel keypad /") << "dia" << int(Qt::Key_Slash) << pad;
        QTest::newRow("button on bar +") << "butC" << int(Qt::Key_Plus) << none;
        QTest::newRow("button on bar Shift+Home") << "butC" << int(Qt::Key_Home) << shift;
        QTest::newRow("arrow button on panel Ctrl+Z") << "butX" << int(Qt::Key_Z) << ctrl;
        QTest::newRow("spin Down") << "spin" << int(Qt::Key_Down) << none;
        QTest::newRow("spin Up") << "spin" << int(Qt::Key_Up) << none;
        QTest::newRow("spin PageDown") << "spin" << int(Qt::Key_PageDown) << none;
        QTest::newRow("spin Return") << "spin" << int(Qt::Key_Return) << none;
        QTest::newRow("spin decimal point") << "spin" << int(Qt::Key_Period) << none;
        QTest::newRow("spin letter") << "spin" << int(Qt::Key_X) << none;
        // The keypad modifier decides here. A plain digit is typed into the box, as
        // spinBoxKeepsNumberKeys shows, while the same digit from the keypad goes on to the main
        // window.
        QTest::newRow("spin keypad 2") << "spin" << int(Qt::Key_2) << pad;
        QTest::newRow("spin Home") << "spin" << int(Qt::Key_Home) << none;
        QTest::newRow("real spin Up") << "dspi" << int(Qt::Key_Up) << none;
        // The point is handed on even by the box with a decimal place, so a fraction cannot be
        // typed into it.
        QTest::newRow("real spin decimal point") << "dspi" << int(Qt::Key_Period) << none;
        QTest::newRow("real spin keypad Enter") << "dspi" << int(Qt::Key_Enter) << pad;
    }

    void keysHandedOn()
    {
        QFETCH(QString, holder);
        QFETCH(int, key);
        QFETCH(int, mods);
        QWidget* w = nullptr;
        if (holder == "row")
            w = new rowSkin(host.get(), 300, 100);
        else if (holder == "menu")
            w = new menuSkin(host.get(), 226, 40, -1, -1);
        else if (holder == "dia")
            w = new diaSkin(host.get(), bar, "x", 300, 200, 10, 10);
        else if (holder == "butC")
            w = new butToolC(new menuSkin(host.get(), 226, 40, -1, -1), QPixmap(), "Mtip", false);
        else if (holder == "butX")
            w = new butToolX(new diaSkin(host.get(), bar, "x", 300, 200, 10, 10));
        else if (holder == "spin")
            w = new butSpin(host.get(), 10, 10, 0, 100, 1, 5);
        else
            w = new butDspi(host.get(), 10, 10, 0.0, 5.0, 0.1, 1.5, 1);

        // A key as a keyboard sends it: with text and repeated; what arrives is a clean copy.
        QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods), "q", true, 3);
        // Sending straight to the widget needs neither focus nor an active window, so even the
        // panel, which is not shown here, can be tested this way.
        QApplication::sendEvent(w, &e);
        // Exactly one, also for a button that sits on a bar or a panel: the key passes one more
        // level there and must not be delivered once by each.
        QCOMPARE(host->got.size(), 1);
        const objKeyGot& g = host->got.first();
        QCOMPARE(g.key, key);
        QCOMPARE(int(g.mods), mods);
        // The event was sent with the text "q", repeated, with a count of 3. What arrives has no
        // text, a count of 1 and no repeat, and only key and modifiers are carried over.
        QCOMPARE(g.text, QString());
        QCOMPARE(g.count, 1);
        QVERIFY(!g.rep);

        if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            QCOMPARE(s->text(), holder == "spin" ? QString("5") : QString("1.5"));
    }

    void keysReachTheMainWindow()
    {
        RecMain w;
        w.show();
        // From here on the clock handler runs only when the test calls it, so no tick can come
        // between the keys and the comparison.
        w.tmrClok->stop();
        w.fMenuClok();
        w.fMenuClok();
        w.fMenuClok();
        // Drops whatever arrived while the window was being set up, since the list is compared as
        // a whole at the end.
        w.got.clear();

        zt::key(w.fraMenu, Qt::Key_Home, Qt::ShiftModifier);
        zt::key(w.fraRows, Qt::Key_PageDown, Qt::KeypadModifier);
        // The pointer is checked before its use, as zt::key would otherwise be handed a null
        // widget and the run would crash instead of failing.
        QVERIFY(w.butProjAcce);
        zt::key(w.butProjAcce, Qt::Key_Plus, Qt::NoModifier, "+");
        const QList<QPair<int, Qt::KeyboardModifiers>> expected = {
            {Qt::Key_Home, Qt::ShiftModifier},
            {Qt::Key_PageDown, Qt::KeypadModifier},
            {Qt::Key_Plus, Qt::NoModifier},
        };
        QCOMPARE(w.got, expected);
    }

    // ---------------------------------------------------------------- icon buttons

    void iconButtonSizes_data()
    {
        // The code is the first letter of the text given to the button. It picks the size, and the
        // icon comes out 3 pixels smaller each way: 35 gives 32 and 65 x 35 gives 62 x 32.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("icon");
        QTest::newRow("L") << "L" << QSize(35, 35) << QSize(32, 32);
        QTest::newRow("R") << "R" << QSize(65, 35) << QSize(62, 32);
        QTest::newRow("M") << "M" << QSize(28, 28) << QSize(25, 25);
        QTest::newRow("S") << "S" << QSize(17, 17) << QSize(14, 14);
    }

    void iconButtonSizes()
    {
        QFETCH(QString, code);
        QFETCH(QSize, size);
        QFETCH(QSize, icon);
        QPixmap pix(32, 32);
        pix.fill(Qt::red);
        auto* b = new butToolC(host.get(), pix, code + "Next title", false);
        QCOMPARE(b->size(), size);
        QCOMPARE(b->iconSize(), icon);
        // The size letter is cut off: "LNext title" becomes "Next title". A text passed without
        // such a letter would lose its first character.
        QCOMPARE(b->text(), QString("Next title"));
        // The text is set although just the icon is drawn; tooltipShowsOwnText finds it again as
        // the tooltip.
        QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QVERIFY(!b->icon().isNull());
        QVERIFY(b->isVisible());
        QVERIFY(!b->autoRepeat());
    }

    void iconButtonRepeat()
    {
        auto* c = new butToolC(host.get(), QPixmap(), "LNext", true);
        QVERIFY(c->autoRepeat());
        QCOMPARE(c->autoRepeatDelay(), 200);
        QCOMPARE(c->autoRepeatInterval(), 50);

        auto* x = new butToolX(host.get());
        QCOMPARE(x->size(), QSize(17, 17));
        QCOMPARE(x->iconSize(), QSize(16, 16));
        QVERIFY(x->autoRepeat());
        QCOMPARE(x->autoRepeatDelay(), 200);
        QCOMPARE(x->autoRepeatInterval(), 50);
        QVERIFY(x->isVisible());

        // Held down, it keeps clicking; let go, it stops.
        QSignalSpy clicks(x, &QToolButton::clicked);
        QTest::mousePress(x, Qt::LeftButton);
        // With a delay of 200 ms and an interval of 50 ms the third click is due after about 300
        // ms, so the timeout leaves ample room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(clicks.count() >= 3, 2000);
        QTest::mouseRelease(x, Qt::LeftButton);
        const int n = clicks.count();
        // Three repeat intervals long, enough for a timer that was left running to show itself by
        // further clicks.
        QTest::qWait(150);
        QCOMPARE(clicks.count(), n);
    }

    void tooltipShowsOwnText_data()
    {
        QTest::addColumn<bool>("small");
        QTest::newRow("icon button") << false;
        QTest::newRow("arrow button") << true;
    }

    void tooltipShowsOwnText()
    {
        QFETCH(bool, small);
        const QString tip = "Edit text / timecode [Ctrl+E]";
        QToolButton* b = nullptr;
        if (small) {
            b = new butToolX(host.get());
            b->setText(tip);
        } else {
            // The leading M is the size code and not part of the text, so the tooltip is still
            // expected to equal `tip`.
            b = new butToolC(host.get(), QPixmap(), "M" + tip, false);
        }
        b->move(300, 300);
        // The headless platform cannot raise the tooltip window; that is no fault of the button.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        // The local and the global position have to describe one point: the button lies at (300,
        // 300) in a host at the origin, so (5, 5) on the button is (305, 305) on the screen.
        QHelpEvent e(QEvent::ToolTip, QPoint(5, 5), QPoint(305, 305));
        QVERIFY(QApplication::sendEvent(b, &e));
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
        // Ordinary events still work: a click clicks.
        QSignalSpy clicks(b, &QToolButton::clicked);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }

    // A focused icon button takes no key for itself: Space neither clicks it nor moves the focus,
    // the arrows do not move the focus; they reach the main window through the button's frame.
    // Escape, Return and Enter go nowhere.
    void buttonKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("handedOn");
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+Space") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << true;
        QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier) << true;
        QTest::newRow("Right") << int(Qt::Key_Right) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad Down") << int(Qt::Key_Down) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Return: nothing") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
        QTest::newRow("Enter: nothing") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
        QTest::newRow("Escape: nothing") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
        QTest::newRow("Ctrl+Return: nothing") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    }

    void buttonKeys()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, handedOn);
        // Focus checks and keyClick depend on an active window, so the activation is waited for
        // before the focus is set.
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        auto* m = new menuSkin(host.get(), 226, 40, -1, -1);
        QList<QToolButton*> b;
        b << new butToolC(m, QPixmap(), "LPrevious", false);
        b << new butToolC(m, QPixmap(), "LNext", false);
        b << new butToolC(m, QPixmap(), "LFaster", false);
        // The buttons stand in a row so that the middle one has a neighbour on both sides. Qt's
        // own buttons move the focus to such a neighbour on an arrow key, and that must not happen
        // here.
        b[1]->move(40, 0);
        b[2]->move(80, 0);
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (QToolButton* x : b)
            spies << std::make_shared<QSignalSpy>(x, &QToolButton::clicked);
        b[1]->setFocus();
        QVERIFY(b[1]->hasFocus());

        QTest::keyClick(b[1], Qt::Key(key), Qt::KeyboardModifiers(mods));
        // On failure the message names the class of the widget that took the focus, or "none",
        // which tells a moved focus from a lost one.
        QVERIFY2(b[1]->hasFocus(), qPrintable(QApplication::focusWidget()
                                                  ? QApplication::focusWidget()->metaObject()->className()
                                                  : QString("none")));
        // All three are watched, not just the focused one, so a click that lands on a neighbour is
        // noticed as well.
        for (const auto& s : spies)
            QCOMPARE(s->count(), 0);
        // keyClick also presses the modifier keys themselves; those may go on.
        QList<objKeyGot> got;
        for (const objKeyGot& g : host->got)
            if (g.key != Qt::Key_Shift && g.key != Qt::Key_Control)
                got << g;
        // Filtering first keeps the count exact: Shift+Space may leave a Shift press in the list
        // beside the one Space that is expected.
        QCOMPARE(got.size(), handedOn ? 1 : 0);
        if (handedOn) {
            QCOMPARE(got.first().key, key);
            QCOMPARE(int(got.first().mods), mods);
        }
    }

    void arrowButtonSpaceHandedOn()
    {
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        auto* d = new diaSkin(host.get(), bar, "x", 300, 200, 10, 10);
        d->show();
        // Two buttons are needed, so that there is somewhere for the focus to go if Space should
        // move it.
        auto* a = new butToolX(d);
        auto* c = new butToolX(d);
        a->move(10, 40);
        c->move(30, 40);
        QSignalSpy clicks(a, &QToolButton::clicked);
        a->setFocus();
        QTest::keyClick(a, Qt::Key_Space);
        QVERIFY(a->hasFocus());
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(host->got.size(), 1);
        QCOMPARE(host->got.first().key, int(Qt::Key_Space));
    }

    // The plain controls of a panel (push, radio and check buttons, a tab bar) under fKeyPass:
    // Space, the arrows and the keypad reach the main window and the control does nothing with
    // them; Tab still moves the focus, Escape still closes the panel.
    void plainControlKeys_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        const int none = Qt::NoModifier, pad = Qt::KeypadModifier;
        // Space would toggle or click these controls and the arrows would move the focus or the
        // choice, if Qt's own handling came first.
        for (const char* c : {"push", "radio", "check"}) {
            const QByteArray n = QByteArray(c) + ": ";
            QTest::newRow(n + "Space") << c << int(Qt::Key_Space) << none;
            QTest::newRow(n + "Up") << c << int(Qt::Key_Up) << none;
            QTest::newRow(n + "Down") << c << int(Qt::Key_Down) << none;
            QTest::newRow(n + "keypad Up") << c << int(Qt::Key_Up) << pad;
        }
        QTest::newRow("tabs: Right") << "tabs" << int(Qt::Key_Right) << none;
        QTest::newRow("tabs: keypad Left") << "tabs" << int(Qt::Key_Left) << pad;
    }

    void plainControlKeys()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, mods);
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        auto* d = new diaSkin(host.get(), bar, "x", 300, 200, 10, 10);
        d->show();
        auto* push = new QPushButton("Test card", d);
        push->move(10, 40);
        auto* yes = new QRadioButton("yes", d);
        auto* no = new QRadioButton("no", d);
        yes->move(10, 70);
        no->move(10, 90);
        // The lower of the two is checked and takes the focus, so an arrow key that got through
        // could switch the choice to the other, which the check on both buttons would reveal.
        no->setChecked(true);
        auto* check = new QCheckBox("Force italic", d);
        check->move(10, 110);
        auto* tabs = new QTabWidget(d);
        tabs->setGeometry(100, 40, 180, 100);
        tabs->addTab(new QWidget, "one");
        tabs->addTab(new QWidget, "two");
        // Children added to a parent that is already visible stay hidden in Qt until they are
        // shown, and a hidden widget cannot take the focus.
        for (QWidget* x : std::initializer_list<QWidget*>{push, yes, no, check, tabs})
            x->show();
        fKeyPass(d, host.get());
        QSignalSpy pushed(push, &QPushButton::clicked);
        // For the tabs the bar inside the tab widget is the control that takes the arrow keys, so
        // it gets the focus and not the QTabWidget around it.
        QWidget* focus = control == "push"    ? static_cast<QWidget*>(push)
                         : control == "radio" ? static_cast<QWidget*>(no)
                         : control == "check" ? static_cast<QWidget*>(check)
                                              : static_cast<QWidget*>(tabs->tabBar());
        focus->setFocus();
        QVERIFY(focus->hasFocus());

        QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(mods));
        QVERIFY(focus->hasFocus());
        QCOMPARE(pushed.count(), 0);
        QVERIFY(no->isChecked() && !yes->isChecked());
        QVERIFY(!check->isChecked());
        QCOMPARE(tabs->currentIndex(), 0);
        // The count is taken before Tab and Escape are sent below, so it covers the tested key
        // alone.
        QCOMPARE(host->got.size(), 1);
        QCOMPARE(host->got.first().key, key);
        QCOMPARE(int(host->got.first().mods), mods);

        // Tab moves on; Escape closes the panel as from anywhere on it.
        QTest::keyClick(focus, Qt::Key_Tab);
        QVERIFY(!focus->hasFocus());
        // One control is enough for the way out: the key goes to the push button itself, although
        // Tab has just taken the focus from it.
        if (control == "push") {
            QTest::keyClick(push, Qt::Key_Escape);
            QVERIFY(!d->isVisible());
        }
    }

    // ---------------------------------------------------------------- spin boxes

    void spinBoxAsBuilt()
    {
        // The numbers are x, y, minimum, maximum, step and value, in that order. The box for reals
        // takes the same order with the decimals last.
        auto* s = new butSpin(host.get(), 40, 50, -20, 200, 5, 30);
        QCOMPARE(s->pos(), QPoint(40, 50));
        QCOMPARE(s->minimum(), -20);
        QCOMPARE(s->maximum(), 200);
        QCOMPARE(s->singleStep(), 5);
        QCOMPARE(s->value(), 30);
        QCOMPARE(s->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(s->parWin, host.get());
        QVERIFY(s->isVisible());

        auto* d = new butDspi(host.get(), 60, 70, -5.0, 5.0, 0.1, 1.2, 1);
        QCOMPARE(d->pos(), QPoint(60, 70));
        QCOMPARE(d->decimals(), 1);
        QCOMPARE(d->minimum(), -5.0);
        QCOMPARE(d->maximum(), 5.0);
        // QCOMPARE allows for rounding when it compares doubles, which is why 0.1 and 1.2 can be
        // checked with it although they have no exact binary form.
        QCOMPARE(d->singleStep(), 0.1);
        QCOMPARE(d->value(), 1.2);
        QCOMPARE(d->parWin, host.get());
    }

    void spinBoxKeepsNumberKeys()
    {
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        auto* s = new butSpin(host.get(), 10, 10, -100, 100, 1, 7);
        s->setFocus();
        // Empties the text while the value remains 7, which lets the test tell typed text from an
        // accepted value.
        s->clear();
        QTest::keyClicks(s, "12");
        QCOMPARE(s->text(), QString("12"));
        // Taken when the typing is done, not by the digits themselves.
        QCOMPARE(s->value(), 7);
        QTest::keyClick(s, Qt::Key_Down);
        QTest::keyClick(s, Qt::Key_Up);
        // Had the box used the arrows itself, it would have stepped and rewritten its text;
        // unchanged text and value show that both were just passed on.
        QCOMPARE(s->text(), QString("12"));
        QCOMPARE(s->value(), 7);
        // Two steps left bring the cursor from the end of "12" to its start, so that the minus
        // goes in front. The cursor then stands after the minus, where Delete removes the 1 and
        // leaves "-2".
        QTest::keyClick(s, Qt::Key_Left);
        QTest::keyClick(s, Qt::Key_Left);
        QTest::keyClicks(s, "-");
        QCOMPARE(s->text(), QString("-12"));
        QTest::keyClick(s, Qt::Key_Delete);
        QCOMPARE(s->text(), QString("-2"));
        QTest::keyClick(s, Qt::Key_Right);
        // The step right puts the cursor behind the 2, so Backspace removes that digit. A lone
        // minus is left standing as an intermediate state on the way to a negative number.
        QTest::keyClick(s, Qt::Key_Backspace);
        QCOMPARE(s->text(), QString("-"));
        QCOMPARE(host->got.size(), 2); // only Down and Up went on
        QCOMPARE(host->got.at(0).key, int(Qt::Key_Down));
        QCOMPARE(host->got.at(1).key, int(Qt::Key_Up));

        // The real spin box keeps digits too; its value moves only by its arrows.
        auto* d = new butDspi(host.get(), 10, 40, 0.0, 9.0, 0.5, 1.0, 1);
        d->setFocus();
        d->clear();
        QTest::keyClicks(d, "3");
        QCOMPARE(d->text(), QString("3"));
        QTest::keyClick(d, Qt::Key_Period);
        // The text stays "3" because the point was handed on, as the last key received by the host
        // confirms.
        QCOMPARE(d->text(), QString("3"));
        QCOMPARE(host->got.last().key, int(Qt::Key_Period));
    }

    // ---------------------------------------------------------------- message box

    void messageSizing_data()
    {
        QTest::addColumn<QString>("mess");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("widest"); // the line that sets the width
        // Both strings have 60 characters but very different pixel widths. The line that sets the
        // width is chosen by its number of characters, so the i line wins as the first, and
        // labelWidth must still widen the label to fit the W line.
        const QString i60(60, 'i'), w60(60, 'W');
        const QString third = "The third line of this message is clearly the longest one of all";
        // Parts are separated by "|" and shown as lines, at most five of them. In the next row the
        // sixth and seventh parts are dropped, and "three" is the longest of those that remain.
        QTest::newRow("one short line") << "Saved." << "Saved." << "Saved.";
        QTest::newRow("more than five parts")
            << "one|two|three|four|five|six|seven" << "one\ntwo\nthree\nfour\nfive" << "three";
        QTest::newRow("third line longest")
            << "Short|A second line, longer than the first|" + third
            << "Short\nA second line, longer than the first\n" + third << third;
        // Each part is trimmed by itself, and the empty one between the bars still takes up a
        // line, so the box is sized for three lines.
        QTest::newRow("trimmed, empty parts kept")
            << "  Can't read file:  ||  /tmp/a.txt " << "Can't read file:\n\n/tmp/a.txt" << "Can't read file:";
        QTest::newRow("equal counts: the first wins") << i60 + "|" + w60 << i60 + "\n" + w60 << i60;
    }

    void messageSizing()
    {
        QFETCH(QString, mess);
        QFETCH(QString, shown);
        QFETCH(QString, widest);
        barAt(1039);
        // Counts the line breaks of the shown text and not the separators of the message, since
        // parts beyond the fifth add no height.
        const int lines = shown.count('\n') + 1;
        const int lW = labelWidth(widest, shown);
        // 10 pixels of margin on each side of the label, but at least 180 in all, so short notices
        // share one width.
        const int iW = qMax(lW + 20, 180);
        // 18 pixels a line plus 50 for margin and buttons: 68 for one line, 140 for the full five.
        const int iH = lines * 18 + 50;

        messSkin m;
        // Has to exist before the call: fMess returns the answer, so it does not come back until
        // something has answered the box.
        zt::ModalAnswerer a(zt::ModalAnswerer::Kind::ClickText, "OK");
        QVERIFY(m.fMess(host.get(), bar, mess, "OK", ""));
        QVERIFY(a.seen.seen);
        QCOMPARE(a.seen.size, QSize(iW, iH));
        // With the bar at the bottom the box stands on top of it, placed by the same rule as the
        // panels.
        QCOMPARE(a.seen.pos, QPoint(fCalcPosX(iW), 1039 - iH));
        QCOMPARE(a.seen.labels, QStringList{shown});
        QCOMPARE(a.seen.buttons, QStringList{"OK"});
        QCOMPARE(m.labMess->geometry(), QRect((iW - lW) / 2, 10, lW, lines * 18));
        // Every line is drawn whole.
        QVERIFY2(zt::drawnRight(m.labMess) < m.labMess->width(), qPrintable(QString::number(zt::drawnRight(m.labMess))));
        // A single button is 70 wide and centred, hence the 35 to the left of the middle, with its
        // top 30 above the lower edge.
        QCOMPARE(m.bY->geometry(), QRect(iW / 2 - 35, iH - 30, 70, 20));
        // An empty text for the second button means that none is made, so this pointer has to be
        // tested before use.
        QVERIFY(!m.bN);
    }

    void messageShortNotice()
    {
        barAt(1);
        // The box lives on the stack though it gets the host as its parent. It is destroyed when
        // this function returns, before cleanup deletes the host, so the host does not delete it a
        // second time.
        messSkin m;
        zt::ModalAnswerer a(zt::ModalAnswerer::Kind::Return);
        QVERIFY(m.fMess(host.get(), bar, "Done.", "OK", ""));
        // One line gives 18 + 50 = 68, and the short text falls back to the least width. From that
        // follow x = (1920 - 180) / 2 = 870 and the button at 180 / 2 - 35 = 55 and 68 - 30 = 38.
        QCOMPARE(a.seen.size, QSize(180, 68));
        QCOMPARE(a.seen.pos, QPoint(870, 41)); // under a bar at the top
        QCOMPARE(m.bY->pos(), QPoint(55, 38));
        QCOMPARE(m.parentWidget(), host.get());
        QVERIFY(m.windowFlags() & Qt::Window);
        QVERIFY(m.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(m.isModal());
        QCOMPARE(m.minimumSize(), QSize(180, 68));
        QCOMPARE(m.maximumSize(), QSize(180, 68));
        QCOMPARE(a.seen.className, QString("messSkin"));
    }

    void messageAnswers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("answer");
        const int click = int(zt::ModalAnswerer::Kind::ClickText), esc = int(zt::ModalAnswerer::Kind::Escape),
                  ret = int(zt::ModalAnswerer::Kind::Return);
        // With two buttons Return counts for the second, so a hasty keystroke does not agree to
        // the question. With one button it means OK, as the notice row below expects.
        QTest::newRow("yes/no: Return at once answers no") << ret << "" << "No" << false;
        QTest::newRow("yes/no: first button answers yes") << click << "Yes" << "No" << true;
        QTest::newRow("yes/no: second button answers no") << click << "No" << "No" << false;
        QTest::newRow("yes/no: Escape answers no") << esc << "" << "No" << false;
        QTest::newRow("notice: Return answers OK") << ret << "" << "" << true;
        // Escape answers false even where OK is the only choice, so a caller can tell a dismissed
        // notice from a confirmed one.
        QTest::newRow("notice: Escape is not OK") << esc << "" << "" << false;
    }

    void messageAnswers()
    {
        QFETCH(int, kind);
        QFETCH(QString, arg);
        QFETCH(QString, second);
        QFETCH(bool, answer);
        const QString first = second.isEmpty() ? "OK" : "Yes";
        messSkin m;
        zt::ModalAnswerer a(zt::ModalAnswerer::Kind(kind), arg);
        // The question has two lines, so the box is 2 * 18 + 50 = 86 high, the number used for the
        // button positions below.
        QCOMPARE(m.fMess(host.get(), bar, "The title file has been edited.|Save changes?", first, second), answer);
        QVERIFY(a.seen.seen);
        QVERIFY(!m.isVisible());
        if (!second.isEmpty()) {
            QCOMPARE(a.seen.buttons, (QStringList{"Yes", "No"}));
            const int iW = a.seen.size.width();
            // The pair lies around the middle: the first button covers iW / 2 - 80 up to iW / 2 -
            // 10, the second begins at iW / 2 + 7, which leaves a gap of 17 pixels.
            QCOMPARE(m.bY->pos(), QPoint(iW / 2 - 80, 86 - 30));
            QCOMPARE(m.bN->pos(), QPoint(iW / 2 + 7, 86 - 30));
            QCOMPARE(m.bN->size(), QSize(70, 20));
        }
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so its moc output has
// to be included here, after the full definition.
ZELTO_TEST_MAIN(TestKit)
#include "tst_kit.moc"
