// Reading plain-text title files: splitting, line cleaning and tag balancing, encodings, the
// widest-lines table, too-wide lines, failures and files nobody on the project wrote.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <QRandomGenerator>

#include <QStyledItemDelegate>

#include "Zelto_read.h"
#include "zelto_test.h"

#include "Zelto_path.h"

#include <QStringDecoder>
#include <QTableWidget>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes, when it goes, the files named by their bytes that Qt's listings (and so the removal
// of the test's folder) cannot see.
struct objUnlink {
    QList<QByteArray> paths;
    ~objUnlink()
    {
        for (const QByteArray& p : paths)
            ::unlink(p.constData());
    }
};

// The four line columns of every title row.
QList<QStringList> titles(winMain* w)
{
    // Rows 1 to gRowsMaxi - 1 are the titles, without the start and end rows. mid(3) leaves out
    // the flag and the two time columns. For an empty file gRowsMaxi is 1 and the list stays
    // empty.
    QList<QStringList> out;
    for (int r = 1; r < w->gRowsMaxi; ++r)
        out << zt::rowTexts(w, r).mid(3);
    return out;
}

QStringList L(std::initializer_list<const char*> l)
{
    // Short lists are filled up to four cells, so that they compare equal to a table row; L({}) is
    // a title with four empty lines. A text ends at its first NUL here, so a title holding one
    // must be built by hand.
    QStringList s;
    for (const char* c : l)
        s << QString::fromUtf8(c);
    while (s.size() < 4)
        s << QString();
    return s;
}

} // namespace

class TestTitleFiles : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ZT_NO_WARNINGS(); }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("expected");
        // The largest number of lines in a title, at most four, and 0 for a file without titles.
        QTest::addColumn<int>("cols");
        QTest::newRow("empty file") << QByteArray() << QList<QStringList>{} << 0;
        // A line end makes a title even with nothing before it, while a file of no bytes has none.
        QTest::newRow("one empty line") << QByteArray("\n") << QList<QStringList>{L({})} << 1;
        // A backslash parts the lines of a title. The table has room for four, so the fifth part
        // is dropped.
        QTest::newRow("five parts") << QByteArray("a\\b\\c\\d\\e\n") << QList<QStringList>{L({"a", "b", "c", "d"})}
                                    << 4;
        // An empty part keeps its place and counts as a line, here as in the next row.
        QTest::newRow("empty first part") << QByteArray("\\b") << QList<QStringList>{L({"", "b"})} << 2;
        QTest::newRow("empty last part") << QByteArray("a\\") << QList<QStringList>{L({"a", ""})} << 2;
        // CR LF together is one line end, a lone CR or LF is one too, and the last title needs
        // none.
        QTest::newRow("line ends") << QByteArray("a\r\nb\rc\nd") << QList<QStringList>{L({"a"}), L({"b"}), L({"c"}), L({"d"})}
                                   << 1;
        // A tag left open is closed at the end of its title and opened again in the next, so each
        // title can be shown by itself.
        QTest::newRow("italic across titles") << QByteArray("<i>one\ntwo\nthree</i>\n")
                                              << QList<QStringList>{L({"<i>one</i>"}), L({"<i>two</i>"}), L({"<i>three</i>"})}
                                              << 1;
        // The second line has a tag of its own, so the open italic is not put before it. It is
        // still remembered: the third line, which has no tags, gets both.
        QTest::newRow("changed line carries nothing")
            << QByteArray("<i>one\n<b>two\nthree\n")
            << QList<QStringList>{L({"<i>one</i>"}), L({"<b>two</b>"}), L({"<i><b>three</b></i>"})} << 1;
        QTest::newRow("open tag wraps an empty title")
            << QByteArray("<i>one\n\nthree</i>\n")
            << QList<QStringList>{L({"<i>one</i>"}), L({"<i></i>"}), L({"<i>three</i>"})} << 1;
        // The order of the tags is part of the result: they are closed as b, i, u and opened again
        // in the next title as u, i, b.
        QTest::newRow("all three open") << QByteArray("<b><i><u>x\ny\n")
                                        << QList<QStringList>{L({"<b><i><u>x</b></i></u>"}), L({"<u><i><b>y</b></i></u>"})}
                                        << 1;
        // Balancing works on each line, not on the whole title, because each line has a cell of
        // its own.
        QTest::newRow("tag open across lines of a title")
            << QByteArray("<i>a\\b</i>\n") << QList<QStringList>{L({"<i>a</i>", "<i>b</i>"})} << 2;
        // Spaces are halved in pairs in a single pass: three become one pair and one over, four
        // become two pairs, so both come out as two spaces. Doubled angle brackets become single
        // ones.
        QTest::newRow("cleaning pairs")
            << QByteArray("( Hello )\na   b\na    b\n<<cue>>\na\tb\n[ x ] { y }\n  padded  \n")
            << QList<QStringList>{L({"(Hello)"}), L({"a  b"}), L({"a  b"}), L({"<cue>"}), L({"a b"}), L({"[x] {y}"}),
                                  L({"padded"})}
            << 1;
        QTest::newRow("capital tags are not balanced") << QByteArray("<I>x\ny\n")
                                                       << QList<QStringList>{L({"<I>x"}), L({"y"})} << 1;
        // The length is given because QByteArray would otherwise stop at the NUL and hold just
        // "a".
        QTest::newRow("NUL bytes") << QByteArray("a\0b\nc", 5)
                                   << QList<QStringList>{QStringList{QString("a") + QChar(0) + "b", "", "", ""}, L({"c"})}
                                   << 1;
    }

    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, expected);
        QFETCH(int, cols);
        auto w = zt::makeMain();
        // A message that should not come is closed and recorded, so the test fails on the check
        // below instead of waiting for an answer.
        zt::ModalAnswerer noMessage(zt::ModalAnswerer::Kind::Escape);
        zt::load(w.get(), zt::writeFile("titles.txt", bytes));
        QVERIFY2(noMessage.all.isEmpty(), qPrintable(noMessage.seen.labels.join("|")));
        QCOMPARE(w->gRowsMaxi, int(expected.size()) + 1);
        QCOMPARE(titles(w.get()), expected);
        QCOMPARE(w->gGridCols, cols);
        // The display keeps one line even when the file has no titles and gGridCols is 0.
        QCOMPARE(w->objRowsNumb.valu, qMax(1, cols));
        // Start and end rows are empty for a plain-text file, and so are the time columns.
        QCOMPARE(zt::rowTexts(w.get(), 0), QStringList(7, QString()));
        QCOMPARE(zt::rowTexts(w.get(), w->gRowsMaxi), QStringList(7, QString()));
        for (int r = 1; r < w->gRowsMaxi; ++r) {
            QCOMPARE(w->fGridCell(r, 1), QString());
            QCOMPARE(w->fGridCell(r, 2), QString());
        }
        QVERIFY(w->gWork && w->gManu && !w->gAuto && w->gGridShow);
        QVERIFY(w->gFileErro.isEmpty());
    }

    void openTagsDoNotLeakIntoTheNextFile()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("a.txt", "<i>left open\n"));
        QCOMPARE(w->fGridCell(1, 3), QString("<i>left open</i>"));
        QVERIFY(w->bI);
        // The same window reads the second file. An italic still held open from the first would
        // give "<i>plain</i>".
        zt::load(w.get(), zt::writeFile("b.txt", "plain\n"));
        QCOMPARE(w->fGridCell(1, 3), QString("plain"));
    }

    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The expected gFileEnco: false when the bytes are read as UTF-8, true for a code page and
        // for plain ASCII without a BOM.
        QTest::addColumn<bool>("ansi");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("plain\n") << true << "plain";
        // The literal is split after the BOM because a hex escape takes in all hex digits that
        // follow, and "ca" would be read as part of it.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9\n") << false << "café";
        // The text alone would count as ASCII; the BOM makes it UTF-8.
        QTest::newRow("UTF-8 BOM, ASCII text") << QByteArray("\xEF\xBB\xBF" "abc\n") << false << "abc";
        QTest::newRow("UTF-8 Latin") << QByteArray("caf\xC3\xA9\n") << false << "café";
        QTest::newRow("UTF-8 Cyrillic") << QByteArray("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n") << false
                                        << "Привет";
        QTest::newRow("UTF-8 Greek") << QByteArray("\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC\n") << false << "Γειά";
        QTest::newRow("UTF-8 Polish") << QByteArray("\xC5\x81\xC3\xB3\xC5\xBA\n") << false << "Łóź";
        QTest::newRow("UTF-8 Hebrew") << QByteArray("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\n") << false << "שלום";
        QTest::newRow("UTF-8 Japanese") << QByteArray("\xE6\x97\xA5\xE6\x9C\xAC\n") << false << "日本";
        QTest::newRow("UTF-8 emoji") << QByteArray("\xF0\x9F\x8E\xAC\n") << false << "🎬";
        QTest::newRow("Latin-1") << QByteArray("caf\xE9\n") << true << "café";
        // 0xC3 opens a two-byte sequence in UTF-8, but the letter after it cannot continue one, so
        // the file is not UTF-8.
        QTest::newRow("Latin-1 holding 0xC3") << QByteArray("\xC3" "a bient\xF4t\n") << true << "Ãa bientôt";
        QTest::newRow("Latin-1 0xC3 then 0xA9 later") << QByteArray("\xC3 \xA9\n") << true << "Ã ©";
        // Not UTF-8, so a code page: the detector names Windows-1250 for these bytes, but
        // Windows-1252 reads more of them as letters.
        QTest::newRow("mostly UTF-8, one bad byte") << QByteArray("caf\xC3\xA9 \xFF\n") << true << "cafÃ© ÿ";
        // These two bytes would spell a slash in more bytes than it needs, which UTF-8 forbids, so
        // they are read as two letters of a code page.
        QTest::newRow("overlong form") << QByteArray("\xC0\xAF\n") << true << "À¯";
        // 0xE2 announces three bytes and the line ends after two.
        QTest::newRow("truncated sequence") << QByteArray("ab\xE2\x82\n") << true << "abâ‚";
    }

    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ansi);
        QFETCH(QString, text);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("enc.txt", bytes));
        QCOMPARE(w->gFileEnco, ansi);
        QCOMPARE(w->fGridCell(1, 3), text);
    }

    void widestLines()
    {
        auto w = zt::makeMain();
        // Rows 2 and 4 are equally wide: only the first one read enters the table.
        zt::load(w.get(), zt::writeFile("wide.txt", "a\nbbbbbb\ncc\nbbbbbb\nddd\\eeeeeeeeee\n"));
        const QFontMetrics rows(w->gRowsFont);
        const QFontMetrics grid(w->gGridFont);
        // Row numbers from the widest line to the narrowest. Row 5 comes twice because its two
        // lines are entered separately, in columns 4 and 3.
        const QList<int> order{5, 2, 5, 3, 1};
        const QList<int> cols{4, 3, 3, 3, 3};
        const QStringList texts{"eeeeeeeeee", "bbbbbb", "ddd", "cc", "a"};
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(w->gFileMaxiRows[i], order[i]);
            QCOMPARE(w->gFileMaxiLine[i], order[i]);
            QCOMPARE(w->gFileMaxiColo[i], cols[i]);
            QCOMPARE(w->gFileMaxiChar[i], int(texts[i].size()));
            // The width is divided by 1.1 and then cut to a whole number; the test must do it in
            // the same order or it could differ by one.
            QCOMPARE(w->gFileMaxiLeng[i], int(rows.horizontalAdvance(texts[i]) / 1.1));
            QCOMPARE(w->gFileMaxiGrid[i], grid.horizontalAdvance(texts[i]));
        }
        // With five different lines in the file the remaining places must stay at zero.
        for (int i = texts.size(); i < 9; ++i)
            QCOMPARE(w->gFileMaxiLeng[i], 0);
        // Per column, the widest stored text in the grid font (tags included).
        QCOMPARE(w->gFileMaxiColu[0], grid.horizontalAdvance("bbbbbb"));
        QCOMPARE(w->gFileMaxiColu[1], grid.horizontalAdvance("eeeeeeeeee"));
        QCOMPARE(w->gFileMaxiColu[2], 0);
    }

    void tagsCountInTheGridButNotOnScreen()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("tags.txt", "<b>bold</b>\n"));
        // The table shows the tags as text and the display does not, so the same line has two
        // widths: 4 characters on the display, 11 in the table.
        QCOMPARE(w->gFileMaxiChar[0], 4);
        QCOMPARE(w->gFileMaxiLeng[0], int(QFontMetrics(w->gRowsFont).horizontalAdvance("bold") / 1.1));
        QCOMPARE(w->gFileMaxiGrid[0], QFontMetrics(w->gGridFont).horizontalAdvance("<b>bold</b>"));
    }

    void tooWideLineIsLoadedAndReportedOnce()
    {
        auto w = zt::makeMain();
        const QByteArray wide(400, 'W');
        // This makes sure that the line is too wide in the font at hand; otherwise the checks
        // below would fail for the wrong reason.
        QVERIFY(QFontMetrics(w->gRowsFont).horizontalAdvance(QString(wide)) / 1.1 > 1918);
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        zt::load(w.get(), zt::writeFile("wide.txt", "short\n" + wide + "\nshort\n" + wide + "\n"));
        // Two lines are too wide, yet there is one message; the rows are listed in gFileErro.
        QCOMPARE(answer.all.size(), 1);
        QCOMPARE(answer.seen.labels.join("|"), QString("Problem encountered, see 'File info'."));
        QCOMPARE(w->gFileErro, QString("|2 - Line is too wide|4 - Line is too wide"));
        // The line is reported but not shortened in the table.
        QCOMPARE(w->fGridCell(2, 3), QString(wide));
        QVERIFY(!w->gWarn);
        // Already reported by the reader: no second message, and the display still fits the screen.
        QCOMPARE(w->fraRows->iW, 1918);
        QCOMPARE(w->fraRows->iX, 1);
    }

    // A line of megabytes (wider than Qt's fixed-point sum of 33 million pixels) in either kind of
    // file: measured and reported as too wide, the display as wide as the screen, the line kept
    // whole in the grid and the line record, and neither the display nor the grid lays it out
    // whole: the cell paints from its beginning as if it held no more.
    void lineOfMegabytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("problems");
        QTest::newRow("plain text") << "long.txt" << QByteArray() << "|1 - Line is too wide";
        QTest::newRow("SubRip") << "long.srt" << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n")
                                << QString::fromUtf8("|1 (file line 3) - Text line \u00b7 line length > 99 char."
                                                     "|1 - Line is too wide");
    }

    void lineOfMegabytes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, head);
        QFETCH(QString, problems);
        auto w = zt::makeMain();
        // A combining mark: the line cannot be added up by its words.
        const QString piece = QString::fromUtf8("Lorem ipsum dolor sit ame\xCC\x81t ");
        const int times = 150000;
        const QString line = piece.repeated(times).trimmed();
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        zt::load(w.get(), zt::writeFile(name, head + line.toUtf8() + "\n"));
        QCOMPARE(answer.all.size(), 1);
        QCOMPARE(w->gFileErro, problems);
        const double want = QFontMetricsF(w->gRowsFont).horizontalAdvance(piece) * times / 1.1;
        QVERIFY2(qAbs(w->gFileMaxiLeng[0] - want) < want / 100, qPrintable(QString::number(w->gFileMaxiLeng[0])));
        QCOMPARE(w->gFileMaxiChar[0], int(line.size()));
        QCOMPARE(w->fraRows->iW, 1918);
        QCOMPARE(w->objRow1.widt, 1918);
        QCOMPARE(w->fGridCell(1, 3), line);
        // A step shows it (the timer of a SubRip file shows it at its time).
        if (!w->gSrtx) {
            w->fButtNext();
            QCOMPARE(w->objRow1.text, line);
        }
        QVERIFY(winMain::fRowsTextSafe(line).size() < 30000);

        auto* dele = qobject_cast<QStyledItemDelegate*>(w->griText->itemDelegate());
        QVERIFY(dele);
        QVERIFY(dele->displayText(line, QLocale()).size() < 30000);
        w->griText->setColumnWidth(3, 600);
        const QImage whole = w->griText->viewport()->grab().toImage();
        w->griText->item(1, 3)->setText(line.left(5000));
        QCOMPARE(w->griText->viewport()->grab().toImage(), whole);
    }

    // A file larger than any title file is refused before it is read, with the path and why; the
    // file before stays in the grid, and the paths name it.
    void fileOverTheLimitIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: a sparse file one byte over the size
        QTest::addColumn<QString>("why");
        QTest::newRow("too large") << QByteArray()
                                   << "File too large (67108865 bytes): title files of more than 64 MB (67108864 bytes) "
                                      "are not read.";
        QTest::newRow("too many lines")
            << QByteArray(int(kLineMost) + 1, '\n')
            << "File too long (1000001 lines): title files of more than 1000000 lines are not read.";
    }

    void fileOverTheLimitIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        auto w = zt::makeMain();
        const QString good = zt::writeFile("good.txt", "one\ntwo\n");
        zt::load(w.get(), good);
        const QString big = zt::workDir() + "/big.srt";
        {
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (bytes.isEmpty())
                QVERIFY(f.resize(kFileMost + 1));
            else
                QCOMPARE(f.write(bytes), bytes.size());
        }
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        zt::load(w.get(), big);
        QCOMPARE(answer.all.size(), 1);
        QCOMPARE(answer.seen.labels.join("\n").split("\n"), QStringList({"Can't read file:", big, why}));
        QCOMPARE(w->gFile, good);
        QVERIFY(!w->gSrtx);
        QCOMPARE(w->gRowsMaxi, 3);
        QCOMPARE(w->fGridCell(1, 3), QString("one"));
        QVERIFY(w->gGridShow);
        QVERIFY(QFile::remove(big));
    }

    void fontTooLargeForTheScreen()
    {
        auto w = zt::makeMain();
        QString line(40, 'W');
        // The line has to fit at first, so that the message below can come from the larger font
        // alone.
        QVERIFY(QFontMetrics(w->gRowsFont).horizontalAdvance(line) / 1.1 < 1918);
        zt::load(w.get(), zt::writeFile("fits.txt", line.toUtf8() + "\n"));
        QVERIFY(w->gFileErro.isEmpty());
        QVERIFY(w->fraRows->iW < 1918);
        w->gRowsFont.setPointSize(60);
        QVERIFY(QFontMetrics(w->gRowsFont).horizontalAdvance(line) / 1.1 > 1918);
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        // Changing the font object does nothing by itself; this call measures the loaded lines
        // again and reports.
        w->fRowsFontChan();
        QCOMPARE(answer.all.size(), 1);
        QCOMPARE(answer.seen.labels.join("|"), QString("Display may be too large for the screen."));
        QCOMPARE(w->fraRows->iW, 1918);
        QCOMPARE(w->objRow3.widt, 1918);
    }

    // A file that cannot be read, or something by its name that is no file (a pipe would wait
    // for a writer for good, a device may never end), is told with the path and why.
    void fileThatCannotBeReadLeavesThePreviousFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("vanished") << "vanished";
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a link to a device") << "device";
    }

    void fileThatCannotBeReadLeavesThePreviousFile()
    {
        QFETCH(QString, kind);
        auto w = zt::makeMain();
        const QString good = zt::writeFile("good.txt", "one\ntwo\n");
        zt::load(w.get(), good);
        const QString path = zt::workDir() + "/" + kind + ".txt";
        QString why = "Not a regular file";
        std::unique_ptr<zt::Fifo> fifo;
        if (kind == "pipe") {
            fifo = std::make_unique<zt::Fifo>(path);
            QVERIFY(fifo->made);
        } else if (kind == "device") {
            QVERIFY(QFile::link("/dev/null", path));
        } else {
            QFile missing(path);
            QVERIFY(!missing.open(QIODevice::ReadOnly));
            why = missing.errorString();
        }
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        zt::load(w.get(), path);
        if (kind == "device")
            QFile::remove(path);
        QCOMPARE(answer.all.size(), 1);
        const QStringList lines = answer.seen.labels.join("\n").split("\n");
        QCOMPARE(lines.value(0), QString("Can't read file:"));
        QCOMPARE(lines.value(1), path);
        QCOMPARE(lines.value(2), why);
        QCOMPARE(answer.seen.buttons, QStringList{"OK"});
        // The grid still shows the first file, and the paths name it.
        QCOMPARE(w->gFile, good);
        QVERIFY(!w->gSrtx);
        QCOMPARE(w->gRowsMaxi, 3);
        QCOMPARE(w->fGridCell(1, 3), QString("one"));
        QVERIFY(w->gGridShow);
    }

    // File names as bytes: every name goes back to its own bytes, names that are UTF-8 read as
    // Qt reads them, and the bytes that are not are shown as Windows-1252 has them.
    void nameBytes_data()
    {
        QTest::addColumn<QByteArray>("nati");
        QTest::addColumn<QString>("show");
        QTest::newRow("ASCII") << QByteArray("/a/b.srt") << "/a/b.srt";
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9.srt") << QString::fromUtf8("caf\u00e9.srt");
        QTest::newRow("UTF-8, four bytes") << QByteArray("\xF0\x9F\x8E\xAC") << QString::fromUtf8("\U0001F3AC");
        QTest::newRow("Latin-1 byte") << QByteArray("caf\xE9.srt") << QString::fromUtf8("caf\u00e9.srt");
        QTest::newRow("sequence cut short") << QByteArray("a\xC3") << QString::fromUtf8("a\u00c3");
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QString::fromUtf8("\u00c0\u00af");
        QTest::newRow("surrogate in UTF-8") << QByteArray("\xED\xA0\x80") << QString::fromUtf8("\u00ed\u00a0\u20ac");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QString::fromUtf8("\u00f4\ufffd\u20ac\u20ac");
        QTest::newRow("byte Windows-1252 leaves free") << QByteArray("x\x81") << QString::fromUtf8("x\ufffd");
    }

    void nameBytes()
    {
        QFETCH(QByteArray, nati);
        QFETCH(QString, show);
        const QString path = fPathFromNati(nati);
        QCOMPARE(fPathToNati(path), nati);
        QCOMPARE(fPathShow(path), show);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString qt = utf8.decode(nati);
        QCOMPARE(fPathEsca(path), utf8.hasError());
        if (!utf8.hasError())
            QCOMPARE(path, qt);
    }

    // A title file whose name is no UTF-8 (written on a Latin-1 system) opens by the path that
    // the command line hands over, with its own settings; the file info shows its name readably,
    // and the log goes beside it under the file's own bytes, not under a name of Qt's making.
    void nameNotUtf8()
    {
        const QByteArray dir = QFile::encodeName(zt::workDir());
        const QByteArray nati = dir + "/caf\xE9 \x81.srt";
        const objUnlink gone{{nati, dir + "/caf\xE9 \x81.log", dir + "/caf\xE9 \x81.cfg"}};
        auto make = [](const QByteArray& path, const QByteArray& bytes) {
            const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
            return fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size()) && ::close(fd) == 0;
        };
        QVERIFY(make(nati, "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n3\n00:00:03,000 --> 00:00:04,000\nTwo\n"));
        // Its own settings beside it, which the settings choice finds and reads.
        QVERIFY(make(dir + "/caf\xE9 \x81.cfg", "JumpBase=0.5\n"));
        auto w = zt::makeMain();
        {
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            zt::load(w.get(), fPathFromNati(nati));
        }
        QCOMPARE(w->gRowsMaxi, 3);
        QCOMPARE(w->fGridCell(2, 3), QString("Two"));
        QCOMPARE(w->gConf, 2);
        QCOMPARE(w->gJumpBase, 0.5);
        w->fFileInfoDial();
        QVERIFY(w->griInfo);
        QCOMPARE(w->griInfo->item(0, 1)->text(), QString::fromUtf8("caf\u00e9 \ufffd.srt"));
        QCOMPARE(w->griInfo->item(1, 1)->text(), zt::workDir());
        struct stat st;
        QCOMPARE(::stat(nati.constData(), &st), 0);
        QCOMPARE(w->griInfo->item(2, 1)->text(), QDateTime::fromSecsSinceEpoch(st.st_mtime).toString("yyyy-MM-dd, hh:mm"));
        w->fFileInfoShut();
        // The problem entry of the block numbered 3 makes a log.
        w->fFileLogx();
        QVERIFY(::access((dir + "/caf\xE9 \x81.log").constData(), F_OK) == 0);
        QCOMPARE(QDir(zt::workDir()).entryList({"*.log"}, QDir::Files), QStringList());
        ZT_NO_WARNINGS();
    }

    void anyBytesLoad()
    {
        auto w = zt::makeMain();
        QRandomGenerator rng(20261218);
        for (int round = 0; round < 6; ++round) {
            // The sizes grow from 4096 to 24576 bytes. The contents start undefined and the loop
            // fills each byte.
            QByteArray junk(4096 * (round + 1), Qt::Uninitialized);
            for (char& c : junk)
                c = char(rng.bounded(256));
            // Random bytes may or may not bring a message; Escape closes one if it comes.
            zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::Escape);
            zt::load(w.get(), zt::writeFile(QString("junk%1.txt").arg(round), junk));
            QVERIFY(w->gGridShow);
            QVERIFY(w->gRowsMaxi >= 1);
        }
        // A single line of a megabyte.
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::Escape);
        // There is no line end, so the 1,048,576 letters form one title, which must reach the
        // table and the display uncut.
        zt::load(w.get(), zt::writeFile("mega.txt", QByteArray(1 << 20, 'x')));
        QCOMPARE(w->gRowsMaxi, 2);
        QCOMPARE(w->fGridCell(1, 3).size(), 1 << 20);
        // In a plain-text file the first step already shows title 1; with timecodes a blank would
        // come before it.
        w->fButtNext();
        QCOMPARE(w->objRow1.text.size(), 1 << 20);
    }

    void corpusFilesLoadAsText()
    {
        auto w = zt::makeMain();
        QDirIterator it(ZELTO_CORPUS, QDir::Files, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::Escape);
            // The bytes are copied under a .txt name, so each file goes through the plain-text
            // reader whatever its own name is.
            zt::load(w.get(), zt::writeFile("corpus.txt", bytes));
            QVERIFY2(w->gGridShow, qPrintable(path));
            QVERIFY2(w->gRowsMaxi >= 1, qPrintable(path));
            // The steps must also work when the file has fewer than three titles and they reach
            // the end row.
            w->fButtNext();
            w->fButtNext();
            w->fButtNext();
            ++files;
        }
        // A wrong or empty folder would leave the loop without a single pass, and the test would
        // succeed having checked nothing.
        QVERIFY(files >= 10);
    }
};

ZELTO_TEST_MAIN(TestTitleFiles)
#include "tst_titlefiles.moc"
