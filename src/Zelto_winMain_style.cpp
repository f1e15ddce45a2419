// Line style commands: fonts, colours, outline and alignment for all lines or for one line, and
// the two second-line options; and the screen colour, chosen with the same kind of picker.

#include "Zelto_winMain.h"

#include <QTableWidget>
#include <QTimer>

// ---------------------------------------------------------------- target lines

QList<objRows*> winMain::fShedRows()
{
    if (gShed >= 1 && gShed <= 4)
        return {fRowsRec(gShed)};
    return {&objRow0, &objRow1, &objRow2, &objRow3, &objRow4};
}

// ---------------------------------------------------------------- alignment

namespace {

// The values for h are -1 left, 0 centre and 1 right. The records are changed in place through the
// pointers, and nothing is redrawn here.
void fSetHori(const QList<objRows*>& rows, int h)
{
    for (objRows* r : rows)
        r->hori = h;
}

// The values for v are 1 top, 0 centre and -1 bottom, so they grow upwards, against the direction
// of y on the screen.
void fSetVert(const QList<objRows*>& rows, int v)
{
    for (objRows* r : rows)
        r->vert = v;
}

} // namespace

void winMain::fRowsHoriLeft()
{
    // The target comes from gShed, which the calling slot has set. The records must be written
    // before fRowsTextForm, which brings the new alignment to the text; the other five alignment
    // commands keep the same order.
    fSetHori(fShedRows(), -1);
    fRowsTextForm();
}

void winMain::fRowsHoriCent()
{
    fSetHori(fShedRows(), 0);
    fRowsTextForm();
}

void winMain::fRowsHoriRigh()
{
    fSetHori(fShedRows(), 1);
    fRowsTextForm();
}

void winMain::fRowsVertTopy()
{
    fSetVert(fShedRows(), 1);
    fRowsTextForm();
}

void winMain::fRowsVertCent()
{
    fSetVert(fShedRows(), 0);
    fRowsTextForm();
}

void winMain::fRowsVertBott()
{
    fSetVert(fShedRows(), -1);
    fRowsTextForm();
}

// ---------------------------------------------------------------- pickers

void winMain::fRowsOutlDial()
{
    // The pickers are all opened this way: fPickOpen gets the member that holds the picker, the
    // flag that says it is open, and a function that builds one and connects its two signals, one
    // for closing and one for an answer. A new picker needs all of these, and a line in
    // fRowsDialClos.
    fPickOpen(diaColoOutl, gOutlDial, [this] {
        // For all lines the picker starts from record 0, since the single lines may differ. HexRgb
        // gives the colour as text without its transparency, for example "#ff0000" for red.
        const QColor start = gShed == 0 ? objRow0.colO : fRowsRec(gShed)->colO;
        auto* p = new diaColoSkin(winWind, fraMenu, fL("diaColoOutl"), start.name(QColor::HexRgb));
        connect(p, &diaColoSkin::sClosed, this, &winMain::fOutlDialClos);
        connect(p, &diaColoSkin::sColorGet, this, &winMain::fRowsOutlGet);
        return p;
    });
}

void winMain::fRowsColoDial()
{
    fPickOpen(diaColoText, gColoDial, [this] {
        // For all lines the start is gRowsColo, which already holds a colour name and needs no
        // conversion, unlike the outline and background colours, which come from record 0.
        const QString start = gShed == 0 ? gRowsColo : fRowsRec(gShed)->colF.name(QColor::HexRgb);
        auto* p = new diaColoSkin(winWind, fraMenu, fL("diaTextColo"), start);
        connect(p, &diaColoSkin::sClosed, this, &winMain::fColoDialClos);
        connect(p, &diaColoSkin::sColorGet, this, &winMain::fRowsColoGet);
        return p;
    });
}

void winMain::fRowsBackDial()
{
    fPickOpen(diaColoBack, gBackDial, [this] {
        const QColor start = gShed == 0 ? objRow0.colB : fRowsRec(gShed)->colB;
        auto* p = new diaColoSkin(winWind, fraMenu, fL("diaRowsBack"), start.name(QColor::HexRgb));
        connect(p, &diaColoSkin::sClosed, this, &winMain::fBackDialClos);
        connect(p, &diaColoSkin::sColorGet, this, &winMain::fRowsBackGet);
        return p;
    });
}

void winMain::fRowsFontDial()
{
    fPickOpen(diaFont, gFontDial, [this] {
        // The font picker takes the QFont itself, not a name, so size and style are passed along
        // with the family.
        const QFont start = gShed == 0 ? objRow0.font : fRowsRec(gShed)->font;
        auto* p = new diaFontSkin(winWind, fraMenu, fL("diaTextFont"), start);
        connect(p, &diaFontSkin::sClosed, this, &winMain::fFontDialClos);
        connect(p, &diaFontSkin::sFontGet, this, &winMain::fRowsFontGet);
        return p;
    });
}

void winMain::fWindBackDial()
{
    // The screen has one colour, so gShed plays no part here or in the answer.
    fPickOpen(diaColoWind, gWindDial, [this] {
        auto* p = new diaColoSkin(winWind, fraMenu, fL("diaWindBack"), gWindBack);
        connect(p, &diaColoSkin::sClosed, this, &winMain::fWindBackClos);
        connect(p, &diaColoSkin::sColorGet, this, &winMain::fWindBackGet);
        return p;
    });
}

void winMain::fWindBackClos()
{
    gWindDial = false;
    fPickDone(diaColoWind);
}

// The colour arrives by value and so remains valid after fPickDone has dealt with the picker that
// sent it. gWindBack must be set before fWindBack, which takes no argument.
void winMain::fWindBackGet(QColor c)
{
    gWindDial = false;
    fPickDone(diaColoWind);
    gWindBack = c.name(QColor::HexRgb);
    fWindBack();
}

void winMain::fRowsDialClos()
{
    // Each picker reports its closing, which clears its flag and lets it go.
    if (diaColoOutl)
        diaColoOutl->fGridClos();
    if (diaColoText)
        diaColoText->fGridClos();
    if (diaColoBack)
        diaColoBack->fGridClos();
    if (diaFont)
        diaFont->fGridClos();
    if (diaColoWind)
        diaColoWind->fGridClos();
    // Clears the flags also for pickers that do not exist, where no closing signal could have done
    // it.
    gOutlDial = gColoDial = gBackDial = gFontDial = gWindDial = false;
}

// ---------------------------------------------------------------- answers

void winMain::fRowsOutlGet(QColor c)
{
    // The target is read from gShed when the answer arrives, not when the picker was opened. The
    // text is formatted once, after all the records have the colour.
    gOutlDial = false;
    fPickDone(diaColoOutl);
    for (objRows* r : fShedRows())
        r->colO = c;
    fRowsTextForm();
}

void winMain::fRowsColoGet(QColor c)
{
    gColoDial = false;
    fPickDone(diaColoText);
    // The record of all lines takes it too: the lines a title file does not use are saved with
    // its values, and must come back in the colour chosen for all.
    for (objRows* r : fShedRows())
        r->colF = c;
    gRowsColo = c.name(QColor::HexRgb);
    fRowsTextForm();
}

void winMain::fRowsBackGet(QColor c)
{
    gBackDial = false;
    fPickDone(diaColoBack);
    for (objRows* r : fShedRows())
        r->colB = c;
    gRowsBack = c.name(QColor::HexRgb);
    fRowsTextForm();
}

void winMain::fRowsFontGet(QFont f)
{
    // Sizes of 7 points and below become 8, while 8 and more stay. A font set in pixels reports a
    // point size of -1, so it becomes 8 points as well.
    if (f.pointSize() <= 7)
        f.setPointSize(8);
    for (objRows* r : fShedRows())
        r->font = f;
    gRowsFont = f;
    fRowsFontChan();
    gFontDial = false;
    fPickDone(diaFont);
}

void winMain::fOutlDialClos()
{
    // Closing without an answer leaves the records as they are, so nothing is formatted again. The
    // three handlers below do the same for their own pickers.
    gOutlDial = false;
    fPickDone(diaColoOutl);
}

void winMain::fColoDialClos()
{
    gColoDial = false;
    fPickDone(diaColoText);
}

void winMain::fBackDialClos()
{
    gBackDial = false;
    fPickDone(diaColoBack);
}

void winMain::fFontDialClos()
{
    gFontDial = false;
    fPickDone(diaFont);
}

// ---------------------------------------------------------------- outline and second lines

void winMain::fRowsOutlThik(int pO)
{
    // The box for all lines overrides the single ones: after a 4 here, lines that had 2 and 6 both
    // have 4, and so does record 0. All records are set before fRowsAdapt is called.
    for (int n = 0; n <= 4; ++n)
        fRowsRec(n)->outl = pO;
    objRowsOutl.valu = pO;
    fRowsAdapt();
}

namespace {

bool fRowsBlank(winMain* w)
{
    for (int n = 1; n <= 4; ++n)
        if (!w->fRowsRec(n)->text.isEmpty())
            return false;
    return true;
}

} // namespace

void winMain::fRowsSeco(int state)
{
    // The state is that of a check box, where 0 means unchecked, so every other value turns the
    // option on. The flag must be set before fRowsSecoShow, which shows the lines with it.
    gSecoText = state != 0;
    fRowsSecoShow();
}

void winMain::fRowsItal(int state)
{
    gSecoItal = state != 0;
    fRowsSecoShow();
}

void winMain::fRowsSecoShow()
{
    // Without gWork the lines are simply set up anew, and neither the current title nor the timer
    // is touched.
    if (!gWork) {
        fRowsInit();
        return;
    }
    // A title on the display is shown again with the options. A blank display stays blank: the
    // options apply from the next title, which is drawn ahead again.
    if (!fRowsBlank(this))
        fGridRows(gShowRows);
    else if (tmrRowsAhea)
        tmrRowsAhea->start();
}

// ---------------------------------------------------------------- command slots

void winMain::fRowsOutl() { gShed = 0; fRowsOutlDial(); }
// gShed must be set before the dialog command, whose start value depends on it. It keeps its value
// after the slot returns, and the answer uses it to find its lines.
void winMain::fRowsOut1() { gShed = 1; fRowsOutlDial(); }
void winMain::fRowsOut2() { gShed = 2; fRowsOutlDial(); }
void winMain::fRowsOut3() { gShed = 3; fRowsOutlDial(); }
void winMain::fRowsOut4() { gShed = 4; fRowsOutlDial(); }
void winMain::fRowsColo() { gShed = 0; fRowsColoDial(); }
void winMain::fRowsCol1() { gShed = 1; fRowsColoDial(); }
void winMain::fRowsCol2() { gShed = 2; fRowsColoDial(); }
void winMain::fRowsCol3() { gShed = 3; fRowsColoDial(); }
void winMain::fRowsCol4() { gShed = 4; fRowsColoDial(); }
void winMain::fRowsBack() { gShed = 0; fRowsBackDial(); }
void winMain::fRowsBac1() { gShed = 1; fRowsBackDial(); }
void winMain::fRowsBac2() { gShed = 2; fRowsBackDial(); }
void winMain::fRowsBac3() { gShed = 3; fRowsBackDial(); }
void winMain::fRowsBac4() { gShed = 4; fRowsBackDial(); }
void winMain::fRowsFont() { gShed = 0; fRowsFontDial(); }
void winMain::fRowsFon1() { gShed = 1; fRowsFontDial(); }
void winMain::fRowsFon2() { gShed = 2; fRowsFontDial(); }
void winMain::fRowsFon3() { gShed = 3; fRowsFontDial(); }
void winMain::fRowsFon4() { gShed = 4; fRowsFontDial(); }
void winMain::fRowsHoriLef0() { gShed = 0; fRowsHoriLeft(); }
void winMain::fRowsHoriLef1() { gShed = 1; fRowsHoriLeft(); }
void winMain::fRowsHoriLef2() { gShed = 2; fRowsHoriLeft(); }
void winMain::fRowsHoriLef3() { gShed = 3; fRowsHoriLeft(); }
void winMain::fRowsHoriLef4() { gShed = 4; fRowsHoriLeft(); }
void winMain::fRowsHoriCen0() { gShed = 0; fRowsHoriCent(); }
void winMain::fRowsHoriCen1() { gShed = 1; fRowsHoriCent(); }
void winMain::fRowsHoriCen2() { gShed = 2; fRowsHoriCent(); }
void winMain::fRowsHoriCen3() { gShed = 3; fRowsHoriCent(); }
void winMain::fRowsHoriCen4() { gShed = 4; fRowsHoriCent(); }
void winMain::fRowsHoriRig0() { gShed = 0; fRowsHoriRigh(); }
void winMain::fRowsHoriRig1() { gShed = 1; fRowsHoriRigh(); }
void winMain::fRowsHoriRig2() { gShed = 2; fRowsHoriRigh(); }
void winMain::fRowsHoriRig3() { gShed = 3; fRowsHoriRigh(); }
void winMain::fRowsHoriRig4() { gShed = 4; fRowsHoriRigh(); }
void winMain::fRowsVertTop0() { gShed = 0; fRowsVertTopy(); }
void winMain::fRowsVertTop1() { gShed = 1; fRowsVertTopy(); }
void winMain::fRowsVertTop2() { gShed = 2; fRowsVertTopy(); }
void winMain::fRowsVertTop3() { gShed = 3; fRowsVertTopy(); }
void winMain::fRowsVertTop4() { gShed = 4; fRowsVertTopy(); }
void winMain::fRowsVertCen0() { gShed = 0; fRowsVertCent(); }
void winMain::fRowsVertCen1() { gShed = 1; fRowsVertCent(); }
void winMain::fRowsVertCen2() { gShed = 2; fRowsVertCent(); }
void winMain::fRowsVertCen3() { gShed = 3; fRowsVertCent(); }
void winMain::fRowsVertCen4() { gShed = 4; fRowsVertCent(); }
void winMain::fRowsVertBot0() { gShed = 0; fRowsVertBott(); }
void winMain::fRowsVertBot1() { gShed = 1; fRowsVertBott(); }
void winMain::fRowsVertBot2() { gShed = 2; fRowsVertBott(); }
void winMain::fRowsVertBot3() { gShed = 3; fRowsVertBott(); }
void winMain::fRowsVertBot4() { gShed = 4; fRowsVertBott(); }
