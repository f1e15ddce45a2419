// Editing titles and timecodes in the grid, undo in reverse order, and saving the edited titles as
// a new plain-text or SubRip file that the readers take back.

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include "zelto_test.h"

namespace {

// Drives the grid's editing, undo, log and save code through a real main window, and checks the
// cells, the marks, the icons, the edit memory and the written bytes. Each test builds its own
// window, loads a small title file from the work directory, and acts by key presses, button clicks
// or direct calls on the window. Dialogs are modal, so an answerer has to be created before the
// call that opens one and must live until that call returns. Windows are not shared between tests,
// but the work directory is, so a test that depends on a file being absent removes it first.
const QByteArray kPlain = "one\\uno\ntwo\\dos\nthree\\tres\n";
// Two titles of one line each. They land in grid rows 1 and 2, with a start row 0 above and an end
// row 3 below, which is why a row maximum of 3 is expected for this file. In the plain file above,
// a backslash parts the lines of a title, so "one" is in column 3 and "uno" in column 4.
const QByteArray kSrt = "1\n00:00:01,000 --> 00:00:02,000\nfirst\n\n"
                        "2\n00:00:03,000 --> 00:00:04,000\nsecond\n\n";

// Return and Escape are keys sent to the line edit, while Confirm and Cancel are clicks on the
// buttons. The tests expect Return to keep the text as Confirm does, and Escape to drop it as
// Cancel does.
enum class How { Return, Confirm, Cancel, Escape };

// Answers the edit dialog: types `text` over the cell's text as a keyboard does (unless it is
// null), then leaves the dialog the way `how` says.
std::unique_ptr<zt::ModalAnswerer> editWith(const QString& text, How how)
{
    // Both values are captured by copy, because the function runs later, when the dialog is up and
    // the arguments of editWith are gone.
    return std::make_unique<zt::ModalAnswerer>([text, how](QWidget* m) {
        auto* le = m->findChild<QLineEdit*>();
        if (le && !text.isNull()) {
            // Typing replaces a selection, so selecting everything first makes the result exactly
            // `text` and not the old text with `text` added to it.
            le->selectAll();
            QTest::keyClicks(le, text);
        }
        QPushButton* confirm = nullptr;
        QPushButton* cancel = nullptr;
        // The conditional picks which pointer to assign: the button reading "Confirm" goes to
        // `confirm`, and a button with any other text goes to `cancel`. This relies on the dialog
        // having just these two buttons, which editConfirmedWithReturn checks.
        for (QPushButton* b : m->findChildren<QPushButton*>())
            (b->text() == "Confirm" ? confirm : cancel) = b;
        switch (how) {
        case How::Return: QTest::keyClick(le, Qt::Key_Return); break;
        case How::Confirm: confirm->click(); break;
        case How::Cancel: cancel->click(); break;
        case How::Escape: QTest::keyClick(le, Qt::Key_Escape); break;
        }
    });
}

// Edits cell (r, c) through the grid's edit button.
void edit(winMain* w, int r, int c, const QString& text, How how = How::Return)
{
    // The edit button works on the current cell, so the cell has to be made current before the
    // button's method is called.
    w->griText->setCurrentCell(r, c);
    // The answerer has to be kept in a variable: the next call opens the dialog, and a temporary
    // would be destroyed before it could answer.
    auto a = editWith(text, how);
    w->fGridEditButt();
}

// Icons have no comparison of their own, so they are drawn to images and compared by pixel. Both
// helpers draw at 16 by 16, so a button's icon and the same resource loaded from its path go
// through the same scaling.
QImage iconOf(const QAbstractButton* b) { return b->icon().pixmap(16, 16).toImage(); }
QImage iconFile(const char* path) { return QIcon(path).pixmap(16, 16).toImage(); }

// A file that cannot be opened gives the text "(cannot open)" instead of an empty array, so a test
// can tell a file that was not written from one that was written empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot open)");
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once for each row with a new window.
class TestEdit : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and after each data row, so an unexpected
    // warning fails the test that raised it.
    void cleanup()
    {
        // The offscreen platform cannot size a top-level file dialog and says so; nothing else
        // may warn.
        const QStringList rest = zt::takeWarningsButSizeHints();
        QVERIFY2(rest.isEmpty(), qPrintable(rest.join('\n')));
    }

    void editConfirmedWithReturn()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("edit.txt", kPlain));
        w->griText->setCurrentCell(2, 3);
        // The width of the edited column is read before the dialog opens, because the expected
        // size and position of the dialog are worked out from it.
        const int cw = w->griText->columnWidth(3);
        auto a = editWith("TWO", How::Return);
        w->fGridEditButt();

        QVERIFY(a->seen.seen);
        QCOMPARE(a->seen.size, QSize(cw + 105, 65));
        const QPoint grid = w->winWind->mapToGlobal(w->diaGrid->pos());
        // The dialog's right edge lies 79 pixels inside the grid's right edge. With a grid at x
        // 100 and 800 wide and a column of 300, the dialog is 405 wide and starts at 100 + 800 -
        // 405 - 79 = 416, so it ends at 821, which is 79 short of 900.
        QCOMPARE(a->seen.pos, QPoint(grid.x() + w->diaGrid->width() - (cw + 105) - 79, grid.y() + 2));
        QCOMPARE(a->seen.buttons, QStringList({"Confirm", "Cancel"}));

        // The five cells are the mark, the time in, the time out and the first two lines of text.
        // A plain-text file has no times, so those two cells stay empty.
        QCOMPARE(zt::rowTexts(w.get(), 2).mid(0, 5), QStringList({"E", "", "", "TWO", "dos"}));
        QVERIFY(!w->griText->item(2, 0)->icon().isNull());
        QVERIFY(w->gGridSave);
        // The count is also the index of the newest entry in the edit memory: the entries start at
        // 1, so the first edit is found at index 1 in the arrays below.
        QCOMPARE(w->gGridModi, 1);
        QCOMPARE(w->gEditTextRows[1], 2);
        QCOMPARE(w->gEditTextColu[1], 3);
        QCOMPARE(w->gEditTextLine[1], 2);
        QCOMPARE(w->gEditTextOldx[1], QString("two"));
        QCOMPARE(w->gEditTextNewx[1], QString("TWO"));
        QCOMPARE(iconOf(w->butGridSave), iconFile(":/Imag/Zelto_save_enab.png"));
        QCOMPARE(iconOf(w->butGridUndo), iconFile(":/Imag/Zelto_undo_enab.png"));
        // The display takes the edited row.
        QCOMPARE(w->objRow1.text, QString("TWO"));
        QCOMPARE(w->objRow2.text, QString("dos"));
        // The dialog is gone.
        QVERIFY(!w->diaEdit);
    }

    // The row "nothing typed, Confirm" and the row "the same text typed again" draw the line
    // between an edit and no edit. Confirming an untouched text leaves no mark and no entry, but
    // typing "dos" over "dos" counts as an edit although the cell reads the same afterwards. The
    // way out is stored as an int and turned back into How by the test.
    void endingsOfTheDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("changed");
        QTest::newRow("nothing typed, Confirm") << QString() << int(How::Confirm) << false;
        QTest::newRow("typed, Confirm") << "deux" << int(How::Confirm) << true;
        QTest::newRow("typed, Cancel") << "deux" << int(How::Cancel) << false;
        QTest::newRow("typed, Escape") << "deux" << int(How::Escape) << false;
        QTest::newRow("the same text typed again") << "dos" << int(How::Confirm) << true;
    }

    void endingsOfTheDialog()
    {
        QFETCH(QString, typed);
        QFETCH(int, how);
        QFETCH(bool, changed);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("ends.txt", kPlain));
        // Cell (2, 4) holds "dos", the second line of the second title, which is also what the
        // cell must still read after an ending that changes nothing.
        edit(w.get(), 2, 4, typed, How(how));
        QCOMPARE(w->fGridCell(2, 4), changed ? typed : QString("dos"));
        QCOMPARE(w->fGridCell(2, 0), QString(changed ? "E" : ""));
        QCOMPARE(w->gGridModi, changed ? 1 : 0);
        QCOMPARE(w->gGridSave, changed);
    }

    // The first three rows name cells that are not part of a title: the mark column, and the rows
    // before and after the two titles. The last row names an ordinary text cell, so there the
    // running timer is the one reason for refusing.
    void refusals_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("timer");
        QTest::newRow("mark column") << 1 << 0 << false;
        QTest::newRow("start row") << 0 << 3 << false;
        QTest::newRow("end row") << 3 << 3 << false;
        QTest::newRow("timer running") << 1 << 3 << true;
    }

    void refusals()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, timer);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("refuse.srt", kSrt));
        QCOMPARE(w->gRowsMaxi, 3);
        // fAutoStar is a toggle: this call starts the timer, and the same call at the end of the
        // test pauses it again.
        if (timer)
            w->fAutoStar();
        QCOMPARE(w->gGridEdit, !timer);
        w->griText->setCurrentCell(row, col);
        const QStringList before = zt::rowTexts(w.get(), row);
        zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
        w->fGridEditButt();
        // Exactly one dialog may appear and it must be the message. The edit dialog would show up
        // here with the class name QDialog, as ctrlEOnTheCurrentCell expects of it.
        QCOMPARE(ok.all.size(), 1);
        QCOMPARE(ok.seen.className, QString("messSkin"));
        QVERIFY(ok.seen.labels.join(' ').contains("Nothing to edit."));
        QCOMPARE(zt::rowTexts(w.get(), row), before);
        QCOMPARE(w->gGridModi, 0);
        if (timer)
            w->fAutoStar();  // pause
    }

    // Ctrl+E where the show left the current cell. Stepping makes the time-in column current,
    // which a plain-text file does not show: there, and on the mark column or any column the grid
    // does not show, the title's first line is edited.
    void ctrlEOnTheCurrentCell_data()
    {
        QTest::addColumn<bool>("srt");
        QTest::addColumn<int>("col");  // -1: the cell a step leaves current
        QTest::addColumn<int>("edited");
        QTest::addColumn<QString>("orig");
        QTest::newRow("plain, after a step") << false << -1 << 3 << "one";
        QTest::newRow("plain, mark column") << false << 0 << 3 << "one";
        QTest::newRow("plain, time out") << false << 2 << 3 << "one";
        // The titles of the plain file have two lines, in columns 3 and 4. Column 5 is past them
        // and not shown, so the edit falls back to column 3 and finds "one".
        QTest::newRow("plain, a line no title has") << false << 5 << 3 << "one";
        QTest::newRow("plain, line 2") << false << 4 << 4 << "uno";
        QTest::newRow("SubRip, time in") << true << 1 << 1 << "00:00:01,000";
    }

    // The dialog is checked against the column that should be edited, not against the current one.
    // Its width, the text it opens with, the changed cell and the column kept in the edit memory
    // must agree on the same column, so a fallback that got only some of them right would fail.
    void ctrlEOnTheCurrentCell()
    {
        QFETCH(bool, srt);
        QFETCH(int, col);
        QFETCH(int, edited);
        QFETCH(QString, orig);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile(srt ? "keys.srt" : "keys.txt", srt ? kSrt : kPlain));
        if (col < 0) {
            // The step shows title 1 and leaves the time-in column current. With a plain-text file
            // that column is hidden, so this row of the table starts from a current cell the
            // operator cannot see.
            zt::key(w->griText, Qt::Key_Down);
            QCOMPARE(w->objRow1.text, QString("one"));
            QCOMPARE(w->griText->currentColumn(), 1);
        } else {
            w->griText->setCurrentCell(1, col);
        }
        QCOMPARE(w->griText->currentRow(), 1);
        const int cw = w->griText->columnWidth(edited);
        QVERIFY(cw > 0);
        const QStringList before = zt::rowTexts(w.get(), 1);

        QString shown;
        zt::ModalAnswerer a([&shown](QWidget* m) {
            auto* le = m->findChild<QLineEdit*>();
            // A dialog without a line edit is the "Nothing to edit." message. It is closed by its
            // button, so that the modal call returns and the checks below report the wrong dialog,
            // instead of the test waiting for ever.
            if (!le) {
                m->findChild<QPushButton*>()->click();
                return;
            }
            shown = le->text();
            le->selectAll();
            QTest::keyClicks(le, "EDITED");
            QTest::keyClick(le, Qt::Key_Return);
        });
        zt::key(w->griText, Qt::Key_E, Qt::ControlModifier);

        QCOMPARE(a.all.size(), 1);
        QCOMPARE(a.seen.className, QString("QDialog"));
        QCOMPARE(a.seen.size, QSize(cw + 105, 65));
        QCOMPARE(shown, orig);
        // The expected row is built from the one read before the edit, with two cells replaced. An
        // edit that also touched a time or another line of the title would therefore be noticed.
        QStringList after = before;
        after[0] = "E";
        after[edited] = "EDITED";
        QCOMPARE(zt::rowTexts(w.get(), 1), after);
        QCOMPARE(w->gEditTextColu[1], edited);
        QCOMPARE(w->gEditTextOldx[1], orig);
    }

    // The time columns take any text: "soon" is stored in the time-out cell as it was typed, and
    // the edit memory records column 2 for it.
    void timecodesAreEditedUnchecked()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("times.srt", kSrt));
        edit(w.get(), 1, 2, "soon");
        QCOMPARE(w->fGridCell(1, 2), QString("soon"));
        QCOMPARE(w->gEditTextColu[1], 2);
    }

    // Both edits are of the same cell, so the order of undoing can be seen: "second edit" goes
    // back to "first edit" and then to "one". The wish to save outlasts the first undo, because
    // one edit still stands, and ends with the second along with the mark and the enabled icons.
    void undoInReverseOrder()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("undo.txt", kPlain));
        edit(w.get(), 1, 3, "first edit");
        edit(w.get(), 1, 3, "second edit");
        QCOMPARE(w->gGridModi, 2);
        w->fGridUndo();
        QCOMPARE(w->fGridCell(1, 3), QString("first edit"));
        QVERIFY(w->gGridSave);
        w->fGridUndo();
        QCOMPARE(w->fGridCell(1, 3), QString("one"));
        QCOMPARE(w->fGridCell(1, 0), QString());
        QVERIFY(w->griText->item(1, 0)->icon().isNull());
        QCOMPARE(w->gGridModi, 0);
        QVERIFY(!w->gGridSave);
        QCOMPARE(iconOf(w->butGridSave), iconFile(":/Imag/Zelto_save_disa.png"));
        QCOMPARE(iconOf(w->butGridUndo), iconFile(":/Imag/Zelto_undo_disa.png"));
        // An empty memory: nothing to undo.
        w->fGridUndo();
        QCOMPARE(w->fGridCell(1, 3), QString("one"));
        QCOMPARE(w->gGridModi, 0);
    }

    // Two edits of a cell, undone one by one. The mark column and the log follow what the cell
    // holds: edited while an edit still stands, flagged whenever the operator flagged the row,
    // before the edits or after them.
    void marksFollowTheEditsThatStand_data()
    {
        QTest::addColumn<QString>("flag");  // when row 1 is flagged: "", "before", "after"
        QTest::newRow("not flagged") << "";
        QTest::newRow("flagged before the edits") << "before";
        QTest::newRow("flagged after the edits") << "after";
    }

    void marksFollowTheEditsThatStand()
    {
        QFETCH(QString, flag);
        const bool flagged = !flag.isEmpty();
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("marks.txt", kPlain));
        const QString logPath = zt::workDir() + "/marks.log";
        // A log left by an earlier data row has to go, because the last check takes a missing file
        // to mean that no log was written.
        QFile::remove(logPath);
        const auto mark = [&](const QString& text, const char* icon) {
            QCOMPARE(w->fGridCell(1, 0), text);
            if (icon)
                QCOMPARE(w->griText->item(1, 0)->icon().pixmap(16, 16).toImage(), iconFile(icon));
            else
                QVERIFY(w->griText->item(1, 0)->icon().isNull());
        };
        // The log is written, read and removed again, so each call returns what that one call
        // wrote and nothing from the call before.
        const auto log = [&] {
            w->fFileLogx();
            const QByteArray got = readAll(logPath);
            QFile::remove(logPath);
            return got;
        };
        // This is only the start of the line, since the rest quotes the row's text at the time of
        // writing: "first edit...]" after one undo and "one...]" after two. In the log the column
        // counts lines of text, so Col 1 is grid column 3.
        const QByteArray flagLine = flagged ? "[Flag] Row 1 Col 1 : Text [" : "";

        if (flag == "before")
            w->fGridMarkRows(1);
        edit(w.get(), 1, 3, "first edit");
        edit(w.get(), 1, 3, "second edit");
        if (flag == "after")
            w->fGridMarkRows(1);
        const char* const edited = flagged ? ":/Imag/Zelto_flag_edit.png" : ":/Imag/Zelto_edit.png";
        // Both marks together have an icon of their own.
        const QImage both = iconFile(":/Imag/Zelto_flag_edit.png");
        // Without this check the icon comparisons could pass for the wrong reason: resources that
        // fail to load give null images, and null images are equal to each other.
        QVERIFY(!both.isNull() && both != iconFile(":/Imag/Zelto_flag.png") && both != iconFile(":/Imag/Zelto_edit.png"));
        mark(flagged ? "IE" : "E", edited);

        // The first edit still stands: the row stays edited, and the log lists that edit.
        w->fGridUndo();
        QCOMPARE(w->fGridCell(1, 3), QString("first edit"));
        mark(flagged ? "IE" : "E", edited);
        // For a flagged row the log holds two lines, first "[Flag] Row 1 Col 1 : Text [first
        // edit...]" and then the edit from "one" to "first edit". An unflagged row gives the
        // second line alone. The undone second edit must not be listed.
        QCOMPARE(log(), (flagged ? flagLine + "first edit...]\n" : QByteArray())
                            + "[Edit] Row 1 Col 1 : [one]? [first edit]\n");
        if (flagged) {
            // The flag comes and goes beside the edit mark.
            w->fGridMarkRows(1);
            mark("E", ":/Imag/Zelto_edit.png");
            w->fGridMarkRows(1);
            mark("IE", edited);
        }

        w->fGridUndo();
        QCOMPARE(w->fGridCell(1, 3), QString("one"));
        mark(flagged ? "I" : "", flagged ? ":/Imag/Zelto_flag.png" : nullptr);
        // With all edits undone a flagged row still has its flag line, now quoting "one". With
        // neither flag nor edit there is nothing to log, and no file may be created at all.
        QCOMPARE(log(), flagged ? flagLine + "one...]\n" : QByteArray("(cannot open)"));
    }

    // An edit or undo of the title on the display shows at once; while the display is blank
    // between two titles it stays blank, and the next step shows the next title.
    void editAndUndoKeepTheDisplay_data()
    {
        QTest::addColumn<bool>("undo");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<QString>("shown");
        QTest::newRow("edit on the display") << false << false << "ONEuno";
        QTest::newRow("edit while blank") << false << true << "";
        QTest::newRow("undo on the display") << true << false << "oneuno";
        QTest::newRow("undo while blank") << true << true << "";
    }

    // Steps alternate between showing a title and blanking the display. The first step shows title
    // 1, the second blanks the display while row 1 stays current and title 2 is next, and the
    // third shows title 2. An edit or undo made in between must not disturb this order.
    void editAndUndoKeepTheDisplay()
    {
        QFETCH(bool, undo);
        QFETCH(bool, blank);
        QFETCH(QString, shown);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("display.txt", kPlain));
        // The four display lines are joined without a separator, so "oneuno" means "one" on the
        // first line and "uno" on the second, and an empty string means that no line shows text.
        const auto display = [&] { return w->objRow1.text + w->objRow2.text + w->objRow3.text + w->objRow4.text; };
        const auto step = [&] { zt::key(w->griText, Qt::Key_Down); };
        // The edit button edits the cell the show left current, as Ctrl+E does.
        const auto editHere = [&](const QString& text) {
            auto a = editWith(text, How::Return);
            w->fGridEditButt();
            QVERIFY(a->seen.seen);
        };
        step();
        QCOMPARE(display(), QString("oneuno"));
        // The rows about undo need an edit to take back. It is made before the blanking step, so
        // that the undo itself happens while the display is blank.
        if (undo)
            editHere("ONE");
        if (blank) {
            step();
            QCOMPARE(display(), QString());
            QCOMPARE(w->gGridNext, 2);
        }
        if (undo)
            w->fGridUndo();
        else
            editHere("ONE");
        QCOMPARE(w->fGridCell(1, 3), QString(undo ? "one" : "ONE"));
        QCOMPARE(w->griText->currentRow(), 1);
        QCOMPARE(display(), shown);
        if (!blank)
            return;
        // The next title's hint is still there, and the next step brings that title.
        QCOMPARE(w->griText->item(2, 3)->background().style(), Qt::LinearGradientPattern);
        step();
        QCOMPARE(w->griText->currentRow(), 2);
        QCOMPARE(display(), QString("twodos"));
    }

    // While the show plays, undo and save are ignored, not queued. The cell still reads "edited"
    // after Ctrl+Z, and after the pause a second key press is needed to bring "second" back.
    void undoWaitsForThePause()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("pause.srt", kSrt));
        edit(w.get(), 2, 3, "edited");
        w->fAutoStar();
        QVERIFY(w->gPlay);
        QCOMPARE(iconOf(w->butGridEdit), iconFile(":/Imag/Zelto_edit_disa.png"));
        QCOMPARE(iconOf(w->butHelp), iconFile(":/Imag/Zelto_help_disa.png"));
        zt::key(w->winFram, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->fGridCell(2, 3), QString("edited"));
        // Saving waits too.
        {
            // No dialog is expected here. The answerer is present so that one opened by mistake is
            // escaped and recorded, and does not block the test.
            zt::ModalAnswerer any(zt::ModalAnswerer::Kind::Escape);
            w->fGridSave();
            QVERIFY(!any.seen.seen);
        }
        w->fAutoStar();  // pause
        QCOMPARE(iconOf(w->butGridEdit), iconFile(":/Imag/Zelto_edit_enab.png"));
        QCOMPARE(iconOf(w->butGridInfo), iconFile(":/Imag/Zelto_info_enab.png"));
        zt::key(w->winFram, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->fGridCell(2, 3), QString("second"));
    }

    // The memory holds kEditKeep edits and two more are made, so e1 and e2 drop out of it. The
    // oldest entry left is the change from "e2" to "e3", and therefore kEditKeep undos end at "e2"
    // and not at "one". The newest edit sits at the last index, kEditKeep.
    void fullMemoryKeepsTheLatestEdits()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("many.txt", kPlain));
        const int edits = winMain::kEditKeep + 2;
        for (int k = 1; k <= edits; ++k)
            edit(w.get(), 1, 3, QString("e%1").arg(k));
        QCOMPARE(w->gGridModi, winMain::kEditKeep);
        QCOMPARE(w->fGridCell(1, 3), QString("e%1").arg(edits));
        QCOMPARE(w->gEditTextNewx[winMain::kEditKeep], QString("e%1").arg(edits));
        for (int k = 0; k < winMain::kEditKeep; ++k)
            w->fGridUndo();
        // The two oldest edits can no longer be undone.
        QCOMPARE(w->fGridCell(1, 3), QString("e2"));
        QCOMPARE(w->gGridModi, 0);
        w->fGridUndo();
        QCOMPARE(w->fGridCell(1, 3), QString("e2"));
    }

    // Row 1 edited again and again, then row 2 once, then everything undone that can be. What
    // the memory pushed out can no longer be undone but is still an edit of the row: it keeps its
    // mark, still asks to be saved, is saved, and is listed in the log.
    void undoingAFullMemory_data()
    {
        QTest::addColumn<int>("row1");
        QTest::addColumn<int>("row2");
        QTest::addColumn<QString>("firstBefore");
        QTest::addColumn<int>("linesBefore");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QByteArray>("log");
        const int n = winMain::kEditKeep;
        QTest::newRow("memory just full") << n << 0 << "[Edit] Row 1 Col 1 : [one]? [e1]" << n << "one"
                                          << QByteArray();
        QTest::newRow("oldest edit pushed out") << n << 1 << "[Edit] Row 1 Col 1 : [one]? [e1]" << n + 1 << "e1"
                                                << QByteArray("[Edit] Row 1 Col 1 : [one]? [e1]\n");
        // Two edits of the cell pushed out are one change from the file's text.
        QTest::newRow("two edits pushed out") << n + 1 << 1 << "[Edit] Row 1 Col 1 : [one]? [e2]" << n + 1 << "e2"
                                              << QByteArray("[Edit] Row 1 Col 1 : [one]? [e2]\n");
    }

    void undoingAFullMemory()
    {
        QFETCH(int, row1);
        QFETCH(int, row2);
        QFETCH(QString, firstBefore);
        QFETCH(int, linesBefore);
        QFETCH(QString, left);
        QFETCH(QByteArray, log);
        auto w = zt::makeMain();
        const QString src = zt::writeFile("full.txt", kPlain);
        zt::load(w.get(), src);
        for (int k = 1; k <= row1; ++k)
            edit(w.get(), 1, 3, QString("e%1").arg(k));
        for (int k = 1; k <= row2; ++k)
            edit(w.get(), 2, 3, QString("r%1").arg(k));
        // The count stops at the size of the memory, however many edits were made before.
        QCOMPARE(w->gGridModi, winMain::kEditKeep);

        // Every edit is in the log, those pushed out first.
        const QString logPath = zt::workDir() + "/full.log";
        w->fFileLogx();
        const QStringList before = QString::fromUtf8(readAll(logPath)).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(before.size(), linesBefore);
        QCOMPARE(before.first(), firstBefore);
        if (row2 > 0)
            QCOMPARE(before.last(), QString("[Edit] Row 2 Col 1 : [two]? [r1]"));
        // The log is removed so that the one checked at the end can only come from quitting. When
        // no edit is left, that check expects no file.
        QFile::remove(logPath);

        for (int k = 0; k < winMain::kEditKeep; ++k)
            w->fGridUndo();
        QCOMPARE(w->gGridModi, 0);
        // One undo more than the memory holds. It must change nothing, even where a pushed-out
        // edit still stands in row 1.
        w->fGridUndo();
        QCOMPARE(w->fGridCell(1, 3), left);
        const bool edited = left != "one";
        QCOMPARE(w->fGridCell(1, 0), QString(edited ? "E" : ""));
        QCOMPARE(w->griText->item(1, 0)->icon().isNull(), !edited);
        QCOMPARE(zt::rowTexts(w.get(), 2).mid(0, 4), QStringList({"", "", "", "two"}));
        // The count of undoable edits is 0 in all rows here, so the wish to save cannot be read
        // from it. It has to stay on while a pushed-out edit is still in the grid.
        QCOMPARE(w->gGridSave, edited);
        QCOMPARE(iconOf(w->butGridSave), iconFile(edited ? ":/Imag/Zelto_save_enab.png" : ":/Imag/Zelto_save_disa.png"));
        QCOMPARE(iconOf(w->butGridUndo), iconFile(":/Imag/Zelto_undo_disa.png"));

        // Leaving the file asks, and saving writes what the grid shows.
        {
            zt::ModalAnswerer no(zt::ModalAnswerer::Kind::ClickText, "No");
            w->fGridModi();
            // Without a standing edit neither the question nor, further down, the save dialog may
            // open, so the number of dialogs is 0 and no file appears. Answering "No" leaves the
            // edit in place, which the save that follows depends on.
            QCOMPARE(no.all.size(), edited ? 1 : 0);
        }
        const QString out = zt::workDir() + "/full-saved.txt";
        QFile::remove(out);  // left by an earlier row: the save dialog would ask to replace it
        {
            zt::ModalAnswerer name(zt::ModalAnswerer::Kind::TypeReturn, out);
            w->fGridSave();
            QCOMPARE(name.all.size(), edited ? 1 : 0);
        }
        if (edited)
            QCOMPARE(readAll(out), QByteArray(left.toUtf8() + "\\uno\ntwo\\dos\nthree\\tres\n"));
        else
            QVERIFY(!QFile::exists(out));
        QCOMPARE(readAll(src), kPlain);

        // The log written at quit.
        int answered = 0;
        QCOMPARE(zt::quitByConfirm(w.get(), &answered), 0);
        // A single answer is enough to quit: the edits have been saved by now or were all undone,
        // so no question about saving is added.
        QCOMPARE(answered, 1);
        if (log.isEmpty())
            QVERIFY(!QFile::exists(logPath));
        else
            QCOMPARE(readAll(logPath), log);
    }

    // Answering "No" saves nothing, and the next load then clears the count, the wish to save and
    // the entries themselves. An entry left from the first file could otherwise be undone into the
    // second, which has the same rows.
    void readingAFileEmptiesTheMemory()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("first.txt", kPlain));
        edit(w.get(), 1, 3, "edited");
        {
            zt::ModalAnswerer no(zt::ModalAnswerer::Kind::ClickText, "No");
            w->fGridModi();
            QCOMPARE(no.all.size(), 1);
            QCOMPARE(no.seen.labels.join('|'), QString("The title file has been edited.\nSave changes?"));
        }
        zt::load(w.get(), zt::writeFile("second.txt", kPlain));
        QCOMPARE(w->gGridModi, 0);
        QVERIFY(!w->gGridSave);
        QCOMPARE(w->gEditTextOldx[1], QString());
        QCOMPARE(w->gEditTextRows[1], 0);
        QCOMPARE(w->fGridCell(1, 3), QString("one"));
    }

    void saveAndTheQuestionBeforeLeaving()
    {
        auto w = zt::makeMain();
        const QString src = zt::writeFile("show.txt", kPlain);
        zt::load(w.get(), src);
        edit(w.get(), 2, 3, "TWO");
        const QString out = zt::workDir() + "/show-edited.txt";
        {
            zt::ModalAnswerer name(zt::ModalAnswerer::Kind::TypeReturn, out);
            w->fGridSave();
            QCOMPARE(name.all.size(), 1);
        }
        QCOMPARE(readAll(out), QByteArray("one\\uno\nTWO\\dos\nthree\\tres\n"));
        QCOMPARE(readAll(src), kPlain);
        // Being saved and being undoable are separate states. Saving ends the wish to save, but
        // the edit stays in the memory with a count of 1, and the save icon stays enabled.
        QVERIFY(!w->gGridSave);
        // The edits stay undoable; saving again and leaving ask nothing until the next edit.
        QCOMPARE(w->gGridModi, 1);
        QCOMPARE(iconOf(w->butGridSave), iconFile(":/Imag/Zelto_save_enab.png"));
        {
            zt::ModalAnswerer any(zt::ModalAnswerer::Kind::Escape);
            w->fGridSave();
            w->fGridModi();
            QVERIFY(!any.seen.seen);
        }
        // Saving writes a copy and does not switch to it: the window still has the source file as
        // its current file.
        QCOMPARE(w->gFile, src);
        // A new edit after the save brings the wish to save back, and with it the question before
        // leaving.
        edit(w.get(), 3, 3, "THREE");
        {
            zt::ModalAnswerer no(zt::ModalAnswerer::Kind::ClickText, "No");
            w->fGridModi();
            QCOMPARE(no.all.size(), 1);
        }
        // Asked and answered "Yes": the save dialog follows, here cancelled; the question stays.
        {
            int n = 0;
            // One answerer serves two dialogs in turn, told apart by the counter: the first is the
            // question and gets "Yes", the second is the save dialog and gets Escape. Since the
            // save was cancelled, the wish to save must still stand afterwards.
            zt::ModalAnswerer yesThenCancel([&n](QWidget* m) {
                if (n++ == 0) {
                    for (QPushButton* b : m->findChildren<QPushButton*>())
                        if (b->text() == "Yes")
                            b->click();
                } else {
                    QTest::keyClick(m, Qt::Key_Escape);
                }
            });
            w->fGridModi();
            QCOMPARE(yesThenCancel.all.size(), 2);
        }
        QVERIFY(w->gGridSave);
    }

    void writerCannotOpen()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("stay.txt", kPlain));
        edit(w.get(), 1, 3, "edited");
        // Both writers are given a path in a folder that does not exist, so that opening the file
        // fails. Each must return false, show one message with the full path, and leave the wish
        // to save on, so that the edit is not taken for saved.
        for (const QString& name : {QStringLiteral("out.txt"), QStringLiteral("out.srt")}) {
            const QString path = zt::workDir() + "/no such folder/" + name;
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            QVERIFY(!(name.endsWith(".srt") ? w->fFileWritSrtx(path) : w->fFileWrit(path)));
            QVERIFY(w->gGridSave);
            QCOMPARE(ok.all.size(), 1);
            const QString shown = ok.seen.labels.join("\n");
            QVERIFY2(shown.contains("Can't write file:\n" + path + "\n"), qPrintable(shown));
        }
    }

    // Some files are not written back byte for byte. Empty lines inside a title are dropped, so
    // the three parts "a", nothing and "c" become two. An italic tag that runs over two titles is
    // closed and opened again in each. The Latin-1 byte E9 becomes the UTF-8 pair C3 A9. SubRip
    // numbers start again from 1, so 5 and 9 become 1 and 2 while the times are kept. An empty
    // title stays as an empty line.
    void writtenFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<bool>("seco");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("empty line between") << "gap.txt" << QByteArray("a\\\\c\nx\\y\\z\n") << false
                                            << QByteArray("a\\c\nx\\y\\z\n");
        QTest::newRow("second-line option, plain") << "seco.txt" << QByteArray("\\b\nq\\r\n") << true
                                                   << QByteArray("b\nq\\r\n");
        QTest::newRow("empty title") << "empty.txt" << QByteArray("one\n\nthree\n") << false
                                     << QByteArray("one\n\nthree\n");
        QTest::newRow("italic across titles") << "ital.txt" << QByteArray("<i>one\ntwo</i>\n") << false
                                              << QByteArray("<i>one</i>\n<i>two</i>\n");
        QTest::newRow("Latin-1 saved as UTF-8") << "latin.txt" << QByteArray("caf\xE9\n") << false
                                                << QByteArray("caf\xC3\xA9\n");
        QTest::newRow("SubRip numbered from 5")
            << "five.srt"
            << QByteArray("5\n00:00:01,000 --> 00:00:02,000\nfive\n\n9\n00:00:03,000 --> 00:00:04,000\nnine\n\n")
            << false
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nfive\n\n2\n00:00:03,000 --> 00:00:04,000\nnine\n\n");
        QTest::newRow("SubRip, four lines")
            << "four.srt" << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nl1\nl2\nl3\nl4\n\n") << false
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nl1\nl2\nl3\nl4\n\n");
        // Line 1 is emptied in the grid before this one is written.
        QTest::newRow("SubRip, second-line option")
            << "seco.srt" << QByteArray("1\n00:00:01,000 --> 00:00:02,000\na\nb\n\n") << true
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nb\n\n");
    }

    // Lines hidden on the display are still lines of the titles: saving writes them all.
    void hiddenLinesAreSaved_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QList<int>>("hide");
        QTest::addColumn<int>("numb");  // display lines in use after hiding
        QTest::newRow("line 2 of two") << QByteArray("one\\uno\ntwo\\dos\n") << QList<int>{2} << 1;
        QTest::newRow("lines 3 and 4 of four") << QByteArray("a\\b\\c\\d\ne\\f\\g\\h\n") << QList<int>{4, 3} << 2;
        QTest::newRow("line 2 of three") << QByteArray("a\\b\\c\nd\\e\\f\n") << QList<int>{2} << 3;
    }

    void hiddenLinesAreSaved()
    {
        QFETCH(QByteArray, in);
        QFETCH(QList<int>, hide);
        QFETCH(int, numb);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("hidden.txt", in));
        w->gSett = true;
        w->fSettShow();
        // Slot 0 is empty, so that the line numbers 1 to 4 in the table can be used as indexes
        // directly.
        QRadioButton* const sho[5] = {nullptr, w->radShedSho1, w->radShedSho2, w->radShedSho3, w->radShedSho4};
        for (int n : hide) {
            sho[n]->click();
            // The click has to have switched the line off. If it had not, the comparison of the
            // files below would pass without testing anything.
            QVERIFY(!w->fRowsRec(n)->show);
        }
        QCOMPARE(w->objRowsNumb.valu, numb);
        const QString path = zt::workDir() + "/hidden-saved.txt";
        QVERIFY(w->fFileWrit(path));
        QCOMPARE(readAll(path), in);
    }

    // Each file is written, read into a second window and written again. The second output must
    // equal the first, so whatever the writer changes it changes once, and its own output is
    // stable.
    void writtenFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, in);
        QFETCH(bool, seco);
        QFETCH(QByteArray, out);
        auto w = zt::makeMain();
        {
            // Some of these files have problems to report; the report is answered.
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            zt::load(w.get(), zt::writeFile(name, in));
        }
        // The option is set on the window after loading and belongs to that window, so the second
        // window below needs it set again before it writes.
        w->gSecoText = seco;
        if (name == "seco.srt")
            w->fGridItemSetx("", 1, 3);
        const QString path = zt::workDir() + "/saved-" + name;
        if (w->gSrtx)
            w->fFileWritSrtx(path);
        else
            w->fFileWrit(path);
        QCOMPARE(readAll(path), out);
        // None of the input files has either of these times, so finding one in the output would
        // mean that a time belonging to no title had been written.
        QVERIFY(!readAll(path).contains("99:99:99,999") && !readAll(path).contains("00:00:00,000"));

        // What was written reads back as the same titles.
        auto again = zt::makeMain();
        {
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            zt::load(again.get(), path);
        }
        again->gSecoText = seco;
        QCOMPARE(again->gRowsMaxi, w->gRowsMaxi);
        const QString back = zt::workDir() + "/back-" + name;
        if (again->gSrtx)
            again->fFileWritSrtx(back);
        else
            again->fFileWrit(back);
        QCOMPARE(readAll(back), out);
    }
};

// The include below is needed because a class with Q_OBJECT is defined in this source file and not
// in a header, so the code generated for it has to be compiled here, after the class.
ZELTO_TEST_MAIN(TestEdit)
#include "tst_edit.moc"
