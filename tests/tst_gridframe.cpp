// The grid frame and its table: stretching, dragging with the control bar bound or free, the go-to
// and find dialogs, F3, flags by "!", and keys handed on to the main window.

#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidgetItem>

#include "Zelto_diaButt.h"
#include "Zelto_diaGrid.h"
#include "Zelto_diaSkin.h"
#include "zelto_test.h"

namespace {

using zt::objKeyGot;

using Kind = zt::ModalAnswerer::Kind;

// Seven rows: the start row, five titles (row 3 edited), the end row. The time columns hold
// times even where they are hidden, so that hidden text is there to be (not) found.
const char* const kRows[7][7] = {
    {"", "00:00:00,000", "00:00:00,000", "", "", "", ""},
    {"", "00:00:01,000", "00:00:02,000", "Hello <i>World</i>", "second line", "", ""},
    {"", "00:00:03,000", "00:00:04,000", "ALPHA beta", "", "", ""},
    {"E", "00:00:05,000", "00:00:06,000", "alpha again", "alpha too", "", ""},
    {"", "00:00:07,000", "00:00:08,000", "nothing", "Alpha in line two", "", ""},
    {"", "00:00:09,000", "00:00:10,000", "last title", "", "", "hidden Zeta"},
    {"", "99:99:99,999", "99:99:99,999", "", "", "", ""},
};

const int kW = 1918; // the frame's opening width: the screen less 2 px
const int kH = 160;

// A grid frame built on a real main window the way the main window builds its own.
struct Fix {
    std::unique_ptr<winMain> w;
    diaGridSkin* fra = nullptr;
    diaGridC* tab = nullptr;
    QList<butToolC*> but;
    menuSkin* bar() const { return w->fraMenu; }
};

std::unique_ptr<Fix> makeFix(bool srt = false, int pW = 1000, int rows = 7)
{
    auto f = std::make_unique<Fix>();
    f->w = zt::makeMain();
    winMain* w = f->w.get();
    // The bar where a drag to the bottom leaves it, 1 px above the screen's edge (the built-in
    // settings put it on the edge); the frame is placed against it.
    w->fraMenu->iY = 1039;
    w->fraMenu->move(w->fraMenu->iX, w->fraMenu->iY);
    f->fra = new diaGridSkin(w->winWind, w->fraMenu, "Grid", kW, kH);
    f->fra->fWorkLang(w->gLangCode, w->gLangText);
    auto* butTest = new QPushButton("x-y", f->fra); // not a tool button: never moved
    butTest->setGeometry(0, 0, 60, 30);
    butTest->hide();

    diaGridC* t = f->tab = new diaGridC(f->fra, w->winWind, w->fraMenu);
    t->stackUnder(f->fra->fraSizL);
    t->setColumnCount(7);
    t->setGeometry(2, 31, kW - 81, 7 * 18 + 2);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->fWorkLang(w->gLangCode, w->gLangText);
    t->setRowCount(7);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            auto* it = new QTableWidgetItem(QString::fromUtf8(kRows[r][c]));
            it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            t->setItem(r, c, it);
        }
    t->item(3, 0)->setIcon(QIcon(":/Imag/Zelto_edit.png"));

    const char* icons[8] = {"info_enab", "save_disa", "edit_enab", "undo_disa",
                            "goto_enab", "find_enab", "clea", "link_none"};
    for (int i = 0; i < 8; ++i) {
        auto* b = new butToolC(f->fra, QPixmap(QString(":/Imag/Zelto_%1.png").arg(icons[i])), "Mtip", false);
        b->move(i % 2 == 0 ? kW - 69 : kW - 39, 36 + 30 * (i / 2));
        f->but << b;
    }

    // Laid out as after reading: two text columns of 300 and 200 px, time columns when SubRip.
    for (int c = 0; c < 7; ++c)
        t->setColumnWidth(c, 0);
    t->setColumnWidth(0, 20);
    t->setColumnWidth(1, srt ? 90 : 0);
    t->setColumnWidth(2, srt ? 90 : 0);
    f->fra->iWid3 = 300;
    f->fra->iWid4 = 200;
    f->fra->nColo = 2;
    f->fra->show();
    f->fra->fGridSizeInit(pW, rows, 0);
    t->setCurrentCell(5, 0);
    zt::takeWarnings();
    return f;
}

void mouse(QWidget* on, QEvent::Type t, QPoint g)
{
    const bool move = t == QEvent::MouseMove;
    QMouseEvent e(t, QPointF(on->mapFromGlobal(g)), QPointF(g), move ? Qt::NoButton : Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &e);
}

// Presses on `on` at its local point and moves the pointer by `by`; the frame gets what the child
// does not take, as with a real pointer.
void drag(QWidget* on, QPoint local, QPoint by)
{
    const QPoint g = on->mapToGlobal(local);
    mouse(on, QEvent::MouseButtonPress, g);
    mouse(on, QEvent::MouseMove, g + by);
    mouse(on, QEvent::MouseButtonRelease, g + by);
}

// The bar centred on the grid, directly above or below it.
void checkBar(const Fix& f, bool below)
{
    const QRect g = f.fra->geometry();
    const QRect b = f.bar()->geometry();
    QCOMPARE(b.x(), g.x() + (g.width() - b.width()) / 2);
    QCOMPARE(b.y(), below ? g.bottom() + 1 : g.y() - b.height());
    QCOMPARE(f.bar()->iX, b.x());
    QCOMPARE(f.bar()->iY, b.y());
}

// Records the key presses that reach the central widget, and lets them travel on.
class KeyRec : public QObject {
public:
    QList<objKeyGot> got;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            got << objKeyGot{k->key(), k->modifiers(), k->text(), k->count(), k->isAutoRepeat()};
        }
        return false;
    }
};

// A display frame away from every edge, keeping its place.
void freeFrame(winMain* w)
{
    w->gConf = 2;
    w->fRowsDimH(400);
    w->fraRows->iX = 500;
    w->fraRows->iY = 500;
    w->fRowsFram();
}

void sendKey(QWidget* to, int k, Qt::KeyboardModifiers m)
{
    // Text, repeat and count that the copy handed on must not carry.
    QKeyEvent e(QEvent::KeyPress, k, m, "z", true, 3);
    QApplication::sendEvent(to, &e);
}

} // namespace

class TestGridFrame : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ZT_NO_WARNINGS(); }

    void sizing()
    {
        auto f = makeFix(true, 1000, 20);
        diaGridSkin* g = f->fra;
        diaGridC* t = f->tab;
        // After reading: centred, 1000 wide, the table and columns laid out, buttons at the edge.
        QCOMPARE(g->geometry(), QRect((1919 - 1000) / 2, 1039 - kH, 1000, kH));
        QCOMPARE(g->maximumHeight(), 322);
        QCOMPARE(t->size(), QSize(919, kH - 33));
        QCOMPARE(t->columnWidth(3), 300);
        QCOMPARE(t->columnWidth(4), 200);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(f->but[i]->pos(), QPoint(i % 2 == 0 ? 931 : 961, 36 + 30 * (i / 2)));
        checkBar(*f, true);

        // Below 500 px or beyond the opening width, from either side: nothing changes.
        const int x0 = g->x();
        const int right = x0 + 1000;
        for (auto [left, px] : {std::pair{false, x0 + 499}, {false, x0 + kW + 1}, {true, right - 499},
                                {true, right - kW - 1}}) {
            g->fGridSizeHori(left, px);
            QCOMPARE(g->geometry(), QRect(x0, 1039 - kH, 1000, kH));
            QCOMPARE(t->width(), 919);
        }

        // Widening by the right strip (the edge goes to the pointer): text columns grow in
        // proportion, mark and time columns stay.
        QSignalSpy moved(g, &diaGridSkin::sMoved);
        drag(g->fraSizR, QPoint(2, 80), QPoint(403, 0));
        QCOMPARE(g->geometry(), QRect(x0, 1039 - kH, 1400, kH));
        QCOMPARE(g->iW, 1400);
        QCOMPARE(t->width(), 1319);
        QCOMPARE(t->columnWidth(3), int(1319 * (300.0 / 919)));
        QCOMPARE(t->columnWidth(4), int(1319 * (200.0 / 919)));
        QCOMPARE(t->columnWidth(0), 20);
        QCOMPARE(t->columnWidth(1), 90);
        QCOMPARE(t->columnWidth(2), 90);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(f->but[i]->pos(), QPoint(i % 2 == 0 ? 1331 : 1361, 36 + 30 * (i / 2)));
        QCOMPARE(g->fraSizR->geometry(), QRect(1395, 0, 5, kH));
        QCOMPARE(g->labTitl->width(), 1400);
        QVERIFY(!moved.isEmpty());
        checkBar(*f, true);

        // Widening by the left strip keeps the right edge.
        drag(g->fraSizL, QPoint(0, 80), QPoint(-100, 0));
        QCOMPARE(g->geometry(), QRect(x0 - 100, 1039 - kH, 1500, kH));
        QCOMPARE(t->columnWidth(3), int(1419 * (300.0 / 919)));
        checkBar(*f, true);

        // Higher by the top strip while bound to the bar below: the bottom edge stays on the bar.
        drag(g->fraSizT, QPoint(300, 2), QPoint(0, -30));
        QCOMPARE(g->geometry(), QRect(x0 - 100, 1039 - 190, 1500, 190));
        QCOMPARE(t->height(), 157);
        QCOMPARE(g->fraSizB->geometry(), QRect(0, 185, 1500, 5));
        checkBar(*f, true);
    }

    void dragAndBind()
    {
        auto f = makeFix();
        diaGridSkin* g = f->fra;
        QVERIFY(g->bLink);
        // From the title bar: the grid moves, the bar follows above it in the upper half and
        // below it in the lower half; a bound grid keeps 40 px free above and below.
        struct Step {
            QPoint by;
            QPoint to;
            bool below;
        };
        const int x0 = g->x();
        const Step steps[] = {
            {{0, -500}, {x0, 379}, false},   // centre 459: upper half
            {{0, 200}, {x0, 579}, true},     // centre 659: lower half
            {{30, -2000}, {x0 + 30, 41}, false},
            {{5000, 3000}, {1919 - 1000, 1079 - kH - 40}, true},
            {{-5000, -400}, {1, 479}, true},
        };
        for (const Step& s : steps) {
            drag(g->labTitl, QPoint(300, 15), s.by);
            QCOMPARE(g->pos(), s.to);
            QCOMPARE(QPoint(g->iX, g->iY), s.to);
            checkBar(*f, s.below);
        }

        // Unbound: both flags clear, the grid reaches the screen edges and the bar stays.
        g->fGridLink();
        QVERIFY(!g->bLink);
        QVERIFY(!f->bar()->bLink);
        const QRect barAt = f->bar()->geometry();
        drag(g->labTitl, QPoint(300, 15), QPoint(0, -2000));
        QCOMPARE(g->pos(), QPoint(1, 1));
        drag(g->labTitl, QPoint(300, 15), QPoint(200, 3000));
        QCOMPARE(g->pos(), QPoint(201, 1079 - kH));
        drag(g->labTitl, QPoint(300, 15), QPoint(0, -700));
        QCOMPARE(f->bar()->geometry(), barAt);

        // Bound again: both flags set and the bar jumps to the grid.
        g->fGridLink();
        QVERIFY(g->bLink);
        QVERIFY(f->bar()->bLink);
        checkBar(*f, false);
    }

    // After a file opens, the bar takes the grid's binding, also when no settings file said so
    // ("Current settings"), and the width it takes for the file keeps it on the screen, even where
    // a settings file put it close to the right edge while it was narrower.
    void barAfterOpening_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("conf"); // the title file's own settings, none when empty
        QTest::addColumn<bool>("link");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("x");
        QTest::newRow("current settings") << "cur.txt" << QByteArray() << true << 376 << (1920 - 376) / 2;
        QTest::newRow("file settings, bar at 1684") << "near.txt" << QByteArray("Menu-W=236\nMenu-X=1684\nMenuLink=false\n")
                                                    << false << 376 << 1920 - 376;
        QTest::newRow("file settings, bound, bar at 1684")
            << "bound.txt" << QByteArray("Menu-W=236\nMenu-X=1684\nMenuLink=true\n") << true << 376 << 1920 - 376;
        QTest::newRow("file settings, SubRip, bar at 1300")
            << "near.srt" << QByteArray("Menu-W=236\nMenu-X=1300\nMenuLink=false\n") << false << 778 << 1920 - 778;
        QTest::newRow("file settings, bar at 200") << "left.txt" << QByteArray("Menu-W=236\nMenu-X=200\nMenuLink=false\n")
                                                   << false << 376 << 200;
    }
    void barAfterOpening()
    {
        QFETCH(QString, title);
        QFETCH(QByteArray, conf);
        QFETCH(bool, link);
        QFETCH(int, width);
        QFETCH(int, x);
        auto w = zt::makeMain();
        const QByteArray text = title.endsWith(".srt")
            ? QByteArray("1\n00:00:01,000 --> 00:00:02,000\none\n\n2\n00:00:03,000 --> 00:00:04,000\ntwo\n\n")
            : QByteArray("one\\uno\ntwo\\dos\n");
        const QString path = zt::writeFile(title, text);
        if (!conf.isEmpty())
            zt::writeFile(QFileInfo(title).completeBaseName() + ".cfg", conf);
        zt::load(w.get(), path);
        QCOMPARE(w->gConf, conf.isEmpty() ? 0 : 2);
        menuSkin* bar = w->fraMenu;
        QCOMPARE(w->diaGrid->bLink, link);
        QCOMPARE(bar->bLink, link);
        QCOMPARE(bar->iW, width);
        QCOMPARE(bar->iX, x);
        QCOMPARE(bar->geometry(), QRect(bar->iX, bar->iY, bar->iW, bar->iH));

        // Pressed on its background and moved: a bound bar stays with the grid, a free one moves.
        const QRect before = bar->geometry();
        drag(bar, QPoint(3, 20), QPoint(-100, -300));
        if (link)
            QCOMPARE(bar->geometry(), before);
        else
            QCOMPARE(bar->geometry(), before.translated(-100, -300));
    }

    void gotoLine_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row"); // -1: the dialog stays open and is cancelled
        QTest::newRow("0") << "0" << -1;
        QTest::newRow("letter") << "a" << -1;
        QTest::newRow("above the titles") << "6" << -1;
        QTest::newRow("first title") << "1" << 1;
        QTest::newRow("last title") << "5" << 5;
    }

    void gotoLine()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        auto f = makeFix();
        diaGridC* t = f->tab;
        // A dialog that stays open is answered a second time, with Cancel.
        zt::ModalAnswerer typer(Kind::TypeReturn, typed);
        std::unique_ptr<zt::ModalAnswerer> cancel;
        QTimer later;
        later.setInterval(2);
        connect(&later, &QTimer::timeout, [&] {
            if (typer.seen.seen && !cancel)
                cancel = std::make_unique<zt::ModalAnswerer>(Kind::ClickText, "Cancel");
        });
        later.start();
        zt::key(t, Qt::Key_G, Qt::ControlModifier);

        const zt::ModalSeen& s = typer.seen;
        QVERIFY(s.seen);
        QCOMPARE(s.size, QSize(145, 65));
        QCOMPARE(s.pos, QPoint(f->fra->x() + f->fra->width() - 145 - 79, f->fra->y() + 2));
        QCOMPARE(s.labels, QStringList{QString::fromUtf8("1 → 5")});
        QCOMPARE(s.buttons, (QStringList{"Go to...", "Cancel"}));
        if (row < 0) {
            QVERIFY2(cancel && cancel->seen.seen, "the dialog closed on a wrong number");
            QCOMPARE(t->currentRow(), 5);
            QCOMPARE(t->currentColumn(), 0);
        } else {
            QVERIFY(!cancel || !cancel->seen.seen);
            QCOMPARE(t->currentRow(), row);
            QCOMPARE(t->currentColumn(), 3);
        }
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(t->window()->focusWidget(), t);
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("srt");
        QTest::addColumn<int>("row"); // -1: not found
        QTest::addColumn<int>("col");
        QTest::newRow("capitals") << "alpha" << false << 2 << 3;
        QTest::newRow("tags are text") << "<I>WORLD" << false << 1 << 3;
        QTest::newRow("second line") << "in line TWO" << false << 4 << 4;
        QTest::newRow("hidden text column") << "zeta" << false << -1 << -1;
        QTest::newRow("hidden time columns") << "00:00:03" << false << -1 << -1;
        QTest::newRow("time column") << "00:00:03" << true << 2 << 1;
        QTest::newRow("start row") << "00:00:00,000" << true << 0 << 1;
        QTest::newRow("end row") << "99:" << true << 6 << 1;
    }

    void find()
    {
        QFETCH(QString, text);
        QFETCH(bool, srt);
        QFETCH(int, row);
        QFETCH(int, col);
        auto f = makeFix(srt);
        diaGridC* t = f->tab;
        // Return answers the find dialog and, when nothing is found, the message after it.
        zt::ModalAnswerer a(Kind::TypeReturn, text);
        zt::key(t, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(a.all.size(), row < 0 ? 2 : 1);
        QCOMPARE(t->gFindText, text);
        if (row < 0) {
            QCOMPARE(a.all[1].labels, QStringList{"End of file reached."});
            QCOMPARE(a.all[1].buttons, QStringList{"OK"});
            QCOMPARE(t->currentRow(), 5);
            QCOMPARE(t->gFindFrom, 0);
        } else {
            QCOMPARE(t->currentRow(), row);
            QCOMPARE(t->currentColumn(), col);
            QCOMPARE(t->gFindFrom, row + 1);
        }
    }

    void findNext()
    {
        auto f = makeFix();
        diaGridC* t = f->tab;
        {
            // Before any search F3 does nothing, not even a message, and is not handed on.
            KeyRec rec;
            f->w->winWind->installEventFilter(&rec);
            zt::ModalAnswerer none(Kind::Escape);
            zt::key(t, Qt::Key_F3);
            QTest::qWait(30);
            QVERIFY(!none.seen.seen);
            QVERIFY(rec.got.isEmpty());
            QCOMPARE(t->currentRow(), 5);
        }
        {
            zt::ModalAnswerer a(Kind::TypeReturn, "Alpha");
            zt::key(t, Qt::Key_F, Qt::ControlModifier);
            const zt::ModalSeen& s = a.seen;
            QCOMPARE(s.size, QSize(195, 65));
            QCOMPARE(s.pos, QPoint(f->fra->x() + f->fra->width() - 195 - 79, f->fra->y() + 2));
            QCOMPARE(s.labels, QStringList{QString::fromUtf8("F3 → next")});
            QCOMPARE(s.buttons, (QStringList{"Find...", "Cancel"}));
            QCOMPARE(QPoint(t->currentColumn(), t->currentRow()), QPoint(3, 2));
        }
        // The next row with a match; a second match in the same row is skipped.
        zt::key(t, Qt::Key_F3);
        QCOMPARE(QPoint(t->currentColumn(), t->currentRow()), QPoint(3, 3));
        zt::key(t, Qt::Key_F3);
        QCOMPARE(QPoint(t->currentColumn(), t->currentRow()), QPoint(4, 4));
        QCOMPARE(t->gFindFrom, 5);
        // At the end the message, again and again, and the search row stays.
        for (int i = 0; i < 2; ++i) {
            zt::ModalAnswerer ok(Kind::ClickText, "OK");
            zt::key(t, Qt::Key_F3);
            QVERIFY(ok.seen.seen);
            QCOMPARE(ok.seen.labels, QStringList{"End of file reached."});
            QCOMPARE(t->gFindFrom, 5);
            QCOMPARE(t->currentRow(), 4);
        }
        // Cancel keeps the last search.
        {
            zt::ModalAnswerer canc(Kind::ClickText, "Cancel");
            zt::key(t, Qt::Key_F, Qt::ControlModifier);
            QVERIFY(canc.seen.seen);
            QCOMPARE(t->gFindText, QString("Alpha"));
            QCOMPARE(t->gFindFrom, 5);
        }
    }

    void flag_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("mark"); // column 0 after one "!"
        QTest::newRow("title row") << 2 << int(Qt::NoModifier) << "I";
        QTest::newRow("start row") << 0 << int(Qt::NoModifier) << "";
        QTest::newRow("end row") << 6 << int(Qt::NoModifier) << "";
        QTest::newRow("edited row") << 3 << int(Qt::NoModifier) << "IE";
        // "!" as typed on US, UK and German keyboards: Shift+1.
        QTest::newRow("with Shift") << 2 << int(Qt::ShiftModifier) << "I";
        QTest::newRow("with Control") << 2 << int(Qt::ControlModifier) << "";
    }

    void flag()
    {
        QFETCH(int, row);
        QFETCH(int, mods);
        QFETCH(QString, mark);
        auto f = makeFix();
        diaGridC* t = f->tab;
        KeyRec rec;
        f->w->winWind->installEventFilter(&rec);
        t->setCurrentCell(row, 3);
        const bool icon = !t->item(row, 0)->icon().isNull();

        zt::key(t, Qt::Key_Exclam, Qt::KeyboardModifiers(mods), "!");
        QCOMPARE(t->item(row, 0)->text(), mark);
        QCOMPARE(!t->item(row, 0)->icon().isNull(), mark == "I" || icon);
        QCOMPARE(rec.got.size(), mods == Qt::ControlModifier ? 1 : 0);
        if (mark == "IE") {
            // Again: the flag goes, the edit mark stays.
            zt::key(t, Qt::Key_Exclam, Qt::NoModifier, "!");
            QCOMPARE(t->item(row, 0)->text(), QString("E"));
            QCOMPARE(t->item(row, 0)->icon().pixmap(16, 16).toImage(),
                     QIcon(":/Imag/Zelto_edit.png").pixmap(16, 16).toImage());
            return;
        }
        if (mark != "I")
            return;
        // Again: a new empty cell, no icon.
        zt::key(t, Qt::Key_Exclam, Qt::NoModifier, "!");
        QCOMPARE(t->item(row, 0)->text(), QString());
        QVERIFY(t->item(row, 0)->icon().isNull());
        QCOMPARE(t->item(row, 0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }

    void keysHandedOn_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QPoint>("moved"); // how the display frame moves in the main window
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                  alt = Qt::AltModifier, pad = Qt::KeypadModifier;
        QTest::newRow("End") << int(Qt::Key_End) << none << QPoint(1, 0);
        QTest::newRow("Shift+End") << int(Qt::Key_End) << shift << QPoint(5, 0);
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << none << QPoint(0, 1);
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << ctrl << QPoint(1, 0);
        QTest::newRow("keypad 1") << int(Qt::Key_1) << pad << QPoint(1, 0);
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << ctrl << QPoint();
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << QPoint();
        QTest::newRow("Ctrl+Shift+F") << int(Qt::Key_F) << (ctrl | shift) << QPoint();
        QTest::newRow("Ctrl+keypad G") << int(Qt::Key_G) << (ctrl | pad) << QPoint();
        QTest::newRow("Shift+F3") << int(Qt::Key_F3) << shift << QPoint();
        QTest::newRow("Alt+!") << int(Qt::Key_Exclam) << alt << QPoint();
    }

    void keysHandedOn()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QPoint, moved);
        auto f = makeFix();
        diaGridC* t = f->tab;
        t->gFindText = "alpha"; // F3 would search
        freeFrame(f->w.get());
        const QPoint before = f->w->fraRows->pos();
        KeyRec rec;
        f->w->winWind->installEventFilter(&rec);
        t->setCurrentCell(2, 3);
        zt::ModalAnswerer none(Kind::Escape);

        sendKey(t, key, Qt::KeyboardModifiers(mods));
        QCOMPARE(rec.got.size(), 1);
        QCOMPARE(rec.got[0].key, key);
        QCOMPARE(rec.got[0].mods, Qt::KeyboardModifiers(mods));
        QCOMPARE(rec.got[0].text, QString());
        QCOMPARE(rec.got[0].count, 1);
        QVERIFY(!rec.got[0].rep);
        QCOMPARE(f->w->fraRows->pos(), before + moved);
        // The table did not act on it.
        QCOMPARE(QPoint(t->currentColumn(), t->currentRow()), QPoint(3, 2));
        QCOMPARE(t->item(2, 0)->text(), QString());
        QVERIFY(!none.seen.seen);
    }
};

ZELTO_TEST_MAIN(TestGridFrame)
#include "tst_gridframe.moc"
