// Application shell: start-up, theme, logo, control bar, keyboard map, quit and reset.

#include "Zelto_winMain.h"

#include <QFontMetrics>
#include "Zelto_desk.h"
#include "Zelto_path.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTime>
#include <QTimer>
#include <QWindow>

#include <utility>

winMain::winMain()
{
    // The resources live in a static library: make sure the linker keeps them.
    Q_INIT_RESOURCE(Zelto);

    // Settings folder under the home folder; one level only, failure ignored.
    gHome = QDir::homePath() + "/.zelto";
    if (!QFileInfo::exists(gHome))
        QDir().mkdir(gHome);
    gHome += "/";

    gSystFontFami = QApplication::font().family();
    gRowsFont = QFont(gSystFontFami, 22);
    gRowsFont.setWeight(QFont::Normal);
    gRowsFont.setItalic(false);
    gGridFont = QFont(gSystFontFami, 9);
    gGridFont.setWeight(QFont::Normal);
    gGridFont.setItalic(false);

    fApplInit();
    fWindStyle();
    fLangFileRead();
    fWindCrea();
    fMenuCrea();
    fRowsCrea();
    fRowsFramCent();
    fSettCrea();
    fGridCrea();
    // The show keys work whatever control of the frame has the keyboard: the plain buttons of the
    // settings window, the test card's labels and the tab bar hand them on like the kit's own.
    fKeyPass(winWind, winWind);
    fWindLogo();
    gConf = 0;
    fConfRead();
}

winMain::~winMain()
{
    // A number still being typed into a box is taken when the box loses the keyboard; while the
    // window goes, its slots would run on parts already gone.
    for (QAbstractSpinBox* b : findChildren<QAbstractSpinBox*>())
        b->blockSignals(true);
}

// Runs first in the constructor: the limits below, the frame's geometry and the centring of bar
// and logo all read objWind, which gets its size here from the whole virtual desktop.
void winMain::fApplInit()
{
    const QRect desk = QGuiApplication::primaryScreen()->virtualGeometry();
    objWind.fSize(desk.width(), desk.height());

    objRowsNumb = objMinMax{1, 4, 4, 4, 0, 0, 0, 0, 0};
    objRowsWidt = objMinMax{100, objWind.basW, objWind.basW, objWind.basW, 0, 0, 0, 0, 0};
    objRowsHeig = objMinMax{0, 100, 30, 30, 0, 0, 0, 0, 0};
    objRowsSpac = objMinMax{-20, 200, 0, 0, 0, 0, 0, 0, 0};
    objRowsRota = objMinMax{0, 0, 0, 0, -5.0, 5.0, 0.1, 0.0, 0.0};
    objRowsOutl = objMinMax{0, 30, 0, 0, 0, 0, 0, 0, 0};

    setGeometry(0, 0, objWind.widt, objWind.heig);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Everything on screen is in the frame: the main window itself never shows on the desktop.
    setAttribute(Qt::WA_DontShowOnScreen);
}

// Creates the frame the operator sees and winWind, its central widget, which carries the logo, the
// bar and the test card's lines. The frame goes on screen before it has any content, so a child
// added later has to be shown explicitly.
void winMain::fWindCrea()
{
    winFram = new QMainWindow(this);
    // A window the window manager manages, full screen and kept above the others (panels and
    // task bars too, also while one of its dialogs has the keyboard): the manager stacks the
    // dialogs (windows of this frame, kept above as well) in front of it and gives the keyboard
    // to whichever the operator uses. A frame that bypassed the manager would hide every dialog
    // and never take typing.
    const bool bPlai = fDeskPlai();
    winFram->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    winFram->setWindowIcon(QIcon(":/Imag/zelto.png"));
    winFram->setWindowTitle("Zelto");
    winFram->setGeometry(0, 0, objWind.widt, objWind.heig);
    // The frame is a window of its own, so keys stop there on their way up; it hands them on here.
    winFram->installEventFilter(this);
    // The main window is only the owner: no window of its own on the desktop, and the frame is
    // nobody's dialog.
    winFram->winId();
    // winId() has forced the native window into being; before that windowHandle() returns null and
    // there would be no transient parent to clear.
    if (QWindow* h = winFram->windowHandle())
        h->setTransientParent(nullptr);
    fDeskShow(winFram, bPlai);

    winWind = new QWidget(winFram);
    winWind->setGeometry(0, 0, objWind.widt, objWind.heig);
    winWind->setContentsMargins(0, 0, 0, 0);
    const QPixmap cur(":/Imag/Zelto_curV.png");
    // A missing image leaves the inherited cursor in place. The hot spot is the middle of the
    // picture, not its corner.
    if (!cur.isNull())
        winWind->setCursor(QCursor(cur, cur.width() / 2, cur.height() / 2));
    winWind->setFocusPolicy(Qt::StrongFocus);
    winFram->setCentralWidget(winWind);
    // The frame is already on screen, so a child added now must be shown by hand.
    winWind->show();
    winWind->setFocus();

    // The lines are made before the bar and the logo, so that these, as later children of winWind,
    // are stacked above them.
    fTestCard(true);
}

void winMain::fWindInit()
{
    if (gWork)
        return;
    // Read once: opening the settings window or the file picker, or a reset, later on must not
    // put back what the operator has changed since.
    if (!std::exchange(gGeneDone, true) && fPathStat(fConfPath(1)).exists) {
        gConf = 1;
        gSettGene = true;
        fConfRead();
        // Something by that name that is no file (a pipe, a device, a folder) was told of and not
        // read: the built-in set stays in force.
        if (gConfRefu) {
            gConf = 0;
            gSettGene = false;
        }
    }
    fWindBack();
    fSettAdapt();
}

// Key presses that no child of the frame used up arrive here and go to the keyboard map. True is
// returned whether or not the map knew the key, so the frame does not handle it a second time;
// other events take their normal way.
bool winMain::eventFilter(QObject* o, QEvent* e)
{
    if (o == winFram && e->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- theme and background

void winMain::fWindStyle()
{
    // The member strings are for single widgets, which set them as their own sheets; s becomes the
    // sheet of the whole application. Colours and font family are copied in as text, so a later
    // change of gGridBack or gSystFontFami shows in these strings only after this method has run
    // again.
    const QString F = gSystFontFami;
    gGriCStyl = "background-color:" + gGridBack + ";color:" + gGridColo + ";selection-background-color:"
        + gGridSele + ";selection-color:#ffffff;border:none;";
    gExplDisa = "color:#555555;border:none;";
    gClokStyl = "font:normal 11px " + F + ";background-color:#000000;color:#555555;border:none;";
    gTestStyl = "font:normal 9px " + F
        + ";background-color:#ff0000;color:#ffffff;border:none;border-radius:0px;";
    gTestFramStyl = "background-color:transparent;color:transparent;border:1px solid #ff0000;border-radius:0px;";
    gTimeStyl = "font:normal 11px " + F
        + ";background-color:#000000;color:#ffffff;border:1px solid #000000;border-radius:3px;";
    gPulsStyl = "font:normal 10px " + F
        + ";background-color:#000000;color:#ffffff;border:1px solid #000000;border-radius:3px;height:20px;width:20px;";
    gExplStyl = "font:normal 9px " + F + ";color:#555555;border:none;";
    gHideStyl = "background-color:#222222;color:#ffffff;border:1px solid #222222;border-radius:3px;";

    const QString G = gGridBack;
    QString s;
    // The universal selector has the lowest specificity, so it is only the ground colour; each
    // rule below that names a class overrides it for that class.
    s += "* {background-color:#000000;color:#ffffff;border:none;}";
    s += "QLabel {font:normal 11px " + F + ";background-color:#151515;border:none;}";
    s += "QRadioButton {border:none;min-height:16px;max-height:16px;min-width:64px;}";
    s += "QRadioButton::indicator:checked {image:url(:/Imag/Zelto_butY.png);}";
    s += "QRadioButton::indicator:unchecked {image:url(:/Imag/Zelto_butN.png);}";
    s += "QMessageBox {background-color:#151515;color:#ffffff;border:1px solid #0055aa;border-radius:3px;}";
    s += "QPushButton {font:normal 11px " + F
        + ";height:20px;width:70px;background-color:#202020;color:#ffffff;border:1px solid #555555;"
          "border-radius:3px;text-align:left;padding-left:2px;}";
    s += "QPushButton:hover {border-color:#0055aa;}";
    s += "QTabWidget {background-color:#151515;color:#ffffff;border:none;}";
    s += "QTabWidget::pane {background-color:#151515;color:#ffffff;border:none;margin:0 0 0 0;}";
    s += "QTabWidget::tab-bar {background-color:#151515;color:#ffffff;}";
    s += "QTabWidget::tab {border:1px solid #ffffff;border-bottom-color:#151515;margin:5px;width:70px;height:20px;}";
    s += "QTabBar::tab:selected {background-color:#0055aa;color:#000000;width:70px;height:20px;"
         "margin-bottom:1px;margin-right:6px;border:1px solid #555555;border-radius:3px;}";
    s += "QTabBar::tab:!selected {background-color:#151515;color:#ffffff;width:70px;height:20px;"
         "margin-bottom:1px;margin-right:6px;border:1px solid #555555;border-radius:3px;}";
    s += "QTabBar::tab:hover {border-color:#0055aa;}";
    s += "QTableCornerButton::section {background:#151515;border:none;border-right:1px solid #0055aa;}";
    // Text and background share one colour here: the horizontal header keeps its place but its
    // captions cannot be seen.
    s += "QHeaderView::section:horizontal {background-color:" + G + ";color:" + G + ";border:none;}";
    s += "QHeaderView::section:vertical {font:normal 11px " + F
        + ";background:#151515;color:#0055aa;padding-left:1px;border:1px solid #0055aa;border-top:0px;border-left:0px;}";
    s += fStylTips();
    s += "QScrollBar:vertical {width:10px;background-color:#aaaaaa;margin:10 0 10 0;}";
    s += "QScrollBar::handle:vertical {background-color:#777777;min-height:30px;border-radius:4px;}";
    s += "QScrollBar::handle:hover {background-color:#0055aa;}";
    s += "QScrollBar::add-line:vertical {background-image:url(:/Imag/Zelto_scro_down.png); height:12px; "
         "subcontrol-position:bottom;subcontrol-origin:margin;}";
    s += "QScrollBar::sub-line:vertical {background-image:url(:/Imag/Zelto_scro_upup.png);height:12px;"
         "subcontrol-position:top;subcontrol-origin:margin;}";
    s += "QScrollBar::add-page:vertical {background:none;}";
    s += "QScrollBar::sub-page:vertical {background:none;}";
    s += "QScrollBar:horizontal {height:10px;background-color:#aaaaaa;margin:0 10px 0 10px;}";
    s += "QScrollBar::handle:horizontal {background-color:#777777;min-width:30px;border-radius:4px;}";
    s += "QScrollBar::handle:hover {background-color:#0055aa;}";
    s += "QScrollBar::add-line:horizontal {background-image:url(:/Imag/Zelto_scro_righ.png); width:12px; "
         "subcontrol-position:right;subcontrol-origin:margin;}";
    s += "QScrollBar::sub-line:horizontal {background-image:url(:/Imag/Zelto_scro_left.png);width:12px;"
         "subcontrol-position:left;subcontrol-origin:margin;}";
    s += "QScrollBar::add-page:horizontal {background:none;}";
    s += "QScrollBar::sub-page:horizontal {background:none;}";
    s += "QProgressBar::chunk:horizontal {background:qlineargradient(x1:0,y1:0.5,x2:1,y2:0.5,stop:0 #0055aa,"
         "stop:1 #222222);}";
    s += "QCheckBox {spacing:2px;}";
    s += "QCheckBox::indicator {width:16px;height:16px;}";
    s += "QCheckBox::indicator:unchecked {image:url(:/Imag/Zelto_chck_unch.png);}";
    s += "QCheckBox::indicator:checked {image:url(:/Imag/Zelto_chck_chck.png);}";
    // A type selector matches a class and its subclasses, and neither spin box derives from the
    // other, so the same rules are written once for each name.
    for (const QString& spin : {QStringLiteral("QSpinBox"), QStringLiteral("QDoubleSpinBox")}) {
        s += spin + "::up-button {width:9px;height:7px;subcontrol-origin:border;subcontrol-position:top right;"
                    "background-color:#eeeeee;border:1px solid #777777;border-top-right-radius:2px;}";
        s += spin + "::up-button:hover {background-color:#cbcbcb;}";
        s += spin + "::up-button:pressed {background-color:#eeeeee;}";
        s += spin + "::up-arrow {image:url(:/Imag/Zelto_spin_upup.png);}";
        s += spin + "::up-arrow:disabled, " + spin + "::up-arrow:off {image:url(:/Imag/Zelto_spin_upup_disa.png);}";
        s += spin + "::down-button {width:9px;height:7px;subcontrol-origin:border;subcontrol-position:bottom right;"
                    "background-color:#eeeeee;border:1px solid #777777;border-bottom-right-radius:2px;}";
        s += spin + "::down-button:hover {background-color:#cbcbcb;}";
        s += spin + "::down-button:pressed {background-color:#eeeeee;}";
        s += spin + "::down-arrow {image:url(:/Imag/Zelto_spin_down.png);}";
        s += spin + "::down-arrow:disabled, " + spin
            + "::down-arrow:off {image:url(:/Imag/Zelto_spin_down_disa.png);}";
    }
    // Set on the application, the sheet also reaches windows without a parent. A widget's own
    // sheet, such as gClokStyl on the clock, still wins over it where both set the same property.
    qApp->setStyleSheet(s);
}

// Gives the window the chosen colour gWindBack. fWindClear() puts black in its place, and the next
// call here brings the colour back.
void winMain::fWindBack()
{
    // Setting a style sheet, even the same one, polishes every widget of the window again.
    const QString style = "background-color:" + gWindBack + ";color:#ffffff;border:none;";
    if (winWind && winWind->styleSheet() != style)
        winWind->setStyleSheet(style);
}

// The black counterpart of fWindBack(). gWindBack itself is not changed, so the chosen colour is
// not lost.
void winMain::fWindClear()
{
    const QString style = QStringLiteral("background-color:#000000;color:#ffffff;border:none;");
    if (winWind && winWind->styleSheet() != style)
        winWind->setStyleSheet(style);
}

void winMain::fWindTask()
{
    // Decides which part of the desktop the program takes and leaves the resizing to fWindArea().
    // With no screen to ask, the present area is kept.
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return;
    // Without the General page's buttons the screen stays as it starts: full, no room kept.
    const bool bTask = radTaskShow && radTaskShow->isChecked();
    // The virtual geometry spans all monitors, while geometry() and availableGeometry() describe
    // the primary one alone, the second without the space reserved for panels. fDeskTask() works
    // the usable area out of the three.
    const QRect desk = s->virtualGeometry();
    fWindArea(bTask ? fDeskTask(desk, s->geometry(), s->availableGeometry()) : desk, bTask);
}

void winMain::fWindArea(const QRect& pArea, bool bTask)
{
    objWind.fSize(pArea.width(), pArea.height());
    resize(objWind.widt, objWind.heig);

    if (bTask) {
        // Full screen would cover the task bar: a plain window of the area instead, kept above the
        // others as the frame over several monitors is.
        if (winFram->isFullScreen())
            winFram->showNormal();
        fDeskBypass(winFram, false);
        winFram->setGeometry(pArea);
    } else {
        winFram->setGeometry(pArea);
        fDeskShow(winFram, fDeskPlai());
    }
    winWind->setGeometry(0, 0, objWind.widt, objWind.heig);

    // The frames are dragged within what is on the screen now.
    const auto limit = [this](auto* f) {
        if (!f)
            return;
        f->iPr = objWind.widt - 1;
        f->iPb = objWind.heig - 1;
        f->iPm = objWind.heig / 2;
    };
    limit(fraMenu);
    limit(fraRows);
    limit(diaGrid);
    limit(diaSett.data());

    // The control bar at the bottom (of its monitor, where there are several), and what is placed
    // against it after it.
    QRect mon;
    fraMenu->iY = objWind.heig - fraMenu->iH - 1;
    if (fCalcMoniMenu(fraMenu, mon))
        fraMenu->iY = qMin(mon.y() + mon.height(), objWind.heig) - fraMenu->iH - 1;
    fraMenu->iX = fWindKeep(QRect(fraMenu->iX, fraMenu->iY, fraMenu->iW, fraMenu->iH)).x();
    fraMenu->move(fraMenu->iX, fraMenu->iY);
    if (diaSett)
        diaSett->fRePosi();
    if (diaGrid) {
        if (gGridShow)
            diaGrid->fRePosi();
        // A frame placed below the new bottom comes up, a bound one with room for the bar; the bar
        // stays where it was put.
        const QPoint g = fWindKeep(QRect(diaGrid->iX, diaGrid->iY, diaGrid->width(), diaGrid->height()),
                                   diaGrid->bLink ? fraMenu->iH : 0);
        const bool link = diaGrid->bLink;
        diaGrid->bLink = false;
        diaGrid->iX = g.x();
        diaGrid->iY = g.y();
        diaGrid->move(g);
        diaGrid->bLink = link;
    }
}

// Returns the nearest corner at which r lies within the area, with iRoom pixels left free above
// and below. On 1920 x 1080, a frame of 300 x 200 at (1800, 1000) with a room of 40 gives x =
// min(1800, 1620) = 1620 and y = min(1000, 840) = 840.
QPoint winMain::fWindKeep(const QRect& r, int iRoom) const
{
    // The room shrinks where the screen has no more to give.
    iRoom = qMax(0, qMin(iRoom, (objWind.heig - r.height()) / 2));
    // A frame 1040 high on a screen of 1080 leaves 40 pixels in all, so a room of 40 has become 20
    // by now, and y ends at 20 whatever it was before.
    const int x = qMin(r.x(), objWind.widt - r.width());
    const int y = qMin(r.y(), objWind.heig - r.height() - iRoom);
    // The lower bound is applied last and so wins: a frame larger than the area gets a negative
    // position from qMin and is put at 0, which keeps its top left corner on the screen and lets
    // the far side run out.
    return QPoint(qMax(0, x), qMax(iRoom, y));
}

// ---------------------------------------------------------------- logo

void winMain::fWindLogo()
{
    // First step of the logo's course: it is shown here by the constructor, faded on the first
    // tick of fMenuClok() and hidden on the third.
    gLogo = true;
    // This black holds only while the logo is up; fWindLogoHide() leads through fWindInit() to
    // fWindBack(), which sets the chosen background.
    winWind->setStyleSheet("background-color:#000000;");
    const QPixmap img(":/Imag/Zelto_logo.png");
    labLogo = new QLabel(winWind);
    labLogo->setStyleSheet("background-color:#000000;");
    labLogo->setPixmap(img);
    labLogo->setGeometry((objWind.widt - img.width()) / 2, (objWind.heig - img.height()) / 2, img.width(),
                         img.height());
    labLogo->show();
}

// Lays a new fader over the logo label. One from an earlier call is closed first, so the label has
// a single fader at work.
void winMain::fWindLogoFade()
{
    if (faderWidget)
        faderWidget->close();
    faderWidget = new FaderWidget(labLogo);
    faderWidget->start();
}

// Called by the clock and also by fClearGrid() and fClearAll(), so it may run before the third
// tick or again long after it. The label is hidden and not deleted, because a later call uses it
// again. Each call goes on to fWindInit(), which may read the general settings anew.
void winMain::fWindLogoHide()
{
    labLogo->hide();
    gLogo = false;
    fWindInit();
}

// ---------------------------------------------------------------- control bar

void winMain::fMenuCrea()
{
    fraMenu = new menuSkin(winWind, 226, 40, -1, -1);
    connect(fraMenu, &menuSkin::sMoved, this, &winMain::fRowsStat);
    // On a desktop of several monitors the bar starts at the bottom of the primary one, the
    // operator's, rather than across the middle of the desktop.
    const QList<QRect> mons = fCalcMons(winWind);
    if (!mons.isEmpty()) {
        const QRect& m = mons.first();
        fraMenu->iX = m.x() + (m.width() - fraMenu->iW) / 2;
        fraMenu->iY = qMin(m.y() + m.height(), objWind.heig) - fraMenu->iH - 1;
        fraMenu->move(fraMenu->iX, fraMenu->iY);
    }

    butTestMenu = fTestButt(fraMenu, "x-y");

    auto tool = [this](const char* icon, const char* size, const char* key, bool repeat, int x, int y,
                       void (winMain::*slot)()) {
        auto* b = new butToolC(fraMenu, QPixmap(icon), size + fL(key), repeat);
        b->move(x, y);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    auto label = [this](const QString& text, const QString& style, int x, int y, int w, int h) {
        auto* l = new QLabel(text, fraMenu);
        l->setStyleSheet(style);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(x, y, w, h);
        return l;
    };

    const int W = fraMenu->iW;
    butExit = tool(":/Imag/Zelto_exit.png", "M", "butExit", false, W - 40, 6, &winMain::fWindExitDial);
    butHelp = tool(":/Imag/Zelto_help_enab.png", "M", "butHelp", false, W - 80, 6, &winMain::fHelpDial);
    butFile = tool(":/Imag/Zelto_file.png", "M", "butFile", false, W - 120, 6, &winMain::fFileDial);
    butSett = tool(":/Imag/Zelto_sett_disa.png", "M", "butSett", false, W - 160, 6, &winMain::fSettShow);
    labClok = label("00:00:00", fStylTips(gClokStyl), W - 220, 10, 54, 20);
    labClok->setToolTip(fL("labClok"));
    labClok->show();

    tmrClok = new QTimer(this);
    connect(tmrClok, &QTimer::timeout, this, &winMain::fMenuClok);
    tmrClok->start(1000);

    butRoll = tool(":/Imag/Zelto_roll_open.png", "L", "butRoll", false, 10, 3, &winMain::fRowsShowSlot);
    labTime = label("00:00:00", fStylTips(gTimeStyl), 70, 10, 70, 20);
    labTime->setToolTip(fL("labTime"));
    butProjUpup = tool(":/Imag/Zelto_upup.png", "L", "butProjUpup", true, 200, 3, &winMain::fButtPrev);
    butProjDown = tool(":/Imag/Zelto_down.png", "L", "butProjDown", true, 250, 3, &winMain::fButtNext);
    butProjPlay = tool(":/Imag/Zelto_play.png", "R", "butProjPlay", false, 300, 3, &winMain::fAutoStar);
    butProjDece = tool(":/Imag/Zelto_dece.png", "L", "butProjDece", true, 380, 3, &winMain::fAutoDece);
    texPuls = label(fL("texPuls"), gExplStyl, 414, 1, 30, 15);
    texPuls->setContentsMargins(0, 0, 0, 0);
    labPuls = label("", gPulsStyl, 416, 16, 26, 20);
    butProjAcce = tool(":/Imag/Zelto_acce.png", "L", "butProjAcce", true, 441, 3, &winMain::fAutoAcce);
    butProjBack = tool(":/Imag/Zelto_jump_back.png", "L", "butProjBack", false, 491, 3, &winMain::fAutoBack);
    texJump = label(fL("texJump"), gExplStyl, 528, 1, 26, 15);
    texJump->setContentsMargins(0, 0, 0, 0);
    labJump = label("", gPulsStyl, 528, 16, 26, 20);
    butProjJump = tool(":/Imag/Zelto_jump.png", "L", "butProjJump", false, 552, 3, &winMain::fAutoJump);
    for (QWidget* w : std::initializer_list<QWidget*>{butRoll, labTime, butProjUpup, butProjDown, butProjPlay,
                                                      butProjDece, texPuls, labPuls, butProjAcce, butProjBack,
                                                      texJump, labJump, butProjJump})
        w->hide();

    fMenuCapt();
    fMenuAdapt(0);
}

void winMain::fMenuCapt()
{
    // The captions over the speed and jump read-outs: as built, or as wide as a longer text needs.
    for (auto [l, w] : {std::pair<QLabel*, int>{texPuls, 30}, {texJump, 26}}) {
        if (!l)
            continue;
        QFont f(gSystFontFami);
        f.setPixelSize(9);
        const int need = QFontMetrics(f).horizontalAdvance(l->text()) + 2;
        l->resize(qMax(w, need), l->height());
    }
    if (texPuls && labPuls && texPuls->isVisible())
        texPuls->move(fMenuCaptX(texPuls, labPuls), texPuls->y());
    if (texJump && labJump && texJump->isVisible())
        texJump->move(fMenuCaptX(texJump, labJump), texJump->y());
}

int winMain::fMenuCaptX(const QLabel* pCapt, const QLabel* pRead) const
{
    return pRead->x() + pRead->width() / 2 - pCapt->width() / 2;
}

void winMain::fMenuAdapt(int m)
{
    const std::initializer_list<QWidget*> timerGroup{labTime, butProjPlay, butProjDece, texPuls, labPuls,
                                                     butProjAcce, butProjBack, texJump, labJump, butProjJump};
    auto place = [](QWidget* w, int x, int y) {
        w->move(x, y);
        w->show();
    };
    int x = 0;
    if (m == 0) {
        butRoll->hide();
        butProjUpup->hide();
        butProjDown->hide();
        for (QWidget* w : timerGroup)
            w->hide();
    } else {
        // The bar follows the grid frame's binding, also when no settings file said so (a file
        // opened with the current settings).
        if (diaGrid)
            fraMenu->bLink = diaGrid->bLink;
        x = 10;
        place(butRoll, x, 3);
        x += butRoll->frameGeometry().width() + 15;
        place(butProjUpup, x, 3);
        x += butProjUpup->frameGeometry().width() + 10;
        place(butProjDown, x, 3);
        x += butProjDown->frameGeometry().width();
        for (QWidget* w : timerGroup)
            w->hide();
    }
    if (m == 2) {
        x += 15;
        place(labTime, x, 10);
        x += labTime->frameGeometry().width() + 15;
        place(butProjPlay, x, 3);
        x += butProjPlay->frameGeometry().width() + 15;
        place(butProjDece, x, 3);
        x += butProjDece->frameGeometry().width();
        x += 5;
        place(labPuls, x, 16);
        place(texPuls, fMenuCaptX(texPuls, labPuls), 1);
        x += labPuls->frameGeometry().width() + 5;
        place(butProjAcce, x, 3);
        x += butProjAcce->frameGeometry().width() + 10;
        place(butProjBack, x, 3);
        x += butProjBack->frameGeometry().width() + 5;
        place(labJump, x, 16);
        place(texJump, fMenuCaptX(texJump, labJump), 1);
        x += labJump->frameGeometry().width() + 5;
        place(butProjJump, x, 3);
        x += butProjJump->frameGeometry().width();
    }
    x += 15;
    labClok->move(x, 10);
    x += labClok->frameGeometry().width() + 15;
    butSett->move(x, 6);
    x += butSett->frameGeometry().width() + 10;
    butFile->move(x, 6);
    x += butFile->frameGeometry().width() + 10;
    butHelp->move(x, 6);
    x += butHelp->frameGeometry().width() + 10;
    butExit->move(x, 6);
    x += butExit->frameGeometry().width();

    // The bar's monitor is the one it is on before it changes its width.
    QRect mon;
    const bool bMoni = fCalcMoniMenu(fraMenu, mon);
    fraMenu->iW = x + 10;
    fraMenu->resize(fraMenu->iW, fraMenu->iH);
    if (gConf <= 1) {
        fraMenu->iX = bMoni ? mon.x() + (mon.width() - fraMenu->iW) / 2 : (objWind.widt - fraMenu->iW) / 2;
        fraMenu->move(fraMenu->iX, fraMenu->iY);
    }
    // A bar that grew keeps the whole of it on the screen (on its monitor): a place it was kept at
    // while narrower may reach past the right edge now.
    const int right = bMoni ? qMin(mon.x() + mon.width(), objWind.widt) : objWind.widt;
    if (fraMenu->iX + fraMenu->iW > right) {
        fraMenu->iX = qMax(bMoni ? mon.x() : 0, right - fraMenu->iW);
        fraMenu->move(fraMenu->iX, fraMenu->iY);
    }
    if (m != 0)
        fRowsStat();
}

void winMain::fMenuClok()
{
    labClok->setText(QTime::currentTime().toString("hh:mm:ss"));
    iP += 1;
    if (iP == 1)
        fWindLogoFade();
    else if (iP == 3) {
        fWindLogoHide();
        // The start-up is done: a title file named on the command line opens now, as if the
        // picker had handed it over. Not over a file the operator opened meanwhile, nor while
        // the picker is open.
        if (!gFileArgs.isEmpty()) {
            const QString sFile = std::exchange(gFileArgs, QString());
            QTimer::singleShot(0, this, [this, sFile] {
                if (!gWork && !gFileDial)
                    fFileDialRepo(sFile);
            });
        }
    }
}

// ---------------------------------------------------------------- keyboard

void winMain::keyPressEvent(QKeyEvent* e)
{
    // The modifiers are compared as a whole, not bit by bit, so Ctrl+Shift+S is not taken for
    // Ctrl+S. A key that is handled returns at once; what falls through the switches reaches the
    // base class at the end.
    const int k = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();

    if (mods == Qt::NoModifier) {
        switch (k) {
        case Qt::Key_Space:
            // In automatic mode the key does what the play button does; otherwise it steps to the
            // next title. Keypad 0 follows the same rule.
            gAuto ? fAutoStar() : fButtNext();
            return;
        case Qt::Key_Down: fButtNext(); return;
        case Qt::Key_Up: fButtPrev(); return;
        case Qt::Key_Right: fAutoJump(); return;
        case Qt::Key_Left: fAutoBack(); return;
        case Qt::Key_Plus:
        case Qt::Key_P: fAutoAcce(); return;
        case Qt::Key_Minus:
        case Qt::Key_M: fAutoDece(); return;
        case Qt::Key_X: fRowsShow(-1); return;
        case Qt::Key_Home: fRowsLocL(); return;
        case Qt::Key_End: fRowsLocR(); return;
        case Qt::Key_PageUp: fRowsLocU(); return;
        case Qt::Key_PageDown: fRowsLocD(); return;
        case Qt::Key_F1: fHelpDial(); return;
        default: break;
        }
    } else if (mods == Qt::ShiftModifier) {
        switch (k) {
        // On many keyboards the plus sign itself needs Shift, so it arrives here and not in the
        // branch without modifiers.
        case Qt::Key_Plus: fAutoAcce(); return;
        case Qt::Key_Home: fRowsLocLFast(); return;
        case Qt::Key_End: fRowsLocRFast(); return;
        case Qt::Key_PageUp: fRowsLocUFast(); return;
        case Qt::Key_PageDown: fRowsLocDFast(); return;
        default: break;
        }
    } else if (mods == Qt::ControlModifier) {
        switch (k) {
        case Qt::Key_C: fClearGrid(); return;
        case Qt::Key_E: fGridEditButt(); return;
        case Qt::Key_I: fFileInfoDial(); return;
        case Qt::Key_O: fFileDial(); return;
        case Qt::Key_Q: fWindExitDial(); return;
        case Qt::Key_S:
            gSett = true;
            fSettShow();
            return;
        case Qt::Key_T: fTestTogg(); return;
        case Qt::Key_Z: fGridUndo(); return;
        case Qt::Key_Left: fRowsLocL(); return;
        case Qt::Key_Right: fRowsLocR(); return;
        case Qt::Key_Up: fRowsLocU(); return;
        case Qt::Key_Down: fRowsLocD(); return;
        default: break;
        }
    } else if (mods == Qt::KeypadModifier) {
        // Each keypad key sends its digit with Num Lock on and a navigation key with it off.
        switch (k) {
        case Qt::Key_0:
        case Qt::Key_Insert:
            gAuto ? fAutoStar() : fButtNext();
            return;
        case Qt::Key_2:
        case Qt::Key_Down: fButtNext(); return;
        case Qt::Key_8:
        case Qt::Key_Up: fButtPrev(); return;
        case Qt::Key_6:
        case Qt::Key_Right: fAutoJump(); return;
        case Qt::Key_4:
        case Qt::Key_Left: fAutoBack(); return;
        case Qt::Key_7:
        case Qt::Key_Home: fRowsLocL(); return;
        case Qt::Key_1:
        case Qt::Key_End: fRowsLocR(); return;
        case Qt::Key_9:
        case Qt::Key_PageUp: fRowsLocU(); return;
        case Qt::Key_3:
        case Qt::Key_PageDown: fRowsLocD(); return;
        // Which of the two signs the keypad's decimal key sends depends on the keyboard layout;
        // with Num Lock off it is Delete.
        case Qt::Key_Period:
        case Qt::Key_Comma:
        case Qt::Key_Delete: fRowsShow(-1); return;
        case Qt::Key_Plus: fAutoAcce(); return;
        case Qt::Key_Minus: fAutoDece(); return;
        // The row to mark is the grid's current one, so the key acts only while the grid is shown.
        // It counts as handled in either case.
        case Qt::Key_Slash:
            if (gGridShow)
                fGridMarkRows(griText->currentRow());
            return;
        default: break;
        }
    } else {
        // Reached only with a combination no branch above stands for, such as Alt+Return. These
        // three keys end here without any effect.
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab)
            return;
    }
    // The base class marks the event as ignored, but a key that came through eventFilter() goes no
    // further, as the filter returns true.
    QWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------- quit and reset

void winMain::fWindExitDial()
{
    if (gExitDial) {
        fWindExitCanc();
        return;
    }
    gExitDial = true;
    // A save that failed was reported; the program stays, so that the edits can still be saved
    // elsewhere.
    if (!fGridModi()) {
        gExitDial = false;
        return;
    }

    // A new dialog each time, so that "Don't save" is the choice again.
    delete diaExit;
    diaExit = new diaExitSkin(winWind, fraMenu, fL("diaExit"), 300, 150, -1, -1);
    connect(diaExit, &diaExitSkin::sClosed, this, &winMain::fWindExitClos);

    const QString sRadi = "background-color:transparent;color:#ffffff;border:none;";
    auto radio = [&](const char* key, int y) {
        auto* r = new QRadioButton(fL(key), diaExit);
        r->setStyleSheet(sRadi);
        r->move(10, y);
        r->adjustSize();
        return r;
    };
    radExitSavN = radio("radExitSavN", 40);
    radExitSavG = radio("radExitSavG", 60);
    radExitSavF = radio("radExitSavF", 80);
    radExitSavN->setChecked(true);
    // Without a title file there is no file to keep settings beside.
    if (gFile.length() <= 4) {
        radExitSavF->setEnabled(false);
        radExitSavF->setStyleSheet("background-color:transparent;color:#555555;border:none;");
    }

    auto button = [&](const char* icon, const char* key, int x) {
        auto* b = new QPushButton(QIcon(icon), fL(key), diaExit);
        b->setIconSize(QSize(16, 16));
        b->resize(70, 20);
        b->move(x, 110);
        return b;
    };
    butExitExit = button(":/Imag/Zelto_okok.png", "butExitExit", 300 / 2 - 77);
    butExitCanc = button(":/Imag/Zelto_canc.png", "butExitCanc", 300 / 2 + 7);
    connect(butExitExit, &QPushButton::clicked, this, &winMain::fWindExit);
    connect(butExitCanc, &QPushButton::clicked, this, &winMain::fWindExitCanc);
    // The keyboard starts on the choice (the arrows change it); Return and Enter confirm.
    butExitExit->setDefault(true);
    radExitSavN->setFocus();
    fDialFit(diaExit);

    fDialExec(diaExit);
}

// Covers the dialog being closed by its own means, without either button. If the flag stayed set,
// the next quit command would only cancel.
void winMain::fWindExitClos()
{
    gExitDial = false;
}

// Serves the Cancel button and a repeated quit command. The latter can come before a first dialog
// has been made, hence the check.
void winMain::fWindExitCanc()
{
    gExitDial = false;
    if (diaExit)
        diaExit->close();
}

// Writes the log and the chosen settings while the main loop still runs, and only then ends the
// loops. With the first choice, "don't save", neither condition holds and gConf stays as it was.
void winMain::fWindExit()
{
    fFileLogx();
    // gConf is the target that fConfWrit() goes by, so it must be set before the call: 1 for the
    // general settings, 2 for those beside the title file. Radio buttons of one parent exclude
    // each other, so at most one of the two blocks runs.
    if (radExitSavG->isChecked()) {
        gConf = 1;
        fConfWrit();
    }
    if (radExitSavF->isChecked()) {
        gConf = 2;
        fConfWrit();
    }
    // Ends every event loop that runs, the dialog's and any below it down to the main one; the
    // main window is destroyed when the program's main loop has returned.
    gExitDial = false;
    QCoreApplication::exit(0);
    diaExit->accept();
}

// Closes the secondary windows for fClearGrid() and fClearAll(). gExitDial is not among the flags,
// as the quit dialog is not closed here. A new dialog with a flag of its own needs a line in this
// list.
void winMain::fClearDial()
{
    fRowsDialClos();
    fFileInfoShut();
    fHelpShut();
    // The flags are cleared in any case, so that no opener takes a window for open.
    gInfoDial = false;
    gHelpDial = false;
    gFontDial = false;
    gBackDial = false;
    gColoDial = false;
    gOutlDial = false;
    gWindDial = false;
}

// Empties the grid after a question, which any answer but yes ends without a change. Unlike
// fClearAll() it leaves the title frame's position and the speed correction alone, and it switches
// the test card off.
void winMain::fClearGrid()
{
    messSkin m;
    if (!m.fMess(winWind, fraMenu, fL("msgCleaGridMess"), fL("butYeYe"), fL("butNoNo")))
        return;
    // A running show is paused before the rows go, so that it does not step on through titles that
    // are being removed.
    if (gAuto && gPlay)
        fAutoPaus();
    fWindLogoHide();
    fRowsShow(1);
    fRowsClear();
    fSettClos();
    fGridEditEnab();
    fClearDial();
    gPlay = false;
    gInit = false;
    gJump = 0;
    // The speed correction and its read-out stay: the show goes on at the same speed.
    labTime->setText("00:00:00");
    labJump->setText("");
    // The grid widget is touched only while it is shown. Row 0, column 1 puts the cursor at the
    // start, past the number column.
    if (gGridShow)
        griText->setCurrentCell(0, 1);
    // fTestTogg() flips the state, so without this condition a clearing would switch the card on
    // when it was off.
    if (gTest)
        fTestTogg();
}

// Clears without asking, and goes further than fClearGrid(): the title frame and the grid frame
// return to their places, and the speed correction is dropped. The test card stays as it is. The
// argument is not used.
void winMain::fClearAll(bool)
{
    if (gAuto && gPlay)
        fAutoPaus();
    fWindLogoHide();
    fWindBack();
    fRowsFramPosi();
    fRowsShow(1);
    fRowsClear();
    fSettClos();
    diaGrid->fRePosi();
    fGridEditEnab();
    fClearDial();
    gPlay = false;
    gInit = false;
    gJump = 0;
    // The read-out labPuls shows this correction, so the two are reset together.
    gAcce = 0;
    labTime->setText("00:00:00");
    labPuls->setText("");
    labJump->setText("");
    if (gGridShow)
        griText->setCurrentCell(0, 1);
}

// ---------------------------------------------------------------- test card

namespace {

// Step of the test card's lines along a screen side: 20 px when the side is a multiple of 10,
// 16 px when it is one of 8, else `other` (0: 20 px).
int fTestStep(int side, int other)
{
    // The order matters, as a side may be a multiple of both: 1920 gets 20, not 16. 768 is no
    // multiple of 10 but one of 8 and gets 16; 1366 is neither and takes the step handed in.
    if (side % 10 == 0)
        return 20;
    if (side % 8 == 0)
        return 16;
    return other > 0 ? other : 20;
}

} // namespace

void winMain::fTestCard(bool bCrea)
{
    // The lines over the rectangle r: one line label per step, as many as r needs, the last one
    // on r's far edge, the middle one brighter. Labels are made as they are needed (under every
    // frame); those r does not need are hidden.
    const auto lay = [this](const QRect& r, bool bShow) {
        const int w = r.width();
        const int h = r.height();
        auto make = [&](QList<QLabel*>& list, int count, auto geometry) {
            for (int i = 0; i < qMax(count, int(list.size())); ++i) {
                if (i == list.size()) {
                    auto* l = new QLabel(winWind);
                    l->hide();
                    l->lower();
                    list << l;
                }
                QLabel* l = list.at(i);
                if (i >= count) {
                    l->hide();
                    continue;
                }
                l->setGeometry(geometry(i, i == count - 1).translated(r.topLeft()));
                const QString st = i == count / 2 ? "background-color:#888888;" : "background-color:#444444;";
                if (l->styleSheet() != st)
                    l->setStyleSheet(st);
                l->setVisible(bShow);
            }
        };
        const int sh = fTestStep(h, 0);
        const int sv = fTestStep(w, sh);
        make(labTestHori, h / sh + 1, [&](int i, bool last) { return QRect(0, last ? h - 1 : i * sh, w, 1); });
        make(labTestVert, w / sv + 1, [&](int i, bool last) { return QRect(last ? w - 1 : i * sv, 0, 1, h); });
    };
    if (bCrea) {
        lay(QRect(0, 0, objWind.widt, objWind.heig), false);
        return;
    }
    // On a desktop of several monitors the card lines up the monitor that holds the display
    // frame (the projector's), with its own middle lines.
    QRect mon;
    if (gTest && fraRows && fCalcMoni(winWind, fraRows->geometry().center(), mon)) {
        lay(mon.intersected(QRect(0, 0, objWind.widt, objWind.heig)), true);
        return;
    }
    for (QLabel* l : std::as_const(labTestHori))
        l->setVisible(gTest);
    for (QLabel* l : std::as_const(labTestVert))
        l->setVisible(gTest);
}

// Makes the label that shows a frame's position and size on the test card. It starts at 60 x 30,
// is enlarged if its text needs more, and stays hidden until fTestTogg() shows it.
QPushButton* winMain::fTestButt(QWidget* pPare, const QString& sText)
{
    auto* b = new QPushButton(sText, pPare);
    b->setGeometry(0, 0, 60, 30);
    b->setStyleSheet(gTestStyl);
    b->setCursor(Qt::ArrowCursor);
    // At least as large as the longest text the card writes into it (four-digit positions, also
    // negative, and sizes), measured in the label's own font inside its own padding.
    b->ensurePolished();
    // Read only after ensurePolished(), which applies the style sheet; earlier the metrics would
    // be those of the default font and not of the 9 pixel one.
    const QFontMetrics fm = b->fontMetrics();
    const int text = qMax(fm.horizontalAdvance("x:-9999 y:-9999"), fm.horizontalAdvance("w:9999 h:9999"));
    QStyleOptionButton o;
    o.initFrom(b);
    const QRect inner = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    // The button's size less its inner area is what border and padding take, and the text is added
    // to that. With a width of 60, an inner width of 50 and a text of 80 this gives 60 - 50 + 80 =
    // 90. The height allows for two lines, since fTestShow() puts a line break into the text.
    b->resize(qMax(b->width(), b->width() - inner.width() + text),
              qMax(b->height(), b->height() - inner.height() + 2 * fm.lineSpacing()));
    b->hide();
    connect(b, &QPushButton::clicked, this, &winMain::fTestTogg);
    return b;
}

// Switches the card and the labels together. fTestShow() has to come after the change of gTest,
// because it goes by the new value.
void winMain::fTestTogg()
{
    gTest = !gTest;
    // The casts give the list one element type. A frame or label that has not been created yet is
    // null and is left out.
    for (QWidget* x : {static_cast<QWidget*>(butTestGrid), static_cast<QWidget*>(butTestMenu),
                       static_cast<QWidget*>(fraTestRows), static_cast<QWidget*>(butTestRows)})
        if (x)
            x->setVisible(gTest);
    fTestShow();
}

// Brings the card in line with gTest and the frames' present positions. The texts are not bound to
// the frames, so it has to be called again after one of them has moved.
void winMain::fTestShow()
{
    // Comes before the test of gTest, because the lines must also be hidden when the card has just
    // been switched off.
    fTestCard(false);
    if (!gTest)
        return;
    auto label = [](QPushButton* b, int x, int y, int w, int h) {
        if (!b)
            return;
        // A bar at 847, 1039 reads "x:847 y:1039" with "w:226 h:40" below it. raise() lifts the
        // label above its siblings, which could otherwise cover it.
        b->setText(QString("x:%1 y:%2\nw:%3 h:%4").arg(x).arg(y).arg(w).arg(h));
        b->raise();
    };
    if (diaGrid)
        label(butTestGrid, diaGrid->iX, diaGrid->iY, diaGrid->iW, diaGrid->iH);
    if (fraMenu)
        label(butTestMenu, fraMenu->iX, fraMenu->iY, fraMenu->iW, fraMenu->iH);
    if (fraRows) {
        // One pixel larger on each side, so that the red border lies around the title frame and
        // not on it: x 100 with width 800 becomes 99 with width 802.
        if (fraTestRows)
            fraTestRows->setGeometry(fraRows->iX - 1, fraRows->iY - 1, fraRows->iW + 2, fraRows->iH + 2);
        label(butTestRows, fraRows->iX, fraRows->iY, fraRows->iW, fraRows->iH);
    }
}
