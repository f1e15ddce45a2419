// zelto-check: over the real-world corpus its entries are what the file info window lists, it
// never crashes or hangs, and every copy it repairs reads whole with the original's titles; the
// repair rules and refusals, the exit statuses and the overwrite protection on small fixtures.

#include "zelto_test.h"

#include "Zelto_check.h"
#include "Zelto_read.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>

#include "Zelto_save.h"

#include "Zelto_path.h"

#include <fcntl.h>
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

struct objRun {
    bool done = false;
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the checker. With bNoDisplay it gets neither DISPLAY nor QT_QPA_PLATFORM, as over SSH;
// else it gets the tests' screen, so that it measures lines as the window in the test does.
objRun fRun(const QStringList& args, bool bNoDisplay = false)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    if (bNoDisplay)
        env.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(env);
    p.start(ZELTO_CHECK_BIN, args);
    objRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.done = p.exitStatus() == QProcess::NormalExit;
    r.code = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QByteArray fRead(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The rows of the file info window's second column, from the row captioned sFrom up to the row
// with the next caption; an empty value (the caption of a list with nothing in it) is no row.
QStringList fInfoRows(winMain* w, const QString& sFrom)
{
    QStringList list;
    QTableWidget* t = w->griInfo;
    bool in = false;
    for (int r = 0; r < t->rowCount(); ++r) {
        const QTableWidgetItem* cap = t->item(r, 0);
        const QString c = cap ? cap->text() : QString();
        if (!c.isEmpty())
            in = c == sFrom;
        const QTableWidgetItem* v = t->item(r, 1);
        if (in && v && !v->text().isEmpty())
            list << v->text();
    }
    return list;
}

QStringList fStrings(const QJsonValue& v)
{
    QStringList list;
    for (const QJsonValue& e : v.toArray())
        list << e.toString();
    return list;
}

// A time cell read as milliseconds: hours may be left out, fields may be short, "." may stand
// before the milliseconds; -1 when it is not a time.
qint64 fMs(const QString& s)
{
    static const QRegularExpression e("^(?:(\\d+):)?(\\d+):(\\d+)(?:[,.](\\d+))?");
    const auto m = e.match(s);
    if (!m.hasMatch())
        return -1;
    return ((m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 60 + m.captured(3).toLongLong()) * 1000
           + m.captured(4).toLongLong();
}

// The checker's report against what the file info window of w lists for the file it opened.
void fSameAsWindow(const objCheck& got, winMain* w)
{
    w->fFileInfoDial();
    QVERIFY(w->griInfo);
    QCOMPARE(got.prob, fInfoRows(w, w->fL("widInfoProb")));
    QCOMPARE(got.wide, fInfoRows(w, w->fL("widInfoLine")));
    QCOMPARE(got.enco, fInfoRows(w, w->fL("widInfoEnco")).value(0));
    QCOMPARE(QString::number(got.titl), fInfoRows(w, w->fL("widInfoRows")).value(0));
    QCOMPARE(fCheckStat(got), w->gFileErro.isEmpty() ? 0 : 1);
    QCOMPARE(got.halt, w->gSrtx && w->gSrtxHalt);
    QCOMPARE(got.srtx, w->gSrtx);
    if (got.srtx)
        QCOMPARE(got.last.left(8), fInfoRows(w, w->fL("GridLastItem")).value(0));
}

} // namespace

class tst_check : public QObject {
    Q_OBJECT

private slots:
    void corpus_data()
    {
        QTest::addColumn<QString>("path");
        const QDir root(ZELTO_CORPUS);
        QStringList files;
        for (const QString& sub : {QStringLiteral("subrip"), QStringLiteral("peer")}) {
            QDirIterator it(root.filePath(sub), QDir::Files);
            while (it.hasNext())
                files << it.next();
        }
        files.sort();
        QVERIFY2(files.size() > 50, qPrintable(root.path()));
        for (const QString& f : files)
            if (!f.endsWith(".md") && !f.endsWith(".tsv"))
                QTest::newRow(qPrintable(root.relativeFilePath(f))) << f;
    }

    // The checker's report of each corpus file equals what the file info window lists after the
    // program opened the same file, and a copy it repairs reads whole, keeping every title.
    void corpus()
    {
        QFETCH(QString, path);
        const QString home = zt::homeDir() + "/.zelto/";
        const objCheck got = fCheckFile(path, home, 1920);
        QVERIFY(got.read);

        auto w = zt::makeMain();
        {
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            zt::load(w.get(), path);
        }
        fSameAsWindow(got, w.get());
        if (QTest::currentTestFailed())
            return;
        // A reading that stopped keeps the block it stopped in, cut short: it is not compared.
        const int rows = w->griText->rowCount() - 1 - (w->gSrtx && w->gSrtxHalt ? 1 : 0);
        QList<QStringList> orig;
        for (int r = 1; r < rows; ++r)
            orig << zt::rowTexts(w.get(), r);
        w->fFileInfoShut();
        const bool srtx = w->gSrtx;
        w.reset();
        if (!srtx)
            return;

        const QString out = zt::workDir() + "/repaired.srt";
        QFile::remove(out);
        QString said;
        const int code = fCheckRepairFile(path, out, false, home, 1920, said);
        QVERIFY2(code == 0 || code == 1, qPrintable(said));
        QCOMPARE(QFile::exists(out), code == 0);
        if (code != 0)
            return;
        auto back = zt::makeMain();
        zt::load(back.get(), out);
        QCOMPARE(back->gFileErro, QString());
        QVERIFY(!back->gSrtxHalt);
        // What the program read of the original comes first in the copy, text and times alike.
        QVERIFY(back->griText->rowCount() - 1 >= rows);
        for (int r = 0; r < orig.size(); ++r) {
            const QStringList now = zt::rowTexts(back.get(), r + 1);
            for (int c = 3; c < 7; ++c)
                QCOMPARE(now.at(c), orig.at(r).at(c));
            const qint64 in = fMs(orig.at(r).at(1));
            const qint64 outx = fMs(orig.at(r).at(2));
            if (in >= 0 && outx >= 0) {
                QCOMPARE(fMs(now.at(1)), in);
                QCOMPARE(fMs(now.at(2)), outx);
            }
        }
        ZT_NO_WARNINGS();
    }

    // The program itself over the whole corpus in one run: no crash, no hang, and per file what the
    // reading in this process gives.
    void corpusInOneRun()
    {
        QStringList files;
        for (const QString& sub : {QStringLiteral("subrip"), QStringLiteral("peer")}) {
            QDirIterator it(QDir(ZELTO_CORPUS).filePath(sub), {"*.srt", "*.txt"}, QDir::Files);
            while (it.hasNext())
                files << it.next();
        }
        files.sort();
        QVERIFY(files.size() > 50);
        const objRun run = fRun(QStringList{"--json"} + files);
        QVERIFY2(run.done, "crashed or hung");
        QVERIFY2(run.code == 1, run.err.constData());
        const QJsonArray all = QJsonDocument::fromJson(run.out).object()["files"].toArray();
        QCOMPARE(all.size(), files.size());
        const QString home = zt::homeDir() + "/.zelto/";
        for (int i = 0; i < files.size(); ++i) {
            const QJsonObject o = all.at(i).toObject();
            const objCheck c = fCheckFile(files.at(i), home, 1920);
            QCOMPARE(o["file"].toString(), files.at(i));
            QCOMPARE(o["readable"].toBool(), true);
            QCOMPARE(fStrings(o["problems"]), c.prob);
            QCOMPARE(fStrings(o["widest"]), c.wide);
            QCOMPARE(o["encoding"].toString(), c.enco);
            QCOMPARE(o["titles"].toInt(), c.titl);
            QCOMPARE(o["stopped"].toBool(), c.halt);
        }
    }

    // The lines are measured with the settings the program takes for the file: the built-in ones,
    // the general ones (measured again in the largest display font), the file's own; and against
    // the screen's width.
    void settings_data()
    {
        QTest::addColumn<QByteArray>("general");
        QTest::addColumn<QByteArray>("own");
        QTest::addColumn<bool>("wide");
        QTest::newRow("built-in") << QByteArray() << QByteArray() << false;
        QTest::newRow("general, a larger fourth line")
            << QByteArray("Row4FontSize=60\nGridFontSize=14\n") << QByteArray() << false;
        QTest::newRow("the file's own, bold and large")
            << QByteArray("Row0FontSize=40\nRow0FontWeig=75\nRow1FontSize=70\n")
            << QByteArray("Row0FontSize=90\nRow0FontWeig=75 ' bold\nGridFontFami=DejaVu Serif\n") << true;
        QTest::newRow("the file's own, small")
            << QByteArray("Row0FontSize=70\n") << QByteArray("Row0FontSize=12\nRow2FontSize=80\n") << false;
    }

    void settings()
    {
        QFETCH(QByteArray, general);
        QFETCH(QByteArray, own);
        QFETCH(bool, wide);
        const QString home = zt::homeDir() + "/.zelto/";
        QDir().mkpath(home);
        QFile::remove(home + "zelto.cfg");
        if (!general.isEmpty())
            QVERIFY(fSaveFile(home + "zelto.cfg", general));
        const QString path = zt::writeFile("sets.srt", "1\n00:00:01,000 --> 00:00:02,000\n"
                                                       "Forty-five characters of text in a single line\n\n"
                                                       "2\n00:00:03,000 --> 00:00:04,000\nShort\nand <i>two</i> lines\n");
        QFile::remove(zt::workDir() + "/sets.cfg");
        if (!own.isEmpty())
            QVERIFY(fSaveFile(zt::workDir() + "/sets.cfg", own));
        const objCheck got = fCheckFile(path, home, 1920);
        auto w = zt::makeMain();
        {
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            zt::load(w.get(), path);
        }
        fSameAsWindow(got, w.get());
        QCOMPARE(got.prob.join('|').contains("Line is too wide"), wide);
        QFile::remove(home + "zelto.cfg");
        ZT_NO_WARNINGS();
    }

    // Something by the name of a settings file that is no file (a pipe would never end its
    // reading) is not read: the checker measures with the settings the program then offers first,
    // and says what the window says; as a process too.
    void settingsThatAreNoFile_data()
    {
        QTest::addColumn<bool>("own"); // the pipe is the file's own settings, else the general ones
        QTest::addColumn<int>("conf");
        QTest::newRow("a pipe beside the title file") << true << 1;
        QTest::newRow("a pipe as the general settings") << false << 0;
    }

    void settingsThatAreNoFile()
    {
        QFETCH(bool, own);
        QFETCH(int, conf);
        const QString home = zt::homeDir() + "/.zelto/";
        QDir().mkpath(home);
        QFile::remove(home + "zelto.cfg");
        if (own)
            QVERIFY(fSaveFile(home + "zelto.cfg", "Row0FontSize=90\n"));
        const QString path = zt::writeFile("odd.srt", "1\n00:00:01,000 --> 00:00:02,000\n"
                                                      "Forty-five characters of text in a single line\n");
        zt::Fifo fifo(own ? zt::workDir() + "/odd.cfg" : home + "zelto.cfg");
        QVERIFY(fifo.made);
        const objCheckSets sets = fCheckSets(path, home, 1920);
        QCOMPARE(sets.conf, conf);
        QCOMPARE(sets.rows[0].pointSize(), own ? 90 : 22);
        const objCheck got = fCheckFile(path, home, 1920);
        QVERIFY(got.read);
        QCOMPARE(got.prob.join('|').contains("Line is too wide"), own);
        {
            // The window tells of general settings that are no file when the logo goes.
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            auto w = zt::makeMain();
            zt::load(w.get(), path);
            fSameAsWindow(got, w.get());
        }
        const objRun r = fRun({path});
        QVERIFY(r.done);
        QCOMPARE(r.code, own ? 1 : 0);
        QCOMPARE(QString::fromUtf8(r.out), fCheckText(got));
        QFile::remove(home + "zelto.cfg");
        ZT_NO_WARNINGS();
    }

    // The screen's width is the checker's to be told: the same line fits one screen and not another.
    void width()
    {
        const QString path =
            zt::writeFile("w.srt", "1\n00:00:01,000 --> 00:00:02,000\nA line of some fifty characters, for a screen\n");
        const QString home = zt::homeDir() + "/.zelto/";
        QCOMPARE(fCheckFile(path, home, 1920).prob, QStringList());
        QCOMPARE(fCheckFile(path, home, 400).prob, QStringList{"1 - Line is too wide"});
        const objRun r = fRun({"--width", "400", path});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.out.contains("    1 - Line is too wide\n"), r.out.constData());
        QCOMPARE(fRun({"--width", "wide", path}).code, 2);
    }

    // A time the timer's clock never reaches is a problem for the checker: the show would go by
    // the title without showing it.
    void timeOutOfRange_data()
    {
        QTest::addColumn<QByteArray>("times");
        QTest::addColumn<QString>("entry");
        QTest::newRow("minutes 75") << QByteArray("00:75:00,000 --> 00:75:02,000") << "minutes out of range (00 to 59)";
        QTest::newRow("seconds 60") << QByteArray("00:00:58,000 --> 00:00:60,000") << "seconds out of range (00 to 59)";
        QTest::newRow("hours 24") << QByteArray("24:00:00,000 --> 24:00:02,000") << "hours out of range (00 to 23)";
        QTest::newRow("end row's time out") << QByteArray("00:00:01,000 --> 99:99:99,999") << "hours out of range (00 to 23)";
    }

    void timeOutOfRange()
    {
        QFETCH(QByteArray, times);
        QFETCH(QString, entry);
        const QString p = zt::writeFile("range.srt", "1\n" + times + "\nOne\n");
        const objRun r = fRun({p}, true);
        QVERIFY(r.done);
        QCOMPARE(r.code, 1);
        const QString want = QString::fromUtf8("    1 (file line 2) - Timecode \u00b7 ") + entry + "\n";
        QVERIFY2(QString::fromUtf8(r.out).contains(want), r.out.constData());
    }

    // A file with nothing to show has no widest line (not an entry of row 0 and line -2).
    void noWidestLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty titles") << "blank.txt" << QByteArray("\n\n");
        QTest::newRow("empty file") << "none.txt" << QByteArray();
        QTest::newRow("SubRip title without text") << "bare.srt" << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n\n");
    }

    void noWidestLine()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString p = zt::writeFile(name, bytes);
        const objRun r = fRun({p}, true);
        QVERIFY(r.done);
        QVERIFY2(r.out.contains("  widest lines: -\n  read whole:"), r.out.constData());
        const objRun j = fRun({"--json", p}, true);
        const QJsonObject doc = QJsonDocument::fromJson(j.out).object();
        QCOMPARE(doc["files"].toArray().at(0).toObject()["widest"].toArray(), QJsonArray());
    }

    // A file whose name is no UTF-8 is checked and repaired, named by its own bytes on the command
    // line (a shell makes them, as a terminal would pass them), and shown readably.
    void nameNotUtf8()
    {
        const QByteArray dir = QFile::encodeName(zt::workDir());
        const QByteArray bytes = "1\n00:00:01.000 --> 00:00:02.000\nOne\n";
        const objUnlink gone{{dir + "/caf\xE9.srt", dir + "/fix\xE9.srt"}};
        const int fd = ::open((dir + "/caf\xE9.srt").constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
        ::unlink((dir + "/fix\xE9.srt").constData());
        auto run = [](const QString& script) {
            QProcess p;
            p.setProcessEnvironment(zt::envNoDisplay());
            p.start("/bin/sh", {"-c", script, ZELTO_CHECK_BIN, zt::workDir()});
            objRun r;
            r.done = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit;
            r.code = p.exitCode();
            r.out = p.readAllStandardOutput();
            r.err = p.readAllStandardError();
            return r;
        };
        objRun r = run("exec \"$0\" \"$1/$(printf 'caf\\351.srt')\"");
        QVERIFY(r.done);
        QVERIFY2(r.out.startsWith((zt::workDir() + QString::fromUtf8("/caf\u00e9.srt\n")).toUtf8()), r.out.constData());
        QVERIFY2(r.out.contains("  titles read: 1\n"), r.out.constData());
        QCOMPARE(r.code, 1);
        r = run("exec \"$0\" --repair \"$1/$(printf 'fix\\351.srt')\" \"$1/$(printf 'caf\\351.srt')\"");
        QVERIFY(r.done);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.endsWith(QString::fromUtf8("1 titles written to %1/fix\u00e9.srt\n").arg(zt::workDir()).toUtf8()),
                 r.out.constData());
        QFile fixed;
        QVERIFY(fPathOpenRead(fixed, fPathFromNati(dir + "/fix\xE9.srt")));
        QCOMPARE(fixed.readAll(), QByteArray("1\n00:00:01,000 --> 00:00:02,000\nOne\n\n"));
    }

    // Each repair rule, and each refusal: exit status, and the copy byte for byte or no copy at all.
    void repair_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("want");
        const QByteArray two = "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:00:03,000 --> 00:00:04,000\nTwo\n\n";
        QTest::newRow("clean") << two << 0 << two;
        QTest::newRow("blank lines between titles")
            << QByteArray("\n\n1\n00:00:01,000 --> 00:00:02,000\nOne\n\n\n\n2\n00:00:03,000 --> 00:00:04,000\nTwo\n\n\n")
            << 0 << two;
        QTest::newRow("blank-looking lines")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nOne\n  \t\n\xE2\x80\x8B\n2\n00:00:03,000 --> 00:00:04,000\nTwo\n")
            << 0 << two;
        QTest::newRow("numbers renumbered")
            << QByteArray("7\n00:00:01,000 --> 00:00:02,000\nOne\n\n3\n00:00:03,000 --> 00:00:04,000\nTwo\n") << 0 << two;
        QTest::newRow("numbers missing")
            << QByteArray("00:00:01,000 --> 00:00:02,000\nOne\n\n00:00:03,000 --> 00:00:04,000\nTwo\n") << 0 << two;
        QTest::newRow("number and blank line missing")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nOne\n00:00:03,000 --> 00:00:04,000\nTwo\n") << 0 << two;
        QTest::newRow("short fields")
            << QByteArray("1\n0:0:1,0 --> 00:00:02,000\nOne\n\n2\n00:03,000 --> 00:00:04\nTwo\n") << 0 << two;
        QTest::newRow("dot before milliseconds")
            << QByteArray("1\n00:00:01.000 --> 00:00:02.000\nOne\n\n2\n00:00:03.000-->00:00:04.000\nTwo\n") << 0 << two;
        QTest::newRow("positions after the time out")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000 X1:243 X2:478 Y1:120 Y2:160\nOne\n\n2\n"
                          "00:00:03,000 --> 00:00:04,000  X1:1\nTwo\n")
            << 0 << two;
        QTest::newRow("CR LF and Latin-1 to LF and UTF-8")
            << QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xE9\r\n\r\n") << 0
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nCaf\xC3\xA9\n\n");
        QTest::newRow("refused: time out before time in")
            << QByteArray("1\n00:00:05,000 --> 00:00:02,000\nOne\n") << 1 << QByteArray();
        QTest::newRow("refused: text where a timecode must be")
            << QByteArray("1\nOne\n00:00:01,000 --> 00:00:02,000\n") << 1 << QByteArray();
        QTest::newRow("refused: text after a blank line inside a title")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nOne\n\nmore\n") << 1 << QByteArray();
        QTest::newRow("refused: not SubRip at all")
            << QByteArray("WEBVTT\n\nJust some words.\n") << 1 << QByteArray();
        QTest::newRow("refused: empty") << QByteArray() << 1 << QByteArray();
    }

    void repair()
    {
        QFETCH(QByteArray, in);
        QFETCH(int, code);
        QFETCH(QByteArray, want);
        const QString src = zt::writeFile("in.srt", in);
        const QString out = zt::workDir() + "/out.srt";
        QFile::remove(out);
        const objRun r = fRun({"--repair", out, src});
        QVERIFY(r.done);
        QCOMPARE(r.code, code);
        QCOMPARE(QFile::exists(out), code == 0);
        if (code == 0) {
            QCOMPARE(fRead(out), want);
            // The copy reads whole with no entry in the checker too.
            QCOMPARE(fRun({out}).code, 0);
        }
        QCOMPARE(fRead(src), in);
    }

    // 0 when no file has a problem, 1 when one has, 2 when one cannot be read: the worst counts.
    void exitStatus_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("code");
        QTest::newRow("clean") << QStringList{"good.srt"} << 0;
        QTest::newRow("problem") << QStringList{"good.srt", "bad.srt"} << 1;
        QTest::newRow("missing") << QStringList{"good.srt", "bad.srt", "none.srt"} << 2;
        QTest::newRow("folder") << QStringList{"."} << 2;
        QTest::newRow("plain text") << QStringList{"good.txt"} << 0;
    }

    void exitStatus()
    {
        QFETCH(QStringList, names);
        QFETCH(int, code);
        zt::writeFile("good.srt", "1\n00:00:01,000 --> 00:00:02,000\nOne\n");
        zt::writeFile("bad.srt", "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n\n2\n00:00:03,000 --> 00:00:04,000\nTwo\n");
        zt::writeFile("good.txt", "One\\Two\nThree\n");
        QStringList paths;
        for (const QString& n : names)
            paths << zt::workDir() + "/" + n;
        const objRun text = fRun(paths);
        QVERIFY(text.done);
        QCOMPARE(text.code, code);
        const objRun json = fRun(QStringList{"--json"} + paths);
        QCOMPARE(json.code, code);
        const QJsonObject doc = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(doc["files"].toArray().size(), paths.size());
        QCOMPARE(doc["status"].toInt(), code);
    }

    // A device is not read: /dev/zero would never end.
    void notAFile()
    {
        const objRun r = fRun({"/dev/zero"}, true);
        QVERIFY2(r.done, "hung or crashed");
        QCOMPARE(r.code, 2);
        QVERIFY2(r.out.contains("  not readable: is not a regular file\n"), r.out.constData());
    }

    // The text report of a file that stops: where, how much, and the entries as listed.
    void reportStopped()
    {
        const QString p =
            zt::writeFile("bad.srt", "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n\n2\n00:00:03,000 --> 00:00:04,000\nTwo\n");
        const objRun r = fRun({p}, true);
        QVERIFY2(r.done, r.err.constData());
        QCOMPARE(r.code, 1);
        const QString out = QString::fromUtf8(r.out);
        QVERIFY2(out.contains("  stopped at file line 5 of 8, after 1 titles\n"), qPrintable(out));
        QVERIFY2(out.contains("    1 (file line 5) - STOPPED BEFORE END OF FILE\n"), qPrintable(out));
        // The block that was cut short left no time out behind.
        QVERIFY2(out.contains("  last time out: -\n"), qPrintable(out));
        QVERIFY2(out.contains("  encoding: ANSI (windows-1252)\n"), qPrintable(out));
    }

    // Without a display and without QT_QPA_PLATFORM it still runs, and says nothing on stderr.
    void noDisplay()
    {
        const QString p = zt::writeFile("good.srt", "1\n00:00:01,000 --> 00:00:02,000\nOne\n");
        const objRun r = fRun({p}, true);
        QVERIFY(r.done);
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QByteArray());
        QVERIFY(r.out.contains("  read whole: 3 lines\n"));
    }

    void help()
    {
        const objRun r = fRun({"--help"}, true);
        QVERIFY(r.done);
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.startsWith("Usage: zelto-check [--json] [--width PIXELS] FILE...\n"));
        QCOMPARE(fRun({}, true).code, 2);
        QCOMPARE(fRun({"--bogus", "x.srt"}, true).code, 2);
    }

    // An existing file, the input above all, is written over only with --force.
    void overwrite()
    {
        const QByteArray messy = "1\n00:00:01.000 --> 00:00:02.000\nOne\n";
        const QByteArray fixed = "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n";
        const QString src = zt::writeFile("in.srt", messy);
        const QString other = zt::writeFile("there.srt", "keep me");
        objRun r = fRun({"--repair", other, src});
        QCOMPARE(r.code, 2);
        QCOMPARE(fRead(other), QByteArray("keep me"));
        r = fRun({"--repair", src, src});
        QCOMPARE(r.code, 2);
        QCOMPARE(fRead(src), messy);
        const QStringList before = QDir(zt::workDir()).entryList(QDir::Files);
        r = fRun({"--repair", other, "--force", src});
        QCOMPARE(r.code, 0);
        QCOMPARE(fRead(other), fixed);
        // No temporary copy is left beside the target.
        QCOMPARE(QDir(zt::workDir()).entryList(QDir::Files), before);
        r = fRun({"--force", "--repair", src, src});
        QCOMPARE(r.code, 0);
        QCOMPARE(fRead(src), fixed);
        // A refused repair leaves even a forced target as it was.
        zt::writeFile("bad.srt", "1\n00:00:05,000 --> 00:00:02,000\nOne\n");
        const QStringList refused = QDir(zt::workDir()).entryList(QDir::Files);
        r = fRun({"--force", "--repair", other, zt::workDir() + "/bad.srt"});
        QCOMPARE(r.code, 1);
        QCOMPARE(fRead(other), fixed);
        QCOMPARE(QDir(zt::workDir()).entryList(QDir::Files), refused);
    }

    // Files are sparse: only their size costs, not the disk.
    void sizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("at the limit") << kFileMost << true;
        QTest::newRow("one byte over") << kFileMost + 1 << false;
        QTest::newRow("a gigabyte") << (qint64(1) << 30) << false;
    }

    void sizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        const QString path = zt::workDir() + "/sized.txt";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(f.resize(size));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes;
        QString why;
        QCOMPARE(fFileBytes(f, bytes, why), read);
        QCOMPARE(bytes.size(), read ? size : 0);
        QCOMPARE(why.isEmpty(), read);
        if (!read)
            QCOMPARE(why, QString("File too large (%1 bytes): title files of more than 64 MB (67108864 bytes) are not read.")
                              .arg(size));
        f.close();
        QVERIFY(QFile::remove(path));
    }

    // Lines are counted as the reading cuts them: LF, CR LF, a lone CR, and a last line without
    // an end.
    void lineLimit_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        const QByteArray most(int(kLineMost), '\n');
        QTest::newRow("a million empty lines") << most << true;
        QTest::newRow("and a last line without an end") << most + "x" << false;
        QTest::newRow("a million CR LF lines") << QByteArray("\r\n").repeated(int(kLineMost)) << true;
        QTest::newRow("a million and one lone CR") << QByteArray(int(kLineMost) + 1, '\r') << false;
    }

    void lineLimit()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        QFile f(zt::writeFile("lines.txt", bytes));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray got;
        QString why;
        QCOMPARE(fFileBytes(f, got, why), read);
        QCOMPARE(got.size(), read ? bytes.size() : 0);
        if (!read)
            QCOMPARE(why, QString("File too long (1000001 lines): title files of more than 1000000 lines are not read."));
    }

    // The checker refuses a file over the limit at once, as a file it cannot read, and goes on
    // with the next file.
    void fileOverTheLimitIsRefused_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("why");
        QTest::newRow("one byte over") << kFileMost + 1 << "File too large (67108865 bytes)";
        QTest::newRow("a gigabyte") << (qint64(1) << 30) << "File too large (1073741824 bytes)";
        QTest::newRow("one line over") << kLineMost + 1 << "File too long (1000001 lines)";
    }

    void fileOverTheLimitIsRefused()
    {
        QFETCH(qint64, size);
        QFETCH(QString, why);
        const QString big = zt::workDir() + "/big.srt";
        {
            // Sparse, or line ends.
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (size > kLineMost + 1)
                QVERIFY(f.resize(size));
            else
                QCOMPARE(f.write(QByteArray(int(size), '\n')), size);
        }
        const QString good = zt::writeFile("good.srt", "1\n00:00:01,000 --> 00:00:02,000\nOne\n");
        const objRun r = fRun({big, good});
        QVERIFY(r.done);
        QCOMPARE(r.code, 2);
        const QString out = QString::fromUtf8(r.out);
        QVERIFY2(out.startsWith(big + "\n  not readable: " + why), qPrintable(out));
        QVERIFY2(out.contains(good + "\n  encoding:"), qPrintable(out));
        QVERIFY(QFile::remove(big));
    }

    // A file that appears at the target while the copy is being made is kept: the checker's own
    // look before the repair cannot see it, the placing of the copy must. The file is made at the
    // last moment, once the copy is written and just before it is put in place.
    void repairTargetAppears()
    {
        const QString src = zt::writeFile("in.srt", "1\n00:00:01.000 --> 00:00:02.000\nOne\n");
        const QString out = zt::workDir() + "/late.srt";
        QFile::remove(out);
        const QStringList before = QDir(zt::workDir()).entryList(QDir::Files | QDir::Hidden);
        gSaveNewxHook = [](const QString& path) {
            QFile f(path);
            if (f.open(QIODevice::NewOnly))
                f.write("theirs");
        };
        QString said;
        const int code = fCheckRepairFile(src, out, false, zt::homeDir() + "/.zelto/", 1920, said);
        gSaveNewxHook = nullptr;
        QCOMPARE(code, 2);
        QCOMPARE(fRead(out), QByteArray("theirs"));
        QCOMPARE(said, out + ": exists; nothing written (--force writes over it)");
        // The copy made beside it is gone.
        QStringList want = before;
        want << "late.srt";
        want.sort();
        QCOMPARE(QDir(zt::workDir()).entryList(QDir::Files | QDir::Hidden), want);
    }

    // A symbolic link as the target is never written through, with or without --force: neither
    // the file it names (made, if it was missing) nor the link itself changes.
    void repairSymlink_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::addColumn<bool>("force");
        QTest::newRow("dangling") << true << false;
        QTest::newRow("dangling, --force") << true << true;
        QTest::newRow("to a file") << false << false;
        QTest::newRow("to a file, --force") << false << true;
    }

    void repairSymlink()
    {
        QFETCH(bool, dangling);
        QFETCH(bool, force);
        const QString src = zt::writeFile("in.srt", "1\n00:00:01.000 --> 00:00:02.000\nOne\n");
        QDir(zt::workDir()).mkpath("elsewhere");
        const QString aim = zt::workDir() + "/elsewhere/aim.srt";
        QFile::remove(aim);
        if (!dangling)
            zt::writeFile("elsewhere/aim.srt", "keep me");
        const QString link = zt::workDir() + "/link.srt";
        QFile::remove(link);
        QVERIFY(::symlink("elsewhere/aim.srt", QFile::encodeName(link).constData()) == 0);
        QStringList args{"--repair", link, src};
        if (force)
            args << "--force";
        const objRun r = fRun(args);
        QVERIFY(r.done);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("is a symbolic link; nothing written"), r.err.constData());
        QCOMPARE(QFileInfo::exists(aim), !dangling);
        if (!dangling)
            QCOMPARE(fRead(aim), QByteArray("keep me"));
        QCOMPARE(QFileInfo(link).symLinkTarget(), aim);
    }
};

ZELTO_TEST_MAIN(tst_check)
#include "tst_check.moc"
