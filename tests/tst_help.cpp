// The help window: its page, the other language's page, and when it opens and closes.

#include <QDir>
#include <QFile>
#include <QTextEdit>

#include "zelto_test.h"

namespace {

// Writes into the current directory, at the path cleanup() removes again. The file is flushed and
// closed when f goes out of scope, so the page is complete before a caller opens the help. A
// failed QVERIFY here leaves only this helper; the calling test runs on.
void writeOtherPage(const QByteArray& html)
{
    QFile f(QDir::current().filePath("Zelto_Help.htm"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(html);
}

// Searches child labels at every depth. With no match it returns a null string, so the caller's
// comparison fails instead of crashing.
QString titleOf(QWidget* frame)
{
    for (const QLabel* l : frame->findChildren<QLabel*>())
        if (l->text().startsWith("Help"))
            return l->text();
    return QString();
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row too, so a page written for one row can't reach the next. The result
    // of remove() is ignored because many rows leave no file.
    void cleanup()
    {
        QFile::remove(QDir::current().filePath("Zelto_Help.htm"));
        ZT_NO_WARNINGS();
    }

    void opensAndCloses()
    {
        auto w = zt::makeMain();
        zt::key(w->winFram, Qt::Key_F1);
        QVERIFY(w->gHelpDial && w->diaHelp && w->diaHelp->isVisible());
        QCOMPARE(w->diaHelp->geometry(), QRect(1, 1, 740, w->objWind.heig - w->fraMenu->iH - 1));
        QCOMPARE(titleOf(w->diaHelp), QString::fromUtf8("Help  \u00b7  Zelto 2.9.6"));
        QVERIFY(w->texHelp->isReadOnly());
        // The text ends 1 px short of the 740 px width (5 + 734 = 739) and 4 px above the bottom
        // (31 + height - 35).
        QCOMPARE(w->texHelp->geometry(), QRect(5, 31, 734, w->diaHelp->height() - 35));
        // The built-in page, with its sections and the program's pictures.
        const QString page = w->texHelp->toPlainText();
        for (const char* section : {"Introduction", "Controls", "Settings", "Supported file formats",
                                    "Text (.txt) files", "SubRip (.srt) files"})
            QVERIFY2(page.contains(section), section);
        QVERIFY(page.contains("Ctrl+O") && page.contains("keypad 0") && page.contains("HH:MM:SS,mmm"));
        // The document may hold the picture as an image or a pixmap; either one counts.
        const QVariant logo = w->texHelp->document()->resource(QTextDocument::ImageResource, QUrl(":/Imag/zelto.png"));
        QVERIFY(!logo.value<QImage>().isNull() || !logo.value<QPixmap>().isNull());

        w->butHelp->click();
        QVERIFY(!w->gHelpDial);
        // The flag must clear at once, but the window may vanish later, so this polls. A null
        // diaHelp also counts as closed.
        QTRY_VERIFY(!w->diaHelp || !w->diaHelp->isVisible());
    }

    void pageOfTheLanguage_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("pipe"); // a named pipe by the page's name, which no writer fills
        QTest::addColumn<bool>("other");
        QTest::newRow("English, another page present") << 0 << true << false << false;
        QTest::newRow("other language, its page present") << 1 << true << false << true;
        QTest::newRow("other language, no page") << 1 << false << false << false;
        QTest::newRow("other language, a pipe by the page's name") << 1 << false << true << false;
    }

    void pageOfTheLanguage()
    {
        QFETCH(int, lang);
        QFETCH(bool, file);
        QFETCH(bool, pipe);
        QFETCH(bool, other);
        // The literal is split because a hex escape takes in all hex digits that follow: the "a"
        // of "ais" would join \xA7.
        if (file)
            writeOtherPage("<html><body><p>Aide en fran\xC3\xA7" "ais</p></body></html>");
        // Declared outside the if so that the pipe still exists when fHelpDial() runs. A plain
        // blocking open for reading would hang there, waiting for a writer.
        std::unique_ptr<zt::Fifo> fifo;
        if (pipe) {
            fifo = std::make_unique<zt::Fifo>(QDir::current().filePath("Zelto_Help.htm"));
            QVERIFY(fifo->made);
        }
        auto w = zt::makeMain();
        w->gLang = lang;
        w->fHelpDial();
        const QString page = w->texHelp->toPlainText();
        QCOMPARE(page.contains(QString::fromUtf8("Aide en fran\u00e7ais")), other);
        // Exactly one page may show: the built-in text must be gone when the other page is used.
        QCOMPARE(page.contains("Introduction"), !other);
    }

    // fAutoStar() toggles: the first call starts the timer and closes the help, the second pauses
    // it so that the help can open again for the fClearAll() check.
    void timerAndResets()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("help.srt", "1\n00:00:01,000 --> 00:00:02,000\none\n\n"));
        w->fHelpDial();
        QVERIFY(w->gHelpDial);
        w->fAutoStar();
        QVERIFY(!w->gHelpDial);
        QTRY_VERIFY(!w->diaHelp || !w->diaHelp->isVisible());
        w->fHelpDial();  // the timer runs: nothing opens
        QVERIFY(!w->gHelpDial);
        w->fAutoStar();  // pause
        w->fHelpDial();
        QVERIFY(w->gHelpDial);
        w->fClearAll(false);
        QVERIFY(!w->gHelpDial);
        QTRY_VERIFY(!w->diaHelp || !w->diaHelp->isVisible());
    }
};

ZELTO_TEST_MAIN(TestHelp)
#include "tst_help.moc"
