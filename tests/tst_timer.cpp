// Running a SubRip file on its timecodes: the clock, its ticks, speed and jumps, the choice of the
// title to show, and the clicks and keys that start, pause and move the clock. Ticks are driven
// through fAutoTick with the real time they stand for, so nothing here waits for the tick timer
// but the one check that the timer really ticks.

#include <QElapsedTimer>
#include <QIcon>
#include <QLabel>
#include <QRandomGenerator>

#include "zelto_test.h"

namespace {

// fAutoTick takes nanoseconds while the tests count in milliseconds, so a tick of 100 ms is passed
// as 100 * kMs = 100,000,000.
constexpr qint64 kMs = 1000000; // nanoseconds

// Five titles; rows 1 to 5, the end row is 6. Titles 4 and 5 lie 100 ms apart.
const QByteArray kFive = "1\n00:00:01,000 --> 00:00:02,000\none\n\n"
                         "2\n00:00:03,000 --> 00:00:04,000\ntwo\n\n"
                         "3\n00:00:05,000 --> 00:00:06,000\nthree\n\n"
                         "4\n00:00:07,000 --> 00:00:08,000\nfour\n\n"
                         "5\n00:00:08,100 --> 00:00:09,000\nfive\n\n";

// Gives the test its own window with the file already loaded. The caller owns the window, and it
// goes when the test's pointer goes out of scope. The answerer is a local, so it lasts for the
// load and no longer.
std::unique_ptr<winMain> open(const QByteArray& srt = kFive, const QString& name = "five.srt")
{
    auto w = zt::makeMain();
    // A file with problems is announced by a message; answer it.
    zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
    zt::load(w.get(), zt::writeFile(name, srt));
    return w;
}

// The titles here have one line each, so the first display line tells which title is on; an empty
// string means the display is blank.
QString shown(winMain* w) { return w->objRow1.text; }
// Milliseconds since midnight, so the value starts again at 0 after 23:59:59.999.
int clock(winMain* w) { return w->timAuto.msecsSinceStartOfDay(); }
// The selected row. It can differ from gRows, the title the clock is working on: a click on a flag
// moves the first and not the second.
int row(winMain* w) { return w->griText->currentRow(); }

// The stopwatch out of the way: the time driven through the calls is all the real time there is,
// so what reads the stopwatch (a pause) adds nothing until the clock is started again.
void holdWatch(winMain* w)
{
    w->timSystPuls.invalidate();
}

void ticks(winMain* w, int n, qint64 ms = 100)
{
    for (int i = 0; i < n; ++i)
        w->fAutoTick(ms * kMs);
    holdWatch(w);
}

// A click of the mouse on a cell, as the table receives it.
void click(winMain* w, int r, int c)
{
    // The cell must exist: item() gives null for a cell without an item, and the pointer is used
    // below without a check.
    QTableWidgetItem* item = w->griText->item(r, c);
    // Scrolling comes first because visualItemRect answers in viewport coordinates; for a row out
    // of view the click would land outside the table.
    w->griText->scrollToItem(item);
    QTest::mouseClick(w->griText->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w->griText->visualItemRect(item).center());
}

// Runs the show for `ms` of real time in steps, as the event loop would run it: the 100 ms tick of
// tmrAuto, the first one `phase` ms after the start and then every 100 ms plus `jitter` ms, and the
// title timer tmrAutoEdge wherever it is aimed. Returns each change of the display as the clock
// time it happened at and line 1's text.
QList<QPair<int, QString>> runShow(winMain* w, int ms, int phase, int jitter = 0)
{
    QList<QPair<int, QString>> seen{{clock(w), shown(w)}};
    QRandomGenerator rng(7);
    qint64 now = 0;
    qint64 tick = qint64(phase) * kMs;
    qint64 edge = -1;
    auto aimed = [&] {
        edge = w->tmrAutoEdge && w->tmrAutoEdge->isActive() ? now + w->tmrAutoEdge->interval() * kMs : -1;
    };
    aimed();
    while (now < qint64(ms) * kMs && w->gPlay) {
        const bool byEdge = edge >= 0 && edge <= tick;
        const qint64 at = byEdge ? edge : tick;
        const qint64 d = at - now;
        now = at;
        if (byEdge) {
            w->fAutoEdge(d);
        } else {
            w->fAutoTick(d);
            tick += (100 + rng.bounded(jitter + 1)) * kMs;
        }
        aimed();
        if (shown(w) != seen.last().second)
            seen.append({clock(w), shown(w)});
    }
    holdWatch(w);
    return seen;
}

// QIcon has no comparison of its own, so both icons are drawn at the same size and their pixels
// compared.
bool playIcon(winMain* w, const char* path)
{
    return w->butProjPlay->icon().pixmap(24).toImage() == QIcon(path).pixmap(24).toImage();
}

} // namespace

class TestTimer : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each data row as well as after a test without data, so a failure
    // here is reported for the row that has just run.
    void cleanup() { ZT_NO_WARNINGS(); }

    void loadedFileWaitsAtTheStartRow()
    {
        auto w = open();
        QVERIFY(w->gAuto);
        QVERIFY(!w->gManu);
        QVERIFY(!w->gPlay);
        QVERIFY(!w->gInit);
        // The value is the index of the end row and not a count: row 0 is the start row, titles
        // take 1 to 5, the end row is 6.
        QCOMPARE(w->gRowsMaxi, 6);
        QCOMPARE(row(w.get()), 0);
        // mid(1, 3) leaves out the flag column and takes the time in, the time out and the first
        // text line.
        QCOMPARE(zt::rowTexts(w.get(), 4).mid(1, 3), QStringList({"00:00:07,000", "00:00:08,000", "four"}));
        QVERIFY(w->butProjPlay->isVisible());
        QVERIFY(playIcon(w.get(), ":/Imag/Zelto_play.png"));
    }

    // The real timers drive the clock: title 1, due at the start, comes from the event loop's next
    // round, and the clock then moves on with real time.
    void startFromTheStartRow()
    {
        auto w = open();
        QElapsedTimer real;
        real.start();
        w->fAutoStar();
        QVERIFY(w->gPlay);
        QVERIFY(w->gInit);
        QVERIFY(w->tmrAuto && w->tmrAuto->isActive());
        QCOMPARE(w->tmrAuto->interval(), 100);
        QVERIFY(playIcon(w.get(), ":/Imag/Zelto_paus.png"));
        QCOMPARE(w->labTime->text(), QString("00:00:01"));
        QCOMPARE(clock(w.get()), 1000);
        QCOMPARE(row(w.get()), 0);
        QCOMPARE(w->gRows, 1);
        QTRY_COMPARE_WITH_TIMEOUT(row(w.get()), 1, 2000);
        QCOMPARE(shown(w.get()), QString("one"));
        QTRY_VERIFY_WITH_TIMEOUT(clock(w.get()) >= 1000 + 50, 2000);
        const int gained = clock(w.get()) - 1000;
        QVERIFY2(gained <= real.elapsed() + 1, qPrintable(QString::number(gained)));
        w->fAutoStar();
        QVERIFY(!w->tmrAuto->isActive());
        QVERIFY(!w->tmrAutoEdge || !w->tmrAutoEdge->isActive());
    }

    void pauseAndRestart()
    {
        auto w = open();
        w->fAutoStar();
        ticks(w.get(), 3);
        QCOMPARE(clock(w.get()), 1300);
        QTimer* timer = w->tmrAuto;
        w->fAutoStar();
        const int paused = clock(w.get());
        QCOMPARE(paused, 1300);
        QVERIFY(!w->gPlay);
        QVERIFY(w->gInit);
        QVERIFY(!timer->isActive());
        QVERIFY(playIcon(w.get(), ":/Imag/Zelto_play.png"));
        QTest::qSleep(200);
        w->fAutoStar();
        QVERIFY(w->gPlay);
        QCOMPARE(w->tmrAuto, timer);
        QVERIFY(timer->isActive());
        QCOMPARE(clock(w.get()), paused);
        // A tick measured on the real stopwatch: the 200 ms of the pause are not in it.
        w->fAutoClok();
        QVERIFY2(clock(w.get()) < paused + 100, qPrintable(w->timAuto.toString("hh:mm:ss.zzz")));
        QCOMPARE(shown(w.get()), QString("one"));
    }

    // A pause keeps the real time since the last tick, at the speed in force, and leaves the
    // display as it is; after the pause the clock goes on from exactly there, and the title for
    // it follows (`text`, line 1 after the first tick after the pause). The
    // last reading of the stopwatch is put `since` ms back, so the time to keep is known; the
    // real time the calls themselves take is measured around them and allowed for.
    void pauseKeepsTheTimeSinceTheLastTick_data()
    {
        QTest::addColumn<int>("acce");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("since");
        QTest::addColumn<QString>("text");
        QTest::newRow("normal speed") << 0 << 3 << 70 << "one";
        QTest::newRow("speed 1.10") << 10 << 3 << 70 << "one";
        QTest::newRow("speed 0.50") << -50 << 3 << 70 << "one";
        QTest::newRow("the title's time out passes after the last tick") << 0 << 9 << 150 << "";
    }

    void pauseKeepsTheTimeSinceTheLastTick()
    {
        QFETCH(int, acce);
        QFETCH(int, before);
        QFETCH(int, since);
        QFETCH(QString, text);
        auto w = open();
        w->gAcce = acce;
        w->fAutoStar();
        ticks(w.get(), before);
        const int start = clock(w.get());
        QCOMPARE(start, 1000 + before * (100 + acce));
        QCOMPARE(shown(w.get()), QString("one"));
        // Real nanoseconds as the clock counts them at this speed, in whole milliseconds.
        const auto scaled = [acce](qint64 ns) { return int(ns * (100 + acce) / 100 / kMs); };

        // The stopwatch's last reading `since` ms before it started.
        QElapsedTimer spent;
        spent.start();
        w->timSystPuls.start();
        w->gAutoLast = -since * kMs;
        w->fAutoStar();
        const qint64 took = spent.nsecsElapsed();
        QVERIFY(!w->gPlay);
        const int paused = clock(w.get());
        QVERIFY2(paused >= start + scaled(since * kMs) && paused <= start + scaled(since * kMs + took) + 1,
                 qPrintable(QString("%1 ms after %2").arg(paused - start).arg(start)));
        QCOMPARE(w->labTime->text(), w->timAuto.toString("hh:mm:ss"));
        QCOMPARE(shown(w.get()), QString("one"));

        w->fAutoStar();
        QCOMPARE(clock(w.get()), paused);
        spent.restart();
        w->gAutoLast = w->timSystPuls.nsecsElapsed() - 40 * kMs;
        w->fAutoClok();
        const qint64 took2 = spent.nsecsElapsed();
        QVERIFY2(clock(w.get()) >= paused + scaled(40 * kMs) && clock(w.get()) <= paused + scaled(40 * kMs + took2) + 1,
                 qPrintable(QString("%1 ms after the pause").arg(clock(w.get()) - paused)));
        QCOMPARE(shown(w.get()), text);
    }

    void speed_data()
    {
        QTest::addColumn<int>("ups");
        QTest::addColumn<int>("downs");
        // The correction in milliseconds added to each tick. As a tick stands for 100 ms, one step
        // is one percent: 10 gives 110 ms per tick and the label 1.10.
        QTest::addColumn<int>("acce");
        QTest::addColumn<QString>("label");
        QTest::newRow("one up") << 1 << 0 << 1 << "1.01";
        QTest::newRow("ten up") << 10 << 0 << 10 << "1.10";
        // Normal speed has an empty label, not "1.00".
        QTest::newRow("ten up, ten down") << 10 << 10 << 0 << "";
        QTest::newRow("50 down") << 0 << 50 << -50 << "0.50";
        // A press past the limit is ignored, so the value stays at -50, half speed. The upper
        // limit works alike: (100 + 800) / 100 = 9.00.
        QTest::newRow("51 down: the limit") << 0 << 51 << -50 << "0.50";
        QTest::newRow("800 up") << 800 << 0 << 800 << "9.00";
        QTest::newRow("801 up: the limit") << 801 << 0 << 800 << "9.00";
    }

    void speed()
    {
        QFETCH(int, ups);
        QFETCH(int, downs);
        QFETCH(int, acce);
        QFETCH(QString, label);
        auto w = open();
        for (int i = 0; i < ups; ++i)
            w->fAutoAcce();
        for (int i = 0; i < downs; ++i)
            w->fAutoDece();
        QCOMPARE(w->gAcce, acce);
        // The label changes with the key press, before the clock has ever been started.
        QCOMPARE(w->labPuls->text(), label);
        // The correction is in force from the first tick.
        w->fAutoStar();
        ticks(w.get(), 2);
        // With ten steps up this is 1000 + 2 * 110 = 1220, with fifty down 1000 + 2 * 50 = 1100.
        QCOMPARE(clock(w.get()), 1000 + 2 * (100 + acce));
        QCOMPARE(w->labPuls->text(), label);
    }

    void jump_data()
    {
        // The step is set in seconds and the jump is counted in milliseconds. Values such as 0.2
        // and 0.7 have no exact binary form, so a careless conversion could come out one
        // millisecond short.
        QTest::addColumn<double>("base");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("delta");
        QTest::newRow("forward 0.2") << 0.2 << true << "+0.2" << 200;
        QTest::newRow("backward 0.2") << 0.2 << false << "-0.2" << -200;
        QTest::newRow("forward 0.5") << 0.5 << true << "+0.5" << 500;
        QTest::newRow("backward 1.0") << 1.0 << false << "-1.0" << -1000;
        QTest::newRow("forward 0.7") << 0.7 << true << "+0.7" << 700;
    }

    void jump()
    {
        QFETCH(double, base);
        QFETCH(bool, forward);
        QFETCH(QString, label);
        QFETCH(int, delta);
        auto w = open();
        w->fJumpBase(base);
        // Title 3 starts at 5000, which leaves room for the longest jump back without passing
        // midnight.
        click(w.get(), 3, 3);
        w->fAutoStar();
        ticks(w.get(), 1);
        QCOMPARE(clock(w.get()), 5100);
        // A second press before the tick replaces the first; jumps do not add up.
        for (int i = 0; i < 2; ++i)
            forward ? w->fAutoJump() : w->fAutoBack();
        ticks(w.get(), 1);
        // A press only notes the jump and the next tick carries it out: 5100 + 100 + 200 = 5400
        // for the first row. Two jumps added up would give 5600.
        QCOMPARE(clock(w.get()), 5200 + delta);
        QCOMPARE(w->labJump->text(), label);
        // The label stays for the tick that jumps and 25 more, and the following tick clears it.
        // The jump itself is made once, so these 26 ticks add just 2600 ms.
        for (int i = 1; i <= 25; ++i) {
            ticks(w.get(), 1);
            QCOMPARE(w->labJump->text(), label);
        }
        ticks(w.get(), 1);
        QCOMPARE(w->labJump->text(), QString());
        QCOMPARE(clock(w.get()), 5200 + delta + 2600);
    }

    void noJumpWhilePaused()
    {
        auto w = open();
        w->fAutoJump();
        // A jump asked for while the clock stands is dropped and not kept for later.
        QCOMPARE(w->gJump, 0);
        w->fAutoStar();
        ticks(w.get(), 1);
        w->fAutoStar();
        w->fAutoJump();
        w->fAutoBack();
        QCOMPARE(w->gJump, 0);
        w->fAutoStar();
        ticks(w.get(), 1);
        // Two ticks from 1000 and nothing else; a jump kept from the pause would show here as 1200
        // plus or minus 200.
        QCOMPARE(clock(w.get()), 1200);
        QCOMPARE(w->labJump->text(), QString());
    }

    void backwardJump_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("before");   // 50 ms ticks before the jump
        QTest::addColumn<int>("rowBefore");
        QTest::addColumn<QString>("textBefore");
        QTest::addColumn<int>("rowAfter");
        QTest::addColumn<QString>("textAfter");
        // The expected gRows after the jump, checked apart from the selected row because the two
        // can differ.
        QTest::addColumn<int>("working");
        // 8.150 back to 7.950: inside title 4, which comes back at that tick.
        QTest::newRow("from title 5 into title 4") << 5 << 1 << 5 << "five" << 4 << "four" << 4;
        // 8.050 (title 4 over, display blank) back to 7.850: title 4 again.
        QTest::newRow("from the blank after 4 into 4") << 4 << 21 << 4 << "" << 4 << "four" << 4;
        // 5.050 back to 4.850: between titles 2 and 3; title 3 stays on until its time out.
        QTest::newRow("into the gap before 3") << 3 << 1 << 3 << "three" << 3 << "three" << 3;
    }

    void backwardJump()
    {
        QFETCH(int, from);
        QFETCH(int, before);
        QFETCH(int, rowBefore);
        QFETCH(QString, textBefore);
        QFETCH(int, rowAfter);
        QFETCH(QString, textAfter);
        QFETCH(int, working);
        auto w = open();
        click(w.get(), from, 3);
        w->fAutoStar();
        // The ticks of 50 ms reach times between the usual steps: 21 of them take the clock from
        // 7000 to 8050, past title 4 but short of title 5.
        ticks(w.get(), before, 50);
        QCOMPARE(row(w.get()), rowBefore);
        QCOMPARE(shown(w.get()), textBefore);
        w->fAutoBack();
        // A tick of no real time carries out the jump alone, so 8150 becomes exactly 7950. The
        // step is the 0.2 seconds a new window starts with.
        ticks(w.get(), 1, 0);
        QCOMPARE(w->gRows, working);
        QCOMPARE(row(w.get()), rowAfter);
        QCOMPARE(shown(w.get()), textAfter);
        QCOMPARE(w->labJump->text(), QString("-0.2"));
    }

    void blankBetweenTitles()
    {
        auto w = open();
        w->fAutoStar();
        ticks(w.get(), 9);
        QCOMPARE(clock(w.get()), 1900);
        QCOMPARE(shown(w.get()), QString("one"));
        // A title is on from its time in up to its time out: at 2.000 title 1 has gone.
        ticks(w.get(), 1);
        QCOMPARE(clock(w.get()), 2000);
        QCOMPARE(shown(w.get()), QString());
        QCOMPARE(row(w.get()), 1);
        QCOMPARE(w->gRows, 2);
        QCOMPARE(w->gGridNext, 2);
        for (int c = 0; c < 7; ++c)
            QVERIFY(w->griText->item(2, c)->background().gradient());
        ticks(w.get(), 9);
        QCOMPARE(shown(w.get()), QString());
        ticks(w.get(), 1);
        QCOMPARE(clock(w.get()), 3000);
        QCOMPARE(row(w.get()), 2);
        QCOMPARE(shown(w.get()), QString("two"));
        QCOMPARE(w->griText->item(2, 3)->background().color(), QColor(w->gGridBack));
    }

    void endOfTheFile()
    {
        auto w = open();
        click(w.get(), 5, 3);
        w->fAutoStar();
        ticks(w.get(), 8);
        QCOMPARE(shown(w.get()), QString("five"));
        // 9.000, title 5's time out.
        ticks(w.get(), 1);
        QCOMPARE(shown(w.get()), QString());
        QCOMPARE(w->gGridNext, 6);
        // One tick passes the end row, the next ends the show.
        ticks(w.get(), 1);
        QVERIFY(w->gPlay);
        ticks(w.get(), 1);
        QCOMPARE(row(w.get()), 6);
        QCOMPARE(shown(w.get()), QString());
        QVERIFY(!w->gPlay);
        QVERIFY(w->gInit);
        QVERIFY(!w->tmrAuto->isActive());
        QVERIFY(playIcon(w.get(), ":/Imag/Zelto_play.png"));
        // Started again, it passes the end row once more and pauses again.
        w->fAutoStar();
        QVERIFY(w->tmrAuto->isActive());
        ticks(w.get(), 2);
        QVERIFY(!w->gPlay);
        QVERIFY(!w->tmrAuto->isActive());
        QCOMPARE(row(w.get()), 6);
    }

    void titleEndingBeforeItStartsIsNeverShown()
    {
        auto w = open("1\n00:00:01,000 --> 00:00:02,000\none\n\n"
                      "2\n00:00:03,500 --> 00:00:03,000\nbad\n\n"
                      "3\n00:00:05,000 --> 00:00:06,000\nthree\n\n",
                      "bad.srt");
        // The title is kept in the table; its times only keep it off the display.
        QCOMPARE(w->fGridCell(2, 3), QString("bad"));
        w->fAutoStar();
        QStringList seen;
        // Sixty ticks run from 1000 to 7000, past the end of title 3. Ticks after the show has
        // paused itself must leave the display blank.
        for (int i = 0; i < 60; ++i) {
            ticks(w.get(), 1);
            // Only changes are noted, so a long blank counts once. A short flash of the second
            // title would add "bad" to the list.
            if (seen.isEmpty() || seen.last() != shown(w.get()))
                seen << shown(w.get());
        }
        QCOMPARE(seen, QStringList({"one", "", "three", ""}));
    }

    // Many ticks with irregular real time: the clock follows the sum of the real time at the
    // speed the read-out shows, (100 + correction) / 100, however long each tick was.
    void noDrift_data()
    {
        QTest::addColumn<int>("acce");
        QTest::newRow("speed 1.00") << 0;
        QTest::newRow("speed 1.10") << 10;
    }

    void noDrift()
    {
        QFETCH(int, acce);
        auto w = open("1\n00:00:00,000 --> 20:00:00,000\nlong\n\n", "long.srt");
        for (int i = 0; i < acce; ++i)
            w->fAutoAcce();
        w->fAutoStar();
        QRandomGenerator rng(12345);
        const int n = 36000;
        qint64 real = 0;
        for (int i = 0; i < n; ++i) {
            const qint64 ns = 100 * kMs + rng.bounded(1000000);
            real += ns;
            w->fAutoTick(ns);
        }
        QCOMPARE(shown(w.get()), QString("long"));
        // Behind real time at that speed by less than one millisecond, never ahead.
        const qint64 want = real * (100 + acce); // clock time in nanoseconds, times 100
        const double behind = double(want - qint64(clock(w.get())) * kMs * 100) / double(100 * kMs);
        QVERIFY2(behind >= 0 && behind < 1, qPrintable(QString::number(behind)));
        QVERIFY(qAbs(behind) <= 10);
    }

    void clockWrapsAfterADay()
    {
        auto w = open();
        w->fAutoStar();
        // The clock is set by hand just before midnight, since the titles end long before it.
        // Adding 100 ms to 23:59:59.950 gives 00:00:00.050 of the next day.
        w->timAuto = QTime(23, 59, 59, 950);
        ticks(w.get(), 1);
        QCOMPARE(w->timAuto, QTime(0, 0, 0, 50));
        QCOMPARE(w->labTime->text(), QString("00:00:00"));
    }

    void timeConv_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::newRow("plain") << "01:02:03,004" << QTime(1, 2, 3, 4);
        // The text of the end row gives midnight, a valid time, although its parts are out of
        // range like those of the two rows below that give an invalid one.
        QTest::newRow("end row") << "99:99:99,999" << QTime(0, 0);
        // Parts that are not numbers count as 0, so the result is again a valid midnight.
        QTest::newRow("not numbers") << "ab:cd:ef,ghi" << QTime(0, 0);
        QTest::newRow("hour 25") << "25:00:00,000" << QTime();
        QTest::newRow("minute 60") << "00:60:00,000" << QTime();
        QTest::newRow("last of the day") << "23:59:59,999" << QTime(23, 59, 59, 999);
    }

    void timeConv()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        const QTime t = winMain::fAutoTimeConv(text);
        QCOMPARE(t.isValid(), time.isValid());
        if (time.isValid())
            QCOMPARE(t, time);
    }

    void nullTimeComesFirst()
    {
        // A default QTime is null, which is not midnight. Ordering needs a fixed place for it, and
        // a time must never be less than itself.
        const QTime null;
        const QTime zero(0, 0);
        QVERIFY(winMain::fAutoTimeLess(null, zero));
        QVERIFY(!winMain::fAutoTimeLess(zero, null));
        QVERIFY(!winMain::fAutoTimeLess(null, null));
        QVERIFY(winMain::fAutoTimeLess(zero, QTime(0, 0, 0, 1)));
        QVERIFY(!winMain::fAutoTimeLess(zero, zero));
    }

    void startKeysNeverStep_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("keypad 0") << int(Qt::Key_0) << int(Qt::KeypadModifier);
        // With Num Lock off the same key sends Insert; the keypad modifier tells it from the
        // Insert key of the main block.
        QTest::newRow("keypad 0, Num Lock off") << int(Qt::Key_Insert) << int(Qt::KeypadModifier);
    }

    void startKeysNeverStep()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        auto w = open();
        QElapsedTimer spent;
        spent.start();
        // The keys reach the main window from the grid, where the focus is.
        zt::key(w->griText, key, Qt::KeyboardModifiers(mods));
        QVERIFY(w->gPlay);
        QVERIFY(w->tmrAuto->isActive());
        zt::key(w->griText, key, Qt::KeyboardModifiers(mods));
        QVERIFY(!w->gPlay);
        QVERIFY(!w->tmrAuto->isActive());
        QCOMPARE(row(w.get()), 0);
        QVERIFY(!w->gShow);
        // Title 1's time in, and the real time between the two presses, which the pause keeps.
        QVERIFY(clock(w.get()) >= 1000 && clock(w.get()) <= 1000 + spent.elapsed());
    }

    void steppingWhilePausedMovesTheClock()
    {
        auto w = open();
        w->fButtNext();
        // Stepping takes two presses per title, a blank and then the title. The first press from
        // the start row gives the blank, with the time still at zero.
        QCOMPARE(shown(w.get()), QString());
        QCOMPARE(w->labTime->text(), QString("00:00:00"));
        w->fButtNext();
        QCOMPARE(shown(w.get()), QString("one"));
        QCOMPARE(w->labTime->text(), QString("00:00:01"));
        w->fButtNext();
        w->fButtNext();
        QCOMPARE(shown(w.get()), QString("two"));
        QCOMPARE(w->labTime->text(), QString("00:00:03"));
        // Backward it is the same: one press for the blank before title 2, one for title 1, whose
        // time in the clock then takes.
        w->fButtPrev();
        w->fButtPrev();
        QCOMPARE(shown(w.get()), QString("one"));
        QCOMPARE(clock(w.get()), 1000);
        // The first start goes from the title that stepping reached.
        w->fAutoStar();
        ticks(w.get(), 1);
        QCOMPARE(clock(w.get()), 1100);
        w->fAutoStar();
        // Four presses from title 1 pass a blank, title 2, another blank and title 3. The clock
        // must then go on from 5000 and not from the 1100 where it was paused.
        for (int i = 0; i < 4; ++i)
            w->fButtNext();
        QCOMPARE(shown(w.get()), QString("three"));
        QCOMPARE(w->labTime->text(), QString("00:00:05"));
        w->fAutoStar();
        ticks(w.get(), 1);
        QCOMPARE(clock(w.get()), 5100);
        QCOMPARE(shown(w.get()), QString("three"));
    }

    void flagClicks_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<QString>("mark");   // column 0 before the click
        QTest::addColumn<QString>("after");
        QTest::newRow("title row") << 2 << "" << "I";
        QTest::newRow("flagged row") << 2 << "I" << "";
        QTest::newRow("start row") << 0 << "" << "";
        QTest::newRow("end row") << 6 << "" << "";
        QTest::newRow("edited row") << 3 << "E" << "IE";
    }

    // Column 0 only toggles the flag, even while the clock runs.
    void flagClicks()
    {
        QFETCH(int, r);
        QFETCH(QString, mark);
        QFETCH(QString, after);
        auto w = open();
        if (mark == "I")
            w->fGridMarkRows(r);
        else if (!mark.isEmpty())
            w->fGridItemSetx(mark, r, 0);
        QCOMPARE(w->fGridCell(r, 0), mark);
        w->fAutoStar();
        ticks(w.get(), 1);
        click(w.get(), r, 0);
        QCOMPARE(w->fGridCell(r, 0), after);
        QCOMPARE(w->griText->item(r, 0)->icon().isNull(), after.isEmpty());
        QCOMPARE(row(w.get()), r);
        QCOMPARE(clock(w.get()), 1100);
        QCOMPARE(w->gRows, 1);
        QVERIFY(w->tmrAuto->isActive());
    }

    void clickBeforeTheFirstStart()
    {
        auto w = open();
        click(w.get(), 3, 3);
        QCOMPARE(row(w.get()), 3);
        QCOMPARE(shown(w.get()), QString("three"));
        QCOMPARE(w->gRows, 3);
        QCOMPARE(w->labTime->text(), QString("00:00:05"));
        QVERIFY(!w->gPlay);
        // A click shows the title and sets the clock without counting as a first start. The start
        // that follows must take the clicked title and not go to title 1.
        QVERIFY(!w->gInit);
        w->fAutoStar();
        QCOMPARE(clock(w.get()), 5000);
        ticks(w.get(), 1);
        QCOMPARE(row(w.get()), 3);
        QCOMPARE(shown(w.get()), QString("three"));
    }

    void clickWhileRunning()
    {
        auto w = open();
        w->fAutoStar();
        ticks(w.get(), 1);
        QTimer* timer = w->tmrAuto;
        click(w.get(), 4, 3);
        QVERIFY(w->gPlay);
        QCOMPARE(w->tmrAuto, timer);
        QVERIFY(timer->isActive());
        QCOMPARE(w->gRows, 4);
        // The click takes effect at once, with no tick between: the clock leaves 1100 for the time
        // in of title 4 and the timer runs on.
        QCOMPARE(clock(w.get()), 7000);
        QCOMPARE(shown(w.get()), QString("four"));
        ticks(w.get(), 1);
        QCOMPARE(clock(w.get()), 7100);
        QCOMPARE(row(w.get()), 4);
        QCOMPARE(shown(w.get()), QString("four"));
    }

    // Title 4 is over and still current; a click on the same cell brings it back with its time.
    void clickOnTheCurrentRowWhenItsTitleIsOver()
    {
        auto w = open();
        click(w.get(), 4, 1);
        w->fAutoStar();
        ticks(w.get(), 10);
        QCOMPARE(row(w.get()), 4);
        QCOMPARE(shown(w.get()), QString());
        click(w.get(), 4, 1);
        QCOMPARE(shown(w.get()), QString("four"));
        QCOMPARE(clock(w.get()), 7000);
        QVERIFY(w->tmrAuto->isActive());
    }

    void clickWhilePaused()
    {
        auto w = open();
        w->fAutoStar();
        ticks(w.get(), 1);
        w->fAutoStar();
        click(w.get(), 2, 3);
        QVERIFY(!w->gPlay);
        QVERIFY(!w->tmrAuto->isActive());
        QCOMPARE(w->labTime->text(), QString("00:00:03"));
        w->fAutoStar();
        ticks(w.get(), 1);
        // The clock goes on from the clicked title, 3000 + 100, and not from the 1100 at which it
        // was paused.
        QCOMPARE(clock(w.get()), 3100);
        QCOMPARE(shown(w.get()), QString("two"));
    }

    // A step does what its control says from what the display shows now, whoever brought it
    // there: the timer's titles and blanks count as much as the steps. Keys as the operator
    // presses them on the grid; "s" starts or pauses the clock, "tN" is N ticks of 100 ms.
    void stepsFollowTheTimer_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");   // the clock, ms
        QTest::addColumn<int>("current");
        // Title 2 on from 3.000; Down blanks it; the timer brings title 3 at 5.000.
        QTest::newRow("Down blanks the title the timer brought") << "s t20 D t20 D" << "" << 5000 << 3;
        QTest::newRow("and the next title comes on its time") << "s t20 D t20 D t20" << "four" << 7000 << 4;
        QTest::newRow("Down in the timer's blank shows the next title") << "s t10 D" << "two" << 3000 << 2;
        QTest::newRow("paused in the timer's blank, Down: the next title") << "s t10 s D" << "two" << 3000 << 2;
        QTest::newRow("paused in the timer's blank, Up: the title just over") << "s t10 s U" << "one" << 1000 << 1;
        QTest::newRow("Up blanks; the timer ends the title; Down") << "s t20 U t10 D" << "three" << 5000 << 3;
    }

    void stepsFollowTheTimer()
    {
        QFETCH(QString, script);
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(int, current);
        auto w = open();
        for (const QString& a : script.split(' ')) {
            if (a == "s")
                w->fAutoStar();
            else if (a.startsWith('t'))
                ticks(w.get(), a.mid(1).toInt());
            else
                zt::key(w->griText, a == "D" ? Qt::Key_Down : Qt::Key_Up);
        }
        QCOMPARE(shown(w.get()), text);
        QCOMPARE(clock(w.get()), at);
        QCOMPARE(row(w.get()), current);
        // One row at most carries a hint: a step back's previous-row hint does not stay behind.
        int hinted = 0;
        for (int r = 0; r < w->griText->rowCount(); ++r)
            hinted += w->griText->item(r, 3)->background().gradient() ? 1 : 0;
        QVERIFY2(hinted <= 1, qPrintable(QString::number(hinted)));
    }

    // While the timer runs, a row chosen in the grid (flagged, gone to, found) is chosen there
    // only: the display keeps the timer's title or blank, and the steps go on from the display.
    void gridChoicesWhileRunning_data()
    {
        QTest::addColumn<int>("before");      // ticks of 100 ms from the start at 1.000
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("text");    // on the display after the choice
        QTest::addColumn<int>("downs");       // then Down pressed so often
        QTest::addColumn<QString>("stepped"); // on the display after them
        QTest::addColumn<int>("at");          // and the clock
        // At 3.000 title 2 is on; at 2.000 the display is blank until title 2 comes at 3.000.
        QTest::newRow("flag click") << 20 << "flag" << true << "two" << 2 << "three" << 20000;
        QTest::newRow("Ctrl+G") << 20 << "goto" << true << "two" << 2 << "three" << 20000;
        QTest::newRow("Ctrl+F") << 20 << "find" << true << "two" << 2 << "three" << 20000;
        QTest::newRow("F3") << 20 << "next" << true << "two" << 2 << "three" << 20000;
        QTest::newRow("flag click in a blank") << 10 << "flag" << true << "" << 1 << "two" << 3000;
        QTest::newRow("Ctrl+G in a blank") << 10 << "goto" << true << "" << 1 << "two" << 3000;
        QTest::newRow("F3 in a blank") << 10 << "next" << true << "" << 1 << "two" << 3000;
        // Paused, a row chosen is shown, and the steps go on from it.
        QTest::newRow("flag click, paused") << 20 << "flag" << false << "four" << 2 << "five" << 24000;
        QTest::newRow("Ctrl+G, paused") << 20 << "goto" << false << "four" << 2 << "five" << 24000;
    }

    void gridChoicesWhileRunning()
    {
        QFETCH(int, before);
        QFETCH(QString, how);
        QFETCH(bool, running);
        QFETCH(QString, text);
        QFETCH(int, downs);
        QFETCH(QString, stepped);
        QFETCH(int, at);
        // Title 2 is long, so that the real time that the dialogs take does not end it.
        auto w = open("1\n00:00:01,000 --> 00:00:02,000\none\n\n"
                      "2\n00:00:03,000 --> 00:00:20,000\ntwo\n\n"
                      "3\n00:00:20,000 --> 00:00:21,000\nthree\n\n"
                      "4\n00:00:22,000 --> 00:00:23,000\nfour\n\n"
                      "5\n00:00:24,000 --> 00:00:25,000\nfive\n\n",
                      "long.srt");
        w->griText->gFindText = "four";
        w->fAutoStar();
        ticks(w.get(), before);
        if (!running)
            w->fAutoStar();
        if (how == "flag") {
            click(w.get(), 4, 0);
            QCOMPARE(w->fGridCell(4, 0), QString("I"));
        } else if (how == "next") {
            zt::key(w->griText, Qt::Key_F3);
        } else {
            zt::ModalAnswerer typer(zt::ModalAnswerer::Kind::TypeReturn, how == "goto" ? "4" : "four");
            zt::key(w->griText, how == "goto" ? Qt::Key_G : Qt::Key_F, Qt::ControlModifier);
            QVERIFY(typer.seen.seen);
        }
        QCOMPARE(row(w.get()), 4);
        QCOMPARE(shown(w.get()), text);
        QCOMPARE(w->gPlay, running);
        for (int i = 0; i < downs; ++i)
            zt::key(w->griText, Qt::Key_Down);
        QCOMPARE(shown(w.get()), stepped);
        QCOMPARE(clock(w.get()), at);
    }

    // Titles that touch, overlap, last a moment or no time at all, at times that the 100 ms ticks
    // do not meet: each comes within a frame of its time in and goes at its time out (or when the
    // next one comes on), however the ticks fall and at any speed.
    void titlesOnTheirTimes_data()
    {
        QTest::addColumn<int>("acce");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("jitter");
        QTest::newRow("speed 1.00") << 0 << 100 << 0;
        QTest::newRow("speed 1.00, ticks late and uneven") << 0 << 137 << 9;
        QTest::newRow("speed 1.10") << 10 << 100 << 3;
        QTest::newRow("speed 0.50") << -50 << 61 << 0;
        QTest::newRow("speed 9.00") << 800 << 100 << 5;
    }

    void titlesOnTheirTimes()
    {
        QFETCH(int, acce);
        QFETCH(int, phase);
        QFETCH(int, jitter);
        auto w = open("1\n00:00:01,000 --> 00:00:02,000\nt1\n\n"
                      "2\n00:00:02,000 --> 00:00:02,500\nt2\n\n"   // touches 1
                      "3\n00:00:02,400 --> 00:00:03,000\nt3\n\n"   // comes while 2 is on
                      "4\n00:00:03,000 --> 00:00:03,000\nz4\n\n"   // no time at all
                      "5\n00:00:03,000 --> 00:00:03,033\ns5\n\n"   // two frames
                      "6\n00:00:03,033 --> 00:00:03,500\nt6\n\n"
                      "7\n00:00:03,600 --> 00:00:03,620\ns7\n\n"
                      "8\n00:00:03,700 --> 00:00:04,321\nt8\n\n"
                      "9\n00:00:04,321 --> 00:00:04,400\nt9\n\n"
                      "10\n00:00:05,037 --> 00:00:05,100\nt10\n\n",
                      "tight.srt");
        for (int i = 0; i < qAbs(acce); ++i)
            acce > 0 ? w->fAutoAcce() : w->fAutoDece();
        w->fAutoStar();
        QCOMPARE(w->tmrAuto->interval(), 100);
        const double factor = (100.0 + acce) / 100;
        const QList<QPair<int, QString>> want{{1000, "t1"}, {2000, "t2"}, {2400, "t3"}, {3000, "s5"},
                                              {3033, "t6"}, {3500, ""},   {3600, "s7"}, {3620, ""},
                                              {3700, "t8"}, {4321, "t9"}, {4400, ""},   {5037, "t10"},
                                              {5100, ""}};
        const QList<QPair<int, QString>> seen = runShow(w.get(), int(4500 / factor) + 300, phase, jitter);
        QStringList texts;
        for (const auto& c : seen.mid(1))
            texts << c.second;
        QStringList wanted;
        for (const auto& c : want)
            wanted << c.second;
        QCOMPARE(texts.mid(0, wanted.size()), wanted);
        // Never early, and late by less than one frame (16.7 ms of real time).
        for (int i = 0; i < want.size(); ++i) {
            const int late = seen[i + 1].first - want[i].first;
            QVERIFY2(late >= 0 && late < 16.7 * factor,
                     qPrintable(QString("%1 at %2, %3 ms late").arg(want[i].second).arg(seen[i + 1].first).arg(late)));
        }
    }

    // The title timer goes off by itself in the event loop: the titles come with the tick stopped.
    void titlesComeWithoutTheTick()
    {
        auto w = open("1\n00:00:01,000 --> 00:00:01,030\none\n\n"
                      "2\n00:00:01,030 --> 00:00:01,060\ntwo\n\n"
                      "3\n00:00:01,060 --> 00:00:09,000\nthree\n\n",
                      "quick.srt");
        w->fAutoStar();
        w->tmrAuto->stop();
        QTRY_COMPARE_WITH_TIMEOUT(shown(w.get()), QString("three"), 3000);
        QVERIFY(w->tmrAutoEdge && w->tmrAutoEdge->isActive());
        w->fAutoStar();
        QVERIFY(!w->tmrAutoEdge->isActive());
    }

    void flagKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("! on the table") << int(Qt::Key_Exclam) << int(Qt::NoModifier) << "!" << "I";
        QTest::newRow("Shift+!, as typed") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << "!" << "I";
        QTest::newRow("keypad /") << int(Qt::Key_Slash) << int(Qt::KeypadModifier) << "/" << "I";
    }

    void flagKeys()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, text);
        QFETCH(QString, after);
        auto w = open();
        w->fAutoStar();
        // The clock goes from 1000 to 5100, where title 3 is on. The flag must go to that row and
        // leave the one before it alone.
        ticks(w.get(), 41);
        QCOMPARE(row(w.get()), 3);
        zt::key(w->griText, key, Qt::KeyboardModifiers(mods), text);
        QCOMPARE(w->fGridCell(3, 0), after);
        QCOMPARE(w->fGridCell(2, 0), QString());
        QVERIFY(w->gPlay);
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included below;
// without it the program does not link.
ZELTO_TEST_MAIN(TestTimer)
#include "tst_timer.moc"
