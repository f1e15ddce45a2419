// The real program on a real X server: a fresh Xvfb, no window manager or one of openbox, xfwm4
// and mutter (ZELTO_WM), real input through XTest, and the checks made on the X server itself:
// which window is in front, which one has the keyboard, what the screen shows.
// The offscreen platform of the other suites has no window manager and no real input, so it
// cannot see a dialog hidden under the frame or a field that never gets the keys.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "zelto_xdesk.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/keysym.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zx;

class TestDesktop : public QObject {
    Q_OBJECT

    QString sWm;
    QTemporaryDir tmp;
    QString sShots;
    QProcess xvfb, nest, wm, zelto;
    bool bTwo = false;
    bool bVenue = false; // of the two monitors the second is a smaller projector's
    Display* dpy = nullptr;
    Window root = 0;
    int iShot = 0;

    // ---------------------------------------------------------------- the X server

    // Starts an X server that picks a free display number itself and writes it out once it takes
    // clients; returns that display, or "" on failure.
    QByteArray fServOne(QProcess& p, const QString& prog, const QStringList& args)
    {
        return zx::fServOne(p, prog, args);
    }

    // One screen of 1920 x 1080, or (two) a desktop of two such monitors side by side: a nested
    // server with Xinerama on a server large enough to hold it. (Xvfb has no way to show two
    // monitors side by side: its Xinerama lays screens on top of each other, and it ignores monitors
    // set with RandR.)
    bool fServStart(bool two)
    {
        const char* host = bVenue ? "3200x1080x24" : two ? "3840x1080x24" : "1920x1080x24";
        QByteArray d = fServOne(xvfb, "Xvfb", {"-screen", "0", host, "-nolisten", "tcp", "-noreset"});
        if (d.isEmpty())
            return false;
        if (two) {
            qputenv("DISPLAY", d);
            d = fServOne(nest, "Xephyr", {"+xinerama", "-extension", "RANDR", "-screen", "1920x1080", "-screen",
                                          bVenue ? "1280x720" : "1920x1080", "-nolisten", "tcp", "-noreset"});
            if (d.isEmpty())
                return false;
        }
        dpy = zx::fOpen(d);
        if (!dpy)
            return false;
        root = DefaultRootWindow(dpy);
        return true;
    }

    bool fWmStart()
    {
        wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        return zx::fWmStart(wm, sWm, dpy, tmp.filePath("home"), tmp.filePath("run"));
    }

    QByteArray fProp(Window w, Atom a, Atom type = AnyPropertyType) { return zx::fProp(dpy, w, a, type); }

    // ---------------------------------------------------------------- windows

    QList<Window> fKids(Window w) { return zx::fKids(dpy, w); }

    Window fParent(Window w)
    {
        Window r = 0, p = 0, *k = nullptr;
        unsigned int n = 0;
        if (XQueryTree(dpy, w, &r, &p, &k, &n) && k)
            XFree(k);
        return p;
    }

    // The window's ancestor among the root's children: what the stacking order is made of.
    Window fTop(Window w)
    {
        while (w && fParent(w) != root && fParent(w))
            w = fParent(w);
        return w;
    }

    bool fViewable(Window w)
    {
        XWindowAttributes a;
        return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
    }

    QRect fGeom(Window w)
    {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, w, &a))
            return QRect();
        int x = 0, y = 0;
        Window c = 0;
        XTranslateCoordinates(dpy, w, root, 0, 0, &x, &y, &c);
        return QRect(x, y, a.width, a.height);
    }

    // The window's _NET_WM_BYPASS_COMPOSITOR, -1 when it has none.
    long fBypass(Window w)
    {
        const QByteArray v = fProp(w, XInternAtom(dpy, "_NET_WM_BYPASS_COMPOSITOR", False), XA_CARDINAL);
        return v.size() >= int(sizeof(long)) ? *reinterpret_cast<const long*>(v.constData()) : -1;
    }

    // The window reaches the screen as drawn: no client (a compositing manager) has its top-level
    // window redirected into a picture of its own. Naming that picture fails with BadMatch then.
    static int gXErr;
    static int fXErrKeep(Display*, XErrorEvent* e)
    {
        gXErr = e->error_code;
        return 0;
    }
    bool fDirect(Window w)
    {
        const Window t = fTop(w);
        XSync(dpy, False);
        gXErr = 0;
        XErrorHandler before = XSetErrorHandler(fXErrKeep);
        const Pixmap p = XCompositeNameWindowPixmap(dpy, t);
        XSync(dpy, False);
        const bool named = gXErr == 0;
        if (named)
            XFreePixmap(dpy, p);
        XSync(dpy, False);
        XSetErrorHandler(before);
        return !named;
    }

    QList<objWin> fZeltoWins() { return zx::fZeltoWins(dpy); }

    objWin fFram()
    {
        for (const objWin& w : fZeltoWins())
            if (w.geom.width() >= 1000 && w.geom.height() >= 700)
                return w;
        return objWin{};
    }

    // A viewable program window of this size, other than the frame.
    objWin fDial(QSize s)
    {
        for (const objWin& w : fZeltoWins())
            if (w.geom.size() == s)
                return w;
        return objWin{};
    }

    // Any program window that is not the frame (a dialog or a question).
    objWin fAnyDial()
    {
        for (const objWin& w : fZeltoWins())
            if (w.geom.width() < 1000)
                return w;
        return objWin{};
    }

    bool fAbove(Window a, Window b)
    {
        const QList<Window> s = fKids(root);
        return s.indexOf(fTop(a)) > s.indexOf(fTop(b));
    }

    // The keyboard is in w: the focus window is w, inside it, or its window manager frame.
    bool fFocusIn(Window w)
    {
        Window f = 0;
        int rev = 0;
        XGetInputFocus(dpy, &f, &rev);
        if (f == None || f == PointerRoot)
            return false;
        for (Window x = f; x && x != root; x = fParent(x))
            if (x == w)
                return true;
        return fTop(f) == fTop(w);
    }

    QString fFocusName()
    {
        Window f = 0;
        int rev = 0;
        XGetInputFocus(dpy, &f, &rev);
        return QString("0x%1").arg(f, 0, 16);
    }

    // ---------------------------------------------------------------- screen and input

    // The screen as the audience sees it (of = 0), or what one window holds itself, which under a
    // compositing manager may differ from what the screen shows.
    QImage fShot(const QString& name, bool save = true, Window of = 0)
    {
        XWindowAttributes a;
        XGetWindowAttributes(dpy, of ? of : root, &a);
        XImage* x = XGetImage(dpy, of ? of : root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        QImage img(a.width, a.height, QImage::Format_RGB32);
        if (x) {
            // A 24-bit screen comes as 32-bit pixels in the server's byte order, which is ours here.
            const bool direct = x->bits_per_pixel == 32 && x->byte_order == LSBFirst;
            for (int y = 0; y < a.height; ++y) {
                auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
                if (direct)
                    memcpy(line, x->data + y * x->bytes_per_line, size_t(a.width) * 4);
                for (int i = 0; i < a.width; ++i)
                    line[i] = (direct ? line[i] : QRgb(XGetPixel(x, i, y))) | 0xff000000u;
            }
            XDestroyImage(x);
        }
        if (save)
            img.save(QString("%1/%2-%3-%4.png").arg(sShots, sWm).arg(++iShot, 2, 10, QChar('0')).arg(name));
        return img;
    }

    // A screenshot once the screen has settled (a compositing window manager animates a window
    // that comes up).
    QImage fShotStill(const QString& name)
    {
        QImage a = fShot(name, false);
        for (int i = 0; i < 20; ++i) {
            QThread::msleep(200);
            QImage b = fShot(name, false);
            if (b == a)
                break;
            a = b;
        }
        return fShot(name);
    }

    static int fCount(const QImage& img, QRgb c, QRect r = QRect())
    {
        if (r.isNull())
            r = img.rect();
        r &= img.rect();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += (img.pixel(x, y) & 0xffffff) == (c & 0xffffff);
        return n;
    }

    void fSync()
    {
        XSync(dpy, False);
        QThread::msleep(60);
    }

    void fKey(KeySym ks, bool ctrl = false, bool shift = false)
    {
        const KeyCode kc = XKeysymToKeycode(dpy, ks);
        const KeyCode kCtrl = XKeysymToKeycode(dpy, XK_Control_L), kShift = XKeysymToKeycode(dpy, XK_Shift_L);
        if (ctrl)
            XTestFakeKeyEvent(dpy, kCtrl, True, 0);
        if (shift)
            XTestFakeKeyEvent(dpy, kShift, True, 0);
        XTestFakeKeyEvent(dpy, kc, True, 0);
        XTestFakeKeyEvent(dpy, kc, False, 0);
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
            const bool shift = XkbKeycodeToKeysym(dpy, kc, 0, 0) != ks;
            fKey(ks, false, shift);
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

    void fDrag(QPoint a, QPoint b)
    {
        XTestFakeMotionEvent(dpy, -1, a.x(), a.y(), 0);
        fSync();
        XTestFakeButtonEvent(dpy, 1, True, 0);
        fSync();
        for (int i = 1; i <= 40; ++i) {
            const QPoint p = a + (b - a) * i / 40;
            XTestFakeMotionEvent(dpy, -1, p.x(), p.y(), 0);
            XSync(dpy, False);
            QThread::msleep(15);
        }
        XTestFakeButtonEvent(dpy, 1, False, 0);
        fSync();
    }

    // ---------------------------------------------------------------- the program

    void fWrite(const QString& rel, const QByteArray& bytes)
    {
        const QString p = tmp.filePath("work/" + rel);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A panel along the bottom edge, 40 px high, red, reserving its strip as task bars do.
    Window fDock(int iW, int iH)
    {
        const int h = 40;
        Window d = XCreateSimpleWindow(dpy, root, 0, iH - h, iW, h, 0, 0, 0xff0000);
        const Atom type = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False);
        const Atom dock = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_DOCK", False);
        XChangeProperty(dpy, d, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
        const long strut[12] = {0, 0, 0, h, 0, 0, 0, 0, 0, 0, 0, iW - 1};
        XChangeProperty(dpy, d, XInternAtom(dpy, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(strut), 12);
        XChangeProperty(dpy, d, XInternAtom(dpy, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(strut), 4);
        XMapWindow(dpy, d);
        XSync(dpy, False);
        fWait([&] { return fViewable(d); }, 5000);
        QThread::msleep(300);
        return d;
    }

    // The frame hides the panel: above it in the stacking order, and no red on the screen.
    bool fOverDock(Window dock, const QImage& img)
    {
        return fAbove(fFram().id, dock) && fCount(img, 0xff0000) == 0;
    }

    bool fStartZelto(const QStringList& lArgs = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", tmp.filePath("home"));
        env.insert("XDG_RUNTIME_DIR", tmp.filePath("run"));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORMTHEME");
        zelto.setProcessEnvironment(env);
        zelto.setWorkingDirectory(tmp.filePath("work"));
        zelto.setProcessChannelMode(QProcess::ForwardedChannels);
        fGroup(zelto);
        zelto.start(ZELTO_BIN, lArgs);
        if (!zelto.waitForStarted(5000))
            return false;
        // The frame is up; the logo goes at the clock's third tick.
        if (!fWait([&] { return fFram().id != 0; }, 15000)) {
            fShot("no-frame");
            std::function<void(Window, int)> walk = [&](Window w, int depth) {
                XClassHint h;
                if (XGetClassHint(dpy, w, &h)) {
                    const QRect r = fGeom(w);
                    qWarning("%*s0x%lx %s %dx%d+%d+%d viewable %d", depth, "", w, h.res_class, r.width(), r.height(),
                             r.x(), r.y(), fViewable(w));
                    XFree(h.res_name);
                    XFree(h.res_class);
                }
                for (Window k : fKids(w))
                    walk(k, depth + 1);
            };
            walk(root, 0);
            return false;
        }
        QThread::msleep(3600);
        return true;
    }

    // Ctrl+Q with nothing left to ask: the quit dialog comes up, Confirm is clicked, and the
    // program ends with status 0.
    bool fQuit(const QString& name)
    {
        fKey(XK_q, true);
        const objWin q = fDialUp(name, [&] { return fDial(QSize(300, 150)); });
        if (!q.id)
            return false;
        fClick(q.geom.topLeft() + QPoint(300 / 2 - 77 + 35, 110 + 10));
        if (!zelto.waitForFinished(8000)) {
            qWarning("%s: the program did not end", qPrintable(name));
            return false;
        }
        return zelto.exitStatus() == QProcess::NormalExit && zelto.exitCode() == 0;
    }

    // A dialog has come up in front of the frame with the keyboard; its screenshot is taken.
    objWin fDialUp(const QString& what, std::function<objWin()> find)
    {
        objWin d;
        const bool up = fWait([&] { d = find(); return d.id != 0 && fFocusIn(d.id); }, 8000);
        const objWin fr = fFram();
        if (!up) {
            fShot(what + "-missing");
            qWarning("%s: up %d, focus %s", qPrintable(what), d.id != 0, qPrintable(fFocusName()));
            return objWin{};
        }
        if (!fAbove(d.id, fr.id)) {
            qWarning("%s is not in front of the frame", qPrintable(what));
            return objWin{};
        }
        return d;
    }

    // The file picker is on screen (its blue frame and title bar), ready for typing.
    bool fPickerUp(const QString& name)
    {
        const bool up = fWait([&] { return fCount(fShot(name, false), 0x0055aa) > 1500; }, 10000, 250);
        QThread::msleep(300);
        return up;
    }

    // Keeps what the screen and the frame itself show when the grid did not come; always false.
    bool fNoGrid()
    {
        fShot("no-grid");
        const QImage own = fShot("no-grid-frame-itself", true, fFram().id);
        qWarning("the frame itself holds %d grid pixels", fCount(own, 0x222222));
        XTestFakeRelativeMotionEvent(dpy, 1, 0, 0);
        fSync();
        QThread::msleep(500);
        qWarning("after a pointer nudge the screen holds %d grid pixels", fCount(fShot("no-grid-nudged"), 0x222222));
        return false;
    }

    bool fGone(Window w)
    {
        return fWait([&] {
            for (const objWin& z : fZeltoWins())
                if (z.id == w)
                    return false;
            return true;
        }, 5000);
    }

    bool fFramFocus()
    {
        return fWait([&] { return fFocusIn(fFram().id); }, 5000);
    }

    // The settings choice that opening a title file shows: in front with the keyboard; Confirm,
    // clicked with the mouse, closes it.
    bool fChoice(const QString& name)
    {
        const objWin d = fDialUp(name, [&] { return fDial(QSize(300, 170)); });
        if (!d.id)
            return false;
        fShotStill(name);
        fClick(d.geom.topLeft() + QPoint(300 / 2 - 35 + 35, 130 + 10));
        if (!fGone(d.id)) {
            qWarning("%s stayed open", qPrintable(name));
            return false;
        }
        return true;
    }

    // One of the grid's small dialogs (go to, find), opened with Ctrl+key: it comes up in front
    // with the keyboard, takes the text typed and Return, and the frame has the keyboard again.
    bool fSmall(KeySym key, QSize size, const QString& name, const QString& typed)
    {
        fKey(key, true);
        const objWin d = fDialUp(name, [&] { return fDial(size); });
        if (!d.id)
            return false;
        fType(typed);
        fShotStill(name);
        fKey(XK_Return);
        if (!fGone(d.id)) {
            qWarning("%s stayed open", qPrintable(name));
            return false;
        }
        if (!fFramFocus()) {
            qWarning("after %s the keyboard is at %s", qPrintable(name), qPrintable(fFocusName()));
            return false;
        }
        return true;
    }

    // A panel drawn inside the frame (the settings window, a picker): its 1 px blue border, found
    // as a run of border pixels at least iMinW long on its top and bottom rows.
    // The red test panel (fDock) shows below the work area, outside the frame: red, or red under
    // the shadow that a compositing manager casts from the frame. xfwm4 and mutter keep it at the
    // bottom edge; openbox moves a panel of this test's making to the middle of the screen, behind
    // the frame, and there is nothing to see.
    // What is wrong with the panel's place, or nothing.
    QString fPanelFree(const QImage& img, Window dock, const QRect& work)
    {
        const QRect free = fGeom(dock).intersected(QRect(0, work.bottom() + 1, 1920, 1080 - work.height()));
        if (free.isEmpty())
            return sWm == "xfwm4" || sWm == "mutter" ? QStringLiteral("the panel is not at the bottom edge") : QString();
        int red = 0;
        for (int y = free.top(); y <= free.bottom(); ++y)
            for (int x = free.left(); x <= free.right(); ++x) {
                const QRgb c = img.pixel(x, y);
                red += qRed(c) > 100 && qGreen(c) < 40 && qBlue(c) < 40;
            }
        if (red <= free.width() * free.height() * 3 / 4)
            return QString("the panel is covered: %1 red in %2x%3").arg(red).arg(free.width()).arg(free.height());
        return QString();
    }

    static QRect fPanel(const QImage& img, int iMinW)
    {
        QRect box;
        for (int y = 0; y < img.height(); ++y) {
            int run = 0;
            for (int x = 0; x <= img.width(); ++x) {
                if (x < img.width() && (img.pixel(x, y) & 0xffffff) == 0x0055aa) {
                    ++run;
                    continue;
                }
                if (run >= iMinW) {
                    // The rounded corners leave the run a few pixels short of the panel's width.
                    const QRect row(x - run - 3, y, run + 6, 1);
                    box = box.isNull() ? row : box | row;
                }
                run = 0;
            }
        }
        return box;
    }

    // The top-left pixel of colour c inside r, scanning row by row.
    static QPoint fFirst(const QImage& img, QRgb c, QRect r)
    {
        r &= img.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if ((img.pixel(x, y) & 0xffffff) == (c & 0xffffff))
                    return QPoint(x, y);
        return QPoint(-1, -1);
    }

    // Opens a title file of the working folder through the picker, typed as a full path; the
    // settings choice that follows is answered by `answer` (the mouse on Confirm when none is
    // given). Returns the grid frame's area on the screen, empty when the grid did not come.
    QRect fOpen(const QString& rel, const QString& name, std::function<bool()> answer = {})
    {
        fKey(XK_o, true);
        if (!fPickerUp(name + "-picker")) {
            qWarning("%s: no picker on screen", qPrintable(name));
            return QRect();
        }
        fType(tmp.filePath("work/" + rel));
        fKey(XK_Return);
        if (!(answer ? answer() : fChoice(name + "-choice")))
            return QRect();
        if (!fWait([&] { return fCount(fShot(name + "-grid-wait", false), 0x222222) > 20000; }, 20000, 250)) {
            fNoGrid();
            return QRect();
        }
        const QImage img = fShotStill(name + "-grid");
        QRect g;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                if ((img.pixel(x, y) & 0xffffff) == 0x222222)
                    g |= QRect(x, y, 1, 1);
        return g;
    }

    // White pixels of the display above the grid frame g, once the screen has settled.
    int fTitle(const QRect& g, const QString& name)
    {
        QThread::msleep(200);
        return fCount(fShotStill(name), 0xffffff, QRect(0, 0, 1920, g.top() - 10));
    }

    // Whether a key pressed now steps the show: the display changes by more than a few pixels.
    bool fSteps(const QRect& g, KeySym ks, const QString& name)
    {
        const int before = fTitle(g, name + "-before");
        fKey(ks);
        const int after = fTitle(g, name);
        if (qAbs(after - before) > 50)
            return true;
        qWarning("%s: white pixels %d, then %d", qPrintable(name), before, after);
        return false;
    }

    // Pixels of r that differ between two screenshots.
    static int fDiff(const QImage& a, const QImage& b, QRect r)
    {
        r &= a.rect() & b.rect();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }

    // The top-left corner of the settings window's pages on the screen, found by the Display
    // page's screen group at (595, 30) of the page; (-1, -1) when there is none.
    static QPoint fPage(const QImage& img, const QRect& sw)
    {
        for (int y = sw.top() + 32; y < sw.bottom(); ++y) {
            int run = 0;
            for (int x = sw.left() + 500; x <= sw.right(); ++x) {
                if ((img.pixel(x, y) & 0xffffff) == 0x222222) {
                    ++run;
                    continue;
                }
                if (run >= 80 && run <= 85)
                    return QPoint(x - 85 + (85 - run) / 2, y - 1) - QPoint(595, 30);
                run = 0;
            }
        }
        return QPoint(-1, -1);
    }

private slots:
    void initTestCase()
    {
        sWm = qEnvironmentVariable("ZELTO_WM", "none");
        QVERIFY(tmp.isValid());
        sShots = QString(ZELTO_SHOTS);
        QDir().mkpath(sShots);
        for (const char* d : {"home", "run", "work"})
            QVERIFY(QDir().mkpath(tmp.filePath(d)));
        ::chmod(QFile::encodeName(tmp.filePath("run")).constData(), 0700);
        bVenue = qEnvironmentVariable("ZELTO_SCREENS") == "venue";
        bTwo = bVenue || qEnvironmentVariable("ZELTO_SCREENS") == "2";
        QVERIFY2(fServStart(bTwo), "no X server");
        QVERIFY2(fWmStart(), qPrintable("window manager did not start: " + sWm));
    }

    void cleanupTestCase()
    {
        const bool bZelto = fStop(zelto);
        if (dpy)
            XCloseDisplay(dpy);
        dpy = nullptr;
        const bool bWm = fStop(wm);
        const bool bNest = fStop(nest);
        const bool bXvfb = fStop(xvfb);
        // Nothing started here is left running.
        QVERIFY(bZelto && bWm && bNest && bXvfb);
    }

    void show()
    {
        if (bTwo)
            QSKIP("the two-monitor desktop runs twoScreens only");
        QByteArray show;
        for (int i = 1; i <= 30; ++i)
            show += (i == 17 ? QByteArray("A banana on stage") : "Title number " + QByteArray::number(i))
                + "\\second line " + QByteArray::number(i) + "\n";
        fWrite("films/show.txt", show);
        // A SubRip file whose second block has no timecode: a problem to report.
        fWrite("faulty.srt", "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\nno time here\nTwo\n\n");
        const Window dock = fDock(1920, 1080);
        QVERIFY(fStartZelto());

        // The frame covers the desktop, without decoration, and has the keyboard.
        const objWin fr = fFram();
        QCOMPARE(fr.geom, QRect(0, 0, 1920, 1080));
        QVERIFY2(fFramFocus(), qPrintable(fFocusName()));
        if (sWm != "none") {
            const QByteArray st = fProp(fr.id, XInternAtom(dpy, "_NET_WM_STATE", False), XA_ATOM);
            const Atom full = XInternAtom(dpy, "_NET_WM_STATE_FULLSCREEN", False);
            bool isFull = false;
            for (int i = 0; i + int(sizeof(long)) <= st.size(); i += int(sizeof(long)))
                isFull = isFull || Atom(*reinterpret_cast<const long*>(st.constData() + i)) == full;
            QVERIFY(isFull);
        }
        QVERIFY2(fOverDock(dock, fShotStill("start")), "a panel shows over the frame");
        // Each title reaches the screen as drawn, not a composited frame later: the frame asks
        // for that, and a compositing manager (mutter) does so.
        QCOMPARE(fBypass(fr.id), 1L);
        QVERIFY2(fWait([&] { return fDirect(fr.id); }, 30000, 250), "the frame reaches the screen composited");

        // Quit dialog: in front, with the keys; Escape closes it and the frame has them back.
        fKey(XK_q, true);
        objWin q = fDialUp("quit", [&] { return fDial(QSize(300, 150)); });
        QVERIFY(q.id);
        QImage img = fShotStill("quit-dialog");
        QCOMPARE(img.pixel(q.geom.center().x(), q.geom.top()) & 0xffffff, 0x0055aau);
        QVERIFY(fCount(img, 0x0055aa, q.geom) > 500);
        QVERIFY2(fOverDock(dock, img), "a panel shows over the frame while the quit dialog is open");
        fKey(XK_Escape);
        QVERIFY(fGone(q.id));
        QVERIFY2(fFramFocus(), qPrintable(fFocusName()));
        QVERIFY2(fWait([&] { return fDirect(fr.id); }, 5000, 250), "after the dialog the frame reaches the screen composited");

        // A faulty file typed into the picker, relative to the folder shown; the problem message
        // stands in front, and Return closes it.
        fKey(XK_o, true);
        QVERIFY2(fPickerUp("file-picker"), "no picker on screen");
        img = fShotStill("file-picker");
        QVERIFY2(fOverDock(dock, img), "a panel shows over the frame while the picker is open");
        fType("faulty.srt");
        fKey(XK_Return);
        QVERIFY(fChoice("settings-choice"));
        objWin m = fDialUp("problem message", [&] { return fAnyDial(); });
        QVERIFY(m.id);
        img = fShotStill("problem-message");
        QVERIFY(fCount(img, 0x33ff33, m.geom) > m.geom.width() * m.geom.height() / 3);
        QVERIFY2(fOverDock(dock, img), "a panel shows over the frame while the problem message is open");
        fKey(XK_Return);
        QVERIFY(fGone(m.id));
        QVERIFY2(fFramFocus(), qPrintable(fFocusName()));

        // Another file: the question before leaving this one (Yes is left of the focused No).
        fKey(XK_o, true);
        objWin ask = fDialUp("leave question", [&] { return fAnyDial(); });
        QVERIFY(ask.id);
        fKey(XK_Tab, false, true);
        fKey(XK_Return);
        QVERIFY(fGone(ask.id));
        QVERIFY2(fPickerUp("file-picker-2"), "no picker on screen");
        fType(tmp.filePath("work/films/show.txt"));
        fKey(XK_Return);
        QVERIFY(fChoice("settings-choice-2"));
        QVERIFY2(fWait([&] { return fCount(fShot("grid-wait", false), 0x222222) > 20000; }, 20000, 250) || fNoGrid(),
                 "no grid after opening");
        img = fShotStill("grid");

        // A click into the grid, then keypad "/" flags that row.
        QRect g;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                if ((img.pixel(x, y) & 0xffffff) == 0x222222)
                    g |= QRect(x, y, 1, 1);
        QVERIFY(g.height() > 60);
        fClick(QPoint(g.left() + g.width() / 3, g.top() + g.height() * 55 / 100));
        fKey(XK_KP_Divide);

        // Go to takes "9" and Return; keypad "/" flags row 9.
        QVERIFY(fSmall(XK_g, QSize(145, 65), "goto", "9"));
        fKey(XK_KP_Divide);

        // Find takes typed text; keypad "/" flags the row found.
        QVERIFY(fSmall(XK_f, QSize(195, 65), "find", "banana"));
        fKey(XK_KP_Divide);

        // The show steps with Down: the display goes blank and shows the next title in turn.
        const QRect out(0, 0, 1920, g.top() - 10); // above the grid frame
        const int w0 = fCount(fShotStill("before-down"), 0xffffff, out);
        fKey(XK_Down);
        QThread::msleep(300);
        const int w1 = fCount(fShotStill("down-1"), 0xffffff, out);
        fKey(XK_Down);
        QThread::msleep(300);
        const int w2 = fCount(fShotStill("down-2"), 0xffffff, out);
        QVERIFY2(qAbs(w1 - w0) > 50 && qAbs(w2 - w1) > 50 && (w1 - w0 > 0) != (w2 - w1 > 0),
                 qPrintable(QString("white pixels %1, %2, %3").arg(w0).arg(w1).arg(w2)));

        // The edit dialog takes typing: go to title 5, edit it, Return.
        QVERIFY(fSmall(XK_g, QSize(145, 65), "goto-5", "5"));
        fKey(XK_e, true);
        objWin ed = fDialUp("edit", [&] { return fAnyDial(); });
        QVERIFY(ed.id);
        QCOMPARE(ed.geom.height(), 65);
        // The title comes up selected, as a dialog's first field does; End goes behind it.
        fKey(XK_End);
        fType(" more");
        fShotStill("edit");
        fKey(XK_Return);
        QVERIFY(fGone(ed.id));
        QVERIFY2(fFramFocus(), qPrintable(fFocusName()));

        // Quit: first the question about the edited titles (Return keeps the focused No), then
        // the quit dialog, answered with the mouse on Confirm. The log beside the file holds the
        // three flags and the edit.
        fKey(XK_q, true);
        ask = fDialUp("unsaved question", [&] { return fAnyDial(); });
        QVERIFY(ask.id);
        QVERIFY(ask.geom.size() != QSize(300, 150));
        fShotStill("unsaved-question");
        fKey(XK_Return);
        QVERIFY(fGone(ask.id));
        q = fDialUp("quit again", [&] { return fDial(QSize(300, 150)); });
        QVERIFY(q.id);
        fClick(q.geom.topLeft() + QPoint(300 / 2 - 77 + 35, 110 + 10));
        QVERIFY(zelto.waitForFinished(8000));
        QCOMPARE(zelto.exitCode(), 0);
        QFile log(tmp.filePath("work/films/show.log"));
        QVERIFY2(log.open(QIODevice::ReadOnly), "no log");
        const QString sLog = QString::fromUtf8(log.readAll());
        QVERIFY2(sLog.contains("[Flag] Row 9 Col 1 : Text [Title number 9...]"), qPrintable(sLog));
        QVERIFY2(sLog.contains("[Flag] Row 17 Col 1 : Text [A banana on stage...]"), qPrintable(sLog));
        QCOMPARE(sLog.count("[Flag]"), 3);
        QVERIFY2(sLog.contains("[Edit] Row 5 Col 1 : [Title number 5]? [Title number 5 more]"), qPrintable(sLog));
    }

    // `zelto FILE`, as a file manager starts it: once the logo has gone, the settings choice
    // comes up in front with the keyboard, the grid shows the file's titles and Down puts the
    // first one on the display. The file is named relative to the working folder.
    void fileArgument()
    {
        if (bTwo)
            QSKIP("the two-monitor desktop runs twoScreens only");
        QByteArray show;
        for (int i = 1; i <= 12; ++i)
            show += "Opened from the command line " + QByteArray::number(i) + "\n";
        fWrite("my films/first night.txt", show);
        QVERIFY(fStartZelto({"my films/first night.txt"}));
        QVERIFY(fChoice("arg-settings-choice"));
        QVERIFY2(fWait([&] { return fCount(fShot("arg-grid-wait", false), 0x222222) > 20000; }, 20000, 250) || fNoGrid(),
                 "no grid after the start");
        QImage img = fShotStill("arg-grid");
        int top = img.height();
        for (int y = 0; y < img.height() && top == img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 4)
                if ((img.pixel(x, y) & 0xffffff) == 0x222222) {
                    top = y;
                    break;
                }
        const QRect out(0, 0, 1920, top - 10); // above the grid frame
        const int w0 = fCount(img, 0xffffff, out);
        fKey(XK_Down);
        QThread::msleep(300);
        const int w1 = fCount(fShotStill("arg-down"), 0xffffff, out);
        QVERIFY2(w1 - w0 > 500, qPrintable(QString("white pixels %1, then %2").arg(w0).arg(w1)));
        QVERIFY2(fFramFocus(), qPrintable(fFocusName()));
        QVERIFY(fQuit("arg-quit"));
    }

    // A SubRip file on its timer, with real keys and a real mouse: while the clock runs in the
    // blank after a title, a row flagged with the mouse, gone to and found stays chosen in the
    // grid and the display stays blank for the timer; Down then shows the title after the one the
    // timer ended.
    void timerGrid()
    {
        if (bTwo)
            QSKIP("the two-monitor desktop runs twoScreens only");
        // Title 1 lasts a second; the titles after it come minutes later and are much wider.
        QByteArray srt = "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n";
        for (int i = 2; i <= 12; ++i)
            srt += QByteArray::number(i) + "\n00:" + QByteArray::number(10 + i) + ":00,000 --> 00:"
                + QByteArray::number(10 + i) + ":30,000\nA far wider title, number " + QByteArray::number(i) + "\n\n";
        fWrite("timer.srt", srt);
        QVERIFY(fStartZelto({"timer.srt"}));
        QVERIFY(fChoice("timer-settings-choice"));
        QVERIFY2(fWait([&] { return fCount(fShot("timer-grid-wait", false), 0x222222) > 20000; }, 20000, 250) || fNoGrid(),
                 "no grid after the start");
        QImage img = fShotStill("timer-grid");
        const QRect frame = fPanel(img, 400);
        QVERIFY(frame.height() > 100);
        const QRect out(0, 0, 1920, frame.top() - 10); // above the grid frame: the display
        const int blank = fCount(img, 0xffffff, out);

        // Space starts the clock at title 1, which comes at once and goes a second later.
        fKey(XK_space);
        int one = 0;
        QVERIFY2(fWait([&] { one = fCount(fShot("timer-one-wait", false), 0xffffff, out); return one > blank + 40; }, 5000, 50),
                 "no title on the display");
        QVERIFY2(fWait([&] { return fCount(fShot("timer-one-gone", false), 0xffffff, out) == blank; }, 5000, 50),
                 "title 1 stayed on the display");
        img = fShotStill("timer-blank");
        // The current row, title 1, in the selection colour inside the frame, below its title bar
        // and left of its buttons: the rows of the screen with many such pixels. Its first cell,
        // the flag column (20 px), is the first run of them that long.
        const QRect inner = frame.adjusted(3, 31, -80, -3);
        QRect band;
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            int run = 0, all = 0, first = -1;
            for (int x = inner.left(); x <= inner.right() + 1; ++x) {
                if (x <= inner.right() && (img.pixel(x, y) & 0xffffff) == 0x0055aa) {
                    ++run;
                    ++all;
                    continue;
                }
                if (first < 0 && run >= 15)
                    first = x - run;
                run = 0;
            }
            if (all > 100 && first >= 0)
                band |= QRect(first, y, 20, 1);
        }
        QVERIFY2(band.height() >= 15 && band.height() <= 21, qPrintable(QString("band %1 px high").arg(band.height())));
        auto stillBlank = [&](const QString& name) {
            const int now = fCount(fShotStill(name), 0xffffff, out);
            return now == blank ? QString() : QString("%1: %2 white pixels, the blank display %3").arg(name).arg(now).arg(blank);
        };

        // The flag column of row 3 (two rows below title 1), clicked: the row is flagged and chosen
        // in the grid, and the display stays blank.
        fClick(QPoint(band.left() + 10, band.top() + 2 * 18 + band.height() / 2));
        QString bad = stillBlank("timer-flag-click");
        QVERIFY2(bad.isEmpty(), qPrintable(bad));
        // Go to title 5 and find "number 7", each a row chosen in the grid only.
        QVERIFY(fSmall(XK_g, QSize(145, 65), "timer-goto", "5"));
        bad = stillBlank("timer-goto-done");
        QVERIFY2(bad.isEmpty(), qPrintable(bad));
        QVERIFY(fSmall(XK_f, QSize(195, 65), "timer-find", "number 7"));
        bad = stillBlank("timer-find-done");
        QVERIFY2(bad.isEmpty(), qPrintable(bad));

        // Down shows the title after the one the timer ended: title 2, much wider than title 1;
        // Down again blanks it.
        fKey(XK_Down);
        QVERIFY2(fWait([&] { return fCount(fShot("timer-down-wait", false), 0xffffff, out) > blank + 4 * (one - blank); }, 5000,
                       250),
                 "Down did not show title 2");
        fShotStill("timer-down-two");
        fKey(XK_Down);
        QVERIFY2(fWait([&] { return fCount(fShot("timer-down-blank-wait", false), 0xffffff, out) == blank; }, 5000, 250),
                 "Down did not blank the display");
        fShotStill("timer-down-blank");
        fKey(XK_space); // pause
        QVERIFY(fQuit("timer-quit"));
        QFile log(tmp.filePath("work/timer.log"));
        QVERIFY2(log.open(QIODevice::ReadOnly), "no log");
        const QString sLog = QString::fromUtf8(log.readAll());
        QVERIFY2(sLog.contains("[Flag] Row 3 Col 1 : Text [A far wider title, number 3...]"), qPrintable(sLog));
        QCOMPARE(sLog.count("[Flag]"), 1);
    }

    // The settings window before any file: Ctrl+S opens it in front with the keyboard, a spin box
    // takes typed digits, and the font picker opened from it takes typing. What was set is in the
    // general settings saved at quit.
    void settings()
    {
        if (bTwo)
            QSKIP("the two-monitor desktop runs twoScreens only");
        const Window dock = fDock(1920, 1080);
        QVERIFY(fStartZelto());
        fKey(XK_s, true);
        QRect sw;
        QVERIFY2(fWait([&] { sw = fPanel(fShot("settings-wait", false), 600); return sw.height() > 300; }, 8000, 250),
                 "no settings window on screen");
        QImage img = fShotStill("settings");
        sw = fPanel(img, 600);
        // Found by its border, whose rounded corners leave a pixel of doubt at the sides.
        QVERIFY2(qAbs(sw.width() - 690) <= 2 && sw.height() == 310, qPrintable(QString("%1x%2").arg(sw.width()).arg(sw.height())));
        QVERIFY(QRect(0, 0, 1920, 1080).contains(sw));
        QVERIFY2(fFramFocus(), qPrintable(fFocusName()));

        // The Display page's groups are #222222, as are the tabs; right of the tabs, the first is
        // the screen group at (595, 30) of the page.
        QPoint group(-1, -1);
        for (int y = sw.top() + 32; y < sw.bottom() && group.x() < 0; ++y) {
            int run = 0;
            for (int x = sw.left() + 500; x <= sw.right() && group.x() < 0; ++x) {
                if ((img.pixel(x, y) & 0xffffff) == 0x222222) {
                    ++run;
                    continue;
                }
                // 85 wide, its rounded corners shave a pixel or two off the top row.
                if (run >= 80 && run <= 85)
                    group = QPoint(x - 85 + (85 - run) / 2, y - 1);
                run = 0;
            }
        }
        QVERIFY2(group.x() > sw.left(), "no screen group on the settings window");
        const QPoint page = group - QPoint(595, 30);

        // Spacing: the spin box at (6, 7) of the group at (305, 30); its 0 cleared, 25 typed.
        fClick(page + QPoint(305 + 6 + 12, 30 + 7 + 9));
        for (int i = 0; i < 3; ++i)
            fKey(XK_Right);
        for (int i = 0; i < 3; ++i)
            fKey(XK_BackSpace);
        fType("25");
        fShotStill("settings-spacing");

        // The font of all lines: the button at (3, 4) of the group at (105, 140). The picker's
        // family field is its first grey field; a family typed there and Return choose it.
        fClick(page + QPoint(105 + 3 + 25, 140 + 4 + 10));
        // The picker is a panel of its own with the blue border, in front of the settings window
        // and reaching above it; its first grey field is the family.
        QRect fp;
        QPoint field(-1, -1);
        QVERIFY2(fWait([&] {
                     const QImage i = fShot("font-wait", false);
                     fp = fPanel(i, 300);
                     field = fp.top() < sw.top() ? fFirst(i, 0xaaaaaa, fp.adjusted(1, 30, -1, -1)) : QPoint(-1, -1);
                     return field.x() >= 0;
                 }, 8000, 250),
                 "no font picker on screen");
        fShotStill("font-picker");
        fClick(field + QPoint(20, 6));
        fKey(XK_a, true);
        fType("DejaVu Serif");
        fShotStill("font-typed");
        fKey(XK_Return);
        QVERIFY2(fWait([&] { return fPanel(fShot("font-gone", false), 300).top() >= sw.top(); }, 5000, 250),
                 "the font picker stayed open");

        // Room for the task bar (the General page's "yes"): the frame leaves the panel free, a
        // plain window of what the desktop leaves; "no" covers the whole screen again. The
        // window moves with the control bar, so it is looked for again each time.
        const QPoint inWin = page - sw.topLeft();
        fClick(sw.topLeft() + QPoint(195, 43));
        fShotStill("settings-general");
        fClick(page + QPoint(420, 41));
        const QRect work = sWm == "none" ? QRect(0, 0, 1920, 1080) : QRect(0, 0, 1920, 1040);
        QVERIFY2(fWait([&] { return fFram().geom == work; }, 8000, 250),
                 qPrintable(QString("frame at %1,%2 %3x%4").arg(fFram().geom.x()).arg(fFram().geom.y())
                                .arg(fFram().geom.width()).arg(fFram().geom.height())));
        img = fShotStill("task-bar-shown");
        // A window that leaves the task bar free is no full-screen window: it asks for nothing.
        QCOMPARE(fBypass(fFram().id), -1L);
        // The panel shows where the window manager put it, outside the frame (openbox moves a
        // panel of this test's making to the middle of the screen, behind the frame).
        const QString panel = fPanelFree(img, dock, work);
        QVERIFY2(panel.isEmpty(), qPrintable(panel));
        sw = fPanel(img, 600);
        QVERIFY2(work.contains(sw), "the settings window is off the desktop's free area");
        fClick(sw.topLeft() + inWin + QPoint(420, 57));
        QVERIFY2(fWait([&] { return fFram().geom == QRect(0, 0, 1920, 1080); }, 8000, 250), "not full screen again");
        QCOMPARE(fBypass(fFram().id), 1L);
        QVERIFY2(fOverDock(dock, fShotStill("task-bar-hidden")), "a panel shows over the frame");
        sw = fPanel(img = fShotStill("settings-again"), 600);
        QVERIFY(sw.height() == 310);

        // Quit, saving the general settings: the second choice of the quit dialog, then Confirm.
        fKey(XK_q, true);
        const objWin q = fDialUp("settings-quit", [&] { return fDial(QSize(300, 150)); });
        QVERIFY(q.id);
        fClick(q.geom.topLeft() + QPoint(10 + 6, 60 + 8));
        fShotStill("settings-quit");
        fClick(q.geom.topLeft() + QPoint(300 / 2 - 77 + 35, 110 + 10));
        // "Settings saved." comes in front before the program goes; Return answers it.
        const objWin saved = fDialUp("settings-saved", [&] {
            for (const objWin& w : fZeltoWins())
                if (w.geom.width() < 1000 && w.id != q.id)
                    return w;
            return objWin{};
        });
        QVERIFY(saved.id);
        fShotStill("settings-saved");
        fKey(XK_Return);
        QVERIFY(zelto.waitForFinished(8000));
        QCOMPARE(zelto.exitCode(), 0);
        QFile cfg(tmp.filePath("home/.zelto/zelto.cfg"));
        QVERIFY2(cfg.open(QIODevice::ReadOnly), "no general settings saved");
        const QString sCfg = QString::fromUtf8(cfg.readAll());
        QVERIFY2(sCfg.contains(QRegularExpression("^RowsSpac=25\\b", QRegularExpression::MultilineOption)), qPrintable(sCfg));
        QVERIFY2(sCfg.contains(QRegularExpression("^Row0FontName=DejaVu Serif\\b", QRegularExpression::MultilineOption)),
                 qPrintable(sCfg));
    }

    // Room for the task bar kept in the general settings: the next start leaves the panel free
    // once the settings are read, and the settings window opens on what the panel leaves.
    void taskBarSaved()
    {
        if (bTwo)
            QSKIP("the two-monitor desktop runs twoScreens only");
        QVERIFY(QDir().mkpath(tmp.filePath("home/.zelto")));
        QFile cfg(tmp.filePath("home/.zelto/zelto.cfg"));
        QVERIFY(cfg.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cfg.write("TaskShow=true                          ' room left for the taskbar\r\n");
        cfg.close();
        const Window dock = fDock(1920, 1080);
        QVERIFY(fStartZelto());
        const QRect work = sWm == "none" ? QRect(0, 0, 1920, 1080) : QRect(0, 0, 1920, 1040);
        QVERIFY2(fWait([&] { return fFram().geom == work; }, 8000, 250),
                 qPrintable(QString("frame at %1,%2 %3x%4").arg(fFram().geom.x()).arg(fFram().geom.y())
                                .arg(fFram().geom.width()).arg(fFram().geom.height())));
        QCOMPARE(fBypass(fFram().id), -1L);
        const QImage img = fShotStill("task-bar-saved");
        const QString panel = fPanelFree(img, dock, work);
        QVERIFY2(panel.isEmpty(), qPrintable(panel));
        fKey(XK_s, true);
        QRect sw;
        QVERIFY2(fWait([&] { sw = fPanel(fShot("task-bar-saved-settings", false), 600); return sw.height() == 310; }, 8000, 250),
                 "no settings window on screen");
        QVERIFY2(work.contains(sw), "the settings window is off the desktop's free area");
        fKey(XK_s, true);
        QVERIFY(fQuit("task-bar-saved-quit"));
    }

    // The pictures of the README, as an operator sees the program: the start, a show with the
    // grid, the file info window, the test card and the settings window, each checked for what it
    // must show. With ZELTO_DOCS set they are also written there at half size.
    void pictures()
    {
        if (bTwo)
            QSKIP("the two-monitor desktop runs twoScreens only");
        const QString docs = qEnvironmentVariable("ZELTO_DOCS");
        auto keep = [&](const QImage& img, const char* name) {
            if (docs.isEmpty())
                return;
            QDir().mkpath(docs);
            const QImage small = img.scaled(img.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                     .convertToFormat(QImage::Format_RGB888);
            QVERIFY(small.save(docs + "/" + name + ".png", "PNG", 9));
        };
        static const char* const titles[] = {
            "Night falls over the harbour.\\The lanterns are lit one by one.",
            "Where have you been, Marta?\\The boats came in an hour ago.",
            "I waited on the pier\\until the bells had rung nine times.",
            "Do not ask me where I was.\\Ask me why I came back.",
            "Then tell me, and be quick:\\your father is looking for you.",
            "Let him look. Tonight\\I will not be found.",
            "The sea gives back what it takes,\\they say, but never the same.",
            "Hush! Someone is on the stairs.",
            "It is only the wind\\playing with the shutters.",
            "The wind does not knock twice.",
            "Open the door, in the name of the harbour master!",
            "Hide the letter, quickly!\\Under the loose stone by the stove.",
            "Good evening, gentlemen.\\What brings you out in this weather?",
            "A ship without a name\\was seen beyond the breakwater.",
            "And what is that to us?\\We keep a tavern, not a lighthouse.",
            "Its captain asked for you, Marta,\\by your mother's name.",
        };
        QByteArray show;
        for (const char* t : titles)
            show += QByteArray(t) + "\n";
        fWrite("opera/act-one.txt", show);
        QVERIFY(fStartZelto());
        // Black, with the control bar at the bottom centre: all the program shows before a file.
        QImage img = fShotStill("pictures-start");
        QVERIFY(fCount(img, 0x000000) > 1920 * 1080 * 9 / 10);
        keep(img, "start");

        // A show: the file opened, the first title on the display, the grid below.
        fKey(XK_o, true);
        QVERIFY2(fPickerUp("pictures-picker"), "no picker on screen");
        fType(tmp.filePath("work/opera/act-one.txt"));
        fKey(XK_Return);
        QVERIFY(fChoice("pictures-choice"));
        QVERIFY2(fWait([&] { return fCount(fShot("pictures-grid-wait", false), 0x222222) > 20000; }, 20000, 250)
                     || fNoGrid(),
                 "no grid after opening");
        fKey(XK_Down);
        QVERIFY2(fWait([&] { return fCount(fShot("pictures-title-wait", false), 0xffffff, QRect(0, 0, 1920, 300)) > 300; },
                       5000, 250),
                 "no title on the display");
        img = fShotStill("pictures-show");
        keep(img, "show");

        // The file info window, a side window over the grid frame (574 px wide): Ctrl+I opens and
        // closes it.
        const QImage before = img;
        auto changed = [&](const QImage& now) {
            int n = 0;
            for (int y = 0; y < now.height(); y += 2)
                for (int x = 0; x < now.width(); x += 2)
                    n += now.pixel(x, y) != before.pixel(x, y);
            return n;
        };
        fKey(XK_i, true);
        QVERIFY2(fWait([&] { return changed(fShot("pictures-info-wait", false)) > 1500; }, 5000, 250),
                 "no file info window");
        img = fShotStill("pictures-file-info");
        keep(img, "file-info");
        fKey(XK_i, true);
        QVERIFY2(fWait([&] { return changed(fShot("pictures-info-gone", false)) < 200; }, 5000, 250),
                 "the file info window stayed");

        // The test card: lines in steps over the whole screen, the middle ones lighter.
        fKey(XK_t, true);
        QVERIFY2(fWait([&] { return fCount(fShot("pictures-card-wait", false), 0x444444) > 1920 * 10; }, 5000, 250),
                 "no test card");
        img = fShotStill("pictures-test-card");
        QVERIFY(fCount(img, 0x888888) > 1000);
        keep(img, "test-card");
        fKey(XK_t, true);
        QVERIFY2(fWait([&] { return fCount(fShot("pictures-card-gone", false), 0x444444) < 1920 * 10; }, 5000, 250),
                 "the test card stayed");

        // The settings window, its Display page.
        fKey(XK_s, true);
        QRect sw;
        QVERIFY2(fWait([&] { sw = fPanel(fShot("pictures-settings-wait", false), 600); return sw.height() > 300; }, 8000,
                       250),
                 "no settings window on screen");
        img = fShotStill("pictures-settings");
        keep(img, "settings");

        QVERIFY(fQuit("pictures-quit"));
    }

    // "Save changes?" answered Yes at quit: the save dialog stands in front of the frame with the
    // keyboard, takes a typed name and Return, and the edited titles are in that file. Then the
    // quit dialog comes as usual.
    void saveDialog()
    {
        if (bTwo)
            QSKIP("the two-monitor desktop runs twoScreens only");
        QByteArray show;
        for (int i = 1; i <= 8; ++i)
            show += "Title number " + QByteArray::number(i) + "\n";
        fWrite("films/save.txt", show);
        QVERIFY(fStartZelto());
        const QRect g = fOpen("films/save.txt", "save");
        QVERIFY(g.height() > 60);
        // Title 1 edited: Down makes it current, Ctrl+E opens the edit dialog.
        fKey(XK_Down);
        fKey(XK_e, true);
        const objWin ed = fDialUp("save-edit", [&] { return fAnyDial(); });
        QVERIFY(ed.id);
        fKey(XK_End);
        fType(" edited");
        fKey(XK_Return);
        QVERIFY(fGone(ed.id));

        const QImage before = fShotStill("save-before");
        fKey(XK_q, true);
        const objWin ask = fDialUp("save-question", [&] { return fAnyDial(); });
        QVERIFY(ask.id);
        // Yes is left of the focused No.
        fKey(XK_Tab, false, true);
        fKey(XK_Return);
        QVERIFY(fGone(ask.id));
        const objWin sd = fDialUp("save-dialog", [&] { return fAnyDial(); });
        QVERIFY2(sd.id, "the save dialog is not in front with the keyboard");
        QVERIFY(sd.geom.size() != QSize(300, 150));
        // On the screen, not only in the stacking order: its area shows something new.
        const QImage img = fShotStill("save-dialog");
        QVERIFY2(fDiff(before, img, sd.geom) > sd.geom.width() * sd.geom.height() / 20,
                 qPrintable(QString("%1 pixels changed").arg(fDiff(before, img, sd.geom))));
        // The list's heading can be read: a blue rule under it, light text above the rule.
        int rule = -1;
        for (int y = sd.geom.top(); y <= sd.geom.bottom() && rule < 0; ++y)
            if (fCount(img, 0x0055aa, QRect(sd.geom.left(), y, sd.geom.width(), 1)) > 200)
                rule = y;
        QVERIFY2(rule > sd.geom.top() + 20, "no heading rule in the save dialog");
        int light = 0;
        for (int y = rule - 18; y < rule; ++y)
            for (int x = sd.geom.left(); x <= sd.geom.right(); ++x)
                light += qGray(img.pixel(x, y)) > 110;
        QVERIFY2(light > 40, qPrintable(QString("%1 light pixels in the heading").arg(light)));
        const QString saved = tmp.filePath("work/films/saved.txt");
        fKey(XK_a, true);
        fType(saved);
        fShotStill("save-typed");
        fKey(XK_Return);
        QVERIFY(fGone(sd.id));
        QVERIFY2(fWait([&] { return QFileInfo::exists(saved); }, 5000), "nothing saved");
        const objWin q = fDialUp("save-quit", [&] { return fDial(QSize(300, 150)); });
        QVERIFY(q.id);
        fClick(q.geom.topLeft() + QPoint(300 / 2 - 77 + 35, 110 + 10));
        QVERIFY(zelto.waitForFinished(8000));
        QCOMPARE(zelto.exitCode(), 0);
        QFile f(saved);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY2(text.startsWith("Title number 1 edited\nTitle number 2\n"), text.constData());
    }

    // A language whose texts run a third longer, in force from the start (Lang=1 in the general
    // settings): the settings window grows for its texts and stays whole on the screen, and its
    // Save / Load tab, clicked, shows its buttons inside their groups.
    void longLanguage()
    {
        if (bTwo)
            QSKIP("the two-monitor desktop runs twoScreens only");
        QFile en(ZELTO_LANG_EN);
        QVERIFY(en.open(QIODevice::ReadOnly));
        en.readLine();
        QByteArray table = "[Pseudo]\n";
        while (!en.atEnd()) {
            const QString line = QString::fromUtf8(en.readLine()).trimmed();
            if (line.isEmpty())
                continue;
            QString text = line.mid(20);
            text += text.left((text.size() * 35 + 99) / 100);
            table += (line.left(19).trimmed().leftJustified(20, ' ') + text.left(99) + "\n").toUtf8();
        }
        fWrite("Zelto_Lang.txt", table);
        QVERIFY(QDir().mkpath(tmp.filePath("home/.zelto")));
        QFile cfg(tmp.filePath("home/.zelto/zelto.cfg"));
        QVERIFY(cfg.open(QIODevice::WriteOnly));
        cfg.write("Lang=1\r\n");
        cfg.close();
        QVERIFY(fStartZelto());
        // The general settings are read at the start-up's third clock tick; the open window
        // follows the language they switch to.
        fKey(XK_s, true);
        QRect sw;
        QVERIFY2(fWait([&] {
                     sw = fPanel(fShot("long-wait", false), 600);
                     return sw.height() > 300 && sw.width() > 700;
                 }, 12000, 250),
                 qPrintable(QString("no grown settings window on screen: %1x%2").arg(sw.width()).arg(sw.height())));
        QImage img = fShotStill("long-settings");
        sw = fPanel(img, 600);
        QVERIFY2(sw.width() > 700, qPrintable(QString("%1 wide").arg(sw.width())));
        QVERIFY(QRect(0, 0, 1920, 1080).contains(sw));

        // The tabs: the first, selected, filled blue; the others framed in grey. The last one's
        // right border is the rightmost grey pixel of the row through the tabs.
        const int ty = sw.top() + 32 + 12;
        int blue = 0, last = -1;
        for (int x = sw.left() + 2; x < sw.right() - 2; ++x) {
            const QRgb c = img.pixel(x, ty) & 0xffffff;
            blue += c == 0x0055aa;
            if (c == 0x555555)
                last = x;
        }
        QVERIFY2(blue > 40 && last > sw.left() + 3 * blue, qPrintable(QString("tabs: %1 blue, last at %2").arg(blue).arg(last)));
        fClick(QPoint(last - 20, ty));
        img = fShotStill("long-save-load");
        // The page's two groups (#222222) hold the save and load buttons; every group ends inside
        // the window, and the load group's buttons, white text on it, end before its right edge.
        int groupRight = -1;
        for (int y = sw.top() + 70; y < sw.bottom() - 2; ++y)
            for (int x = sw.right() - 3; x > sw.left(); --x)
                if ((img.pixel(x, y) & 0xffffff) == 0x222222) {
                    groupRight = qMax(groupRight, x);
                    break;
                }
        QVERIFY2(groupRight > sw.left() + 300 && groupRight < sw.right() - 3,
                 qPrintable(QString("groups reach %1 in %2..%3").arg(groupRight).arg(sw.left()).arg(sw.right())));
        fKey(XK_s, true);
        QVERIFY2(fWait([&] { return fPanel(fShot("long-closed", false), 600).isNull(); }, 5000, 250),
                 "the settings window stayed open");
    }

    // The show keys work whatever control has the keyboard: a grid button reached with Tab, a
    // radio button, a check box of the settings window. None of them takes the key for itself;
    // the frame stays full screen. "!" as typed (Shift+1) flags the grid's current row.
    void showKeys()
    {
        if (bTwo)
            QSKIP("the two-monitor desktop runs twoScreens only");
        QByteArray show;
        for (int i = 1; i <= 20; ++i)
            show += "Title number " + QByteArray::number(i) + "\\second line\n";
        fWrite("keys.txt", show);
        QVERIFY(fStartZelto());
        const QRect g = fOpen("keys.txt", "keys");
        QVERIFY(g.height() > 60);
        QVERIFY(fSteps(g, XK_Down, "keys-title-1"));
        // "!" flags title 1.
        fType("!");

        // Tab takes the keyboard from the grid to its buttons.
        fKey(XK_Tab);
        fKey(XK_Tab);
        QVERIFY(fSteps(g, XK_Down, "keys-button-down"));
        QVERIFY(fSteps(g, XK_Down, "keys-button-down-2"));
        QVERIFY(fSteps(g, XK_Up, "keys-button-up"));
        QVERIFY(fSteps(g, XK_space, "keys-button-space"));

        // The settings window, General page: the task bar's "no" (checked already) clicked, then Up.
        fKey(XK_s, true);
        QRect sw;
        QVERIFY2(fWait([&] { sw = fPanel(fShot("keys-settings-wait", false), 600); return sw.height() > 300; }, 8000, 250),
                 "no settings window on screen");
        const QPoint page = fPage(fShotStill("keys-settings"), sw);
        QVERIFY2(page.x() > sw.left(), "no screen group on the settings window");
        fClick(sw.topLeft() + QPoint(195, 43));
        fClick(page + QPoint(420, 57));
        QCOMPARE(fFram().geom, QRect(0, 0, 1920, 1080));
        QVERIFY(fSteps(g, XK_Up, "keys-radio-up"));
        QThread::msleep(500);
        QCOMPARE(fFram().geom, QRect(0, 0, 1920, 1080));
        // "Force italic", ticked and unticked by the mouse, keeps the keyboard; Space steps and
        // leaves the box as it was.
        const QPoint ital = page + QPoint(10 + 8, 140 + 8);
        fClick(ital);
        fClick(ital);
        const QImage tick = fShotStill("keys-check");
        QVERIFY(fSteps(g, XK_space, "keys-check-space"));
        const QRect box(ital - QPoint(8, 8), QSize(16, 16));
        QCOMPARE(fDiff(tick, fShotStill("keys-check-after"), box), 0);
        QVERIFY(fQuit("keys-quit"));
        QFile log(tmp.filePath("work/keys.log"));
        QVERIFY2(log.open(QIODevice::ReadOnly), "no log");
        const QString sLog = QString::fromUtf8(log.readAll());
        QVERIFY2(sLog.contains("[Flag] Row 1 Col 1 : Text [Title number 1...]"), qPrintable(sLog));
    }

    // The questions answered from the keyboard alone: the settings choice takes keypad Enter and
    // Return, and no key pressed meanwhile opens a window over it; a question and the quit dialog
    // are cancelled by Escape; the quit dialog's Return (keypad Enter here) quits.
    void keypadDialogs()
    {
        if (bTwo)
            QSKIP("the two-monitor desktop runs twoScreens only");
        fWrite("one.txt", "First file one\nFirst file two\n");
        fWrite("two.txt", "Second file one\nSecond file two\n");
        QVERIFY(fStartZelto());
        auto choice = [&](const QString& name, KeySym ks) {
            return [=, this] {
                const objWin d = fDialUp(name, [&] { return fDial(QSize(300, 170)); });
                if (!d.id)
                    return false;
                // Keys that open windows (quit, help, settings) open nothing, neither a window of
                // its own nor a panel on the frame: the screen stays as it was, the control bar's
                // clock aside.
                const QImage before = fShotStill(name + "-before");
                fKey(XK_q, true);
                fKey(XK_F1);
                fKey(XK_s, true);
                QThread::msleep(500);
                const QImage after = fShotStill(name);
                // The choice that has the keyboard is outlined in green.
                if (fCount(after, 0x33ff33, d.geom) < 100) {
                    qWarning("%s: no control shows the keyboard", qPrintable(name));
                    return false;
                }
                const QRect above(0, 0, 1920, 1000);
                const int changed = fDiff(before, after, above) - fDiff(before, after, d.geom & above);
                if (fZeltoWins().size() != 2 || changed > 0 || !fFocusIn(d.id)) {
                    qWarning("%s: %d windows, %d pixels changed, keyboard at %s", qPrintable(name),
                             int(fZeltoWins().size()), changed, qPrintable(fFocusName()));
                    return false;
                }
                fKey(ks);
                if (!fGone(d.id)) {
                    qWarning("%s stayed open", qPrintable(name));
                    return false;
                }
                return true;
            };
        };
        QRect g = fOpen("one.txt", "keypad-1", choice("keypad-choice-enter", XK_KP_Enter));
        QVERIFY(g.height() > 60);
        // The question before leaving the file, cancelled by Escape: no picker.
        fKey(XK_o, true);
        objWin ask = fDialUp("keypad-leave", [&] { return fAnyDial(); });
        QVERIFY(ask.id);
        fKey(XK_Escape);
        QVERIFY(fGone(ask.id));
        QThread::msleep(500);
        QCOMPARE(fZeltoWins().size(), 1);
        QVERIFY2(fFramFocus(), qPrintable(fFocusName()));
        // Then answered Yes: the picker, and the choice confirmed by Return.
        fKey(XK_o, true);
        ask = fDialUp("keypad-leave-2", [&] { return fAnyDial(); });
        QVERIFY(ask.id);
        fKey(XK_Tab, false, true);
        fKey(XK_Return);
        QVERIFY(fGone(ask.id));
        if (!fPickerUp("keypad-2-picker"))
            QFAIL("no picker on screen");
        fType(tmp.filePath("work/two.txt"));
        fKey(XK_Return);
        QVERIFY(choice("keypad-choice-return", XK_Return)());
        QVERIFY2(fWait([&] { return fCount(fShot("keypad-2-grid", false), 0x222222) > 20000; }, 20000, 250), "no grid");

        // The quit dialog: Escape closes it, keypad Enter quits.
        fKey(XK_q, true);
        objWin q = fDialUp("keypad-quit", [&] { return fDial(QSize(300, 150)); });
        QVERIFY(q.id);
        fKey(XK_Escape);
        QVERIFY(fGone(q.id));
        QVERIFY2(fFramFocus(), qPrintable(fFocusName()));
        fKey(XK_q, true);
        q = fDialUp("keypad-quit-2", [&] { return fDial(QSize(300, 150)); });
        QVERIFY(q.id);
        QVERIFY2(fCount(fShotStill("keypad-quit-2"), 0x33ff33, q.geom) > 100, "no control shows the keyboard");
        fKey(XK_KP_Enter);
        QVERIFY2(zelto.waitForFinished(5000), "keypad Enter did not quit");
        QCOMPARE(zelto.exitCode(), 0);
    }

    // Two monitors side by side: the frame covers both, dialogs stand in front, and the display
    // frame dragged onto the second monitor shows there.
    void twoScreens()
    {
        if (!bTwo || bVenue)
            QSKIP("needs the two-monitor desktop (ZELTO_SCREENS=2)");
        QByteArray show;
        for (int i = 1; i <= 12; ++i)
            show += "Title number " + QByteArray::number(i) + "\\second line\n";
        fWrite("show.txt", show);
        QVERIFY(fStartZelto());
        const objWin fr = fFram();
        QCOMPARE(fr.geom, QRect(0, 0, 3840, 1080));

        fKey(XK_q, true);
        objWin q = fDialUp("quit", [&] { return fDial(QSize(300, 150)); });
        QVERIFY(q.id);
        QImage img = fShotStill("two-quit-dialog");
        QCOMPARE(img.pixel(q.geom.center().x(), q.geom.top()) & 0xffffff, 0x0055aau);
        fKey(XK_Escape);
        QVERIFY(fGone(q.id));
        QVERIFY2(fFramFocus(), qPrintable(fFocusName()));

        fKey(XK_o, true);
        QVERIFY2(fPickerUp("two-file-picker"), "no picker on screen");
        fType(tmp.filePath("work/show.txt"));
        fKey(XK_Return);
        QVERIFY(fChoice("two-settings-choice"));
        QVERIFY2(fWait([&] { return fCount(fShot("grid-wait", false), 0x222222) > 20000; }, 20000, 250) || fNoGrid(),
                 "no grid after opening");
        fKey(XK_Down);
        img = fShotStill("two-first-title");
        // The title's white pixels, above the grid and the control bar.
        QRect t;
        for (int y = 0; y < 700; ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xffffff) == 0xffffff)
                    t |= QRect(x, y, 1, 1);
        QVERIFY2(t.width() > 20, "no title on screen");
        // Dragged by its text, as an operator does, onto the second monitor and back onto the
        // first; each time the whole title shows on the monitor it went to.
        auto fWhite = [&](const QImage& i, int& left, int& right, QRect& box) {
            left = right = 0;
            box = QRect();
            for (int y = 0; y < 700; ++y)
                for (int x = 0; x < i.width(); ++x)
                    if ((i.pixel(x, y) & 0xffffff) == 0xffffff) {
                        ++(x < 1920 ? left : right);
                        box |= QRect(x, y, 1, 1);
                    }
        };
        int left = 0, right = 0;
        fDrag(t.center(), t.center() + QPoint(2100 - t.left(), 0));
        fWhite(fShotStill("two-on-second"), left, right, t);
        QVERIFY2(right > 50 && left == 0, qPrintable(QString("white pixels left %1, right %2").arg(left).arg(right)));
        fDrag(t.center(), t.center() + QPoint(1800 - t.right(), 0));
        fWhite(fShotStill("two-on-first"), left, right, t);
        QVERIFY2(left > 50 && right == 0, qPrintable(QString("white pixels left %1, right %2").arg(left).arg(right)));
        fStop(zelto);
    }

    // The usual venue: the operator's 1920 x 1080 monitor and, on its right, a projector of
    // 1280 x 720. The settings window opens whole on the monitor of the control bar, the test card
    // lines up the monitor of the display frame; the bar, dragged onto the projector and saved
    // with the general settings at quit, is there at the next start, and the grid of a file and
    // the settings window come there with it.
    void venueScreens()
    {
        if (!bVenue)
            QSKIP("needs the venue desktop (ZELTO_SCREENS=venue)");
        const QRect oper(0, 0, 1920, 1080), proj(1920, 0, 1280, 720);
        const auto where = [](const QRect& r) {
            return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        // The control bar: the box of its background colour on the two monitors. (Below the
        // projector no monitor shows the desktop, and the server keeps no picture of it there.)
        const auto fBar = [&](const QImage& img) {
            QRect b;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if ((oper.contains(x, y) || proj.contains(x, y)) && (img.pixel(x, y) & 0xffffff) == 0x101010)
                        b |= QRect(x, y, 1, 1);
            return b;
        };
        QByteArray show;
        for (int i = 1; i <= 8; ++i)
            show += "Title " + QByteArray::number(i) + " " + QByteArray(100, 'w') + "\\second line\n";
        fWrite("venue.txt", show);
        QVERIFY(fStartZelto());
        QCOMPARE(fFram().geom, QRect(0, 0, 3200, 1080));
        QImage img = fShotStill("venue-start");
        QRect bar = fBar(img);
        QVERIFY2(oper.contains(bar), qPrintable(where(bar)));

        fKey(XK_s, true);
        QRect sw;
        QVERIFY2(fWait([&] { sw = fPanel(fShot("venue-settings-wait", false), 600); return sw.height() > 300; }, 8000, 250),
                 "no settings window on screen");
        sw = fPanel(fShotStill("venue-settings"), 600);
        QVERIFY2(oper.contains(sw), qPrintable(where(sw)));
        fKey(XK_s, true);

        // The display frame is as wide as the desktop less 2 px; its middle is on the operator's
        // monitor, whose middle lines the card draws brighter.
        fKey(XK_t, true);
        img = fShotStill("venue-test-card");
        // (The display frame at the top and the bar at the bottom cover parts of the lines.)
        const int iMidV = fCount(img, 0x888888, QRect(960, 0, 1, 1080));
        const int iMidH = fCount(img, 0x888888, QRect(0, 540, 1920, 1));
        const int iDesk = fCount(img, 0x888888, QRect(1600, 0, 1, 1080));
        QVERIFY2(iMidV > 600 && iMidH > 1500 && iDesk < 50,
                 qPrintable(QString("bright pixels: x 960 %1, y 540 %2, x 1600 %3").arg(iMidV).arg(iMidH).arg(iDesk)));
        fKey(XK_t, true);

        // The bar dragged by its left end, where it has no button, onto the projector.
        fDrag(bar.topLeft() + QPoint(5, 20), QPoint(2400 + 5, 640 + 20));
        bar = fBar(fShotStill("venue-bar-moved"));
        QVERIFY2(proj.contains(bar), qPrintable(where(bar)));
        const int barY = bar.y();

        // Quit, saving the general settings: the second choice of the quit dialog, then Confirm;
        // "Settings saved." is answered by Return.
        fKey(XK_q, true);
        const objWin q = fDialUp("venue-quit", [&] { return fDial(QSize(300, 150)); });
        QVERIFY(q.id);
        QVERIFY2(proj.contains(q.geom), qPrintable(where(q.geom)));
        fClick(q.geom.topLeft() + QPoint(10 + 6, 60 + 8));
        fClick(q.geom.topLeft() + QPoint(300 / 2 - 77 + 35, 110 + 10));
        const objWin saved = fDialUp("venue-saved", [&] {
            for (const objWin& w : fZeltoWins())
                if (w.geom.width() < 1000 && w.id != q.id)
                    return w;
            return objWin{};
        });
        QVERIFY(saved.id);
        fKey(XK_Return);
        QVERIFY(zelto.waitForFinished(8000));
        QCOMPARE(zelto.exitCode(), 0);

        // The next start: the bar on the projector, centred there as general settings centre it.
        QVERIFY(fStartZelto());
        bar = fBar(fShotStill("venue-restart"));
        QVERIFY2(proj.contains(bar), qPrintable(where(bar)));
        QVERIFY2(qAbs(bar.x() - (1920 + (1280 - bar.width()) / 2)) <= 1 && bar.y() == barY, qPrintable(where(bar)));

        const QRect g = fOpen("venue.txt", "venue-open");
        QVERIFY2(!g.isEmpty(), "no grid after opening");
        QVERIFY2(proj.contains(g), qPrintable(where(g)));
        img = fShotStill("venue-opened");
        bar = fBar(img);
        QVERIFY2(proj.contains(bar), qPrintable(where(bar)));
        fKey(XK_s, true);
        QVERIFY2(fWait([&] { sw = fPanel(fShot("venue-settings-wait", false), 600); return sw.height() > 300; }, 8000, 250),
                 "no settings window on screen");
        sw = fPanel(fShotStill("venue-settings-projector"), 600);
        QVERIFY2(proj.contains(sw), qPrintable(where(sw)));
        fStop(zelto);
    }
};

int TestDesktop::gXErr = 0;

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
