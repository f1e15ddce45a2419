// The title grid as the readers leave it: rows, columns, cells, header, title, the hand-over of a
// row to the display with the second-line options, flags from the first column.

#include <QFontDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>

#include "zelto_test.h"

namespace {

// The General page's two scheme buttons, made and connected as that page makes them.
void schemeButtons(winMain* w)
{
    // Both buttons get the same parent, and Qt's radio buttons are exclusive among siblings, so
    // checking one unchecks the other. The page belongs to winWind, which deletes it together with
    // the buttons.
    auto* page = new QWidget(w->winWind);
    w->radGridDark = new QRadioButton("dark", page);
    w->radGridWhit = new QRadioButton("white", page);
    w->radGridDark->setChecked(w->gGridColoDark);
    // clicked is sent on a press even if the button was checked already, and setChecked does not
    // send it. Setting the start state above therefore never runs the slot, while a second click
    // on the same button does.
    QObject::connect(w->radGridDark, &QRadioButton::clicked, w, &winMain::fGridColoTogg);
    QObject::connect(w->radGridWhit, &QRadioButton::clicked, w, &winMain::fGridColoTogg);
}

// The colour the grid table shows at p of its viewport.
QColor shown(winMain* w, QPoint p)
{
    // p is used directly as an image coordinate, which holds as long as one widget pixel is one
    // image pixel.
    return QColor(w->griText->viewport()->grab().toImage().pixel(p));
}

} // namespace

// Tests that need a window make their own main window, so nothing set in one test or data row
// reaches the next. The usual order is load a file, change a setting or call a method, then
// compare cells, widths and colours with what the grid holds.
class TestGrid : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function, and for data-driven ones after each row, so a
    // failure here is reported with the row that caused it.
    void cleanup() { ZT_NO_WARNINGS(); }

    void builtHiddenAtStart()
    {
        auto w = zt::makeMain();
        QVERIFY(!w->diaGrid->isVisible());
        // Built 1918 wide; the built-in settings, read last at start, make the frame 1278 wide and
        // place it centred above the bar. A file lays it out again for its columns.
        QCOMPARE(w->diaGrid->width(), 1278);
        // With these numbers the frame stands at x = 321 and y = 880.
        QCOMPARE(w->diaGrid->pos(), QPoint((1920 - 1278) / 2, 1080 - 40 - 160));
        QCOMPARE(w->diaGrid->height(), 160);
        QCOMPARE(w->griText->columnCount(), 7);
        // The table still has the size it was built with, 1837 by 128, although the frame around
        // it is already down to 1278. Its bottom edge is at 31 + 128 = 159, just inside the
        // frame's height of 160.
        QCOMPARE(w->griText->geometry(), QRect(2, 31, 1918 - 81, 7 * 18 + 2));
        QCOMPARE(w->griText->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(w->griText->selectionMode(), QAbstractItemView::SingleSelection);
        const QList<butToolC*> buttons{w->butGridInfo, w->butGridSave, w->butGridEdit, w->butGridUndo,
                                       w->butGridGoto, w->butGridFind, w->butGridClea, w->butGridLink};
        // Two columns of four buttons, 30 pixels apart both ways, which leaves 2 pixels between
        // buttons of 28. The places count from the built width of 1918, so they start at x = 1849,
        // beyond the frame's present right edge. The order must match the list of buttons, as both
        // are read with the same index.
        const QList<QPoint> at{{1918 - 69, 36}, {1918 - 39, 36}, {1918 - 69, 66}, {1918 - 39, 66},
                               {1918 - 69, 96}, {1918 - 39, 96}, {1918 - 69, 126}, {1918 - 39, 126}};
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->pos(), at[i]);
            QCOMPARE(buttons[i]->size(), QSize(28, 28));
        }
        QCOMPARE(w->butGridEdit->text(), QString("Edit text / timecode [Ctrl+E]"));
        QCOMPARE(w->butGridLink->text(), QString("(Un)bind menu bar and grid"));
    }

    void threeLineFile()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("three.txt", "one\ntwo\nthree\n"));
        // Three titles make five rows: row 0 and the last row, gRowsMaxi, are extra, and the
        // titles stand in rows 1 to 3. Loops over titles therefore stop before gRowsMaxi, loops
        // over all rows include it.
        QCOMPARE(w->griText->rowCount(), 5);
        QCOMPARE(w->gRowsMaxi, 4);
        QCOMPARE(w->fGridCell(2, 3), QString("two"));
        QCOMPARE(w->griText->columnWidth(0), 20);
        // A plain text has nothing to show in columns 1 and 2, so they shrink to nothing. Text
        // line n of a title stands in column n + 2.
        QCOMPARE(w->griText->columnWidth(1), 0);
        QCOMPARE(w->griText->columnWidth(2), 0);
        // A text column is as wide as its widest text in the grid font, plus 9 pixels.
        QCOMPARE(w->griText->columnWidth(3), QFontMetrics(w->gGridFont).horizontalAdvance("three") + 9);
        QCOMPARE(w->griText->columnWidth(4), 0);
        QCOMPARE(w->griText->horizontalHeader()->height(), 2);
        QCOMPARE(w->griText->verticalHeader()->width(), 34);
        for (int r = 0; r < 5; ++r) {
            // The row labels count from 0, so the label of a title's row is the title's number.
            QCOMPARE(w->griText->verticalHeaderItem(r)->text(), QString::number(r));
            QCOMPARE(w->griText->rowHeight(r), 18);
            QTableWidgetItem* cell = w->griText->item(r, 3);
            // Without the editable flag, a cell cannot be changed by typing into the table.
            QCOMPARE(cell->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            QCOMPARE(cell->font(), w->gGridFont);
            QCOMPARE(cell->background().color(), QColor("#222222"));
            QCOMPARE(cell->foreground().color(), QColor("#ffffff"));
        }
        // A plain-text file's title has no "last" part.
        QCOMPARE(w->diaGrid->labTitl->text(), QString::fromUtf8("three.txt  \u00b7  3 titles (widest: 3)"));
        QVERIFY(w->diaGrid->isVisible());
    }

    void twoLineFileAndSwitchedOffLine()
    {
        auto w = zt::makeMain();
        // A backslash in the file separates the lines of a title: the first title is "a" over "b".
        // The title with the most lines sets gGridCols, and shorter titles have empty cells in the
        // remaining columns.
        zt::load(w.get(), zt::writeFile("two.txt", "a\\b\nsingle\n"));
        QCOMPARE(w->gGridCols, 2);
        QCOMPARE(w->fGridCell(2, 4), QString());
        QVERIFY(w->griText->columnWidth(4) > 0);
        QCOMPARE(w->griText->columnWidth(5), 0);
        QCOMPARE(w->griText->columnWidth(6), 0);
        // Setting the flag alone repaints nothing; fGridInitRows reads it and colours the column.
        // Row 0 and the last row are greyed too, and the line still shown stays white.
        w->objRow2.show = false;
        w->fGridInitRows();
        for (int r = 0; r <= w->gRowsMaxi; ++r) {
            QCOMPARE(w->griText->item(r, 4)->foreground().color(), QColor("#444444"));
            QCOMPARE(w->griText->item(r, 3)->foreground().color(), QColor("#ffffff"));
        }
    }

    void longLineIsCapped()
    {
        auto w = zt::makeMain();
        // The answerer has to exist before the load: a modal box holds up the call that opened it,
        // so nothing after the load could close it.
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::Escape);
        zt::load(w.get(), zt::writeFile("long.txt", QByteArray(300, 'm') + "\\x\n"));
        // The two text columns share the room evenly: (1920 - 2 - 145) / 2 = 886 in whole pixels.
        // The 300 letters get no more than that, even though the other column holds a single "x".
        QCOMPARE(w->griText->columnWidth(3), (1920 - 2 - 145) / 2);
    }

    void secondLineOptions_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("secoText");
        QTest::addColumn<bool>("secoItal");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::newRow("off") << QByteArray("single\na\\b\n") << false << false << "single" << "";
        QTest::newRow("one-line title to line 2") << QByteArray("single\na\\b\n") << true << false << "" << "single";
        QTest::newRow("italic second line") << QByteArray("a\\b\n") << false << true << "a" << "<i>b</i>";
        // The option toggles rather than adds: a second line that is italic already loses its
        // tags, so it still stands out from the first.
        QTest::newRow("italic turns upright") << QByteArray("a\\<i>b</i>\n") << false << true << "a" << "b";
        QTest::newRow("both") << QByteArray("single\na\\b\n") << true << true << "" << "<i>single</i>";
    }

    void secondLineOptions()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, secoText);
        QFETCH(bool, secoItal);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("opts.txt", file));
        // The options are set after the load and still take effect, because they are applied when
        // fGridRows hands a row to the display.
        w->gSecoText = secoText;
        w->gSecoItal = secoItal;
        w->fGridRows(1);
        QCOMPARE(w->objRow1.text, line1);
        QCOMPARE(w->objRow2.text, line2);
    }

    void linesBeyondTheFileKeepTheirText()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("one.txt", "x\n"));
        // The file has one line per title, so the hand-over writes objRow1 and leaves the other
        // lines alone. The marker text would be gone if it cleared them.
        w->objRow2.text = "kept";
        w->fGridRows(1);
        QCOMPARE(w->objRow1.text, QString("x"));
        QCOMPARE(w->objRow2.text, QString("kept"));
    }

    void textClean_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Spaces are cut at the ends only, and tags match in lower case only, so the capital B
        // pair stays.
        QTest::newRow("spaces and tags") << "  an <i>italic</i> and <B>BOLD</B>  " << "an italic and <B>BOLD</B>";
        QTest::newRow("all six") << "<b><i><u>x</u></i></b>" << "x";
        // Nothing can be trimmed while the tags are still at the ends, so the inner spaces
        // survive. Removing the tags first would give "x".
        QTest::newRow("trim comes first") << "<i> x </i>" << " x ";
        QTest::newRow("other tags stay") << "<font>x</font>" << "<font>x</font>";
    }

    void textClean()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // The method is static, so no window is needed here.
        QCOMPARE(winMain::fGridTextClean(in), out);
    }

    void flagsFromTheFirstColumn()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("three.txt", "one\ntwo\nthree\n"));
        // A click in column 0 toggles the flag: the cell gets the text "I" and an icon, and the
        // next click takes both away.
        w->fGridClic(2, 0);
        QCOMPARE(w->fGridCell(2, 0), QString("I"));
        QVERIFY(!w->griText->item(2, 0)->icon().isNull());
        w->fGridClic(2, 0);
        QCOMPARE(w->fGridCell(2, 0), QString());
        QVERIFY(w->griText->item(2, 0)->icon().isNull());
        // Rows 0 and 4 are the extra rows around the three titles; they cannot be flagged.
        for (int r : {0, 4}) {
            w->fGridClic(r, 0);
            QCOMPARE(w->fGridCell(r, 0), QString());
        }
        // Keypad "/" flags the current row.
        w->griText->setCurrentCell(3, 1);
        // The current cell is in column 1, yet the flag lands in column 0 of that row.
        zt::key(w.get(), Qt::Key_Slash, Qt::KeypadModifier);
        QCOMPARE(w->fGridCell(3, 0), QString("I"));
    }

    // ---------------------------------------------------------------- grid font

    void gridFont_data()
    {
        // Sizes are held between 8 and 16 points: 6 becomes 8, 20 becomes 16, and 10 stays. The
        // row height follows the resulting size, not the chosen one.
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("rowHeight");
        QTest::newRow("6 pt") << 6 << 8 << 18;
        QTest::newRow("10 pt") << 10 << 10 << 19;
        QTest::newRow("20 pt") << 20 << 16 << 20;
    }

    // A new grid font reaches the number, time and shown text columns; the mark column and the
    // hidden text columns keep the font their cells were made with. The grid paints the same as
    // when every cell carries its font and colours itself.
    void gridFontReachAndPixels()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("reach.txt", "a first title\\its second line\nshort\n"));
        const QFont before = w->gGridFont;
        w->fGridMarkRows(1);
        w->fGridFontDial();
        // Hands the font over directly, in place of a choice made by hand in the dialog.
        w->diaGridFont->fFontGet(QFont("DejaVu Serif", 12));
        const int n = w->objRowsNumb.valu;
        QCOMPARE(n, 2);
        for (int r = 0; r <= w->gRowsMaxi; ++r)
            for (int c = 0; c < 7; ++c) {
                const QTableWidgetItem* cell = w->griText->item(r, c);
                QVERIFY(cell);
                // With two lines in use, columns 1 to 4 take the new font, while 0, 5 and 6 keep
                // the old one.
                QCOMPARE(cell->font(), c >= 1 && c <= n + 2 ? w->gGridFont : before);
            }
        // A cell made after the colours were laid out has none of its own, as before.
        w->fGridItemSetx(QString(), 1, 0);
        QCOMPARE(w->griText->item(1, 0)->background().style(), Qt::NoBrush);
        QCOMPARE(w->griText->item(1, 0)->foreground().style(), Qt::NoBrush);
        QCOMPARE(w->griText->item(1, 0)->font(), w->gGridFont);
        // fGridColo also switches the scheme, so gGridBack is read after the call and not before
        // it.
        w->fGridColo();
        QCOMPARE(w->griText->item(1, 0)->background().color(), QColor(w->gGridBack));
        // Pending layout and style changes must be carried out before the picture is taken, or the
        // two pictures could differ for that reason alone.
        QCoreApplication::processEvents();
        const QImage shown = w->griText->grab().toImage();
        for (int r = 0; r < w->griText->rowCount(); ++r)
            for (int c = 0; c < 7; ++c) {
                // Font and brushes are copied out first, because setItem below deletes the old
                // cell; this pointer must not be used after it.
                QTableWidgetItem* cell = w->griText->item(r, c);
                const QFont f = cell->font();
                const QBrush back = cell->background();
                const QBrush fore = cell->foreground();
                auto* own = new QTableWidgetItem(cell->text());
                own->setFlags(cell->flags());
                own->setIcon(cell->icon());
                own->setFont(f);
                own->setBackground(back);
                own->setForeground(fore);
                w->griText->setItem(r, c, own);
            }
        QCoreApplication::processEvents();
        QCOMPARE(w->griText->grab().toImage(), shown);
    }

    void gridFont()
    {
        QFETCH(int, chosen);
        QFETCH(int, points);
        QFETCH(int, rowHeight);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("font.txt", "a first title\\its second line\nshort\n"));
        const int col3 = w->griText->columnWidth(3);
        w->fGridFontDial();
        QVERIFY(w->gGridDial && w->diaGridFont && w->diaGridFont->isVisible());
        // The dialog opens on the grid's present font, which is 9 points at the start.
        QCOMPARE(w->diaGridFont->diaFont->currentFont().pointSize(), 9);
        w->diaGridFont->fFontGet(QFont("DejaVu Serif", chosen));
        // Taking a font also ends the dialog, so the next fGridFontDial opens it afresh.
        QVERIFY(!w->gGridDial);
        QCOMPARE(w->gGridFont.pointSize(), points);
        QCOMPARE(w->gGridRowsHeig, rowHeight);
        for (int r = 0; r <= w->gRowsMaxi; ++r)
            QCOMPARE(w->griText->rowHeight(r), rowHeight);
        QCOMPARE(w->griText->item(1, 3)->font().family(), QString("DejaVu Serif"));
        QCOMPARE(w->griText->item(1, 3)->font().pointSize(), points);
        // The text columns take their widths from the new font.
        QCOMPARE(w->griText->columnWidth(3) != col3, points != 9);
        // gFileMaxiColu holds the bare text width; the 9 extra pixels belong to the column only.
        QCOMPARE(w->gFileMaxiColu[0], QFontMetrics(w->gGridFont).horizontalAdvance("a first title"));
    }

    // A line hidden from the display keeps its column in the grid, greyed: a new grid font
    // measures it again like the others, gives its cells the font, and find still searches it.
    // Hiding the last lines lowers the number of display lines in use below the file's.
    void gridFontKeepsHiddenLines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<int>>("hide");  // display lines switched off, in this order
        QTest::addColumn<int>("col");          // the hidden column looked at
        QTest::addColumn<QString>("widest");   // its widest text
        QTest::addColumn<QString>("find");     // a text that stands only there
        QTest::addColumn<int>("row");          // where it stands
        // The search text is in capitals and the file's is not, so the search has to ignore case
        // to land on row 1.
        QTest::newRow("last of two") << QByteArray("a first title\\its second line\nshort\n") << QList<int>{2} << 4
                                     << "its second line" << "SECOND" << 1;
        QTest::newRow("last two of four")
            << QByteArray("w\\x\\y\\z\none\\two\\three\\the fourth line\n") << QList<int>{4, 3} << 6
            << "the fourth line" << "fourth" << 2;
    }

    void gridFontKeepsHiddenLines()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<int>, hide);
        QFETCH(int, col);
        QFETCH(QString, widest);
        QFETCH(QString, find);
        QFETCH(int, row);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("hidden.txt", file));
        w->gSett = true;
        w->fSettShow();
        w->tabSett->setCurrentIndex(1);
        // Filled after the page is opened, so it holds the buttons of that page. The empty first
        // entry lets line n be sho[n].
        QRadioButton* sho[5] = {nullptr, w->radShedSho1, w->radShedSho2, w->radShedSho3, w->radShedSho4};
        for (int n : hide) {
            sho[n]->click();
            QVERIFY(!w->fRowsRec(n)->show);
        }
        QCOMPARE(w->griText->columnWidth(col), QFontMetrics(w->gGridFont).horizontalAdvance(widest) + 9);

        w->fGridFontDial();
        w->diaGridFont->fFontGet(QFont("DejaVu Serif", 13));
        const QFont font = w->gGridFont;
        QCOMPARE(font.family(), QString("DejaVu Serif"));
        QCOMPARE(w->griText->columnWidth(col), QFontMetrics(font).horizontalAdvance(widest) + 9);
        // The widths count from the first text column, so column 4 is entry 1 and column 6 is
        // entry 3.
        QCOMPARE(w->gFileMaxiColu[col - 3], QFontMetrics(font).horizontalAdvance(widest));
        for (int r = 0; r <= w->gRowsMaxi; ++r) {
            QCOMPARE(w->griText->item(r, col)->font(), font);
            QCOMPARE(w->griText->item(r, col)->foreground().color(), QColor("#444444"));
        }

        // The search starts outside the titles and in another column, so both row and column must
        // move for the checks below to hold.
        w->griText->setCurrentCell(0, 3);
        zt::ModalAnswerer a(zt::ModalAnswerer::Kind::TypeReturn, find);
        zt::key(w->griText, Qt::Key_F, Qt::ControlModifier);
        // One window only, the search box itself; any further message would be counted here too.
        QCOMPARE(a.all.size(), 1);
        QCOMPARE(w->griText->currentRow(), row);
        QCOMPARE(w->griText->currentColumn(), col);
    }

    void gridFontKeepsTheProblemList()
    {
        auto w = zt::makeMain();
        {
            // Scoped so that this answerer is gone before the font dialogs open below.
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            const QByteArray wide(400, 'W');
            // Titles 1 and 3 are too wide, the third in its second line.
            zt::load(w.get(), zt::writeFile("wide.txt", wide + "\nshort\nx\\" + wide + "\n"));
            QVERIFY(ok.seen.seen);
        }
        const QString problems = w->gFileErro;
        // Each entry begins with a bar and the title's number. A title is listed whichever of its
        // lines is too wide.
        QCOMPARE(problems, QString("|1 - Line is too wide|3 - Line is too wide"));
        QVERIFY(!w->gWarn);
        // Each font makes the lines be measured again. Comparing with the list saved after the
        // load catches entries that are added a second time or lost.
        for (const QFont& font : {QFont("DejaVu Serif", 12), QFont("DejaVu Sans Mono", 8)}) {
            w->fGridFontDial();
            w->diaGridFont->fFontGet(font);
            QCOMPARE(w->gGridFont.family(), font.family());
            QCOMPARE(w->gFileErro, problems);
            QVERIFY(!w->gWarn);
            // The widest lines were measured again, in the new grid font.
            QCOMPARE(w->gFileMaxiGrid[0], QFontMetrics(w->gGridFont).horizontalAdvance(QString(400, 'W')));
            QCOMPARE(w->gFileMaxiColu[1], w->gFileMaxiGrid[0]);
        }
        // The file info window lists each problem once.
        w->fFileInfoDial();
        QStringList listed;
        for (int r = 0; r < w->griInfo->rowCount(); ++r)
            if (const QTableWidgetItem* it = w->griInfo->item(r, 1); it && it->text().endsWith("Line is too wide"))
                listed << it->text();
        QCOMPARE(listed, QStringList({"1 - Line is too wide", "3 - Line is too wide"}));
    }

    void gridFontTogglesAndWaitsForAFile()
    {
        auto w = zt::makeMain();
        w->fGridFontDial();
        w->fGridFontDial();
        QVERIFY(!w->gGridDial);
        // The dialog may go away only once events are handled, so this waits for it, and accepts a
        // pointer that has been cleared.
        QTRY_VERIFY(!w->diaGridFont || !w->diaGridFont->isVisible());
        // No file: the font is kept for the next one.
        w->fGridFontDial();
        w->diaGridFont->fFontGet(QFont("DejaVu Sans Mono", 12));
        QCOMPARE(w->gGridRowsHeig, 20);
        zt::load(w.get(), zt::writeFile("later.txt", "one\ntwo\n"));
        QCOMPARE(w->griText->item(1, 3)->font().family(), QString("DejaVu Sans Mono"));
        QCOMPARE(w->griText->rowHeight(1), 20);
        // The same font again changes nothing.
        w->griText->item(1, 3)->setFont(QFont("DejaVu Serif", 8));
        w->fGridFontDial();
        w->diaGridFont->fFontGet(w->gGridFont);
        QCOMPARE(w->griText->item(1, 3)->font().family(), QString("DejaVu Serif"));
    }

    // ---------------------------------------------------------------- colour schemes

    void schemeFromTheCheckedButton_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("dark");
        const QStringList white{"white"}, dark{"dark"};
        QTest::newRow("white") << white << false;
        QTest::newRow("white, then dark") << QStringList{"white", "dark"} << true;
        // The click arrives though nothing changes, so the slot has to go by which button is
        // checked; simply flipping the scheme would end in white.
        QTest::newRow("dark while dark") << dark << true;
        QTest::newRow("white twice") << QStringList{"white", "white"} << false;
        QTest::newRow("white, dark, white") << QStringList{"white", "dark", "white"} << false;
    }

    void schemeFromTheCheckedButton()
    {
        QFETCH(QStringList, clicks);
        QFETCH(bool, dark);
        auto w = zt::makeMain();
        schemeButtons(w.get());
        zt::load(w.get(), zt::writeFile("scheme.txt", "one\\first second line\ntwo\nthree\n"));
        w->objRow2.show = false;
        // Makes row 1 the selected one, for the blue pixel looked up further down.
        w->griText->setCurrentCell(1, 1);
        for (const QString& c : clicks)
            (c == "dark" ? w->radGridDark : w->radGridWhit)->click();

        const QString back = dark ? "#222222" : "#ffffff";
        const QString text = dark ? "#ffffff" : "#000000";
        QCOMPARE(w->gGridColoDark, dark);
        QCOMPARE(w->radGridDark->isChecked(), dark);
        QCOMPARE(w->radGridWhit->isChecked(), !dark);
        QCOMPARE(w->gGridBack, back);
        QCOMPARE(w->gGridColo, text);
        QCOMPARE(w->gGridSele, QString("#0055aa"));
        const QString sheet = "background:" + back + ";color:" + text
            + ";selection-background-color:#0055aa;selection-color:" + text + ";border:none;";
        QCOMPARE(w->gGriCStyl, sheet);
        QCOMPARE(w->griText->styleSheet(), sheet);
        // The column headers blend into the grid in either scheme.
        QVERIFY(qApp->styleSheet().contains("QHeaderView::section:horizontal {background-color:" + back
                                            + ";color:" + back + ";border:none;}"));
        for (int r = 0; r <= w->gRowsMaxi; ++r)
            for (int c = 0; c < 7; ++c) {
                QCOMPARE(w->griText->item(r, c)->background().color(), QColor(back));
                // Switched-off lines' columns stay grey in both schemes: line 2 by hand, lines 3
                // and 4 because the file does not use them.
                QCOMPARE(w->griText->item(r, c)->foreground().color(), QColor(c >= 4 ? "#444444" : text));
            }

        // On the screen: a cell, the current row in blue, the empty part below the rows, and the
        // column header strip.
        QHeaderView* head = w->griText->horizontalHeader();
        // Three pixels inside the right edge of the first text column. "three" sets its width, so
        // beside the shorter "one" and "two" this point shows background and no letter.
        const int x = head->sectionViewportPosition(3) + head->sectionSize(3) - 3;
        const auto rowY = [&](int r) { return w->griText->rowViewportPosition(r) + w->griText->rowHeight(r) / 2; };
        QCOMPARE(shown(w.get(), QPoint(x, rowY(2))), QColor(back));
        QCOMPARE(shown(w.get(), QPoint(x, rowY(1))), QColor("#0055aa"));
        // Three pixels under the last row. With five rows of 18 pixels and no scrolling, that is y
        // = 93.
        const int below = w->griText->rowViewportPosition(w->gRowsMaxi) + w->griText->rowHeight(w->gRowsMaxi) + 3;
        // The point must lie within the viewport, otherwise there would be no pixel to read.
        QVERIFY(below < w->griText->viewport()->height());
        QCOMPARE(shown(w.get(), QPoint(x, below)), QColor(back));
        // The header is a widget of its own, not part of the viewport, so it needs its own
        // picture.
        const QImage strip = head->grab().toImage();
        QCOMPARE(QColor(strip.pixel(x, 0)), QColor(back));
    }

    void schemeWithoutAFileAndWithoutButtons()
    {
        auto w = zt::makeMain();
        // The General page is not there: the choice has nothing to read, and changes nothing.
        w->fGridColoTogg();
        QVERIFY(w->gGridColoDark);
        QCOMPARE(w->gGridBack, QString("#222222"));
        // The switch itself goes both ways.
        w->fGridColo();
        QVERIFY(!w->gGridColoDark);
        QCOMPARE(w->gGridBack, QString("#ffffff"));
        w->fGridColo();
        QVERIFY(w->gGridColoDark);
        QCOMPARE(w->gGridBack, QString("#222222"));
        QCOMPARE(w->gGridColo, QString("#ffffff"));

        // Chosen before any file: the next file is shown in it.
        schemeButtons(w.get());
        w->radGridWhit->click();
        QVERIFY(!w->gGridColoDark);
        // No cells existed at the click; they are made here and take the colours stored by then.
        zt::load(w.get(), zt::writeFile("later.txt", "one\\two\n"));
        QCOMPARE(w->griText->item(1, 3)->background().color(), QColor("#ffffff"));
        QCOMPARE(w->griText->item(1, 3)->foreground().color(), QColor("#000000"));
        QCOMPARE(w->griText->styleSheet(), w->gGriCStyl);
        QVERIFY(w->gGriCStyl.startsWith("background:#ffffff;color:#000000;"));
    }

    void gotoAndFindWaitWhileTheTimerRuns()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("wait.srt", "1\n00:00:01,000 --> 00:00:02,000\none\n\n"));
        // fAutoStar starts the timer, and the second call below pauses it.
        w->fAutoStar();
        {
            zt::ModalAnswerer any(zt::ModalAnswerer::Kind::Escape);
            w->fGridGoto();
            w->fGridFind();
            // Gives a box that opens only through the event loop time to appear before the check
            // that none did.
            QTest::qWait(30);
            QVERIFY(!any.seen.seen);
        }
        w->fAutoStar();  // pause
        // Now the box does open, and without this answerer fGridGoto would wait for an answer that
        // never comes.
        zt::ModalAnswerer esc(zt::ModalAnswerer::Kind::Escape);
        w->fGridGoto();
        QVERIFY(esc.seen.seen);
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included after it.
ZELTO_TEST_MAIN(TestGrid)
#include "tst_grid.moc"
