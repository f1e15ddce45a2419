// Interface language: the table of texts by key, its file format, re-labelling; the help window.

#include "Zelto_winMain.h"
#include "Zelto_path.h"

#include <QTextEdit>

#include <QLabel>
#include <QRadioButton>

namespace {

// Fixed positions of a table line: the key is characters 0 to 18, the text starts at 20.
constexpr int kKeyLength = 19;
constexpr int kTextStart = 20;
constexpr int kTextLength = 99;

} // namespace

void winMain::fLangFileRead()
{
    const QString path = gLang == 1 ? QStringLiteral("./Zelto_Lang.txt") : QStringLiteral(":/Help/Zelto_Lang_En.txt");
    QString why;
    // Only a file: a pipe by that name would hold the program up for good.
    if (!fPathOpenRead(oLang, path, &why, QIODevice::ReadOnly | QIODevice::Text)) {
        const QString mess = fL("FileProbWarnMess") + "|" + path + "|" + why;
        // No box in the middle of reading settings: the reader shows the first problem at its end.
        if (gConfBusy) {
            if (gConfProb.isEmpty())
                gConfProb = mess;
            return;
        }
        messSkin m;
        m.fMess(winWind, fraMenu, mess, fL("butOkOk"), "");
        return;
    }
    // A file that is not UTF-8 still reads: invalid bytes become replacement characters.
    const QString head = QString::fromUtf8(oLang.readLine()).trimmed();
    const QString name = head.left(kKeyLength).trimmed();
    if (gLang == 1) {
        gLangName = name.mid(1, name.size() - 2);
        if (radLangOthe && !gLangName.isEmpty())
            radLangOthe->setText(gLangName);
    }
    gLangCode.clear();
    gLangText.clear();
    while (!oLang.atEnd()) {
        const QString line = QString::fromUtf8(oLang.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        gLangCode << line.left(kKeyLength).trimmed();
        gLangText << line.mid(kTextStart, kTextLength).trimmed();
    }
    oLang.close();
}

QString winMain::fL(QString sI) const
{
    const int i = gLangCode.indexOf(sI);
    return i >= 0 && i < gLangText.size() ? gLangText.at(i) : sI;
}

void winMain::fLAll()
{
    // The language the radio buttons show; before the settings window exists gLang decides.
    if (radLangOthe)
        gLang = radLangOthe->isChecked() ? 1 : 0;
    fLangFileRead();

    // Button texts are their tooltips; the size code was used up when the button was made.
    for (auto [b, key] : std::initializer_list<std::pair<QToolButton*, const char*>>{
             {butExit, "butExit"}, {butFile, "butFile"}, {butHelp, "butHelp"}, {butSett, "butSett"},
             {butRoll, "butRoll"}, {butProjUpup, "butProjUpup"}, {butProjDown, "butProjDown"},
             {butProjPlay, "butProjPlay"}, {butProjDece, "butProjDece"}, {butProjAcce, "butProjAcce"},
             {butProjBack, "butProjBack"}, {butProjJump, "butProjJump"}})
        if (b)
            b->setText(fL(key));
    if (texPuls)
        texPuls->setText(fL("texPuls"));
    if (texJump)
        texJump->setText(fL("texJump"));
    fMenuCapt();
    if (labClok)
        labClok->setToolTip(fL("labClok"));
    if (labTime)
        labTime->setToolTip(fL("labTime"));
    fSettLang();
    // The grid's icon buttons show their text as their tooltip.
    for (auto [b, key] : std::initializer_list<std::pair<QToolButton*, const char*>>{
             {butGridInfo, "butGridInfo"}, {butGridSave, "butGridSave"}, {butGridEdit, "butGridEdit"},
             {butGridUndo, "butGridUndo"}, {butGridGoto, "butGridGoto"}, {butGridFind, "butGridFind"},
             {butGridClea, "butGridClea"}, {butGridLink, "butLink"}})
        if (b)
            b->setText(fL(key));
    if (gGridShow && diaGrid)
        fGridTitle();
    // The go-to and find dialogs look their texts up in copies of the table.
    if (diaGrid)
        diaGrid->fWorkLang(gLangCode, gLangText);
    if (griText)
        griText->fWorkLang(gLangCode, gLangText);
    if (gInfoDial)
        fFileInfoLang();
    // Open pickers: their title bars, the label at the top left of the frame.
    for (auto [pick, key] : std::initializer_list<std::pair<QFrame*, const char*>>{
             {diaColoWind, "diaWindBack"}, {diaColoText, "diaTextColo"}, {diaColoBack, "diaRowsBack"},
             {diaColoOutl, "diaColoOutl"}, {diaFont, "diaTextFont"}, {diaGridFont, "diaGridFont"}, {diaFile, "diaFile"}})
        if (pick && pick->isVisible())
            for (QLabel* l : pick->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
                if (l->pos() == QPoint(0, 0)) {
                    l->setText(fL(key));
                    break;
                }
    // An open help window: its title and the page of the language now in force.
    if (gHelpDial && diaHelp && texHelp) {
        diaHelp->labTitl->setText(fHelpTitl());
        texHelp->setHtml(fHelpFileRead());
    }
    fRowsInit();
}

// ---------------------------------------------------------------- help window

QString winMain::fHelpFileRead()
{
    // The other language's page when it is a file that opens, else the built-in one without a
    // word (a pipe or a device by that name is no page).
    const QIODevice::OpenMode mode = QIODevice::ReadOnly | QIODevice::Text;
    if (!(gLang == 1 && fPathOpenRead(oHelp, QStringLiteral("./Zelto_Help.htm"), nullptr, mode))
        && !fPathOpenRead(oHelp, QStringLiteral(":/Help/Zelto_Help_En.htm"), nullptr, mode))
        return QString();
    const QString page = QString::fromUtf8(oHelp.readAll());
    oHelp.close();
    return page;
}

QString winMain::fHelpTitl() const
{
    return fL("diaHelp") + QString::fromUtf8("  \u00b7  Zelto ") + gVers;
}

void winMain::fHelpShut()
{
    if (diaHelp)
        diaHelp->fGridClos();
    gHelpDial = false;
}

void winMain::fHelpDial()
{
    if (gAuto && gPlay)
        return;
    if (gHelpDial) {
        fHelpShut();
        return;
    }
    gHelpDial = true;
    const int w = 740;
    int h = objWind.heig - (fraMenu ? fraMenu->iH : 0) - 1;
    // At the top left of the screen; on a desktop of several monitors, of the control bar's.
    QPoint at(1, 1);
    QRect mon;
    if (fCalcMoniMenu(fraMenu, mon)) {
        at = mon.topLeft() + QPoint(1, 1);
        h = qMin(h, mon.height() - fraMenu->iH - 1);
    }
    const QString title = fHelpTitl();
    if (diaHelp)
        diaHelp->deleteLater();
    diaHelp = new diaHelpSkin(winWind, fraMenu, title, w, h, at.x(), at.y());
    connect(diaHelp, &diaHelpSkin::sClosed, this, &winMain::fHelpDialClos);

    texHelp = new QTextEdit(diaHelp);
    texHelp->setStyleSheet("QTextEdit {border:none;padding:2px;} QScrollBar:vertical {width:10px;"
                           "background-color:#252525;margin:10 0 10 0;border:none;}");
    texHelp->setGeometry(5, 31, w - 6, h - 35);
    texHelp->setReadOnly(true);
    texHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    texHelp->setFrameStyle(QFrame::NoFrame);
    texHelp->setContentsMargins(1, 0, 1, 0);
    texHelp->setFont(gRowsFont);
    texHelp->setWordWrapMode(QTextOption::WordWrap);
    texHelp->document()->setDocumentMargin(0);
    texHelp->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    texHelp->setHtml(fHelpFileRead());

    if (diaHelp->fraSizB)
        diaHelp->fraSizB->raise();
    diaHelp->show();
    diaHelp->setFocus();
}

void winMain::fHelpDialClos()
{
    gHelpDial = false;
    fGridFocus();
}
