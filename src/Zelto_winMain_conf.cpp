// Settings files: the built-in defaults, the general settings and the settings of one title file,
// one "Key=value ' comment" line per setting; reading applies them, writing saves the set in force.

#include "Zelto_winMain.h"
#include "Zelto_path.h"

#include <cmath>

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include <utility>

namespace {

// The control bar's height: it is made so, and its buttons are laid out for it.
constexpr int kMenuHeig = 40;
// The highest the grid frame gets: 16 rows of 18 px and the title bar.
constexpr int kGridHeigMaxi = 16 * 18 + 34;

// The message about the keys of file sPath that changed: the heading, the path and the keys, a
// few to a line; what the message box's five lines cannot hold is counted on the last.
QString fConfFixeText(const QString& sHead, const QString& sPath, const QStringList& lKeys)
{
    constexpr int kLineChar = 56;
    constexpr int kLines = 3;
    QStringList lines;
    qsizetype k = 0;
    while (k < lKeys.size() && lines.size() < kLines) {
        QString line = lKeys.at(k++);
        while (k < lKeys.size() && line.size() + 2 + lKeys.at(k).size() <= kLineChar)
            line += ", " + lKeys.at(k++);
        lines << line;
    }
    if (k < lKeys.size())
        lines.last() += QString(", (+%1)").arg(lKeys.size() - k);
    return sHead + "|" + sPath + "|" + lines.join("|");
}

} // namespace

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
    gConfRefu = false;
    const QString path = fConfPath(gConf == 1 || gConf == 2 ? gConf : 0);
    if (path.isEmpty())
        return;
    QString why;
    bool odd = false;
    if (!fPathOpenRead(oConf, path, &why, QIODevice::ReadOnly | QIODevice::Text, &odd)) {
        // A file that is not there, or not to be opened, changes nothing without a word; a pipe, a
        // device or a folder by the name is not read either, but the operator is told what it is.
        if (odd) {
            gConfRefu = true;
            messSkin m;
            m.fMess(winWind, fraMenu, fL("FileProbWarnMess") + "|" + fPathShow(path) + "|" + why, fL("butOkOk"), "");
        }
        return;
    }
    gConfLang = gLang;
    gConfBusy = true;
    gConfProb.clear();
    gConfGrid = gConfTask = -1;
    gConfFixe.clear();
    gConfSeen.clear();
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
    // The values of a file the operator can edit that had to change, one message for all. The
    // built-in file is the program's own: on a small screen its sizes adapt without a word.
    const QStringList fixe = std::exchange(gConfFixe, QStringList());
    const QFileInfo info(path);
    const QString told = fixe.isEmpty() || path == fConfPath(0)
        ? QString()
        : path + '\n' + QString::number(info.size()) + '\n'
            + QString::number(info.lastModified().toMSecsSinceEpoch()) + '\n' + fixe.join('\n');
    if (!told.isEmpty() && told != gConfFixeTold) {
        messSkin m;
        m.fMess(winWind, fraMenu, fConfFixeText(fL("msgConfFixeMess"), path, fixe), fL("butOkOk"), "");
    }
    gConfFixeTold = told;
}

void winMain::fConfFixe(const QString& pVari)
{
    if (!gConfFixe.contains(pVari))
        gConfFixe << pVari;
}

void winMain::fConfConf(QString pVari, QString pValu)
{
    gConfSeen.insert(pVari);
    bool iOk = false;
    int iValu = pValu.toInt(&iOk, 10);
    if (!iOk)
        iValu = 0;
    const bool bValu = pValu == "true";
    bool dOk = false;
    double dValu = pValu.toDouble(&dOk);
    // "nan" is no number either: it counts as 0.
    if (!dOk || std::isnan(dValu)) {
        dOk = false;
        dValu = 0;
    }
    // A colour name of the file's form that names a colour; "#zzzzzz" names none.
    const bool colour = pValu.size() == 7 && pValu.startsWith('#') && QColor(pValu).isValid();
    const int sw = objWind.widt;
    const int sh = objWind.heig;
    // A value its control cannot hold: the rule's replacement is used, and the key is told after
    // the reading.
    const auto fixe = [&](bool bFixe) {
        if (bFixe)
            fConfFixe(pVari);
    };
    // Text that is no number counts as 0 and then meets the range.
    const auto inRange = [&](const objMinMax& m, int v) {
        const bool in = v >= m.mini && v <= m.maxi;
        fixe(!iOk || !in);
        return in ? v : m.val0;
    };
    // The nearest value of lo ... hi.
    const auto held = [&](int lo, int hi) {
        const int v = qBound(lo, iValu, hi);
        fixe(!iOk || v != iValu);
        return v;
    };
    // -1 is the files' own word for "as wide as the screen".
    const auto widt = [&] {
        const bool in = iValu >= objRowsWidt.mini && iValu <= sw - 2;
        fixe(!in && !(iOk && iValu == -1));
        return in ? iValu : sw - 2;
    };
    const auto colo = [&](const QString& sFall) {
        fixe(!colour);
        return QColor(colour ? pValu : sFall);
    };
    const auto numb = [&] { fixe(!iOk); };
    // On a desktop of several monitors "centred" and "at the bottom" are on the control bar's
    // monitor, the operator's; a bar position of its own picks the monitor it lies on.
    QRect mon;
    const auto moniOf = [&](int x) {
        return fCalcMoni(winWind, QPoint(x + fraMenu->iW / 2, fraMenu->iY + fraMenu->iH / 2), mon);
    };

    if (pVari == "Grid-H") {
        // The frame is never lower than it is made, nor higher than 16 rows and its title.
        diaGrid->iH = held(diaGrid->minimumHeight(), kGridHeigMaxi);
    } else if (pVari == "Grid-W") {
        diaGrid->iW = held(diaGrid->minimumWidth(), sw - 2);
    } else if (pVari == "Grid-X") {
        numb();
        const bool bMoni = iValu < 0 && moniOf(fraMenu->iX);
        diaGrid->iX = iValu >= 0 ? iValu : bMoni ? mon.x() + (mon.width() - diaGrid->iW) / 2 : (sw - diaGrid->iW) / 2;
    } else if (pVari == "Grid-Y") {
        numb();
        const int bottom = iValu < 0 && moniOf(fraMenu->iX) ? qMin(mon.y() + mon.height(), sh) : sh;
        diaGrid->iY = iValu < 0 ? bottom - fraMenu->iH - diaGrid->iH : iValu;
    } else if (pVari == "GridFontFami") {
        gGridFont.setFamily(pValu == "?" ? gSystFontFami : pValu);
    } else if (pVari == "GridFontSize") {
        // The grid's own range, 8 ... 16 points.
        const int size = held(8, 16);
        if (iValu > 0)
            gGridFont.setPointSize(size);
    } else if (pVari == "JumpBase") {
        // The jump step as its spin box holds it: 0.1 ... 1.0, one decimal. When the box shows
        // another value than before, its change handler hands that value on.
        // A value the box cannot hold (outside 0.1 ... 1.0, infinite, not a number, which counts
        // as 0) is what the box makes of it, never kept as it is: a jump of 3e9 s would overflow
        // the timer's ms.
        const bool bHeld = std::isfinite(dValu) && dValu >= 0.1 && dValu <= 1.0;
        const double shown = qBound(0.1, qRound(qBound(0.1, dValu, 1.0) * 10) / 10.0, 1.0);
        gJumpBase = bHeld ? dValu : shown;
        if (spiJumpBase)
            spiJumpBase->setValue(shown);
        fixe(!dOk || !bHeld);
    } else if (pVari == "Lang") {
        fixe(!iOk || (iValu != 0 && iValu != 1));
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
        // The bar's buttons are laid out for the height it is made with, and a bound grid frame
        // keeps that much free for it.
        fraMenu->iH = held(kMenuHeig, kMenuHeig);
    } else if (pVari == "Menu-W") {
        // The bar sizes itself to its buttons, unless file settings (or the defaults with a file
        // in use) give its width: at least what the buttons it always shows need, at most the
        // screen.
        if (!gWork && gConf <= 1) {
            fMenuAdapt(0);
        } else if (gWork && gConf == 1) {
            fMenuAdapt(gSrtx ? 2 : 1);
        } else {
            const int need = butExit->geometry().right() + 1 + 10 - (labClok->x() - 15);
            fraMenu->iW = held(qMin(need, sw), sw);
        }
    } else if (pVari == "Menu-X") {
        numb();
        if (iValu < 0 || gConf <= 1) {
            const bool bMoni = moniOf(iValu < 0 ? fraMenu->iX : iValu);
            fraMenu->iX = bMoni ? mon.x() + (mon.width() - fraMenu->iW) / 2 : (sw - fraMenu->iW) / 2;
        } else {
            fraMenu->iX = iValu;
        }
    } else if (pVari == "Menu-Y") {
        numb();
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
        fraRows->iW = widt();
    } else if (pVari == "Rows-X") {
        numb();
        fraRows->iX = iValu;
    } else if (pVari == "Rows-Y") {
        numb();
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
        fixe(!colour);
    } else if (pVari == "GridColoWhit") {
        gConfGrid = bValu ? 1 : 0;
    } else if (pVari == "TaskShow") {
        gConfTask = bValu ? 1 : 0;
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
        bool bFont = false;
        if (f == "BackColo") {
            r.colB = colo(gRowsBack);
        } else if (fConfFont(r.font, f, pValu, gSystFontFami, &bFont)) {
            // FontName, FontSize, FontWeig, FontItal
            fixe(bFont);
        } else if (f == "Heig") {
            const bool in = iValu >= 0 && iValu <= 100;
            fixe(!iOk || !in);
            r.heig = r.savH = in ? iValu : 30;
        } else if (f == "Hori") {
            r.hori = held(-1, 1);
        } else if (f == "Outl") {
            r.outl = held(objRowsOutl.mini, objRowsOutl.maxi);
        } else if (f == "OutlColo") {
            r.colO = colo(gOutlColo);
        } else if (f == "Rota") {
            const double d = qBound(objRowsRota.dmin, dValu, objRowsRota.dmax);
            fixe(!dOk || d != dValu);
            r.rota = d;
        } else if (f == "Show") {
            r.show = bValu;
            if (n > 0)
                gRowsHide[n] = !bValu;
            // The line's visibility button shows what is in force.
            fShedVisi(n);
        } else if (f == "Spac" && n <= 3) {
            r.spac = r.savS = inRange(objRowsSpac, iValu);
        } else if (f == "TextColo") {
            r.colF = colo(gRowsColo);
        } else if (f == "Vert") {
            r.vert = held(-1, 1);
        } else if (f == "Widt") {
            r.widt = widt();
        } else if (f == "-X") {
            r.x = held(0, 0);
        } else if (f == "-Y") {
            // The first line is the top of the stack; below it each line lies where the lines
            // above it can put it: 20 px up (the least spacing) to 300 px down each.
            r.y = held(-20 * qMax(0, n - 1), 300 * qMax(0, n - 1));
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
    // Only a change of scheme repaints the grid.
    if (gConfGrid >= 0 && (gConfGrid == 1) == gGridColoDark)
        fGridColo();
    if (gConfTask >= 0 && radTaskShow && radTaskHide && (gConfTask == 1) != radTaskShow->isChecked()) {
        (gConfTask == 1 ? radTaskShow : radTaskHide)->setChecked(true);
        // The window fits the screen with or without the task bar. The control bar and the grid
        // frame stay where the file put them, since they were saved on that screen; they are kept
        // on it below. What the file does not place goes where the new screen puts it.
        const QPoint menu(fraMenu->iX, fraMenu->iY);
        const QPoint grid(diaGrid->iX, diaGrid->iY);
        fWindTask();
        const auto back = [this](const char* pKey, int& iNow, int iFile) {
            if (gConfSeen.contains(QLatin1String(pKey)))
                iNow = iFile;
        };
        back("Menu-X", fraMenu->iX, menu.x());
        back("Menu-Y", fraMenu->iY, menu.y());
        back("Grid-X", diaGrid->iX, grid.x());
        back("Grid-Y", diaGrid->iY, grid.y());
    }
    gRowsFont = objRow0.font;
    fRowsFramCent();
    // The lines as the file shows or hides them, laid out.
    fRowsNumbAdap();
    // A position edited by hand, or saved on a larger screen, may lie off the screen: the display,
    // the bar and the grid frame go to the nearest place where the whole of them is on it, the
    // grid frame with the size its limits give it; the keys of the file whose values moved are
    // told (a place the file does not give is the program's own and moves without a word).
    const auto keep = [this](const char* pX, const char* pY, int& iX, int& iY, const QPoint& p) {
        if (p.x() != iX && gConfSeen.contains(QLatin1String(pX)))
            fConfFixe(pX);
        if (p.y() != iY && gConfSeen.contains(QLatin1String(pY)))
            fConfFixe(pY);
        iX = p.x();
        iY = p.y();
    };
    const QPoint r = fWindKeep(QRect(fraRows->iX, fraRows->iY, fraRows->iW, fraRows->iH));
    if (r != QPoint(fraRows->iX, fraRows->iY)) {
        keep("Rows-X", "Rows-Y", fraRows->iX, fraRows->iY, r);
        fRowsFram();
    }
    // The bar as wide as it shows now, when that is more than a width from the file.
    const auto keepMenu = [this, &keep] {
        keep("Menu-X", "Menu-Y", fraMenu->iX, fraMenu->iY,
             fWindKeep(QRect(fraMenu->iX, fraMenu->iY, qMax(fraMenu->iW, fraMenu->width()), fraMenu->iH)));
        fraMenu->move(fraMenu->iX, fraMenu->iY);
    };
    keepMenu();
    const QSize gs =
        QSize(diaGrid->iW, diaGrid->iH).boundedTo(diaGrid->maximumSize()).expandedTo(diaGrid->minimumSize());
    // A bound grid frame keeps the bar's height free above and below it, as a drag leaves it, so
    // that the bar it takes along stays on the screen too.
    keep("Grid-X", "Grid-Y", diaGrid->iX, diaGrid->iY,
         fWindKeep(QRect(QPoint(diaGrid->iX, diaGrid->iY), gs), diaGrid->bLink ? fraMenu->iH : 0));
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
    s += fConfWritLine("GridColoWhit=" + b(!gGridColoDark), "grid colours white (false=dark)");
    s += fConfWritLine("TaskShow=" + b(radTaskShow && radTaskShow->isChecked()), "room left for the taskbar");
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
