#ifndef ZELTO_DESK_H
#define ZELTO_DESK_H

// The desktop the program runs on: which windowing platform, whether there is a display at all,
// and how the full-screen frame covers a desktop of several monitors.

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// The platform to run on when the user chose none: "xcb" on a Wayland session, else empty.
// pQpa: QT_QPA_PLATFORM; pType: XDG_SESSION_TYPE; pWayl: WAYLAND_DISPLAY.
QByteArray fDeskPlat(const QByteArray& pQpa, const QByteArray& pType, const QByteArray& pWayl);

// Sets the platform chosen by fDeskPlat; called before the application object exists.
void fDeskPlatSet();

// Empty when the program has a display to run on; else the one line that tells the user so, and
// how to start this very program on a virtual screen.
// pQpa: the platform in force (QT_QPA_PLATFORM), pDisp: DISPLAY, pSelf: the path the program was
// started by, ready for a shell (fArgsSelf, fArgsShel).
QString fDeskMiss(const QByteArray& pQpa, const QByteArray& pDisp, const QString& pSelf);

// True where the frame must be a plain undecorated window of the whole desktop rather than a
// full-screen one: several monitors, and a window manager that cannot stretch full screen over
// them.
bool fDeskPlai();

// Shows the frame over the whole desktop: full screen, stretched over every monitor where there
// are several, or (pPlai) as a plain window of the desktop's size. Under xfwm4 the frame
// is mapped first and goes full screen once it is on the screen. It asks a compositing
// manager to show it straight on the screen (fDeskBypass); where one runs, the frame also paints
// itself whole until it does (at most half a minute), which is what brings mutter to do so.
void fDeskShow(QWidget* pFram, bool pPlai);

// After the frame is shown full screen: on X11 with more than one monitor, asks the window
// manager to stretch it over all of them (without a window manager its geometry already does).
void fDeskSpan(QWidget* pFram);

// Asks a compositing window manager (pOn) to show the frame straight on the screen rather than
// through its own picture of it, or leaves the choice to it again. A frame that covers a monitor
// reaches the screen a composited frame later otherwise: each new title would wait for the
// manager's next repaint.
void fDeskBypass(QWidget* pFram, bool pOn);

// The part of the desktop pDesk that the frame covers when it leaves room for the task bar: the
// desktop less what the task bar takes from the primary screen pScre, whose available area is
// pAvai. A side of the primary screen that is short of its available area is cut from the
// desktop where that side lies on the desktop's edge; a bar between monitors cannot be left free
// by one rectangle, so there the desktop stays whole.
QRect fDeskTask(const QRect& pDesk, const QRect& pScre, const QRect& pAvai);

// Keeps the shown dialog pDial in front of the frame pFram where the window manager would not:
// openbox counts a frame that covers every monitor as full screen and lifts it above the other
// windows while the window with the keyboard is on another monitor than the one it counts the
// frame's, so a dialog there would open behind it. Made the frame's own (WM_TRANSIENT_FOR), the
// dialog keeps the frame's layer and stays in front of it. Elsewhere nothing changes.
void fDeskOver(QWidget* pDial, QWidget* pFram);

// The monitors of the desktop in global coordinates, the primary one first: the screens Qt
// reports when it sees several, else the heads of an X server that joins several monitors into
// one screen (Xinerama without RandR, where Qt sees one screen as large as the desktop), else the
// one screen.
QList<QRect> fDeskMons();

#endif
