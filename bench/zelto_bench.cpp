// zelto_bench: measures, on title files it writes itself,
//   - reading SubRip and plain-text files of 1,000, 10,000 and 50,000 titles through the real reader;
//   - one manual step that shows a title of four full-width lines, plain and with outline and
//     rotation, drawn on the spot and drawn ahead while the display was blank;
//   - the title clock against the wall clock over 60 s of real ticks at speed 1.00 and 1.10;
//   - peak memory after loading 50,000 titles and a second file of as many over them (in a child
//     run of this program, so that nothing measured before counts).
// It runs headless and touches nothing of the user's: offscreen platform (unless one is set), HOME
// and the working folder in a temporary folder, every modal dialog answered at once.
//
//   zelto_bench [--no-clock] [--only=reading|stepping|memory|clock] [--memory]
//     --no-clock  skips the clock measurement (it takes two minutes of real time)
//     --only=X    runs one measurement (for profiling)
//     --memory    (used by the main run) loads 50,000 titles and prints the peak memory

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyleFactory>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "Zelto_winMain.h"

#ifndef ZELTO_BUILD_TYPE
#define ZELTO_BUILD_TYPE "unknown"
#endif

namespace {

int gWarnings = 0;
QtMessageHandler gPrevious = nullptr;

void trap(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        ++gWarnings;
    if (gPrevious)
        gPrevious(type, ctx, msg);
}

// Answers every modal window as soon as it is shown (rejects a dialog, closes anything else), so
// that a message never waits for an operator. Each one is noted: a clean run shows none.
class ModalCloser : public QObject {
public:
    QStringList seen;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* wdg = static_cast<QWidget*>(o);
            if (wdg->isWindow() && wdg->isModal()) {
                QStringList texts;
                for (QLabel* l : wdg->findChildren<QLabel*>())
                    if (!l->text().isEmpty())
                        texts << l->text();
                seen << texts.join(QStringLiteral(" / "));
                QPointer<QWidget> p(wdg);
                QMetaObject::invokeMethod(
                    this,
                    [p] {
                        if (!p)
                            return;
                        if (auto* d = qobject_cast<QDialog*>(p.data()))
                            d->reject();
                        else
                            p->close();
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

void idle()
{
    // Twice: work posted by the first round (deferred layouts, zero timers) runs in the second.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir::currentPath() + "/" + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    return path;
}

// Title text made of common words, 25 to 45 characters, now and then in italics; plain ASCII.
QString titleLine(QRandomGenerator& rng)
{
    static const char* const words[] = {"the", "night", "was", "long", "and", "we", "waited", "for", "a",
                                        "sign", "that", "never", "came", "she", "said", "nothing", "more",
                                        "about", "it", "until", "morning", "river", "light", "house", "you",
                                        "know", "what", "I", "mean", "there", "is", "no", "way", "back"};
    const int want = 25 + int(rng.bounded(21));
    QString s;
    while (s.size() < want) {
        if (!s.isEmpty())
            s += ' ';
        s += QLatin1String(words[rng.bounded(int(std::size(words)))]);
    }
    if (rng.bounded(10) == 0)
        s = "<i>" + s + "</i>";
    return s;
}

QString srtTime(qint64 ms)
{
    return QString::asprintf("%02lld:%02lld:%02lld,%03lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                             ms % 1000);
}

// n titles of two lines, 1.2 s each, one every 1.5 s (50,000 titles stay within a day).
QByteArray makeSrt(int n)
{
    QRandomGenerator rng(42);
    QString s;
    s.reserve(n * 110);
    for (int i = 1; i <= n; ++i) {
        const qint64 in = qint64(i) * 1500;
        s += QString::number(i) + "\n" + srtTime(in) + " --> " + srtTime(in + 1200) + "\n";
        s += titleLine(rng) + "\n" + titleLine(rng) + "\n\n";
    }
    return s.toUtf8();
}

QByteArray makeTxt(int n)
{
    QRandomGenerator rng(42);
    QString s;
    s.reserve(n * 90);
    for (int i = 1; i <= n; ++i)
        s += titleLine(rng) + "\\" + titleLine(rng) + "\n";
    return s.toUtf8();
}

// Titles of four lines, each as wide as it can be (in the display's drawing font) without the
// reader calling it too wide for the screen; every title differs.
QByteArray makeWide(winMain* w, int n)
{
    QFont meas = w->gRowsFont;
    const QFontMetrics fmRead(meas);
    QRandomGenerator rng(7);
    QString s;
    for (int i = 1; i <= n; ++i) {
        QStringList parts;
        for (int k = 1; k <= 4; ++k) {
            QString t = QString::number(i) + "." + QString::number(k);
            for (;;) {
                const QString next = t + " " + titleLine(rng).remove("<i>").remove("</i>").section(' ', 0, 0);
                if (fmRead.horizontalAdvance(next) / 1.1 > w->objWind.basW - 40)
                    break;
                t = next;
            }
            parts << t;
        }
        s += parts.join('\\') + "\n";
    }
    return s.toUtf8();
}

std::unique_ptr<winMain> makeMain()
{
    auto w = std::make_unique<winMain>();
    w->show();
    // The logo's three clock ticks, without waiting for them.
    w->tmrClok->stop();
    w->fMenuClok();
    w->fMenuClok();
    w->fMenuClok();
    idle();
    return w;
}

QString procStatus(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QString k = QLatin1String(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(k.toLatin1()))
            return QString::fromLatin1(line.mid(k.size())).simplified();
    return QString();
}

QString cpuModel()
{
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("model name"))
                return QString::fromLatin1(line.mid(line.indexOf(':') + 1)).trimmed();
    return QStringLiteral("unknown");
}

// ---------------------------------------------------------------- reading

void benchReading(winMain* w)
{
    std::printf("\nReading (w->fFileDialRepo(path); median of the runs; 'shown' adds the event\n"
                "processing after the call, until the grid has been laid out and painted)\n");
    std::printf("  %-9s %7s %5s %10s %14s %10s %14s\n", "kind", "titles", "runs", "call ms", "call ms/1000",
                "shown ms", "shown ms/1000");
    // One reading first, not counted: the first one in a process also pays for fonts and the like.
    w->fFileDialRepo(writeFile(QStringLiteral("warm.srt"), makeSrt(1000)));
    idle();
    for (const bool srt : {true, false}) {
        for (const int n : {1000, 10000, 50000}) {
            const QString path =
                writeFile(QStringLiteral("read_%1.%2").arg(n).arg(srt ? "srt" : "txt"), srt ? makeSrt(n) : makeTxt(n));
            const int runs = n >= 50000 ? 3 : 5;
            std::vector<double> call, shown;
            for (int r = 0; r < runs; ++r) {
                idle();
                QElapsedTimer t;
                t.start();
                w->fFileDialRepo(path);
                call.push_back(msSince(t));
                idle();
                shown.push_back(msSince(t));
                if (w->gRowsMaxi != n + 1)
                    std::printf("  !! %d titles expected, the grid holds %d\n", n, w->gRowsMaxi - 1);
            }
            const double c = median(call), s = median(shown);
            std::printf("  %-9s %7d %5d %10.1f %14.2f %10.1f %14.2f\n", srt ? "SubRip" : "plain", n, runs, c,
                        c * 1000 / n, s, s * 1000 / n);
        }
    }
}

// ---------------------------------------------------------------- stepping

struct StepTimes {
    double step = 0;
    double paint = 0;
    int ahead = 0;  // steps that drew nothing: all four pictures were there already
};

// Steps through `count` titles; each title is preceded by its empty display. With `ahead` the
// event loop runs while the display is blank (as it does between two key presses), so the next
// title can be drawn ahead; without, the title step follows the blank step directly.
StepTimes stepSeries(winMain* w, int count, bool ahead)
{
    std::vector<double> step, paint;
    int drawnAhead = 0;
    for (int i = 0; i < count; ++i) {
        w->fButtNext();  // the empty display
        if (ahead)
            idle();
        // A picture drawn during the step is added to the display's cache; one drawn ahead is not.
        const QPixmap first = w->gRowsPict.isEmpty() ? QPixmap() : w->gRowsPict.first().pict;
        QElapsedTimer t;
        t.start();
        w->fButtNext();  // the title
        step.push_back(msSince(t));
        if (!w->gRowsPict.isEmpty() && w->gRowsPict.first().pict.cacheKey() == first.cacheKey())
            ++drawnAhead;
        t.restart();
        idle();
        paint.push_back(msSince(t));
        if (w->objRow1.text.isEmpty())
            std::printf("  !! a step showed no title\n");
    }
    return {median(step), median(paint), drawnAhead};
}

void setStyle(winMain* w, int outl, double rota)
{
    for (int n = 0; n <= 4; ++n) {
        w->fRowsRec(n)->outl = outl;
        w->fRowsRec(n)->rota = rota;
    }
    w->fRowsTextForm();
}

void benchStepping(winMain* w)
{
    const int perSeries = 100;
    const int warm = 5;
    const QString path = writeFile(QStringLiteral("wide.txt"), makeWide(w, 4 * (perSeries + warm) + 10));
    w->fFileDialRepo(path);
    w->fRowsDimH(w->objWind.basW);
    idle();
    w->fButtNext();  // title 1
    idle();
    QFont drawn = w->objRow1.font;
    drawn.setPixelSize(drawn.pointSize());
    int widest = 0;
    for (const QString& t : w->fGridRowsText(1))
        widest = qMax(widest, QFontMetrics(drawn).horizontalAdvance(t));
    std::printf("\nOne manual step (fButtNext) that shows a title of four lines %d x %d px each, texts up to\n"
                "%d px wide (median of %d steps; 'paint' is the event processing right after, which\n"
                "repaints; 'ahead' counts the steps that found all four pictures drawn already)\n",
                w->texRow1->width(), w->texRow1->height(), widest, perSeries);
    std::printf("  %-38s %8s %10s %6s\n", "styling", "step ms", "paint ms", "ahead");
    struct Case {
        const char* name;
        int outl;
        double rota;
        bool ahead;
    };
    const Case cases[] = {{"plain, drawn on the spot", 0, 0.0, false},
                          {"plain, drawn ahead", 0, 0.0, true},
                          {"outline 2 + rotation 1.5, on the spot", 2, 1.5, false},
                          {"outline 2 + rotation 1.5, ahead", 2, 1.5, true}};
    for (const Case& c : cases) {
        setStyle(w, c.outl, c.rota);
        stepSeries(w, warm, c.ahead);
        const StepTimes s = stepSeries(w, perSeries, c.ahead);
        std::printf("  %-38s %8.3f %10.3f %6d\n", c.name, s.step, s.paint, s.ahead);
    }
    // Outlined lines are filled in strips by the main thread and the window's drawing threads.
    std::printf("  (outlined strips filled by the main thread and %d drawing threads, on %d CPUs)\n",
                w->gRowsPool ? w->gRowsPool->maxThreadCount() : 0, QThread::idealThreadCount());
    setStyle(w, 0, 0.0);
}

// ---------------------------------------------------------------- title clock

void benchClock(winMain* w)
{
    std::printf("\nTitle clock after 60 s of real ticks of tmrAuto (error = clock - expected; the expected\n"
                "clock is wall time, plus 10 ms per tick at 1.10)\n");
    std::printf("  %-6s %6s %12s %14s %16s\n", "speed", "ticks", "error ms", "max |err| ms", "mean tick ms");
    QString s;
    for (int i = 1; i <= 200; ++i) {
        const qint64 in = 1000 + qint64(i - 1) * 2000;
        s += QString::number(i) + "\n" + srtTime(in) + " --> " + srtTime(in + 1500) + "\nTitle "
             + QString::number(i) + "\n\n";
    }
    const QString path = writeFile(QStringLiteral("clock.srt"), s.toUtf8());
    for (const int acce : {0, 10}) {
        w->fFileDialRepo(path);
        idle();
        for (int k = 0; k < acce; ++k)
            w->fAutoAcce();
        w->fAutoStar();
        QElapsedTimer wall;
        wall.start();
        const int clock0 = w->timAuto.msecsSinceStartOfDay();
        int ticks = 0;
        double err = 0, maxErr = 0, lastWall = 0;
        QObject ctx;
        QObject::connect(w->tmrAuto, &QTimer::timeout, &ctx, [&] {
            ++ticks;
            lastWall = msSince(wall);
            const double clock = w->timAuto.msecsSinceStartOfDay() - clock0;
            err = clock - (lastWall + double(ticks) * w->gAcce);
            maxErr = std::max(maxErr, std::abs(err));
        });
        QEventLoop loop;
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        w->fAutoStar();  // pause
        std::printf("  %-6.2f %6d %12.3f %14.3f %16.3f\n", double(w->gPuls + w->gAcce) / w->gPuls, ticks, err,
                    maxErr, ticks ? lastWall / ticks : 0.0);
    }
}

// ---------------------------------------------------------------- memory

int runMemory(winMain* w)
{
    const QString base = procStatus("VmHWM");
    const QString path = writeFile(QStringLiteral("mem.srt"), makeSrt(50000));
    // Both files are written first, so that what writing takes is not counted with the grid.
    const QString path2 = writeFile(QStringLiteral("mem2.srt"), makeSrt(50000));
    w->fFileDialRepo(path);
    idle();
    std::printf("memory-base %s\nmemory-peak %s\nmemory-rss %s\ntitles %d\n", qPrintable(base),
                qPrintable(procStatus("VmHWM")), qPrintable(procStatus("VmRSS")), w->gRowsMaxi - 1);
    // A second file of as many titles read over the first: its rows replace the first one's.
    w->fFileDialRepo(path2);
    idle();
    std::printf("memory-peak2 %s\nmemory-rss2 %s\n", qPrintable(procStatus("VmHWM")), qPrintable(procStatus("VmRSS")));
    return 0;
}

void benchMemory()
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory")});
    p.waitForFinished(300000);
    QString base, peak, rss, peak2, rss2;
    for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("memory-base "))
            base = line.mid(12);
        else if (line.startsWith("memory-peak "))
            peak = line.mid(12);
        else if (line.startsWith("memory-rss "))
            rss = line.mid(11);
        else if (line.startsWith("memory-peak2 "))
            peak2 = line.mid(13);
        else if (line.startsWith("memory-rss2 "))
            rss2 = line.mid(12);
    }
    std::printf("\nPeak memory (VmHWM, fresh process): %s after start-up, %s after loading 50,000 SubRip\n"
                "titles (VmRSS then %s)\n",
                qPrintable(base), qPrintable(peak), qPrintable(rss));
    std::printf("  %s after reading a second file of 50,000 SubRip titles over it (VmRSS then %s)\n",
                qPrintable(peak2), qPrintable(rss2));
}

} // namespace

int main(int argc, char** argv)
{
    bool noClock = false;
    bool memory = false;
    QByteArray only;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--no-clock")
            noClock = true;
        else if (a == "--memory")
            memory = true;
        else if (a.startsWith("--only="))
            only = a.mid(7);
        else {
            std::fprintf(stderr, "usage: zelto_bench [--no-clock] [--only=reading|stepping|memory|clock]\n");
            return 2;
        }
    }

    // Everything the program writes or looks for goes into a folder of its own.
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    QDir(dir.path()).mkpath("home");
    QDir(dir.path()).mkpath("work");
    QDir(dir.path()).mkpath("runtime");
    QFile::setPermissions(dir.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", QString(dir.path() + "/home").toUtf8());
    qputenv("XDG_RUNTIME_DIR", QString(dir.path() + "/runtime").toUtf8());
    QDir::setCurrent(dir.path() + "/work");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString screen = dir.path() + "/screen.json";
        QFile f(screen);
        if (f.open(QIODevice::WriteOnly))
            f.write(R"({"screens":[{"name":"s1","x":0,"y":0,"width":1920,"height":1080,"logicalDpi":96,"dpr":1}]})");
        f.close();
        qputenv("QT_QPA_PLATFORM", QString("offscreen:configfile=" + screen).toUtf8());
    }

    gPrevious = qInstallMessageHandler(trap);
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    ModalCloser closer;
    app.installEventFilter(&closer);

    auto w = makeMain();
    if (memory)
        return runMemory(w.get());

    const QSize scr = QGuiApplication::primaryScreen()->size();
    std::printf("zelto_bench: %s build, Qt %s, platform %s %dx%d\n", ZELTO_BUILD_TYPE, qVersion(),
                qPrintable(QGuiApplication::platformName()), scr.width(), scr.height());
    std::printf("machine: %s, %d logical CPUs (nproc), %s\n", qPrintable(cpuModel()), QThread::idealThreadCount(),
                qPrintable(QSysInfo::prettyProductName()));

    auto wanted = [&only](const char* name) { return only.isEmpty() || only == name; };
    if (wanted("reading"))
        benchReading(w.get());
    if (wanted("stepping"))
        benchStepping(w.get());
    if (wanted("memory"))
        benchMemory();
    if (noClock)
        std::printf("\nTitle clock: skipped (--no-clock)\n");
    else if (wanted("clock"))
        benchClock(w.get());

    std::printf("\nmodal windows answered: %d%s%s\nQt warnings: %d\n", int(closer.seen.size()),
                closer.seen.isEmpty() ? "" : " -- ", qPrintable(closer.seen.join(" | ")), gWarnings);
    return 0;
}
