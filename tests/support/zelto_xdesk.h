#ifndef ZELTO_XDESK_H
#define ZELTO_XDESK_H

// What the real-X tests and the key-to-screen bench both need of an X server: processes that
// stop with what they started, an X server on a free display, a window manager that is up, and
// the program's windows wherever the manager put them. Header only: the bench does not link the
// test harness.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <functional>
#include <sys/prctl.h>
#include <unistd.h>

namespace zx {

// Waits until f() holds, up to ms milliseconds.
inline bool fWait(const std::function<bool()>& f, int ms, int step = 50)
{
    QElapsedTimer t;
    t.start();
    while (true) {
        if (f())
            return true;
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(step);
    }
}

// A process in a group of its own, so that stopping it stops what it started (mutter under its
// D-Bus session, say). It also dies with this program, should that end early: nothing is left
// running.
inline void fGroup(QProcess& p)
{
    p.setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
}

// Whether a process other than a zombie is in process group g. (A zombie is over: whoever
// adopted it has yet to reap it, and in a container that may never happen.)
inline bool fGroupLive(pid_t g)
{
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool num = false;
        pid.toInt(&num);
        if (!num)
            continue;
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid pgrp ...; comm may hold blanks and brackets, so read after its end.
        const QByteArray st = f.readAll();
        const QList<QByteArray> rest = st.mid(st.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 2 && rest.at(2).toInt() == g && rest.at(0) != "Z")
            return true;
    }
    return false;
}

// Stops p and every process of its group; true once none is left. What p started may outlive it:
// xfwm4 has been seen to hang on SIGTERM after its D-Bus session ended, and kept the test's output
// open until the test timed out.
inline bool fStop(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return true;
    const pid_t g = pid_t(p.processId());
    ::kill(-g, SIGTERM);
    p.waitForFinished(3000);
    const auto gone = [g] { return !fGroupLive(g); };
    if (!fWait(gone, 1000)) {
        ::kill(-g, SIGKILL);
        p.waitForFinished(3000);
    }
    return fWait(gone, 3000);
}

// Windows come and go while they are looked at (a dialog closing during a walk of the tree): a
// request about a window that is gone is answered with an error, which Xlib's own handler would
// turn into an exit.
inline int fXErr(Display*, XErrorEvent*)
{
    return 0;
}

struct objWin {
    Window id = 0;
    QRect geom; // in root coordinates
};

// Starts an X server that picks a free display number itself and writes it out once it takes
// clients; returns that display, or "" on failure.
inline QByteArray fServOne(QProcess& p, const QString& prog, const QStringList& args)
{
    fGroup(p);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setReadChannel(QProcess::StandardOutput);
    p.start(prog, QStringList{"-displayfd", "1"} + args);
    if (!p.waitForStarted(5000))
        return QByteArray();
    QByteArray out;
    fWait([&] {
        p.waitForReadyRead(50);
        out += p.readAllStandardOutput();
        return out.contains('\n') || p.state() == QProcess::NotRunning;
    }, 15000);
    bool ok = false;
    const int n = out.trimmed().toInt(&ok);
    return ok ? ":" + QByteArray::number(n) : QByteArray();
}

// Opens display d for this program and the programs it starts (DISPLAY), with an error handler
// that lets windows go while they are looked at; nullptr on failure.
inline Display* fOpen(const QByteArray& d)
{
    Display* dpy = XOpenDisplay(d.constData());
    if (!dpy)
        return nullptr;
    XSetErrorHandler(fXErr);
    qputenv("DISPLAY", d);
    return dpy;
}

inline QByteArray fProp(Display* dpy, Window w, Atom a, Atom type = AnyPropertyType)
{
    Atom got = 0;
    int fmt = 0;
    unsigned long n = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, a, 0, 1 << 16, False, type, &got, &fmt, &n, &left, &data) != Success || !data)
        return QByteArray();
    const int unit = fmt == 32 ? int(sizeof(long)) : fmt / 8;
    QByteArray r(reinterpret_cast<const char*>(data), int(n) * unit);
    XFree(data);
    return r;
}

// Starts the window manager sWm ("none" starts nothing) with HOME and XDG_RUNTIME_DIR as given;
// true once it names itself on the root window and has set up its desktops (a window mapped
// before that may be missed by the manager's start-up, as seen with openbox).
inline bool fWmStart(QProcess& wm, const QString& sWm, Display* dpy, const QString& sHome, const QString& sRun)
{
    if (sWm == "none")
        return true;
    fGroup(wm);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", sHome);
    env.insert("XDG_RUNTIME_DIR", sRun);
    env.remove("WAYLAND_DISPLAY");
    wm.setProcessEnvironment(env);
    if (sWm == "openbox")
        wm.start("openbox", {"--sm-disable"});
    else if (sWm == "xfwm4")
        wm.start("dbus-run-session", {"--", "xfwm4", "--compositor=off", "--sm-client-disable"});
    else if (sWm == "mutter")
        wm.start("dbus-run-session", {"--", "mutter", "--x11", "--replace"});
    else
        return false;
    if (!wm.waitForStarted(5000))
        return false;
    const Window root = DefaultRootWindow(dpy);
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom desks = XInternAtom(dpy, "_NET_NUMBER_OF_DESKTOPS", False);
    const Atom work = XInternAtom(dpy, "_NET_WORKAREA", False);
    const bool up = fWait([&] {
        return fProp(dpy, root, check).size() > 0 && fProp(dpy, root, desks).size() > 0
            && fProp(dpy, root, work).size() > 0;
    }, 20000);
    QThread::msleep(500);
    return up;
}

// The children of w, bottom to top.
inline QList<Window> fKids(Display* dpy, Window w)
{
    Window r = 0, p = 0, *k = nullptr;
    unsigned int n = 0;
    QList<Window> out;
    if (XQueryTree(dpy, w, &r, &p, &k, &n) && k) {
        for (unsigned int i = 0; i < n; ++i)
            out << k[i];
        XFree(k);
    }
    return out;
}

// Every viewable window of the program (class "zelto"), wherever a window manager put it.
inline QList<objWin> fZeltoWins(Display* dpy)
{
    const Window root = DefaultRootWindow(dpy);
    QList<objWin> out;
    std::function<void(Window)> walk = [&](Window w) {
        XClassHint h;
        if (XGetClassHint(dpy, w, &h)) {
            const bool ours = h.res_class && QByteArray(h.res_class).toLower() == "zelto";
            XFree(h.res_name);
            XFree(h.res_class);
            XWindowAttributes a;
            if (ours && XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable) {
                int x = 0, y = 0;
                Window c = 0;
                XTranslateCoordinates(dpy, w, root, 0, 0, &x, &y, &c);
                out << objWin{w, QRect(x, y, a.width, a.height)};
            }
        }
        for (Window k : fKids(dpy, w))
            walk(k);
    };
    walk(root);
    return out;
}

} // namespace zx

#endif
