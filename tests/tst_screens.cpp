// A desktop of two monitors side by side, as venues have them: the operator's 1920 x 1080 and,
// on its right, a projector of 1280 x 720 (this program runs on such a desktop, see CMake). The
// panels, dialogs, bar and grid stand on the monitor of the control bar, positions saved come
// back to their monitor, and the test card lines up the monitor of the display frame.

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "zelto_test.h"

namespace {

const QRect kOper(0, 0, 1920, 1080);
const QRect kProj(1920, 0, 1280, 720);

// Titles long enough that the grid frame, centred on the whole desktop, would straddle the seam.
QString writeShow(const QString& name)
{
    QByteArray b;
    for (int i = 1; i <= 6; ++i)
        b += "Title " + QByteArray::number(i) + " " + QByteArray(120, 'w') + "\\second line\n";
    return zt::writeFile(name, b);
}

void putBar(winMain* w, QPoint at)
{
    w->fraMenu->iX = at.x();
    w->fraMenu->iY = at.y();
    w->fraMenu->move(at);
}

QString where(const QRect& r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ZT_NO_WARNINGS(); }

    // Qt sees the two monitors, as the rest of this program relies on; the bar starts at the
    // bottom of the primary one, centred on it.
    void barStartsOnThePrimaryMonitor()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->virtualGeometry(), QRect(0, 0, 3200, 1080));
        auto w = zt::makeMain();
        QCOMPARE(w->fraMenu->geometry(), QRect((1920 - 236) / 2, 1080 - 40, 236, 40));
    }

    // Every panel and dialog opens whole on the monitor that holds the control bar, and the grid
    // frame of a file opened there too.
    void panelsOnTheBarsMonitor_data()
    {
        QTest::addColumn<QPoint>("bar");
        QTest::newRow("bar on the operator's monitor") << QPoint(842, 1039);
        QTest::newRow("bar on the projector's monitor") << QPoint(2400, 640);
    }
    void panelsOnTheBarsMonitor()
    {
        QFETCH(QPoint, bar);
        const QRect mon = kProj.contains(bar) ? kProj : kOper;
        auto w = zt::makeMain();
        putBar(w.get(), bar);
#define ON_MONITOR(r, what) QVERIFY2(mon.contains(r), qPrintable(QString("%1 at %2").arg(what, where(r))))

        w->gSett = true;
        w->fSettShow();
        ON_MONITOR(w->diaSett->geometry(), "settings window");
        QCOMPARE(w->diaSett->x(), mon.x() + (mon.width() - 690) / 2);
        w->fSettClos();

        {
            zt::ModalAnswerer esc(zt::ModalAnswerer::Kind::Escape);
            w->fWindExitDial();
            QVERIFY(esc.seen.seen);
            ON_MONITOR(QRect(esc.seen.pos, esc.seen.size), "quit dialog");
        }
        {
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            messSkin m;
            m.fMess(w->winWind, w->fraMenu, "A message", "OK", "");
            QVERIFY(ok.seen.seen);
            ON_MONITOR(QRect(ok.seen.pos, ok.seen.size), "message box");
        }
        w->fHelpDial();
        QVERIFY(w->diaHelp);
        ON_MONITOR(w->diaHelp->geometry(), "help window");
        w->fHelpDial();

        zt::load(w.get(), writeShow("show.txt"));
        QVERIFY(w->diaGrid->isVisible());
        // Wide enough that centred on the whole desktop it would straddle the seam.
        QVERIFY2(w->diaGrid->width() > 700, qPrintable(where(w->diaGrid->geometry())));
        ON_MONITOR(w->diaGrid->geometry(), "grid frame");
        ON_MONITOR(w->fraMenu->geometry(), "control bar");
        QVERIFY(w->fraMenu->bLink);
#undef ON_MONITOR
    }

    // General settings saved with the bar on a monitor bring it back there at the next start,
    // centred on it as general settings centre it; the grid of the next file comes there too.
    void savedPositionsComeBack_data()
    {
        QTest::addColumn<QPoint>("bar");
        QTest::newRow("on the operator's monitor") << QPoint(300, 1039);
        QTest::newRow("on the projector's monitor") << QPoint(2400, 640);
    }
    void savedPositionsComeBack()
    {
        QFETCH(QPoint, bar);
        const QRect mon = kProj.contains(bar) ? kProj : kOper;
        const QString gene = [] {
            auto w = zt::makeMain();
            return w->gHome + "zelto.cfg";
        }();
        QFile::remove(gene);
        {
            auto w = zt::makeMain();
            zt::load(w.get(), writeShow("first.txt"));
            w->diaGrid->fGridLink();
            putBar(w.get(), bar);
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            w->gConf = 1;
            w->fConfWrit();
            QVERIFY(QFile::exists(gene));
        }
        auto w = zt::makeMain();
        QCOMPARE(w->gConf, 1);
        const QRect b = w->fraMenu->geometry();
        QVERIFY2(mon.contains(b), qPrintable(where(b)));
        QCOMPARE(b.x(), mon.x() + (mon.width() - b.width()) / 2);
        QCOMPARE(b.y(), bar.y());

        zt::load(w.get(), writeShow("next.txt"));
        QCOMPARE(w->gConf, 1);
        QVERIFY2(mon.contains(w->diaGrid->geometry()), qPrintable(where(w->diaGrid->geometry())));
        QVERIFY2(mon.contains(w->fraMenu->geometry()), qPrintable(where(w->fraMenu->geometry())));
        QFile::remove(gene);
    }

    // The test card's lines cover the monitor of the display frame, with the brighter middle lines
    // at that monitor's middle.
    void testCardOnTheDisplaysMonitor_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRect>("mon");
        QTest::newRow("display on the projector") << QPoint(2100, 300) << kProj;
        QTest::newRow("display on the operator's monitor") << QPoint(400, 300) << kOper;
    }
    void testCardOnTheDisplaysMonitor()
    {
        QFETCH(QPoint, at);
        QFETCH(QRect, mon);
        auto w = zt::makeMain();
        w->gConf = 2;
        w->fRowsDimH(400);
        w->fraRows->iX = at.x();
        w->fraRows->iY = at.y();
        w->fRowsFram();
        w->fTestTogg();
        QRect all, midH, midV;
        int shown = 0;
        for (QLabel* l : w->labTestHori + w->labTestVert) {
            if (!l->isVisible())
                continue;
            ++shown;
            all |= l->geometry();
            if (l->styleSheet().contains("#888888"))
                (l->width() == 1 ? midV : midH) = l->geometry();
        }
        QCOMPARE(all, mon);
        QCOMPARE(midV, QRect(mon.x() + mon.width() / 2, mon.y(), 1, mon.height()));
        QCOMPARE(midH, QRect(mon.x(), mon.y() + mon.height() / 2, mon.width(), 1));
        QCOMPARE(shown, mon.height() / 20 + 1 + mon.width() / 20 + 1);
        w->fTestTogg();
        for (QLabel* l : w->labTestHori + w->labTestVert)
            QVERIFY(!l->isVisible());
    }
};

ZELTO_TEST_MAIN(TestScreens)
#include "tst_screens.moc"
