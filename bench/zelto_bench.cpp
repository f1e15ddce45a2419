// zelto_bench: measures, on title files it writes itself,
//   - reading SubRip and plain-text files of 1,000, 10,000 and 50,000 titles through the real reader,
//     against a baseline: the same texts put into a bare seven-column QTableWidget, so that the
//     figures can be compared across machines;
//   - one manual step that shows a title of four full-width lines, plain and with outline and
//     rotation, drawn on the spot and drawn ahead while the display was blank;
//   - the title clock against the wall clock over 60 s of real ticks at speed 1.00 and 1.10;
//   - the titles on their times: over 20 s of touching, overlapping, short and empty titles run by
//     the real timers, how late each title's first paint on the display comes after its time in,
//     and each blank after its time out, plain and outlined;
//   - peak memory after loading 50,000 titles and after a second file of 50,000 over it (in a child
//     run of this program, so that nothing measured before counts);
//   - files near the size limit of title files and past it: the checker's status, time and peak
//     memory, and the window's peak memory, each in a child process of its own.
// It runs headless and touches nothing of the user's: offscreen platform (unless one is set), HOME
// and the working folder in a temporary folder, every modal dialog answered at once.
//
//   zelto_bench [--no-clock] [--only=reading|stepping|memory|large|clock|timing] [--cpus=N] [--memory=A,B]
//     --no-clock  skips the two measurements that run in real time: the clock (two minutes) and the
//                 titles on their times (45 s)
//     --only=X    runs one measurement (for profiling)
//     --cpus=N    pins the whole program (drawing threads included) to N of the CPUs it may use
//     --memory=A,B  (used by the main run) loads the two files in turn and prints the peak memory

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyleFactory>
#include <QSysInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Zelto_draw.h"
#include "Zelto_read.h"
#include "Zelto_winMain.h"

// Without the checker's target, the one on the PATH.
#ifndef ZELTO_CHECK_BIN
#define ZELTO_CHECK_BIN "zelto-check"
#endif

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

// The nearest-rank percentile: the smallest value that at least p % of the values do not exceed.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t k = size_t(std::ceil(p / 100.0 * double(v.size())));
    return v[std::min(v.size() - 1, k == 0 ? 0 : k - 1)];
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
QByteArray makeSrt(int n, quint32 seed = 42)
{
    QRandomGenerator rng(seed);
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

// The grid's seven columns (number, time in, time out, four text lines) of every row, as the
// reader left them.
QList<QStringList> gridTexts(winMain* w)
{
    QList<QStringList> rows;
    for (int r = 0; r <= w->gRowsMaxi; ++r) {
        QStringList cells;
        for (int c = 0; c < 7; ++c)
            cells << w->fGridCell(r, c);
        rows << cells;
    }
    return rows;
}

// The baseline: the same texts put into a new bare table of seven columns, no fonts, colours,
// flags or measuring. What the reader costs beyond this is the reader's own work.
double baselineMs(const QList<QStringList>& rows)
{
    QElapsedTimer t;
    t.start();
    auto table = std::make_unique<QTableWidget>();
    table->setColumnCount(7);
    table->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 7; ++c)
            table->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    const double ms = msSince(t);
    if (table->rowCount() != rows.size())
        std::printf("  !! the baseline table holds %d rows\n", table->rowCount());
    return ms;
}

void benchReading(winMain* w)
{
    std::printf("\nReading (w->fFileDialRepo(path); median of the runs; 'shown' adds the event\n"
                "processing after the call, until the grid has been laid out and painted; 'base' fills a\n"
                "new bare 7-column QTableWidget with the same rows' texts, in the same process, median of\n"
                "as many runs; 'x base' is call ms / base ms)\n");
    std::printf("  %-7s %6s %4s %9s %8s %9s %8s %8s %7s %7s\n", "kind", "titles", "runs", "call ms", "ms/1000",
                "shown ms", "ms/1000", "base ms", "x base", "shown x");
    // One reading first, not counted: the first one in a process also pays for fonts and the like.
    w->fFileDialRepo(writeFile(QStringLiteral("warm.srt"), makeSrt(1000)));
    idle();
    baselineMs(gridTexts(w));
    for (const bool srt : {true, false}) {
        for (const int n : {1000, 10000, 50000}) {
            const QString path =
                writeFile(QStringLiteral("read_%1.%2").arg(n).arg(srt ? "srt" : "txt"), srt ? makeSrt(n) : makeTxt(n));
            const int runs = n >= 50000 ? 3 : 5;
            std::vector<double> call, shown, base;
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
            const QList<QStringList> rows = gridTexts(w);
            for (int r = 0; r < runs; ++r)
                base.push_back(baselineMs(rows));
            const double c = median(call), s = median(shown), b = median(base);
            std::printf("  %-7s %6d %4d %9.1f %8.2f %9.1f %8.2f %8.1f %7.2f %7.2f\n", srt ? "SubRip" : "plain", n,
                        runs, c, c * 1000 / n, s, s * 1000 / n, b, c / b, s / b);
        }
    }
}

// ---------------------------------------------------------------- stepping

struct StepTimes {
    double step = 0;
    double step95 = 0;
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
    return {median(step), percentile(step, 95), median(paint), drawnAhead};
}

void setStyle(winMain* w, int outl, double rota)
{
    for (int n = 0; n <= 4; ++n) {
        w->fRowsRec(n)->outl = outl;
        w->fRowsRec(n)->rota = rota;
    }
    w->fRowsTextForm();
}

// Where an outlined title's drawing goes, on this thread alone: for each of the four lines shown,
// what the fonts give (documents laid out, the outlined copy recorded), the strips of the outlined
// copy (Qt's stroker and rasterizer, which fix its pixels), and the plain copy on top. The sums are
// per title, over `count` titles of the file.
void outlinePhases(winMain* w, int count)
{
    std::vector<double> fonts, strips, plain;
    QImage work;
    for (int i = 0; i < count; ++i) {
        w->fButtNext();  // the empty display
        w->fButtNext();  // the title
        const objRows* rows[] = {&w->objRow1, &w->objRow2, &w->objRow3, &w->objRow4};
        const QLabel* labs[] = {w->texRow1, w->texRow2, w->texRow3, w->texRow4};
        double f = 0, s = 0, p = 0;
        for (int n = 0; n < 4; ++n) {
            objLinePict line;
            QElapsedTimer t;
            t.start();
            line.fBegin(*rows[n], labs[n]->width(), labs[n]->height(), true);
            f += msSince(t);
            t.restart();
            for (int k = 0; k < objLinePict::kRuns; ++k)
                line.fRun(k, work);
            s += msSince(t);
            t.restart();
            const QImage img = line.fEnd();
            p += msSince(t);
            if (img.isNull() || !line.fTiled())
                std::printf("  !! line %d of a title was not drawn in strips\n", n + 1);
        }
        fonts.push_back(f);
        strips.push_back(s);
        plain.push_back(p);
    }
    std::printf("  the outlined title's four lines on this thread alone, median ms: fonts and recording %.2f,\n"
                "  outlined strips (Qt's stroker and rasterizer) %.2f, plain copy on top %.2f\n",
                median(fonts), median(strips), median(plain));
}

void benchStepping(winMain* w)
{
    const int perSeries = 100;
    const int warm = 5;
    const QString path = writeFile(QStringLiteral("wide.txt"), makeWide(w, 4 * (perSeries + warm) + 60));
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
                "%d px wide (median and 95th percentile of %d steps; 'paint' is the median of the event\n"
                "processing right after, which repaints; 'ahead' counts the steps that found all four\n"
                "pictures drawn already)\n",
                w->texRow1->width(), w->texRow1->height(), widest, perSeries);
    std::printf("  %-38s %8s %8s %10s %6s\n", "styling", "step ms", "p95 ms", "paint ms", "ahead");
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
        std::printf("  %-38s %8.3f %8.3f %10.3f %6d\n", c.name, s.step, s.step95, s.paint, s.ahead);
    }
    // Outlined lines are filled in strips by the main thread and the window's drawing threads.
    std::printf("  (outlined strips filled by the main thread and %d drawing threads, on %d CPUs)\n",
                w->gRowsPool ? w->gRowsPool->maxThreadCount() : 0, QThread::idealThreadCount());
    setStyle(w, 2, 1.5);
    outlinePhases(w, 50);
    setStyle(w, 0, 0.0);
}

// ---------------------------------------------------------------- title clock

void benchClock(winMain* w)
{
    std::printf("\nTitle clock after 60 s of real ticks of tmrAuto (error = clock - expected; the expected\n"
                "clock is wall time times the speed)\n");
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
            err = clock - lastWall * double(w->gPuls + w->gAcce) / w->gPuls;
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

// ---------------------------------------------------------------- titles on their times

struct TimedTitle {
    qint64 in, out;  // clock ms
    QString text;
};

// About 20 s of titles in cycles of touching, overlapping, short (one to three frames) and empty
// ones, at odd milliseconds so that the 100 ms ticks never meet them.
QList<TimedTitle> makeTimed(int cycles)
{
    QRandomGenerator rng(11);
    QList<TimedTitle> t;
    qint64 s = 1000;
    for (int c = 0; c < cycles; ++c) {
        s += rng.bounded(97);
        const QList<QPair<int, int>> cycle{{0, 700},       // on its own
                                           {700, 1100},    // touches it
                                           {1000, 1500},   // comes while the one before is on
                                           {1500, 1500},   // no time at all: never shown
                                           {1500, 1533},   // two frames
                                           {1533, 1551},   // one frame
                                           {1551, 2000},
                                           {2123, 2190}};  // after a blank
        for (const auto& p : cycle)
            t.append({s + p.first, s + p.second, QStringLiteral("Title %1").arg(t.size() + 1)});
        s += 2300;
    }
    return t;
}

// What the display should show, and from when: each title that is ever on at its time in, and a
// blank at its time out unless the next title has come by then.
QList<QPair<qint64, QString>> timedExpected(const QList<TimedTitle>& t)
{
    QList<QPair<qint64, QString>> want;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].in >= t[i].out)
            continue;
        want.append({t[i].in, t[i].text});
        int j = i + 1;
        while (j < t.size() && t[j].in >= t[j].out)
            ++j;
        if (j >= t.size() || t[j].in > t[i].out)
            want.append({t[i].out, QString()});
    }
    return want;
}

void benchTiming(winMain* w)
{
    const QList<TimedTitle> titles = makeTimed(8);
    QRandomGenerator rng(5);
    QString s;
    for (int i = 0; i < titles.size(); ++i)
        s += QString::number(i + 1) + "\n" + srtTime(titles[i].in) + " --> " + srtTime(titles[i].out) + "\n"
             + titles[i].text + "\n" + titleLine(rng) + "\n\n";
    const QString path = writeFile(QStringLiteral("timing.srt"), s.toUtf8());
    const QList<QPair<qint64, QString>> want = timedExpected(titles);
    int empty = 0, touch = 0, over = 0, brief = 0;
    for (int i = 0; i < titles.size(); ++i) {
        const TimedTitle& t = titles[i];
        empty += t.in >= t.out ? 1 : 0;
        brief += t.in < t.out && t.out - t.in <= 34 ? 1 : 0;
        int p = i - 1;
        while (p >= 0 && titles[p].in >= titles[p].out)
            --p;
        if (t.in < t.out && p >= 0) {
            touch += t.in == titles[p].out ? 1 : 0;
            over += t.in < titles[p].out ? 1 : 0;
        }
    }
    std::printf("\nTitles on their times: %d titles over %.1f s run by the real timers (%d touch the one before,\n"
                "%d come while it is on, %d last one or two frames, %d have no time and must never show);\n"
                "'late' is from the title's time in (or time out, for a blank) to the first paint of the\n"
                "display's line 1 that shows it, in real time\n",
                int(titles.size()), (titles.last().out - titles.first().in) / 1000.0, touch, over, brief, empty);
    std::printf("  %-26s %6s %9s %9s %9s %9s %7s %7s %6s\n", "styling", "shown", "in max", "in p95", "in med",
                "out max", "missed", "extra", "ticks");
    struct Case {
        const char* name;
        int outl;
        double rota;
    };
    const Case cases[] = {{"plain", 0, 0.0}, {"outline 2 + rotation 1.5", 2, 1.5}};
    for (const Case& c : cases) {
        w->fFileDialRepo(path);
        idle();
        setStyle(w, c.outl, c.rota);
        idle();
        // Every paint of line 1 with the text it shows, in real time since the start.
        QElapsedTimer wall;
        QList<QPair<double, QString>> seen;
        struct Paints : QObject {
            std::function<void()> on;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    on();
                return false;
            }
        } paints;
        paints.on = [&] {
            if (seen.isEmpty() || seen.last().second != w->objRow1.text)
                seen.append({msSince(wall), w->objRow1.text});
        };
        w->texRow1->installEventFilter(&paints);
        wall.start();
        w->fAutoStar();
        const qint64 clock0 = w->timAuto.msecsSinceStartOfDay();
        const double factor = double(w->gPuls + w->gAcce) / w->gPuls;
        int ticks = 0;
        QObject ctx;
        QEventLoop loop;
        // The run ends with the show (the end row paused the clock), or a second after the last
        // time out at the latest.
        QObject::connect(w->tmrAuto, &QTimer::timeout, &ctx, [&] {
            ++ticks;
            if (!w->gPlay)
                loop.quit();
        });
        QTimer::singleShot(int((titles.last().out - clock0 + 1000) / factor), Qt::PreciseTimer, &loop,
                           &QEventLoop::quit);
        loop.exec();
        if (w->gPlay)
            w->fAutoStar();  // pause
        w->texRow1->removeEventFilter(&paints);
        // The changes seen, matched in order against those wanted.
        std::vector<double> lateIn, lateOut;
        int missed = 0, extra = 0, k = 0;
        for (const auto& e : want) {
            const double due = (e.first - clock0) / factor;
            int j = k;
            while (j < seen.size() && (seen[j].second != e.second || seen[j].first < due - 0.001))
                ++j;
            if (j >= seen.size()) {
                ++missed;
                continue;
            }
            extra += j - k;
            (e.second.isEmpty() ? lateOut : lateIn).push_back(seen[j].first - due);
            k = j + 1;
        }
        extra += int(seen.size()) - k;
        std::printf("  %-26s %6d %9.3f %9.3f %9.3f %9.3f %7d %7d %6d\n", c.name, int(lateIn.size()),
                    lateIn.empty() ? 0.0 : *std::max_element(lateIn.begin(), lateIn.end()), percentile(lateIn, 95),
                    median(lateIn), lateOut.empty() ? 0.0 : *std::max_element(lateOut.begin(), lateOut.end()),
                    missed, extra, ticks);
    }
    setStyle(w, 0, 0.0);
    std::printf("  (late in ms; 'missed' counts wanted changes never painted, 'extra' painted changes not\n"
                "  wanted, a blank between touching titles or an empty title among them; 'ticks' counts\n"
                "  the clock label's ticks in the run)\n");
}

// ---------------------------------------------------------------- memory

// In a fresh process: the peak after start-up, after reading the first file, and after reading
// the second over it. The files are written by the parent, so that making them costs nothing here.
int runMemory(winMain* w, const QStringList& paths)
{
    std::printf("memory-base %s\n", qPrintable(procStatus("VmHWM")));
    for (int i = 0; i < paths.size(); ++i) {
        w->fFileDialRepo(paths[i]);
        idle();
        std::printf("memory-peak%d %s\nmemory-rss%d %s\ntitles%d %d\n", i + 1, qPrintable(procStatus("VmHWM")), i + 1,
                    qPrintable(procStatus("VmRSS")), i + 1, w->gRowsMaxi - 1);
    }
    return 0;
}

void benchMemory()
{
    const QString a = writeFile(QStringLiteral("mem_a.srt"), makeSrt(50000, 42));
    const QString b = writeFile(QStringLiteral("mem_b.srt"), makeSrt(50000, 43));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory=") + a + "," + b});
    p.waitForFinished(300000);
    QMap<QString, QString> got;
    for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n')) {
        const qsizetype sp = line.indexOf(' ');
        if (sp > 0)
            got[line.left(sp)] = line.mid(sp + 1);
    }
    std::printf("\nPeak memory (VmHWM of a fresh child process of this program, which starts the window,\n"
                "then reads two different 50,000-title SubRip files one after the other):\n"
                "  after start-up              %s\n"
                "  after the first file        %s (VmRSS then %s, %s titles)\n"
                "  after the second over it    %s (VmRSS then %s, %s titles)\n",
                qPrintable(got.value("memory-base", "?")), qPrintable(got.value("memory-peak1", "?")),
                qPrintable(got.value("memory-rss1", "?")), qPrintable(got.value("titles1", "?")),
                qPrintable(got.value("memory-peak2", "?")), qPrintable(got.value("memory-rss2", "?")),
                qPrintable(got.value("titles2", "?")));
}

// ---------------------------------------------------------------- files near the size limit

// Runs the checker on one file and returns its exit status, seconds and peak RSS in kB (from
// wait4, so that only this child counts).
struct objChild {
    int stat = -1;
    double secs = 0;
    long peak = 0;
};

objChild runCheck(const QString& path)
{
    objChild c;
    QElapsedTimer t;
    t.start();
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        const QByteArray file = path.toLocal8Bit();
        execlp(ZELTO_CHECK_BIN, ZELTO_CHECK_BIN, file.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage ru {};
    if (pid > 0 && wait4(pid, &status, 0, &ru) == pid) {
        c.stat = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        c.peak = ru.ru_maxrss;
    }
    c.secs = t.elapsed() / 1000.0;
    return c;
}

// The same file read by the window, in a fresh child run of this program (--memory).
QString programPeak(const QString& path)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory=") + path});
    p.waitForFinished(600000);
    QString base, peak;
    for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("memory-base "))
            base = line.mid(12);
        if (line.startsWith("memory-peak1 "))
            peak = line.mid(13);
    }
    return peak + " (start-up " + base + ")";
}

void benchLarge()
{
    std::printf("\nFiles near the limits of %lld bytes and %lld lines, and past them (the checker's peak\n"
                "RSS from wait4 of its own child process; the window's VmHWM in a fresh child run of this\n"
                "program):\n",
                static_cast<long long>(kFileMost), static_cast<long long>(kLineMost));
    const qint64 near = kFileMost - (qint64(1) << 20);
    struct objFile {
        const char* name;
        QString path;
    };
    QList<objFile> files;
    {
        // SubRip files of 10,000 titles one after the other, as many as the line limit takes.
        const QByteArray srt = makeSrt(10000);
        const qint64 lines = srt.count('\n');
        QByteArray all;
        qint64 total = 0;
        for (; total + lines <= kLineMost; total += lines)
            all += srt;
        files << objFile{"SubRip, titles to the line limit", writeFile(QStringLiteral("near.srt"), all)};
    }
    {
        // A million titles of one line each, as long as the size limit lets them be.
        const QByteArray one = QByteArray("We waited for a sign that never came, and then it came. ").left(62) + "\n";
        files << objFile{"plain text, 1,000,000 titles", writeFile(QStringLiteral("near-titles.txt"), one.repeated(int(kLineMost)))};
        files << objFile{"plain text, 1,000,000 empty", writeFile(QStringLiteral("near-empty.txt"), QByteArray(int(kLineMost), '\n'))};
    }
    {
        QByteArray line;
        line.reserve(near);
        while (line.size() + 27 <= near)
            line += "Lorem ipsum dolor sit amet ";
        files << objFile{"plain text, one line of words", writeFile(QStringLiteral("near-line.txt"), line)};
    }
    for (const auto& [name, size] : {std::pair<const char*, qint64>{"NUL bytes (sparse), one line", near},
                                     std::pair<const char*, qint64>{"1 byte over the limit (sparse)", kFileMost + 1},
                                     std::pair<const char*, qint64>{"a gigabyte (sparse)", qint64(1) << 30}}) {
        const QString path = QDir::currentPath() + QString("/sparse-%1.txt").arg(size);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !f.resize(size))
            qFatal("cannot make %s", qPrintable(path));
        files << objFile{name, path};
    }
    files << objFile{"1 line over the limit", writeFile(QStringLiteral("over-lines.txt"), QByteArray(int(kLineMost) + 1, '\n'))};
    std::printf("  %-32s %10s %7s %8s %11s %6s  %s\n", "file", "bytes", "status", "seconds", "peak kB", "x size",
                "window peak");
    for (const objFile& f : files) {
        const qint64 size = QFileInfo(f.path).size();
        const objChild c = runCheck(f.path);
        const QString win = c.stat == 2 ? QStringLiteral("refused") : programPeak(f.path);
        std::printf("  %-32s %10lld %7d %8.2f %11ld %6.1f  %s\n", f.name, static_cast<long long>(size), c.stat, c.secs,
                    c.peak, double(c.peak) * 1024 / double(size), qPrintable(win));
        QFile::remove(f.path);
    }
}

// Pins this process to the first n CPUs it may run on; the threads started later (Qt's and the
// drawing threads) inherit the set. Returns the CPUs it runs on, as a list.
QString pinCpus(int n)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return QStringLiteral("?");
    if (n > 0) {
        cpu_set_t want;
        CPU_ZERO(&want);
        int taken = 0;
        for (int c = 0; c < CPU_SETSIZE && taken < n; ++c)
            if (CPU_ISSET(c, &allowed)) {
                CPU_SET(c, &want);
                ++taken;
            }
        if (taken < n || sched_setaffinity(0, sizeof(want), &want) != 0) {
            std::fprintf(stderr, "zelto_bench: cannot pin to %d CPUs\n", n);
            std::exit(2);
        }
        allowed = want;
    }
    QStringList list;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed))
            list << QString::number(c);
    return list.join(',');
}

} // namespace

int main(int argc, char** argv)
{
    bool noClock = false;
    QStringList memory;
    QByteArray only;
    int cpus = 0;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--no-clock")
            noClock = true;
        else if (a.startsWith("--memory="))
            memory = QString::fromLocal8Bit(a.mid(9)).split(',');
        else if (a.startsWith("--cpus=") && a.mid(7).toInt() > 0)
            cpus = a.mid(7).toInt();
        else if (a.startsWith("--only="))
            only = a.mid(7);
        else {
            std::fprintf(stderr, "usage: zelto_bench [--no-clock] [--only=reading|stepping|memory|large|clock|timing] [--cpus=N]\n");
            return 2;
        }
    }

    // The machine's load before this program adds to it.
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    const QByteArray load = loadavg.open(QIODevice::ReadOnly) ? loadavg.readAll().trimmed() : QByteArray("?");
    loadavg.close();

    // Before any thread is started, so that every thread runs on the chosen CPUs.
    const QString cpuList = pinCpus(cpus);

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
    if (!memory.isEmpty())
        return runMemory(w.get(), memory);

    const QSize scr = QGuiApplication::primaryScreen()->size();
    std::printf("zelto_bench: %s build, Qt %s, platform %s %dx%d\n", ZELTO_BUILD_TYPE, qVersion(),
                qPrintable(QGuiApplication::platformName()), scr.width(), scr.height());
    std::printf("machine: %s, %ld logical CPUs online, %s; load at start (/proc/loadavg) %s\n",
                qPrintable(cpuModel()), sysconf(_SC_NPROCESSORS_ONLN), qPrintable(QSysInfo::prettyProductName()),
                load.constData());
    std::printf("runs on CPUs %s (%s; QThread::idealThreadCount() %d)\n", qPrintable(cpuList),
                cpus > 0 ? qPrintable(QString("pinned with --cpus=%1").arg(cpus)) : "not pinned",
                QThread::idealThreadCount());

    auto wanted = [&only](const char* name) { return only.isEmpty() || only == name; };
    if (wanted("reading"))
        benchReading(w.get());
    if (wanted("stepping"))
        benchStepping(w.get());
    if (wanted("memory"))
        benchMemory();
    if (wanted("large"))
        benchLarge();
    if (noClock)
        std::printf("\nTitle clock and titles on their times: skipped (--no-clock)\n");
    if (!noClock && wanted("timing"))
        benchTiming(w.get());
    if (!noClock && wanted("clock"))
        benchClock(w.get());

    std::printf("\nmodal windows answered: %d%s%s\nQt warnings: %d\n", int(closer.seen.size()),
                closer.seen.isEmpty() ? "" : " -- ", qPrintable(closer.seen.join(" | ")), gWarnings);
    return 0;
}
