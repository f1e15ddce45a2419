// Settings files: the built-in defaults, the general settings and the settings of one title file,
// one "Key=value ' comment" line per setting; reading applies them, writing saves the set in force.

#include "Zelto_winMain.h"

#include <cmath>

#include <QCheckBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include <utility>

// ---------------------------------------------------------------- paths

QString winMain::fConfPath(int iConf) const
{
    if (iConf == 1)
        return gHome + "zelto.cfg";
    if (iConf == 2)
        return fConfPathFile(gFile);
    return QStringLiteral(":/Help/Zelto_Default.cfg");
}

// ---------------------------------------------------------------- reading

void winMain::fConfRead()
{
    const QString path = fConfPath(gConf == 1 || gConf == 2 ? gConf : 0);
    if (path.isEmpty())
        return;
    oConf.setFileName(path);
    if (!oConf.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    gConfLang = gLang;
    gConfBusy = true;
    gConfProb.clear();
    while (!oConf.atEnd()) {
        // Settings lines go through their own normaliser: the title files' carries open style
        // tags from line to line, which would spoil every key after a title file left one open.
        QString key, value;
        if (fConfLine(QString::fromUtf8(oConf.readLine()), key, value))
            fConfConf(key, value);
    }
    oConf.close();
    fConfSprd();
    gConfBusy = false;
    // Every value is in force now; what could not be read is told once.
    const QString prob = std::exchange(gConfProb, QString());
    if (!prob.isEmpty()) {
        messSkin m;
        m.fMess(winWind, fraMenu, prob, fL("butOkOk"), "");
    }
}

void winMain::fConfConf(QString pVari, QString pValu)
{
    bool ok = false;
    int iValu = pValu.toInt(&ok, 10);
    if (!ok)
        iValu = 0;
    const bool bValu = pValu == "true";
    double dValu = pValu.toDouble(&ok);
    if (!ok)
        dValu = 0;
    const bool colour = pValu.size() == 7 && pValu.startsWith('#');
    const int sw = objWind.widt;
    const int sh = objWind.heig;
    auto inRange = [](const objMinMax& m, int v) { return v >= m.mini && v <= m.maxi ? v : m.val0; };
    // On a desktop of several monitors "centred" and "at the bottom" are on the control bar's
    // monitor, the operator's; a bar position of its own picks the monitor it lies on.
    QRect mon;
    const auto moniOf = [&](int x) {
        return fCalcMoni(winWind, QPoint(x + fraMenu->iW / 2, fraMenu->iY + fraMenu->iH / 2), mon);
    };

    if (pVari == "Grid-H") {
        diaGrid->iH = iValu;
    } else if (pVari == "Grid-W") {
        diaGrid->iW = iValu;
    } else if (pVari == "Grid-X") {
        const bool bMoni = iValu < 0 && moniOf(fraMenu->iX);
        diaGrid->iX = iValu >= 0 ? iValu : bMoni ? mon.x() + (mon.width() - diaGrid->iW) / 2 : (sw - diaGrid->iW) / 2;
    } else if (pVari == "Grid-Y") {
        const int bottom = iValu < 0 && moniOf(fraMenu->iX) ? qMin(mon.y() + mon.height(), sh) : sh;
        diaGrid->iY = iValu < 0 ? bottom - fraMenu->iH - diaGrid->iH : iValu;
    } else if (pVari == "GridFontFami") {
        gGridFont.setFamily(pValu == "?" ? gSystFontFami : pValu);
    } else if (pVari == "GridFontSize") {
        if (iValu > 0)
            gGridFont.setPointSize(iValu);
    } else if (pVari == "JumpBase") {
        // The jump step as its spin box holds it: 0.1 ... 1.0, one decimal. When the box shows
        // another value than before, its change handler hands that value on.
        // A value the box cannot hold (outside 0.1 ... 1.0, infinite, not a number) is what the
        // box makes of it, never kept as it is: a jump of 3e9 s would overflow the timer's ms.
        const double held = spiJumpBase ? spiJumpBase->value() : gJumpBase;
        const bool bHeld = std::isfinite(dValu) && dValu >= 0.1 && dValu <= 1.0;
        const double shown = std::isnan(dValu) ? held : qBound(0.1, qRound(qBound(0.1, dValu, 1.0) * 10) / 10.0, 1.0);
        gJumpBase = bHeld ? dValu : shown;
        if (spiJumpBase)
            spiJumpBase->setValue(shown);
    } else if (pVari == "Lang") {
        gLang = iValu == 1 ? 1 : 0;
        // Checking a radio button does not click it: the spread step switches the language.
        if (radLangEngl && radLangOthe)
            (gLang == 1 ? radLangOthe : radLangEngl)->setChecked(true);
    } else if (pVari == "MenuLink") {
        diaGrid->bLink = bValu;
        if (!g1rst)
            fraMenu->bLink = bValu;
        if (butGridLink)
            butGridLink->setIcon(QIcon(bValu ? ":/Imag/Zelto_link_none.png" : ":/Imag/Zelto_link_done.png"));
    } else if (pVari == "Menu-H") {
        fraMenu->iH = iValu;
    } else if (pVari == "Menu-W") {
        // The bar sizes itself to its buttons, unless file settings (or the defaults with a file
        // in use) give its width.
        if (!gWork && gConf <= 1)
            fMenuAdapt(0);
        else if (gWork && gConf == 1)
            fMenuAdapt(gSrtx ? 2 : 1);
        else
            fraMenu->iW = iValu;
    } else if (pVari == "Menu-X") {
        if (iValu < 0 || gConf <= 1) {
            const bool bMoni = moniOf(iValu < 0 ? fraMenu->iX : iValu);
            fraMenu->iX = bMoni ? mon.x() + (mon.width() - fraMenu->iW) / 2 : (sw - fraMenu->iW) / 2;
        } else {
            fraMenu->iX = iValu;
        }
    } else if (pVari == "Menu-Y") {
        const int bottom = iValu < 0 && moniOf(fraMenu->iX) ? qMin(mon.y() + mon.height(), sh) : sh;
        fraMenu->iY = iValu < 0 ? bottom - fraMenu->iH : iValu;
    } else if (pVari == "RowsHone") {
        objRowsHeig.valu = inRange(objRowsHeig, iValu);
    } else if (pVari == "RowsNumb") {
        objRowsNumb.valu = inRange(objRowsNumb, iValu);
    } else if (pVari == "RowsSpac") {
        objRowsSpac.valu = inRange(objRowsSpac, iValu);
    } else if (pVari == "Rows-H") {
        fraRows->iH = iValu;
    } else if (pVari == "Rows-W") {
        fraRows->iW = iValu >= objRowsWidt.mini && iValu <= sw - 2 ? iValu : sw - 2;
    } else if (pVari == "Rows-X") {
        fraRows->iX = iValu;
    } else if (pVari == "Rows-Y") {
        fraRows->iY = iValu;
    } else if (pVari == "TextSecoItal") {
        gSecoItal = bValu;
        // Quietly: the option is set, and the display is laid out again after the last line.
        if (chkSecoItal) {
            const QSignalBlocker quiet(chkSecoItal);
            chkSecoItal->setChecked(bValu);
        }
    } else if (pVari == "TextSecoText") {
        gSecoText = bValu;
        if (chkSecoText) {
            const QSignalBlocker quiet(chkSecoText);
            chkSecoText->setChecked(bValu);
        }
    } else if (pVari == "WindBack") {
        gWindBack = colour ? pValu : QStringLiteral("#000000");
    } else if (pVari == "test") {
        // In front of the frame like every other dialog; the reading goes on once it is closed.
        QMessageBox box(QMessageBox::Information, "test",
                        QString("objRow1.spac %1, objRow2.spac %2").arg(objRow1.spac).arg(objRow2.spac),
                        QMessageBox::Ok, winFram);
        fDialExec(&box);
    } else if (pVari.size() > 4 && pVari.startsWith("Row") && pVari.at(3) >= '0' && pVari.at(3) <= '4') {
        const int n = pVari.at(3).unicode() - '0';
        objRows& r = *fRowsRec(n);
        const QString f = pVari.mid(4);
        if (f == "BackColo") {
            r.colB = QColor(colour ? pValu : gRowsBack);
        } else if (fConfFont(r.font, f, pValu, gSystFontFami)) {
            // FontName, FontSize, FontWeig, FontItal
        } else if (f == "Heig") {
            r.heig = r.savH = iValu >= 0 && iValu <= 100 ? iValu : 30;
        } else if (f == "Hori") {
            r.hori = iValu;
        } else if (f == "Outl") {
            r.outl = iValu;
        } else if (f == "OutlColo") {
            r.colO = QColor(colour ? pValu : gOutlColo);
        } else if (f == "Rota") {
            r.rota = dValu;
        } else if (f == "Show") {
            r.show = bValu;
            // The line's visibility button shows what is in force.
            fShedVisi(n);
        } else if (f == "Spac" && n <= 3) {
            r.spac = r.savS = inRange(objRowsSpac, iValu);
        } else if (f == "TextColo") {
            r.colF = QColor(colour ? pValu : gRowsColo);
        } else if (f == "Vert") {
            r.vert = iValu;
        } else if (f == "Widt") {
            r.widt = iValu >= objRowsWidt.mini && iValu <= sw - 2 ? iValu : sw - 2;
        } else if (f == "-X") {
            r.x = iValu;
        } else if (f == "-Y") {
            r.y = iValu;
        }
    }
}

void winMain::fConfSprd()
{
    // Back to English too, when the file turned the other language off.
    if (gLang == 1 || gConfLang == 1)
        fLAll();
    if (!gLogo)
        fWindBack();
    gRowsFont = objRow0.font;
    fRowsFramCent();
    fRowsAdapt();
    // A position edited by hand may lie off the screen: the bar and the grid frame go to the
    // nearest place where the whole of them is on it, the grid frame with the size its limits
    // give it.
    const auto keepMenu = [this] {
        const QPoint m = fWindKeep(QRect(fraMenu->iX, fraMenu->iY, fraMenu->iW, fraMenu->iH));
        fraMenu->iX = m.x();
        fraMenu->iY = m.y();
        fraMenu->move(fraMenu->iX, fraMenu->iY);
    };
    keepMenu();
    const QSize gs =
        QSize(diaGrid->iW, diaGrid->iH).boundedTo(diaGrid->maximumSize()).expandedTo(diaGrid->minimumSize());
    // A bound grid frame keeps the bar's height free above and below it, as a drag leaves it, so
    // that the bar it takes along stays on the screen too.
    const QPoint g = fWindKeep(QRect(QPoint(diaGrid->iX, diaGrid->iY), gs), diaGrid->bLink ? fraMenu->iH : 0);
    diaGrid->iX = g.x();
    diaGrid->iY = g.y();
    diaGrid->setGeometry(diaGrid->iX, diaGrid->iY, diaGrid->iW, diaGrid->iH);
    keepMenu();
}

// ---------------------------------------------------------------- writing

QString winMain::fConfWritLine(QString sText, QString sComm)
{
    return sText.leftJustified(39, ' ') + "' " + sComm + "\r\n";
}

namespace {

// The shortest general notation with at most 6 significant digits: 0, 1.5, -0.3.
QString fRota(double d)
{
    return QString::number(d, 'g', 6);
}

} // namespace

QString winMain::fConfWritRows(int iR, const objRows& r)
{
    const QString p = "Row" + QString::number(iR);
    auto b = [](bool v) { return QString(v ? "true" : "false"); };
    QString s;
    s += fConfWritLine(p + "BackColo=" + r.colB.name(QColor::HexRgb), QString("line %1 background color").arg(iR));
    s += fConfWritLine(p + "FontItal=" + b(r.font.italic()), "     font italic");
    s += fConfWritLine(p + "FontName=" + r.font.family(), "     font");
    s += fConfWritLine(p + "FontSize=" + QString::number(r.font.pointSize()), "     font size");
    s += fConfWritLine(p + "FontWeig=" + QString::number(fWeigWrit(r.font.weight())), "     font weight");
    s += fConfWritLine(p + "Heig=" + QString::number(r.heig), "     height");
    s += fConfWritLine(p + "Hori=" + QString::number(r.hori), "     alignment hori. (left=-1,center=0,right=1)");
    s += fConfWritLine(p + "Outl=" + QString::number(r.outl), "     outline thickness");
    s += fConfWritLine(p + "OutlColo=" + r.colO.name(QColor::HexRgb), "     outline color");
    s += fConfWritLine(p + "Rota=" + fRota(r.rota), "     rotation");
    s += fConfWritLine(p + "Show=" + b(r.show), "     shown");
    s += fConfWritLine(p + "Spac=" + QString::number(r.spac), "     spacing");
    s += fConfWritLine(p + "TextColo=" + r.colF.name(QColor::HexRgb), "     text colour");
    s += fConfWritLine(p + "Vert=" + QString::number(r.vert), "     alignment vert. (top=1,center=0,bottom=-1)");
    s += fConfWritLine(p + "Widt=" + QString::number(r.widt), "     width");
    s += fConfWritLine(p + "-X=" + QString::number(r.x), "     left (always 0)");
    s += fConfWritLine(p + "-Y=" + QString::number(r.y), "     top");
    return s;
}

QString winMain::fConfWritRowx(int iR)
{
    // Lines that the loaded file does not use are saved with the values of all lines.
    return fConfWritRows(iR, gGridCols >= iR ? *fRowsRec(iR) : objRow0);
}

void winMain::fConfWrit()
{
    if (gConf != 1 && gConf != 2)
        return;
    // File settings need a title file.
    const QString path = fConfPath(gConf);
    if (path.isEmpty())
        return;
    auto n = [](int v) { return QString::number(v); };
    auto b = [](bool v) { return QString(v ? "true" : "false"); };
    QString s;
    s += fConfWritLine("Cent-H=" + n(gRowsHcen), "center left");
    s += fConfWritLine("Cent-V=" + n(gRowsVcen), "center top");
    s += fConfWritLine("Grid-H=" + n(diaGrid->iH), "grid frame height");
    s += fConfWritLine("Grid-W=" + n(diaGrid->iW), "grid frame width");
    s += fConfWritLine("Grid-X=" + n(diaGrid->iX), "grid frame left");
    s += fConfWritLine("Grid-Y=" + n(diaGrid->iY), "grid frame top");
    s += fConfWritLine("GridFontFami=" + gGridFont.family(), "grid font");
    s += fConfWritLine("GridFontSize=" + n(gGridFont.pointSize()), "grid font size");
    s += fConfWritLine("JumpBase=" + QString::number(gJumpBase, 'f', 1), "jump base (1/10 sec.)");
    s += fConfWritLine("Lang=" + n(gLang), "0=english,1=other (from Zelto_Lang.txt)");
    s += fConfWritLine("MenuLink=" + b(diaGrid->bLink), "menu linked to grid");
    s += fConfWritLine("Menu-H=" + n(fraMenu->iH), "menu height");
    s += fConfWritLine("Menu-W=" + n(fraMenu->iW), "menu width");
    s += fConfWritLine("Menu-X=" + n(fraMenu->iX), "menu left");
    s += fConfWritLine("Menu-Y=" + n(fraMenu->iY), "menu top");
    s += fConfWritRows(0, objRow0);
    for (int r = 1; r <= 4; ++r)
        s += fConfWritRowx(r);
    s += fConfWritLine("RowsHone=" + n(objRowsHeig.valu), "height of one line");
    s += fConfWritLine("RowsNumb=" + n(objRowsNumb.valu), "number of lines (min=1,max=4)");
    s += fConfWritLine("RowsSpac=" + n(objRowsSpac.valu), "space between lines");
    s += fConfWritLine("Rows-H=" + n(fraRows->iH), "display frame height");
    s += fConfWritLine("Rows-W=" + n(fraRows->iW), "display frame width");
    s += fConfWritLine("Rows-X=" + n(fraRows->iX), "display frame left");
    s += fConfWritLine("Rows-Y=" + n(fraRows->iY), "display frame top");
    s += fConfWritLine("TextSecoItal=" + b(gSecoItal), "Second text line in italic");
    s += fConfWritLine("TextSecoText=" + b(gSecoText), "Single text line displayed on second line");
    s += fConfWritLine("WindBack=" + gWindBack, "screen background color");
    // Written in binary mode: the lines end in CR LF on every system.
    if (!fFileSaveRepo(path, s.toUtf8()))
        return;
    if (gConf == 1)
        gSettGene = true;
    else
        gSettFile = true;
    fSettAdapt();

    messSkin m;
    m.fMess(winWind, fraMenu, fL("msgConfWriteDone"), fL("butOkOk"), "");
}
