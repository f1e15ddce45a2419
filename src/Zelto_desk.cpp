#include "Zelto_desk.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xinerama.h>

#include <algorithm>
#include <cstdlib>
#include <sys/uio.h>
#include <vector>

QByteArray fDeskPlat(const QByteArray& pQpa, const QByteArray& pType, const QByteArray& pWayl)
{
    // A Wayland client can neither keep a window above the others nor place its windows, and the
    // show needs both (the frame over the whole desktop, every dialog where it belongs). So on a
    // Wayland session the program runs on X11 through XWayland, unless the user chose a platform.
    if (!pQpa.isEmpty())
        return QByteArray();
    if (pType == "wayland" || !pWayl.isEmpty())
        return "xcb";
    return QByteArray();
}

void fDeskPlatSet()
{
    const QByteArray p = fDeskPlat(qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"), qgetenv("WAYLAND_DISPLAY"));
    if (!p.isEmpty())
        qputenv("QT_QPA_PLATFORM", p);
}

QString fDeskMiss(const QByteArray& pQpa, const QByteArray& pDisp, const QString& pSelf)
{
    // Only X11 is looked at: other platforms (offscreen, a Wayland compositor chosen by the user)
    // report for themselves.
    if (!pQpa.isEmpty() && !pQpa.startsWith("xcb"))
        return QString();
    bool bOpen = false;
    if (!pDisp.isEmpty()) {
        xcb_connection_t* c = xcb_connect(pDisp.constData(), nullptr);
        bOpen = c && !xcb_connection_has_error(c);
        if (c)
            xcb_disconnect(c);
    }
    if (bOpen)
        return QString();
    const QString sWhy = pDisp.isEmpty() ? QStringLiteral("DISPLAY is not set")
                                         : QStringLiteral("display %1 cannot be opened").arg(QString::fromLocal8Bit(pDisp));
    return QStringLiteral("zelto: no graphical display (%1). Start Zelto from a desktop session, or try it "
                          "on a virtual screen with: xvfb-run -a %2 (xvfb-run is in Debian's package xvfb)")
        .arg(sWhy, pSelf);
}

namespace {

xcb_atom_t fAtom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

// The X connection when the program runs on X11, else null.
xcb_connection_t* fDeskConn()
{
    if (QGuiApplication::platformName() != "xcb")
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t fDeskRoot(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The window manager's word for what it supports, or nothing without a window manager.
std::vector<xcb_atom_t> fDeskNets(xcb_connection_t* c)
{
    std::vector<xcb_atom_t> out;
    const xcb_atom_t sup = fAtom(c, "_NET_SUPPORTED");
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, fDeskRoot(c), sup, XCB_ATOM_ATOM, 0, 4096), nullptr);
    if (r && r->format == 32) {
        const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        out.assign(a, a + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return out;
}

// The monitors as the window manager numbers them, which is Xinerama's order (also where Qt
// sees the desktop as one screen, as on a server without RandR).
std::vector<xcb_xinerama_screen_info_t> fDeskHead(xcb_connection_t* c)
{
    std::vector<xcb_xinerama_screen_info_t> heads;
    xcb_xinerama_query_screens_reply_t* q =
        xcb_xinerama_query_screens_reply(c, xcb_xinerama_query_screens(c), nullptr);
    if (q) {
        const xcb_xinerama_screen_info_t* h = xcb_xinerama_query_screens_screen_info(q);
        heads.assign(h, h + xcb_xinerama_query_screens_screen_info_length(q));
    }
    free(q);
    return heads;
}

// The window a window manager names itself on (_NET_SUPPORTING_WM_CHECK), or none.
xcb_window_t fDeskWmWin(xcb_connection_t* c)
{
    const xcb_atom_t chk = fAtom(c, "_NET_SUPPORTING_WM_CHECK");
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, fDeskRoot(c), chk, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t w = XCB_WINDOW_NONE;
    if (r && xcb_get_property_value_length(r) >= 4)
        w = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    free(r);
    return w;
}

bool fDeskWm(xcb_connection_t* c)
{
    return fDeskWmWin(c) != XCB_WINDOW_NONE;
}

// The window manager's own name (_NET_WM_NAME of its check window), empty without one.
QByteArray fDeskWmName(xcb_connection_t* c)
{
    const xcb_window_t w = fDeskWmWin(c);
    if (w == XCB_WINDOW_NONE)
        return QByteArray();
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, fAtom(c, "_NET_WM_NAME"), fAtom(c, "UTF8_STRING"), 0, 64), nullptr);
    QByteArray name;
    if (r)
        name = QByteArray(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    free(r);
    return name;
}

// A compositing manager runs on the screen: one owns its _NET_WM_CM_Sn selection.
bool fDeskComp(xcb_connection_t* c)
{
    const xcb_atom_t sel = fAtom(c, "_NET_WM_CM_S0");
    xcb_get_selection_owner_reply_t* r =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, sel), nullptr);
    const bool b = r && r->owner != XCB_WINDOW_NONE;
    free(r);
    return b;
}

// The window's ancestor among the root's children: what a compositing manager redirects.
xcb_window_t fDeskTop(xcb_connection_t* c, xcb_window_t w)
{
    for (;;) {
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!r)
            return w;
        const xcb_window_t up = r->parent, root = r->root;
        free(r);
        if (up == root || up == XCB_WINDOW_NONE)
            return w;
        w = up;
    }
}

// Whether some client (a compositing manager) keeps the window redirected into a picture of its
// own rather than on the screen: Composite's NameWindowPixmap names that picture, and fails with
// BadMatch for a window that is not redirected. (Sent by hand: one request is all this needs of
// the extension's library.)
bool fDeskRedi(xcb_connection_t* c, xcb_window_t w)
{
    static xcb_extension_t ext = {"Composite", 0};
    const xcb_query_extension_reply_t* e = xcb_get_extension_data(c, &ext);
    if (!e || !e->present)
        return false;
    struct {
        uint8_t major, minor;
        uint16_t length;
        uint32_t window, pixmap;
    } req = {0, 0, 0, fDeskTop(c, w), xcb_generate_id(c)};
    static const xcb_protocol_request_t proto = {1, &ext, 6 /* NameWindowPixmap */, 1};
    struct iovec parts[3];
    parts[2].iov_base = &req;
    parts[2].iov_len = sizeof(req);
    const xcb_void_cookie_t ck = {xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &proto)};
    xcb_generic_error_t* err = xcb_request_check(c, ck);
    const bool redi = !err;
    free(err);
    if (redi)
        xcb_free_pixmap(c, req.pixmap);
    xcb_flush(c);
    return redi;
}

// Mutter (43) does not act on _NET_WM_BYPASS_COMPOSITOR for a managed window: it shows a
// full-screen window straight on the screen only once it has seen it damaged whole in a hundred
// of its frames in a row, and then keeps doing so (also again after a dialog in front has
// gone). Until then each new title waits for its next composited frame (15 to 30 ms in the key
// bench, drawn in software). So after the frame is shown, until it is no longer redirected,
// every paint of the frame covers all of it, and it is painted again each 10 ms, more often
// than the manager's frames; the pixels stay the same. A manager that never shows it straight
// gets this for kMs.
class objDeskWhole : public QObject {
public:
    objDeskWhole(QWidget* pFram, xcb_connection_t* pConn) : QObject(pFram), fram(pFram), conn(pConn)
    {
        setObjectName(QStringLiteral("zeltoDeskWhole"));
        pFram->installEventFilter(this);
        since.start();
        connect(&tick, &QTimer::timeout, this, [this] {
            // A look every quarter second: a round trip to the server.
            if (since.elapsed() > kMs || (++ticks % 25 == 0 && !fDeskRedi(conn, xcb_window_t(fram->winId())))) {
                tick.stop();
                deleteLater();
                return;
            }
            fram->repaint();
        });
        tick.start(10);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A paint of part of the frame (the logo's fade, the clock) would count as a frame that
        // is not redrawn whole.
        if (o == fram && e->type() == QEvent::UpdateRequest)
            fram->update();
        return false;
    }

private:
    // A hundred frames at 60 Hz take 1.7 s; the rest is for a manager that falls behind (one
    // drawing in software on a busy machine).
    static constexpr int kMs = 30000;
    QWidget* fram;
    xcb_connection_t* conn;
    QTimer tick;
    QElapsedTimer since;
    int ticks = 0;
};

// Makes the frame full screen (and stretches it over the monitors) once it is on the screen, or
// after kMs in any case (a window manager that never shows it).
class objDeskFull : public QObject {
public:
    explicit objDeskFull(QWidget* pFram) : QObject(pFram), fram(pFram)
    {
        setObjectName(QStringLiteral("zeltoDeskFull"));
        fram->windowHandle()->installEventFilter(this);
        QTimer::singleShot(kMs, this, [this] { fFull(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Expose && fram->windowHandle()->isExposed())
            QTimer::singleShot(0, this, [this] { fFull(); });
        return false;
    }

private:
    void fFull()
    {
        if (done)
            return;
        done = true;
        fram->showFullScreen();
        fDeskSpan(fram);
        deleteLater();
    }

    static constexpr int kMs = 2000;
    QWidget* fram;
    bool done = false;
};

} // namespace

bool fDeskPlai()
{
    xcb_connection_t* c = fDeskConn();
    if (!c || fDeskHead(c).size() < 2 || !fDeskWm(c))
        return false;
    // Several monitors. Full screen covers one of them unless the window manager can be asked to
    // stretch it over all; with one that cannot (openbox) the frame is a plain undecorated window
    // of the whole desktop.
    const xcb_atom_t span = fAtom(c, "_NET_WM_FULLSCREEN_MONITORS");
    const std::vector<xcb_atom_t> nets = fDeskNets(c);
    return std::find(nets.begin(), nets.end(), span) == nets.end();
}

void fDeskShow(QWidget* pFram, bool pPlai)
{
    fDeskBypass(pFram, true);
    xcb_connection_t* c = fDeskConn();
    if (c && fDeskComp(c) && !pFram->findChild<QObject*>(QStringLiteral("zeltoDeskWhole"), Qt::FindDirectChildrenOnly))
        new objDeskWhole(pFram, c);
    if (pPlai) {
        pFram->show();
        return;
    }
    // Already on its way to full screen.
    if (pFram->findChild<QObject*>(QStringLiteral("zeltoDeskFull"), Qt::FindDirectChildrenOnly))
        return;
    if (c && !pFram->isVisible() && fDeskWmName(c).compare("xfwm4", Qt::CaseInsensitive) == 0) {
        // xfwm4 puts a full-screen window that does not have the keyboard (while one of its
        // dialogs has it) back into the layer it had before it went full screen, and a window
        // mapped full screen straight away has the normal layer there, below the panels, not the
        // one its "above" state gives it. So there it is mapped first and made full screen once
        // the manager has it. Not under others: mutter maximizes a window mapped at the size of
        // the screen, and brings it back at three quarters of that when it leaves full screen.
        pFram->show();
        new objDeskFull(pFram);
        return;
    }
    // Without a window manager the geometry alone covers every monitor.
    pFram->showFullScreen();
    fDeskSpan(pFram);
}

void fDeskSpan(QWidget* pFram)
{
    xcb_connection_t* c = fDeskConn();
    if (!c)
        return;
    const std::vector<xcb_xinerama_screen_info_t> heads = fDeskHead(c);
    if (heads.size() < 2)
        return;
    uint32_t top = 0, bottom = 0, left = 0, right = 0;
    for (uint32_t i = 1; i < heads.size(); ++i) {
        const auto& h = heads[i];
        if (h.y_org < heads[top].y_org)
            top = i;
        if (h.y_org + h.height > heads[bottom].y_org + heads[bottom].height)
            bottom = i;
        if (h.x_org < heads[left].x_org)
            left = i;
        if (h.x_org + h.width > heads[right].x_org + heads[right].width)
            right = i;
    }
    xcb_client_message_event_t m = {};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = xcb_window_t(pFram->winId());
    m.type = fAtom(c, "_NET_WM_FULLSCREEN_MONITORS");
    m.data.data32[0] = top;
    m.data.data32[1] = bottom;
    m.data.data32[2] = left;
    m.data.data32[3] = right;
    m.data.data32[4] = 1; // a normal application
    xcb_send_event(c, 0, fDeskRoot(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}

void fDeskBypass(QWidget* pFram, bool pOn)
{
    xcb_connection_t* c = fDeskConn();
    if (!c)
        return;
    const xcb_window_t w = xcb_window_t(pFram->winId());
    const xcb_atom_t a = fAtom(c, "_NET_WM_BYPASS_COMPOSITOR");
    if (pOn) {
        const uint32_t one = 1;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, a, XCB_ATOM_CARDINAL, 32, 1, &one);
    } else {
        xcb_delete_property(c, w, a);
    }
    xcb_flush(c);
}

void fDeskOver(QWidget* pDial, QWidget* pFram)
{
    xcb_connection_t* c = fDeskConn();
    if (!c || !pFram || !pDial->isVisible() || fDeskMons().size() < 2 || fDeskWmName(c) != "Openbox")
        return;
    const xcb_window_t w = xcb_window_t(pDial->winId());
    const xcb_window_t f = xcb_window_t(pFram->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &f);
    // And to the front of that layer, as a pager asks it.
    xcb_client_message_event_t m = {};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = w;
    m.type = fAtom(c, "_NET_RESTACK_WINDOW");
    m.data.data32[0] = 2;
    m.data.data32[1] = XCB_NONE;
    m.data.data32[2] = XCB_STACK_MODE_ABOVE;
    xcb_send_event(c, 0, fDeskRoot(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}

QRect fDeskTask(const QRect& pDesk, const QRect& pScre, const QRect& pAvai)
{
    if (!pAvai.isValid() || !pScre.contains(pAvai))
        return pDesk;
    QRect r = pDesk;
    if (pAvai.top() > pScre.top() && pScre.top() == pDesk.top())
        r.setTop(pAvai.top());
    if (pAvai.bottom() < pScre.bottom() && pScre.bottom() == pDesk.bottom())
        r.setBottom(pAvai.bottom());
    if (pAvai.left() > pScre.left() && pScre.left() == pDesk.left())
        r.setLeft(pAvai.left());
    if (pAvai.right() < pScre.right() && pScre.right() == pDesk.right())
        r.setRight(pAvai.right());
    return r;
}

QList<QRect> fDeskMons()
{
    QList<QRect> out;
    const QScreen* prim = QGuiApplication::primaryScreen();
    if (!prim)
        return out;
    const QList<QScreen*> all = QGuiApplication::screens();
    if (all.size() > 1) {
        out << prim->geometry();
        for (const QScreen* s : all)
            if (s != prim)
                out << s->geometry();
        return out;
    }
    if (xcb_connection_t* c = fDeskConn()) {
        // Xinerama numbers the heads as the server was told them, the first being the primary.
        for (const xcb_xinerama_screen_info_t& h : fDeskHead(c))
            out << QRect(h.x_org, h.y_org, h.width, h.height);
        if (out.size() > 1)
            return out;
        out.clear();
    }
    out << prim->geometry();
    return out;
}
