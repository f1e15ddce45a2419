// Start-up, main window geometry, value ranges, the clock and the control bar layouts.

#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QRegularExpression>

#include "Zelto_args.h"
#include "Zelto_desk.h"
#include "Zelto_diaButt.h"
#include "zelto_test.h"

namespace {

// The General page's two task-bar buttons, made and connected as that page makes them.
void taskButtons(winMain* w)
{
    // The page belongs to winWind and the buttons to the page, so Qt's parent ownership frees them
    // and no test deletes them itself.
    auto* page = new QWidget(w->winWind);
    w->radTaskShow = new QRadioButton("yes", page);
    w->radTaskHide = new QRadioButton("no", page);
    // Two radio buttons under one parent exclude each other, which taskBarButtons() checks after
    // its click. setChecked() does not emit clicked, so this preset does not run fWindTask.
    w->radTaskHide->setChecked(true);
    QObject::connect(w->radTaskShow, &QRadioButton::clicked, w, &winMain::fWindTask);
    QObject::connect(w->radTaskHide, &QRadioButton::clicked, w, &winMain::fWindTask);
}

// Touching the edges counts as inside: with w = 1920 a rectangle may reach column 1919. An empty
// rectangle is not contained, so a panel without a size would not pass.
bool inside(const QRect& r, int w, int h) { return QRect(0, 0, w, h).contains(r); }

} // namespace

// Qt Test runs each private slot as a test of its own. A slot named like another with _data added
// fills the table first, and the test then runs once per row. The tests build their own window, so
// they do not depend on running in this order.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row. The test's local window is
    // already destroyed by then, so messages from its destruction count as well. A test that
    // expects messages has to take them itself first, as tooltipsInTheThemesGreen() does.
    void cleanup() { ZT_NO_WARNINGS(); }

    void geometryAndRanges()
    {
        auto w = zt::makeMain();
        QCOMPARE(w->objWind.widt, 1920);
        QCOMPARE(w->objWind.heig, 1080);
        // The middle is half the screen size, 1920 / 2 = 960 and 1080 / 2 = 540. The base size
        // below is two pixels less than the screen each way, 1918 by 1078.
        QCOMPARE(w->objWind.midW, 960);
        QCOMPARE(w->objWind.midH, 540);
        QCOMPARE(w->objWind.basW, 1918);
        QCOMPARE(w->objWind.basH, 1078);

        QCOMPARE(w->objRowsWidt.mini, 100);
        // The widest row is the base width checked above, 1918 and not 1920, and the rows start at
        // that maximum.
        QCOMPARE(w->objRowsWidt.maxi, 1918);
        QCOMPARE(w->objRowsWidt.valu, 1918);
        QCOMPARE(w->objRowsNumb.mini, 1);
        QCOMPARE(w->objRowsNumb.maxi, 4);
        QCOMPARE(w->objRowsNumb.valu, 4);
        QCOMPARE(w->objRowsHeig.maxi, 100);
        QCOMPARE(w->objRowsHeig.valu, 30);
        QCOMPARE(w->objRowsSpac.mini, -20);
        QCOMPARE(w->objRowsSpac.maxi, 200);
        // QCOMPARE compares doubles with a small relative tolerance, so a step of 0.1 need not
        // match to the last bit.
        QCOMPARE(w->objRowsRota.dmin, -5.0);
        QCOMPARE(w->objRowsRota.dmax, 5.0);
        QCOMPARE(w->objRowsRota.dstp, 0.1);
        QCOMPARE(w->objRowsOutl.maxi, 30);

        QCOMPARE(w->geometry(), QRect(0, 0, 1920, 1080));
        QVERIFY(w->winFram->isVisible());
        QVERIFY(w->winFram->windowState() & Qt::WindowFullScreen);
        QVERIFY(w->winFram->windowFlags() & Qt::FramelessWindowHint);
        // Managed by the window manager, so that dialogs can stand in front of it and take the keys.
        QVERIFY(!(w->winFram->windowFlags() & Qt::BypassWindowManagerHint));
        QVERIFY(w->winFram->windowFlags() & Qt::WindowStaysOnTopHint);
        // The main window owns the frame but is no window on the desktop.
        QVERIFY(w->testAttribute(Qt::WA_DontShowOnScreen));
        QCOMPARE(w->winFram->centralWidget(), w->winWind);
        QCOMPARE(w->winWind->geometry(), QRect(0, 0, 1920, 1080));
    }

    // Which platform the program asks for: its own choice only on a Wayland session, and never
    // over the user's.
    void platformChoice_data()
    {
        // The first three columns are the inputs of fDeskPlat() and the last is its expected
        // answer. An empty answer means the program makes no choice of its own and Qt's normal
        // selection stands.
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("wayl");
        QTest::addColumn<QByteArray>("want");
        QTest::newRow("X11 session") << QByteArray() << QByteArray("x11") << QByteArray() << QByteArray();
        QTest::newRow("Wayland session") << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0")
                                         << QByteArray("xcb");
        // Either sign of Wayland is enough: this row gives only the display, the next one only the
        // session type, and both must yield xcb.
        QTest::newRow("Wayland display only") << QByteArray() << QByteArray() << QByteArray("wayland-1")
                                              << QByteArray("xcb");
        QTest::newRow("Wayland session type only") << QByteArray() << QByteArray("wayland") << QByteArray()
                                                   << QByteArray("xcb");
        // A platform already chosen wins although both Wayland signs are present, hence the empty
        // answer here and in the next row.
        QTest::newRow("user chose wayland") << QByteArray("wayland") << QByteArray("wayland")
                                            << QByteArray("wayland-0") << QByteArray();
        QTest::newRow("user chose offscreen") << QByteArray("offscreen") << QByteArray("wayland")
                                              << QByteArray("wayland-0") << QByteArray();
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    }

    void platformChoice()
    {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, wayl);
        QFETCH(QByteArray, want);
        // The values go in as arguments, so the test need not change its own environment, which
        // would affect the tests after it.
        QCOMPARE(fDeskPlat(qpa, type, wayl), want);
    }

    // Without a display the program says so in one line and ends with status 1, instead of Qt's
    // abort with its advice to reinstall.
    void noDisplay_data()
    {
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("qpa");
        QTest::newRow("DISPLAY not set") << QByteArray() << QByteArray();
        QTest::newRow("DISPLAY set, no server") << QByteArray(":4711") << QByteArray();
        QTest::newRow("xcb chosen, no server") << QByteArray(":4711") << QByteArray("xcb");
    }

    void noDisplay()
    {
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, qpa);
        // The display and platform are set for the child process only; the running test keeps the
        // platform it was started with.
        const QProcessEnvironment env = zt::envNoDisplay(display, qpa);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(ZELTO_BIN, {});
        // A child that finds a display or hangs would not end by itself, so the wait gives up
        // after ten seconds and the test fails.
        QVERIFY(p.waitForFinished(10000));
        // The exit code means something only after a normal exit. An abort inside Qt would show up
        // here as a crash, before the status is compared.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        // Exactly one newline proves a single line of output. That newline is also why the text is
        // trimmed before the comparison further down.
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.startsWith("zelto: no graphical display"), qPrintable(err));
        QVERIFY2(err.contains("desktop session") && err.contains("xvfb-run"), qPrintable(err));
        QVERIFY(!err.contains("reinstall", Qt::CaseInsensitive));
        // The line names the program as it was started (ZELTO_BIN is absolute), ready for a shell.
        QCOMPARE(fDeskMiss(qpa, display, fArgsShel(ZELTO_BIN)), err.trimmed());
        // Platforms that need no X server are left to report for themselves.
        QCOMPARE(fDeskMiss("offscreen", display, ZELTO_BIN), QString());
    }

    void defaults()
    {
        // With false the window is still in its start-up state, the logo showing and no clock tick
        // counted, which the last two checks here need.
        auto w = zt::makeMain(false);
        QVERIFY(w->g1rst);
        QVERIFY(!w->gWork && !w->gManu && !w->gAuto && !w->gPlay && !w->gGridShow);
        QCOMPARE(w->gConf, 0);
        QCOMPARE(w->gPuls, 100);
        QCOMPARE(w->gGridCols, 4);
        QVERIFY(w->gGridEdit && !w->gGridSave && w->gGridColoDark && w->gFileEnco);
        QCOMPARE(w->gVers, QString("2.9.6"));
        QVERIFY(w->gFile.isEmpty());
        QCOMPARE(w->gWindBack, QString("#000000"));
        QCOMPARE(w->gOutlColo, QString("#ffff00"));
        QCOMPARE(w->gGridSele, QString("#0055aa"));
        QCOMPARE(w->gColoGray, QString("#444444"));
        QCOMPARE(w->gErroBack, QColor("#ff0000"));
        QCOMPARE(w->gRowsFont.pointSize(), 22);
        QCOMPARE(w->gRowsFont.weight(), QFont::Normal);
        QVERIFY(!w->gRowsFont.italic());
        QCOMPARE(w->gGridFont.pointSize(), 9);
        // The family is compared with the application's font instead of a fixed name, because it
        // depends on the machine that runs the test.
        QCOMPARE(w->gRowsFont.family(), QApplication::font().family());
        // The logo is on screen during construction.
        QVERIFY(w->gLogo);
        QVERIFY(w->labLogo->isVisible());
    }

    void settingsFolderIsMadeOnce()
    {
        const QString folder = zt::homeDir() + "/.zelto";
        // The folder may be left over from an earlier test, so it is removed first; otherwise the
        // check below would not prove that the constructor makes it.
        QDir(folder).removeRecursively();
        {
            // The inner block destroys this window before the second one is built, so the second
            // start meets a folder that already exists and must accept it.
            auto w = zt::makeMain();
            QCOMPARE(w->gHome, folder + "/");
            QVERIFY(QFileInfo(folder).isDir());
        }
        // No general settings file is written until the operator saves one.
        QVERIFY(!QFileInfo::exists(folder + "/zelto.cfg"));
        auto again = zt::makeMain();
        QCOMPARE(again->gHome, folder + "/");
    }

    void logoIsCentredAndGoesAtTheThirdTick()
    {
        auto w = zt::makeMain(false);
        // With the timer stopped, ticks come only from the direct calls below, so the counts of 1
        // and 3 do not depend on how fast the test runs.
        w->tmrClok->stop();
        // The logo is 250 by 300 and centred: (1920 - 250) / 2 = 835 and (1080 - 300) / 2 = 390.
        QCOMPARE(w->labLogo->geometry(), QRect(835, 390, 250, 300));
        QVERIFY(!w->labLogo->pixmap().isNull());

        w->fMenuClok();
        QCOMPARE(w->iP, 1);
        QVERIFY(w->faderWidget);
        QVERIFY(w->gLogo);
        w->fMenuClok();
        QVERIFY(w->gLogo);
        w->fMenuClok();
        // iP counts the ticks. The logo survives the first two and is gone after the third, when
        // the window also has its own colours.
        QCOMPARE(w->iP, 3);
        QVERIFY(!w->gLogo);
        QVERIFY(!w->labLogo->isVisible());
        QCOMPARE(w->winWind->styleSheet(), QString("background-color:#000000;color:#ffffff;border:none;"));
        // The time differs from run to run, so only its form of three two-digit groups is checked.
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(w->labClok->text()).hasMatch());
        // Later ticks only update the clock.
        w->fMenuClok();
        QVERIFY(!w->gLogo);
    }

    void faderSteps()
    {
        // Without a parent nothing else would free this widget, and it is never started, so it is
        // deleted by hand once its defaults are read.
        FaderWidget* lone = new FaderWidget(nullptr);
        QCOMPARE(lone->fadeColor(), QColor(Qt::white));
        QCOMPARE(lone->fadeDuration(), 2000);
        delete lone;

        QLabel logo;
        logo.setStyleSheet("background-color:#000000;");
        logo.resize(250, 300);
        // A style sheet normally takes effect only when the widget is first shown. Polishing now
        // makes sure the fader is created on a label that already has its black background.
        logo.ensurePolished();
        FaderWidget* f = new FaderWidget(&logo);
        QCOMPARE(f->size(), QSize(250, 300));
        QCOMPARE(f->timer->interval(), 50);
        // The pointer turns null when the widget is destroyed, which lets the loop notice the
        // fader's end without touching freed memory.
        QPointer<FaderWidget> guard(f);
        f->setFadeDuration(1000);
        logo.show();
        f->start();
        // 50 x 255 / 1000 = 12 per paint: 255 / 12 rounds up to 22 paints before it closes itself.
        QImage sink(f->size(), QImage::Format_ARGB32);
        int paints = 0;
        // The limit of 100 keeps a fader that never closes from looping forever; the check of the
        // guard after the loop then fails.
        while (guard && paints < 100) {
            // Each render() paints the widget at once, so the fade advances by calls and not by
            // the 50 ms timer.
            f->render(&sink);
            ++paints;
            // A deferred delete is normally carried out by the event loop, which does not run
            // here. Without this call the guard would stay set after the fader has closed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(!guard);
        // 21 paints take 21 x 12 = 252 from 255, which leaves 3, so one more is needed.
        QCOMPARE(paints, 22);
    }

    void barLayouts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("barWidth");
        // The positions follow the order of the items list in barLayouts(). A shorter list means
        // that the remaining items must be hidden, so both orders have to change together.
        QTest::addColumn<QList<QPoint>>("places");
        // clock, settings, open, help, quit; then show/hide, previous, next; then the timer group:
        // timer label, start/pause, slower, "Speed", speed value, faster, jump back, "Jump", jump value, jump.
        QTest::newRow("no file") << 0 << 236
                                 << QList<QPoint>{{15, 10}, {84, 6}, {122, 6}, {160, 6}, {198, 6}};
        // The three project buttons take 140 pixels on the left: the clock moves from 15 to 155
        // and the bar grows from 236 to 376.
        QTest::newRow("text file") << 1 << 376
                                   << QList<QPoint>{{155, 10}, {224, 6}, {262, 6}, {300, 6}, {338, 6},
                                                    {10, 3}, {60, 3}, {105, 3}};
        // The timer group follows at 155, and the common items shift by 542 compared with the bar
        // without a file: 15 becomes 557, and the width 236 becomes 778.
        QTest::newRow("subrip file") << 2 << 778
                                     << QList<QPoint>{{557, 10}, {626, 6}, {664, 6}, {702, 6}, {740, 6},
                                                      {10, 3}, {60, 3}, {105, 3},
                                                      {155, 10}, {240, 3}, {320, 3}, {358, 1}, {360, 16},
                                                      {391, 3}, {436, 3}, {476, 1}, {476, 16}, {507, 3}};
    }

    void barLayouts()
    {
        QFETCH(int, mode);
        QFETCH(int, barWidth);
        QFETCH(QList<QPoint>, places);
        auto w = zt::makeMain();
        w->fMenuAdapt(mode);
        const QList<QWidget*> items{w->labClok, w->butSett, w->butFile, w->butHelp, w->butExit,
                                    w->butRoll, w->butProjUpup, w->butProjDown,
                                    w->labTime, w->butProjPlay, w->butProjDece, w->texPuls, w->labPuls,
                                    w->butProjAcce, w->butProjBack, w->texJump, w->labJump, w->butProjJump};
        // Items beyond the listed places must be hidden. For the text file there are 8 places, so
        // items 0 to 7 are checked for position and items 8 to 17 for being hidden.
        for (int i = 0; i < items.size(); ++i) {
            if (i < places.size()) {
                QVERIFY2(items[i]->isVisible(), qPrintable(QString("item %1 hidden").arg(i)));
                QCOMPARE(items[i]->pos(), places[i]);
            } else {
                QVERIFY2(!items[i]->isVisible(), qPrintable(QString("item %1 shown").arg(i)));
            }
        }
        // The bar keeps its width in iW besides the widget's real width, and the two must agree
        // after the layout changes.
        QCOMPARE(w->fraMenu->iW, barWidth);
        QCOMPARE(w->fraMenu->width(), barWidth);
        // Centred horizontally at the bottom of the screen, on its edge (the built-in settings,
        // read last at start, give screen height - bar height).
        QCOMPARE(w->fraMenu->iX, (1920 - barWidth) / 2);
        // For the text file this gives x = (1920 - 376) / 2 = 772 and y = 1040. fWindArea() puts
        // the bar one pixel higher, as taskBarRoom() shows.
        QCOMPARE(w->fraMenu->pos(), QPoint((1920 - barWidth) / 2, 1080 - 40));
    }

    void barWithOwnSettingsKeepsItsPlace()
    {
        auto w = zt::makeMain();
        // This has to be set before fMenuAdapt(), which otherwise centres the bar. Here x must
        // stay 100 instead of becoming 772, while the width still follows the new layout.
        w->gConf = 2;
        // The stored position and the widget are moved together, so neither can bring back the old
        // place.
        w->fraMenu->iX = 100;
        w->fraMenu->move(100, w->fraMenu->iY);
        w->fMenuAdapt(1);
        QCOMPARE(w->fraMenu->x(), 100);
        QCOMPARE(w->fraMenu->width(), 376);
    }

    void barItemsTextsAndRepeat()
    {
        auto w = zt::makeMain();
        // The tool buttons carry their hint in text() and the labels in toolTip();
        // tooltipsInTheThemesGreen() makes the same distinction.
        QCOMPARE(w->butExit->text(), QString("Quit [Ctrl+Q]"));
        QCOMPARE(w->butProjDece->text(), QString("Decrease timer speed by 1%  [-] or [M]"));
        QCOMPARE(w->butProjUpup->text(), QString("Previous title / empty line [↑]"));
        QCOMPARE(w->labClok->toolTip(), QString("Current time"));
        QCOMPARE(w->labTime->toolTip(), QString("Timer"));
        QCOMPARE(w->texPuls->text(), QString("Speed"));
        QCOMPARE(w->texJump->text(), QString("Jump"));
        // Holding next or previous repeats every 50 ms after 200 ms; jumps do not repeat.
        for (butToolC* b : {w->butProjUpup, w->butProjDown, w->butProjDece, w->butProjAcce}) {
            QVERIFY(b->autoRepeat());
            QCOMPARE(b->autoRepeatDelay(), 200);
            QCOMPARE(b->autoRepeatInterval(), 50);
        }
        for (butToolC* b : {w->butProjJump, w->butProjBack, w->butProjPlay, w->butRoll, w->butExit})
            QVERIFY(!b->autoRepeat());
        QCOMPARE(w->butProjPlay->size(), QSize(65, 35));
        QCOMPARE(w->butRoll->size(), QSize(35, 35));
        QCOMPARE(w->butExit->size(), QSize(28, 28));
        QCOMPARE(w->labPuls->size(), QSize(26, 20));
        QCOMPARE(w->labTime->size(), QSize(70, 20));
        QCOMPARE(w->labClok->size(), QSize(54, 20));
        QVERIFY(w->labClok->alignment() & Qt::AlignHCenter);
        QVERIFY(w->labClok->alignment() & Qt::AlignVCenter);
        QCOMPARE(w->tmrClok->interval(), 1000);
    }

    // ---------------------------------------------------------------- room for the task bar

    // What the frame covers with room for the task bar, from what the desktop reports.
    void taskBarArea_data()
    {
        // The columns are the whole desktop, the primary screen, the part of it that is available,
        // and the rectangle the frame should cover.
        QTest::addColumn<QRect>("desk");
        QTest::addColumn<QRect>("scre");
        QTest::addColumn<QRect>("avai");
        QTest::addColumn<QRect>("area");
        const QRect one(0, 0, 1920, 1080);
        QTest::newRow("no task bar") << one << one << one << one;
        QTest::newRow("bar at the bottom") << one << one << QRect(0, 0, 1920, 1040) << QRect(0, 0, 1920, 1040);
        QTest::newRow("bar at the top") << one << one << QRect(0, 32, 1920, 1048) << QRect(0, 32, 1920, 1048);
        QTest::newRow("dock on the left, bar at the top")
            << one << one << QRect(70, 32, 1850, 1048) << QRect(70, 32, 1850, 1048);
        const QRect two(0, 0, 3840, 1080);
        // The frame is one rectangle over both monitors, so a bar on the primary alone shortens it
        // across the full width: 3840 by 1040.
        QTest::newRow("two monitors, bar at the bottom of the primary")
            << two << one << QRect(0, 0, 1920, 1040) << QRect(0, 0, 3840, 1040);
        // The primary's right edge is also the desktop's, so the bar can be cut off there: 1920 +
        // 1850 = 3770 remains as the width.
        QTest::newRow("primary on the right, bar at its right edge")
            << two << QRect(1920, 0, 1920, 1080) << QRect(1920, 0, 1850, 1080) << QRect(0, 0, 3770, 1080);
        // The dock covers x 0 to 69, in the middle of a desktop that begins at -1920. Leaving it
        // out would cost the whole left monitor, so the area stays as it is.
        QTest::newRow("dock between two monitors")
            << QRect(-1920, 0, 3840, 1080) << one << QRect(70, 0, 1850, 1080) << QRect(-1920, 0, 3840, 1080);
        // An empty available area is taken as no information, not as a screen without room, and
        // the full area is kept.
        QTest::newRow("no area reported") << one << one << QRect() << one;
    }

    void taskBarArea()
    {
        QFETCH(QRect, desk);
        QFETCH(QRect, scre);
        QFETCH(QRect, avai);
        QFETCH(QRect, area);
        QCOMPARE(fDeskTask(desk, scre, avai), area);
    }

    // Where a panel goes to lie wholly on the screen, with room for the bar where asked.
    void keepOnTheScreen_data()
    {
        QTest::addColumn<QRect>("panel");
        QTest::addColumn<int>("room");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("on the screen") << QRect(100, 100, 200, 50) << 0 << QPoint(100, 100);
        // The panel is pushed back just far enough: 1920 - 200 = 1720 and 1080 - 50 = 1030.
        QTest::newRow("over the right and bottom") << QRect(1900, 1070, 200, 50) << 0 << QPoint(1720, 1030);
        QTest::newRow("over the left and top") << QRect(-5, -500, 200, 50) << 0 << QPoint(0, 0);
        // When a panel cannot fit, its top left corner wins and the excess runs off to the right
        // and bottom.
        QTest::newRow("larger than the screen") << QRect(500, 500, 3000, 2000) << 0 << QPoint(0, 0);
        QTest::newRow("room below") << QRect(100, 1000, 200, 160) << 40 << QPoint(100, 1080 - 160 - 40);
        QTest::newRow("room above") << QRect(100, 10, 200, 160) << 40 << QPoint(100, 40);
        // With a height of 160 and a room of 40, y may lie between 40 and 880, so 500 is left
        // alone. The two rows before this one end on those limits.
        QTest::newRow("room in between kept") << QRect(100, 500, 200, 160) << 40 << QPoint(100, 500);
        // Only 1080 - 1040 = 40 pixels are spare, too few for 40 on both sides, so they are split
        // into 20 above and 20 below.
        QTest::newRow("room shrinks to what is left") << QRect(100, 0, 200, 1040) << 40 << QPoint(100, 20);
    }

    void keepOnTheScreen()
    {
        QFETCH(QRect, panel);
        QFETCH(int, room);
        QFETCH(QPoint, at);
        auto w = zt::makeMain();
        QCOMPARE(w->fWindKeep(panel, room), at);
    }

    // The frame fitted to the area a task bar leaves, and back to the whole screen.
    void taskBarRoom()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("room.txt", "one\ntwo\n"));
        w->gSett = true;
        w->fSettShow();
        // Both panels must be showing before the area changes, because the loop checks where
        // fWindArea() puts them.
        QVERIFY(w->diaSett->isVisible() && w->gGridShow);
        // Both areas are as wide as the screen, so the bar should move only vertically and keep
        // this x.
        const int barX = w->fraMenu->x();

        // The second area starts at y = 32. That offset belongs to the frame alone; winWind and
        // the panels are placed relative to it and still count from 0.
        const QList<QRect> areas{QRect(0, 0, 1920, 1040), QRect(0, 32, 1920, 1048)};
        for (const QRect& a : areas) {
            w->fWindArea(a, true);
            QCOMPARE(w->objWind.widt, a.width());
            QCOMPARE(w->objWind.heig, a.height());
            QCOMPARE(w->size(), a.size());
            QVERIFY(!(w->winFram->windowState() & Qt::WindowFullScreen));
            QVERIFY(w->winFram->isVisible());
            QCOMPARE(w->winFram->geometry(), a);
            // The change between full screen and a plain window must not lose these flags, or the
            // frame could fall behind other windows or gain a border.
            QVERIFY(w->winFram->windowFlags() & Qt::WindowStaysOnTopHint);
            QVERIFY(w->winFram->windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(w->winWind->geometry(), QRect(QPoint(0, 0), a.size()));
            // The bar at the new bottom, the settings window on it, the bound grid frame above it.
            QCOMPARE(w->fraMenu->pos(), QPoint(barX, a.height() - 40 - 1));
            QCOMPARE(w->fraMenu->iY, a.height() - 40 - 1);
            QCOMPARE(w->diaSett->y() + w->diaSett->height(), w->fraMenu->y());
            QVERIFY(inside(w->diaSett->geometry(), a.width(), a.height()));
            QCOMPARE(w->diaGrid->y() + w->diaGrid->height(), w->fraMenu->y());
            QVERIFY(inside(w->diaGrid->geometry(), a.width(), a.height()));
            // Dragged within what is on the screen.
            QCOMPARE(w->fraMenu->iPb, a.height() - 1);
            // iPb is the last row a panel may reach, so it follows the height: 1039 for the first
            // area and 1079 again on the full screen.
            QCOMPARE(w->diaGrid->iPb, a.height() - 1);
            QCOMPARE(w->diaSett->iPb, a.height() - 1);
            QCOMPARE(w->fraRows->iPb, a.height() - 1);
        }

        // Going back runs through the same function with false, and the panels must return to the
        // bottom of the full screen, not stay at the heights of the last area.
        w->fWindArea(QRect(0, 0, 1920, 1080), false);
        QCOMPARE(w->objWind.heig, 1080);
        QVERIFY(w->winFram->windowState() & Qt::WindowFullScreen);
        QCOMPARE(w->winFram->geometry(), QRect(0, 0, 1920, 1080));
        QCOMPARE(w->winWind->geometry(), QRect(0, 0, 1920, 1080));
        QCOMPARE(w->fraMenu->pos(), QPoint(barX, 1080 - 40 - 1));
        QCOMPARE(w->diaSett->y() + w->diaSett->height(), 1080 - 40 - 1);
        QCOMPARE(w->fraMenu->iPb, 1079);
    }

    // A grid frame that is not bound to the bar keeps its place unless the new bottom cuts it.
    void taskBarRoomLiftsALowGrid()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("low.txt", "one\ntwo\n"));
        // The grid is bound to the bar after loading, and this call releases it; the next line
        // makes sure of that.
        w->fGridLink();
        QVERIFY(!w->diaGrid->bLink);
        // The grid stands flush with the old bottom, so an area 80 pixels lower cuts it and it has
        // to rise by exactly 80.
        w->diaGrid->move(300, 1080 - w->diaGrid->height());
        w->fWindArea(QRect(0, 0, 1920, 1000), true);
        QCOMPARE(w->diaGrid->y(), 1000 - w->diaGrid->height());
        // The stored iY must follow the move, or a later placement from it would use the position
        // that was cut off.
        QCOMPARE(w->diaGrid->iY, w->diaGrid->y());
        QVERIFY(inside(w->diaGrid->geometry(), 1920, 1000));
        // The bar did not follow it.
        QCOMPARE(w->fraMenu->y(), 1000 - 40 - 1);
    }

    // The buttons ask the desktop: the offscreen screen reports no task bar, so its available
    // area is the whole screen, but the frame is a plain window of it rather than full screen.
    void taskBarButtons()
    {
        auto w = zt::makeMain();
        // Without the General page's buttons the screen stays full.
        w->fWindTask();
        // fWindTask() has just run before any radio buttons were made, so it must cope without
        // them and leave the window as it is.
        QVERIFY(w->winFram->windowState() & Qt::WindowFullScreen);
        taskButtons(w.get());
        const QRect avai = QGuiApplication::primaryScreen()->availableGeometry();
        // click() emits clicked as a user's press does, so this covers the whole path from the
        // button through fWindTask to the frame.
        w->radTaskShow->click();
        QVERIFY(w->radTaskShow->isChecked() && !w->radTaskHide->isChecked());
        QVERIFY(!(w->winFram->windowState() & Qt::WindowFullScreen));
        QCOMPARE(w->winFram->geometry(), avai);
        QCOMPARE(w->objWind.heig, avai.height());
        QCOMPARE(w->fraMenu->y(), avai.height() - 40 - 1);
        w->radTaskHide->click();
        QVERIFY(w->winFram->windowState() & Qt::WindowFullScreen);
        QCOMPARE(w->objWind.heig, 1080);
        QCOMPARE(w->winFram->geometry(), QRect(0, 0, 1920, 1080));
    }

    void themeSheetIsSet()
    {
        auto w = zt::makeMain();
        // The sheet is set on the application, not on the window, so the window must be built
        // before it is read.
        const QString sheet = qApp->styleSheet();
        QVERIFY(sheet.startsWith("* {background-color:#000000;color:#ffffff;border:none;}"));
        QVERIFY(sheet.contains("QHeaderView::section:horizontal {background-color:#222222;color:#222222;border:none;}"));
        QVERIFY(sheet.contains("QDoubleSpinBox::down-arrow:disabled, QDoubleSpinBox::down-arrow:off "
                               "{image:url(:/Imag/Zelto_spin_down_disa.png);}"));
        // The font family is taken from the window, since it differs between systems; the rest of
        // the string must match exactly.
        QCOMPARE(w->gClokStyl, "font:normal 11px " + w->gSystFontFami
                                   + ";background-color:#000000;color:#555555;border:none;");
    }

    // Every tooltip of the window is the theme's, green with black text, whatever style sheets its
    // widget and the frames around it have.
    void tooltipsInTheThemesGreen()
    {
        auto w = zt::makeMain();
        QList<QWidget*> tipped;
        for (QWidget* x : w->findChildren<QWidget*>()) {
            auto* b = qobject_cast<QToolButton*>(x);
            // The two tool button classes keep their hint in text(), other widgets in toolTip().
            // Widgets with an empty hint are skipped, as no tooltip would appear for them.
            const bool tool = qobject_cast<butToolC*>(x) || qobject_cast<butToolX*>(x);
            if (!(tool ? b->text() : x->toolTip()).isEmpty())
                tipped << x;
        }
        // This guards the search itself: if it found nothing, the loop below would pass without
        // checking a single tooltip.
        for (QWidget* x : std::initializer_list<QWidget*>{w->labClok, w->labTime, w->butExit, w->butGridInfo})
            QVERIFY(tipped.contains(x));
        for (QWidget* x : std::as_const(tipped)) {
            const QString name = QString(x->metaObject()->className()) + " " + x->toolTip()
                + (qobject_cast<QToolButton*>(x) ? static_cast<QToolButton*>(x)->text() : QString());
            QHelpEvent e(QEvent::ToolTip, QPoint(3, 3), x->mapToGlobal(QPoint(3, 3)));
            // Sending the event directly shows the tooltip at once, without a mouse or the usual
            // hover delay.
            QApplication::sendEvent(x, &e);
            QWidget* tip = nullptr;
            // Qt shows a tooltip as a top-level window of its own, not as a child of the widget,
            // so it is looked up by window type.
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->windowType() == Qt::ToolTip && t->isVisible())
                    tip = t;
            QVERIFY2(tip, qPrintable(name));
            const QImage img = tip->grab().toImage();
            QMap<QRgb, int> count;
            int darkest = 255;
            for (int y = 0; y < img.height(); ++y)
                for (int c = 0; c < img.width(); ++c) {
                    ++count[img.pixel(c, y)];
                    darkest = qMin(darkest, qGray(img.pixel(c, y)));
                }
            // The background is the colour with the most pixels, since text covers less. Colour 0
            // is a harmless start: value() gives 0 for a colour that does not occur, so the first
            // real entry replaces it.
            QRgb ground = 0;
            for (auto it = count.cbegin(); it != count.cend(); ++it)
                if (it.value() > count.value(ground))
                    ground = it.key();
            QVERIFY2(QColor(ground) == QColor("#33ff33"), qPrintable(name + ": " + QColor(ground).name()));
            // The green background has a grey value of 153, so only dark text can bring the
            // minimum down to 32. The margin above 0 allows for smoothed letter edges that never
            // reach pure black.
            QVERIFY2(darkest <= 32, qPrintable(name + ": darkest " + QString::number(darkest)));
        }
        // The headless platform cannot raise the tooltip window; that is no fault of the program.
        for (const QString& m : zt::takeWarnings())
            QCOMPARE(m, QString("This plugin does not support raise()"));
    }
};

// The class with Q_OBJECT is defined in this source file, so moc's output is included at the end,
// where the full class definition is already known.
ZELTO_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
