// Settings: the settings window with its four pages (Display here; Advanced, General and
// Save / Load in their own units), opening and closing it, and keeping its controls up to date.

#include "Zelto_winMain.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QMap>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

// ---------------------------------------------------------------- parts of every page

QLabel* winMain::fSettLabe(QWidget* pPage, const QString& sKey, int iX, int iY, int iMinW)
{
    auto* l = new QLabel(pPage);
    // Set before the text, because adjustSize never goes below the minimum: a short word still
    // gets iMinW, a long one makes the label wider.
    if (iMinW > 0)
        l->setMinimumWidth(iMinW);
    l->move(iX, iY);
    // Without a key the label carries no mark, so fSettLang passes over it and its text stays
    // whatever the caller sets.
    if (sKey.isEmpty())
        l->adjustSize();
    else
        fSettMarkWidg(l, sKey);
    l->show();
    return l;
}

// A line is an empty label filled with one colour; a width or height of 1 makes it a vertical or
// horizontal rule.
QLabel* winMain::fSettLine(QWidget* pPage, int iX, int iY, int iW, int iH)
{
    auto* l = new QLabel(pPage);
    l->setStyleSheet("background-color:#333333;");
    l->setGeometry(iX, iY, iW, iH);
    l->show();
    return l;
}

// Makes a button with an icon, and with a text if sKey is not empty. With an empty key nothing
// sizes the button here, so the caller has to do it, as the Advanced page does for its icon
// buttons.
QPushButton* winMain::fSettButt(QWidget* pPare, const char* sIcon, const QString& sKey, int iX, int iY)
{
    auto* b = new QPushButton(QIcon(sIcon), QString(), pPare);
    b->setCursor(Qt::PointingHandCursor);
    b->setIconSize(QSize(16, 16));
    // Flat and tight, so that icon and text fit the small groups of the pages.
    b->setStyleSheet("QPushButton {text-align:left;padding:1px 2px;border:none;}"
                     "QPushButton:hover {color:#33ff33;}");
    b->move(iX, iY);
    if (!sKey.isEmpty())
        fSettMarkWidg(b, sKey);
    b->show();
    return b;
}

namespace {
// Name of the dynamic property that holds a widget's text key. fSettMarkWidg writes it, fSettText
// reads it, and fSettLang finds the widgets to translate by it.
const char* const kSettKey = "zeltoKey";
}

// Ties a widget to a text key and shows the text at once. The property has to be set first, since
// fSettText takes the key from the widget itself.
void winMain::fSettMarkWidg(QWidget* w, const QString& sKey)
{
    w->setProperty(kSettKey, sKey);
    fSettText(w);
}

// Looks up the text of the widget's stored key and fits the widget to it. The order of the casts
// matters: tool buttons and push buttons are abstract buttons too, so the general case, which
// serves radio buttons and check boxes, has to come after them.
void winMain::fSettText(QWidget* w)
{
    const QString text = fL(w->property(kSettKey).toString());
    if (auto* t = qobject_cast<QToolButton*>(w)) {
        // The small icon buttons show their text as their tooltip only.
        t->setText(text);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        // A blank keeps the text off the icon. The theme's button width is meant for dialog
        // buttons; these take their content's width.
        b->setText(" " + text);
        // Applies the style sheet now, so that the font measured in the next step is the one the
        // button is drawn with, even before it is first shown.
        b->ensurePolished();
        // Text width, 16 for the icon if there is one, and 8 to spare: a text 58 wide with an icon
        // gives 58 + 16 + 8 = 82. A larger minimum width, such as the 280 on the Save / Load page,
        // wins.
        const int wide = b->fontMetrics().horizontalAdvance(b->text()) + (b->icon().isNull() ? 0 : 16) + 8;
        b->resize(qMax(wide, b->minimumWidth()), b->sizeHint().height());
    } else if (auto* a = qobject_cast<QAbstractButton*>(w)) {
        a->setText(text);
        a->adjustSize();
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(text);
        // Headings of a fixed size (the Advanced page's row names) keep it.
        if (l->minimumSize() != l->maximumSize())
            l->adjustSize();
    }
}

void winMain::fSettLang()
{
    if (!diaSett)
        return;
    diaSett->labTitl->setText(fL("diaSett"));
    for (int i = 0; i < tabSett->count(); ++i)
        tabSett->setTabText(i, fL("tabSett" + QString::number(i)));
    for (QWidget* w : diaSett->findChildren<QWidget*>())
        if (w->property(kSettKey).isValid())
            fSettText(w);
    // The other language goes by its own name once its file has been read.
    if (radLangOthe && !gLangName.isEmpty()) {
        radLangOthe->setText(gLangName);
        radLangOthe->adjustSize();
    }
    fSettFit();
}

namespace {

const char* const kSettBuil = "zeltoBuilt";

// Where a widget of the settings window was built; kept the first time it is asked for.
QRect fSettBuil(QWidget* w)
{
    const QVariant v = w->property(kSettBuil);
    if (v.isValid())
        return v.toRect();
    w->setProperty(kSettBuil, w->geometry());
    return w->geometry();
}

void fSettFixW(QWidget* w, int iW)
{
    w->setMinimumWidth(iW);
    w->setMaximumWidth(iW);
    w->resize(iW, w->height());
}

} // namespace

void winMain::fSettFit()
{
    if (!diaSett || !tabSett)
        return;
    const QList<QWidget*> pages{tabRows, tabShed, tabGene, tabSave};
    for (QWidget* p : pages)
        for (QWidget* c : p->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            fSettBuil(c);

    // Each group as wide as the texts of its controls need.
    for (QWidget* p : pages)
        for (grpSkin* g : p->findChildren<grpSkin*>(QString(), Qt::FindDirectChildrenOnly)) {
            int w = fSettBuil(g).width();
            for (QWidget* c : g->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!c->property(kSettKey).isValid())
                    continue;
                int right = c->geometry().right() + 1;
                // A radio or check button's box reaches past its text: the indicator, a gap, the text.
                if (auto* a = qobject_cast<QAbstractButton*>(c); a && !qobject_cast<QPushButton*>(c))
                    right = a->x() + 22 + a->fontMetrics().horizontalAdvance(a->text());
                w = qMax(w, right + 3);
            }
            fSettFixW(g, w);
        }

    // Display and General pages: a heading and the group below it are a column; the columns of a
    // row keep at least a few pixels between them.
    constexpr int kGap = 4;
    for (QWidget* p : {tabRows, tabGene}) {
        QMap<int, QMap<int, QLabel*>> rows; // built y, built x
        for (QLabel* l : p->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (l->property(kSettKey).isValid())
                rows[fSettBuil(l).y()][fSettBuil(l).x()] = l;
        const QList<grpSkin*> groups = p->findChildren<grpSkin*>(QString(), Qt::FindDirectChildrenOnly);
        for (const QMap<int, QLabel*>& row : rows) {
            int right = -1;
            for (QLabel* h : row) {
                const QRect hb = fSettBuil(h);
                QList<QWidget*> col{h};
                int w = h->width();
                for (grpSkin* g : groups) {
                    const QRect gb = fSettBuil(g);
                    if (gb.x() == hb.x() && gb.y() > hb.y() && gb.y() <= hb.y() + 40) {
                        col << g;
                        w = qMax(w, g->width());
                    }
                }
                const int x = right < 0 ? hb.x() : qMax(hb.x(), right + kGap);
                for (QWidget* c : col)
                    c->move(fSettBuil(c).x() + x - hb.x(), fSettBuil(c).y());
                right = x + w;
            }
        }
    }

    // Advanced page: the row names end where the line columns begin; a longer name moves the
    // columns right.
    const QList<QLabel*> names{labShedShow, labShedText, labShedBack, labShedHeig, labShedSpac,
                               labShedRota, labShedHori, labShedVert, labShedOutl};
    int nameW = 0;
    for (QLabel* l : names)
        if (l)
            nameW = qMax(nameW, l->fontMetrics().horizontalAdvance(l->text()));
    if (labShedShow) {
        const QRect nb = fSettBuil(labShedShow);
        const int dx = qMax(0, nameW - nb.width());
        for (QWidget* c : tabShed->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect cb = fSettBuil(c);
            if (names.contains(c))
                c->setFixedSize(nb.width() + dx, cb.height());
            else if (cb.x() > nb.x())
                c->move(cb.x() + dx, c->y()); // the line masks change their height and top
        }
    }

    // The window: as wide as its widest page and its tabs need, 690 at least.
    auto* vers = tabRows->findChild<QLabel*>(QStringLiteral("labSettVers"), Qt::FindDirectChildrenOnly);
    const QList<QLabel*> lines{labSettLin1, labSettLin2, labSettLin4};
    int need = 690;
    for (QWidget* p : pages) {
        // What a page's controls take beyond their built extent widens the window as much.
        int now = 0, built = 0;
        for (QWidget* c : p->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (c != vers && !lines.contains(c)) {
                now = qMax(now, c->geometry().right() + 1);
                built = qMax(built, fSettBuil(c).right() + 1);
            }
        need = qMax(need, 690 + now - built);
    }
    QTabBar* bar = tabSett->tabBar();
    bar->ensurePolished();
    int tabW = 70;
    for (int i = 0; i < tabSett->count(); ++i)
        tabW = qMax(tabW, bar->fontMetrics().horizontalAdvance(tabSett->tabText(i)) + 6);
    // The theme gives every tab the same width; one that is too narrow for its text gets more.
    bar->setStyleSheet(tabW > 70 ? QString("QTabBar::tab {width:%1px;}").arg(tabW) : QString());
    need = qMax(need, tabSett->count() * (tabW + 8) + 10);
    diaSett->fReWidt(need);
    gSettWidt = need;
    tabSett->setGeometry(3, 32, need - 4, 276);
    for (QLabel* l : lines)
        if (l)
            l->resize(need - 25, l->height());
    if (vers)
        vers->move(need - 90, vers->y());
}

// Makes a small icon button on pPare. The key's text does not change its size, so a change of
// language leaves the rows of these buttons in place.
butToolX* winMain::fSettTool(QWidget* pPare, const char* sIcon, const char* sKey, int iX, int iY)
{
    auto* b = new butToolX(pPare);
    b->setIcon(QIcon(sIcon));
    fSettMarkWidg(b, sKey);
    b->move(iX, iY);
    b->show();
    return b;
}

// ---------------------------------------------------------------- the window

void winMain::fSettCrea()
{
    gSettShow = false;
    gSettWidt = 690;
    gSettHeig = 310;
    gSettLefx = 0;
    gSettTopy = 0;
    diaSett = new diaSkin(winWind, fraMenu, fL("diaSett"), gSettWidt, gSettHeig, -1, -1);
    connect(diaSett, &diaSkin::sClosed, this, &winMain::fSettClos);

    tabSett = new QTabWidget(diaSett);
    tabSett->setTabPosition(QTabWidget::North);
    tabSett->setGeometry(3, 32, 686, 276);
    tabSett->setCursor(Qt::ArrowCursor);
    tabSett->setStyleSheet("border:none;");

    auto page = [] {
        auto* w = new QWidget;
        w->setStyleSheet("border:none;background-color:#151515;");
        return w;
    };
    tabRows = page();
    fSettCreaRows();
    tabShed = page();
    fSettCreaShed();
    tabGene = page();
    fSettCreaGene();
    tabSave = page();
    fSettCreaSave();
    tabSett->addTab(tabRows, fL("tabSett0"));
    tabSett->addTab(tabShed, fL("tabSett1"));
    tabSett->addTab(tabGene, fL("tabSett2"));
    tabSett->addTab(tabSave, fL("tabSett3"));
    fSettFit();
}

void winMain::fSettCreaRows()
{
    QWidget* p = tabRows;
    // Upper row: the display frame.
    texRowsFram = fSettLabe(p, "texRowsFram", 10, 10, 70);
    texRowsLoca = fSettLabe(p, "texRowsLoca", 105, 10, 70);
    texRowsDime = fSettLabe(p, "texRowsDime", 205, 10, 70);
    texRowsSpac = fSettLabe(p, "texRowsSpac", 305, 10, 70);
    texRowsBack = fSettLabe(p, "texRowsBack", 405, 10, 70);
    labWindBack = fSettLabe(p, "labWindBack", 595, 10, 70);

    auto* gLoca = new grpSkin(p, 75, 70, 105, 30);
    butLocaUpup = fSettTool(gLoca, ":/Imag/Zelto_xupx.png", "butLocaUpup", 29, 7);
    butLocaLeft = fSettTool(gLoca, ":/Imag/Zelto_xlef.png", "butLocaLeft", 9, 27);
    butLocaCent = fSettTool(gLoca, ":/Imag/Zelto_cent.png", "butLocaCent", 29, 27);
    butLocaRigh = fSettTool(gLoca, ":/Imag/Zelto_xrig.png", "butLocaRigh", 49, 27);
    butLocaDown = fSettTool(gLoca, ":/Imag/Zelto_xdow.png", "butLocaDown", 29, 47);
    connect(butLocaUpup, &QToolButton::clicked, this, &winMain::fRowsLocU);
    connect(butLocaLeft, &QToolButton::clicked, this, &winMain::fRowsLocL);
    connect(butLocaCent, &QToolButton::clicked, this, &winMain::fRowsLocC);
    connect(butLocaRigh, &QToolButton::clicked, this, &winMain::fRowsLocR);
    connect(butLocaDown, &QToolButton::clicked, this, &winMain::fRowsLocD);

    auto* gDime = new grpSkin(p, 75, 70, 205, 30);
    spiRowsDimH = new butSpin(gDime, 6, 7, objRowsWidt.mini, objRowsWidt.maxi, 2, objRowsWidt.valu);
    spiRowsDimH->parWin = winWind;
    labRowsDimH = fSettLabe(gDime, QString(), 54, 7, 0);
    labRowsDimH->setText("H.");
    labRowsDimH->adjustSize();
    labRowsDimH->setMaximumWidth(20);
    spiRowsDimV = new butSpin(gDime, 6, 32, objRowsHeig.mini, objRowsHeig.maxi, 1, objRowsHeig.valu);
    spiRowsDimV->parWin = winWind;
    labRowsDimV = fSettLabe(gDime, QString(), 54, 32, 0);
    labRowsDimV->setText("V.");
    labRowsDimV->adjustSize();
    labRowsDimV->setMaximumWidth(20);
    connect(spiRowsDimH, &QSpinBox::valueChanged, this, &winMain::fRowsDimH);
    connect(spiRowsDimV, &QSpinBox::valueChanged, this, &winMain::fRowsDimV);

    auto* gSpac = new grpSkin(p, 75, 40, 305, 30);
    spiRowsSpac = new butSpin(gSpac, 6, 7, objRowsSpac.mini, objRowsSpac.maxi, 1, objRowsSpac.valu);
    spiRowsSpac->parWin = winWind;
    connect(spiRowsSpac, &QSpinBox::valueChanged, this, &winMain::fRowsSpac);

    auto* gBack = new grpSkin(p, 75, 40, 405, 30);
    butTextBack = fSettButt(gBack, ":/Imag/Zelto_colo.png", "butTextBack", 3, 3);
    connect(butTextBack, &QPushButton::clicked, this, &winMain::fRowsBack);

    // 85 wide rather than 80: "Test card" with its icon needs it in this font.
    auto* gScre = new grpSkin(p, 85, 70, 595, 30);
    butWindBack = fSettButt(gScre, ":/Imag/Zelto_colo.png", "butWindBack", 3, 3);
    butTestCard = fSettButt(gScre, ":/Imag/Zelto_test.png", "butTestCard", 3, 28);
    connect(butWindBack, &QPushButton::clicked, this, &winMain::fWindBackDial);
    connect(butTestCard, &QPushButton::clicked, this, &winMain::fTestTogg);

    labSettLin1 = fSettLine(p, 10, 110, 665, 1);

    // Lower row: the text of all lines.
    texRowsText = fSettLabe(p, "texRowsText", 10, 120, 70);
    labTextFont = fSettLabe(p, "labTextFont", 105, 120, 70);
    labRowsOutl = fSettLabe(p, "labRowsOutl", 205, 120, 70);
    texRowsRota = fSettLabe(p, "texRowsRota", 305, 120, 70);
    labTextAliH = fSettLabe(p, "labTextAliH", 405, 120, 80);
    labTextAliV = fSettLabe(p, "labTextAliV", 505, 120, 80);

    auto* gFont = new grpSkin(p, 75, 70, 105, 140);
    butFont = fSettButt(gFont, ":/Imag/Zelto_font.png", "butFont", 3, 4);
    butTextColo = fSettButt(gFont, ":/Imag/Zelto_colo.png", "butTextColo", 3, 28);
    connect(butFont, &QPushButton::clicked, this, &winMain::fRowsFont);
    connect(butTextColo, &QPushButton::clicked, this, &winMain::fRowsColo);

    auto* gOutl = new grpSkin(p, 75, 70, 205, 140);
    spiRowsOutl = new butSpin(gOutl, 6, 7, objRowsOutl.mini, objRowsOutl.maxi, 1, objRowsOutl.valu);
    spiRowsOutl->parWin = winWind;
    butRowsOutl = fSettButt(gOutl, ":/Imag/Zelto_colo.png", "butRowsOutl", 3, 28);
    connect(spiRowsOutl, &QSpinBox::valueChanged, this, &winMain::fRowsOutlThik);
    connect(butRowsOutl, &QPushButton::clicked, this, &winMain::fRowsOutl);

    auto* gRota = new grpSkin(p, 75, 40, 305, 140);
    spiRowsRota = new butDspi(gRota, 6, 7, objRowsRota.dmin, objRowsRota.dmax, 0.1, 0.0, 1);
    spiRowsRota->parWin = winWind;
    spiRowsRota->setSuffix(QString::fromUtf8("\u00b0"));
    connect(spiRowsRota, &QDoubleSpinBox::valueChanged, this, &winMain::fRowsRota);

    auto* gHori = new grpSkin(p, 75, 40, 405, 140);
    butHoriLeft = fSettTool(gHori, ":/Imag/Zelto_hori_left.png", "butHoriLeft", 7, 7);
    butHoriCent = fSettTool(gHori, ":/Imag/Zelto_hori_cent.png", "butHoriCent", 29, 7);
    butHoriRigh = fSettTool(gHori, ":/Imag/Zelto_hori_righ.png", "butHoriRigh", 51, 7);
    connect(butHoriLeft, &QToolButton::clicked, this, &winMain::fRowsHoriLef0);
    connect(butHoriCent, &QToolButton::clicked, this, &winMain::fRowsHoriCen0);
    connect(butHoriRigh, &QToolButton::clicked, this, &winMain::fRowsHoriRig0);

    auto* gVert = new grpSkin(p, 75, 40, 505, 140);
    butVertTopy = fSettTool(gVert, ":/Imag/Zelto_vert_topy.png", "butVertTopy", 7, 7);
    butVertCent = fSettTool(gVert, ":/Imag/Zelto_vert_cent.png", "butVertCent", 29, 7);
    butVertBott = fSettTool(gVert, ":/Imag/Zelto_vert_bott.png", "butVertBott", 51, 7);
    connect(butVertTopy, &QToolButton::clicked, this, &winMain::fRowsVertTop0);
    connect(butVertCent, &QToolButton::clicked, this, &winMain::fRowsVertCen0);
    connect(butVertBott, &QToolButton::clicked, this, &winMain::fRowsVertBot0);

    auto* vers = new QLabel("Version " + gVers, p);
    vers->setObjectName(QStringLiteral("labSettVers"));
    vers->setAlignment(Qt::AlignCenter);
    vers->setStyleSheet("color:#0055aa;border:1px solid #0055aa;");
    vers->setGeometry(600, 217, 75, 25);
}

// Works as a toggle: a call while the window is visible closes it. Until fSettEnab has set gSett,
// or while there is no window, it does nothing.
void winMain::fSettShow()
{
    if (!gSett || !diaSett)
        return;
    fWindLogoHide();
    // The file information and the exit question are closed first, whichever way the toggle then
    // goes.
    if (gInfoDial)
        fFileInfoShut();
    if (gExitDial)
        fWindExitCanc();
    if (diaSett->isVisible()) {
        fSettClos();
    } else {
        // Placed and brought up to date while still hidden, so the window does not appear with old
        // button states.
        diaSett->fRePosi();
        // The load buttons as the files are now.
        fSettAdapt();
        gSettShow = true;
        diaSett->show();
        diaSett->raise();
        diaSett->setFocus();
        if (!gWork)
            fWindBack();
    }
    fRowsInit();
}

// Hides the window but keeps it and its controls for the next fSettShow. It may be called when the
// window is already hidden or was never made; fSettBase calls it without asking.
void winMain::fSettClos()
{
    gSettShow = false;
    fRowsInit();
    if (diaSett)
        diaSett->hide();
    if (!gWork)
        fWindBack();
    // With the grid open, the keyboard goes back to it.
    if (gGridShow)
        fGridFocus();
}

// Opens the way for fSettShow, which returns at once while gSett is false, and changes the icon to
// match.
void winMain::fSettEnab()
{
    gSett = true;
    butSett->setIcon(QIcon(":/Imag/Zelto_sett_enab.png"));
}

// Brings what shows the layout up to date after a change: the frame's centre, the test display,
// the spin boxes of both pages and the statistics. Values go from the records to the controls
// here, not back.
void winMain::fRowsStat()
{
    fRowsFramCent();
    fTestShow();
    // The spin boxes show the line records; set with their signals blocked, so that no slot
    // changes a record while the frame is dragged.
    const auto set = [](auto* spin, auto value) {
        // The box may not exist yet, as this can run before the settings window is built.
        if (!spin)
            return;
        // The block ends with each call, so the box reports the user's changes again right after.
        const QSignalBlocker block(spin);
        spin->setValue(value);
    };
    set(spiRowsDimH, fraRows ? fraRows->iW : objRowsWidt.valu);
    set(spiRowsDimV, objRow0.heig);
    set(spiRowsSpac, objRow0.spac);
    set(spiRowsRota, objRow0.rota);
    set(spiRowsOutl, objRow0.outl);
    // The Advanced page follows with its own boxes, then the statistics, which are written only
    // while they are switched on.
    fShedSpin();
    fShedStat();
}

// The variant for a frame on the move: it takes the centre button away and then refreshes as
// usual.
void winMain::fRowsStatMove()
{
    butRowsCent->hide();
    fRowsStat();
}

