// Reading and checking SubRip files: the block structure, the problem entries of every check, what
// the grid holds after each, the stops that keep what was read, the closing message, and the SubRip
// files nobody on the project wrote.

#include <QDir>
#include <QFile>
#include <QFontMetrics>

#include "zelto_test.h"

namespace {

using Rows = QList<QStringList>;

// One problem entry of the checker.
QString E(qint64 title, int line, const char* what)
{
    return QString("|%1 (file line %2) - ").arg(title).arg(line) + QString::fromUtf8(what);
}

// An entry that ends the reading, with the entry that follows it.
QString S(qint64 title, int line, const char* what)
{
    // Both entries carry the same title and line, because the stop happens at the very line that
    // failed.
    return E(title, line, what) + E(title, line, "STOPPED BEFORE END OF FILE");
}

// Columns 1 to 6 of a title row: time in, time out, lines 1 to 4.
QStringList R(const QString& in, const QString& out, std::initializer_list<QString> lines = {})
{
    // The two times come first, then the text lines in order. With no lines given, R("", "") is
    // the row of a title whose timecode was refused: six empty cells.
    QStringList r{in, out};
    for (const QString& l : lines)
        r << l;
    // Padding to six makes the list as long as a grid row without its column 0. A shorter list
    // would never compare equal, even with the same text in it.
    while (r.size() < 6)
        r << QString();
    return r;
}

// Columns 1 to 6 of every title row.
Rows titles(winMain* w)
{
    // Row 0 and row gRowsMaxi are the fixed start and end rows, so titles run from 1 to gRowsMaxi
    // - 1. A file without titles has gRowsMaxi at 1 and gives an empty list.
    Rows out;
    for (int r = 1; r < w->gRowsMaxi; ++r)
        out << zt::rowTexts(w, r).mid(1);
    return out;
}

// The message is the same whatever was found. The details are in gFileErro.
const QString kMess = QStringLiteral("Problem encountered, see 'File info'.");

// A block of the usual form.
QByteArray B(qint64 n, const char* times, const QByteArray& text = "x")
{
    return QByteArray::number(n) + "\n" + times + "\n" + text + "\n\n";
}

} // namespace

// Each private slot is a test that Qt Test calls by itself, and each builds its own main window,
// so no test depends on another. The file reading is driven through zt::load or fFileReadSrtx, and
// the result is read back from the window's public members and its grid. The class is declared in
// a .cpp file, so the moc output has to be included at the end for it to link.
class TestSubRip : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function, and after every single row of a data-driven
    // one, so a warning is pinned to the row that caused it.
    void cleanup() { ZT_NO_WARNINGS(); }

    // Qt Test runs this before reading(), which is then called once for each row. Every row must
    // stream its values in the order the columns are added. The title number in an expected entry
    // is 0 as long as no number has been read.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("errors");
        // Expected titles only. The start row, the end row and column 0 are the same for every
        // file, so reading() checks them itself.
        QTest::addColumn<Rows>("rows");
        // The expected gSrtxStop: the time out of the last title, as text. It is empty when the
        // reading ended at a bad number line or at a timecode that could not be split.
        QTest::addColumn<QString>("stop");
        // The largest number of text lines in one title, 0 when no title has text.
        QTest::addColumn<int>("cols");

        // These two times are in range, in order and do not overlap, so a row that uses them gets
        // no timecode entry and shows only the problem it is about.
        const char* t12 = "00:00:01,000 --> 00:00:02,000";
        const char* t34 = "00:00:03,000 --> 00:00:04,500";
        const QString none;

        QTest::newRow("well formed, one empty line at the end")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nHello\n\n2\n00:00:03,000 --> 00:00:04,500\nA\nB\n\n")
            << none << Rows{R("00:00:01,000", "00:00:02,000", {"Hello"}), R("00:00:03,000", "00:00:04,500", {"A", "B"})}
            << "00:00:04,500" << 2;
        // Blanks and tabs around number, timecode and text are dropped, and the last block is
        // stored although the file ends without a line break.
        QTest::newRow("no empty line at the end, CR LF, padded lines")
            << QByteArray("  1 \r\n\t00:00:01,000 --> 00:00:02,000 \r\n Hello \r\n\r\n2\r\n00:00:03,000 --> 00:00:04,500\r\nA")
            << none << Rows{R("00:00:01,000", "00:00:02,000", {"Hello"}), R("00:00:03,000", "00:00:04,500", {"A"})}
            << "00:00:04,500" << 1;
        // A lone CR ends a line, so two in a row are the empty line that closes a block.
        QTest::newRow("CR-only line ends")
            << QByteArray("1\r00:00:01,000 --> 00:00:02,000\rHello\r\r2\r00:00:03,000 --> 00:00:04,500\rA\r")
            << none << Rows{R("00:00:01,000", "00:00:02,000", {"Hello"}), R("00:00:03,000", "00:00:04,500", {"A"})}
            << "00:00:04,500" << 1;
        // If the mark were kept as text, the first line would not start with a digit and the
        // reading would stop there.
        QTest::newRow("UTF-8 byte-order mark") << "\xEF\xBB\xBF" + B(1, t12, "caf\xC3\xA9") << none
                                               << Rows{R("00:00:01,000", "00:00:02,000", {"café"})} << "00:00:02,000" << 1;
        QTest::newRow("empty file") << QByteArray() << none << Rows{} << "" << 0;
        QTest::newRow("first line empty") << "\n" + B(1, t12) << S(0, 1, "Title number · unexpected empty line")
                                          << Rows{} << "" << 0;
        // Four empty lines give one problem, not four, because the first one already ends the
        // reading.
        QTest::newRow("only empty lines") << QByteArray("\n\n\n\n") << S(0, 1, "Title number · unexpected empty line")
                                          << Rows{} << "" << 0;
        QTest::newRow("two empty lines at the end")
            << B(1, t12) + B(2, t34) + "\n" << S(2, 9, "Title number · unexpected empty line")
            << Rows{R("00:00:01,000", "00:00:02,000", {"x"}), R("00:00:03,000", "00:00:04,500", {"x"})} << "" << 1;
        // The first number read sets the count, so a file may start anywhere as long as it goes on
        // from there.
        QTest::newRow("first block numbered 5") << B(5, t12) + B(6, t34) << none
                                                << Rows{R("00:00:01,000", "00:00:02,000", {"x"}),
                                                        R("00:00:03,000", "00:00:04,500", {"x"})}
                                                << "00:00:04,500" << 1;
        QTest::newRow("numbers 1, 2, 4, 5")
            << B(1, "00:00:01,000 --> 00:00:02,000") + B(2, "00:00:03,000 --> 00:00:04,000")
                   + B(4, "00:00:05,000 --> 00:00:06,000") + B(5, "00:00:07,000 --> 00:00:08,000")
            << E(3, 9, "Title number · read: 4, expected: 3")
            << Rows{R("00:00:01,000", "00:00:02,000", {"x"}), R("00:00:03,000", "00:00:04,000", {"x"}),
                    R("00:00:05,000", "00:00:06,000", {"x"}), R("00:00:07,000", "00:00:08,000", {"x"})}
            << "00:00:08,000" << 1;
        QTest::newRow("number line not starting with a digit")
            << B(1, t12) + "abc\n" + t34 + "\n" << S(1, 5, "Title number · expected: 1")
            << Rows{R("00:00:01,000", "00:00:02,000", {"x"})} << "" << 1;
        // A minus sign is not a digit, so the line stops the reading just as one with letters
        // does.
        QTest::newRow("negative number first") << B(-1, t12) << S(0, 1, "Title number · expected: 0") << Rows{} << "" << 0;
        // The line starts with a digit, so it passes as a number line, but the whole does not
        // convert and counts as 0. That is a problem entry, not a stop, and the title is still
        // stored.
        QTest::newRow("number with letters reads 0")
            << B(1, t12) + "2a\n" + t34 + "\nx\n" << E(2, 5, "Title number · read: 0, expected: 2")
            << Rows{R("00:00:01,000", "00:00:02,000", {"x"}), R("00:00:03,000", "00:00:04,500", {"x"})}
            << "00:00:04,500" << 1;
        // The length 3 is given because a plain C string would end at the NUL, and the rest of the
        // line would never reach the file.
        QTest::newRow("NUL byte in a number line")
            << B(1, t12) + QByteArray("2\0\n", 3) + t34 + "\nx\n" << E(2, 5, "Title number · read: 0, expected: 2")
            << Rows{R("00:00:01,000", "00:00:02,000", {"x"}), R("00:00:03,000", "00:00:04,500", {"x"})}
            << "00:00:04,500" << 1;
        // Too large to count with: read as 0, and counting goes on from there.
        QTest::newRow("huge number")
            << B(1, t12) + "99999999999999999999\n" + t34 + "\nx\n\n" + B(1, "00:00:05,000 --> 00:00:06,000")
            << E(2, 5, "Title number · read: 0, expected: 2")
            << Rows{R("00:00:01,000", "00:00:02,000", {"x"}), R("00:00:03,000", "00:00:04,500", {"x"}),
                    R("00:00:05,000", "00:00:06,000", {"x"})}
            << "00:00:06,000" << 1;
        // 2147483647 is the largest 32-bit signed integer. The number expected next no longer fits
        // in one, which is why titles are qint64 in the entries.
        QTest::newRow("largest number, then the next one expected")
            << B(2147483647, t12) + B(1, t34) << E(2147483648LL, 5, "Title number · read: 1, expected: 2147483648")
            << Rows{R("00:00:01,000", "00:00:02,000", {"x"}), R("00:00:03,000", "00:00:04,500", {"x"})}
            << "00:00:04,500" << 1;
        // Arabic-Indic digits count as digits, with their values.
        QTest::newRow("non-ASCII digits")
            << QByteArray("1\n"
                          "\xD9\xA0\xD9\xA0:\xD9\xA0\xD9\xA0:\xD9\xA0\xD9\xA5,\xD9\xA0\xD9\xA0\xD9\xA0 --> "
                          "\xD9\xA0\xD9\xA0:\xD9\xA0\xD9\xA0:\xD9\xA0\xD9\xA8,\xD9\xA0\xD9\xA0\xD9\xA0\nx\n\n")
                   + "\xD9\xA2\n00:00:07,000 --> 00:00:09,000\nx\n"
            << E(2, 6, "Timecode · time in < previous time out")
            << Rows{R("٠٠:٠٠:٠٥,٠٠٠", "٠٠:٠٠:٠٨,٠٠٠", {"x"}), R("00:00:07,000", "00:00:09,000", {"x"})}
            << "00:00:09,000" << 1;
        // An empty line right after the timecode closes the block. The title keeps its row with
        // four empty text cells, and the column count of 1 comes from the second block alone.
        QTest::newRow("block without text") << "1\n" + QByteArray(t12) + "\n\n" + B(2, t34) << none
                                            << Rows{R("00:00:01,000", "00:00:02,000"), R("00:00:03,000", "00:00:04,500", {"x"})}
                                            << "00:00:04,500" << 1;
        QTest::newRow("four text lines then the empty line") << B(1, t12, "a\nb\nc\nd") << none
                                                             << Rows{R("00:00:01,000", "00:00:02,000", {"a", "b", "c", "d"})}
                                                             << "00:00:02,000" << 4;
        QTest::newRow("five text lines") << B(1, t12, "a\nb\nc\nd\ne") + B(2, t34)
                                         << S(1, 7, "Line break not found, empty line expected")
                                         << Rows{R("00:00:01,000", "00:00:02,000", {"a", "b", "c", "d"})}
                                         << "00:00:02,000" << 4;
        // The row of the title is there although its timecode was refused, with every cell empty.
        QTest::newRow("timecode empty") << QByteArray("1\n\nx\n") << S(1, 2, "Timecode · unexpected empty line")
                                        << Rows{R("", "")} << "" << 0;
        // The right length is 12 characters for each time plus 5 for the arrow with its blanks, 29
        // in all. A line of another length cannot be split by position, so the reading stops,
        // unlike with the format problems further down.
        QTest::newRow("timecode of 28 characters")
            << B(1, t12) + B(2, "00:00:03,000 --> 00:00:04,50") << S(2, 6, "Timecode · wrong length (should be 29 char.)")
            << Rows{R("00:00:01,000", "00:00:02,000", {"x"}), R("", "")} << "" << 1;
        QTest::newRow("timecode of 30 characters") << B(1, "00:00:01,000 --> 00:00:02,0000")
                                                   << S(1, 2, "Timecode · wrong length (should be 29 char.)")
                                                   << Rows{R("", "")} << "" << 0;
        // This one has 8 + 5 + 8 = 21 characters, so the length check reports it before any field
        // is looked at.
        QTest::newRow("timecode without seconds") << B(1, "00:00:01 --> 00:00:10")
                                                  << S(1, 2, "Timecode · wrong length (should be 29 char.)")
                                                  << Rows{R("", "")} << "" << 0;
        // A bad character in a field does not stop the reading. The cell shows the time as it
        // stands in the file, and the text below it is read as usual.
        QTest::newRow("letter in the hours") << B(1, "0a:00:01,000 --> 00:00:02,000")
                                             << E(1, 2, "Timecode · wrong hours format")
                                             << Rows{R("0a:00:01,000", "00:00:02,000", {"x"})} << "00:00:02,000" << 1;
        // The second character is a capital letter O. The faulty time out also goes into gSrtxStop
        // unchanged, since that member holds text and not a checked time.
        QTest::newRow("letter in the hours out") << B(1, "00:00:01,000 --> 0O:00:02,000")
                                                 << E(1, 2, "Timecode · wrong hours format")
                                                 << Rows{R("00:00:01,000", "0O:00:02,000", {"x"})} << "0O:00:02,000" << 1;
        // A plain conversion to a number would accept "-0" as zero, so this row holds the check to
        // digits only.
        QTest::newRow("negative hours") << B(1, "-0:00:01,000 --> 00:00:02,000") << E(1, 2, "Timecode · wrong hours format")
                                        << Rows{R("-0:00:01,000", "00:00:02,000", {"x"})} << "00:00:02,000" << 1;
        QTest::newRow("separator after the hours") << B(1, "00;00:01,000 --> 00:00:02,000")
                                                   << E(1, 2, "Timecode · wrong separator, expected ':'")
                                                   << Rows{R("00;00:01,000", "00:00:02,000", {"x"})} << "00:00:02,000" << 1;
        QTest::newRow("letter in the minutes") << B(1, "00:00:01,000 --> 00:x0:02,000")
                                               << E(1, 2, "Timecode · wrong minutes format")
                                               << Rows{R("00:00:01,000", "00:x0:02,000", {"x"})} << "00:x0:02,000" << 1;
        QTest::newRow("separator after the minutes") << B(1, "00:00:01,000 --> 00:00.02,000")
                                                     << E(1, 2, "Timecode · wrong separator, expected ':'")
                                                     << Rows{R("00:00:01,000", "00:00.02,000", {"x"})} << "00:00.02,000" << 1;
        QTest::newRow("letter in the seconds") << B(1, "00:00:0l,000 --> 00:00:02,000")
                                               << E(1, 2, "Timecode · wrong seconds format")
                                               << Rows{R("00:00:0l,000", "00:00:02,000", {"x"})} << "00:00:02,000" << 1;
        // With a point for the comma the line still has 29 characters, so only the separator check
        // can find it.
        QTest::newRow("point before the milliseconds") << B(1, "00:01:10.680 --> 00:01:12,477")
                                                       << E(1, 2, "Timecode · wrong separator, expected ','")
                                                       << Rows{R("00:01:10.680", "00:01:12,477", {"x"})} << "00:01:12,477" << 1;
        QTest::newRow("letter in the milliseconds") << B(1, "00:00:01,000 --> 00:00:02,00o")
                                                    << E(1, 2, "Timecode · wrong milliseconds format")
                                                    << Rows{R("00:00:01,000", "00:00:02,00o", {"x"})} << "00:00:02,00o" << 1;
        // The second blank makes up for the missing hyphen, so the line has 29 characters and
        // passes the length check. Without the right arrow it is not split: the whole line lands
        // in the time-in column and time out stays empty. The next title starts at 00:00:03,000
        // and gets no order entry, since there was no time out to hold it against.
        QTest::newRow("short arrow") << B(1, "00:01:10,680  -> 00:01:12,477") + B(2, t34)
                                     << E(1, 2, "Timecode · wrong 'time in' - 'time out' separator, expected ' --> '")
                                     << Rows{R("00:01:10,680  -> 00:01:12,477", "", {"x"}), R("00:00:03,000", "00:00:04,500", {"x"})}
                                     << "00:00:04,500" << 1;
        // Both the hours and the point before the milliseconds are wrong, and one entry comes out,
        // for the field further left.
        QTest::newRow("first check that fails is reported") << B(1, "0x:00:01.000 --> 00:00:02,000")
                                                            << E(1, 2, "Timecode · wrong hours format")
                                                            << Rows{R("0x:00:01.000", "00:00:02,000", {"x"})} << "00:00:02,000" << 1;
        // A field past its range reads as it is, and is a problem: the timer's clock never gets there.
        QTest::newRow("minutes 75") << B(1, "00:75:00,000 --> 00:75:01,000")
                                    << E(1, 2, "Timecode · minutes out of range (00 to 59)")
                                    << Rows{R("00:75:00,000", "00:75:01,000", {"x"})} << "00:75:01,000" << 1;
        // 60 is the first value past the range, and it is found in the time out as well as in the
        // time in.
        QTest::newRow("seconds 60 in the time out") << B(1, "00:00:59,000 --> 00:00:60,000")
                                                    << E(1, 2, "Timecode · seconds out of range (00 to 59)")
                                                    << Rows{R("00:00:59,000", "00:00:60,000", {"x"})} << "00:00:60,000" << 1;
        // Both times are past the range, yet the timecode line gets one entry, not one for each
        // time.
        QTest::newRow("hours 24") << B(1, "24:00:00,000 --> 24:00:01,000") << E(1, 2, "Timecode · hours out of range (00 to 23)")
                                  << Rows{R("24:00:00,000", "24:00:01,000", {"x"})} << "24:00:01,000" << 1;
        QTest::newRow("time out of the end row")
            << B(1, t12) + B(2, "00:00:03,000 --> 99:99:99,999") + B(3, "00:00:05,000 --> 00:00:06,000")
            << E(2, 6, "Timecode · hours out of range (00 to 23)") + E(3, 10, "Timecode · time in < previous time out")
            << Rows{R("00:00:01,000", "00:00:02,000", {"x"}), R("00:00:03,000", "99:99:99,999", {"x"}),
                    R("00:00:05,000", "00:00:06,000", {"x"})}
            << "00:00:06,000" << 1;
        // 00 and 23 for the hours, 59 for minutes and seconds and 999 for the milliseconds all lie
        // inside the ranges.
        QTest::newRow("last of each range passes") << B(1, "00:00:00,000 --> 23:59:59,999") << none
                                                   << Rows{R("00:00:00,000", "23:59:59,999", {"x"})} << "23:59:59,999" << 1;
        QTest::newRow("time in after time out") << B(1, "00:01:10,680 --> 00:01:09,000")
                                                << E(1, 2, "Timecode · time in >= time out")
                                                << Rows{R("00:01:10,680", "00:01:09,000", {"x"})} << "00:01:09,000" << 1;
        // Equal times are a problem too, as the title would have no length.
        QTest::newRow("time in equal to time out") << B(1, "00:00:01,000 --> 00:00:01,000")
                                                   << E(1, 2, "Timecode · time in >= time out")
                                                   << Rows{R("00:00:01,000", "00:00:01,000", {"x"})} << "00:00:01,000" << 1;
        // Title 2 starts at 7 s, before the 8 s at which title 1 ends. Title 3 starts at 8.5 s,
        // before title 2 ends at 9 s, yet no entry is expected: the time out of a title that
        // failed the order check is not what the next one is held against.
        QTest::newRow("overlapping times")
            << B(1, "00:00:05,000 --> 00:00:08,000") + B(2, "00:00:07,000 --> 00:00:09,000")
                   + B(3, "00:00:08,500 --> 00:00:10,000")
            << E(2, 6, "Timecode · time in < previous time out")
            << Rows{R("00:00:05,000", "00:00:08,000", {"x"}), R("00:00:07,000", "00:00:09,000", {"x"}),
                    R("00:00:08,500", "00:00:10,000", {"x"})}
            << "00:00:10,000" << 1;
        // The 1 is out of sequence and is reported under the expected 6. Its time in of 1 s lies
        // before the 8 s of the block above, but a number 1 makes the order check begin anew, so
        // no timecode entry follows.
        QTest::newRow("block numbered 1 starts the order again")
            << B(5, "00:00:05,000 --> 00:00:08,000") + B(1, "00:00:01,000 --> 00:00:02,000")
            << E(6, 5, "Title number · read: 1, expected: 6")
            << Rows{R("00:00:05,000", "00:00:08,000", {"x"}), R("00:00:01,000", "00:00:02,000", {"x"})}
            << "00:00:02,000" << 1;
        QTest::newRow("comment line counts as text") << B(1, t12, "<\n<cue 12>") << none
                                                     << Rows{R("00:00:01,000", "00:00:02,000", {"<", "<cue 12>"})}
                                                     << "00:00:02,000" << 2;
        // The blanks inside the parentheses go. An italic tag open at the end of a title is closed
        // there and opened again at the start of the next one, so each title is balanced by
        // itself. The two blanks, tab and blank between c and d come out as two blanks.
        QTest::newRow("text lines are cleaned and balanced")
            << B(1, t12, "( Hello )\n<i>a") + B(2, t34, "b</i>\nc  \t d")
            << none
            << Rows{R("00:00:01,000", "00:00:02,000", {"(Hello)", "<i>a</i>"}),
                    R("00:00:03,000", "00:00:04,500", {"<i>b</i>", "c  d"})}
            << "00:00:04,500" << 2;
        // 99 is the last length that passes, and the next row is the first that does not.
        QTest::newRow("99 characters pass") << B(1, t12, QByteArray(99, 'y')) << none
                                            << Rows{R("00:00:01,000", "00:00:02,000", {QString(99, 'y')})}
                                            << "00:00:02,000" << 1;
        // 101 characters as read, 100 after the doubled blank is tightened.
        QTest::newRow("100 characters after cleaning")
            << B(1, t12, "a  " + QByteArray(98, 'y')) << E(1, 3, "Text line · line length > 99 char.")
            << Rows{R("00:00:01,000", "00:00:02,000", {"a " + QString(98, 'y')})}
            << "00:00:02,000" << 1;
        // Only the first non-printable character of a line is reported.
        QTest::newRow("NUL and control characters in text")
            << B(1, t12, QByteArray("a\0b\x01\nz\x7f", 7)) + B(2, t34, "ok")
            << E(1, 3, "Text line · non-printable character (at 2)") + E(1, 4, "Text line · non-printable character (at 2)")
            << Rows{R("00:00:01,000", "00:00:02,000", {QString("a") + QChar(0) + "b" + QChar(1), QString("z") + QChar(0x7f)}),
                    R("00:00:03,000", "00:00:04,500", {"ok"})}
            << "00:00:04,500" << 2;
        // The position counts UTF-16 units from 1: a and b are 1 and 2, the emoji takes the
        // surrogate pair 3 and 4, and the unassigned U+0378 is at 5. The emoji itself counts as
        // printable.
        QTest::newRow("unassigned character") << B(1, t12, "ab\xF0\x9F\x8E\xAC\xCD\xB8") << E(1, 3, "Text line · non-printable character (at 5)")
                                              << Rows{R("00:00:01,000", "00:00:02,000", {"ab🎬\u0378"})} << "00:00:02,000" << 1;
    }

    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, errors);
        QFETCH(Rows, rows);
        QFETCH(QString, stop);
        QFETCH(int, cols);
        // A new window for each row, so neither problems nor the order check carry over from the
        // row before.
        auto w = zt::makeMain();
        // Set up before the load, because the closing message opens while zt::load is running and
        // has to be answered there.
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        zt::load(w.get(), zt::writeFile("titles.srt", bytes));
        QCOMPARE(w->gFileErro, errors);
        QCOMPARE(titles(w.get()), rows);
        QCOMPARE(w->gSrtxStop, stop);
        QCOMPARE(w->gGridCols, cols);
        // The number of text rows to show never falls below 1, even when the file has no text and
        // gGridCols is 0.
        QCOMPARE(w->objRowsNumb.valu, qMax(1, cols));
        // The start row and the end row are expected for every file, also for an empty one or one
        // stopped at its first line.
        QCOMPARE(zt::rowTexts(w.get(), 0), (QStringList{"", "00:00:00,000", "00:00:00,000", "", "", "", ""}));
        QCOMPARE(zt::rowTexts(w.get(), w->gRowsMaxi), (QStringList{"", "99:99:99,999", "99:99:99,999", "", "", "", ""}));
        // gRowsMaxi is the index of the end row, not a count. One title gives three grid rows and
        // gRowsMaxi 2.
        QCOMPARE(w->gRowsMaxi, w->griText->rowCount() - 1);
        for (int r = 1; r < w->gRowsMaxi; ++r)
            QCOMPARE(w->fGridCell(r, 0), QString());
        // The closing message comes once when anything was found, never otherwise.
        QCOMPARE(answer.all.size(), errors.isEmpty() ? 0 : 1);
        if (!errors.isEmpty()) {
            QCOMPARE(answer.seen.labels.join("|"), kMess);
            QCOMPARE(answer.seen.buttons, QStringList{"OK"});
        }
        QVERIFY(!w->gWarn);
        // The same state is expected after a stopped reading as after a whole one: what was read
        // is shown and can be worked with.
        QVERIFY(w->gSrtx && w->gAuto && w->gWork && !w->gManu && w->gGridShow);
        QVERIFY(!w->barFile);
    }

    void tooWideLinesAndWidestLinesUseTitleNumbers()
    {
        auto w = zt::makeMain();
        const QByteArray wide(400, 'W');
        // This checks the premise, not the program: fonts differ between machines, and if 400
        // letters W fitted the window even at this reduced width, the entry for a too wide line
        // could not be expected.
        QVERIFY(QFontMetrics(w->gRowsFont).horizontalAdvance(QString(wide)) / 1.1 > w->objWind.basW);
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        // The wide line's block is stored when the next number line is read, before it is checked.
        zt::load(w.get(), zt::writeFile("wide.srt", B(7, "00:00:01,000 --> 00:00:02,000", "short\n" + wide)
                                                        + B(9, "00:00:03,000 --> 00:00:04,000", "mid-length")));
        QCOMPARE(w->gFileErro, E(7, 4, "Text line · line length > 99 char.") + "|7 - Line is too wide"
                                   + E(8, 6, "Title number · read: 9, expected: 8"));
        // Three entries, but still a single message.
        QCOMPARE(answer.all.size(), 1);
        QCOMPARE(w->fGridCell(1, 4), QString(wide));
        // The lines are ranked by length: 400, 10 and 5 characters. The second sits in grid row 2
        // but is listed under 9, the number read from the file, not under its row or the expected
        // 8. Grid column 3 is the first text line and 4 the second.
        const QList<int> rows{1, 2, 1}, lines{7, 9, 7}, cols{4, 3, 3};
        const QStringList texts{QString(wide), "mid-length", "short"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w->gFileMaxiRows[i], rows[i]);
            QCOMPARE(w->gFileMaxiLine[i], lines[i]);
            QCOMPARE(w->gFileMaxiColo[i], cols[i]);
            QCOMPARE(w->gFileMaxiChar[i], int(texts[i].size()));
        }
        // The two titles have three text lines between them, so the fourth place is left at 0.
        QCOMPARE(w->gFileMaxiLeng[3], 0);
        // The width is in pixels of gGridFont, whereas the premise above was measured with
        // gRowsFont.
        QCOMPARE(w->gFileMaxiColu[1], QFontMetrics(w->gGridFont).horizontalAdvance(QString(wide)));
    }

    void orderCheckStartsAfreshInEveryFile()
    {
        auto w = zt::makeMain();
        // This leaves a last time out of 01:00:05,000 in the window. Were it still in force for
        // the next file, a start at 1 s would be reported as before the previous time out.
        zt::load(w.get(), zt::writeFile("late.srt", B(1, "01:00:00,000 --> 01:00:05,000")));
        QCOMPARE(w->gFileErro, QString());
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        // Its first block is not numbered 1, so only the new reading can start the order afresh.
        zt::load(w.get(), zt::writeFile("early.srt", B(5, "00:00:01,000 --> 00:00:02,000")));
        QCOMPARE(w->gFileErro, QString());
        QVERIFY(answer.all.isEmpty());
    }

    void readingAgainRebuildsEverything()
    {
        auto w = zt::makeMain();
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        // The file leaves an italic tag open; reading it again must not carry it into its first line.
        zt::load(w.get(), zt::writeFile("again.srt", B(1, "00:00:01,000 --> 00:00:02,000", "plain")
                                                         + "2\n00:00:03,000 --> 00:00:04,000\n<i>left open\n"));
        const Rows first{R("00:00:01,000", "00:00:02,000", {"plain"}), R("00:00:03,000", "00:00:04,000", {"<i>left open</i>"})};
        QCOMPARE(titles(w.get()), first);
        QVERIFY(w->bI);
        // The settings choice reads the same file again.
        w->fFileReadSrtx();
        QCOMPARE(titles(w.get()), first);
        QCOMPARE(w->gFileErro, QString());
        QVERIFY(answer.all.isEmpty());
        // Problems are listed and announced once per reading, never piled up.
        zt::load(w.get(), zt::writeFile("again2.srt", B(1, "00:00:05,000 --> 00:00:04,000", "a") + "2\n00:00:06,000"));
        const QString errors = E(1, 2, "Timecode · time in >= time out") + S(2, 6, "Timecode · wrong length (should be 29 char.)");
        QCOMPARE(w->gFileErro, errors);
        w->fFileReadSrtx();
        QCOMPARE(w->gFileErro, errors);
        // The stopped title shows up once as an empty row. Rows left over from the first reading
        // would make the list longer.
        QCOMPARE(titles(w.get()), (Rows{R("00:00:05,000", "00:00:04,000", {"a"}), R("", "")}));
        // One message for the load and one for reading again.
        QCOMPARE(answer.all.size(), 2);
        // A plain-text file read next has no SubRip leftovers.
        zt::load(w.get(), zt::writeFile("after.txt", "text\n"));
        QCOMPARE(w->gFileErro, QString());
        QCOMPARE(w->gSrtxStop, QString());
        // In a plain-text file row 0 has no times, so all seven cells must be empty.
        QCOMPARE(zt::rowTexts(w.get(), 0), QStringList(7, QString()));
        QCOMPARE(answer.all.size(), 2);
    }

    void fileThatCannotBeReadLeavesThePreviousFile()
    {
        auto w = zt::makeMain();
        const QString good = zt::writeFile("good.srt", B(1, "00:00:01,000 --> 00:00:02,000", "one"));
        zt::load(w.get(), good);
        // Created after the good file is loaded, so it counts only what the failed load shows.
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        // This name was never written to the work folder, so opening it has to fail.
        zt::load(w.get(), zt::workDir() + "/vanished.srt");
        QCOMPARE(answer.all.size(), 1);
        QVERIFY(answer.seen.labels.join("\n").startsWith("Can't read file:"));
        // The failed load must leave path, grid and stop time alone, so that all three still
        // describe the same file.
        QCOMPARE(w->gFile, good);
        QCOMPARE(titles(w.get()), (Rows{R("00:00:01,000", "00:00:02,000", {"one"})}));
        QCOMPARE(w->gSrtxStop, QString("00:00:02,000"));
    }

    void thirtyThousandBlocks()
    {
        auto w = zt::makeMain();
        QByteArray bytes;
        const int n = 30000;
        for (int i = 1; i <= n; ++i) {
            // A title starts every 2 s and lasts 1.5 s, so none overlap. The last starts at 30000
            // * 2000 = 60000000 ms, or 16:40:00, which stays below 24 hours, where QTime would
            // wrap round to zero.
            const QTime t = QTime(0, 0).addMSecs(i * 2000);
            bytes += QByteArray::number(i) + "\n" + t.toString("HH:mm:ss,zzz").toLatin1() + " --> "
                     + t.addMSecs(1500).toString("HH:mm:ss,zzz").toLatin1() + "\nTitle " + QByteArray::number(i)
                     + "\nsecond line\n\n";
        }
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        zt::load(w.get(), zt::writeFile("long.srt", bytes));
        QCOMPARE(w->gFileErro, QString());
        QVERIFY(answer.all.isEmpty());
        QCOMPARE(w->gRowsMaxi, n + 1);
        QCOMPARE(zt::rowTexts(w.get(), 1).mid(1), R("00:00:02,000", "00:00:03,500", {"Title 1", "second line"}));
        // A row from the middle shows that nothing slips on the way: 12345 * 2 s = 24690 s, or
        // 06:51:30.
        QCOMPARE(zt::rowTexts(w.get(), 12345).mid(1), R("06:51:30,000", "06:51:31,500", {"Title 12345", "second line"}));
        QCOMPARE(zt::rowTexts(w.get(), n).mid(1), R("16:40:00,000", "16:40:01,500", {"Title 30000", "second line"}));
        QCOMPARE(zt::rowTexts(w.get(), n + 1), (QStringList{"", "99:99:99,999", "99:99:99,999", "", "", "", ""}));
        QCOMPARE(w->gSrtxStop, QString("16:40:01,500"));
        QCOMPARE(w->griText->rowHeight(12345), w->gGridRowsHeig);
    }

    void corpusFilesLoadAsSubRip()
    {
        auto w = zt::makeMain();
        QMap<QString, Rows> grids;
        const QFileInfoList files = QDir(ZELTO_CORPUS "/subrip").entryInfoList({"*.srt"}, QDir::Files, QDir::Name);
        // With an empty or missing folder the loop would not run and the test would pass without
        // checking anything.
        QVERIFY(files.size() >= 10);
        for (const QFileInfo& fi : files) {
            QFile f(fi.filePath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            // One for each file, so the message count below belongs to this file alone.
            zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
            zt::load(w.get(), zt::writeFile(fi.fileName(), bytes));
            const QByteArray name = fi.fileName().toUtf8();
            // All files share one test function, so the name is passed along to tell which one
            // failed.
            QVERIFY2(w->gSrtx && w->gAuto && w->gGridShow, name.constData());
            QVERIFY2(w->gRowsMaxi >= 1, name.constData());
            QCOMPARE(zt::rowTexts(w.get(), 0), (QStringList{"", "00:00:00,000", "00:00:00,000", "", "", "", ""}));
            QCOMPARE(zt::rowTexts(w.get(), w->gRowsMaxi), (QStringList{"", "99:99:99,999", "99:99:99,999", "", "", "", ""}));
            QCOMPARE(answer.all.size(), w->gFileErro.isEmpty() ? 0 : 1);
            // The titles are collected only after these steps, so the comparisons further down
            // also show that stepping leaves the grid texts alone.
            for (int k = 0; k < 4; ++k)
                w->fButtNext();
            grids[fi.fileName()] = titles(w.get());
            if (fi.fileName() == "utf-8.srt") {
                QVERIFY(w->gFileErro.isEmpty());
                // Each arrow in the raw bytes stands for one title, so the count shows that no
                // block was lost or split.
                QCOMPARE(w->gRowsMaxi - 1, int(bytes.count("-->")));
                QCOMPARE(w->gSrtxStop, w->fGridCell(w->gRowsMaxi - 1, 2));
            }
            if (fi.fileName() == "windows-1252.srt")
                QVERIFY(w->gFileErro.isEmpty());
            if (fi.fileName() == "bom-utf-8.srt") {
                // The mark does not hide the first number: the first block is read whole.
                QVERIFY2(!w->gFileErro.contains("Title number"), qPrintable(w->gFileErro));
                // value(0) gives an empty row when there are no titles, so the comparison fails
                // cleanly instead of reading past the end of the list.
                QCOMPARE(grids[fi.fileName()].value(0), R("00:00:06,500", "00:00:09,000",
                                                          {"About 2 months ago I found myself on",
                                                           "the comment section of YouTube"}));
            }
        }
        // The same film in two encodings gives the same grid.
        QVERIFY(grids.value("utf-8.srt").size() > 1000);
        // A missing file would give an empty list here, and two empty lists are equal. The size
        // check just above rules that out.
        QCOMPARE(grids.value("windows-1252.srt"), grids.value("utf-8.srt"));
        // UTF-16 and UTF-32 files with their byte-order marks read as the UTF-8 one does.
        for (const char* wide : {"bom-utf-16-be.srt", "bom-utf-16-le.srt", "bom-utf-32-be.srt", "bom-utf-32-le.srt"})
            QCOMPARE(grids.value(wide), grids.value("bom-utf-8.srt"));
        // Files from other tools' test suites, with every quirk they carry: each one loads, steps,
        // and leaves the program usable.
        const QFileInfoList peers = QDir(ZELTO_CORPUS "/peer").entryInfoList({"*.srt"}, QDir::Files, QDir::Name);
        QVERIFY(peers.size() >= 50);
        for (const QFileInfo& fi : peers) {
            QFile f(fi.filePath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
            // Every file is loaded under the same name into the same window, so whatever one
            // leaves behind meets the next.
            zt::load(w.get(), zt::writeFile("peer.srt", f.readAll()));
            // Which problems each file has is not laid down here, only that they are announced at
            // most once.
            QVERIFY2(answer.all.size() <= 1, qPrintable(fi.fileName()));
            for (int k = 0; k < 4; ++k)
                w->fButtNext();
        }
        // Still usable after all of them.
        zt::load(w.get(), zt::writeFile("after.srt", B(1, "00:00:01,000 --> 00:00:02,000", "after")));
        QCOMPARE(titles(w.get()), (Rows{R("00:00:01,000", "00:00:02,000", {"after"})}));
        QCOMPARE(w->gFileErro, QString());
    }
};

ZELTO_TEST_MAIN(TestSubRip)
#include "tst_subrip.moc"
