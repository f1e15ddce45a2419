// Settings: settings files, settings sets and the settings window.

#include "Zelto_winMain.h"

#include <QToolButton>

void winMain::fSettCrea() {}
void winMain::fSettAdapt() {}
void winMain::fSettClos() {}
void winMain::fSettShow() {}

void winMain::fSettEnab()
{
    gSett = true;
    butSett->setIcon(QIcon(":/Imag/Zelto_sett_enab.png"));
}

void winMain::fRowsStat()
{
    fRowsFramCent();
    fTestShow();
    // The settings window's spin boxes and statistics follow here once that window exists.
}

void winMain::fRowsStatMove()
{
    butRowsCent->hide();
    fRowsStat();
}
