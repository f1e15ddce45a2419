// Settings sets: the General and Save / Load pages of the settings window, the choice of a set when
// a title file is opened, the three load buttons with the reset before them, and the two saves.

#include "Zelto_winMain.h"
#include "Zelto_path.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

const char* const kSettEnab = "background-color:transparent;color:#ffffff;border:none;";
const char* const kSettDisa = "background-color:transparent;color:#555555;border:none;";

// A radio button of a two-choice group; the two of one group share their parent, which makes them
// exclusive.
QRadioButton* fSettRadi(QWidget* pGrou, const QString& sText, int iY)
{
    auto* r = new QRadioButton(sText, pGrou);
    r->move(3, iY);
    r->adjustSize();
    r->show();
    return r;
}

QCheckBox* fSettChck(QWidget* pPage, const QString& sText, int iY)
{
    auto* c = new QCheckBox(sText, pPage);
    c->setMinimumWidth(200);
    c->move(10, iY);
    c->adjustSize();
    c->show();
    return c;
}

// Whether a settings file is there to be read: a folder of that name is not.
bool fSettHave(const QString& sPath)
{
    return !sPath.isEmpty() && fPathStat(sPath).isFile;
}

} // namespace

// ---------------------------------------------------------------- General page

void winMain::fSettCreaGene()
{
    QWidget* p = tabGene;
    labGridFont = fSettLabe(p, "labGridFont", 10, 10, 70);
    labGridColo = fSettLabe(p, "labGridColo", 110, 10, 70);
    labWorkLang = fSettLabe(p, "labWorkLang", 310, 10, 70);
    labTaskShow = fSettLabe(p, "labTaskShow", 410, 10, 80);

    auto* gFont = new grpSkin(p, 75, 40, 10, 30);
    butGridFont = fSettButt(gFont, ":/Imag/Zelto_font.png", "butFont", 3, 3);
    connect(butGridFont, &QPushButton::clicked, this, &winMain::fGridFontDial);

    auto* gColo = new grpSkin(p, 75, 40, 110, 30);
    radGridDark = fSettMark(fSettRadi(gColo, QString(), 3), "radGridDark");
    radGridWhit = fSettMark(fSettRadi(gColo, QString(), 19), "radGridWhit");
    (gGridColoDark ? radGridDark : radGridWhit)->setChecked(true);
    connect(radGridDark, &QRadioButton::clicked, this, &winMain::fGridColoTogg);
    connect(radGridWhit, &QRadioButton::clicked, this, &winMain::fGridColoTogg);

    auto* gIntf = new grpSkin(p, 75, 40, 310, 30);
    radLangEngl = fSettRadi(gIntf, QStringLiteral("English"), 3);
    radLangOthe = fSettMark(fSettRadi(gIntf, QString(), 19), "radLangOthe");
    // The other language can be chosen only when its file is there now (a file, not a pipe or a
    // folder by that name).
    if (!fPathStat(QStringLiteral("./Zelto_Lang.txt")).isFile) {
        radLangOthe->setEnabled(false);
        radLangOthe->setStyleSheet(gExplDisa);
    }
    (gLang == 1 ? radLangOthe : radLangEngl)->setChecked(true);
    connect(radLangEngl, &QRadioButton::clicked, this, &winMain::fLAll);
    connect(radLangOthe, &QRadioButton::clicked, this, &winMain::fLAll);

    auto* gTask = new grpSkin(p, 75, 40, 410, 30);
    radTaskShow = fSettMark(fSettRadi(gTask, QString(), 3), "radTaskShow");
    radTaskHide = fSettMark(fSettRadi(gTask, QString(), 19), "radTaskHide");
    radTaskHide->setChecked(true);
    connect(radTaskShow, &QRadioButton::clicked, this, &winMain::fWindTask);
    connect(radTaskHide, &QRadioButton::clicked, this, &winMain::fWindTask);

    labSettLin2 = fSettLine(p, 10, 110, 665, 1);

    chkSecoText = fSettMark(fSettChck(p, QString(), 120), "chkSecoText");
    chkSecoItal = fSettMark(fSettChck(p, QString(), 140), "chkSecoItal");
    chkSecoText->setChecked(gSecoText);
    chkSecoItal->setChecked(gSecoItal);
    connect(chkSecoText, &QCheckBox::stateChanged, this, &winMain::fRowsSeco);
    connect(chkSecoItal, &QCheckBox::stateChanged, this, &winMain::fRowsItal);

    labJumpBase = fSettLabe(p, "labJumpBase", 60, 167, 140);
    spiJumpBase = new butDspi(p, 10, 165, 0.1, 1.0, 0.1, gJumpBase, 1);
    spiJumpBase->parWin = winWind;
    spiJumpBase->setSuffix(QStringLiteral("s"));
    connect(spiJumpBase, &QDoubleSpinBox::valueChanged, this, &winMain::fJumpBase);
    // The jump step belongs to the timer, which only SubRip files have.
    labJumpBase->setVisible(gSrtx);
    spiJumpBase->setVisible(gSrtx);
}

// ---------------------------------------------------------------- Save / Load page

void winMain::fSettCreaSave()
{
    QWidget* p = tabSave;
    labSettLin4 = fSettLine(p, 10, 110, 665, 1);

    auto button = [this](QWidget* pGrou, const char* sIcon, const char* sKey, int iY, bool bEnab,
                         void (winMain::*slot)()) {
        QPushButton* b = fSettButt(pGrou, sIcon, sKey, 3, iY);
        b->setMinimumWidth(280);
        b->setEnabled(bEnab);
        b->setStyleSheet(bEnab ? "color:#ffffff;border:none;" : "color:#555555;border:none;");
        b->adjustSize();
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* gSave = new grpSkin(p, 297, 70, 10, 10);
    butSettSavG = button(gSave, ":/Imag/Zelto_sett_save.png", "butSettSavG", 5, true, &winMain::fSettSaveGene);
    butSettSavF = button(gSave, ":/Imag/Zelto_sett_save.png", "butSettSavF", 30, !fConfPath(2).isEmpty(),
                         &winMain::fSettSaveFile);

    auto* gLoad = new grpSkin(p, 297, 95, 10, 120);
    butSettLoaG = button(gLoad, ":/Imag/Zelto_sett_load.png", "butSettLoaG", 5, gSettGene, &winMain::fSettGeneDial);
    butSettLoaF = button(gLoad, ":/Imag/Zelto_sett_load.png", "butSettLoaF", 30, gSettFile, &winMain::fSettFileDial);
    butSettLoaB = button(gLoad, ":/Imag/Zelto_base.png", "butSettLoaB", 55, true, &winMain::fSettBaseDial);
}

// ---------------------------------------------------------------- keeping both pages up to date

void winMain::fSettAdapt()
{
    // The flags follow the files on disk: a file removed or written since counts as it is now.
    gSettGene = fSettHave(fConfPath(1));
    const QString sFile = fConfPath(2);
    gSettFile = fSettHave(sFile);
    auto enab = [](QPushButton* b, bool bOn) {
        if (!b)
            return;
        b->setEnabled(bOn);
        b->setStyleSheet(bOn ? kSettEnab : kSettDisa);
    };
    enab(butSettLoaG, gSettGene);
    enab(butSettLoaF, gSettFile);
    // Without a title file there is no place for its settings (the bare name would land in the
    // working folder).
    enab(butSettSavF, !sFile.isEmpty());
    if (labJumpBase)
        labJumpBase->setVisible(gSrtx);
    if (spiJumpBase)
        spiJumpBase->setVisible(gSrtx);
}

// ---------------------------------------------------------------- choosing a set for a title file

void winMain::fConfDial()
{
    // Which of the two files exist now.
    fSettAdapt();

    delete diaConf;
    diaConf = new diaConfSkin(winWind, fraMenu, fL("diaConf"), 300, 170, -1, -1);
    auto radio = [this](const char* sKey, int iY, bool bEnab) {
        auto* r = new QRadioButton(fL(sKey), diaConf);
        r->setEnabled(bEnab);
        r->setStyleSheet(bEnab ? kSettEnab : kSettDisa);
        r->move(10, iY);
        r->adjustSize();
        return r;
    };
    radConfFile = radio("radConfFile", 40, gSettFile);
    radConfGene = radio("radConfGene", 60, gSettGene);
    radConfCurr = radio("radConfCurr", 80, true);
    radConfDefa = radio("radConfDefa", 100, true);
    // The file's own settings if it has them, else the general ones, else what is in force.
    QRadioButton* pick = gSettFile ? radConfFile : gSettGene ? radConfGene : radConfCurr;
    pick->setChecked(true);

    butConfOkok = new QPushButton(QIcon(":/Imag/Zelto_okok.png"), fL("butConfOkok"), diaConf);
    butConfOkok->setIconSize(QSize(16, 16));
    butConfOkok->setGeometry(300 / 2 - 35, 130, 70, 20);
    connect(butConfOkok, &QPushButton::clicked, this, &winMain::fConfDialRepo);
    // The keyboard starts on the choice (the arrows change it); Return and Enter confirm, from a
    // keypad too.
    butConfOkok->setDefault(true);
    pick->setFocus();
    fDialFit(diaConf);

    fDialExec(diaConf);
}

void winMain::fConfDialRepo()
{
    // "Current settings" reads nothing and leaves the set in force as it was.
    if (radConfDefa->isChecked()) {
        gConf = 0;
        fConfRead();
    } else if (radConfGene->isChecked()) {
        gConf = 1;
        fConfRead();
    } else if (radConfFile->isChecked()) {
        gConf = 2;
        fConfRead();
    }
    fWindBack();
    if (diaConf)
        diaConf->accept();
}

// ---------------------------------------------------------------- loading a set

void winMain::fSettFileDial()
{
    fSettLoad(fL("msgSettFileMess"), 2);
}

void winMain::fSettGeneDial()
{
    fSettLoad(fL("msgSettGeneMess"), 1);
}

void winMain::fSettBaseDial()
{
    fSettLoad(fL("msgSettBaseMess"), 0);
}

void winMain::fSettLoad(const QString& sMess, int iConf)
{
    // The title file is read again, so unsaved edits are asked about first, as before opening
    // another file; a save that was asked for and failed keeps everything as it is.
    if (gGridSave && !fGridModi()) {
        fSettAdapt();
        return;
    }
    messSkin m;
    if (!m.fMess(winWind, fraMenu, sMess, fL("butSettSavY"), fL("butSettSavN"))) {
        // Nothing is loaded; the buttons still show the files as they are now.
        fSettAdapt();
        return;
    }
    fSettBase();
    gConf = iConf;
    fConfRead();
    if (!gFile.isEmpty()) {
        if (gSrtx)
            fFileReadSrtx();
        else
            fFileRead();
    }
    fSettAdapt();
}

void winMain::fSettBase()
{
    fSettClos();
    if (gInfoDial)
        fFileInfoShut();
    if (gHelpDial)
        fHelpShut();
    // The language the interface is labelled in until the reset puts English back.
    const int shown = gLang;
    gLang = 0;
    if (gAuto && gPlay)
        fAutoPaus();
    gInit = gPlay = gAuto = gManu = gWork = false;
    gHelpDial = gInfoDial = gSettShow = gExitDial = false;
    gPuls = 100;
    gJump = 0;
    gAcce = 0;
    gJumpBase = 0.2;
    objRowsSpac.valu = objRowsSpac.val0;
    objRowsRota.dval = objRowsRota.dbas;
    objRowsOutl.valu = 0;
    gSecoItal = false;
    gSecoText = false;
    gGridEdit = true;
    gGridSave = false;
    // The dark grid scheme again, repainted, when the white one is in force.
    if (!gGridColoDark)
        fGridColo();
    gGridColoDark = true;
    labTime->setText("00:00:00");
    labPuls->setText("");
    labJump->setText("");
    objWind.basW = objWind.widt - 2;
    gRowsFont.setFamily(QApplication::font().family());
    fLangFileRead();
    fWindClear();
    fWindStyle();
    gGridMark = 0;
    fGridEditZero();
    gGridRowsHeig = 18;
    gGridFont = QFont(QApplication::font().family(), 9);
    gGridFont.setWeight(QFont::Normal);
    gGridFont.setItalic(false);
    fGridEditEnab();

    // The controls show the values put back; set quietly, since the values are in place already.
    const QSignalBlocker bText(chkSecoText);
    const QSignalBlocker bItal(chkSecoItal);
    const QSignalBlocker bJump(spiJumpBase);
    chkSecoText->setChecked(false);
    chkSecoItal->setChecked(false);
    spiJumpBase->setValue(gJumpBase);
    radLangEngl->setChecked(true);
    radGridDark->setChecked(true);
    // English is in force again: the texts on screen follow, whatever the set read next says.
    if (shown == 1)
        fLAll();
}

// ---------------------------------------------------------------- saving a set

void winMain::fSettSaveGene()
{
    gConf = 1;
    fConfWrit();
}

void winMain::fSettSaveFile()
{
    // The button is disabled without a title file; a key or a call gets no further either.
    if (fConfPath(2).isEmpty())
        return;
    gConf = 2;
    fConfWrit();
}
