// Stepping through a plain-text file by hand: the sequences of titles and empty displays, the
// hints, and one show run as an operator runs it, from the file picker to the keypad.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "zelto_test.h"

namespace {

// What the display shows: the text of line 1 ("" while blank).
QString shown(winMain* w) { return w->objRow1.text; }

void run(winMain* w, const QString& steps)
{
    for (QChar c : steps)
        c == u'N' ? w->fButtNext() : w->fButtPrev();
}

// True when line 1's label shows the picture that the drawing rules give for this text.
bool displays(winMain* w, const QString& text)
{
    objRows r = w->objRow1;
    r.text = text;
    const QImage want = winMain::fRowsTextPict(r, w->texRow1->width(), w->texRow1->height());
    const QImage got = w->texRow1->pixmap().toImage().convertToFormat(want.format());
    return !want.isNull() && got == want;
}

// Counts paint events that reach the display frame (with its lines) and the grid's cells.
struct objPaints : QObject {
    winMain* w;
    int display = 0;
    int grid = 0;
    explicit objPaints(winMain* p) : w(p) { qApp->installEventFilter(this); }
    ~objPaints() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            if (o == w->fraRows || o->parent() == w->fraRows)
                ++display;
            else if (o == w->griText->viewport())
                ++grid;
        }
        return false;
    }
};

// A window with forty two-line titles, long enough that the grid scrolls and repaints its cells.
std::unique_ptr<winMain> longShow()
{
    auto w = zt::makeMain();
    QByteArray file;
    for (int i = 1; i <= 40; ++i)
        file += "title " + QByteArray::number(i) + "\\a second line, long enough to fill its cell " + QByteArray::number(i) + "\n";
    zt::load(w.get(), zt::writeFile("many.txt", file));
    return w;
}

} // namespace

class TestStepping : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ZT_NO_WARNINGS(); }

    void sequences_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hint");
        // Three titles: rows 1 to 3, the end row is 4. A hint of -1 means none is asserted.
        QTest::newRow("loaded") << "" << 0 << "" << -1;
        QTest::newRow("N") << "N" << 1 << "one" << -1;
        QTest::newRow("NN") << "NN" << 1 << "" << 2;
        QTest::newRow("NNN") << "NNN" << 2 << "two" << -1;
        QTest::newRow("NNP: title 1 again") << "NNP" << 1 << "one" << -1;
        QTest::newRow("NNNP") << "NNNP" << 2 << "" << 1;
        QTest::newRow("NNNPP") << "NNNPP" << 1 << "one" << -1;
        QTest::newRow("NNNPN: title 2 again") << "NNNPN" << 2 << "two" << -1;
        QTest::newRow("NNNPPP") << "NNNPPP" << 1 << "" << 0;
        QTest::newRow("NNNPPPP: start row") << "NNNPPPP" << 0 << "" << -1;
        QTest::newRow("to the last") << "NNNNN" << 3 << "three" << -1;
        QTest::newRow("blank after the last") << "NNNNNN" << 3 << "" << 4;
        QTest::newRow("end row") << "NNNNNNN" << 4 << "" << -1;
        QTest::newRow("past the end") << "NNNNNNNN" << 4 << "" << -1;
        QTest::newRow("back from the end") << "NNNNNNNP" << 4 << "" << 3;
        QTest::newRow("P at the start") << "P" << 0 << "" << -1;
    }

    void sequences()
    {
        QFETCH(QString, steps);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, hint);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("three.txt", "one\ntwo\nthree\n"));
        run(w.get(), steps);
        QCOMPARE(w->griText->currentRow(), row);
        QCOMPARE(shown(w.get()), text);
        QVERIFY(displays(w.get(), text));
        if (hint >= 0) {
            QCOMPARE(w->gGridNext, hint);
            const QBrush b = w->griText->item(hint, 3)->background();
            QVERIFY(b.gradient());
        }
    }

    void oneTitle()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("one.txt", "only\n"));
        w->fButtPrev();
        QCOMPARE(w->griText->currentRow(), 0);
        w->fButtNext();
        QCOMPARE(shown(w.get()), QString("only"));
        w->fButtNext();
        QCOMPARE(shown(w.get()), QString());
        QCOMPARE(w->gGridNext, 2);
        w->fButtNext();
        QCOMPARE(w->griText->currentRow(), 2);
        // From here Next alternates between nothing and blanking; the end row has no hint.
        for (int i = 0; i < 4; ++i) {
            w->fButtNext();
            QCOMPARE(w->griText->currentRow(), 2);
            QCOMPARE(shown(w.get()), QString());
        }
    }

    void hintGoesWhenTheRowIsShown()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("three.txt", "one\ntwo\nthree\n"));
        run(w.get(), "NN");
        QVERIFY(w->griText->item(2, 0)->background().gradient());
        w->fButtNext();
        for (int c = 0; c < 7; ++c)
            QCOMPARE(w->griText->item(2, c)->background().color(), QColor(w->gGridBack));
    }

    // A step puts its display on the screen before it returns; the grid, whose repaint (a scroll
    // repaints every visible cell) would hold the title back, follows once no other step has come
    // for a moment.
    void displayBeforeGrid_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("title");
        // From the start row the first step shows title 1; then blank and title alternate.
        QTest::newRow("to a title") << "NNNN" << "N" << "title 3";
        QTest::newRow("to the blank") << "NNNNN" << "N" << "";
        QTest::newRow("back to a title") << "NNNNNN" << "P" << "title 3";
        QTest::newRow("back to the blank") << "NNNNN" << "P" << "";
    }

    void displayBeforeGrid()
    {
        QFETCH(QString, before);
        QFETCH(QString, step);
        QFETCH(QString, title);
        auto w = longShow();
        QVERIFY(QTest::qWaitForWindowExposed(w->winFram));
        run(w.get(), before);
        QCoreApplication::processEvents();
        objPaints paints(w.get());
        run(w.get(), step);
        QCOMPARE(shown(w.get()), title);
        QVERIFY(paints.display > 0);
        QCOMPARE(paints.grid, 0);
        QTRY_VERIFY(paints.grid > 0);
        QCOMPARE(w->griText->currentRow(), 3);
        if (!title.isEmpty())
            QVERIFY(displays(w.get(), title));
    }

    // A step right behind another (two keys together, a key held down) is shown before the grid
    // repaints, also where the event loop runs between the two: the grid follows once no step has
    // come for a moment, and then at once for both.
    void stepBehindStep_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("row");
        QTest::newRow("blank, then a title") << "NNN" << "NN" << "title 3" << 3;
        QTest::newRow("a title, then the blank") << "NNNN" << "NN" << "" << 3;
        QTest::newRow("back twice") << "NNNNNN" << "PP" << "" << 3;
    }

    void stepBehindStep()
    {
        QFETCH(QString, before);
        QFETCH(QString, steps);
        QFETCH(QString, title);
        QFETCH(int, row);
        auto w = longShow();
        QVERIFY(QTest::qWaitForWindowExposed(w->winFram));
        // The grid waits for the test here, not for the clock.
        w->gStepGridMs = 60 * 60 * 1000;
        run(w.get(), before);
        QCoreApplication::processEvents();
        objPaints paints(w.get());
        for (QChar c : steps) {
            run(w.get(), QString(c));
            QCoreApplication::processEvents();
        }
        QCOMPARE(shown(w.get()), title);
        QVERIFY(paints.display >= steps.size());
        QCOMPARE(paints.grid, 0);
        QVERIFY(w->tmrStepGrid && w->tmrStepGrid->isActive());
        w->tmrStepGrid->start(0);
        QTRY_VERIFY(paints.grid > 0);
        QVERIFY(w->griText->updatesEnabled());
        QCOMPARE(w->griText->currentRow(), row);
        if (!title.isEmpty())
            QVERIFY(displays(w.get(), title));
    }

    void nothingWithoutAFile()
    {
        auto w = zt::makeMain();
        w->fButtNext();
        w->fButtPrev();
        zt::key(w.get(), Qt::Key_Down);
        zt::key(w.get(), Qt::Key_Space);
        QCOMPARE(shown(w.get()), QString());
        QVERIFY(!w->gShow);
    }

    void mouseChoiceKeepsTheStepState()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("three.txt", "one\ntwo\nthree\n"));
        w->fButtNext();
        // A row chosen with the mouse is shown at once; the next step goes on from it.
        w->griText->setCurrentCell(3, 3);
        QCOMPARE(shown(w.get()), QString("three"));
        w->fButtNext();
        QCOMPARE(shown(w.get()), QString());
        QCOMPARE(w->gGridNext, 4);
    }

    // A row clicked while the display is blank is on the display: the next step goes on from it
    // as from any title shown, in either direction.
    void stepFromAClickedRow_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hint");
        // Three titles: rows 1 to 3, the end row is 4.
        QTest::newRow("blank after 1, row 3, Next") << "NN" << 3 << "N" << 3 << "" << 4;
        QTest::newRow("blank after 1, row 3, Previous") << "NN" << 3 << "P" << 3 << "" << 2;
        QTest::newRow("blank before 2, row 3, Next") << "NNNP" << 3 << "N" << 3 << "" << 4;
        QTest::newRow("blank before 2, row 1, Previous") << "NNNP" << 1 << "P" << 1 << "" << 0;
        QTest::newRow("blank before 2, row 3, Previous, Previous") << "NNNP" << 3 << "PP" << 2 << "two" << -1;
    }

    void stepFromAClickedRow()
    {
        QFETCH(QString, before);
        QFETCH(int, clicked);
        QFETCH(QString, step);
        QFETCH(int, current);
        QFETCH(QString, text);
        QFETCH(int, hint);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("three.txt", "one\ntwo\nthree\n"));
        run(w.get(), before);
        QCOMPARE(shown(w.get()), QString());
        QTableWidgetItem* item = w->griText->item(clicked, 3);
        QTest::mouseClick(w->griText->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->griText->visualItemRect(item).center());
        QCOMPARE(shown(w.get()), item->text());
        run(w.get(), step);
        QCOMPARE(w->griText->currentRow(), current);
        QCOMPARE(shown(w.get()), text);
        QVERIFY(displays(w.get(), text));
        if (hint >= 0) {
            QCOMPARE(w->gGridNext, hint);
            QVERIFY(w->griText->item(hint, 3)->background().gradient());
        }
    }

    // An operator opens a file through the picker and runs the show from the keyboard and keypad.
    void operatorRunsAShow()
    {
        auto w = zt::makeMain();
        const QString path = zt::writeFile("show.txt", "First title\\second line\nSecond title\n<i>Third</i>\n");
        zt::key(w->winWind, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(w->gFileDial);
        QVERIFY(w->diaFile);
        QFileDialog* dialog = w->diaFile->findChild<QFileDialog*>();
        QVERIFY(dialog);
        dialog->setDirectory(zt::workDir());
        dialog->selectFile(path);
        QDialogButtonBox* box = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(box);
        QPushButton* open = box->button(QDialogButtonBox::Open);
        if (!open)
            open = box->button(QDialogButtonBox::Ok);
        QVERIFY(open);
        QTRY_VERIFY(open->isEnabled());
        {
            // Then which settings to use: confirmed as it comes.
            zt::ConfAnswerer conf(w.get());
            open->click();
            QTRY_VERIFY(w->gGridShow);
            QCOMPARE(conf.count, 1);
        }
        QVERIFY(!w->gFileDial);
        QCOMPARE(w->gFile, path);
        QVERIFY(w->diaGrid->isVisible());
        QCOMPARE(w->griText->currentRow(), 0);
        QVERIFY(w->butProjDown->isVisible());

        // Keys reach the show from wherever the focus is: here the grid, as after a step.
        QWidget* focus = w->griText;
        zt::key(focus, Qt::Key_Down);
        QCOMPARE(shown(w.get()), QString("First title"));
        QCOMPARE(w->objRow2.text, QString("second line"));
        QVERIFY(displays(w.get(), "First title"));
        zt::key(focus, Qt::Key_Space);
        QCOMPARE(shown(w.get()), QString());
        QVERIFY(displays(w.get(), ""));
        zt::key(focus, Qt::Key_2, Qt::KeypadModifier);
        QCOMPARE(shown(w.get()), QString("Second title"));
        QVERIFY(displays(w.get(), "Second title"));
        zt::key(focus, Qt::Key_Up);
        QCOMPARE(shown(w.get()), QString());
        zt::key(focus, Qt::Key_8, Qt::KeypadModifier);
        QCOMPARE(shown(w.get()), QString("First title"));
        // Keypad with Num Lock off sends navigation keys: Down, then Insert (keypad 0).
        zt::key(focus, Qt::Key_Down, Qt::KeypadModifier);
        QCOMPARE(shown(w.get()), QString());
        zt::key(focus, Qt::Key_Insert, Qt::KeypadModifier);
        QCOMPARE(shown(w.get()), QString("Second title"));
        zt::key(w->fraMenu, Qt::Key_Space);
        zt::key(w->fraRows, Qt::Key_Down);
        QCOMPARE(shown(w.get()), QString("<i>Third</i>"));
        QVERIFY(displays(w.get(), "<i>Third</i>"));
        QCOMPARE(w->griText->currentRow(), 3);
        // The bar's own buttons step too.
        w->butProjUpup->click();
        QCOMPARE(shown(w.get()), QString());
        w->butProjUpup->click();
        QCOMPARE(shown(w.get()), QString("Second title"));
    }
};

ZELTO_TEST_MAIN(TestStepping)
#include "tst_stepping.moc"
