// Settings: the Advanced page, a line sheet with one column per display line and one for all
// lines, and the layout statistics beside it.

#include "Zelto_winMain.h"

#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The page's grid: x of the columns of lines 1 ... 4 and of all lines, and of the line before each.
constexpr int kShedColu[5] = {609, 249, 339, 429, 519};
constexpr int kShedSepa[5] = {600, 240, 330, 420, 510};
// y of the statistics labels, then of the button that shows them.
constexpr int kShedStat[13] = {25, 40, 55, 70, 85, 100, 115, 130, 145, 160, 175, 190, 213};

// The controls of one column, by line number (0 all lines).
using Labe = QLabel* winMain::*;
using Butt = QPushButton* winMain::*;
using Spin = butSpin* winMain::*;
using Dspi = butDspi* winMain::*;
using Tool = butToolX* winMain::*;
using Radi = QRadioButton* winMain::*;
using Fram = QFrame* winMain::*;
using Slot = void (winMain::*)();

// Visibility buttons and column masks: none for all lines.
constexpr Radi kSho[5] = {nullptr, &winMain::radShedSho1, &winMain::radShedSho2, &winMain::radShedSho3,
                          &winMain::radShedSho4};
constexpr Fram kHid[5] = {nullptr, &winMain::fraShedHid1, &winMain::fraShedHid2, &winMain::fraShedHid3,
                          &winMain::fraShedHid4};
// From here on index 0 is a real control, the one of the column for all lines. In the two tables
// above it is a null member pointer, which must not be applied to an object, so loops over those
// start at 1.
constexpr Labe kLin[5] = {&winMain::labShedLin0, &winMain::labShedLin1, &winMain::labShedLin2,
                          &winMain::labShedLin3, &winMain::labShedLin4};
constexpr Labe kTit[5] = {&winMain::labShedTit0, &winMain::labShedTit1, &winMain::labShedTit2,
                          &winMain::labShedTit3, &winMain::labShedTit4};
constexpr Butt kFon[5] = {&winMain::butShedFon0, &winMain::butShedFon1, &winMain::butShedFon2,
                          &winMain::butShedFon3, &winMain::butShedFon4};
constexpr Butt kFor[5] = {&winMain::butShedFor0, &winMain::butShedFor1, &winMain::butShedFor2,
                          &winMain::butShedFor3, &winMain::butShedFor4};
constexpr Butt kBac[5] = {&winMain::butShedBac0, &winMain::butShedBac1, &winMain::butShedBac2,
                          &winMain::butShedBac3, &winMain::butShedBac4};
constexpr Butt kOut[5] = {&winMain::butShedOut0, &winMain::butShedOut1, &winMain::butShedOut2,
                          &winMain::butShedOut3, &winMain::butShedOut4};
constexpr Spin kHei[5] = {&winMain::spiShedHei0, &winMain::spiShedHei1, &winMain::spiShedHei2,
                          &winMain::spiShedHei3, &winMain::spiShedHei4};
// Nothing lies below line 4, so it has no spacing.
constexpr Spin kSpa[4] = {&winMain::spiShedSpa0, &winMain::spiShedSpa1, &winMain::spiShedSpa2,
                          &winMain::spiShedSpa3};
// These tables are indexed by the line number that fRowsRec takes, so an entry in the wrong place
// would write one line's value into another line's record.
constexpr Spin kOul[5] = {&winMain::spiShedOut0, &winMain::spiShedOut1, &winMain::spiShedOut2,
                          &winMain::spiShedOut3, &winMain::spiShedOut4};
constexpr Dspi kRot[5] = {&winMain::spiShedRot0, &winMain::spiShedRot1, &winMain::spiShedRot2,
                          &winMain::spiShedRot3, &winMain::spiShedRot4};
constexpr Tool kHoL[5] = {&winMain::butShedHoL0, &winMain::butShedHoL1, &winMain::butShedHoL2,
                          &winMain::butShedHoL3, &winMain::butShedHoL4};
constexpr Tool kHoC[5] = {&winMain::butShedHoC0, &winMain::butShedHoC1, &winMain::butShedHoC2,
                          &winMain::butShedHoC3, &winMain::butShedHoC4};
constexpr Tool kHoR[5] = {&winMain::butShedHoR0, &winMain::butShedHoR1, &winMain::butShedHoR2,
                          &winMain::butShedHoR3, &winMain::butShedHoR4};
constexpr Tool kVeT[5] = {&winMain::butShedVeT0, &winMain::butShedVeT1, &winMain::butShedVeT2,
                          &winMain::butShedVeT3, &winMain::butShedVeT4};
constexpr Tool kVeC[5] = {&winMain::butShedVeC0, &winMain::butShedVeC1, &winMain::butShedVeC2,
                          &winMain::butShedVeC3, &winMain::butShedVeC4};
constexpr Tool kVeB[5] = {&winMain::butShedVeB0, &winMain::butShedVeB1, &winMain::butShedVeB2,
                          &winMain::butShedVeB3, &winMain::butShedVeB4};

// The style commands each button calls: index 0 acts on all lines.
constexpr Slot kFonSlot[5] = {&winMain::fRowsFont, &winMain::fRowsFon1, &winMain::fRowsFon2, &winMain::fRowsFon3,
                              &winMain::fRowsFon4};
// Each of these slots stores its own index in gShed and then runs a command shared by all columns.
// The order here must therefore match the number in the slot: entry 3 is the slot that sets gShed
// to 3.
constexpr Slot kForSlot[5] = {&winMain::fRowsColo, &winMain::fRowsCol1, &winMain::fRowsCol2, &winMain::fRowsCol3,
                              &winMain::fRowsCol4};
constexpr Slot kBacSlot[5] = {&winMain::fRowsBack, &winMain::fRowsBac1, &winMain::fRowsBac2, &winMain::fRowsBac3,
                              &winMain::fRowsBac4};
constexpr Slot kOutSlot[5] = {&winMain::fRowsOutl, &winMain::fRowsOut1, &winMain::fRowsOut2, &winMain::fRowsOut3,
                              &winMain::fRowsOut4};
constexpr Slot kHoLSlot[5] = {&winMain::fRowsHoriLef0, &winMain::fRowsHoriLef1, &winMain::fRowsHoriLef2,
                              &winMain::fRowsHoriLef3, &winMain::fRowsHoriLef4};
constexpr Slot kHoCSlot[5] = {&winMain::fRowsHoriCen0, &winMain::fRowsHoriCen1, &winMain::fRowsHoriCen2,
                              &winMain::fRowsHoriCen3, &winMain::fRowsHoriCen4};
constexpr Slot kHoRSlot[5] = {&winMain::fRowsHoriRig0, &winMain::fRowsHoriRig1, &winMain::fRowsHoriRig2,
                              &winMain::fRowsHoriRig3, &winMain::fRowsHoriRig4};
constexpr Slot kVeTSlot[5] = {&winMain::fRowsVertTop0, &winMain::fRowsVertTop1, &winMain::fRowsVertTop2,
                              &winMain::fRowsVertTop3, &winMain::fRowsVertTop4};
constexpr Slot kVeCSlot[5] = {&winMain::fRowsVertCen0, &winMain::fRowsVertCen1, &winMain::fRowsVertCen2,
                              &winMain::fRowsVertCen3, &winMain::fRowsVertCen4};
constexpr Slot kVeBSlot[5] = {&winMain::fRowsVertBot0, &winMain::fRowsVertBot1, &winMain::fRowsVertBot2,
                              &winMain::fRowsVertBot3, &winMain::fRowsVertBot4};

} // namespace

// ---------------------------------------------------------------- building the page

void winMain::fSettCreaShed()
{
    QWidget* p = tabShed;

    // Addresses of the members, so that the loop can create the labels and store them in one go.
    // The order is that of kShedStat, whose thirteenth entry, 213, is left for the button below.
    QLabel** stat[12] = {&labScreSize, &labRowsCent, &labRowsLoca, &labRowsSize, &labMenuLoca, &labMenuSize,
                         &labGridLoca, &labGridSize, &labGridCol3, &labGridCol4, &labGridCol5, &labGridCol6};
    for (int k = 0; k < 12; ++k) {
        *stat[k] = fSettLabe(p, QString(), 10, kShedStat[k], 120);
        (*stat[k])->setStyleSheet(gExplStyl);
    }
    radShedStat = fSettMark(new QRadioButton(p), "radShedStat");
    // A click turns it on and the next one off.
    radShedStat->setAutoExclusive(false);
    // The button starts from the saved state and is connected only afterwards, so building the
    // page does not switch the statistics.
    radShedStat->setChecked(gShedStat);
    radShedStat->adjustSize();
    radShedStat->move(10, kShedStat[12]);
    radShedStat->show();
    connect(radShedStat, &QRadioButton::clicked, this, &winMain::fShedStatShow);

    // One entry per row of the sheet. From the second row on, y is 2 more than the y of the
    // controls in fSettCreaShedColu, for example 96 for the heights at 94, so a row that moves
    // must be moved in both places.
    const struct {
        QLabel** lab;
        const char* key;
        int y;
    } head[9] = {{&labShedShow, "labShedShow", 28}, {&labShedText, "labShedText", 50},
                 {&labShedBack, "labShedBack", 72}, {&labShedHeig, "labShedHeig", 96},
                 {&labShedSpac, "labShedSpac", 120}, {&labShedRota, "labShedRota", 144},
                 {&labShedHori, "labTextAliH", 169}, {&labShedVert, "labTextAliV", 191},
                 {&labShedOutl, "labRowsOutl", 214}};
    for (const auto& h : head) {
        auto* l = new QLabel(p);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // With a left edge of 140 and a width of 92 the headings end at 232, 8 pixels before the
        // first separator at 240. The right alignment sets them against the columns.
        l->setFixedSize(92, 20);
        l->move(140, h.y);
        fSettMark(l, h.key);
        l->show();
        *h.lab = l;
    }

    for (int n = 1; n <= 4; ++n)
        fSettCreaShedColu(n);
    fSettCreaShedColu(0);
}

// Builds one column, for iR from 0 to 4, and stores each control through the member pointer
// tables. The boxes get their values from the line's record in their constructors and are
// connected after that. This order matters: a row handler such as fShedHeig reads the boxes of all
// five columns, and during building some of them do not exist yet.
void winMain::fSettCreaShedColu(int iR)
{
    QWidget* p = tabShed;
    const int x = kShedColu[iR];
    const objRows& r = *fRowsRec(iR);

    this->*kLin[iR] = fSettLine(p, kShedSepa[iR], 10, 1, 230);
    this->*kTit[iR] = fSettLabe(p, "labShedTit" + QString::number(iR), x, 10, 80);

    if (iR > 0) {
        auto* sho = new QRadioButton(p);
        // Only the indicator: the theme's width for a text would reach into the next column.
        sho->setStyleSheet("min-width:0px;");
        // Radio buttons with the same parent exclude each other by default. The four visibility
        // buttons and the statistics button all lie on this page, so without this, showing one
        // line would switch the others off.
        sho->setAutoExclusive(false);
        sho->setChecked(r.show);
        sho->adjustSize();
        sho->move(x, 28);
        sho->show();
        // The clicked signal comes from the user and not from setChecked, so setting the button
        // from the record does not run fShedNumb.
        connect(sho, &QRadioButton::clicked, this, &winMain::fShedNumb);
        this->*kSho[iR] = sho;
    }

    // Icon only: the row headings say what the buttons do.
    const auto butt = [&](Butt m, Slot s, const char* icon, int bx, int by) {
        QPushButton* b = fSettButt(p, icon, QString(), bx, by);
        // The theme makes push buttons 70 wide for a text; these show only their icon, and that
        // width would reach over the next button of the row.
        b->setStyleSheet("width:16px;");
        b->adjustSize();
        connect(b, &QPushButton::clicked, this, s);
        this->*m = b;
    };
    // The second button of the row stands at x + 42, which leaves 43 pixels for the first one at x
    // - 1. That is why the width is cut down above.
    butt(kFon[iR], kFonSlot[iR], ":/Imag/Zelto_font.png", x - 1, 48);
    butt(kFor[iR], kForSlot[iR], ":/Imag/Zelto_colo.png", x + 42, 48);
    butt(kBac[iR], kBacSlot[iR], ":/Imag/Zelto_colo.png", x - 1, 70);

    auto* hei = new butSpin(p, x, 94, objRowsHeig.mini, objRowsHeig.maxi, 1, r.heig);
    hei->parWin = winWind;
    // The box for all lines has its own handler, while those of the single lines share one that
    // reads the whole row. The same split is made for spacing, rotation and outline below.
    if (iR == 0)
        connect(hei, &QSpinBox::valueChanged, this, &winMain::fRowsDimV);
    else
        connect(hei, &QSpinBox::valueChanged, this, &winMain::fShedHeig);
    this->*kHei[iR] = hei;

    // kSpa has four entries, so index 4 must not be used. The column for all lines, index 0, does
    // get a spacing box.
    if (iR < 4) {
        auto* spa = new butSpin(p, x, 118, objRowsSpac.mini, objRowsSpac.maxi, 1, r.spac);
        spa->parWin = winWind;
        if (iR == 0)
            connect(spa, &QSpinBox::valueChanged, this, &winMain::fRowsSpac);
        else
            connect(spa, &QSpinBox::valueChanged, this, &winMain::fShedSpac);
        this->*kSpa[iR] = spa;
    }

    auto* rot = new butDspi(p, x, 142, objRowsRota.dmin, objRowsRota.dmax, 0.1, r.rota, 1);
    rot->parWin = winWind;
    rot->setSuffix(QString::fromUtf8("\u00b0"));
    if (iR == 0)
        connect(rot, &QDoubleSpinBox::valueChanged, this, &winMain::fRowsRota);
    else
        connect(rot, &QDoubleSpinBox::valueChanged, this, &winMain::fShedRota);
    this->*kRot[iR] = rot;

    const auto tool = [&](Tool m, Slot s, const char* icon, const char* key, int bx, int by) {
        butToolX* b = fSettTool(p, icon, key, bx, by);
        connect(b, &QToolButton::clicked, this, s);
        this->*m = b;
    };
    // Three buttons 22 pixels apart, at x, x + 22 and x + 44. They act at once, without a picker:
    // the slot writes the alignment and has the text formatted again.
    tool(kHoL[iR], kHoLSlot[iR], ":/Imag/Zelto_hori_left.png", "butHoriLeft", x, 167);
    tool(kHoC[iR], kHoCSlot[iR], ":/Imag/Zelto_hori_cent.png", "butHoriCent", x + 22, 167);
    tool(kHoR[iR], kHoRSlot[iR], ":/Imag/Zelto_hori_righ.png", "butHoriRigh", x + 44, 167);
    tool(kVeT[iR], kVeTSlot[iR], ":/Imag/Zelto_vert_topy.png", "butVertTopy", x, 189);
    tool(kVeC[iR], kVeCSlot[iR], ":/Imag/Zelto_vert_cent.png", "butVertCent", x + 22, 189);
    tool(kVeB[iR], kVeBSlot[iR], ":/Imag/Zelto_vert_bott.png", "butVertBott", x + 44, 189);

    auto* oul = new butSpin(p, x, 212, objRowsOutl.mini, objRowsOutl.maxi, 1, r.outl);
    oul->parWin = winWind;
    if (iR == 0)
        connect(oul, &QSpinBox::valueChanged, this, &winMain::fRowsOutlThik);
    else
        connect(oul, &QSpinBox::valueChanged, this, &winMain::fShedOutl);
    this->*kOul[iR] = oul;
    // The outline's colour button shares its row with the thickness box, so it stands at x + 42
    // like the text colour button.
    butt(kOut[iR], kOutSlot[iR], ":/Imag/Zelto_colo.png", x + 42, 212);

    if (iR > 0) {
        // Made last, so that it lies above the column's controls and takes their clicks.
        auto* mask = new QFrame(p);
        mask->setStyleSheet(gHideStyl);
        mask->setGeometry(x, 28, 73, 205);
        mask->hide();
        this->*kHid[iR] = mask;
    }
}

// Brings the visibility button and the mask of one line into step with its record. It changes no
// record, so the record must be set before the call.
void winMain::fShedVisi(int iR)
{
    // The range test has to come first: index 0 of kSho is a null member pointer and anything
    // above 4 lies outside the table. The last test covers a page that has not been built.
    if (iR < 1 || iR > 4 || !(this->*kSho[iR]))
        return;
    QRadioButton* sho = this->*kSho[iR];
    QFrame* hide = this->*kHid[iR];
    const objRows& r = *fRowsRec(iR);
    {
        // setChecked emits toggled when the state changes. The block keeps this silent, so that
        // showing the record's state does not look like a change by the user.
        const QSignalBlocker block(sho);
        sho->setChecked(r.show);
    }
    // A line the file's titles do not use cannot be shown, so its visibility button is covered too;
    // otherwise the button stays free to show the line again.
    // The column's place, also when the page has moved it right of longer row names.
    const int x = sho->x();
    if (gGridCols < iR)
        hide->setGeometry(x, 28, 73, 205);
    else
        hide->setGeometry(x, 48, 73, 185);
    hide->setVisible(!r.show);
}

// ---------------------------------------------------------------- the rows

// Each handler takes the whole row, so that one change never leaves the others behind.
void winMain::fShedHeig(int)
{
    // The box of all lines goes into record 0 only, and the other lines keep the values of their
    // own boxes. This needs all five boxes to exist and to agree with the records beforehand,
    // which fShedSpin sees to.
    for (int n = 0; n <= 4; ++n)
        fRowsRec(n)->heig = (this->*kHei[n])->value();
    fRowsAdapt();
}

void winMain::fShedSpac(int)
{
    for (int n = 0; n <= 3; ++n)
        fRowsRec(n)->spac = (this->*kSpa[n])->value();
    fRowsAdapt();
}

void winMain::fShedOutl(int)
{
    // Unlike fRowsOutlThik, which gives one thickness to all five records, this keeps each line's
    // own.
    for (int n = 0; n <= 4; ++n)
        fRowsRec(n)->outl = (this->*kOul[n])->value();
    fRowsAdapt();
}

void winMain::fShedRota(double)
{
    for (int n = 0; n <= 4; ++n)
        fRowsRec(n)->rota = (this->*kRot[n])->value();
    fRowsAdapt();
}

// Runs on a click on any of the four visibility buttons and reads all of them, so it need not know
// which one was clicked.
void winMain::fShedNumb()
{
    for (int n = 1; n <= 4; ++n) {
        // The record takes the button's state for every line, but the user's choice in gRowsHide
        // is kept only for lines in use. With gGridCols at 2, gRowsHide[3] and gRowsHide[4] keep
        // what they held, so an earlier choice for those lines is not overwritten.
        fRowsRec(n)->show = (this->*kSho[n])->isChecked();
        // The buttons of lines the file does not use are covered: those lines are not hidden by
        // choice.
        if (n <= gGridCols)
            gRowsHide[n] = !fRowsRec(n)->show;
    }
    // The grid greys the column of a hidden line.
    if (gGridShow)
        fGridInit();
    // Comes last, after all four records and gRowsHide are set, so that it works on the complete
    // new state.
    fRowsNumbAdap();
}

// ---------------------------------------------------------------- statistics

void winMain::fShedStatShow()
{
    // The flag decides, not the button: the click has already flipped the button, and setChecked
    // then makes it agree with the flag, also when this is called without a click.
    gShedStat = !gShedStat;
    if (radShedStat)
        radShedStat->setChecked(gShedStat);
    // fShedStat returns at once when the statistics are off and skips the menu and the grid when
    // they do not exist. It never empties a label, so old figures would stay on the page without
    // this.
    for (QLabel* l : {labScreSize, labRowsCent, labRowsLoca, labRowsSize, labMenuLoca, labMenuSize, labGridLoca,
                      labGridSize, labGridCol3, labGridCol4, labGridCol5, labGridCol6})
        if (l)
            l->clear();
    fRowsStat();
}

// Copies the line records into the boxes. It is needed after a record has changed by another way
// than its own box: the row handlers write back the whole row, so a box left at 20 while its
// record went to 30 would put the 20 back at the next change of any height.
void winMain::fShedSpin()
{
    // Set with their signals blocked: a slot would write the boxes back into the line records.
    const auto set = [](auto* spin, auto value) {
        // The boxes are missing until the page has been built. The lambda is generic because the
        // rotation box takes a double and the others an int.
        if (!spin)
            return;
        const QSignalBlocker block(spin);
        spin->setValue(value);
    };
    for (int n = 0; n <= 4; ++n) {
        const objRows& r = *fRowsRec(n);
        set(this->*kHei[n], r.heig);
        if (n <= 3)
            set(this->*kSpa[n], r.spac);
        set(this->*kRot[n], r.rota);
        set(this->*kOul[n], r.outl);
    }
}

// Writes the current sizes and places into the statistics labels. It reads the widgets as they are
// at the time of the call, so it belongs after a change of layout, not before.
void winMain::fShedStat()
{
    // One label is tested for all twelve, as fSettCreaShed creates them together.
    if (!gShedStat || !labScreSize)
        return;
    // Each arg fills the lowest marker still open, so a goes to %1 and b to %2: 800 and 600 give
    // "Screen size = 800,600". adjustSize then fits the label to its new text, which would
    // otherwise be cut at the old width.
    const auto pair = [](QLabel* l, const char* text, int a, int b) {
        l->setText(QString::fromLatin1(text).arg(a).arg(b));
        l->adjustSize();
    };
    pair(labScreSize, "Screen size = %1,%2", objWind.widt, objWind.heig);
    pair(labRowsCent, "Lines center = %1,%2", gRowsHcen, gRowsVcen);
    pair(labRowsLoca, "Lines location = %1,%2", fraRows->iX, fraRows->iY);
    pair(labRowsSize, "Lines size = %1,%2", fraRows->iW, fraRows->iH);
    // The menu, the grid window and the table are each tested, because the statistics can be asked
    // for while one of them does not exist. Their labels then keep their present text.
    if (fraMenu) {
        pair(labMenuLoca, "Menu location = %1,%2", fraMenu->x(), fraMenu->y());
        pair(labMenuSize, "Menu size = %1,%2", fraMenu->width(), fraMenu->height());
    }
    if (diaGrid) {
        pair(labGridLoca, "Grid location = %1,%2", diaGrid->x(), diaGrid->y());
        pair(labGridSize, "Grid size = %1,%2", diaGrid->width(), diaGrid->height());
    }
    if (griText) {
        QLabel* cols[4] = {labGridCol3, labGridCol4, labGridCol5, labGridCol6};
        // Table columns 3 to 6 are numbered from 1 in the text: column 3 gives "Grid c-1 width" in
        // labGridCol3, column 6 gives "Grid c-4 width" in labGridCol6.
        for (int c = 3; c <= 6; ++c) {
            cols[c - 3]->setText(QString("Grid c-%1 width = %2").arg(c - 2).arg(griText->columnWidth(c)));
            cols[c - 3]->adjustSize();
        }
    }
}
