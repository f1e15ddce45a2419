// zelto_keybench: from a key to the screen on a real X server. It starts the real program on a
// fresh Xvfb (no window manager, or one of openbox, xfwm4, mutter), opens a title file of wide
// four-line titles through the file picker, sends Down with XTest and times until the display's
// pixels on the X server have changed (polled with XShmGetImage over the display's region).
//
// Down alternates title and blank, so each series gives two kinds of step:
//   - ahead: Down to the blank display, a pause (the program draws the next title meanwhile),
//     Down to the title; the blank steps and the title steps are timed separately;
//   - not ahead: the two Downs sent together, so the program has no idle moment between them;
//     timed from the keys to the new title on screen (the blank may never be seen).
// Each styling runs in a program of its own, with its settings in FILE.cfg beside the title file,
// chosen in the settings choice that opening a file shows.
//
//   zelto_keybench [--wm=none,openbox,xfwm4,mutter] [--styles=plain,outline,rotation,both] [--steps=100]
//                  [--zelto=PROGRAM]
//
// --zelto runs another build of the program (one kept from before a change, say) in place of the
// one built beside the bench.
//
// Every process it starts (X server, window manager, program) runs in a process group of its own
// and is stopped by its id; nothing is left running.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "zelto_xdesk.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifndef ZELTO_BIN
#error ZELTO_BIN must name the program
#endif

using namespace zx;

namespace {

// ---------------------------------------------------------------- small things

double fMedian(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Nearest rank: the smallest value that at least p % of the values do not exceed.
double fPerc(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t k = size_t(std::ceil(p / 100.0 * double(v.size())));
    return v[std::min(v.size() - 1, k == 0 ? 0 : k - 1)];
}

struct objStyle {
    const char* name;
    int outl;
    double rota;
};

const objStyle kStyles[] = {{"plain", 0, 0.0}, {"outline", 2, 0.0}, {"rotation", 0, 1.5}, {"both", 2, 1.5}};

struct objSeries {
    std::vector<double> title, blank;
    int lost = 0;   // steps whose change never came within the time allowed
    int stray = 0;  // pauses in which the display changed with no key sent
    int blanks = 0; // not-ahead pairs in which the blank display was seen between the titles
};

// ---------------------------------------------------------------- the bench

class objBench {
public:
    QTemporaryDir tmp;
    QString sWm;
    QProcess xvfb, wm, zelto;
    Display* dpy = nullptr;
    Window root = 0;
    int iSteps = 100;
    QString sBin = QStringLiteral(ZELTO_BIN);

    // The watched region and its shared-memory image.
    QRect rWatch;
    XImage* xImg = nullptr;
    XShmSegmentInfo shm{};
    QByteArray bBlank;
    double dPollMs = 0;
    long iPolls = 0;

    ~objBench() { fDown(); }

    void fDown()
    {
        fStop(zelto);
        fShmFree();
        if (dpy)
            XCloseDisplay(dpy);
        dpy = nullptr;
        fStop(wm);
        fStop(xvfb);
    }

    // ---- the X server and the window manager

    bool fServStart()
    {
        const QByteArray d = fServOne(xvfb, "Xvfb", {"-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"});
        if (d.isEmpty())
            return false;
        dpy = zx::fOpen(d);
        if (!dpy)
            return false;
        root = DefaultRootWindow(dpy);
        return true;
    }

    bool fWmStart()
    {
        // Its chatter (D-Bus, compositor notes) would bury the figures.
        wm.setStandardOutputFile(QProcess::nullDevice());
        wm.setStandardErrorFile(QProcess::nullDevice());
        return zx::fWmStart(wm, sWm, dpy, tmp.filePath("home"), tmp.filePath("run"));
    }

    // ---- windows

    QList<objWin> fZeltoWins() { return zx::fZeltoWins(dpy); }

    objWin fFind(const std::function<bool(const QRect&)>& pick)
    {
        for (const objWin& w : fZeltoWins())
            if (pick(w.geom))
                return w;
        return objWin{};
    }

    // ---- screen and input

    QImage fShot()
    {
        XWindowAttributes a;
        XGetWindowAttributes(dpy, root, &a);
        XImage* x = XGetImage(dpy, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        QImage img(a.width, a.height, QImage::Format_RGB32);
        if (x) {
            for (int y = 0; y < a.height; ++y) {
                auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int i = 0; i < a.width; ++i)
                    line[i] = QRgb(XGetPixel(x, i, y)) | 0xff000000u;
            }
            XDestroyImage(x);
        }
        return img;
    }

    static int fCount(const QImage& img, QRgb c)
    {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xffffff) == (c & 0xffffff);
        return n;
    }

    void fSync()
    {
        XSync(dpy, False);
        QThread::msleep(60);
    }

    void fKeyRaw(KeySym ks)
    {
        const KeyCode kc = XKeysymToKeycode(dpy, ks);
        XTestFakeKeyEvent(dpy, kc, True, 0);
        XTestFakeKeyEvent(dpy, kc, False, 0);
    }

    void fKey(KeySym ks, bool ctrl = false, bool shift = false)
    {
        const KeyCode kCtrl = XKeysymToKeycode(dpy, XK_Control_L), kShift = XKeysymToKeycode(dpy, XK_Shift_L);
        if (ctrl)
            XTestFakeKeyEvent(dpy, kCtrl, True, 0);
        if (shift)
            XTestFakeKeyEvent(dpy, kShift, True, 0);
        fKeyRaw(ks);
        if (shift)
            XTestFakeKeyEvent(dpy, kShift, False, 0);
        if (ctrl)
            XTestFakeKeyEvent(dpy, kCtrl, False, 0);
        fSync();
    }

    void fType(const QString& s)
    {
        for (QChar c : s) {
            const KeySym ks = KeySym(c.unicode());
            const KeyCode kc = XKeysymToKeycode(dpy, ks);
            fKey(ks, false, XkbKeycodeToKeysym(dpy, kc, 0, 0) != ks);
        }
    }

    void fClick(QPoint p)
    {
        XTestFakeMotionEvent(dpy, -1, p.x(), p.y(), 0);
        fSync();
        XTestFakeButtonEvent(dpy, 1, True, 0);
        XTestFakeButtonEvent(dpy, 1, False, 0);
        fSync();
    }

    // ---- the watched region, read through shared memory: a copy on the server, no pixels on the wire

    bool fShmMake(const QRect& r)
    {
        fShmFree();
        rWatch = r;
        const int scr = DefaultScreen(dpy);
        xImg = XShmCreateImage(dpy, DefaultVisual(dpy, scr), unsigned(DefaultDepth(dpy, scr)), ZPixmap, nullptr, &shm,
                               unsigned(r.width()), unsigned(r.height()));
        if (!xImg)
            return false;
        shm.shmid = shmget(IPC_PRIVATE, size_t(xImg->bytes_per_line) * size_t(xImg->height), IPC_CREAT | 0600);
        if (shm.shmid < 0)
            return false;
        shm.shmaddr = xImg->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
        shm.readOnly = False;
        const bool ok = XShmAttach(dpy, &shm);
        XSync(dpy, False);
        // Marked for removal now: it goes when both sides have let go, even if this program dies.
        shmctl(shm.shmid, IPC_RMID, nullptr);
        return ok;
    }

    void fShmFree()
    {
        if (!xImg)
            return;
        if (dpy) {
            XShmDetach(dpy, &shm);
            XSync(dpy, False);
        }
        shmdt(shm.shmaddr);
        xImg->data = nullptr;
        XDestroyImage(xImg);
        xImg = nullptr;
    }

    QByteArray fGrab()
    {
        QElapsedTimer t;
        t.start();
        XShmGetImage(dpy, root, xImg, rWatch.x(), rWatch.y(), AllPlanes);
        dPollMs += double(t.nsecsElapsed()) / 1e6;
        ++iPolls;
        return QByteArray(xImg->data, xImg->bytes_per_line * xImg->height);
    }

    // Polls the region until it differs from every image in `from`; returns the ms since t was
    // started, or -1 when nothing came within ms_max. A short pause between polls leaves the X
    // server (which does one thing at a time) free for the program's drawing.
    double fAwait(const QElapsedTimer& t, const QList<QByteArray>& from, int msMax, QByteArray* got = nullptr)
    {
        while (t.elapsed() < msMax) {
            const double before = double(t.nsecsElapsed()) / 1e6;
            XShmGetImage(dpy, root, xImg, rWatch.x(), rWatch.y(), AllPlanes);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            dPollMs += ms - before;
            ++iPolls;
            const size_t n = size_t(xImg->bytes_per_line) * size_t(xImg->height);
            bool differs = true;
            for (const QByteArray& f : from)
                differs = differs && std::memcmp(f.constData(), xImg->data, n) != 0;
            if (differs) {
                if (got)
                    *got = QByteArray(xImg->data, int(n));
                return ms;
            }
            ::usleep(100);
        }
        return -1;
    }

    // ---- the program

    bool fStartZelto(const QString& work)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", tmp.filePath("home"));
        env.insert("XDG_RUNTIME_DIR", tmp.filePath("run"));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORMTHEME");
        zelto.setProcessEnvironment(env);
        zelto.setWorkingDirectory(work);
        zelto.setProcessChannelMode(QProcess::ForwardedChannels);
        fGroup(zelto);
        zelto.start(sBin, {});
        if (!zelto.waitForStarted(5000))
            return false;
        if (!fWait([&] { return fFind([](const QRect& g) { return g.width() >= 1000 && g.height() >= 700; }).id != 0; },
                   15000))
            return false;
        // The logo goes at the clock's third tick.
        QThread::msleep(3600);
        return true;
    }

    // Ctrl+O, the path typed into the picker, Return, and Confirm in the settings choice (whose
    // preselected choice is the file's own settings when it has them).
    bool fOpen(const QString& path)
    {
        fKey(XK_o, true);
        if (!fWait([&] { return fCount(fShot(), 0x0055aa) > 1500; }, 10000, 250)) {
            std::printf("  !! no file picker\n");
            return false;
        }
        QThread::msleep(300);
        fType(path);
        fKey(XK_Return);
        objWin d;
        if (!fWait([&] { return (d = fFind([](const QRect& g) { return g.size() == QSize(300, 170); })).id != 0; },
                   8000)) {
            std::printf("  !! no settings choice\n");
            return false;
        }
        QThread::msleep(300);
        fClick(d.geom.topLeft() + QPoint(300 / 2, 130 + 10));
        if (!fWait([&] { return fCount(fShot(), 0x222222) > 20000; }, 20000, 250)) {
            std::printf("  !! no grid after opening\n");
            return false;
        }
        QThread::msleep(500);
        // A message (a line too wide, a setting not read) would take the keys: none may be up.
        if (fFind([](const QRect& g) { return g.width() < 1000; }).id) {
            std::printf("  !! a message came up after opening\n");
            return false;
        }
        return true;
    }

    // The display's region: what changes between the blank display and a title, above the grid.
    // Measured over a few titles, so that every line's place is in it.
    bool fFindDisplay(int iTitles)
    {
        QImage before = fShot();
        int gridTop = before.height();
        for (int y = 0; y < before.height() && gridTop == before.height(); ++y)
            for (int x = 0; x < before.width(); x += 4)
                if ((before.pixel(x, y) & 0xffffff) == 0x222222) {
                    gridTop = y;
                    break;
                }
        QRect box;
        for (int i = 0; i < 2 * iTitles; ++i) {
            fKey(XK_Down);
            QThread::msleep(400);
            const QImage after = fShot();
            for (int y = 0; y < gridTop - 10; ++y)
                for (int x = 0; x < after.width(); ++x)
                    if (after.pixel(x, y) != before.pixel(x, y))
                        box |= QRect(x, y, 1, 1);
            before = after;
        }
        if (box.width() < 100) {
            std::printf("  !! no title seen on the screen\n");
            return false;
        }
        box = box.adjusted(-4, -4, 4, 4) & QRect(0, 0, before.width(), gridTop - 10);
        if (!fShmMake(box))
            return false;
        // The display is blank after an even number of steps.
        bBlank = fGrab();
        return true;
    }

    // The region stays as it is over ms: nothing changes while no key is sent.
    bool fStill(int ms)
    {
        const QByteArray a = fGrab();
        QThread::msleep(ms);
        return fGrab() == a;
    }

    // From the blank display: title, blank, title, ... ending blank.
    objSeries fAhead()
    {
        objSeries s;
        QThread::msleep(250);
        for (int i = 0; i < iSteps; ++i) {
            for (const bool toBlank : {false, true}) {
                const QByteArray from = fGrab();
                QElapsedTimer t;
                t.start();
                fKeyRaw(XK_Down);
                XFlush(dpy);
                const double ms = fAwait(t, {from}, 2000);
                if (ms < 0)
                    ++s.lost;
                else
                    (toBlank ? s.blank : s.title).push_back(ms);
                // Long enough for the title after the blank to be drawn ahead (tens of ms at most).
                if (!fStill(toBlank ? 250 : 80))
                    ++s.stray;
            }
        }
        return s;
    }

    // From a title: the blank and the next title at once, ending on a title.
    objSeries fNotAhead()
    {
        objSeries s;
        fKey(XK_Down);
        QThread::msleep(250);
        for (int i = 0; i < iSteps; ++i) {
            const QByteArray from = fGrab();
            QElapsedTimer t;
            t.start();
            fKeyRaw(XK_Down);
            fKeyRaw(XK_Down);
            XFlush(dpy);
            QByteArray got;
            double ms = fAwait(t, {from}, 2000, &got);
            if (ms >= 0 && got == bBlank) {
                ++s.blanks;
                ms = fAwait(t, {from, bBlank}, 2000);
            }
            if (ms < 0)
                ++s.lost;
            else
                s.title.push_back(ms);
            if (!fStill(80))
                ++s.stray;
        }
        return s;
    }
};

// ---------------------------------------------------------------- files

QString fLine(QRandomGenerator& rng)
{
    static const char* const words[] = {"the", "night", "was", "long", "and", "we", "waited", "for", "a",
                                        "sign", "that", "never", "came", "she", "said", "nothing", "more",
                                        "about", "it", "until", "morning", "river", "light", "house", "you",
                                        "know", "what", "I", "mean", "there", "is", "no", "way", "back"};
    return QLatin1String(words[rng.bounded(int(std::size(words)))]);
}

// Titles of four lines, each nearly as wide as the reader lets a line be on this screen (it
// measures at the display's font size in points and allows 1.1 times the screen's width), every
// title different.
QByteArray fWide(int n)
{
    const QFontMetrics fm(QFont(QStringLiteral("DejaVu Sans"), 22));
    const int limit = 1918 - 60;
    QRandomGenerator rng(7);
    QByteArray s;
    for (int i = 1; i <= n; ++i) {
        QStringList parts;
        for (int k = 1; k <= 4; ++k) {
            QString t = QString::number(i) + "." + QString::number(k);
            for (;;) {
                const QString next = t + " " + fLine(rng);
                if (fm.horizontalAdvance(next) / 1.1 > limit)
                    break;
                t = next;
            }
            parts << t;
        }
        s += parts.join('\\').toUtf8() + "\n";
    }
    return s;
}

// The built-in settings with the lines' outline, rotation and font set, the display frame across
// the screen's width.
QByteArray fConf(const objStyle& st)
{
    QFile f(QStringLiteral(ZELTO_DEFAULT_CFG));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", ZELTO_DEFAULT_CFG);
    QString s = QString::fromUtf8(f.readAll());
    auto set = [&s](const QString& key, const QString& value) {
        const QRegularExpression re("^" + QRegularExpression::escape(key) + "=[^ ']*", QRegularExpression::MultilineOption);
        if (!s.contains(re))
            qFatal("no key %s in the built-in settings", qPrintable(key));
        s.replace(re, key + "=" + value);
    };
    for (int n = 0; n <= 4; ++n) {
        const QString p = "Row" + QString::number(n);
        set(p + "Outl", QString::number(st.outl));
        set(p + "Rota", QString::number(st.rota));
        set(p + "FontName", QStringLiteral("DejaVu Sans"));
    }
    set(QStringLiteral("Rows-W"), QStringLiteral("-1"));
    return s.toUtf8();
}

bool fWrite(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void fRow(const char* what, const std::vector<double>& v)
{
    std::printf("    %-34s %5zu %9.2f %9.2f %9.2f %9.2f\n", what, v.size(), fMedian(v), fPerc(v, 95),
                v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()),
                v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()));
}

} // namespace

int main(int argc, char** argv)
{
    QStringList wms{"none", "openbox"};
    QStringList styles{"plain", "outline", "rotation", "both"};
    int steps = 100;
    QString bin = QStringLiteral(ZELTO_BIN);
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith("--wm="))
            wms = a.mid(5).split(',');
        else if (a.startsWith("--styles="))
            styles = a.mid(9).split(',');
        else if (a.startsWith("--steps=") && a.mid(8).toInt() > 0)
            steps = a.mid(8).toInt();
        else if (a.startsWith("--zelto=") && a.size() > 8)
            bin = a.mid(8);
        else {
            std::fprintf(stderr, "usage: zelto_keybench [--wm=none,openbox,xfwm4,mutter] "
                                 "[--styles=plain,outline,rotation,both] [--steps=N] [--zelto=PROGRAM]\n");
            return 2;
        }
    }

    // Each figure as soon as it is known, also into a file: a run takes minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    QFile loadavg(QStringLiteral("/proc/loadavg"));
    const QByteArray load = loadavg.open(QIODevice::ReadOnly) ? loadavg.readAll().trimmed() : QByteArray("?");
    loadavg.close();

    // This program only measures text; it needs no screen of its own, and keeps out of the user's folders.
    QTemporaryDir own;
    ::chmod(QFile::encodeName(own.path()).constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    std::printf("zelto_keybench: %s, Xvfb 1920x1080x24, %d steps per series\n", qPrintable(bin), steps);
    std::printf("machine: %ld logical CPUs online; load at start (/proc/loadavg) %s\n", sysconf(_SC_NPROCESSORS_ONLN),
                load.constData());
    std::printf("times in ms from the XTest key (sent and flushed) to the first poll that sees the display's\n"
                "region changed on the X server (XShmGetImage of the root window, 0.1 ms pause between polls)\n");

    const int titles = 2 * steps + 4 + 20;
    const QByteArray wide = fWide(titles);
    int failures = 0;
    for (const QString& wmName : wms) {
        objBench b;
        b.iSteps = steps;
        b.sBin = bin;
        b.sWm = wmName;
        for (const char* d : {"home", "run", "work"})
            QDir().mkpath(b.tmp.filePath(d));
        ::chmod(QFile::encodeName(b.tmp.filePath("run")).constData(), 0700);
        std::printf("\nwindow manager: %s\n", qPrintable(wmName));
        if (!b.fServStart() || !b.fWmStart()) {
            std::printf("  !! the X server or the window manager did not start\n");
            ++failures;
            continue;
        }
        std::printf("    %-34s %5s %9s %9s %9s %9s\n", "step", "n", "median", "p95", "min", "max");
        for (const QString& styleName : styles) {
            const objStyle* st = nullptr;
            for (const objStyle& k : kStyles)
                if (styleName == k.name)
                    st = &k;
            if (!st) {
                std::fprintf(stderr, "no styling %s\n", qPrintable(styleName));
                return 2;
            }
            const QString dir = b.tmp.filePath("work/" + styleName);
            if (!fWrite(dir + "/show.txt", wide) || !fWrite(dir + "/show.cfg", fConf(*st)))
                qFatal("cannot write the title file");
            std::printf("  %s (outline %d, rotation %.1f)\n", st->name, st->outl, st->rota);
            b.dPollMs = 0;
            b.iPolls = 0;
            if (!b.fStartZelto(b.tmp.filePath("work")) || !b.fOpen(dir + "/show.txt") || !b.fFindDisplay(3)) {
                std::printf("  !! could not bring the program to its first title\n");
                ++failures;
                fStop(b.zelto);
                b.fShmFree();
                continue;
            }
            const objSeries ahead = b.fAhead();
            const objSeries spot = b.fNotAhead();
            fRow("title, drawn ahead (after a pause)", ahead.title);
            fRow("blank, after a title", ahead.blank);
            fRow("title, not ahead (2 Downs at once)", spot.title);
            std::printf("    (region %dx%d+%d+%d, %.3f ms per poll; lost %d, stray changes %d, blank seen between "
                        "the two Downs %d of %d)\n",
                        b.rWatch.width(), b.rWatch.height(), b.rWatch.x(), b.rWatch.y(),
                        b.iPolls ? b.dPollMs / double(b.iPolls) : 0.0, ahead.lost + spot.lost, ahead.stray + spot.stray,
                        spot.blanks, steps);
            if (b.zelto.state() == QProcess::NotRunning) {
                std::printf("  !! the program ended during the series\n");
                ++failures;
            }
            fStop(b.zelto);
            b.fShmFree();
        }
        b.fDown();
    }
    return failures ? 1 : 0;
}
