// The log left beside the title file at quit, and the file info window with its jumps.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

#include "zelto_test.h"

namespace {

// A file that can't be opened gives an empty array, the same as an empty file, so a test that a
// log is absent has to ask QFileInfo::exists() instead.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Loads a file, answering the problem report if one comes.
void loadAnswering(winMain* w, const QString& path)
{
    // Set up before the load, because a modal report holds up the call that raises it and nothing
    // after zt::load() could answer it in time.
    zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
    zt::load(w, path);
}

// Changes cell (r, c) the way a confirmed edit does: through the edit dialog, typing.
void edit(winMain* w, int r, int c, const QString& text)
{
    // The dialog takes no row or column from this helper, so the current cell must be set first;
    // it decides what gets edited.
    w->griText->setCurrentCell(r, c);
    zt::ModalAnswerer a([text](QWidget* m) {
        auto* le = m->findChild<QLineEdit*>();
        // The old text has to be selected, or the typed text would be added to it instead of
        // replacing it.
        le->selectAll();
        QTest::keyClicks(le, text);
        QTest::keyClick(le, Qt::Key_Return);
    });
    w->fGridEditButt();
}

QByteArray srtBlock(int n, const char* times, const char* text)
{
    return QByteArray::number(n) + "\n" + times + "\n" + text + "\n\n";
}

// A cell without an item gives an empty string rather than being skipped, so position r in the
// list stays row r of the table.
QStringList column(QTableWidget* t, int c)
{
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        out << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return out;
}

} // namespace

class TestInfo : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function and every data row, so a failure here is
    // reported against the case that was running.
    void cleanup() { ZT_NO_WARNINGS(); }

    // ---------------------------------------------------------------- log

    void nothingToLogLeavesTheLogAlone()
    {
        auto w = zt::makeMain();
        const QString title = zt::writeFile("quiet.txt", "one\ntwo\n");
        const QString log = zt::workDir() + "/quiet.log";
        // The log must be gone before the first half, since the exists() check below would
        // otherwise find one left by another run.
        QFile::remove(log);
        zt::load(w.get(), title);
        w->fFileLogx();
        QVERIFY(!QFileInfo::exists(log));
        // Second half: with still nothing to log, a log already on disk must be neither emptied
        // nor removed.
        zt::writeFile("quiet.log", "from an earlier run\n");
        w->fFileLogx();
        QCOMPARE(readAll(log), QByteArray("from an earlier run\n"));
    }

    void problemsThenFlagsAndEditsInRowOrder()
    {
        auto w = zt::makeMain();
        // The minus sign in the hours of block 1 gives this file its single problem; the other
        // four blocks are well formed.
        const QByteArray srt = srtBlock(1, "-0:00:01,000 --> 00:00:02,000", "first")
                               + srtBlock(2, "00:00:03,000 --> 00:00:04,000", "second")
                               + srtBlock(3, "00:00:05,000 --> 00:00:06,000", "third")
                               + srtBlock(4, "00:00:07,000 --> 00:00:08,000", "fourth")
                               + srtBlock(5, "00:00:09,000 --> 00:00:10,000", "fifth");
        // The old log is longer than the new one on purpose: if the file were written over without
        // being cut, its tail would show up in the comparison at the end.
        zt::writeFile("show.log", "from an earlier run, longer than this one's log will be\n");
        loadAnswering(w.get(), zt::writeFile("show.srt", srt));
        // gFileErro puts a '|' before each entry, so the split starts with an empty string and
        // entry k is at index k. One problem therefore gives a size of 2.
        const QStringList problems = w->gFileErro.split('|');
        QCOMPARE(problems.size(), 2);
        QVERIFY(problems.at(1).contains("wrong hours format"));
        // Flags go on row 3 before row 2, and edits on row 4 before row 1, so a log kept in order
        // of action would differ from the expected one, which runs by row after the problems.
        w->fGridMarkRows(3);
        w->fGridMarkRows(2);
        edit(w.get(), 4, 3, "FOURTH");
        // Column 2 holds the end time. In a SubRip file the log gives the grid column as it is: 2
        // here, and 3 for the first text line edited above.
        edit(w.get(), 1, 2, "00:00:02,500");
        // Undone: not logged (and the row's mark goes with it).
        edit(w.get(), 5, 3, "undone");
        w->fGridUndo();
        w->fFileLogx();
        // The problem entry is copied whole after "[Error] Row ", which works here because title 1
        // is also grid row 1. The order is problems first, then rows 1 to 4 with flags and edits
        // mixed.
        QCOMPARE(QString::fromUtf8(readAll(zt::workDir() + "/show.log")),
                 "[Error] Row " + problems.at(1) + "\n"
                 "[Edit] Row 1 Col 2 : [00:00:02,000]? [00:00:02,500]\n"
                 "[Flag] Row 2 Col 1 : Text [second...]\n"
                 "[Flag] Row 3 Col 1 : Text [third...]\n"
                 "[Edit] Row 4 Col 3 : [fourth]? [FOURTH]\n");
    }

    // In a plain text file the log counts text lines, not grid columns: the edit in grid column 4
    // comes out as Col 2, since line n of a title sits in column n + 2.
    void plainTextEditsNameTheLine()
    {
        auto w = zt::makeMain();
        QByteArray text;
        for (int k = 1; k <= 9; ++k)
            text += k == 8 ? QByteArray("Salut\\Bonjour\n") : "title " + QByteArray::number(k) + "\\second\n";
        zt::load(w.get(), zt::writeFile("lines.txt", text));
        edit(w.get(), 8, 4, "Bonsoir");
        w->fGridMarkRows(5);
        w->fGridItemSetx("", 5, 3);  // a flagged title whose line 1 is empty
        w->fGridMarkRows(5);
        w->fGridMarkRows(5);
        w->fFileLogx();
        QCOMPARE(readAll(zt::workDir() + "/lines.log"), QByteArray("[Flag] Row 5 Col 1 : Text [...]\n"
                                                                    "[Edit] Row 8 Col 2 : [Bonjour]? [Bonsoir]\n"));
    }

    void aTitleFileNamedLogKeepsItsTitles()
    {
        // The log takes the title file's name with the ending changed to .log, as quiet.txt gives
        // quiet.log. For odd.log that would be the title file itself, so the log has to go to
        // odd.log.log and the titles must survive.
        auto w = zt::makeMain();
        const QString title = zt::writeFile("odd.log", "one\ntwo\n");
        zt::load(w.get(), title);
        w->fGridMarkRows(1);
        w->fFileLogx();
        QCOMPARE(readAll(title), QByteArray("one\ntwo\n"));
        QCOMPARE(readAll(title + ".log"), QByteArray("[Flag] Row 1 Col 1 : Text [one...]\n"));
    }

    void theLogIsWrittenAtQuit()
    {
        // Nothing here calls fFileLogx(): the log must come from quitting alone, with row 2
        // flagged so that there is something to write.
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("quit.txt", "one\ntwo\n"));
        w->fGridMarkRows(2);
        // Quitting ends the program's main loop, which runs here as it does in the program.
        QCOMPARE(zt::quitByConfirm(w.get()), 0);
        QCOMPARE(readAll(zt::workDir() + "/quit.log"), QByteArray("[Flag] Row 2 Col 1 : Text [two...]\n"));
    }

    // ---------------------------------------------------------------- file info window

    void rowsOfAPlainTextFile()
    {
        auto w = zt::makeMain();
        // The last two bytes are an e with an acute accent in UTF-8, so the encoding row has more
        // than plain ASCII to go by. Title 1 has two lines and title 2 has one, hence the 2 for
        // most lines per title and the 2 for number of titles.
        const QString path = zt::writeFile("info.txt", "a rather long first line\\an even longer second line\nshort, caf\xC3\xA9\n");
        zt::load(w.get(), path);
        w->fFileInfoDial();
        QVERIFY(w->gInfoDial && w->diaInfo && w->diaInfo->isVisible());
        QTableWidget* t = w->griInfo;
        QCOMPARE(t->columnCount(), 2);
        QCOMPARE(t->columnWidth(0), 210);
        QCOMPARE(t->columnWidth(1), 350);
        // A plain text file without problems fills 15 rows. A SubRip file has one more for its
        // last timecode, and each problem adds a row after these.
        QCOMPARE(t->rowCount(), 15);
        QCOMPARE(column(t, 0).mid(0, 8),
                 QStringList({"File name", "Path", "Last modified", "File encoding", "Max. number of lines per title",
                              "Number of titles", "Widest lines (in decreasing order)", ""}));
        QCOMPARE(t->item(0, 1)->text(), QString("info.txt"));
        QCOMPARE(t->item(1, 1)->text(), QFileInfo(path).absolutePath());
        QCOMPARE(t->item(2, 1)->text(), QFileInfo(path).lastModified().toString("yyyy-MM-dd, hh:mm"));
        QCOMPARE(t->item(3, 1)->text(), QString("UTF8"));
        QCOMPARE(t->item(4, 1)->text(), QString("2"));
        QCOMPARE(t->item(5, 1)->text(), QString("2"));
        const QString first = QString("%1 - %2   (%3 pix)   (%4 c.)")
                                  .arg(w->gFileMaxiRows[0])
                                  .arg(w->gFileMaxiColo[0] - 2)
                                  .arg(w->gFileMaxiLeng[0])
                                  .arg(w->gFileMaxiChar[0]);
        QCOMPARE(t->item(6, 1)->text(), first);
        // Checks the title and line against fixed values, since the string above would match the
        // table even if the arrays named the wrong line.
        QVERIFY(first.startsWith("1 - 2   ("));
        // Information rows cannot be picked; widest lines can be clicked.
        for (int r = 0; r < 6; ++r)
            QCOMPARE(t->item(r, 1)->flags(), Qt::NoItemFlags);
        // The flags are compared as a whole: enabled, so that a click gets through, but neither
        // selectable nor editable.
        QCOMPARE(t->item(6, 1)->flags(), Qt::ItemIsEnabled);
        QVERIFY(!t->item(6, 1)->icon().isNull());
        QCOMPARE(t->item(6, 0)->flags(), Qt::NoItemFlags);
        // Title 1's two lines are the widest: only the first of them is listed, then title 2.
        QCOMPARE(t->item(7, 1)->text().left(4), QString("2 - "));
        // Two titles give two widest lines, so the third place is either without an item or empty;
        // both count as blank.
        QVERIFY(!t->item(8, 1) || t->item(8, 1)->text().isEmpty());

        // The info button again closes it.
        w->fFileInfoDial();
        QVERIFY(!w->gInfoDial);
        // The flag drops at once, but the window may take until a later turn of the event loop to
        // go, and its pointer may be null by then. Hence the waiting check with the null test
        // first.
        QTRY_VERIFY(!w->diaInfo || !w->diaInfo->isVisible());
    }

    void rowsOfASubRipFile_data()
    {
        QTest::addColumn<QByteArray>("srt");
        QTest::addColumn<QString>("last");
        // The last timecode is the end time of the last title, cut to whole seconds and not
        // rounded: 01:02:04,567 gives 01:02:04.
        QTest::newRow("read to the end") << srtBlock(1, "00:00:01,000 --> 00:00:02,000", "one")
                                                + srtBlock(2, "00:01:03,000 --> 01:02:04,567", "two")
                                         << "01:02:04";
        // The second block has "x" where its number should be, so reading stops there and the last
        // timecode stays empty, even though the first title was read.
        QTest::newRow("stopped at a number line")
            << srtBlock(1, "00:00:01,000 --> 00:00:02,000", "one") + QByteArray("x\n00:00:03,000 --> 00:00:04,000\nb\n\n")
            << "";
    }

    void rowsOfASubRipFile()
    {
        QFETCH(QByteArray, srt);
        QFETCH(QString, last);
        auto w = zt::makeMain();
        loadAnswering(w.get(), zt::writeFile("info.srt", srt));
        // Taken before the info window opens, because the expected height below is worked out from
        // the grid's height at that moment.
        const int gridH = w->diaGrid->iH;
        w->fFileInfoDial();
        QTableWidget* t = w->griInfo;
        QCOMPARE(t->item(6, 0)->text(), QString("Last timecode"));
        QCOMPARE(t->item(6, 1)->text(), last);
        QCOMPARE(t->item(6, 1)->flags(), Qt::NoItemFlags);
        QCOMPARE(t->item(7, 0)->text(), QString("Widest lines (in decreasing order)"));
        // The window follows the grid's height up to a limit: a grid 200 high gives 200 + 3 + 18 =
        // 221, and one of 308 or more gives 308 + 18 = 326.
        const int h = (gridH < 308 ? gridH + 3 : 308) + 18;
        QCOMPARE(w->diaInfo->size(), QSize(574, h));
        const QStringList problems = w->gFileErro.split('|');
        // Holds with and without problems: splitting an empty string still gives one empty
        // element, so a clean load expects 16 + 1 - 1 = 16 rows, and two problems expect 18.
        QCOMPARE(t->rowCount(), 16 + int(problems.size()) - 1);
    }

    void emptyFileAndProblems()
    {
        auto w = zt::makeMain();
        // Two empty lines hold no text, so there is nothing to measure for the widest lines.
        zt::load(w.get(), zt::writeFile("blank.txt", "\n\n"));
        w->fFileInfoDial();
        // No widest line: the caption over an empty value that goes nowhere.
        QCOMPARE(w->griInfo->item(6, 0)->text(), QString("Widest lines (in decreasing order)"));
        QCOMPARE(w->griInfo->item(6, 1)->text(), QString());
        QVERIFY(w->griInfo->item(6, 1)->icon().isNull());
        QCOMPARE(w->griInfo->item(6, 1)->flags(), Qt::NoItemFlags);
        // The row after the caption has no item in column 1 at all, unlike row 6, which has an
        // empty one.
        QVERIFY(!w->griInfo->item(7, 1));
        // Closes the window, so that the next call after the second load opens it again with fresh
        // rows instead of closing it.
        w->fFileInfoDial();

        // Thirty lines too wide for the screen: thirty problem rows below the widest lines.
        QByteArray wide;
        for (int k = 0; k < 30; ++k)
            wide += QByteArray(400, 'W') + "\n";
        loadAnswering(w.get(), zt::writeFile("wide.txt", wide));
        const QStringList problems = w->gFileErro.split('|');
        // Thirty entries and the empty string before the first '|'.
        QCOMPARE(problems.size(), 31);
        w->fFileInfoDial();
        QTableWidget* t = w->griInfo;
        QCOMPARE(t->rowCount(), 15 + 30);
        int first = -1;
        // The number of widest-line rows above is not assumed: the first problem row is found by
        // its caption, and the loop ends as soon as it is found.
        for (int r = 0; r < t->rowCount() && first < 0; ++r)
            if (t->item(r, 0) && t->item(r, 0)->text() == "Problems found in title file")
                first = r;
        QVERIFY(first > 6);
        // The row just above the first problem still holds a widest line, so the problem rows
        // follow with no gap.
        QVERIFY(t->item(first - 1, 1) && t->item(first - 1, 1)->text().contains(" pix)"));
        // Entry k + 1 of the split list belongs to row first + k, because index 0 is the empty
        // string. Column 0 is red beside every problem, not just beside the one with the caption.
        for (int k = 0; k < 30; ++k) {
            QCOMPARE(t->item(first + k, 1)->text(), problems.at(k + 1));
            QCOMPARE(t->item(first + k, 0)->background().color(), QColor("#ff0000"));
            QCOMPARE(t->item(first + k, 1)->flags(), Qt::ItemIsEnabled);
        }
        QCOMPARE(t->item(first, 0)->foreground().color(), QColor("#ffffff"));
    }

    void clicksJumpToTheTitle()
    {
        auto w = zt::makeMain();
        QByteArray text;
        // Title 57 is the one title with two lines, and its second line is the widest apart from
        // title 61, so its row in the table must read "57 - 2".
        for (int k = 1; k <= 60; ++k)
            text += k == 57 ? QByteArray("x\\the very widest line of the whole file, by far\n")
                            : "title " + QByteArray::number(k) + "\n";
        text += QByteArray(400, 'W') + "\n";  // title 61 is too wide: a problem
        loadAnswering(w.get(), zt::writeFile("jump.txt", text));
        w->fFileInfoDial();
        QTableWidget* t = w->griInfo;
        // Captions and information rows do nothing.
        w->griText->setCurrentCell(3, 3);
        // The same row 6 holds a widest line in column 1; a click on its caption in column 0 must
        // still do nothing.
        w->fFileInfoGoto(6, 0);
        w->fFileInfoGoto(2, 1);
        QCOMPARE(w->griText->currentRow(), 3);
        // A widest line.
        int widest57 = -1, problem = -1;
        for (int r = 6; r < t->rowCount(); ++r) {
            if (t->item(r, 1) && t->item(r, 1)->text().startsWith("57 - 2   ("))
                widest57 = r;
            if (t->item(r, 0) && t->item(r, 0)->text() == "Problems found in title file")
                problem = r;
        }
        // Also fixes the order: problem rows come below the widest lines.
        QVERIFY(widest57 >= 6 && problem > widest57);
        w->fFileInfoGoto(widest57, 1);
        QCOMPARE(w->griText->currentRow(), 57);
        QCOMPARE(w->objRow2.text, QString("the very widest line of the whole file, by far"));
        // A problem entry begins with the title's number, and the jump below must land on that
        // title.
        QVERIFY(t->item(problem, 1)->text().startsWith("61 "));
        w->fFileInfoGoto(problem, 1);
        QCOMPARE(w->griText->currentRow(), 61);
    }

    void aWidestLineJumpsToItsOwnColumn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("line");
        // This text is wider than the others in each file below, so its row comes first in the
        // list of widest lines whichever title and line hold it.
        const QByteArray wide = "the widest line of the whole file";
        const char* t1 = "00:00:01,000 --> 00:00:02,000";
        const char* t2 = "00:00:03,000 --> 00:00:04,000";
        QTest::newRow("text, line 1") << "jump.txt" << "a\\b\n" + wide + "\\c\n" << 2 << 1;
        QTest::newRow("text, line 2") << "jump.txt" << "a\\b\nc\\" + wide + "\n" << 2 << 2;
        QTest::newRow("text, line 4") << "jump.txt" << "x\\y\\z\\" + wide + "\nb\n" << 1 << 4;
        QTest::newRow("SubRip, line 1") << "jump.srt" << srtBlock(1, t1, "a") + srtBlock(2, t2, wide + "\nb") << 2 << 1;
        QTest::newRow("SubRip, line 2") << "jump.srt" << srtBlock(1, t1, "a") + srtBlock(2, t2, "b\n" + wide) << 2 << 2;
        QTest::newRow("SubRip, line 3") << "jump.srt" << srtBlock(1, t1, "a\nb\n" + wide) + srtBlock(2, t2, "c") << 1 << 3;
    }

    void aWidestLineJumpsToItsOwnColumn()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        QFETCH(int, row);
        QFETCH(int, line);
        auto w = zt::makeMain();
        // Loaded without an answerer, since these files are meant to raise no report; the next
        // check makes sure of it.
        zt::load(w.get(), zt::writeFile(name, file));
        QCOMPARE(w->gFileErro, QString());
        w->fFileInfoDial();
        // In a SubRip file row 6 is the last timecode, which pushes the widest lines down to row
        // 7.
        const int first = w->gSrtx ? 7 : 6;
        QTableWidget* t = w->griInfo;
        QVERIFY(t->item(first, 1)->text().startsWith(QString("%1 - %2   (").arg(row).arg(line)));
        // Starts from column 0, which no jump here lands on, so the column checked below must come
        // from the jump.
        w->griText->setCurrentCell(1, 0);
        w->fFileInfoGoto(first, 1);
        QCOMPARE(w->griText->currentRow(), row);
        QCOMPARE(w->griText->currentColumn(), line + 2);

        // Ctrl+E in the grid edits that line: the edit box opens on its text and takes the new one.
        QString shown;
        // The lambda runs while the edit box is open and stores the text it opened with before
        // typing over it; shown outlives the answerer, so the reference holds.
        zt::ModalAnswerer a([&shown](QWidget* m) {
            auto* le = m->findChild<QLineEdit*>();
            shown = le->text();
            le->selectAll();
            QTest::keyClicks(le, "edited");
            QTest::keyClick(le, Qt::Key_Return);
        });
        zt::key(w->griText, Qt::Key_E, Qt::ControlModifier);
        // Proves that the edit box came up; the two checks after it mean something only if it did.
        QVERIFY(a.seen.seen);
        QCOMPARE(shown, QString("the widest line of the whole file"));
        QCOMPARE(w->fGridCell(row, line + 2), QString("edited"));
    }

    // A SubRip file names its titles by the numbers written in it, which need not be the grid's
    // rows. Each problem entry keeps the number; the file info window jumps to that title's row;
    // the log names the row as the grid shows it, with the title's number beside it where the two
    // differ.
    void problemsOfTitlesNumberedApart_data()
    {
        QTest::addColumn<QByteArray>("srt");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QList<int>>("rows");     // the grid row each entry jumps to
        QTest::addColumn<QStringList>("shown");   // line 1 of the title on the display then
        QTest::addColumn<QStringList>("log");
        const QByteArray wide(400, 'W');
        // The times fit a fourth block, and both cases that use this put it fourth, so the minus
        // sign is the one thing wrong with the timecode.
        const char* bad = "-0:00:07,000 --> 00:00:08,000";
        // Block number n as the k-th block of its file, with its own two seconds.
        auto block = [](int n, int k, const QByteArray& more = QByteArray()) {
            const QByteArray t = QString("00:00:%1,000 --> 00:00:%2,000")
                                     .arg(2 * k - 1, 2, 10, QChar('0'))
                                     .arg(2 * k, 2, 10, QChar('0'))
                                     .toLatin1();
            return srtBlock(n, t.constData(), ("title " + QByteArray::number(n) + more).constData());
        };
        QTest::newRow("numbered from 101")
            << block(101, 1) + block(102, 2, "\n" + wide) + block(103, 3) + srtBlock(104, bad, "title 104")
                   + block(105, 5)
            << QStringList{QString::fromUtf8("102 (file line 8) - Text line \u00b7 line length > 99 char."),
                           "102 - Line is too wide",
                           QString::fromUtf8("104 (file line 15) - Timecode \u00b7 wrong hours format")}
            << QList<int>{2, 2, 4} << QStringList{"title 102", "title 102", "title 104"}
            << QStringList{
                   QString::fromUtf8("[Error] Row 2 (title 102, file line 8) - Text line \u00b7 line length > 99 char."),
                   "[Error] Row 2 (title 102) - Line is too wide",
                   QString::fromUtf8("[Error] Row 4 (title 104, file line 15) - Timecode \u00b7 wrong hours format")};
        QTest::newRow("a number left out")
            << block(1, 1) + block(2, 2) + block(4, 3) + srtBlock(5, bad, "title 5")
            << QStringList{QString::fromUtf8("3 (file line 9) - Title number \u00b7 read: 4, expected: 3"),
                           QString::fromUtf8("5 (file line 14) - Timecode \u00b7 wrong hours format")}
            << QList<int>{3, 4} << QStringList{"title 4", "title 5"}
            << QStringList{QString::fromUtf8("[Error] Row 3 (file line 9) - Title number \u00b7 read: 4, expected: 3"),
                           QString::fromUtf8("[Error] Row 4 (title 5, file line 14) - Timecode \u00b7 wrong hours format")};
        QTest::newRow("a fifth text line")
            << block(101, 1) + block(102, 2, "\nb\nc\nd\ne")
            << QStringList{"102 (file line 11) - Line break not found, empty line expected",
                           "102 (file line 11) - STOPPED BEFORE END OF FILE"}
            << QList<int>{2, 2} << QStringList{"title 102", "title 102"}
            << QStringList{"[Error] Row 2 (title 102, file line 11) - Line break not found, empty line expected",
                           "[Error] Row 2 (title 102, file line 11) - STOPPED BEFORE END OF FILE"};
        // The empty line where a number is expected is about the last title read.
        QTest::newRow("stopped after the last title")
            << block(101, 1) + block(102, 2) + block(103, 3) + "\n"
            << QStringList{QString::fromUtf8("103 (file line 13) - Title number \u00b7 unexpected empty line"),
                           "103 (file line 13) - STOPPED BEFORE END OF FILE"}
            << QList<int>{3, 3} << QStringList{"title 103", "title 103"}
            << QStringList{
                   QString::fromUtf8("[Error] Row 3 (title 103, file line 13) - Title number \u00b7 unexpected empty line"),
                   "[Error] Row 3 (title 103, file line 13) - STOPPED BEFORE END OF FILE"};
    }

    void problemsOfTitlesNumberedApart()
    {
        QFETCH(QByteArray, srt);
        QFETCH(QStringList, entries);
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, log);
        auto w = zt::makeMain();
        loadAnswering(w.get(), zt::writeFile("apart.srt", srt));
        // Each entry has a '|' before it, the first one too, hence the one put in front of the
        // joined list.
        QCOMPARE(w->gFileErro, "|" + entries.join('|'));
        w->fFileInfoDial();
        QTableWidget* t = w->griInfo;
        int first = -1;
        for (int r = 0; r < t->rowCount() && first < 0; ++r)
            if (t->item(r, 0) && t->item(r, 0)->text() == "Problems found in title file")
                first = r;
        // Rows 0 to 6 are information and row 7 is the first widest line, so the problems can't
        // start before row 8.
        QVERIFY(first > 7);
        for (int k = 0; k < entries.size(); ++k) {
            QCOMPARE(t->item(first + k, 1)->text(), entries.at(k));
            // Goes back to row 1 before every jump: two entries in a row may lead to the same
            // title, and the second would pass without moving.
            w->griText->setCurrentCell(1, 3);
            w->fFileInfoGoto(first + k, 1);
            QCOMPARE(w->griText->currentRow(), rows.at(k));
            QCOMPARE(w->objRow1.text, shown.at(k));
        }
        w->fFileInfoDial();
        // The log is written from the same problem list, but with grid rows in front, so its lines
        // differ from the entries checked above.
        w->fFileLogx();
        QCOMPARE(QString::fromUtf8(readAll(zt::workDir() + "/apart.log")), log.join('\n') + '\n');
    }

    void timerAndResetsCloseIt()
    {
        auto w = zt::makeMain();
        loadAnswering(w.get(), zt::writeFile("timer.srt", srtBlock(1, "00:00:01,000 --> 00:00:02,000", "one")));
        w->fFileInfoDial();
        QVERIFY(w->gInfoDial);
        // Starting the timer closes the open window. The same call later pauses it, after which
        // the window can be opened again.
        w->fAutoStar();
        QVERIFY(!w->gInfoDial);
        QTRY_VERIFY(!w->diaInfo || !w->diaInfo->isVisible());
        w->fFileInfoDial();  // the timer runs: nothing opens
        QVERIFY(!w->gInfoDial);
        w->fAutoStar();  // pause
        w->fFileInfoDial();
        QVERIFY(w->gInfoDial);
        // Clearing must close the window as well, since its rows describe the file that was
        // loaded.
        w->fClearAll(false);
        QVERIFY(!w->gInfoDial);
        QTRY_VERIFY(!w->diaInfo || !w->diaInfo->isVisible());
    }
};

// The class is declared in a .cpp file, so the moc output has to be included here, after the
// class, for its slots to be found and run.
ZELTO_TEST_MAIN(TestInfo)
#include "tst_info.moc"
