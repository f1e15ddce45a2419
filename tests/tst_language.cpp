// The language table: the built-in file, the fixed-position format, lookups, switching (every text
// on screen follows, whatever makes the switch) and the message when a table cannot be read; and
// every text fitting its control, in English and in a longer language.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

#include "zelto_test.h"

namespace {

// Replaces the whole external table, since Truncate drops what an earlier call left. The QFile is
// closed when the function returns, so the bytes are on disk before a caller has the window read
// them. A failed QVERIFY here returns only from this helper: the test is marked as failed, but its
// body may run on.
void writeLang(const QByteArray& bytes)
{
    QFile f(zt::workDir() + "/Zelto_Lang.txt");
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Pads with blanks to 20 characters, so "butExit" gets 13 of them and the text starts at position
// 20. A key may have at most 19 characters if a blank is to stay before the text; leftJustified
// does not shorten a longer one, which would push the text to the right.
QByteArray entry(const QByteArray& key, const QByteArray& text)
{
    return key.leftJustified(20, ' ') + text + "\n";
}

// A table with the texts of the grid, its dialogs and a few controls of the other windows.
QByteArray germanTable()
{
    // butGridFindCanc and widInfoPath have no entry here, and tests below expect those two keys
    // themselves on screen. Adding either one means changing kGridGerman or
    // openWindowsFollowTheLanguage as well.
    return "[Deutsch]\n" + entry("butExit", "Beenden [Strg+Q]") + entry("butGridEdit", "Bearbeiten [Strg+E]")
        + entry("butGridGoto", "Gehe zu... [Strg+G]") + entry("butLink", "Leiste und Raster (ent)koppeln")
        + entry("diaGridTitlLine", "Titel") + entry("diaGridTitlWidt", "breiteste")
        + entry("butGridGotoSave", "Gehe zu") + entry("butGridGotoCanc", "Abbrechen")
        + entry("butGridFindSave", "Suchen") + entry("labGridFind", "F3 weiter") + entry("diaHelp", "Hilfe")
        + entry("butSettLoaB", "Standard laden") + entry("butSettSavY", "Laden") + entry("tabSett3", "Sichern")
        + entry("diaInfo", "Dateiinfo") + entry("widInfoName", "Dateiname") + entry("diaTextColo", "Titelfarbe");
}

// What the grid shows of the language: a button's tooltip, the title bar and the go-to and find
// dialogs' texts.
QStringList gridTexts(winMain* w)
{
    // The order matters: the result is compared as one list with kGridEnglish and kGridGerman.
    // Three tooltips come first, then the title bar, then the go-to dialog and last the find
    // dialog.
    QStringList got{w->butGridEdit->text(), w->butGridGoto->text(), w->butGridLink->text(),
                    w->diaGrid->labTitl->text()};
    for (const bool find : {false, true}) {
        // Set up before the call that opens the dialog and read after that call has returned. Each
        // pass has its own answerer, so the texts of the two dialogs do not mix.
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::Escape);
        if (find)
            w->griText->fGridFind();
        else
            w->griText->fGridGoto();
        // Buttons go before labels, which is why "1 → 2" stands after "Cancel" in the expected
        // lists.
        got << answer.seen.buttons << answer.seen.labels;
    }
    return got;
}

// Ten texts: four from the grid, then two buttons and one label for each of the two dialogs. The
// title bar and the "1 → 2" label hold only for a loaded file named two.txt with two titles, so a
// test must load that file before it calls gridTexts.
const QStringList kGridEnglish{"Edit text / timecode [Ctrl+E]", "Go to... [Ctrl+G]", "(Un)bind menu bar and grid",
                               QString::fromUtf8("two.txt  \u00b7  2 titles (widest: 1)"), "Go to...", "Cancel",
                               QString::fromUtf8("1 \u2192 2"), "Find...", "Cancel", QString::fromUtf8("F3 \u2192 next")};
// The same ten places in the language of germanTable. "butGridFindCanc" is the bare key, shown
// because that table has no text for it.
const QStringList kGridGerman{"Bearbeiten [Strg+E]", "Gehe zu... [Strg+G]", "Leiste und Raster (ent)koppeln",
                              QString::fromUtf8("two.txt  \u00b7  2 Titel (breiteste: 1)"), "Gehe zu", "Abbrechen",
                              QString::fromUtf8("1 \u2192 2"), "Suchen", "butGridFindCanc", "F3 weiter"};


// ---------------------------------------------------------------- texts that fit

// A pseudo-translation of the built-in table: every text (every line of a message) a third longer,
// the vowels accented, as a long language would read; keys and placeholders kept.
QByteArray pseudoTable()
{
    // The two strings run in parallel: the character at an index in plain is replaced by the one
    // at the same index in marked. Both must keep the same length, 14 now, or at() would reach
    // past the end of marked.
    static const QString plain = "aeiouAEIOUcnCN";
    static const QString marked = QString::fromUtf8("\u00e0\u00e9\u00ee\u00f5\u00fc\u00c0\u00c9\u00ce\u00d5\u00dc\u00e7\u00f1\u00c7\u00d1");
    QFile f(":/Help/Zelto_Lang_En.txt");
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    // Skips the header of the built-in table; the new header written below takes its place.
    f.readLine();
    QByteArray out = "[Pseudo]\n";
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        // The text starts at position 20 and "|" separates the lines of a message. Each line is
        // lengthened by itself, because a single addition at the end would leave the earlier lines
        // at their old width.
        QStringList parts = line.mid(20).split('|');
        // The added length is rounded up: the 13 characters of "Quit [Ctrl+Q]" give (455 + 99) /
        // 100 = 5 more, 18 in all. Even a text of one character grows by one, and an empty part
        // stays empty.
        for (QString& part : parts) {
            // 35 % more characters, taken from the text itself, so that the widths grow alike.
            part += part.left((part.size() * 35 + 99) / 100);
            for (QChar& c : part)
                if (const int i = plain.indexOf(c); i >= 0)
                    c = marked.at(i);
        }
        // The key is padded again to 20 positions. The joined text is cut to 99 characters, the
        // length that fileFormat expects the reader to keep, so the table holds no more than the
        // window can show.
        out += (line.left(19).trimmed().leftJustified(20, ' ') + parts.join('|').left(99) + "\n").toUtf8();
    }
    return out;
}

// Every text shown in root that is cut off, runs out of the box it stands in, or runs into
// another text: labels, push, radio and check buttons, tabs.
QStringList cutTexts(QWidget* root)
{
    // Works by geometry and returns one readable line for each fault; an empty list means that all
    // the texts looked at fit. Each text is first measured against its own control, then against
    // its parent's width, then against the texts already placed in the same parent.
    QStringList cut;
    QMap<QWidget*, QList<QPair<QRect, QString>>> placed; // text extents by parent
    for (QWidget* c : root->findChildren<QWidget*>()) {
        // Visibility is asked relative to root, so the answer does not depend on root itself being
        // on screen. Controls on a tab page that is not current are passed over, so a caller has
        // to turn the pages itself.
        if (!c->isVisibleTo(root))
            continue;
        QRect ext;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(c)) {
            text = l->text();
            // A wrapped label can use several rows, so its width on one line says nothing, and a
            // label with a picture has no text to measure.
            if (text.isEmpty() || l->wordWrap() || !l->pixmap().isNull())
                continue;
            const Qt::Alignment a = l->alignment();
            // A left-aligned text as drawn; the others by the width they ask for.
            const int need = a & (Qt::AlignRight | Qt::AlignHCenter) ? l->sizeHint().width() : zt::drawnRight(l) + 1;
            if (need > l->width())
                cut << QString("label \"%1\": needs %2, has %3").arg(text).arg(need).arg(l->width());
            // Where the text really begins, in the parent's coordinates. For a label at x = 100
            // that is 80 wide and needs 60, this gives 120 when right-aligned, 110 when centred
            // and 100 when left-aligned.
            const int x = a & Qt::AlignRight ? l->x() + l->width() - need
                : a & Qt::AlignHCenter       ? l->x() + (l->width() - need) / 2
                                             : l->x();
            ext = QRect(x, l->y(), need, l->height());
        } else if (qobject_cast<QToolButton*>(c)) {
            continue; // icons; their texts are tooltips
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            text = b->text();
            if (text.isEmpty())
                continue;
            const int right = zt::drawnRight(b);
            // Columns count from 0, so a button 80 wide has 79 as its last one, and a text drawn
            // to column 80 is already cut.
            if (right >= b->width())
                cut << QString("button \"%1\": drawn to %2, has %3").arg(text).arg(right + 1).arg(b->width());
            ext = QRect(b->x(), b->y(), right + 1, b->height());
        } else if (auto* t = qobject_cast<QTabBar*>(c)) {
            // Eight pixels of each tab are kept free as a margin, so a tab 60 wide offers 52 to
            // its text.
            for (int i = 0; i < t->count(); ++i)
                if (t->fontMetrics().horizontalAdvance(t->tabText(i)) > t->tabRect(i).width() - 8)
                    cut << QString("tab \"%1\": needs %2, has %3").arg(t->tabText(i))
                               .arg(t->fontMetrics().horizontalAdvance(t->tabText(i))).arg(t->tabRect(i).width() - 8);
            // The tabs stand in a row, so it is enough to test the right edge of the last one. A
            // bar without tabs is left out, as it has no last tab to ask for.
            if (t->count() > 0 && t->tabRect(t->count() - 1).right() >= t->width())
                cut << "the tabs do not fit their bar";
            continue;
        } else {
            continue;
        }
        QWidget* box = c->parentWidget();
        // QRect::right() is left + width - 1. In a box 200 wide, a text from 150 that needs 50
        // ends at 199 and fits; one that needs 51 ends at 200 and is reported.
        if (ext.left() < 0 || ext.right() >= box->width())
            cut << QString("\"%1\" runs out of its box (%2 to %3 of %4)").arg(text).arg(ext.left()).arg(ext.right()).arg(box->width());
        // Rows of text a few pixels apart do not touch: their boxes hold some air above and below.
        ext.adjust(0, 2, 0, -2);
        // Only texts with the same parent are compared, since their rectangles share one
        // coordinate system. The new text is added after the loop, so it never meets itself and
        // each pair is tested once.
        for (const auto& [other, otherText] : placed[box])
            if (other.intersects(ext))
                cut << QString("\"%1\" runs into \"%2\"").arg(text, otherText);
        placed[box] << qMakePair(ext, text);
    }
    return cut;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot of the same name. Each test makes its own main window, so the state shared between
// tests is the files in the work and home directories.
class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test and after each data row, also when it failed. A zelto.cfg left behind
    // could start the next window in the other language. The files go first, so that a failing
    // warnings check leaves nothing for the next test.
    void cleanup()
    {
        QFile::remove(zt::workDir() + "/Zelto_Lang.txt");
        QFile::remove(zt::workDir() + "/Zelto_Help.htm");
        QFile::remove(zt::homeDir() + "/.zelto/zelto.cfg");
        ZT_NO_WARNINGS();
    }

    void builtInTable()
    {
        QFile f(":/Help/Zelto_Lang_En.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A newline at the end of the file gives an empty last element, which the loop skips. A CR
        // LF file would fail on the header at once, since split leaves the "\r" in place.
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.first(), QByteArray("[English]"));
        int entries = 0;
        for (int i = 1; i < lines.size(); ++i) {
            if (lines[i].isEmpty())
                continue;
            ++entries;
            // Every key is padded so that its text starts at position 20.
            const QString line = QString::fromUtf8(lines[i]);
            // Checked on the decoded QString, so that positions count characters and not UTF-8
            // bytes. Position 19 must be a blank and position 20 must not, which limits keys to 19
            // characters.
            QVERIFY2(line.size() > 20 && line[19] == ' ' && line[20] != ' ', qPrintable(line));
            // A blank inside the key would mean that the text had started too early and become
            // part of the key.
            QVERIFY2(line.left(19).trimmed().indexOf(' ') < 0, qPrintable(line));
        }
        // An entry added to or removed from the built-in table changes this number and the two
        // sizes expected of the window below. The first and last keys change too if the entry
        // stands at either end.
        QCOMPARE(entries, 188);

        auto w = zt::makeMain();
        QCOMPARE(w->gLangCode.size(), 188);
        QCOMPARE(w->gLangText.size(), 188);
        QCOMPARE(w->gLangCode.first(), QString("barFileReading"));
        QCOMPARE(w->gLangCode.last(), QString("widInfoRows"));
        QCOMPARE(w->fL("butProjDece"), QString("Decrease timer speed by 1%  [-] or [M]"));
        // The "|" between the lines of a message and the "%1" come back from fL unchanged; putting
        // in the number and breaking the line are left to the caller.
        QCOMPARE(w->fL("FileProbWideMess"), QString("Line (%1) is too wide!|Continue anyway..."));
        QCOMPARE(w->fL("labGridFind"), QString("F3 → next"));
        QCOMPARE(w->fL("FileProbCritMess"), QString("Problem encountered, see 'File info'."));
        QCOMPARE(w->fL("FileProbWriteMess"), QString("Can't write file:"));
        QCOMPARE(w->fL("butProjJump"), QString("Jump forward [→]"));
        // Missing keys show as themselves; keys are case-sensitive.
        QCOMPARE(w->fL("noSuchKey"), QString("noSuchKey"));
        QCOMPARE(w->fL("butokok"), QString("butokok"));
    }

    // Each row gives the bytes of a file and what must come out of it: the keys, the texts in the
    // same order and the language name. Lines go through fixed positions: 0 to 18 for the key,
    // from 20 on for the text.
    void fileFormat_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("name");
        const QByteArray head = "[Deutsch]\n";
        QTest::newRow("plain") << head + entry("butOkOk", "Gut") + entry("butNoNo", "Nein")
                               << QStringList{"butOkOk", "butNoNo"} << QStringList{"Gut", "Nein"} << "Deutsch";
        // Neither the empty line nor the one with three blanks makes an entry, and no "\r" may
        // stay at the end of the text.
        QTest::newRow("CR LF and blank lines") << QByteArray("[Deutsch]\r\n\r\nbutOkOk             Gut\r\n   \r\n")
                                               << QStringList{"butOkOk"} << QStringList{"Gut"} << "Deutsch";
        // One blank between key and text: the fixed positions give a long key and no text.
        QTest::newRow("one blank") << head + "butOkOk OK\n" << QStringList{"butOkOk OK"} << QStringList{""}
                                   << "Deutsch";
        QTest::newRow("short line") << head + "abc\n" << QStringList{"abc"} << QStringList{""} << "Deutsch";
        // The 20th character belongs to neither key nor text.
        QTest::newRow("no gap") << head + "abcdefghijklmnopqrsTUVWXYZ\n" << QStringList{"abcdefghijklmnopqrs"}
                                << QStringList{"UVWXYZ"} << "Deutsch";
        // A text keeps at most 99 characters: the 99 letters "a" stay and "bcdef" is dropped.
        QTest::newRow("long text") << head + entry("k", QByteArray(99, 'a') + "bcdef")
                                   << QStringList{"k"} << QStringList{QString(99, 'a')} << "Deutsch";
        // Both limits at once: 19 characters go to the key, the one at position 19 is lost, and of
        // the remaining 180 the text keeps 99.
        QTest::newRow("line of 200") << head + QByteArray(200, 'z') + "\n" << QStringList{QString(19, 'z')}
                                     << QStringList{QString(99, 'z')} << "Deutsch";
        QTest::newRow("leading blanks trimmed") << head + "   " + entry("butOkOk", "Gut")
                                                << QStringList{"butOkOk"} << QStringList{"Gut"} << "Deutsch";
        QTest::newRow("header only") << QByteArray("[Deutsch]") << QStringList{} << QStringList{} << "Deutsch";
        // The first line counts as the header whatever it holds, so butOkOk is no entry. Its name
        // follows from cutting the line to 19 characters, trimming it and dropping the first and
        // last character: "butOkOk" leaves "utOkO".
        QTest::newRow("no header") << entry("butOkOk", "Gut") + entry("butNoNo", "Nein")
                                   << QStringList{"butNoNo"} << QStringList{"Nein"} << "utOkO";
        // An empty file is read without complaint and leaves both lists and the name empty.
        QTest::newRow("empty") << QByteArray() << QStringList{} << QStringList{} << "";
        // By the same steps, the first 19 characters are "[Sehr lange Sprachb", and without the
        // first and last one 17 remain. The closing bracket is already cut off, so a letter goes
        // in its place.
        QTest::newRow("long header name") << QByteArray("[Sehr lange Sprachbezeichnung]\n") + entry("a", "b")
                                          << QStringList{"a"} << QStringList{"b"} << "Sehr lange Sprach";
    }

    // The window starts with the 188 built-in entries, so comparing the whole lists also shows
    // that reading replaces the table and does not append to it. gLang must be 1 before
    // fLangFileRead, or the external file would not be the one read.
    void fileFormat()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, texts);
        QFETCH(QString, name);
        auto w = zt::makeMain();
        writeLang(file);
        w->gLang = 1;
        w->fLangFileRead();
        QCOMPARE(w->gLangCode, codes);
        QCOMPARE(w->gLangText, texts);
        QCOMPARE(w->gLangName, name);
    }

    void lookupsInATable()
    {
        auto w = zt::makeMain();
        writeLang("[Deutsch]\n" + entry("butOkOk", "Gut") + entry("butOkOk", "Zweiter") + entry("labClok", "Uhrzeit"));
        w->gLang = 1;
        w->fLangFileRead();
        // The first of two equal keys counts.
        QCOMPARE(w->fL("butOkOk"), QString("Gut"));
        // The built-in table has a text for many keys, but a key missing from the external table
        // gives the key itself, not the English text.
        QCOMPARE(w->fL("butNoNo"), QString("butNoNo"));
    }

    void bytesThatAreNotUtf8()
    {
        auto w = zt::makeMain();
        // The literal is split after \xe7 because a hex escape takes in all hex digits that
        // follow, and the "a" of "ais" is one.
        writeLang(QByteArray("[Fran\xe7" "ais]\n") + entry("butOkOk", "D\xe9j\xe0") + entry("b\xff\xfe", "x"));
        w->gLang = 1;
        w->fLangFileRead();
        QCOMPARE(w->gLangCode.size(), 2);
        QCOMPARE(w->gLangCode.first(), QString("butOkOk"));
        QVERIFY(w->gLangText.first().startsWith("D"));
        // Each byte that is not valid UTF-8 becomes one character: "D", 0xE9, "j" and 0xE0 give
        // four. The text is neither shortened nor is its entry dropped.
        QCOMPARE(w->gLangText.first().size(), 4);
    }

    // Reads a table that has the message text but no butOkOk, then removes the file and reads
    // again. The second read fails, and its message is built from the table still in force, so the
    // button shows the bare key.
    void missingKeyGivesKeyOnMessageButton()
    {
        auto w = zt::makeMain();
        writeLang("[Deutsch]\n" + entry("FileProbWarnMess", "Datei nicht lesbar:"));
        w->gLang = 1;
        w->fLangFileRead();
        QFile::remove(zt::workDir() + "/Zelto_Lang.txt");
        // Answered with the Return key, since the button does not say "OK" here and could not be
        // found by that text.
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::Return);
        w->fLangFileRead();
        QVERIFY(answer.seen.seen);
        QCOMPARE(answer.seen.buttons, QStringList{"butOkOk"});
        QVERIFY(answer.seen.labels.join("\n").startsWith("Datei nicht lesbar:"));
    }

    void unreadableFileKeepsTheTable()
    {
        auto w = zt::makeMain();
        // A copy taken before the failed read, to be compared with the table afterwards.
        const QStringList before = w->gLangText;
        // The language that the radio buttons show.
        w->radLangOthe->setChecked(true);
        // setChecked emits no clicked signal, so the switch is started by calling fLAll. No table
        // was written in this test, so the read must fail and bring up the message.
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        w->fLAll();
        QVERIFY(answer.seen.seen);
        const QString shown = answer.seen.labels.join("\n");
        QVERIFY2(shown.startsWith("Can't read file:\n./Zelto_Lang.txt\n"), qPrintable(shown));
        // Opens the same missing file to get the system's own wording of the error, so the
        // expected text does not depend on the platform.
        QFile missing("./Zelto_Lang.txt");
        QVERIFY(!missing.open(QIODevice::ReadOnly));
        QVERIFY2(shown.endsWith(missing.errorString()), qPrintable(shown));
        QCOMPARE(w->gLangText, before);
        QCOMPARE(w->butExit->text(), QString("Quit [Ctrl+Q]"));
    }

    void switchingRelabelsAndBack()
    {
        auto w = zt::makeMain();
        // Written after the window was made: the table is read at the moment of the switch, not
        // kept from the start.
        writeLang("[Deutsch]\n" + entry("butExit", "Beenden [Strg+Q]") + entry("labClok", "Uhrzeit")
                  + entry("texPuls", "Tempo") + entry("butProjDown", "Weiter"));
        w->radLangOthe->setChecked(true);
        w->fLAll();
        QCOMPARE(w->gLang, 1);
        QCOMPARE(w->butExit->text(), QString("Beenden [Strg+Q]"));
        QCOMPARE(w->butProjDown->text(), QString("Weiter"));
        QCOMPARE(w->labClok->toolTip(), QString("Uhrzeit"));
        QCOMPARE(w->texPuls->text(), QString("Tempo"));
        // A key the file lacks shows as the key itself.
        QCOMPARE(w->butHelp->text(), QString("butHelp"));
        QCOMPARE(w->gLangName, QString("Deutsch"));

        w->radLangEngl->setChecked(true);
        w->fLAll();
        QCOMPARE(w->gLang, 0);
        QCOMPARE(w->butExit->text(), QString("Quit [Ctrl+Q]"));
        QCOMPARE(w->butHelp->text(), QString("Help [F1]"));
        QCOMPARE(w->labClok->toolTip(), QString("Current time"));
        QCOMPARE(w->texPuls->text(), QString("Speed"));
        // The other language keeps its name.
        QCOMPARE(w->gLangName, QString("Deutsch"));
    }
    // The grid's buttons, title bar and dialogs follow every switch, whether the operator makes it
    // or the settings read at start make it.
    void gridFollowsTheLanguage_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("switched in the settings window") << false;
        QTest::newRow("Lang=1 in the general settings at start") << true;
    }

    void gridFollowsTheLanguage()
    {
        QFETCH(bool, atStart);
        // The table has to exist before makeMain, because with Lang=1 the window reads it while
        // starting. The settings file below is written in its own block, so it is closed by then
        // too.
        writeLang(germanTable());
        const QString general = zt::homeDir() + "/.zelto/zelto.cfg";
        if (atStart) {
            QVERIFY(QDir().mkpath(zt::homeDir() + "/.zelto"));
            QFile f(general);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Lang=1\r\n");
        }
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("two.txt", "one\ntwo\n"));
        // In the start case nothing is clicked: the window must already be in the other language,
        // with the radio button set to match. Otherwise the English texts are checked first, to
        // show that the click changes them.
        if (atStart) {
            QCOMPARE(w->gLang, 1);
            QVERIFY(w->radLangOthe->isChecked());
        } else {
            QCOMPARE(gridTexts(w.get()), kGridEnglish);
            w->radLangOthe->click();
        }
        QCOMPARE(gridTexts(w.get()), kGridGerman);
        QCOMPARE(w->butExit->text(), QString("Beenden [Strg+Q]"));

        w->radLangEngl->click();
        QCOMPARE(w->gLang, 0);
        QCOMPARE(gridTexts(w.get()), kGridEnglish);
    }

    // An open help window takes the title and the page of the language switched to; an open file
    // info window its title and captions; an open picker its title.
    void openWindowsFollowTheLanguage()
    {
        writeLang(germanTable());
        QFile page(zt::workDir() + "/Zelto_Help.htm");
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<p>Deutsche Hilfe</p>");
        // Closed by hand because page stays in scope to the end of the test, and bytes still in
        // its buffer would be missing when the help window reads the file.
        page.close();
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("two.txt", "one\ntwo\n"));
        w->fFileInfoDial();
        QVERIFY(w->gInfoDial);
        QCOMPARE(w->diaInfo->labTitl->text(), QString("File info"));
        QCOMPARE(w->griInfo->item(0, 0)->text(), QString("File name"));
        w->fHelpDial();
        QVERIFY(w->gHelpDial);
        // A colour picker opened from the settings window.
        w->fRowsColo();
        QVERIFY(w->diaColoText && w->diaColoText->isVisible());
        // Finds the title by its place, as the direct child label at the top left corner. Without
        // such a label it returns an empty string, so the comparison fails and no null pointer is
        // used.
        const auto pickTitle = [&] {
            for (QLabel* l : w->diaColoText->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
                if (l->pos() == QPoint(0, 0))
                    return l->text();
            return QString();
        };
        QCOMPARE(pickTitle(), QString("Title colour"));
        QVERIFY2(w->diaHelp->labTitl->text().startsWith("Help"), qPrintable(w->diaHelp->labTitl->text()));
        // From here on no window is opened again: the help, file info and picker windows are the
        // same ones, relabelled while open.
        w->radLangOthe->click();
        QVERIFY2(w->diaHelp->labTitl->text().startsWith("Hilfe"), qPrintable(w->diaHelp->labTitl->text()));
        QVERIFY(w->texHelp->toPlainText().contains("Deutsche Hilfe"));
        QVERIFY(w->gInfoDial);
        QCOMPARE(w->diaInfo->labTitl->text(), QString("Dateiinfo"));
        QCOMPARE(w->griInfo->item(0, 0)->text(), QString("Dateiname"));
        QCOMPARE(w->griInfo->item(1, 0)->text(), QString("widInfoPath"));
        QCOMPARE(pickTitle(), QString("Titelfarbe"));
        w->radLangEngl->click();
        QCOMPARE(pickTitle(), QString("Title colour"));
        QCOMPARE(w->griInfo->item(0, 0)->text(), QString("File name"));
        QCOMPARE(w->griInfo->item(1, 0)->text(), QString("Path"));
        QVERIFY(w->diaHelp->labTitl->text().startsWith("Help"));
        QVERIFY(!w->texHelp->toPlainText().contains("Deutsche Hilfe"));
    }

    // Loading a settings set while the other language is in force: the radio buttons and every
    // text show the language the set leaves in force.
    void loadingASetShowsItsLanguage_data()
    {
        // With defaults true the default settings are loaded and no general file is written. The
        // row without Lang expects 0: a set that does not name a language puts English in force
        // and does not keep the current one.
        QTest::addColumn<QByteArray>("general");
        QTest::addColumn<bool>("defaults");
        QTest::addColumn<int>("lang");
        QTest::newRow("default settings") << QByteArray() << true << 0;
        QTest::newRow("general settings, Lang=0") << QByteArray("Lang=0\r\n") << false << 0;
        QTest::newRow("general settings without Lang") << QByteArray("JumpBase=0.5\r\n") << false << 0;
        QTest::newRow("general settings, Lang=1") << QByteArray("Lang=1\r\n") << false << 1;
    }

    void loadingASetShowsItsLanguage()
    {
        QFETCH(QByteArray, general);
        QFETCH(bool, defaults);
        QFETCH(int, lang);
        writeLang(germanTable());
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("two.txt", "one\ntwo\n"));
        // Written after the window was made, so the start does not read it and the language can
        // come only from the button pressed below.
        if (!general.isEmpty()) {
            QVERIFY(QDir().mkpath(zt::homeDir() + "/.zelto"));
            QFile f(zt::homeDir() + "/.zelto/zelto.cfg");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(general);
        }
        w->fSettAdapt();
        w->radLangOthe->click();
        QCOMPARE(w->tabSett->tabText(3), QString("Sichern"));
        {
            // The question appears while the other language is still in force, so its button has
            // the text "Laden" from germanTable. The block ends the answerer before gridTexts sets
            // up its own for the next dialogs.
            zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "Laden");
            defaults ? w->butSettLoaB->click() : w->butSettLoaG->click();
            QVERIFY(answer.seen.seen);
        }
        QCOMPARE(w->gLang, lang);
        QCOMPARE(w->radLangOthe->isChecked(), lang == 1);
        QCOMPARE(w->radLangEngl->isChecked(), lang == 0);
        QCOMPARE(w->tabSett->tabText(3), QString(lang ? "Sichern" : "Save / Load"));
        QCOMPARE(w->butSettLoaB->text().trimmed(), QString(lang ? "Standard laden" : "Load default settings"));
        QCOMPARE(w->butExit->text(), QString(lang ? "Beenden [Strg+Q]" : "Quit [Ctrl+Q]"));
        QCOMPARE(gridTexts(w.get()), lang ? kGridGerman : kGridEnglish);
    }

    // Every text fits its control, in English and in a language a third longer: the settings
    // window's four pages and tabs, the control bar, the questions and the small dialogs.
    void everyTextFits_data()
    {
        QTest::addColumn<bool>("pseudo");
        QTest::newRow("English") << false;
        QTest::newRow("pseudo-translation") << true;
    }

    // Goes through the windows one after another and gathers what is cut in one list, checked at
    // the end, so one run reports the faults of all of them. The table is written for both rows,
    // but only the pseudo row switches to it.
    void everyTextFits()
    {
        QFETCH(bool, pseudo);
        writeLang(pseudoTable());
        auto w = zt::makeMain();
        QStringList cut;
        const auto look = [&cut](const QString& where, QWidget* root) {
            for (const QString& c : cutTexts(root))
                cut << where + ": " + c;
        };
        const QString srt = zt::writeFile("two.srt", "1\n00:00:01,000 --> 00:00:02,000\none\n\n"
                                                     "2\n00:00:03,000 --> 00:00:04,000\ntwo\n");
        if (pseudo) {
            w->radLangOthe->click();
            QCOMPARE(w->butExit->text(), w->fL("butExit"));
            // Makes sure that the longer texts are really in use, as the English ones would let
            // the row pass without testing anything: 13 * 13 / 10 is 16, and the lengthened text
            // has 18 characters.
            QVERIFY(w->butExit->text().size() > QString("Quit [Ctrl+Q]").size() * 13 / 10);
        }
        zt::load(w.get(), srt, [&](winMain* m) { look("settings choice", m->diaConf); });

        w->fSettShow();
        QVERIFY(w->diaSett->isVisible());
        // Each page is made current before it is measured, because cutTexts passes over controls
        // on hidden pages.
        for (int i = 0; i < w->tabSett->count(); ++i) {
            w->tabSett->setCurrentIndex(i);
            look("settings, " + w->tabSett->tabText(i), w->diaSett);
        }
        // The window may grow for longer texts, but has to stay within a screen of 1920 by 1080.
        QVERIFY(QRect(0, 0, 1920, 1080).contains(w->diaSett->geometry()));
        // The shipped texts fit the window as it is built.
        if (!pseudo)
            QCOMPARE(w->diaSett->size(), QSize(690, 310));
        look("control bar", w->fraMenu);

        // Opens a dialog, measures it from inside the answerer's callback and gets it closed
        // again. The flag is needed because a dialog that never appeared would add nothing to cut
        // and look like a success. QVERIFY2 returns only from the lambda, so the dialogs after it
        // are still tried.
        const auto modal = [&](const QString& where, const std::function<void()>& open) {
            bool seen = false;
            zt::ModalAnswerer answer([&](QWidget* m) {
                seen = true;
                look(where, m);
                QTest::keyClick(m, Qt::Key_Escape);
                // A dialog that ignores Escape is closed directly, or the call that opened it
                // might not return.
                if (m->isVisible())
                    m->close();
            });
            open();
            QVERIFY2(seen, qPrintable(where));
        };
        modal("load question", [&] { w->fSettBaseDial(); });
        modal("quit dialog", [&] { w->fWindExitDial(); });
        w->griText->setCurrentCell(1, 3);
        modal("edit dialog", [&] { w->fGridEditButt(); });
        modal("go to", [&] { w->griText->fGridGoto(); });
        modal("find", [&] { w->griText->fGridFind(); });

        // The file info window: its title, and its captions whole in their column.
        w->fSettClos();
        w->fFileInfoDial();
        QVERIFY(w->gInfoDial);
        look("file info", w->diaInfo);
        // The captions are table items and not widgets, so cutTexts does not see them and they are
        // measured here. With a margin of 8, a caption 92 wide needs a column of 100. Rows without
        // an item in the first column are skipped.
        for (int r = 0; r < w->griInfo->rowCount(); ++r)
            if (const QTableWidgetItem* cap = w->griInfo->item(r, 0))
                if (const int need = w->griInfo->fontMetrics().horizontalAdvance(cap->text()) + 8;
                    need > w->griInfo->columnWidth(0))
                    cut << QString("file info: caption \"%1\" needs %2, has %3").arg(cap->text()).arg(need).arg(w->griInfo->columnWidth(0));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
    }
};

// The moc file is included after it because a class with Q_OBJECT is declared in this .cpp and not
// in a header; without the include its meta-object code would be missing at link time.
ZELTO_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
