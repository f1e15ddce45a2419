// The language table: the built-in file, the fixed-position format, lookups, switching and the
// message when a table cannot be read.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include "zelto_test.h"

namespace {

void writeLang(const QByteArray& bytes)
{
    QFile f(zt::workDir() + "/Zelto_Lang.txt");
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray entry(const QByteArray& key, const QByteArray& text)
{
    return key.leftJustified(20, ' ') + text + "\n";
}

// A table with the texts of the grid, its dialogs and a few controls of the other windows.
QByteArray germanTable()
{
    return "[Deutsch]\n" + entry("butExit", "Beenden [Strg+Q]") + entry("butGridEdit", "Bearbeiten [Strg+E]")
        + entry("butGridGoto", "Gehe zu... [Strg+G]") + entry("butLink", "Leiste und Raster (ent)koppeln")
        + entry("diaGridTitlLine", "Titel") + entry("diaGridTitlWidt", "breiteste")
        + entry("butGridGotoSave", "Gehe zu") + entry("butGridGotoCanc", "Abbrechen")
        + entry("butGridFindSave", "Suchen") + entry("labGridFind", "F3 weiter") + entry("diaHelp", "Hilfe")
        + entry("butSettLoaB", "Standard laden") + entry("butSettSavY", "Laden") + entry("tabSett3", "Sichern");
}

// What the grid shows of the language: a button's tooltip, the title bar and the go-to and find
// dialogs' texts.
QStringList gridTexts(winMain* w)
{
    QStringList got{w->butGridEdit->text(), w->butGridGoto->text(), w->butGridLink->text(),
                    w->diaGrid->labTitl->text()};
    for (void (diaGridC::*open)() : {&diaGridC::fGridGoto, &diaGridC::fGridFind}) {
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::Escape);
        (w->griText->*open)();
        got << answer.seen.buttons << answer.seen.labels;
    }
    return got;
}

const QStringList kGridEnglish{"Edit text / timecode [Ctrl+E]", "Go to... [Ctrl+G]", "(Un)bind menu bar and grid",
                               QString::fromUtf8("two.txt  \u00b7  2 titles (widest: 1)"), "Go to...", "Cancel",
                               QString::fromUtf8("1 \u2192 2"), "Find...", "Cancel", QString::fromUtf8("F3 \u2192 next")};
const QStringList kGridGerman{"Bearbeiten [Strg+E]", "Gehe zu... [Strg+G]", "Leiste und Raster (ent)koppeln",
                              QString::fromUtf8("two.txt  \u00b7  2 Titel (breiteste: 1)"), "Gehe zu", "Abbrechen",
                              QString::fromUtf8("1 \u2192 2"), "Suchen", "butGridFindCanc", "F3 weiter"};

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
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
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.first(), QByteArray("[English]"));
        int entries = 0;
        for (int i = 1; i < lines.size(); ++i) {
            if (lines[i].isEmpty())
                continue;
            ++entries;
            // Every key is padded so that its text starts at position 20.
            const QString line = QString::fromUtf8(lines[i]);
            QVERIFY2(line.size() > 20 && line[19] == ' ' && line[20] != ' ', qPrintable(line));
            QVERIFY2(line.left(19).trimmed().indexOf(' ') < 0, qPrintable(line));
        }
        QCOMPARE(entries, 187);

        auto w = zt::makeMain();
        QCOMPARE(w->gLangCode.size(), 187);
        QCOMPARE(w->gLangText.size(), 187);
        QCOMPARE(w->gLangCode.first(), QString("barFileReading"));
        QCOMPARE(w->gLangCode.last(), QString("widInfoRows"));
        QCOMPARE(w->fL("butProjDece"), QString("Decrease timer speed by 1%  [-] or [M]"));
        QCOMPARE(w->fL("FileProbWideMess"), QString("Line (%1) is too wide!|Continue anyway..."));
        QCOMPARE(w->fL("labGridFind"), QString("F3 → next"));
        QCOMPARE(w->fL("FileProbCritMess"), QString("Problem encountered, see 'File info'."));
        QCOMPARE(w->fL("FileProbWriteMess"), QString("Can't write file:"));
        QCOMPARE(w->fL("butProjJump"), QString("Jump forward [→]"));
        // Missing keys show as themselves; keys are case-sensitive.
        QCOMPARE(w->fL("noSuchKey"), QString("noSuchKey"));
        QCOMPARE(w->fL("butokok"), QString("butokok"));
    }

    void fileFormat_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("name");
        const QByteArray head = "[Deutsch]\n";
        QTest::newRow("plain") << head + entry("butOkOk", "Gut") + entry("butNoNo", "Nein")
                               << QStringList{"butOkOk", "butNoNo"} << QStringList{"Gut", "Nein"} << "Deutsch";
        QTest::newRow("CR LF and blank lines") << QByteArray("[Deutsch]\r\n\r\nbutOkOk             Gut\r\n   \r\n")
                                               << QStringList{"butOkOk"} << QStringList{"Gut"} << "Deutsch";
        // One blank between key and text: the fixed positions give a long key and no text.
        QTest::newRow("one blank") << head + "butOkOk OK\n" << QStringList{"butOkOk OK"} << QStringList{""}
                                   << "Deutsch";
        QTest::newRow("short line") << head + "abc\n" << QStringList{"abc"} << QStringList{""} << "Deutsch";
        // The 20th character belongs to neither key nor text.
        QTest::newRow("no gap") << head + "abcdefghijklmnopqrsTUVWXYZ\n" << QStringList{"abcdefghijklmnopqrs"}
                                << QStringList{"UVWXYZ"} << "Deutsch";
        QTest::newRow("long text") << head + entry("k", QByteArray(99, 'a') + "bcdef")
                                   << QStringList{"k"} << QStringList{QString(99, 'a')} << "Deutsch";
        QTest::newRow("line of 200") << head + QByteArray(200, 'z') + "\n" << QStringList{QString(19, 'z')}
                                     << QStringList{QString(99, 'z')} << "Deutsch";
        QTest::newRow("leading blanks trimmed") << head + "   " + entry("butOkOk", "Gut")
                                                << QStringList{"butOkOk"} << QStringList{"Gut"} << "Deutsch";
        QTest::newRow("header only") << QByteArray("[Deutsch]") << QStringList{} << QStringList{} << "Deutsch";
        QTest::newRow("no header") << entry("butOkOk", "Gut") + entry("butNoNo", "Nein")
                                   << QStringList{"butNoNo"} << QStringList{"Nein"} << "utOkO";
        QTest::newRow("empty") << QByteArray() << QStringList{} << QStringList{} << "";
        QTest::newRow("long header name") << QByteArray("[Sehr lange Sprachbezeichnung]\n") + entry("a", "b")
                                          << QStringList{"a"} << QStringList{"b"} << "Sehr lange Sprach";
    }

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
        QCOMPARE(w->fL("butNoNo"), QString("butNoNo"));
    }

    void bytesThatAreNotUtf8()
    {
        auto w = zt::makeMain();
        writeLang(QByteArray("[Fran\xe7" "ais]\n") + entry("butOkOk", "D\xe9j\xe0") + entry("b\xff\xfe", "x"));
        w->gLang = 1;
        w->fLangFileRead();
        QCOMPARE(w->gLangCode.size(), 2);
        QCOMPARE(w->gLangCode.first(), QString("butOkOk"));
        QVERIFY(w->gLangText.first().startsWith("D"));
        QCOMPARE(w->gLangText.first().size(), 4);
    }

    void missingKeyGivesKeyOnMessageButton()
    {
        auto w = zt::makeMain();
        writeLang("[Deutsch]\n" + entry("FileProbWarnMess", "Datei nicht lesbar:"));
        w->gLang = 1;
        w->fLangFileRead();
        QFile::remove(zt::workDir() + "/Zelto_Lang.txt");
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::Return);
        w->fLangFileRead();
        QVERIFY(answer.seen.seen);
        QCOMPARE(answer.seen.buttons, QStringList{"butOkOk"});
        QVERIFY(answer.seen.labels.join("\n").startsWith("Datei nicht lesbar:"));
    }

    void unreadableFileKeepsTheTable()
    {
        auto w = zt::makeMain();
        const QStringList before = w->gLangText;
        // The language that the radio buttons show.
        w->radLangOthe->setChecked(true);
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        w->fLAll();
        QVERIFY(answer.seen.seen);
        const QString shown = answer.seen.labels.join("\n");
        QVERIFY2(shown.startsWith("Can't read file:\n./Zelto_Lang.txt\n"), qPrintable(shown));
        QFile missing("./Zelto_Lang.txt");
        QVERIFY(!missing.open(QIODevice::ReadOnly));
        QVERIFY2(shown.endsWith(missing.errorString()), qPrintable(shown));
        QCOMPARE(w->gLangText, before);
        QCOMPARE(w->butExit->text(), QString("Quit [Ctrl+Q]"));
    }

    void switchingRelabelsAndBack()
    {
        auto w = zt::makeMain();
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

    // An open help window takes the title and the page of the language switched to.
    void openHelpFollowsTheLanguage()
    {
        writeLang(germanTable());
        QFile page(zt::workDir() + "/Zelto_Help.htm");
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<p>Deutsche Hilfe</p>");
        page.close();
        auto w = zt::makeMain();
        w->fHelpDial();
        QVERIFY(w->gHelpDial);
        QVERIFY2(w->diaHelp->labTitl->text().startsWith("Help"), qPrintable(w->diaHelp->labTitl->text()));
        w->radLangOthe->click();
        QVERIFY2(w->diaHelp->labTitl->text().startsWith("Hilfe"), qPrintable(w->diaHelp->labTitl->text()));
        QVERIFY(w->texHelp->toPlainText().contains("Deutsche Hilfe"));
        w->radLangEngl->click();
        QVERIFY(w->diaHelp->labTitl->text().startsWith("Help"));
        QVERIFY(!w->texHelp->toPlainText().contains("Deutsche Hilfe"));
    }

    // Loading a settings set while the other language is in force: the radio buttons and every
    // text show the language the set leaves in force.
    void loadingASetShowsItsLanguage_data()
    {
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
};

ZELTO_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
