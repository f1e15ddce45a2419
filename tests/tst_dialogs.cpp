// The dialog frames of the kit: the two modal dialogs (quit, settings choice) and the two reading
// windows (file info, help): their look and placement against the real control bar, closing,
// keys handed on, the halved drag of the modal ones and the stretching of the reading windows.

#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextEdit>

#include "Zelto_diaSkin.h"
#include "zelto_test.h"

namespace {

using zt::objKeyGot;
using zt::KeyRec;

// 0 quit dialog, 1 settings choice, 2 file info, 3 help.
enum Kind { Exit, Conf, Info, Help };

QWidget* make(Kind k, QWidget* parent, QFrame* menu, const QString& titl, int w, int h, int x, int y)
{
    switch (k) {
    case Exit: return new diaExitSkin(parent, menu, titl, w, h, x, y);
    case Conf: return new diaConfSkin(parent, menu, titl, w, h, x, y);
    case Info: return new diaInfoSkin(parent, menu, titl, w, h, x, y);
    case Help: return new diaHelpSkin(parent, menu, titl, w, h, x, y);
    }
    return nullptr;
}

QLabel* title(QWidget* f)
{
    if (auto* d = qobject_cast<diaExitSkin*>(f))
        return d->labTitl;
    if (auto* d = qobject_cast<diaConfSkin*>(f))
        return d->labTitl;
    if (auto* d = qobject_cast<diaInfoSkin*>(f))
        return d->labTitl;
    return qobject_cast<diaHelpSkin*>(f)->labTitl;
}

// The widget that took the last press: like the window system, moves and the release go to it
// until the button is let go.
QPointer<QWidget> grabbed;

// A mouse event as the window system delivers it: a press to the child under the pointer, from
// where Qt hands it up to the frame when the child does not take it.
void mouse(QWidget* f, QEvent::Type t, QPoint g, Qt::MouseButtons held = Qt::LeftButton)
{
    QWidget* target = f;
    if (t == QEvent::MouseButtonPress) {
        if (QWidget* c = f->childAt(f->mapFromGlobal(g)))
            target = c;
        grabbed = target;
    } else if (grabbed) {
        target = grabbed;
    }
    const Qt::MouseButton b = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(t, QPointF(target->mapFromGlobal(g)), QPointF(g), b, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
    if (t == QEvent::MouseButtonRelease)
        grabbed = nullptr;
}

// The offscreen test platform cannot raise top-level windows and says so on every try; a real
// desktop can. Drops exactly that notice and keeps every other warning for the check at cleanup.
void dropRaiseNotice()
{
    const QStringList all = zt::takeWarnings();
    for (const QString& m : all)
        if (m != "This plugin does not support raise()")
            qWarning("%s", qPrintable(m));
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<winMain> w;
    std::unique_ptr<KeyRec> host;

    QFrame* bar() { return w->fraMenu; }

    // Expected top left corner for a frame of w x h placed by (-1, -1) against the bar now.
    QPoint placed(int fw, int fh)
    {
        const QRect b = bar()->frameGeometry();
        return QPoint((1920 - fw) / 2, b.y() > 540 ? b.y() - fh : b.y() + b.height());
    }

private slots:
    void init()
    {
        w = zt::makeMain();
        host = std::make_unique<KeyRec>();
        host->setGeometry(0, 0, 1920, 1080);
        diaExitSkin::iM = 0;
        diaConfSkin::iM = 0;
        diaSkin::iM = 0;
    }

    void cleanup()
    {
        host.reset();
        w.reset();
        ZT_NO_WARNINGS();
    }

    // ---------------------------------------------------------------- as built

    void modalAsBuilt_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("barOnTop");
        QTest::newRow("quit, bar at the bottom") << int(Exit) << false;
        QTest::newRow("quit, bar at the top") << int(Exit) << true;
        QTest::newRow("settings choice, bar at the bottom") << int(Conf) << false;
        QTest::newRow("settings choice, bar at the top") << int(Conf) << true;
    }

    void modalAsBuilt()
    {
        QFETCH(int, kind);
        QFETCH(bool, barOnTop);
        if (barOnTop)
            bar()->move(bar()->x(), 1);
        const int fw = kind == Exit ? 300 : 360, fh = kind == Exit ? 150 : 170;
        auto* d = qobject_cast<QDialog*>(make(Kind(kind), w->winWind, bar(), "Quit / Save settings", fw, fh, -1, -1));
        QVERIFY(d);
        QVERIFY(!d->isVisible()); // the owner runs it
        QVERIFY(d->isModal());
        QVERIFY(d->isWindow());
        QCOMPARE(d->parentWidget(), w->winWind);
        QVERIFY(d->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(d->geometry(), QRect(placed(fw, fh), QSize(fw, fh)));
        if (!barOnTop) // against the bar's top edge
            QCOMPARE(d->geometry().bottom() + 1, bar()->y());
        QCOMPARE(d->minimumSize(), QSize(fw, fh));
        QCOMPARE(d->maximumSize(), QSize(fw, fh));

        QLabel* t = title(d);
        QCOMPARE(t->text(), QString("Quit / Save settings"));
        QCOMPARE(t->pos(), QPoint(0, 0));
        QCOMPARE(t->minimumSize(), QSize(fw, 30));
        QCOMPARE(t->styleSheet(), kind == Exit ? fStylTitl() : QString("font:bold;color:#ffffff;padding-left:10px;"));

        const auto crosses = d->findChildren<QToolButton*>();
        if (kind == Exit) {
            QCOMPARE(crosses.size(), 1);
            QCOMPARE(crosses.first()->geometry(), QRect(fw - 22, 7, 16, 16));
            QCOMPARE(crosses.first()->styleSheet(), fStylClos());
            QVERIFY(!crosses.first()->autoRepeat());
        } else {
            QVERIFY(crosses.isEmpty()); // no way out but a choice
        }

        const QString F = QApplication::font().family();
        const QString butt = "QPushButton {min-height:20px;max-height:20px;min-width:70px;max-width:90px;"
                             "background-color:#202020;color:#ffffff;border:1px solid #555555;border-radius:3px;"
                             "text-align:left;padding-left:2px;}QPushButton:hover {border-color:#0055aa;}"
                             "QPushButton:focus {color:#33ff33;border-color:#ffffff;}"
                             "QRadioButton:focus {outline:1px solid #33ff33;}";
        const QString want = kind == Exit
            ? "QDialog {font:normal 11px " + F + ";color:#ffffff;background-color:#000000;border:1px solid "
                  "#0055aa;border-radius:3px;}QLabel {font:bold 11px " + F + ";background-color:transparent;"
                  "color:#0055aa;border:1px solid #0055aa;border-radius:3px;text-align:left;padding-left:5px;}" + butt
            : "QDialog {font:normal 11px " + F + ";color:#ffffff;background-color:#151515;border:1px solid "
                  "#0055aa;border-radius:3px;}QLabel {font:bold 11px " + F + ";background-color:transparent;"
                  "color:#ffffff;border:1px solid #0055aa;border-radius:3px;text-align:left;padding-left:5px;}" + butt;
        QCOMPARE(d->styleSheet(), want);

        // Drawn: the inside in the dialog's colour, a blue border along the edges.
        d->show();
        const QImage img = d->grab().toImage();
        QCOMPARE(img.pixelColor(fw / 2, fh - 10).name(), QString(kind == Exit ? "#000000" : "#151515"));
        QCOMPARE(img.pixelColor(0, fh / 2).name(), QString("#0055aa"));
        QCOMPARE(img.pixelColor(fw / 2, fh - 1).name(), QString("#0055aa"));
        d->hide();

        // An explicit position is kept.
        QWidget* e = make(Kind(kind), w->winWind, bar(), "x", fw, fh, 30, 50);
        QCOMPARE(e->pos(), QPoint(30, 50));
        delete e;
        delete d;
    }

    void readingAsBuilt_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QRect>("geom");
        QTest::addColumn<int>("minH");
        QTest::addColumn<int>("maxH");
        // The help window: 740 wide, as tall as the screen above the bar (1080 - 40 - 1), at (1, 1).
        QTest::newRow("help") << int(Help) << QRect(1, 1, 740, 1039) << 236 << 1039;
        QTest::newRow("file info") << int(Info) << QRect(900, 400, 574, 308) << 164 << 308;
        QTest::newRow("file info, lower") << int(Info) << QRect(900, 400, 574, 200) << 164 << 308;
    }

    void readingAsBuilt()
    {
        QFETCH(int, kind);
        QFETCH(QRect, geom);
        QFETCH(int, minH);
        QFETCH(int, maxH);
        QCOMPARE(bar()->height(), 40);
        QWidget* f = make(Kind(kind), w->winWind, bar(), "Help  ·  Zelto 2.9.6", geom.width(), geom.height(),
                          geom.x(), geom.y());
        QVERIFY(!f->isVisible());
        QVERIFY(!f->isWindow());
        QCOMPARE(f->geometry(), geom);
        QCOMPARE(f->minimumWidth(), geom.width());
        QCOMPARE(f->maximumWidth(), geom.width());
        QCOMPARE(f->minimumHeight(), minH);
        QCOMPARE(f->maximumHeight(), maxH);
        QCOMPARE(f->styleSheet(), fStylFram());
        QCOMPARE(title(f)->styleSheet(), fStylTitl());
        QCOMPARE(title(f)->minimumSize(), QSize(geom.width(), 30));
        const auto crosses = f->findChildren<QToolButton*>();
        QCOMPARE(crosses.size(), 1);
        QCOMPARE(crosses.first()->geometry(), QRect(geom.width() - 22, 7, 16, 16));

        QFrame* top = kind == Info ? static_cast<diaInfoSkin*>(f)->fraSizT : static_cast<diaHelpSkin*>(f)->fraSizT;
        QFrame* bot = kind == Info ? static_cast<diaInfoSkin*>(f)->fraSizB : static_cast<diaHelpSkin*>(f)->fraSizB;
        const QString sBord = kind == Info ? static_cast<diaInfoSkin*>(f)->sStylBord : static_cast<diaHelpSkin*>(f)->sStylBord;
        QCOMPARE(sBord, QString("border:none;background-color:transparent;"));
        QCOMPARE(top->geometry(), QRect(0, 0, geom.width(), 5));
        QCOMPARE(bot->geometry(), QRect(0, geom.height() - 5, geom.width(), 5));
        for (QFrame* s : {top, bot}) {
            QCOMPARE(s->styleSheet(), sBord);
            QCOMPARE(s->frameShape(), QFrame::NoFrame);
            QCOMPARE(s->cursor().shape(), Qt::BitmapCursor); // the resize picture
            QVERIFY(!s->cursor().pixmap().isNull());
        }
        // Above the title bar, so that a press on the top rows reaches the window.
        QCOMPARE(f->childAt(100, 2), top);
    }

    void infoPlacedAgainstBar()
    {
        auto* f = new diaInfoSkin(w->winWind, bar(), "File info", 574, 308, -1, -1);
        QCOMPARE(f->pos(), placed(574, 308));
        QCOMPARE(QPoint(f->iX, f->iY), placed(574, 308));
    }

    // ---------------------------------------------------------------- closing

    void closing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("quit, Escape") << int(Exit) << true;
        QTest::newRow("quit, cross") << int(Exit) << false;
        QTest::newRow("file info, Escape") << int(Info) << true;
        QTest::newRow("file info, cross") << int(Info) << false;
        QTest::newRow("help, Escape") << int(Help) << true;
        QTest::newRow("help, cross") << int(Help) << false;
    }

    void closing()
    {
        QFETCH(int, kind);
        QFETCH(bool, byEscape);
        host->show();
        QWidget* f = make(Kind(kind), host.get(), bar(), "x", 400, 250, 100, 100);
        f->show();
        int calls = 0;
        bool visibleWhenTold = false;
        auto told = [&] {
            ++calls;
            visibleWhenTold = f->isVisible();
        };
        if (kind == Exit)
            connect(static_cast<diaExitSkin*>(f), &diaExitSkin::sClosed, told);
        else if (kind == Info)
            connect(static_cast<diaInfoSkin*>(f), &diaInfoSkin::sClosed, told);
        else
            connect(static_cast<diaHelpSkin*>(f), &diaHelpSkin::sClosed, told);
        if (byEscape)
            zt::key(f, Qt::Key_Escape);
        else
            f->findChild<QToolButton*>()->click();
        QCOMPARE(calls, 1);
        QVERIFY(visibleWhenTold); // the owner hears of it first
        QVERIFY(!f->isVisible());
        QVERIFY(host->got.isEmpty()); // Escape is the frame's own
    }

    void quitDialogEscapeEndsItsLoop()
    {
        auto* d = new diaExitSkin(w->winWind, bar(), "Quit / Save settings", 300, 150, -1, -1);
        auto* b = new QPushButton("Confirm", d);
        b->move(73, 110);
        QSignalSpy spy(d, &diaExitSkin::sClosed);
        {
            // Escape as the keyboard sends it, to the widget with the focus inside the dialog.
            zt::ModalAnswerer a(zt::ModalAnswerer::Kind::Escape);
            QCOMPARE(d->exec(), int(QDialog::Rejected));
            QVERIFY(a.seen.seen);
            QCOMPARE(a.seen.className, QString("diaExitSkin"));
        }
        QCOMPARE(spy.count(), 1);
        QVERIFY(!d->isVisible());
    }

    void settingsChoiceCannotBeEscaped()
    {
        host->show();
        auto* d = new diaConfSkin(host.get(), bar(), "Settings", 300, 150, -1, -1);
        auto* b = new QPushButton("General", d);
        b->move(10, 110);
        int clicks = 0;
        connect(b, &QPushButton::clicked, [&] { ++clicks; });
        d->show();
        zt::key(d, Qt::Key_Escape);
        QVERIFY(d->isVisible());
        QVERIFY(host->got.isEmpty()); // neither acted on nor handed on

        // A focused button still takes Return and Space itself.
        b->setFocus();
        zt::key(b, Qt::Key_Return);
        QCOMPARE(clicks, 1);
        QTest::keyClick(b, Qt::Key_Space);
        QCOMPARE(clicks, 2);
        QVERIFY(host->got.isEmpty());
        // Escape on the button goes up to the dialog, which ignores it.
        zt::key(b, Qt::Key_Escape);
        QVERIFY(d->isVisible());
        QVERIFY(host->got.isEmpty());
    }

    // ---------------------------------------------------------------- keys handed on

    void keysHandedOn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                  pad = Qt::KeypadModifier;
        // The settings choice keeps every key (see settingsChoiceKeepsTheKeys); the quit dialog
        // keeps Return and Enter (see returnConfirms).
        const char* names[] = {"quit", "settings choice", "file info", "help"};
        for (int k : {int(Exit), int(Info), int(Help)}) {
            const QByteArray n = QByteArray(names[k]) + ": ";
            QTest::newRow(n + "Down") << k << int(Qt::Key_Down) << none;
            QTest::newRow(n + "Ctrl+Q") << k << int(Qt::Key_Q) << ctrl;
            QTest::newRow(n + "Shift+Home") << k << int(Qt::Key_Home) << shift;
            QTest::newRow(n + "keypad 8") << k << int(Qt::Key_8) << pad;
            QTest::newRow(n + "Ctrl+Shift+End") << k << int(Qt::Key_End) << (ctrl | shift);
            if (k != Exit)
                QTest::newRow(n + "Return") << k << int(Qt::Key_Return) << none;
        }
        QTest::newRow("quit: Ctrl+Return") << int(Exit) << int(Qt::Key_Return) << ctrl;
    }

    void keysHandedOn()
    {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(int, mods);
        host->show();
        QWidget* f = make(Kind(kind), host.get(), bar(), "x", 300, 200, 10, 10);
        f->show();
        // As a keyboard sends it: with text and repeated; a clean copy arrives.
        QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods), "q", true, 3);
        QApplication::sendEvent(f, &e);
        QCOMPARE(host->got.size(), 1);
        const objKeyGot& g = host->got.first();
        QCOMPARE(g.key, key);
        QCOMPARE(int(g.mods), mods);
        QCOMPARE(g.text, QString());
        QCOMPARE(g.count, 1);
        QVERIFY(!g.rep);
        QVERIFY(f->isVisible());
    }

    // Opening a title file waits on the settings choice: no key opens another window over it
    // (quit, help, settings, a second file) or does anything else.
    void settingsChoiceKeepsTheKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier);
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << int(Qt::ControlModifier);
        QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier);
        QTest::newRow("keypad 8") << int(Qt::Key_8) << int(Qt::KeypadModifier);
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    }

    void settingsChoiceKeepsTheKeys()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        host->show();
        auto* d = new diaConfSkin(host.get(), bar(), "Settings", 300, 170, -1, -1);
        d->show();
        QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods), QString());
        QApplication::sendEvent(d, &e);
        QVERIFY(host->got.isEmpty());
        QVERIFY(d->isVisible());
    }

    // Return and Enter (the keypad's too) confirm a modal dialog with its default button, from
    // wherever the keyboard is in it; other modifiers do not.
    void returnConfirms_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("clicks");
        for (int k : {int(Exit), int(Conf)}) {
            const QByteArray n = k == Exit ? "quit: " : "settings choice: ";
            QTest::newRow(n + "Return") << k << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
            QTest::newRow(n + "keypad Enter") << k << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
            QTest::newRow(n + "Alt+Return") << k << int(Qt::Key_Return) << int(Qt::AltModifier) << 0;
        }
    }

    void returnConfirms()
    {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(int, clicks);
        host->show();
        auto* d = qobject_cast<QDialog*>(make(Kind(kind), host.get(), bar(), "x", 300, 170, -1, -1));
        auto* r = new QRadioButton("Don't save", d);
        r->move(10, 40);
        auto* ok = new QPushButton("Confirm", d);
        ok->move(73, 130);
        ok->setDefault(true);
        int n = 0;
        connect(ok, &QPushButton::clicked, [&] { ++n; });
        d->show();
        r->setFocus();
        // As the keyboard sends it: to the radio button, which leaves it to the dialog.
        QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods), QString());
        QApplication::sendEvent(r, &e);
        QCOMPARE(n, clicks);
        delete d;
    }

    void keysReachTheMainWindow()
    {
        // A key typed on the real help frame reaches the real main window's key map: Down steps.
        zt::load(w.get(), zt::writeFile("two.txt", "one\ntwo\n"));
        auto* f = new diaHelpSkin(w->winWind, bar(), "Help", 740, 1039, 1, 1);
        f->show();
        QCOMPARE(w->griText->currentRow(), 0);
        zt::key(f, Qt::Key_Down);
        QCOMPARE(w->griText->currentRow(), 1);
        QCOMPARE(w->objRow1.text, QString("one"));
    }

    // ---------------------------------------------------------------- dragging

    void halvedDrag_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("quit") << int(Exit);
        QTest::newRow("settings choice") << int(Conf);
    }

    void halvedDrag()
    {
        QFETCH(int, kind);
        auto* d = qobject_cast<QDialog*>(make(Kind(kind), w->winWind, bar(), "x", 300, 150, 100, 100));
        d->show();
        const QPoint g(200, 150);
        mouse(d, QEvent::MouseButtonPress, g);
        QCOMPARE(d->focusWidget(), d); // the press takes the keys
        const QList<QPair<QPoint, QPoint>> steps = {
            {{10, 5}, {100, 100}},  // first move: ignored
            {{20, 10}, {120, 110}}, // second: carries the first one's distance too
            {{30, 15}, {120, 110}},
            {{40, 20}, {140, 120}},
            {{-5000, 20}, {140, 120}},
            {{-5000, 20}, {1, 120}},     // stops 1 px from the left edge
            {{9000, 9000}, {1, 120}},
            {{9000, 9000}, {1619, 929}}, // far edges on 1919 and 1079
        };
        for (const auto& s : steps) {
            mouse(d, QEvent::MouseMove, g + s.first);
            QCOMPARE(d->pos(), s.second);
        }
        mouse(d, QEvent::MouseButtonRelease, g + steps.last().first);
        dropRaiseNotice();
    }

    void halvedDragCounterPerClass()
    {
        auto* a = new diaExitSkin(w->winWind, bar(), "a", 300, 150, 100, 100);
        auto* b = new diaExitSkin(w->winWind, bar(), "b", 300, 150, 600, 600);
        auto* c = new diaConfSkin(w->winWind, bar(), "c", 300, 150, 900, 300);
        auto* p = new diaSkin(w->winWind, bar(), "p", 300, 150, 300, 300);
        for (QWidget* f : std::initializer_list<QWidget*>{a, b, c, p})
            f->show();
        mouse(a, QEvent::MouseButtonPress, {200, 200});
        mouse(a, QEvent::MouseMove, {250, 250}); // quit dialogs' first move: ignored
        QCOMPARE(a->pos(), QPoint(100, 100));
        // Another class has its own count: its first move is ignored as well.
        mouse(c, QEvent::MouseButtonPress, {1000, 400});
        mouse(c, QEvent::MouseMove, {1010, 410});
        QCOMPARE(c->pos(), QPoint(900, 300));
        mouse(p, QEvent::MouseButtonPress, {400, 400});
        mouse(p, QEvent::MouseMove, {410, 410});
        QCOMPARE(p->pos(), QPoint(300, 300));
        // Every quit dialog shares the quit dialogs' count: b's first move is the class's second.
        mouse(b, QEvent::MouseButtonPress, {700, 700});
        mouse(b, QEvent::MouseMove, {710, 720});
        QCOMPARE(b->pos(), QPoint(610, 620));
        QCOMPARE(diaExitSkin::iM, 0);
        QCOMPARE(diaConfSkin::iM, 1);
        QCOMPARE(diaSkin::iM, 1);
        dropRaiseNotice();
    }

    void readingWindowDrag_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("file info") << int(Info);
        QTest::newRow("help") << int(Help);
    }

    void readingWindowDrag()
    {
        QFETCH(int, kind);
        QWidget* f = make(Kind(kind), w->winWind, bar(), "x", 574, 300, 500, 400);
        f->show();
        auto* later = new QFrame(w->winWind); // a later sibling lies above it
        later->show();
        const QPoint g(700, 550); // inside, away from the strips
        mouse(f, QEvent::MouseButtonPress, g);
        QCOMPARE(w->winWind->children().last(), later); // no raising on a press
        QVERIFY(f->focusWidget() != f);
        // Every move is acted on.
        mouse(f, QEvent::MouseMove, g + QPoint(10, 5));
        QCOMPARE(f->pos(), QPoint(510, 405));
        mouse(f, QEvent::MouseMove, g + QPoint(30, 15));
        QCOMPARE(f->pos(), QPoint(530, 415));
        // A move without a held button does nothing.
        mouse(f, QEvent::MouseMove, g + QPoint(60, 60), Qt::NoButton);
        QCOMPARE(f->pos(), QPoint(530, 415));
        mouse(f, QEvent::MouseMove, {-5000, -5000});
        QCOMPARE(f->pos(), QPoint(1, 1));
        mouse(f, QEvent::MouseMove, {9000, 9000});
        QCOMPARE(f->pos(), QPoint(1919 - 574, 1079 - 300));
        const QPoint kept = kind == Info ? QPoint(static_cast<diaInfoSkin*>(f)->iX, static_cast<diaInfoSkin*>(f)->iY)
                                         : QPoint(static_cast<diaHelpSkin*>(f)->iX, static_cast<diaHelpSkin*>(f)->iY);
        QCOMPARE(kept, f->pos());
        QCOMPARE(f->height(), 300);
    }

    // ---------------------------------------------------------------- stretching

    // A press at local row y, then a move by (7, dy): the strips stretch, elsewhere the window moves.
    void pressRows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("dy");
        QTest::addColumn<QRect>("expected");
        // Opened at (500, 400), 300 high: at the greatest height of the help window, so its strips
        // can only shrink it; the top strip is pulled down, the bottom strip up.
        const QRect moved(507, 410, 574, 300), movedUp(507, 390, 574, 300);
        const QRect topDown(500, 410, 574, 290), bottomUp(500, 400, 574, 290);
        for (int k = Info; k <= Help; ++k) {
            const QByteArray n = k == Info ? "file info: " : "help: ";
            QTest::newRow(n + "top row") << k << 0 << 10 << topDown;
            QTest::newRow(n + "row 5 counts as the top strip") << k << 5 << 10 << topDown;
            QTest::newRow(n + "row 6 drags") << k << 6 << 10 << moved;
            QTest::newRow(n + "middle drags") << k << 150 << 10 << moved;
            QTest::newRow(n + "6 rows above the bottom drags") << k << 300 - 6 << -10 << movedUp;
            QTest::newRow(n + "5 rows above the bottom stretches") << k << 300 - 5 << -10 << bottomUp;
            QTest::newRow(n + "last row") << k << 300 - 1 << -10 << bottomUp;
        }
    }

    void pressRows()
    {
        QFETCH(int, kind);
        QFETCH(int, y);
        QFETCH(int, dy);
        QFETCH(QRect, expected);
        QWidget* f = make(Kind(kind), w->winWind, bar(), "x", 574, 300, 500, 400);
        f->show();
        const QPoint g = f->mapToGlobal(QPoint(100, y));
        mouse(f, QEvent::MouseButtonPress, g);
        mouse(f, QEvent::MouseMove, g + QPoint(7, dy));
        QCOMPARE(f->geometry(), expected);
    }

    void helpTopStrip()
    {
        auto* f = new diaHelpSkin(w->winWind, bar(), "Help", 740, 1039, 1, 1);
        auto* tex = new QTextEdit(f);
        tex->setGeometry(5, 31, 734, 1039 - 35);
        f->fraSizB->raise();
        f->show();
        const int bottom = 1 + 1039;
        const QPoint g(300, 3);
        mouse(f, QEvent::MouseButtonPress, g);
        QVERIFY(f->bSizT);
        // Up: at its opening height already, it cannot grow.
        mouse(f, QEvent::MouseMove, g + QPoint(0, -1));
        QCOMPARE(f->geometry(), QRect(1, 1, 740, 1039));
        // Down: shrinks from the top, the bottom edge stays.
        const QList<QPair<int, int>> steps = {
            {101, 940}, // pointer y now, height expected
            {501, 540},
            {804, 237},
            {805, 236}, // the smallest height
            {806, 236}, // one more pixel: nothing
            {900, 236},
        };
        for (const auto& s : steps) {
            mouse(f, QEvent::MouseMove, QPoint(300, s.first));
            QCOMPARE(f->iH, s.second);
            QCOMPARE(f->height(), s.second);
            QCOMPARE(f->iY + f->iH, bottom);
            QCOMPARE(f->y(), f->iY);
            QCOMPARE(tex->height(), s.second - 33);
            QCOMPARE(tex->width(), 734);
            QCOMPARE(f->fraSizB->geometry(), QRect(0, s.second - 5, 740, 5));
        }
        // The bottom strip lies above the text view, where the next press finds it.
        QCOMPARE(f->childAt(300, 236 - 2), f->fraSizB);
        mouse(f, QEvent::MouseButtonRelease, QPoint(300, 900));

        // Back up from the new top edge: it grows again up to the opening height and no further.
        const QPoint t(300, f->iY + 2);
        mouse(f, QEvent::MouseButtonPress, t);
        mouse(f, QEvent::MouseMove, t + QPoint(0, -500));
        QCOMPARE(f->iH, 736);
        QCOMPARE(f->iY + f->iH, bottom);
        mouse(f, QEvent::MouseMove, QPoint(300, 3));
        QCOMPARE(f->geometry(), QRect(1, 1, 740, 1039));
        mouse(f, QEvent::MouseMove, QPoint(300, 0)); // one pixel too high: dropped whole
        QCOMPARE(f->geometry(), QRect(1, 1, 740, 1039));
    }

    void infoBottomStrip()
    {
        auto* f = new diaInfoSkin(w->winWind, bar(), "File info", 574, 200, 600, 300);
        auto* tab = new QTableWidget(15, 2, f);
        tab->setGeometry(2, 32, 570, 200 - 35);
        tab->stackUnder(f->fraSizB);
        f->show();
        QPoint g = f->mapToGlobal(QPoint(200, 198));
        mouse(f, QEvent::MouseButtonPress, g);
        QVERIFY(f->bSizB);
        QVERIFY(!f->bSizT);
        const QList<QPair<int, int>> steps = {
            {50, 250},  // pointer below the press by, height expected
            {108, 308}, // the greatest height
            {109, 308}, // stops there
            {300, 308},
            {292, 300}, // back up: shrinks
            {156, 164}, // the smallest height
            {155, 164},
            {-200, 164},
        };
        for (const auto& s : steps) {
            mouse(f, QEvent::MouseMove, g + QPoint(0, s.first));
            QCOMPARE(f->iH, s.second);
            QCOMPARE(f->geometry(), QRect(600, 300, 574, s.second));
            QCOMPARE(tab->height(), s.second - 33);
            QCOMPARE(tab->width(), 570);
            QCOMPARE(f->fraSizB->geometry(), QRect(0, s.second - 5, 574, 5));
        }
        // Each move is measured from the last one: a step that would pass the limit is dropped whole.
        mouse(f, QEvent::MouseButtonRelease, g);
        g = f->mapToGlobal(QPoint(200, f->iH - 2));
        mouse(f, QEvent::MouseButtonPress, g);
        mouse(f, QEvent::MouseMove, g + QPoint(0, 140));
        QCOMPARE(f->iH, 304);
        mouse(f, QEvent::MouseMove, g + QPoint(0, 150)); // 314: dropped
        QCOMPARE(f->iH, 304);
        mouse(f, QEvent::MouseMove, g + QPoint(0, 154)); // 4 px below the last move: 308
        QCOMPARE(f->iH, 308);
    }

    void infoStaysOnScreen()
    {
        // Low on the screen: growing at the bottom pushes the window up instead of off the screen.
        auto* f = new diaInfoSkin(w->winWind, bar(), "File info", 574, 164, 600, 900);
        f->show();
        const QPoint g = f->mapToGlobal(QPoint(200, 162));
        mouse(f, QEvent::MouseButtonPress, g);
        mouse(f, QEvent::MouseMove, g + QPoint(0, 100));
        QCOMPARE(f->iH, 264);
        QCOMPARE(f->iY, 1079 - 264);
        QCOMPARE(f->geometry(), QRect(600, 1079 - 264, 574, 264));
        // High on the screen: the top strip pulled up stops the top edge at 1.
        auto* h = new diaInfoSkin(w->winWind, bar(), "File info", 574, 164, 600, 20);
        h->show();
        const QPoint t = h->mapToGlobal(QPoint(200, 2));
        mouse(h, QEvent::MouseButtonPress, t);
        mouse(h, QEvent::MouseMove, t + QPoint(0, -50));
        QCOMPARE(h->geometry(), QRect(600, 1, 574, 214));
    }

    void infoOpeningHeightOutsideLimits()
    {
        // The file info window of a SubRip file opens 18 px taller than 308: it keeps that height.
        auto* f = new diaInfoSkin(w->winWind, bar(), "File info", 574, 326, 600, 300);
        QCOMPARE(f->geometry(), QRect(600, 300, 574, 326));
        QCOMPARE(f->fraSizB->geometry(), QRect(0, 321, 574, 5));
        // Below a small grid frame it opens lower than 164.
        auto* s = new diaInfoSkin(w->winWind, bar(), "File info", 574, 120, 600, 300);
        QCOMPARE(s->geometry(), QRect(600, 300, 574, 120));
    }
};

ZELTO_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
