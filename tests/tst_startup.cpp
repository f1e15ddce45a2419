// Start-up, main window geometry, value ranges, the clock and the control bar layouts.

#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include "Zelto_desk.h"
#include "Zelto_diaButt.h"
#include "zelto_test.h"

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ZT_NO_WARNINGS(); }

    void geometryAndRanges()
    {
        auto w = zt::makeMain();
        QCOMPARE(w->objWind.widt, 1920);
        QCOMPARE(w->objWind.heig, 1080);
        QCOMPARE(w->objWind.midW, 960);
        QCOMPARE(w->objWind.midH, 540);
        QCOMPARE(w->objWind.basW, 1918);
        QCOMPARE(w->objWind.basH, 1078);

        QCOMPARE(w->objRowsWidt.mini, 100);
        QCOMPARE(w->objRowsWidt.maxi, 1918);
        QCOMPARE(w->objRowsWidt.valu, 1918);
        QCOMPARE(w->objRowsNumb.mini, 1);
        QCOMPARE(w->objRowsNumb.maxi, 4);
        QCOMPARE(w->objRowsNumb.valu, 4);
        QCOMPARE(w->objRowsHeig.maxi, 100);
        QCOMPARE(w->objRowsHeig.valu, 30);
        QCOMPARE(w->objRowsSpac.mini, -20);
        QCOMPARE(w->objRowsSpac.maxi, 200);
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
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("wayl");
        QTest::addColumn<QByteArray>("want");
        QTest::newRow("X11 session") << QByteArray() << QByteArray("x11") << QByteArray() << QByteArray();
        QTest::newRow("Wayland session") << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0")
                                         << QByteArray("xcb");
        QTest::newRow("Wayland display only") << QByteArray() << QByteArray() << QByteArray("wayland-1")
                                              << QByteArray("xcb");
        QTest::newRow("Wayland session type only") << QByteArray() << QByteArray("wayland") << QByteArray()
                                                   << QByteArray("xcb");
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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
            env.remove(v);
        if (!display.isEmpty())
            env.insert("DISPLAY", display);
        if (!qpa.isEmpty())
            env.insert("QT_QPA_PLATFORM", qpa);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(ZELTO_BIN, {});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.startsWith("zelto: no graphical display"), qPrintable(err));
        QVERIFY2(err.contains("desktop session") && err.contains("xvfb-run"), qPrintable(err));
        QVERIFY(!err.contains("reinstall", Qt::CaseInsensitive));
        QCOMPARE(fDeskMiss(qpa, display), err.trimmed());
        // Platforms that need no X server are left to report for themselves.
        QCOMPARE(fDeskMiss("offscreen", display), QString());
    }

    void defaults()
    {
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
        QCOMPARE(w->gRowsFont.family(), QApplication::font().family());
        // The logo is on screen during construction.
        QVERIFY(w->gLogo);
        QVERIFY(w->labLogo->isVisible());
    }

    void settingsFolderIsMadeOnce()
    {
        const QString folder = zt::homeDir() + "/.zelto";
        QDir(folder).removeRecursively();
        {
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
        w->tmrClok->stop();
        QCOMPARE(w->labLogo->geometry(), QRect(835, 390, 250, 300));
        QVERIFY(!w->labLogo->pixmap().isNull());

        w->fMenuClok();
        QCOMPARE(w->iP, 1);
        QVERIFY(w->faderWidget);
        QVERIFY(w->gLogo);
        w->fMenuClok();
        QVERIFY(w->gLogo);
        w->fMenuClok();
        QCOMPARE(w->iP, 3);
        QVERIFY(!w->gLogo);
        QVERIFY(!w->labLogo->isVisible());
        QCOMPARE(w->winWind->styleSheet(), QString("background-color:#000000;color:#ffffff;border:none;"));
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(w->labClok->text()).hasMatch());
        // Later ticks only update the clock.
        w->fMenuClok();
        QVERIFY(!w->gLogo);
    }

    void faderSteps()
    {
        FaderWidget* lone = new FaderWidget(nullptr);
        QCOMPARE(lone->fadeColor(), QColor(Qt::white));
        QCOMPARE(lone->fadeDuration(), 2000);
        delete lone;

        QLabel logo;
        logo.setStyleSheet("background-color:#000000;");
        logo.resize(250, 300);
        logo.ensurePolished();
        FaderWidget* f = new FaderWidget(&logo);
        QCOMPARE(f->size(), QSize(250, 300));
        QCOMPARE(f->timer->interval(), 50);
        QPointer<FaderWidget> guard(f);
        f->setFadeDuration(1000);
        logo.show();
        f->start();
        // 50 x 255 / 1000 = 12 per paint: 255 / 12 rounds up to 22 paints before it closes itself.
        QImage sink(f->size(), QImage::Format_ARGB32);
        int paints = 0;
        while (guard && paints < 100) {
            f->render(&sink);
            ++paints;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(!guard);
        QCOMPARE(paints, 22);
    }

    void barLayouts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<QList<QPoint>>("places");
        // clock, settings, open, help, quit; then show/hide, previous, next; then the timer group:
        // timer label, start/pause, slower, "Speed", speed value, faster, jump back, "Jump", jump value, jump.
        QTest::newRow("no file") << 0 << 236
                                 << QList<QPoint>{{15, 10}, {84, 6}, {122, 6}, {160, 6}, {198, 6}};
        QTest::newRow("text file") << 1 << 376
                                   << QList<QPoint>{{155, 10}, {224, 6}, {262, 6}, {300, 6}, {338, 6},
                                                    {10, 3}, {60, 3}, {105, 3}};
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
        for (int i = 0; i < items.size(); ++i) {
            if (i < places.size()) {
                QVERIFY2(items[i]->isVisible(), qPrintable(QString("item %1 hidden").arg(i)));
                QCOMPARE(items[i]->pos(), places[i]);
            } else {
                QVERIFY2(!items[i]->isVisible(), qPrintable(QString("item %1 shown").arg(i)));
            }
        }
        QCOMPARE(w->fraMenu->iW, barWidth);
        QCOMPARE(w->fraMenu->width(), barWidth);
        // Centred horizontally at the bottom of the screen, on its edge (the built-in settings,
        // read last at start, give screen height - bar height).
        QCOMPARE(w->fraMenu->iX, (1920 - barWidth) / 2);
        QCOMPARE(w->fraMenu->pos(), QPoint((1920 - barWidth) / 2, 1080 - 40));
    }

    void barWithOwnSettingsKeepsItsPlace()
    {
        auto w = zt::makeMain();
        w->gConf = 2;
        w->fraMenu->iX = 100;
        w->fraMenu->move(100, w->fraMenu->iY);
        w->fMenuAdapt(1);
        QCOMPARE(w->fraMenu->x(), 100);
        QCOMPARE(w->fraMenu->width(), 376);
    }

    void barItemsTextsAndRepeat()
    {
        auto w = zt::makeMain();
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

    void themeSheetIsSet()
    {
        auto w = zt::makeMain();
        const QString sheet = qApp->styleSheet();
        QVERIFY(sheet.startsWith("* {background-color:#000000;color:#ffffff;border:none;}"));
        QVERIFY(sheet.contains("QHeaderView::section:horizontal {background-color:#222222;color:#222222;border:none;}"));
        QVERIFY(sheet.contains("QDoubleSpinBox::down-arrow:disabled, QDoubleSpinBox::down-arrow:off "
                               "{image:url(:/Imag/Zelto_spin_down_disa.png);}"));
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
            const bool tool = qobject_cast<butToolC*>(x) || qobject_cast<butToolX*>(x);
            if (!(tool ? b->text() : x->toolTip()).isEmpty())
                tipped << x;
        }
        for (QWidget* x : std::initializer_list<QWidget*>{w->labClok, w->labTime, w->butExit, w->butGridInfo})
            QVERIFY(tipped.contains(x));
        for (QWidget* x : std::as_const(tipped)) {
            const QString name = QString(x->metaObject()->className()) + " " + x->toolTip()
                + (qobject_cast<QToolButton*>(x) ? static_cast<QToolButton*>(x)->text() : QString());
            QHelpEvent e(QEvent::ToolTip, QPoint(3, 3), x->mapToGlobal(QPoint(3, 3)));
            QApplication::sendEvent(x, &e);
            QWidget* tip = nullptr;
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
            QRgb ground = 0;
            for (auto it = count.cbegin(); it != count.cend(); ++it)
                if (it.value() > count.value(ground))
                    ground = it.key();
            QVERIFY2(QColor(ground) == QColor("#33ff33"), qPrintable(name + ": " + QColor(ground).name()));
            QVERIFY2(darkest <= 32, qPrintable(name + ": darkest " + QString::number(darkest)));
        }
        // The headless platform cannot raise the tooltip window; that is no fault of the program.
        for (const QString& m : zt::takeWarnings())
            QCOMPARE(m, QString("This plugin does not support raise()"));
    }
};

ZELTO_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
