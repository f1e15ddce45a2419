// Settings files: the key rules of the reader, the built-in defaults, and the writer's format read
// back by the reader.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "zelto_test.h"

namespace {

// Reads `text` as the settings of a title file t.txt in the working folder.
void readConf(winMain* w, const QByteArray& text, int conf = 2)
{
    w->gFile = zt::workDir() + "/t.txt";
    zt::writeFile(conf == 2 ? "t.cfg" : "general.cfg", text);
    if (conf == 1)
        QFile::copy(zt::workDir() + "/general.cfg", w->gHome + "zelto.cfg");
    w->gConf = conf;
    w->fConfRead();
    if (conf == 1)
        QFile::remove(w->gHome + "zelto.cfg");
}

// The same, answering what the reading tells: the text of each message shown.
QStringList readConfTold(winMain* w, const QByteArray& text, int conf = 2)
{
    zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
    readConf(w, text, conf);
    QStringList told;
    for (const zt::ModalSeen& m : ok.all) {
        QStringList labels = m.labels;
        labels.removeAll(QString());
        told << labels.join('\n');
    }
    return told;
}

// The keys a message about adjusted settings names (the lines after its heading and path).
QStringList toldKeys(const QString& told)
{
    QStringList keys;
    const QStringList lines = told.split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i)
        keys << lines.at(i).split(", ");
    return keys;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the settings in force, answering "Settings saved.".
QStringList writeConf(winMain* w, int conf)
{
    zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
    w->gConf = conf;
    w->fConfWrit();
    QStringList labels;
    for (const zt::ModalSeen& m : ok.all)
        labels << m.labels;
    return labels;
}

// Expected positions along one side of the screen: a number, or one of these.
constexpr int kCent = -1;  // centred: (screen − panel) / 2
constexpr int kFar = -2;   // against the far edge: screen − panel
constexpr int kLink = -3;  // centred on the grid frame it is bound to
constexpr int kAny = -4;   // not checked

int place(int want, int screen, int panel)
{
    return want == kCent ? (screen - panel) / 2 : want == kFar ? screen - panel : want;
}

} // namespace

class TestConf : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        QFile::remove(zt::homeDir() + "/.zelto/zelto.cfg");
        // The offscreen platform cannot size the test key's top-level message box and says so.
        const QStringList rest = zt::takeWarningsButSizeHints();
        QVERIFY2(rest.isEmpty(), qPrintable(rest.join('\n')));
    }

    void keyRules()
    {
        auto w = zt::makeMain();
        w->gRowsColo = "#abcdef";
        readConfTold(w.get(), "Row1Heig=150\nRow1Spac=-21\nRows-W=99\nRow3Widt=-1\n"
                          "Row2TextColo=red\nRow3TextColo=#12345\nRow4TextColo=#zzzzzz\n"
                          "Row0FontName=?\nGridFontFami=?\nrow2show=false\nLang=2\n"
                          "Row0Heig=40      ' a comment, with = and ' in it\nRow1FontName=A=B\n"
                          "Row1Rota=1.5\nRow2Rota=2\nRow3Heig=abc\nRow2FontSize=0\nRow1FontWeig=75\n"
                          "  \t\nthis line has no key\nRow4Spac=9\n");
        QCOMPARE(w->objRow1.heig, 30);
        QCOMPARE(w->objRow1.savH, 30);
        QCOMPARE(w->objRow1.spac, 0);
        QCOMPARE(w->objRow1.savS, 0);
        QCOMPARE(w->fraRows->iW, 1918);
        QCOMPARE(w->objRow3.widt, 1918);
        QCOMPARE(w->objRow2.colF, QColor("#abcdef"));
        QCOMPARE(w->objRow3.colF, QColor("#abcdef"));
        QCOMPARE(w->objRow4.colF, QColor("#abcdef"));  // names no colour
        QCOMPARE(w->objRow0.font.family(), w->gSystFontFami);
        QCOMPARE(w->gGridFont.family(), w->gSystFontFami);
        QVERIFY(w->objRow2.show);  // the key in the wrong letter case is no key
        QCOMPARE(w->gLang, 0);
        QCOMPARE(w->objRow0.heig, 40);
        QCOMPARE(w->objRow1.font.family(), QString("A"));
        QCOMPARE(w->objRow1.rota, 1.5);
        QCOMPARE(w->objRow2.rota, 2.0);
        QCOMPARE(w->objRow3.heig, 0);
        QCOMPARE(w->objRow2.font.pointSize(), 22);
        QCOMPARE(w->objRow1.font.weight(), QFont::Bold);
        QCOMPARE(w->objRow4.spac, 0);
    }

    void positionsFromTheOtherValues()
    {
        auto w = zt::makeMain();
        readConf(w.get(), "Grid-W=1278\nGrid-X=-1\nMenu-X=100\n", 1);
        QCOMPARE(w->diaGrid->iX, 321);
        QCOMPARE(w->fraMenu->iX, (1920 - w->fraMenu->iW) / 2);  // general settings centre the bar
        readConf(w.get(), "Menu-X=100\n", 2);
        QCOMPARE(w->fraMenu->iX, 100);
        QCOMPARE(w->fraMenu->x(), 100);
        // A file without Menu-Y keeps the bar's top.
        w->fraMenu->iY = 500;
        readConfTold(w.get(), "Rows-X=7\n");
        QCOMPARE(w->fraMenu->iY, 500);
        QCOMPARE(w->fraMenu->y(), 500);
    }

    // Positions edited by hand that would put the control bar or the grid frame off the screen
    // end with the whole of it on the screen, as near the position as it can be.
    void offScreenPositions_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("conf");
        QTest::addColumn<bool>("file");
        QTest::addColumn<int>("menuX");
        QTest::addColumn<int>("menuY");
        QTest::addColumn<int>("gridX");
        QTest::addColumn<int>("gridY");
        QTest::addColumn<int>("gridH");
        // The built-in settings put the grid frame (1278 x 160) centred just above the bar. The
        // frame is bound to the bar, so it keeps the bar's 40 px free above and below it.
        const int gy = 1080 - 40 - 160;
        const auto row = [](const char* name, const char* text, int conf, bool file, int menuX, int menuY,
                            int gridX, int gridY, int gridH) {
            QTest::newRow(name) << QByteArray(text) << conf << file << menuX << menuY << gridX << gridY << gridH;
        };
        row("Menu-Y far below", "Menu-Y=100000\n", 2, false, kCent, kFar, 321, gy, 160);
        row("Menu-Y far below, general", "Menu-Y=100000\n", 1, false, kCent, kFar, 321, gy, 160);
        // A negative left is centred by the reading rule already.
        row("Menu-X far left", "Menu-X=-5000\nMenu-Y=3\n", 2, false, kCent, 3, 321, gy, 160);
        row("Menu-X far right", "Menu-X=50000\nMenu-Y=500\n", 2, false, kFar, 500, 321, gy, 160);
        row("Menu-X, Menu-Y 1 px over", "Menu-X=1900\nMenu-Y=1041\n", 2, false, kFar, kFar, 321, gy, 160);
        row("Grid-X huge", "Grid-X=100000\n", 2, false, kCent, kFar, kFar, gy, 160);
        row("Grid-X and Grid-Y huge", "Grid-X=100000\nGrid-Y=100000\n", 2, false, kCent, kFar, kFar, gy, 160);
        row("unbound grid, Grid-Y huge", "MenuLink=false\nGrid-Y=100000\n", 2, false, kCent, kFar, 321, kFar, 160);
        // A negative top is put above the bar by the reading rule already, also for a frame
        // higher than it can be: it gets the most it holds (322 px) and shows as high as it may
        // without a file (320 px).
        row("Grid-Y negative", "Grid-Y=-5000\n", 2, false, kCent, kFar, 321, gy, 160);
        row("Grid-Y negative, frame too high", "Grid-H=1200\nGrid-Y=-1\n", 2, false, kCent, kFar, 321, 1080 - 40 - 322,
            320);
        row("Grid-H after Grid-Y", "Grid-Y=900\nGrid-H=300\n", 2, false, kCent, kFar, 321, 1080 - 40 - 300, 300);
        row("Grid-W wider than the screen", "Grid-W=5000\n", 2, false, kCent, kFar, 2, gy, 160);
        // A shown grid frame bound to the bar takes the bar along, above it in the upper half.
        row("shown bound grid at the top", "Grid-X=300\nGrid-Y=0\n", 2, true, kLink, 0, 300, 40, kAny);
    }

    void offScreenPositions()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, conf);
        QFETCH(bool, file);
        QFETCH(int, menuX);
        QFETCH(int, menuY);
        QFETCH(int, gridX);
        QFETCH(int, gridY);
        QFETCH(int, gridH);
        auto w = zt::makeMain();
        if (file) {
            // Opened with the settings as they are, not with those an earlier row left beside it.
            QFile::remove(zt::workDir() + "/t.cfg");
            zt::load(w.get(), zt::writeFile("t.txt", "one\ntwo\n"));
            QVERIFY(w->diaGrid->isVisible() && w->diaGrid->bLink);
        }
        readConfTold(w.get(), text, conf);
        const QRect screen(0, 0, 1920, 1080);
        const QRect bar = w->fraMenu->geometry();
        const QRect grid = w->diaGrid->geometry();
        QVERIFY2(screen.contains(bar), qPrintable(QString("bar at %1,%2").arg(bar.x()).arg(bar.y())));
        QVERIFY2(screen.contains(grid), qPrintable(QString("grid at %1,%2").arg(grid.x()).arg(grid.y())));
        QCOMPARE(QPoint(w->fraMenu->iX, w->fraMenu->iY), bar.topLeft());
        QCOMPARE(QPoint(w->diaGrid->iX, w->diaGrid->iY), grid.topLeft());
        if (menuX == kLink)
            QCOMPARE(bar.x(), grid.x() + (grid.width() - bar.width()) / 2);
        else
            QCOMPARE(bar.x(), place(menuX, 1920, bar.width()));
        QCOMPARE(bar.y(), place(menuY, 1080, bar.height()));
        QCOMPARE(grid.x(), place(gridX, 1920, grid.width()));
        QCOMPARE(grid.y(), place(gridY, 1080, grid.height()));
        if (gridH != kAny)
            QCOMPARE(grid.height(), gridH);
    }

    // The settings window opens against the bar, so with the bar on the screen it is on it too.
    void settingsWindowBesideABarBroughtBack()
    {
        auto w = zt::makeMain();
        readConfTold(w.get(), "Menu-Y=100000\n");
        w->gSett = true;
        w->fSettShow();
        QVERIFY(w->diaSett->isVisible());
        QVERIFY(QRect(0, 0, 1920, 1080).contains(w->diaSett->geometry()));
        QCOMPARE(w->diaSett->y() + w->diaSett->height(), w->fraMenu->y());
        readConfTold(w.get(), "Menu-X=99999\nMenu-Y=99999\n");
        w->fSettShow();  // closes
        w->fSettShow();
        QVERIFY(QRect(0, 0, 1920, 1080).contains(w->diaSett->geometry()));
        QCOMPARE(w->diaSett->y() + w->diaSett->height(), 1080 - 40);
    }

    // A value its control cannot hold takes the nearest one it can (a colour that names none, the
    // key's fallback), is saved so, and its key is named in one message after the reading; values
    // the controls hold, and the files' -1 for "as wide as the screen", are used without a word.
    void valuesOutsideTheControls_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("told");
        const auto row = [](const char* line, const char* key, const char* saved, bool told,
                            const QStringList& also = {}) {
            QTest::newRow(line) << QByteArray(line) << QString(key) << QString(saved)
                                << (told ? QStringList{key} + also : QStringList());
        };
        row("Row1Rota=nan", "Row1Rota", "0", true);
        row("Row1Rota=inf", "Row1Rota", "5", true);
        row("Row1Rota=-inf", "Row1Rota", "-5", true);
        row("Row1Rota=1e308", "Row1Rota", "5", true);
        row("Row1Rota=-7.5", "Row1Rota", "-5", true);
        row("Row1Rota=1.5", "Row1Rota", "1.5", false);
        row("Row2TextColo=#zzzzzz", "Row2TextColo", "#ffffff", true);
        row("Row2TextColo=#12ab34", "Row2TextColo", "#12ab34", false);
        row("Row3BackColo=#gg0000", "Row3BackColo", "#000000", true);
        row("Row0OutlColo=red", "Row0OutlColo", "#ffff00", true);
        row("WindBack=#zzzzzz", "WindBack", "#000000", true);
        row("Menu-H=5000", "Menu-H", "40", true);
        row("Menu-H=-40", "Menu-H", "40", true);
        row("Menu-H=40", "Menu-H", "40", false);
        row("Grid-W=-100", "Grid-W", "500", true);
        // The frame, now wider, moves left to stay on the screen: a place the file does not give
        // is the program's own, and its move is not news.
        row("Grid-W=5000", "Grid-W", "1918", true);
        row("Grid-W=5000\nGrid-X=200", "Grid-W", "1918", true, {"Grid-X"});
        row("Grid-W=900", "Grid-W", "900", false);
        row("Grid-H=5000", "Grid-H", "322", true);
        row("Grid-H=5000\nGrid-Y=900", "Grid-H", "322", true, {"Grid-Y"});
        row("Grid-H=10", "Grid-H", "160", true);
        row("GridFontSize=40", "GridFontSize", "16", true);
        row("Row1Outl=1000", "Row1Outl", "30", true);
        row("Row1Outl=-3", "Row1Outl", "0", true);
        row("Row1Outl=4", "Row1Outl", "4", false);
        row("Row2Hori=5", "Row2Hori", "1", true);
        row("Row2Vert=-7", "Row2Vert", "-1", true);
        row("Row1FontSize=100000", "Row1FontSize", "512", true);
        row("Row1FontSize=3", "Row1FontSize", "8", true);
        row("Row1FontSize=0", "Row1FontSize", "22", true);
        row("Row1FontSize=30", "Row1FontSize", "30", false);
        row("Row1FontWeig=500", "Row1FontWeig", "99", true);
        row("Row1-X=500", "Row1-X", "0", true);
        row("Row1-Y=5000", "Row1-Y", "0", true);
        row("Row1Heig=150", "Row1Heig", "30", true);
        row("Row1Heig=abc", "Row1Heig", "0", true);
        row("Rows-W=2000", "Rows-W", "1918", true);
        row("Rows-W=-1", "Rows-W", "1918", false);
        row("Rows-W=1500", "Rows-W", "1500", false);
        row("Row3Widt=-1", "Row3Widt", "1918", false);
        row("Row3Widt=50", "Row3Widt", "1918", true);
        row("Rows-X=1200", "Rows-X", "2", true);
        row("Rows-Y=1300", "Rows-Y", "960", true);
        row("Rows-Y=500", "Rows-Y", "500", false);
        row("Lang=2", "Lang", "0", true);
        row("JumpBase=0.05", "JumpBase", "0.1", true);
        row("RowsNumb=9", "RowsNumb", "4", true);
    }

    void valuesOutsideTheControls()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, key);
        QFETCH(QString, saved);
        QFETCH(QStringList, told);
        auto w = zt::makeMain();
        const QStringList shown = readConfTold(w.get(), line + "\n");
        if (!told.isEmpty()) {
            QCOMPARE(shown.size(), 1);
            const QString head = "Settings out of range were adjusted:\n" + zt::workDir() + "/t.cfg\n";
            QVERIFY2(shown.first().startsWith(head), qPrintable(shown.first()));
            QCOMPARE(toldKeys(shown.first()), told);
        } else {
            QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));
        }
        writeConf(w.get(), 2);
        const QByteArray text = readAll(zt::workDir() + "/t.cfg");
        QVERIFY2(text.contains("\n" + key.toUtf8() + "=" + saved.toUtf8() + " "),
                 qPrintable(QString::fromUtf8(text)));
    }

    // A file from a larger screen, with a bar taller than the screen: one message names every key
    // that changed, the display, the bar and the settings window are on the screen, and the file
    // saved then reads back without a word, to the same places.
    void largerScreenFileBroughtOntoTheScreen()
    {
        auto w = zt::makeMain();
        const QStringList shown = readConfTold(w.get(), "Row1Rota=nan\nRow2TextColo=#zzzzzz\nMenu-H=5000\n"
                                                        "Rows-X=1200\nRows-Y=1300\nRows-W=2000\nGrid-W=-100\n");
        QCOMPARE(shown.size(), 1);
        QStringList keys = toldKeys(shown.first());
        keys.sort();
        QCOMPARE(keys, QStringList({"Grid-W", "Menu-H", "Row1Rota", "Row2TextColo", "Rows-W", "Rows-X", "Rows-Y"}));
        const QRect screen(0, 0, 1920, 1080);
        QCOMPARE(w->fraRows->geometry(), QRect(2, 960, 1918, 120));
        QCOMPARE(w->fraMenu->geometry().height(), 40);
        QVERIFY(screen.contains(w->fraMenu->geometry()));
        QCOMPARE(w->objRow1.rota, 0.0);
        QCOMPARE(w->objRow2.colF, QColor("#ffffff"));
        w->gSett = true;
        w->fSettShow();
        QVERIFY(screen.contains(w->diaSett->geometry()));
        w->fSettShow();

        writeConf(w.get(), 2);
        const QByteArray text = readAll(zt::workDir() + "/t.cfg");
        QVERIFY(!text.contains("nan") && !text.contains("inf") && !text.contains("#zzzzzz"));
        const QRect rows = w->fraRows->geometry();
        const QRect bar = w->fraMenu->geometry();
        auto again = zt::makeMain();
        QCOMPARE(readConfTold(again.get(), text), QStringList());
        QCOMPARE(again->fraRows->geometry(), rows);
        QCOMPARE(again->fraMenu->geometry(), bar);
    }

    // What a message can hold: the keys a few to a line, and past three lines a count.
    void manyKeysInOneMessage()
    {
        auto w = zt::makeMain();
        QByteArray text;
        QStringList bad;
        for (int n = 0; n <= 4; ++n)
            for (const char* f : {"Rota=nan", "Outl=99", "Hori=9", "Vert=9", "Heig=999", "TextColo=#zzzzzz"}) {
                const QByteArray line = "Row" + QByteArray::number(n) + f;
                text += line + "\n";
                bad << QString::fromUtf8(line.left(line.indexOf('=')));
            }
        const QStringList shown = readConfTold(w.get(), text);
        QCOMPARE(shown.size(), 1);
        const QStringList lines = shown.first().split('\n');
        QCOMPARE(lines.size(), 5);
        QStringList keys = toldKeys(shown.first());
        const QString rest = keys.takeLast();
        QVERIFY2(rest.startsWith("(+"), qPrintable(rest));
        QCOMPARE(keys, bad.mid(0, keys.size()));
        QCOMPARE(rest, QString("(+%1)").arg(bad.size() - keys.size()));
        for (qsizetype i = 2; i < lines.size(); ++i)
            QVERIFY2(lines.at(i).size() <= 64, qPrintable(lines.at(i)));
    }

    // Each title file opened with the general settings reads them again: the same news about
    // the same unchanged file is told once, a change to the file is told again.
    void sameFileToldOnce()
    {
        auto w = zt::makeMain();
        const auto general = [&](const QByteArray& text) {
            QFile f(w->gHome + "zelto.cfg");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        };
        const QString title = zt::writeFile("told.txt", "one\ntwo\n");
        const auto open = [&] {
            zt::load(w.get(), title, [](winMain* m) { m->radConfGene->setChecked(true); });
        };
        general("Row1Rota=nan\n");
        zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
        open();
        open();
        open();
        QCOMPARE(ok.all.size(), 1);
        general("Row1Rota=nan\nRow2Outl=99\n");
        open();
        QCOMPARE(ok.all.size(), 2);
        QStringList labels = ok.all.last().labels;
        labels.removeAll(QString());
        QCOMPARE(toldKeys(labels.join('\n')), QStringList({"Row1Rota", "Row2Outl"}));
        open();
        QCOMPARE(ok.all.size(), 2);
    }

    void jumpStepThroughItsSpinBox()
    {
        auto w = zt::makeMain();
        QCOMPARE(w->spiJumpBase->value(), 0.2);
        readConfTold(w.get(), "JumpBase=0.05\n");
        QCOMPARE(w->gJumpBase, 0.1);
        QCOMPARE(w->spiJumpBase->value(), 0.1);
        // Outside the box's range the value is the box's, also when the box shows it already.
        readConfTold(w.get(), "JumpBase=0.05\n");
        QCOMPARE(w->gJumpBase, 0.1);
        readConfTold(w.get(), "JumpBase=7\n");
        QCOMPARE(w->gJumpBase, 1.0);
        // Inside the range a value with more decimals is kept while the box shows the same.
        readConfTold(w.get(), "JumpBase=0.96\n");
        QCOMPARE(w->gJumpBase, 0.96);
        // Values no spin box can hold: never kept, and the jump stays a real jump.
        const QList<QPair<QByteArray, double>> odd = {
            {"3e9", 1.0}, {"3e9", 1.0}, {"inf", 1.0}, {"-inf", 0.1}, {"-3e9", 0.1}, {"nan", 0.1}, {"1e308", 1.0}};
        for (const auto& [text, want] : odd) {
            readConfTold(w.get(), "JumpBase=" + text + "\n");
            QCOMPARE(w->gJumpBase, want);
            QCOMPARE(w->spiJumpBase->value(), want);
        }
    }

    // Every weight of the files' scale survives a read and a save.
    void fontWeightsRoundTrip()
    {
        for (int n = 0; n <= 99; ++n)
            QCOMPARE(fWeigWrit(fWeigRead(n)), n);
        QCOMPARE(fWeigRead(50), int(QFont::Normal));
        QCOMPARE(fWeigRead(75), int(QFont::Bold));
        // And through the files themselves.
        auto w = zt::makeMain();
        readConf(w.get(), "Row1FontWeig=24\n");
        writeConf(w.get(), 2);
        QVERIFY(readAll(zt::workDir() + "/t.cfg").contains("Row1FontWeig=24 "));
    }

    void optionsAndVisibility()
    {
        auto w = zt::makeMain();
        w->gSecoText = true;
        readConf(w.get(), "TextSecoText=false\nTextSecoItal=true\nRow1Show=false\n");
        QVERIFY(!w->gSecoText);
        QVERIFY(w->gSecoItal);
        QVERIFY(!w->objRow1.show);
        // A title file read afterwards with these settings keeps line 1 hidden, and shows the other
        // line its titles use.
        zt::load(w.get(), zt::writeFile("uses.txt", "one\\two\n"));
        QVERIFY(!w->objRow1.show);
        QVERIFY(w->texRow1->isHidden());
        QVERIFY(w->objRow2.show);
        QVERIFY(!w->objRow3.show);
    }

    // The grid scheme and the room for the task bar, wherever their lines stand; a file without
    // them (one written before they were saved) leaves both as they are.
    void gridSchemeAndTaskBar_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("white0");
        QTest::addColumn<bool>("task0");
        QTest::addColumn<bool>("white");
        QTest::addColumn<bool>("task");
        QTest::newRow("white grid") << QByteArray("GridColoWhit=true\n") << false << false << true << false;
        QTest::newRow("dark grid") << QByteArray("GridColoWhit=false\n") << true << false << false << false;
        QTest::newRow("not quite true") << QByteArray("GridColoWhit=yes\n") << true << false << false << false;
        QTest::newRow("file without them") << QByteArray("WindBack=#000000\nMenu-Y=500\n") << true << true << true
                                           << true;
        QTest::newRow("task bar before the bar's place")
            << QByteArray("TaskShow=true\nMenu-Y=500\n") << false << false << false << true;
        QTest::newRow("task bar after the bar's place")
            << QByteArray("Menu-Y=500\nTaskShow=true\n") << false << false << false << true;
        QTest::newRow("no task bar") << QByteArray("Menu-Y=500\nTaskShow=false\n") << false << true << false << false;
    }

    void gridSchemeAndTaskBar()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, white0);
        QFETCH(bool, task0);
        QFETCH(bool, white);
        QFETCH(bool, task);
        auto w = zt::makeMain();
        if (white0)
            w->radGridWhit->click();
        if (task0)
            w->radTaskShow->click();
        QCOMPARE(w->gGridColoDark, !white0);
        readConf(w.get(), text);
        QCOMPARE(w->gGridColoDark, !white);
        QCOMPARE(w->radGridWhit->isChecked(), white);
        QCOMPARE(w->griText->styleSheet().contains("background:#ffffff"), white);
        QCOMPARE(w->radTaskShow->isChecked(), task);
        QCOMPARE(bool(w->winFram->windowState() & Qt::WindowFullScreen), !task);
        // The control bar where the file put it.
        if (text.contains("Menu-Y=500")) {
            QCOMPARE(w->fraMenu->iY, 500);
            QCOMPARE(w->fraMenu->y(), 500);
        }
    }

    void missingFileChangesNothing()
    {
        auto w = zt::makeMain();
        w->objRow1.heig = 44;
        w->gFile = zt::workDir() + "/nothing-here.txt";
        w->gConf = 2;
        w->fConfRead();
        QCOMPARE(w->objRow1.heig, 44);
        // The settings of a title file sit beside it, one for a.txt and a.srt alike.
        w->gFile = "/shows/a.srt";
        QCOMPARE(w->fConfPath(2), QString("/shows/a.cfg"));
        w->gFile = "/shows/a.txt";
        QCOMPARE(w->fConfPath(2), QString("/shows/a.cfg"));
        w->gFile = "";
        QCOMPARE(w->fConfPath(2), QString());
    }

    // Something by the name of the general settings that is no file (a pipe would hold the
    // start-up for good, a device may never end) is told when the logo goes and not read: the
    // program goes on with the built-in settings, and offers no general settings to load.
    void generalSettingsThatAreNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a link to a device") << "device";
        QTest::newRow("a folder") << "folder";
    }

    void generalSettingsThatAreNoFile()
    {
        QFETCH(QString, kind);
        const QString path = zt::homeDir() + "/.zelto/zelto.cfg";
        QVERIFY(QDir().mkpath(zt::homeDir() + "/.zelto"));
        std::unique_ptr<zt::Fifo> fifo;
        QString why = "Not a regular file";
        if (kind == "pipe") {
            fifo = std::make_unique<zt::Fifo>(path);
            QVERIFY(fifo->made);
        } else if (kind == "device") {
            QVERIFY(QFile::link("/dev/null", path));
        } else {
            QVERIFY(QDir().mkdir(path));
            QFile folder(path);
            QVERIFY(!folder.open(QIODevice::ReadOnly));
            why = folder.errorString();
        }
        std::unique_ptr<winMain> w;
        QList<zt::ModalSeen> told;
        {
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            w = zt::makeMain();
            told = ok.all;
        }
        if (kind == "folder")
            QDir().rmdir(path);
        QVERIFY(!w->gLogo);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().labels.join("\n").split("\n"), QStringList({"Can't read file:", path, why}));
        QCOMPARE(told.first().buttons, QStringList{"OK"});
        QCOMPARE(w->gConf, 0);
        QVERIFY(!w->gSettGene);
        QVERIFY(!w->butSettLoaG->isEnabled());
        QCOMPARE(w->diaGrid->iW, 1278);
        QCOMPARE(w->fraMenu->iY, 1080 - 40);
        QCOMPARE(w->gWindBack, QString("#000000"));
    }

    void testKeyShowsTheSpacings()
    {
        auto w = zt::makeMain();
        w->objRow1.spac = 3;
        w->objRow2.spac = 4;
        // A window of the full-screen frame, kept above with it, so that it stands in front.
        QWidget* parent = nullptr;
        bool above = false;
        zt::ModalAnswerer ok([&](QWidget* m) {
            parent = m->parentWidget();
            above = m->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            for (QPushButton* b : m->findChildren<QPushButton*>())
                if (b->text() == "OK")
                    b->click();
            if (m->isVisible())
                m->close();
        });
        readConf(w.get(), "test=1\n");
        QCOMPARE(ok.all.size(), 1);
        QCOMPARE(ok.seen.className, QString("QMessageBox"));
        QVERIFY(ok.seen.labels.contains("objRow1.spac 3, objRow2.spac 4"));
        QCOMPARE(parent, static_cast<QWidget*>(w->winFram));
        QVERIFY(above);
    }

    // A language file that cannot be read is told once, after every value of the settings is in
    // force, and never while the reader is still at work.
    void languageProblemToldAfterReading_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("pipe"); // a named pipe by the language file's name
        const QByteArray rest = "Grid-W=1000\nGrid-H=200\nGrid-X=50\nGrid-Y=300\nMenu-X=100\nMenu-Y=700\n"
                                "WindBack=#123456\n";
        QTest::newRow("Lang=1 first, no language file") << "Lang=1\n" + rest << 1 << false;
        QTest::newRow("Lang=1 last, no language file") << rest + "Lang=1\n" << 1 << false;
        QTest::newRow("Lang=1 twice, no language file") << "Lang=1\n" + rest + "Lang=1\n" << 1 << false;
        QTest::newRow("Lang=1 with a language file") << "Lang=1\n" + rest << 0 << false;
        QTest::newRow("Lang=1, a pipe by the language file's name") << "Lang=1\n" + rest << 1 << true;
    }

    void languageProblemToldAfterReading()
    {
        QFETCH(QByteArray, lang);
        QFETCH(int, boxes);
        QFETCH(bool, pipe);
        auto w = zt::makeMain();
        QVERIFY(!w->gLogo);
        const QString langFile = zt::workDir() + "/Zelto_Lang.txt";
        std::unique_ptr<zt::Fifo> fifo;
        if (boxes == 0)
            zt::writeFile("Zelto_Lang.txt", "[Deutsch]\nbutExit             Beenden\n");
        else if (pipe)
            fifo = std::make_unique<zt::Fifo>(langFile);
        else
            QVERIFY(!QFile::exists(langFile));
        QVERIFY(!fifo || fifo->made);

        struct objSeen {
            QRect grid;
            QPoint menu;
            QString back;
        };
        QList<objSeen> seen;
        zt::ModalAnswerer answer([&](QWidget* m) {
            seen << objSeen{w->diaGrid->geometry(), w->fraMenu->pos(), w->winWind->styleSheet()};
            for (QPushButton* b : m->findChildren<QPushButton*>())
                if (b->text() == "OK")
                    b->click();
        });
        readConf(w.get(), lang);
        // The pipe stays until the switch below; it goes with its keeper.
        if (!pipe)
            QFile::remove(langFile);

        QCOMPARE(w->diaGrid->geometry(), QRect(50, 300, 1000, 200));
        QCOMPARE(w->fraMenu->pos(), QPoint(100, 700));
        QVERIFY(w->winWind->styleSheet().startsWith("background-color:#123456;"));
        QCOMPARE(answer.all.size(), boxes);
        QCOMPARE(seen.size(), boxes);
        if (boxes == 0) {
            QCOMPARE(w->butExit->text(), QString("Beenden"));
            return;
        }
        const QString shown = answer.seen.labels.join("\n");
        QVERIFY2(shown.startsWith("Can't read file:\n./Zelto_Lang.txt\n"), qPrintable(shown));
        if (pipe)
            QVERIFY2(shown.endsWith("\nNot a regular file"), qPrintable(shown));
        QCOMPARE(answer.seen.buttons, QStringList{"OK"});
        // When the box came up, the spread step had placed everything already.
        QCOMPARE(seen.first().grid, QRect(50, 300, 1000, 200));
        QCOMPARE(seen.first().menu, QPoint(100, 700));
        QVERIFY(seen.first().back.startsWith("background-color:#123456;"));
        QCOMPARE(w->butExit->text(), QString("Quit [Ctrl+Q]"));

        // Outside a reading the language switch tells at once, as before.
        w->fLAll();
        QCOMPARE(answer.all.size(), 2);
        if (pipe)
            QCOMPARE(answer.all.at(1).labels.join("\n"), shown);
        QCOMPARE(w->butExit->text(), QString("Quit [Ctrl+Q]"));
    }

    void builtInDefaults()
    {
        const QByteArray d = readAll(":/Help/Zelto_Default.cfg");
        const QList<QByteArray> lines = d.split('\n');
        QCOMPARE(lines.size(), 110);  // 109 lines and the empty rest after the last line end
        QVERIFY(lines.last().isEmpty());
        for (int i = 0; i < 109; ++i) {
            QVERIFY(lines.at(i).endsWith('\r'));
            QCOMPARE(lines.at(i).indexOf('\''), 39);
        }
        QVERIFY(!d.contains("Row4Spac") && !d.contains("test="));
        // Read at start: the records and frames hold these values.
        auto w = zt::makeMain();
        QCOMPARE(w->objRow3.y, 60);
        QCOMPARE(w->objRow0.font.pointSize(), 22);
        QCOMPARE(w->diaGrid->iW, 1278);
        QCOMPARE(w->fraMenu->iY, 1080 - 40);
        QCOMPARE(w->gWindBack, QString("#000000"));
    }

    // ---------------------------------------------------------------- writing

    void writtenAndReadBack()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("film.txt", "one\\two\\three\\four\n"));
        w->objRow2.colF = QColor("#123456");
        w->objRow3.rota = 0.1 + 0.2;  // 0.30000000000000004
        w->objRow4.font.setWeight(QFont::Bold);
        w->objRow1.font.setItalic(true);
        w->objRow1.hori = -1;
        w->objRow4.vert = -1;
        w->gSecoItal = true;
        w->gWindBack = "#203040";
        w->gRowsHcen = 960;
        const QString path = w->gHome + "zelto.cfg";
        QCOMPARE(writeConf(w.get(), 1), QStringList({"Settings saved."}));
        QVERIFY(w->gSettGene);
        const QByteArray text = readAll(path);
        QList<QByteArray> lines = text.split('\n');
        // The 110 settings and after them, where readers that do not know them skip them, the grid
        // scheme and the task bar.
        QCOMPARE(lines.size(), 113);
        QVERIFY(lines.at(109).startsWith("WindBack=#203040 "));
        QCOMPARE(lines.at(110), QByteArray("GridColoWhit=false                     ' grid colours white (false=dark)\r"));
        QCOMPARE(lines.at(111), QByteArray("TaskShow=false                         ' room left for the taskbar\r"));
        QCOMPARE(lines.first(), QByteArray("Cent-H=960                             ' center left\r"));
        QVERIFY(text.contains("Row3Rota=0.3 "));
        QVERIFY(text.contains("JumpBase=0.2 "));
        QVERIFY(text.contains("Row4FontWeig=75 "));
        QVERIFY(text.contains("Row4Spac="));
        QVERIFY(text.contains("Row0FontName=" + w->gSystFontFami.toUtf8() + " "));

        auto again = zt::makeMain();
        QFile::copy(path, zt::workDir() + "/back.cfg");
        readConf(again.get(), readAll(path));
        for (int n = 0; n <= 4; ++n) {
            const objRows& a = *w->fRowsRec(n);
            const objRows& b = *again->fRowsRec(n);
            QCOMPARE(b.colF, a.colF);
            QCOMPARE(b.colB, a.colB);
            QCOMPARE(b.colO, a.colO);
            QCOMPARE(b.font.family(), a.font.family());
            QCOMPARE(b.font.pointSize(), a.font.pointSize());
            QCOMPARE(b.font.weight(), a.font.weight());
            QCOMPARE(b.font.italic(), a.font.italic());
            QCOMPARE(b.hori, a.hori);
            QCOMPARE(b.vert, a.vert);
            QCOMPARE(qRound(b.rota * 10), qRound(a.rota * 10));
            QCOMPARE(b.outl, a.outl);
            QCOMPARE(b.show, a.show);
        }
        QVERIFY(again->gSecoItal);
        QCOMPARE(again->gWindBack, QString("#203040"));

        // A second save replaces the file.
        writeConf(w.get(), 1);
        QCOMPARE(readAll(path).size(), text.size());
    }

    void unusedLinesSavedWithTheValuesOfAllLines()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("two.srt", "1\n00:00:01,000 --> 00:00:02,000\na\nb\n\n"));
        QCOMPARE(w->gGridCols, 2);
        w->objRow0.colB = QColor("#101010");
        w->objRow2.colB = QColor("#202020");
        w->objRow3.colB = QColor("#303030");
        QStringList labels = writeConf(w.get(), 2);
        QCOMPARE(labels, QStringList({"Settings saved."}));
        QVERIFY(w->gSettFile);
        const QByteArray text = readAll(zt::workDir() + "/two.cfg");
        QVERIFY(text.contains("Row2BackColo=#202020"));
        QVERIFY(text.contains("Row3BackColo=#101010"));
        QVERIFY(text.contains("Row4BackColo=#101010"));
    }

    void longSettingTextAndNoTitleFile()
    {
        auto w = zt::makeMain();
        w->objRow1.font.setFamily("ABCDEFGHIJKLMNOPQRSTUVWXYZabcd");  // 30 characters
        writeConf(w.get(), 1);
        const QByteArray text = readAll(w->gHome + "zelto.cfg");
        QVERIFY(text.contains("Row1FontName=ABCDEFGHIJKLMNOPQRSTUVWXYZabcd'      font\r\n"));
        // File settings need a title file: nothing is written, nothing is said.
        w->gFile.clear();
        QVERIFY(writeConf(w.get(), 2).isEmpty());
        QVERIFY(!w->gSettFile);
        QVERIFY(!QFileInfo::exists(".cfg"));
    }

    void aTitleFileNamedCfgKeepsItsTitles()
    {
        auto w = zt::makeMain();
        const QString title = zt::writeFile("odd.cfg", "one\ntwo\n");
        zt::load(w.get(), title);
        writeConf(w.get(), 2);
        QCOMPARE(readAll(title), QByteArray("one\ntwo\n"));
        QVERIFY(readAll(title + ".cfg").startsWith("Cent-H="));
    }
};

ZELTO_TEST_MAIN(TestConf)
#include "tst_conf.moc"
