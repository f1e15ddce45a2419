// The command line: `zelto [FILE]`, --help, --version, wrong arguments, the no-display line, and
// a FILE opened once the start-up is done.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "Zelto_args.h"
#include "Zelto_desk.h"
#include "zelto_test.h"

// Checks the command line at three levels: the argument reader and path helpers called directly,
// the built binary run as a child process, and a main window in this process that is given a path
// before its start-up ticks. Slots ending in _data fill a table, and Qt Test runs the slot of the
// same name once per row. The window tests stop the clock timer and call fMenuClok by hand, so the
// number of ticks is fixed; the logo is gone after the third. The metatype declaration lets the
// Kind enum travel through the table's QVariant columns.
Q_DECLARE_METATYPE(objArgs::Kind)

namespace {

// The version in the project's CMakeLists.txt, which the program is built with.
QString projectVersion()
{
    // ZELTO_TEST_DATA is tests/data, which need not exist: the path is cleaned before use.
    QFile f(QDir::cleanPath(QStringLiteral(ZELTO_TEST_DATA "/../../CMakeLists.txt")));
    // A missing file gives an empty string, which commandLine checks for before it starts the
    // program.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // The capture ends at the first character that is neither a digit nor a dot, so "project(Zelto
    // VERSION 1.2.3 LANGUAGES" would give "1.2.3". With no match captured(1) is empty, the same
    // result as for a file that cannot be opened.
    const QRegularExpression re(QStringLiteral("project\\(Zelto VERSION ([0-9.]+)"));
    return re.match(QString::fromUtf8(f.readAll())).captured(1);
}

// Serves both as the program to start and as the path expected in its messages. It has to be
// absolute, because the child process runs in another working folder.
const QString kBin = QStringLiteral(ZELTO_BIN);
// Follows the first line of an error, hence the newline at its start. The reader's rows compare it
// as plain text; the process rows escape it first, as they match by regular expression.
const QString kTry = QStringLiteral("\nTry 'zelto --help'.\n");

// The doubled backslash is one character in the file. It parts the second title into two cells,
// which fileOpensAfterStartUp looks for in columns 3 and 4 of row 2.
const char* kTitles = "one\ntwo\\second line\nthree\n";

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every row, not once per slot, so a row that expects warnings has to
    // take them before it ends.
    void cleanup() { ZT_NO_WARNINGS(); }

    // The rules of the command line, on the reader itself. The working folder is /w/d.
    void arguments_data()
    {
        QTest::addColumn<QStringList>("args");
        // QFETCH looks a column up by name and needs exactly the type given here, so a change of
        // type has to be made in both places.
        QTest::addColumn<objArgs::Kind>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        using K = objArgs::Kind;
        // Marks a field the reader should leave empty. A null and an empty QString compare equal,
        // so either one passes.
        const QString e;
        QTest::newRow("nothing") << QStringList() << K::Run << e << e;
        QTest::newRow("relative FILE") << QStringList{"film.txt"} << K::Run << "/w/d/film.txt" << e;
        // Joined to the folder this is /w/d/../x/film.srt, which cleans to /w/x/film.srt. No test
        // creates these folders, so the result has to come from the text of the path alone.
        QTest::newRow("FILE with ..") << QStringList{"../x/film.srt"} << K::Run << "/w/x/film.srt" << e;
        QTest::newRow("FILE with ./") << QStringList{"./sub/./film.txt"} << K::Run << "/w/d/sub/film.txt" << e;
        QTest::newRow("absolute FILE") << QStringList{"/data/film.txt"} << K::Run << "/data/film.txt" << e;
        QTest::newRow("FILE with a space") << QStringList{"my film.txt"} << K::Run << "/w/d/my film.txt" << e;
        QTest::newRow("--help") << QStringList{"--help"} << K::Help << e << e;
        QTest::newRow("-h") << QStringList{"-h"} << K::Help << e << e;
        // A FILE does not end the search for options, and once help is chosen the file is not
        // passed on.
        QTest::newRow("help after FILE") << QStringList{"film.txt", "--help"} << K::Help << e << e;
        // The first deciding option wins: --help stops the reading before --foo is looked at. The
        // row "unknown before help" has the same two the other way round and ends as Wrong.
        QTest::newRow("help before an unknown option") << QStringList{"--help", "--foo"} << K::Help << e << e;
        QTest::newRow("--version") << QStringList{"--version"} << K::Version << e << e;
        QTest::newRow("-v") << QStringList{"-v"} << K::Version << e << e;
        QTest::newRow("version before help") << QStringList{"-v", "-h"} << K::Version << e << e;
        QTest::newRow("-- then an option's name") << QStringList{"--", "--help"} << K::Run << "/w/d/--help" << e;
        QTest::newRow("-- then a lone dash") << QStringList{"--", "-"} << K::Run << "/w/d/-" << e;
        // Only the first -- ends the options; the second is an ordinary name and is joined to the
        // folder like any other.
        QTest::newRow("-- twice") << QStringList{"--", "--"} << K::Run << "/w/d/--" << e;
        QTest::newRow("-- then nothing") << QStringList{"--"} << K::Run << e << e;
        QTest::newRow("FILE then --") << QStringList{"film.txt", "--"} << K::Run << "/w/d/film.txt" << e;
        QTest::newRow("unknown long option") << QStringList{"--foo"} << K::Wrong << e
                                             << "zelto: unknown option '--foo'" + kTry;
        QTest::newRow("unknown short option") << QStringList{"-x"} << K::Wrong << e
                                              << "zelto: unknown option '-x'" + kTry;
        QTest::newRow("lone dash") << QStringList{"-"} << K::Wrong << e << "zelto: unknown option '-'" + kTry;
        QTest::newRow("help with a value") << QStringList{"--help=yes"} << K::Wrong << e
                                           << "zelto: unknown option '--help=yes'" + kTry;
        // Only the first wrong argument is named. The value "offscreen" behind it is neither
        // reported nor counted as a FILE.
        QTest::newRow("Qt's own option") << QStringList{"-platform", "offscreen"} << K::Wrong << e
                                         << "zelto: unknown option '-platform'" + kTry;
        QTest::newRow("unknown before help") << QStringList{"--foo", "--help"} << K::Wrong << e
                                             << "zelto: unknown option '--foo'" + kTry;
        // %1 is a place marker to QString::arg, so this row makes sure that the user's text
        // reaches the message unchanged.
        QTest::newRow("option that names a marker") << QStringList{"--%1"} << K::Wrong << e
                                                    << "zelto: unknown option '--%1'" + kTry;
        QTest::newRow("two files") << QStringList{"a.txt", "b.txt"} << K::Wrong << e
                                   << "zelto: one FILE at most, but 2 were given ('a.txt', 'b.txt')" + kTry;
        // Names before and after -- are counted together and listed in the order given; "-c" is a
        // name here because it follows the marker.
        QTest::newRow("three files, one after --") << QStringList{"a", "b", "--", "-c"} << K::Wrong << e
                                                   << "zelto: one FILE at most, but 3 were given ('a', 'b', '-c')" + kTry;
        // An empty name must be refused before it is joined to the folder, or the result would be
        // the folder itself.
        QTest::newRow("empty FILE") << QStringList{""} << K::Wrong << e << "zelto: the FILE name is empty" + kTry;
    }

    void arguments()
    {
        QFETCH(QStringList, args);
        QFETCH(objArgs::Kind, kind);
        QFETCH(QString, file);
        QFETCH(QString, error);
        // The working folder is a parameter, so the expected paths do not depend on where the test
        // is started.
        const objArgs a = fArgsRead(args, "/w/d");
        QCOMPARE(a.kind, kind);
        QCOMPARE(a.file, file);
        QCOMPARE(a.error, error);
    }

    // The program's own path: absolute, and quoted only where a shell needs it (checked by a shell).
    void selfPath_data()
    {
        // Bytes rather than a QString, since that is how a program receives its own name; the
        // UTF-8 row checks the decoding.
        QTest::addColumn<QByteArray>("arg0");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("absolute") << QByteArray("/work/main/build/zelto") << "/work/main/build/zelto"
                                  << "/work/main/build/zelto";
        QTest::newRow("relative") << QByteArray("./build/zelto") << "/w/d/build/zelto" << "/w/d/build/zelto";
        QTest::newRow("up a folder") << QByteArray("../zelto") << "/w/zelto" << "/w/zelto";
        QTest::newRow("with a space") << QByteArray("/opt/my films/zelto") << "/opt/my films/zelto"
                                      << "'/opt/my films/zelto'";
        // Nothing can be escaped inside single quotes, so the quoting closes them, adds \' and
        // opens them again: it's becomes 'it'\''s'. The C++ literal needs the backslash doubled.
        QTest::newRow("with a quote") << QByteArray("/opt/it's/zelto") << "/opt/it's/zelto"
                                      << "'/opt/it'\\''s/zelto'";
        // Single quotes keep the shell from replacing $HOME; double quotes would not.
        QTest::newRow("with a dollar") << QByteArray("/opt/$HOME/zelto") << "/opt/$HOME/zelto"
                                       << "'/opt/$HOME/zelto'";
        QTest::newRow("UTF-8") << QByteArray("/opt/f\xc3\xa9/zelto") << QString::fromUtf8("/opt/f\xc3\xa9/zelto")
                               << QString::fromUtf8("'/opt/f\xc3\xa9/zelto'");
    }

    void selfPath()
    {
        QFETCH(QByteArray, arg0);
        QFETCH(QString, path);
        QFETCH(QString, quoted);
        QCOMPARE(fArgsSelf(arg0, "/w/d"), path);
        // Takes the expected path, not the result of fArgsSelf, so the two helpers are checked
        // apart from each other.
        QCOMPARE(fArgsShel(path), quoted);
        QProcess sh;
        // The shell undoes the quoting and printf writes the word back with no newline. An
        // unprotected space would show: printf would get two words and print them joined, as
        // /opt/myfilms/zelto.
        sh.start("/bin/sh", {"-c", "printf %s " + quoted});
        QVERIFY(sh.waitForFinished(5000));
        QCOMPARE(sh.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(sh.readAllStandardOutput()), path);
    }

    void selfPathFoundOnPath()
    {
        // A bare name was found on PATH: the running executable names itself.
        const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
        // canonicalFilePath is empty for a file that does not exist, and an empty expectation
        // would prove nothing below.
        QVERIFY(!exe.isEmpty());
        QCOMPARE(fArgsSelf("tst_cli", "/w/d"), exe);
    }

    // The built program as a process, always without a display unless a row gives one: what it
    // prints on each stream, and its exit status.
    void commandLine_data()
    {
        QTest::addColumn<QString>("program"); // empty: the built binary by its absolute path
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out"); // regular expressions for all of each stream
        QTest::addColumn<QString>("err");

        // The program names itself ready for a shell: quoted where its path needs it (a clone in
        // "my shows/zelto").
        const QString bin = QRegularExpression::escape(fArgsShel(kBin));
        // Fixed parts are matched to the letter and free wording by .*, so help texts may be
        // reworded while the order of the sections holds. The path is quoted for the shell first
        // and escaped for the expression second: the quotes are part of the output, the escapes
        // are not.
        const QString usage = "Usage: zelto \\[FILE\\]\n       zelto --help \\| --version\n"
                              ".*live title projector.*"
                              "\n  -h, --help .*\n  -v, --version .*\n  -- .*"
                              "needs a graphical display.*\n  xvfb-run -a " + bin + "\n"
                              "\\(xvfb-run is in Debian's package xvfb\\)\\.\n"
                              ".*Exit status: .*\n";
        const QString version = "zelto " + QRegularExpression::escape(projectVersion()) + "\n";
        const QString tryHelp = QRegularExpression::escape(kTry);
        // Builds the expected line from a reason and a path. Only the path is escaped here; the
        // reason goes into the expression as it is, so a caller must escape any special characters
        // in it.
        auto noDisplay = [](const QString& why, const QString& path) {
            return "zelto: no graphical display \\(" + why + "\\)\\. Start Zelto from a desktop session, or try "
                   "it on a virtual screen with: xvfb-run -a " + QRegularExpression::escape(fArgsShel(path)) +
                   " \\(xvfb-run is in Debian's package xvfb\\)\n";
        };
        const QString unset = "DISPLAY is not set";
        const QByteArray none;
        const QString empty;

        QTest::newRow("--help") << empty << QStringList{"--help"} << none << none << 0 << usage << empty;
        QTest::newRow("-h") << empty << QStringList{"-h"} << none << none << 0 << usage << empty;
        // Help has to be answered without connecting to the display, or this row would end with
        // status 1 instead of 0.
        QTest::newRow("--help, display cannot be opened")
            << empty << QStringList{"--help"} << QByteArray(":4711") << none << 0 << usage << empty;
        QTest::newRow("--help, xcb chosen") << empty << QStringList{"--help"} << none << QByteArray("xcb") << 0
                                            << usage << empty;
        QTest::newRow("--help after FILE") << empty << QStringList{"film.txt", "--help"} << none << none << 0
                                           << usage << empty;
        QTest::newRow("--version") << empty << QStringList{"--version"} << none << none << 0 << version << empty;
        QTest::newRow("-v") << empty << QStringList{"-v"} << none << none << 0 << version << empty;
        QTest::newRow("--version, display cannot be opened")
            << empty << QStringList{"--version"} << QByteArray(":4711") << none << 0 << version << empty;
        // Wrong arguments end with status 2 and a missing display with 1, so a calling script can
        // tell them apart.
        QTest::newRow("unknown option") << empty << QStringList{"--foo"} << none << none << 2 << empty
                                        << "zelto: unknown option '--foo'" + tryHelp;
        QTest::newRow("unknown short option") << empty << QStringList{"-q"} << none << none << 2 << empty
                                              << "zelto: unknown option '-q'" + tryHelp;
        QTest::newRow("lone dash") << empty << QStringList{"-"} << none << none << 2 << empty
                                   << "zelto: unknown option '-'" + tryHelp;
        QTest::newRow("unknown option before --help") << empty << QStringList{"--foo", "--help"} << none << none
                                                      << 2 << empty << "zelto: unknown option '--foo'" + tryHelp;
        QTest::newRow("two files") << empty << QStringList{"a.txt", "b.txt"} << none << none << 2 << empty
                                   << "zelto: one FILE at most, but 2 were given \\('a.txt', 'b.txt'\\)" + tryHelp;
        QTest::newRow("no display") << empty << QStringList() << none << none << 1 << empty
                                    << noDisplay(unset, kBin);
        QTest::newRow("no display, FILE given") << empty << QStringList{"film.txt"} << none << none << 1 << empty
                                                << noDisplay(unset, kBin);
        // Behind the marker --help is a FILE name, so the program gets as far as the display and
        // prints no usage.
        QTest::newRow("no display, -- ends the options") << empty << QStringList{"--", "--help"} << none << none
                                                         << 1 << empty << noDisplay(unset, kBin);
        QTest::newRow("no display, xcb chosen") << empty << QStringList() << none << QByteArray("xcb") << 1
                                                << empty << noDisplay(unset, kBin);
        // Here DISPLAY is set but leads nowhere, so the reason names the display instead of saying
        // that it is not set. The row relies on no server running as :4711.
        QTest::newRow("display cannot be opened") << empty << QStringList() << QByteArray(":4711") << none << 1
                                                  << empty << noDisplay("display :4711 cannot be opened", kBin);
        // Started by a relative path from the binary's folder: the line names it absolute.
        QTest::newRow("no display, started as ./zelto")
            << "./" + QFileInfo(kBin).fileName() << QStringList() << none << none << 1 << empty
            << noDisplay(unset, kBin);
    }

    void commandLine()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, qpa);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // Without a version the expected output would be "zelto " and a newline, and the version
        // rows would fail with a misleading message.
        QVERIFY(!projectVersion().isEmpty());
        const QProcessEnvironment env = zt::envNoDisplay(display, qpa);
        QProcess p;
        p.setProcessEnvironment(env);
        if (program.isEmpty()) {
            program = kBin;
            p.setWorkingDirectory(zt::workDir());
        } else {
            // A name such as ./zelto is resolved in the child's working folder, so that has to be
            // the binary's own.
            p.setWorkingDirectory(QFileInfo(kBin).absolutePath());
        }
        p.start(program, args);
        QVERIFY2(p.waitForFinished(10000), qPrintable(p.errorString()));
        // Checked ahead of the exit code, which has no meaning after a crash.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const QString gotOut = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString gotErr = QString::fromLocal8Bit(p.readAllStandardError());
        // Lets .* run across line ends in the many-line usage text. The patterns are anchored at
        // both ends, so an empty one matches only a silent stream: each row also proves that
        // nothing went to the other stream.
        const auto opts = QRegularExpression::DotMatchesEverythingOption;
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(out), opts).match(gotOut).hasMatch(),
                 qPrintable("stdout: " + gotOut));
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(err), opts).match(gotErr).hasMatch(),
                 qPrintable("stderr: " + gotErr));
        // Compared last, so that a wrong run shows its output first, which says more than a
        // number.
        QCOMPARE(p.exitCode(), code);
    }

    // `zelto FILE` as main hands it over: the file opens when the third tick has passed the
    // logo, through the picker's way in, so the settings choice is asked and offers the file's
    // own settings when it has them.
    void fileOpensAfterStartUp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ownSettings");
        QTest::addColumn<QString>("back");
        QTest::newRow("plain text") << "film.txt" << false << "#000000";
        QTest::newRow("plain text with its own settings") << "film.txt" << true << "#112233";
        QTest::newRow("in a sub-folder, with ..") << "sub/../film.txt" << false << "#000000";
    }

    void fileOpensAfterStartUp()
    {
        QFETCH(QString, name);
        QFETCH(bool, ownSettings);
        QFETCH(QString, back);
        QDir(zt::workDir()).mkpath("sub");
        const QString path = zt::writeFile("film.txt", kTitles);
        // The work folder outlives a row. The film.cfg written by the second row would otherwise
        // still be there in the third, which expects no settings of the file's own.
        QFile::remove(zt::workDir() + "/film.cfg");
        if (ownSettings)
            zt::writeFile("film.cfg", "WindBack=#112233\n");

        auto w = zt::makeMain(false);
        // From here on ticks come only from the calls below; a timer tick during qWait would upset
        // the count.
        w->tmrClok->stop();
        w->gFileArgs = fArgsRead({name}, zt::workDir()).file;
        QCOMPARE(w->gFileArgs, path);
        // Declared before the answerer, whose callback writes to them by reference while the
        // settings choice is being asked.
        bool offered = false, preselected = false;
        zt::ConfAnswerer conf(w.get(), [&](winMain* m) {
            offered = m->radConfFile->isEnabled();
            preselected = m->radConfFile->isChecked();
        });

        // Nothing opens while the logo is up.
        w->fMenuClok();
        w->fMenuClok();
        // Runs the event loop, so that an opening merely queued by the first two ticks would show
        // in the checks that follow.
        QTest::qWait(50);
        QVERIFY(w->gLogo);
        QCOMPARE(conf.count, 0);
        QVERIFY(!w->gWork);
        QVERIFY(w->gFile.isEmpty());

        w->fMenuClok();
        QVERIFY(!w->gLogo);
        // The grid need not be ready when the third tick returns, so it is waited for instead of
        // checked at once.
        QTRY_VERIFY_WITH_TIMEOUT(w->gGridShow, 5000);
        QCOMPARE(conf.count, 1);
        QCOMPARE(offered, ownSettings);
        QCOMPARE(preselected, ownSettings);
        // Shows that the preselected choice also took effect: #112233 can only come from film.cfg.
        QCOMPARE(w->gWindBack, back);
        QCOMPARE(w->gFile, path);
        QVERIFY(!w->gSrtx);
        QCOMPARE(w->fGridCell(1, 3), QString("one"));
        QCOMPARE(w->fGridCell(2, 3), QString("two"));
        QCOMPARE(w->fGridCell(2, 4), QString("second line"));
        QCOMPARE(w->fGridCell(3, 3), QString("three"));
        // Three titles fill rows 1 to 3, and the value expected is one more than the last of them.
        QCOMPARE(w->gRowsMaxi, 4);

        // It opens once: later ticks leave the grid alone.
        w->fMenuClok();
        w->fMenuClok();
        QTest::qWait(50);
        QCOMPARE(conf.count, 1);
        // The path is used up by the opening, so it cannot be opened a second time.
        QVERIFY(w->gFileArgs.isEmpty());
    }

    // A FILE that cannot be read gets the program's own message, after the settings choice as
    // with the picker, and the program goes on: another file opens as usual afterwards.
    void unreadableFileSaysSoAndGoesOn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "gone.txt";
        QTest::newRow("a folder") << "folder.txt";
    }

    void unreadableFileSaysSoAndGoesOn()
    {
        QFETCH(QString, name);
        // A folder with a .txt name passes for a text file until it is opened. Both rows fail for
        // root too, which taking away read permission would not ensure.
        QDir(zt::workDir()).mkpath("folder.txt");
        QFile::remove(zt::workDir() + "/gone.txt");
        const QString path = zt::workDir() + "/" + name;

        auto w = zt::makeMain(false);
        w->tmrClok->stop();
        w->gFileArgs = fArgsRead({name}, zt::workDir()).file;
        zt::ConfAnswerer conf(w.get());
        {
            // Has to exist before the ticks, since the message waits for a click. The block ends
            // its life before the good file is loaded, where no message is expected.
            zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
            for (int i = 0; i < 3; ++i)
                w->fMenuClok();
            QTRY_COMPARE_WITH_TIMEOUT(answer.all.size(), 1, 5000);
            QCOMPARE(conf.count, 1);
            // Joining and splitting again gives the same lines whether the text sits in one label
            // or several. value() yields an empty string for a missing line, so a short message
            // fails the comparison instead of crashing.
            const QStringList lines = answer.seen.labels.join("\n").split("\n");
            QCOMPARE(lines.value(0), QString("Can't read file:"));
            QCOMPARE(lines.value(1), path);
            QFile f(path);
            // Fails on purpose, to get the system's own reason for this very path. The message is
            // compared with that and not with a fixed wording.
            QVERIFY(!f.open(QIODevice::ReadOnly));
            QCOMPARE(lines.value(2), f.errorString());
            QCOMPARE(answer.seen.buttons, QStringList{"OK"});
        }
        // The failed opening leaves no trace: no grid, no current file, and the window still in
        // view.
        QVERIFY(!w->gGridShow);
        QVERIFY(w->gFile.isEmpty());
        QVERIFY(w->winFram->isVisible());

        const QString good = zt::writeFile("good.txt", "one\ntwo\n");
        zt::load(w.get(), good);
        QVERIFY(w->gGridShow);
        QCOMPARE(w->gFile, good);
        QCOMPARE(w->fGridCell(1, 3), QString("one"));
    }

    // What the operator did during the logo stays: the FILE does not open over a file opened
    // meanwhile, nor while the picker is open.
    void operatorFirstDuringLogo_data()
    {
        QTest::addColumn<bool>("pickerOpen");
        QTest::newRow("opened a file") << false;
        QTest::newRow("picker open") << true;
    }

    void operatorFirstDuringLogo()
    {
        QFETCH(bool, pickerOpen);
        const QString given = zt::writeFile("given.txt", "given\n");
        const QString own = zt::writeFile("own.txt", "own\n");
        auto w = zt::makeMain(false);
        w->tmrClok->stop();
        w->gFileArgs = given;
        // One tick leaves the logo up, so what follows happens in the middle of the start-up.
        w->fMenuClok();
        // Stands ready before load(), which asks for the settings; its count later shows whether
        // the given FILE was opened too.
        zt::ConfAnswerer conf(w.get());
        if (pickerOpen) {
            w->fFileDial();
            QVERIFY(w->gFileDial);
        } else {
            zt::load(w.get(), own);
            QCOMPARE(conf.count, 1);
        }
        w->fMenuClok();
        w->fMenuClok();
        QTest::qWait(50);
        // With the picker open nothing was asked at all; otherwise the one question belongs to the
        // operator's own file.
        QCOMPARE(conf.count, pickerOpen ? 0 : 1);
        QCOMPARE(w->gFile, pickerOpen ? QString() : own);
        // The given path is dropped, not put off, so closing the picker later cannot bring it
        // back.
        QVERIFY(w->gFileArgs.isEmpty());
        if (pickerOpen) {
            QVERIFY(w->gFileDial);
            // The same call opens and closes the picker: the first made gFileDial true, this one
            // makes it false again.
            w->fFileDial();
            QVERIFY(!w->gFileDial);
        } else {
            QCOMPARE(w->fGridCell(1, 3), QString("own"));
        }
        // The offscreen platform's note about sizing the picker is all it may print.
        const QStringList rest = zt::takeWarningsButSizeHints();
        QVERIFY2(rest.isEmpty(), qPrintable(rest.join('\n')));
    }
};

// The moc output has to be included after the class, because a class with Q_OBJECT in a .cpp file
// has no header for moc to work from.
ZELTO_TEST_MAIN(TestCli)
#include "tst_cli.moc"
