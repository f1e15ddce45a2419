// Settings sets: the General and Save / Load pages of the settings window, the settings choice of
// opening a title file, the three load buttons with the reset before them, the two saves, and the
// way back from a saved set to the same screen.

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "Zelto_save.h"
#include "zelto_test.h"

#include <sys/resource.h>

namespace {

// Two cues of two text lines each. The load tests swap "one" for "ONE" on disk and look at cell
// (1, 3) to tell whether the title file was read again.
const QByteArray kSrt = "1\n00:00:01,000 --> 00:00:02,000\none\nuno\n\n"
                        "2\n00:00:03,000 --> 00:00:04,000\ntwo\ndos\n\n";
// The same two titles as plain text: one title per line, its lines parted by a backslash. The
// first line of title 1 is "one" here too, so a test can expect the same cell for both kinds of
// file.
const QByteArray kTxt = "one\\uno\ntwo\\dos\n";

QString general() { return zt::homeDir() + "/.zelto/zelto.cfg"; }

void writeGeneral(const QByteArray& text)
{
    // The settings folder is made by the first main window of the run.
    QDir().mkpath(QFileInfo(general()).path());
    QFile f(general());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// A missing file and an empty one both give an empty array, so a test that must tell them apart
// asks QFileInfo::exists().
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Clicks a button of the settings window and answers each modal window in turn: a button by its
// text, "Escape", or for the save dialog "save:<name>" (a file of that name in the working folder);
// "OK" when the answers run out. Returns what each showed: its labels joined by "|", or "save
// dialog".
QStringList press(QPushButton* b, const QStringList& answers = {"OK"})
{
    QStringList seen;
    int n = 0;
    // Set up before the click at the end, because the windows open and are answered while click()
    // is still running. n counts the windows, so the answers are used strictly in the order in
    // which the windows appear.
    zt::ModalAnswerer a([&](QWidget* m) {
        const QString want = answers.value(n++, "OK");
        // Tested first, since a file dialog has labels and buttons of its own that the general
        // search below would pick up. Its accept() is protected, hence the call by name through
        // the meta-object.
        if (auto* fd = qobject_cast<QFileDialog*>(m)) {
            seen << "save dialog";
            if (want.startsWith("save:")) {
                fd->selectFile(zt::workDir() + "/" + want.mid(5));
                QMetaObject::invokeMethod(fd, "accept");
            } else {
                // Anything but "save:..." cancels the dialog, including "Escape" and the "OK" used
                // when the answers run out.
                fd->reject();
            }
            return;
        }
        QStringList labels;
        for (QLabel* l : m->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                labels << l->text();
        seen << labels.join('|');
        // Hidden buttons are passed over, as a window may hold one with the wanted text that it
        // does not show. The function returns right after the click, because the click may close
        // the window whose children are being walked.
        for (QPushButton* p : m->findChildren<QPushButton*>())
            if (p->text() == want && p->isVisible()) {
                p->click();
                return;
            }
        // Reached when no visible button has the wanted text. Escape is sent so that a wrong
        // answer ends in a failed comparison of the returned texts, not in a window left waiting.
        QTest::keyClick(m, Qt::Key_Escape);
    });
    // click() does nothing on a disabled button, so the result is then an empty list.
    // fileSettingsNeedATitleFile relies on that.
    b->click();
    return seen;
}

// The state a load must not touch when it is cancelled, and must put back when it is not.
struct objSnap {
    // snap() fills these fields by position and same() compares them by name, so a new field needs
    // a place in both.
    int conf;
    bool play, auto_, work, gridSave;
    int puls;
    double jump;
    QString back, cell;
    int heig;
};

objSnap snap(winMain* w)
{
    // The values must stand in the order in which objSnap declares its fields. Cell (1, 3) is the
    // text of the first title, which gives away a title file that was read again.
    return {w->gConf,     w->gPlay,     w->gAuto,          w->gWork,    w->gGridSave, w->gPuls,
            w->gJumpBase, w->gWindBack, w->fGridCell(1, 3), w->objRow1.heig};
}

// a is the state before and b the state after; b goes first because QCOMPARE takes the actual
// value first. The first difference ends this function and hides later ones, but the calling test
// goes on.
void same(const objSnap& a, const objSnap& b)
{
    QCOMPARE(b.conf, a.conf);
    QCOMPARE(b.play, a.play);
    QCOMPARE(b.auto_, a.auto_);
    QCOMPARE(b.work, a.work);
    QCOMPARE(b.gridSave, a.gridSave);
    QCOMPARE(b.puls, a.puls);
    QCOMPARE(b.jump, a.jump);
    QCOMPARE(b.back, a.back);
    QCOMPARE(b.cell, a.cell);
    QCOMPARE(b.heig, a.heig);
}

// Every field of a line record but its text.
void sameRows(const objRows& a, const objRows& b, int n)
{
    const QByteArray at = "line " + QByteArray::number(n);
    QVERIFY2(a.show == b.show, at);
    // The font is compared by family, size, weight and italic only. A difference in another font
    // property would not show here.
    QVERIFY2(a.font.family() == b.font.family(), at);
    QVERIFY2(a.font.pointSize() == b.font.pointSize(), at);
    QVERIFY2(a.font.weight() == b.font.weight(), at);
    QVERIFY2(a.font.italic() == b.font.italic(), at);
    QVERIFY2(a.colB == b.colB, at);
    QVERIFY2(a.colF == b.colF, at);
    QVERIFY2(a.colO == b.colO, at);
    QVERIFY2(a.x == b.x && a.y == b.y && a.widt == b.widt && a.heig == b.heig, at);
    QVERIFY2(a.spac == b.spac && a.hori == b.hori && a.vert == b.vert && a.outl == b.outl, at);
    // Compared in whole tenths, because the angle is a floating-point number: 0.1 * 3 is not
    // exactly 0.3, but both round to 3.
    QVERIFY2(qRound(a.rota * 10) == qRound(b.rota * 10), at);
}

// Where the three frames are, as fields and on screen.
QList<QRect> frames(winMain* w)
{
    // Six rectangles, two for each frame: the stored iX, iY, iW, iH and then the widget's real
    // geometry. Comparing both catches fields that were restored without moving the widget, and
    // the reverse.
    return {QRect(w->fraRows->iX, w->fraRows->iY, w->fraRows->iW, w->fraRows->iH), w->fraRows->geometry(),
            QRect(w->fraMenu->iX, w->fraMenu->iY, w->fraMenu->iW, w->fraMenu->iH), w->fraMenu->geometry(),
            QRect(w->diaGrid->iX, w->diaGrid->iY, w->diaGrid->iW, w->diaGrid->iH), w->diaGrid->geometry()};
}

// A look of the display and a place for each frame that differ from the defaults everywhere. The
// grid frame's size is its own only without a title file: reading one fits the frame to it.
void restyle(winMain* w, bool gridSize)
{
    w->fRowsDimH(1200);
    w->fRowsDimV(36);
    for (int i = 0; i < 7; ++i)
        w->fRowsLocR();
    for (int i = 0; i < 5; ++i)
        w->fRowsLocU();
    // Each record gets values derived from its number, so that two records swapped on the way
    // through the file would show. Record 3, for example, gets text colour (48, 32, 48), 23 point
    // bold italic, hori -1, vert 1, outline 3 and angle 0.3. Over the five records hori and vert
    // each take -1, 0 and 1.
    for (int n = 0; n <= 4; ++n) {
        // A reference into the window's own record, so the assignments below change the window's
        // state directly and not a copy.
        objRows& r = *w->fRowsRec(n);
        r.colF = QColor::fromRgb(0x10 * n, 0x20, 0x30);
        r.colB = QColor::fromRgb(0x01, 0x10 * n, 0x02);
        r.colO = QColor::fromRgb(0x03, 0x04, 0x10 * n);
        r.font.setPointSize(20 + n);
        r.font.setItalic(n % 2 == 1);
        r.font.setWeight(n == 3 ? QFont::Bold : QFont::Normal);
        r.hori = n % 3 - 1;
        r.vert = 1 - n % 3;
        r.outl = n;
        r.rota = 0.1 * n;
    }
    // Comes after the loop, when all five records hold their new values; plain assignments to
    // their fields call nothing by themselves.
    w->fRowsAdapt();
    w->diaGrid->iX = 100;
    w->diaGrid->iY = 300;
    if (gridSize) {
        w->diaGrid->iW = 1000;
        w->diaGrid->iH = 200;
    }
    // The fields and the widget are set together, because frames() reports both and a round trip
    // compares both. The menu frame below is handled the same way.
    w->diaGrid->setGeometry(w->diaGrid->iX, w->diaGrid->iY, w->diaGrid->iW, w->diaGrid->iH);
    w->fraMenu->iY = 700;
    w->fraMenu->move(w->fraMenu->iX, 700);
}

} // namespace

class TestSets : public QObject {
    Q_OBJECT
private slots:
    // A write past the file-size limit fails instead of ending the test.
    void initTestCase() { fSaveLimiIgno(); }

    void init()
    {
        // A general settings file is picked up when a window is built, and a language file enables
        // the second language button, so leftovers would change how the next test starts. Settings
        // files beside a title are not cleared here; tests that depend on their absence use a name
        // of their own or remove them.
        QFile::remove(general());
        QFile::remove(zt::workDir() + "/Zelto_Lang.txt");
    }

    void cleanup()
    {
        // The offscreen platform cannot size the save dialog and says so.
        QStringList rest;
        // Runs after each test and each data row. Only messages with this one text are let
        // through; any other warning fails the test that caused it.
        for (const QString& m : zt::takeWarnings())
            if (!m.contains("This plugin does not support propagateSizeHints()"))
                rest << m;
        QVERIFY2(rest.isEmpty(), qPrintable(rest.join('\n')));
    }

    // ---------------------------------------------------------------- the two pages

    void pagesAsBuilt()
    {
        auto w = zt::makeMain();
        QCOMPARE(w->tabSett->indexOf(w->tabGene), 2);
        QCOMPARE(w->tabSett->indexOf(w->tabSave), 3);
        // at is relative to the direct parent. For radGridWhit that is the group at (110, 30), so
        // its place (3, 19) is (113, 49) on the page.
        struct objCase {
            QWidget* ctl;
            QWidget* page;
            QRect group;  // the group it sits in, inside the page; empty: on the page itself
            QPoint at;
            QString text;
        };
        // A default QRect is null, which the loop below reads as "sits on the page itself".
        const QRect none;
        const QList<objCase> cases = {
            {w->labGridFont, w->tabGene, none, {10, 10}, "Grid font"},
            {w->labGridColo, w->tabGene, none, {110, 10}, "Grid style"},
            {w->labWorkLang, w->tabGene, none, {310, 10}, "Interface lang."},
            {w->labTaskShow, w->tabGene, none, {410, 10}, "Show Taskbar"},
            {w->butGridFont, w->tabGene, {10, 30, 75, 40}, {3, 3}, " Font"},
            {w->radGridDark, w->tabGene, {110, 30, 75, 40}, {3, 3}, "dark"},
            {w->radGridWhit, w->tabGene, {110, 30, 75, 40}, {3, 19}, "white"},
            {w->radLangEngl, w->tabGene, {310, 30, 75, 40}, {3, 3}, "English"},
            {w->radLangOthe, w->tabGene, {310, 30, 75, 40}, {3, 19}, "Other"},
            {w->radTaskShow, w->tabGene, {410, 30, 75, 40}, {3, 3}, "yes"},
            {w->radTaskHide, w->tabGene, {410, 30, 75, 40}, {3, 19}, "no"},
            {w->chkSecoText, w->tabGene, none, {10, 120}, "Display text on bottom lines when not all lines are used"},
            {w->chkSecoItal, w->tabGene, none, {10, 140}, "Force italic for second lines"},
            {w->labJumpBase, w->tabGene, none, {60, 167}, "Jump steps"},
            {w->spiJumpBase, w->tabGene, none, {10, 165}, ""},
            {w->butSettSavG, w->tabSave, {10, 10, 297, 70}, {3, 5}, " Save current settings as general settings"},
            {w->butSettSavF, w->tabSave, {10, 10, 297, 70}, {3, 30}, " Save current settings as settings for this file"},
            {w->butSettLoaG, w->tabSave, {10, 120, 297, 95}, {3, 5}, " Load general settings"},
            {w->butSettLoaF, w->tabSave, {10, 120, 297, 95}, {3, 30}, " Load settings saved for this file"},
            {w->butSettLoaB, w->tabSave, {10, 120, 297, 95}, {3, 55}, " Load default settings"},
        };
        for (const objCase& c : cases) {
            QVERIFY(c.ctl);
            QWidget* p = c.ctl->parentWidget();
            // A grouped control has the group as its parent and the page as its grandparent. An
            // ungrouped one must be a direct child of the page.
            if (c.group.isNull()) {
                QCOMPARE(p, c.page);
            } else {
                QCOMPARE(p->parentWidget(), c.page);
                QCOMPARE(p->geometry(), c.group);
            }
            QCOMPARE(c.ctl->pos(), c.at);
            // Only buttons and labels have their text compared. The spin box is neither, so its
            // empty text in the table is not checked.
            if (auto* b = qobject_cast<QAbstractButton*>(c.ctl))
                QCOMPARE(b->text(), c.text);
            if (auto* l = qobject_cast<QLabel*>(c.ctl))
                QCOMPARE(l->text(), c.text);
        }
        for (QPushButton* b : {w->butSettSavG, w->butSettSavF, w->butSettLoaG, w->butSettLoaF, w->butSettLoaB})
            QVERIFY(b->width() >= 280);
        // Both pages have a one-pixel line at y = 110. On the Save / Load page it runs between the
        // save group, which ends at 10 + 70 = 80, and the load group, which starts at 120.
        QCOMPARE(w->labSettLin2->parentWidget(), w->tabGene);
        QCOMPARE(w->labSettLin2->geometry(), QRect(10, 110, 665, 1));
        QCOMPARE(w->labSettLin4->parentWidget(), w->tabSave);
        QCOMPARE(w->labSettLin4->geometry(), QRect(10, 110, 665, 1));
        QVERIFY(w->chkSecoText->minimumWidth() >= 200 && w->labJumpBase->minimumWidth() >= 140);
        // At start: dark grid, English, no room for the task bar, no second-line options.
        QVERIFY(w->radGridDark->isChecked() && !w->radGridWhit->isChecked());
        QVERIFY(w->radLangEngl->isChecked() && !w->radLangOthe->isChecked());
        QVERIFY(w->radTaskHide->isChecked() && !w->radTaskShow->isChecked());
        QVERIFY(!w->chkSecoText->isChecked() && !w->chkSecoItal->isChecked());
        QCOMPARE(w->spiJumpBase->minimum(), 0.1);
        QCOMPARE(w->spiJumpBase->maximum(), 1.0);
        QCOMPARE(w->spiJumpBase->singleStep(), 0.1);
        QCOMPARE(w->spiJumpBase->decimals(), 1);
        QCOMPARE(w->spiJumpBase->suffix(), QString("s"));
        QCOMPARE(w->spiJumpBase->value(), 0.2);
    }

    // The controls of the General page reach their slots with their new state or value.
    void generalControlsAct()
    {
        auto w = zt::makeMain();
        // Clicked twice, so that both the checked and the unchecked state are seen to reach the
        // field.
        w->chkSecoItal->click();
        QVERIFY(w->gSecoItal);
        w->chkSecoItal->click();
        QVERIFY(!w->gSecoItal);
        w->chkSecoText->click();
        QVERIFY(w->gSecoText);
        // The arrows move the jump step by 0.1 and never past its ends.
        w->spiJumpBase->stepUp();
        // QCOMPARE compares doubles with a small tolerance, so the sum 0.2 + 0.1 matches 0.3.
        QCOMPARE(w->gJumpBase, 0.3);
        // From 0.3 it takes 7 steps to reach 1.0, so the last 5 of the 12 push against the upper
        // end. On the way down 9 steps reach 0.1 and the last 3 push against the lower end.
        for (int i = 0; i < 12; ++i)
            w->spiJumpBase->stepUp();
        QCOMPARE(w->spiJumpBase->value(), 1.0);
        QCOMPARE(w->gJumpBase, 1.0);
        for (int i = 0; i < 12; ++i)
            w->spiJumpBase->stepDown();
        QCOMPARE(w->gJumpBase, 0.1);
        // Exclusive within each group only.
        w->radGridWhit->click();
        // Radio buttons exclude each other within one parent, and each pair has a group widget of
        // its own. Were the pairs direct children of the page, this click would also clear the
        // language and task bar choices.
        QVERIFY(!w->radGridDark->isChecked());
        QVERIFY(w->radLangEngl->isChecked() && w->radTaskHide->isChecked());
    }

    void otherLanguage_data()
    {
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("pipe"); // a named pipe by the file's name
        QTest::newRow("no language file") << false << false;
        QTest::newRow("language file") << true << false;
        QTest::newRow("a pipe by the language file's name") << false << true;
    }

    void otherLanguage()
    {
        QFETCH(bool, file);
        QFETCH(bool, pipe);
        if (file)
            zt::writeFile("Zelto_Lang.txt", "[Deutsch]\nbutSettLoaB         Standard laden\n");
        std::unique_ptr<zt::Fifo> fifo;
        if (pipe) {
            fifo = std::make_unique<zt::Fifo>(zt::workDir() + "/Zelto_Lang.txt");
            QVERIFY(fifo->made);
        }
        auto w = zt::makeMain();
        QCOMPARE(w->radLangOthe->isEnabled(), file);
        QCOMPARE(w->radLangOthe->styleSheet(), file ? QString() : w->gExplDisa);
        if (!file) {
            // Grey and out of reach: a click does nothing.
            QTest::mouseClick(w->radLangOthe, Qt::LeftButton);
            QVERIFY(w->radLangEngl->isChecked());
            QCOMPARE(w->gLang, 0);
            return;
        }
        w->radLangOthe->click();
        QCOMPARE(w->gLang, 1);
        QCOMPARE(w->radLangOthe->text(), QString("Deutsch"));
        QCOMPARE(w->butSettLoaB->text(), QString(" Standard laden"));
        w->radLangEngl->click();
        QCOMPARE(w->gLang, 0);
        QCOMPARE(w->butSettLoaB->text(), QString(" Load default settings"));
        QCOMPARE(w->radLangOthe->text(), QString("Deutsch"));
    }

    void jumpStepOnlyForSubRip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::newRow("none") << QString() << false;
        QTest::newRow("text") << "show.txt" << false;
        QTest::newRow("SubRip") << "show.srt" << true;
    }

    void jumpStepOnlyForSubRip()
    {
        QFETCH(QString, name);
        QFETCH(bool, shown);
        auto w = zt::makeMain();
        if (!name.isEmpty())
            zt::load(w.get(), zt::writeFile(name, name.endsWith("srt") ? kSrt : kTxt));
        // isHidden() gives the control's own state. isVisible() would also be false whenever the
        // settings window around it is closed, which says nothing about the kind of title file.
        QCOMPARE(!w->labJumpBase->isHidden(), shown);
        QCOMPARE(!w->spiJumpBase->isHidden(), shown);
        // Also after another file of the other kind.
        zt::load(w.get(), zt::writeFile(shown ? "other.txt" : "other.srt", shown ? kTxt : kSrt));
        // The second file is of the opposite kind, so the expectation flips: where the step was
        // shown it must now be hidden. The "none" row loads a SubRip file here and must then show
        // it.
        QCOMPARE(w->spiJumpBase->isHidden(), shown);
        QCOMPARE(w->labJumpBase->isHidden(), shown);
    }

    // ---------------------------------------------------------------- the settings choice

    void choiceDialog_data()
    {
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("gene");
        QTest::addColumn<int>("checked");  // 0 file, 1 general, 2 current
        QTest::addColumn<int>("conf");     // after confirming
        QTest::addColumn<QString>("back");
        // Each source has its own colour: #112233 from the title's settings file, #445566 from the
        // general one, #778899 set in memory by the test. The colour in force afterwards therefore
        // proves which source was used. The preselection prefers the title's file, then the
        // general file, then the current settings.
        QTest::newRow("both") << true << true << 0 << 2 << "#112233";
        QTest::newRow("file only") << true << false << 0 << 2 << "#112233";
        QTest::newRow("general only") << false << true << 1 << 1 << "#445566";
        QTest::newRow("neither") << false << false << 2 << 0 << "#778899";
    }

    void choiceDialog()
    {
        QFETCH(bool, file);
        QFETCH(bool, gene);
        QFETCH(int, checked);
        QFETCH(int, conf);
        QFETCH(QString, back);
        if (gene)
            writeGeneral("WindBack=#445566\n");
        // Removed by hand because init() leaves it alone and the rows before this one may have
        // written it.
        const QString cfg = zt::workDir() + "/choice.cfg";
        QFile::remove(cfg);
        if (file)
            zt::writeFile("choice.cfg", "WindBack=#112233\n");
        auto w = zt::makeMain();
        // What is in force before: kept by "Current settings".
        w->gWindBack = "#778899";
        // With a general file present the window starts with gConf at 1. Put back to 0, a 1 found
        // after the load can only come from the choice made in the dialog.
        w->gConf = 0;
        QList<bool> enabled, isChecked;
        QStringList texts;
        QString title;
        QRect geom, okGeom;
        // The callback runs while the choice dialog is open and before it is confirmed. It copies
        // what the dialog shows into locals that are compared after the load. A failed QCOMPARE
        // inside it leaves only the callback.
        zt::load(w.get(), zt::writeFile("choice.txt", kTxt), [&](winMain* m) {
            for (QRadioButton* r : {m->radConfFile, m->radConfGene, m->radConfCurr, m->radConfDefa}) {
                QCOMPARE(r->parentWidget(), m->diaConf.data());
                enabled << r->isEnabled();
                isChecked << r->isChecked();
                texts << r->text();
                // Grey when disabled.
                QCOMPARE(r->styleSheet().contains("#555555"), !r->isEnabled());
            }
            title = m->diaConf->labTitl->text();
            geom = m->diaConf->geometry();
            okGeom = m->butConfOkok->geometry();
            QCOMPARE(m->butConfOkok->text(), QString("Confirm"));
        });
        QCOMPARE(texts, QStringList({"Settings saved for this file", "General settings", "Current settings",
                                     "Default settings"}));
        QCOMPARE(enabled, QList<bool>({file, gene, true, true}));
        // Exactly one of the four buttons may be checked, in the order file, general, current,
        // defaults.
        QList<bool> want{false, false, false, false};
        want[checked] = true;
        QCOMPARE(isChecked, want);
        QCOMPARE(title, QString("Which settings do you want to use?"));
        QCOMPARE(geom.size(), QSize(300, 170));
        // Placed as a 70 px button centred in the dialog; the theme's padding and border come on top.
        QCOMPARE(okGeom.topLeft(), QPoint(300 / 2 - 35, 130));
        QCOMPARE(w->gConf, conf);
        QCOMPARE(w->gWindBack, back);
        // The two flags and the two load buttons must agree with the files on disk, whichever
        // settings were chosen.
        QCOMPARE(w->gSettFile, file);
        QCOMPARE(w->gSettGene, gene);
        QCOMPARE(w->butSettLoaF->isEnabled(), file);
        QCOMPARE(w->butSettLoaG->isEnabled(), gene);
        // The screen shows the colour in force.
        QVERIFY(w->winWind->styleSheet().contains("background-color:" + back));
    }

    // The settings choice from the keyboard alone: it opens on the preselected choice, Return or
    // the keypad's Enter confirms it; keys that open windows open nothing over
    // it meanwhile.
    void choiceByKeyboard_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("mods"); // of the last key
        QTest::addColumn<int>("conf");
        QTest::addColumn<QString>("back");
        QTest::newRow("Return") << QList<int>{Qt::Key_Return} << int(Qt::NoModifier) << 1 << "#445566";
        QTest::newRow("keypad Enter") << QList<int>{Qt::Key_Enter} << int(Qt::KeypadModifier) << 1 << "#445566";
    }

    void choiceByKeyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, mods);
        QFETCH(int, conf);
        QFETCH(QString, back);
        QVERIFY(QDir().mkpath(zt::homeDir() + "/.zelto"));
        writeGeneral("WindBack=#445566\n");
        auto w = zt::makeMain();
        w->gWindBack = "#778899";
        w->gConf = 0;
        QWidget* first = nullptr;
        int seen = 0;
        bool stuck = false;
        QStringList opened; // modal windows that came up over the choice
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !m->isVisible())
                return;
            if (m != w->diaConf) {
                opened << m->metaObject()->className();
                m->close();
                return;
            }
            if (++seen > 1) { // the keys did not close it: the test fails, nothing hangs
                stuck = true;
                w->butConfOkok->click();
                return;
            }
            first = w->diaConf->focusWidget();
            // Sent from the event loop, so that a window they might open does not stop this poll.
            QTimer::singleShot(0, w.get(), [&] {
                for (auto [k, mk] : {std::pair{Qt::Key_Q, Qt::ControlModifier}, {Qt::Key_F1, Qt::NoModifier},
                                     {Qt::Key_S, Qt::ControlModifier}, {Qt::Key_O, Qt::ControlModifier}})
                    if (w->diaConf && w->diaConf->isVisible())
                        zt::key(w->diaConf->focusWidget(), k, mk);
                for (int i = 0; i < keys.size(); ++i)
                    if (w->diaConf && w->diaConf->isVisible())
                        zt::key(w->diaConf->focusWidget(), keys.at(i),
                                i == keys.size() - 1 ? Qt::KeyboardModifiers(mods) : Qt::NoModifier);
            });
        });
        poll.start();
        w->fFileDialRepo(zt::writeFile("keys.txt", kTxt));
        poll.stop();
        QVERIFY(!stuck);
        QCOMPARE(opened, QStringList());
        QCOMPARE(first, static_cast<QWidget*>(w->radConfGene));
        QVERIFY(!w->gExitDial);
        QVERIFY(!w->gHelpDial);
        QVERIFY(!w->gFileDial);
        QVERIFY(!w->diaSett->isVisible());
        QCOMPARE(w->gConf, conf);
        QCOMPARE(w->gWindBack, back);
        QCOMPARE(w->fGridCell(1, 3), QString("one"));
    }

    // The defaults chosen for a file: read, and the display frame sized and centred for it.
    void choiceOfTheDefaults()
    {
        // These values put the frame's centre at 5 + 350 = 355, far from the 960 checked below, so
        // a position or width left over from the general file cannot pass for the defaults.
        writeGeneral("WindBack=#445566\nRows-X=5\nRows-W=700\n");
        auto w = zt::makeMain();
        QCOMPARE(w->gConf, 1);
        QCOMPARE(w->fraRows->iW, 700);
        // Without this the general settings would be preselected, as the file exists and the title
        // has no settings of its own.
        zt::load(w.get(), zt::writeFile("defaults.txt", kTxt), [](winMain* m) { m->radConfDefa->setChecked(true); });
        QCOMPARE(w->gConf, 0);
        QCOMPARE(w->gWindBack, QString("#000000"));
        QCOMPARE(w->fraRows->iX + w->fraRows->iW / 2, 1920 / 2);
        QVERIFY(w->fraRows->iW != 700);
    }

    // ---------------------------------------------------------------- the general settings in force

    // The general settings are read when the logo goes, or before if the operator is quicker;
    // what the operator changes afterwards stays through the settings window, the file picker
    // and the first title file opened with the current settings.
    void generalReadOnce_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("early");
        QTest::newRow("settings window opened and closed") << "Ctrl+S" << false;
        QTest::newRow("file picker opened and closed") << "Ctrl+O" << false;
        QTest::newRow("first title file, current settings") << "open" << false;
        QTest::newRow("settings window before the logo went") << "Ctrl+S" << true;
    }

    void generalReadOnce()
    {
        QFETCH(QString, way);
        QFETCH(bool, early);
        writeGeneral("Row0Spac=3\nRow1Spac=3\nRow2Spac=3\nRow3Spac=3\nWindBack=#102030\n");
        auto w = zt::makeMain(!early);
        w->tmrClok->stop();
        const auto toggle = [&](int k) {
            zt::key(w->winWind, k, Qt::ControlModifier);
            zt::key(w->winWind, k, Qt::ControlModifier);
        };
        if (early)
            toggle(Qt::Key_S);
        QCOMPARE(w->gConf, 1);
        QCOMPARE(w->objRow1.spac, 3);
        QCOMPARE(w->gWindBack, QString("#102030"));

        w->spiRowsSpac->setValue(12);
        w->fWindBackGet(QColor("#445566"));
        QCOMPARE(w->objRow1.spac, 12);
        if (early) {
            // The clock's ticks: the logo goes at the third.
            for (int i = 0; i < 3; ++i)
                w->fMenuClok();
            QVERIFY(!w->gLogo);
        }
        if (way == "open")
            zt::load(w.get(), zt::writeFile("once.txt", "one\\two\\three\n"),
                     [](winMain* m) { m->radConfCurr->setChecked(true); });
        else
            toggle(way == "Ctrl+S" ? Qt::Key_S : Qt::Key_O);
        QVERIFY(!w->gFileDial && !w->diaSett->isVisible());
        QCOMPARE(w->gConf, 1);
        QCOMPARE(w->objRow1.spac, 12);
        QCOMPARE(w->objRow2.spac, 12);
        QCOMPARE(w->spiRowsSpac->value(), 12);
        QCOMPARE(w->gWindBack, QString("#445566"));
        QVERIFY(w->winWind->styleSheet().contains("#445566"));
    }

    // ---------------------------------------------------------------- loading

    void loadFlows_data()
    {
        QTest::addColumn<int>("button");  // 0 file settings, 1 general, 2 defaults
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("back");
        QTest::newRow("general, SubRip") << 1 << "load.srt" << "#445566";
        QTest::newRow("general, text") << 1 << "load.txt" << "#445566";
        QTest::newRow("file, SubRip") << 0 << "load.srt" << "#112233";
        QTest::newRow("file, text") << 0 << "load.txt" << "#112233";
        QTest::newRow("defaults, SubRip") << 2 << "load.srt" << "#000000";
        QTest::newRow("defaults, text") << 2 << "load.txt" << "#000000";
    }

    void loadFlows()
    {
        QFETCH(int, button);
        QFETCH(QString, name);
        QFETCH(QString, back);
        const bool srt = name.endsWith("srt");
        // The general file holds only the colour: what it does not hold shows the reset.
        writeGeneral("WindBack=#445566\n");
        // The settings file takes the title's name with the ending replaced, so this one serves
        // both load.srt and load.txt.
        zt::writeFile("load.cfg", "WindBack=#112233\n");
        auto w = zt::makeMain();
        const QString path = zt::writeFile(name, srt ? kSrt : kTxt);
        // Current settings, so that the values set here are what the load finds.
        zt::load(w.get(), path, [](winMain* m) { m->radConfCurr->setChecked(true); });
        // Automatic play is started only for SubRip titles, whose cues carry times. The speed and
        // acceleration set here differ from the 100 and 0 that the reset must bring back.
        if (srt) {
            w->fAutoStar();
            QVERIFY(w->gPlay);
            w->fAutoAcce();
            QCOMPARE(w->gAcce, 1);
            // Nothing on screen sets the base; the reset must put it back all the same.
            w->gPuls = 90;
        }
        // Neither settings file names the jump step or the italic option, so after any of the
        // three loads they must be back at 0.2 and off, though they are 0.7 and on here.
        w->spiJumpBase->setValue(0.7);
        w->chkSecoItal->setChecked(true);
        w->gWindBack = "#778899";
        // The file changes on disk: the load reads it again.
        zt::writeFile(name, srt ? QByteArray(kSrt).replace("one", "ONE") : QByteArray(kTxt).replace("one", "ONE"));

        // The list order must match the button column, and the list of expected gConf values
        // below: index 0 is the title's settings and gives 2, index 1 the general ones and 1,
        // index 2 the defaults and 0.
        QPushButton* b = QList<QPushButton*>{w->butSettLoaF, w->butSettLoaG, w->butSettLoaB}.at(button);
        QVERIFY(b->isEnabled());
        const QStringList seen = press(b, {"Confirm"});
        // One window only: no edits are pending, so the question about saving them does not come
        // first.
        QCOMPARE(seen, QStringList({"Current settings will be lost."}));
        QCOMPARE(w->gConf, QList<int>({2, 1, 0}).at(button));
        QCOMPARE(w->gWindBack, back);
        QVERIFY(!w->gPlay);
        QCOMPARE(w->gPuls, 100);
        QCOMPARE(w->gAcce, 0);
        QCOMPARE(w->labPuls->text(), QString());
        QCOMPARE(w->labTime->text(), QString("00:00:00"));
        QCOMPARE(w->gJumpBase, 0.2);
        QCOMPARE(w->spiJumpBase->value(), 0.2);
        QVERIFY(!w->gSecoItal && !w->chkSecoItal->isChecked());
        QVERIFY(w->radLangEngl->isChecked());
        // "ONE" is only in the file rewritten above, so it shows that the titles were read again
        // along with the settings.
        QCOMPARE(w->fGridCell(1, 3), QString("ONE"));
        QVERIFY(w->gWork);
        QCOMPARE(w->gSrtx, srt);
        QCOMPARE(w->gAuto, srt);
        QVERIFY(!w->gSettShow && !w->diaSett->isVisible());
    }

    // A settings file that has become something else than a file since it was offered (a pipe,
    // which would hold the program up for good): choosing it when a title file is opened, or
    // loading it, tells the operator what it is and reads nothing; the title file is read all the
    // same, and the file is no longer offered.
    void setThatIsNoFile_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("the file's own, chosen on opening") << "open";
        QTest::newRow("the file's own, loaded") << "file";
        QTest::newRow("the general ones, loaded") << "general";
    }

    void setThatIsNoFile()
    {
        QFETCH(QString, way);
        writeGeneral("WindBack=#445566\n");
        const QString own = zt::writeFile("odd.cfg", "WindBack=#112233\n");
        const QString cfg = way == "general" ? general() : own;
        auto w = zt::makeMain();
        const QString path = zt::writeFile("odd.txt", kTxt);
        std::unique_ptr<zt::Fifo> fifo;
        const auto toPipe = [&] {
            QFile::remove(cfg);
            fifo = std::make_unique<zt::Fifo>(cfg);
        };
        const QString told = "Can't read file:\n" + cfg + "\nNot a regular file";
        if (way == "open") {
            bool offered = false;
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            zt::load(w.get(), path, [&](winMain* m) {
                offered = m->radConfFile->isChecked();
                toPipe();
            });
            QVERIFY(offered);
            QVERIFY(fifo && fifo->made);
            QCOMPARE(ok.all.size(), 1);
            QStringList labels = ok.seen.labels;
            labels.removeAll(QString());
            QCOMPARE(labels.join('|'), told);
            QCOMPARE(ok.seen.buttons, QStringList{"OK"});
            QCOMPARE(w->gWindBack, QString("#445566"));
        } else {
            zt::load(w.get(), path, [](winMain* m) { m->radConfCurr->setChecked(true); });
            QPushButton* b = way == "file" ? w->butSettLoaF : w->butSettLoaG;
            QVERIFY(b->isEnabled());
            toPipe();
            QVERIFY(fifo->made);
            QCOMPARE(press(b, {"Confirm"}), QStringList({"Current settings will be lost.", told}));
        }
        QCOMPARE(w->gConf, way == "general" ? 1 : 2);
        QVERIFY(w->gWork);
        QCOMPARE(w->fGridCell(1, 3), QString("one"));
        QVERIFY(!(way == "general" ? w->butSettLoaG : w->butSettLoaF)->isEnabled());
    }

    // Cancel at the question: nothing changes, for each of the three buttons.
    void cancelledLoad_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("file settings") << 0;
        QTest::newRow("general settings") << 1;
        QTest::newRow("default settings") << 2;
    }

    void cancelledLoad()
    {
        QFETCH(int, button);
        // Colour and row height differ between the two files and the values set in memory (44 and
        // 45 against 33), so a load that went ahead in spite of the cancel would show in the
        // snapshot.
        writeGeneral("WindBack=#445566\nRow1Heig=44\n");
        zt::writeFile("cancel.cfg", "WindBack=#112233\nRow1Heig=45\n");
        auto w = zt::makeMain();
        const QString path = zt::writeFile("cancel.srt", kSrt);
        zt::load(w.get(), path, [](winMain* m) { m->radConfCurr->setChecked(true); });
        w->fAutoStar();
        w->fAutoAcce();
        w->gPuls = 90;
        w->gWindBack = "#778899";
        w->objRow1.heig = 33;
        // Cell (1, 3) still holds "one" in memory. If it turned into "ONE", the title file was
        // read despite the cancel.
        zt::writeFile("cancel.srt", QByteArray(kSrt).replace("one", "ONE"));
        // Taken after all the changes above, since same() expects exactly this state once the
        // question has been cancelled.
        const objSnap before = snap(w.get());
        QPushButton* b = QList<QPushButton*>{w->butSettLoaF, w->butSettLoaG, w->butSettLoaB}.at(button);
        QVERIFY(b->isEnabled());
        // Gone while the buttons still offered them: after the question they no longer do.
        QVERIFY(QFile::remove(general()));
        QVERIFY(QFile::remove(zt::workDir() + "/cancel.cfg"));
        QCOMPARE(press(b, {"Cancel"}), QStringList({"Current settings will be lost."}));
        same(before, snap(w.get()));
        QVERIFY(!w->butSettLoaG->isEnabled() && !w->butSettLoaF->isEnabled());
        QVERIFY(w->butSettLoaB->isEnabled());
        // Play goes on through the question: the timer still runs, and the speed label is not
        // emptied as a confirmed load would leave it.
        QVERIFY(w->tmrAuto->isActive());
        QCOMPARE(w->labPuls->text().isEmpty(), false);
    }

    // Unsaved edits are asked about first, as before another file is opened; the load goes on
    // unless a save was asked for and failed or was cancelled, and reads the file only once it is
    // confirmed.
    void loadWithUnsavedEdits_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<bool>("loaded");
        const QString edited = "The title file has been edited.\nSave changes?";
        const QString lost = "Current settings will be lost.";
        QTest::newRow("not saved, load confirmed") << QStringList{"No", "Confirm"} << QStringList{edited, lost} << true;
        QTest::newRow("not saved, load cancelled") << QStringList{"No", "Cancel"} << QStringList{edited, lost} << false;
        QTest::newRow("save dialog cancelled")
            << QStringList{"Yes", "Escape"} << QStringList{edited, "save dialog"} << false;
        QTest::newRow("saved, load confirmed") << QStringList{"Yes", "save:copy.txt", "Confirm"}
                                               << QStringList{edited, "save dialog", lost} << true;
        QTest::newRow("save failed") << QStringList{"Yes", "save:full.txt", "OK"}
                                     << QStringList{edited, "save dialog", "Can't write file:"} << false;
    }

    void loadWithUnsavedEdits()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, seen);
        QFETCH(bool, loaded);
        // One side is a QByteArray, so the characters of the tag are compared and not two
        // pointers.
        const bool fail = QTest::currentDataTag() == QByteArray("save failed");
        auto w = zt::makeMain();
        const QString path = zt::writeFile("edits.txt", kTxt);
        // The row that saves successfully creates this file, and the check at the end expects it
        // to exist in that row only.
        QFile::remove(zt::workDir() + "/copy.txt");
        zt::load(w.get(), path);
        // An edit longer than the file-size limit that makes the save fail.
        const QString edit = "edited " + QString(2000, 'e');
        w->fGridItemSetx(edit, 1, 3);
        // The flag that marks unsaved edits. It brings up the first question, so every row starts
        // from it.
        w->gGridSave = true;
        w->gWindBack = "#778899";

        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // The limit applies to the whole process. Only the soft limit is lowered, because a
        // process may raise that again as far as its hard limit. It is put back right after the
        // press and before the next check, since a failing check returns at once and would leave
        // later tests unable to write larger files.
        if (fail) {
            rlimit l = saved;
            l.rlim_cur = 1024;
            QVERIFY(::setrlimit(RLIMIT_FSIZE, &l) == 0);
        }
        const QStringList got = press(w->butSettLoaB, answers);
        if (fail)
            ::setrlimit(RLIMIT_FSIZE, &saved);
        // Checked before the loop, so that got.at(i) stays within the list.
        QCOMPARE(got.size(), seen.size());
        for (int i = 0; i < seen.size(); ++i)
            QVERIFY2(got.at(i).startsWith(seen.at(i)), qPrintable(got.at(i)));
        QCOMPARE(w->fGridCell(1, 3), loaded ? QString("one") : edit);
        QCOMPARE(w->gWindBack, loaded ? QString("#000000") : QString("#778899"));
        // The edits stay marked as unsaved when the load did not happen and nothing was saved.
        // Both a finished load and a successful save clear the mark.
        QCOMPARE(w->gGridSave, !loaded && answers.value(1) != "save:copy.txt");
        // The save goes to the name picked in the dialog, so the title file itself keeps its old
        // bytes in every row, even where a save succeeds.
        QCOMPARE(readAll(path), kTxt);
        QCOMPARE(QFileInfo::exists(zt::workDir() + "/copy.txt"), answers.value(1) == "save:copy.txt");
        QVERIFY(!QFileInfo::exists(zt::workDir() + "/full.txt"));
    }

    // ---------------------------------------------------------------- saving

    void savingTwiceSaysSoEachTime()
    {
        auto w = zt::makeMain();
        QVERIFY(!w->butSettLoaG->isEnabled());
        QVERIFY(w->butSettLoaG->styleSheet().contains("#555555"));
        QVERIFY(w->butSettLoaB->isEnabled());
        QCOMPARE(press(w->butSettSavG), QStringList({"Settings saved."}));
        const QByteArray first = readAll(general());
        // The 110 settings, then the grid scheme and the task bar.
        QCOMPARE(first.count('\n'), 112);
        QVERIFY(w->butSettLoaG->isEnabled());
        QVERIFY(w->butSettLoaG->styleSheet().contains("#ffffff"));
        QCOMPARE(w->gConf, 1);
        QCOMPARE(press(w->butSettSavG), QStringList({"Settings saved."}));
        QCOMPARE(readAll(general()), first);
        // Enabled from the file itself: once it is gone, the button is grey at the next look.
        QVERIFY(QFile::remove(general()));
        zt::key(w->winWind, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(w->diaSett->isVisible());
        QVERIFY(!w->butSettLoaG->isEnabled());
        QVERIFY(!w->gSettGene);
        QVERIFY(w->butSettLoaB->isEnabled());
    }

    void fileSettingsNeedATitleFile()
    {
        auto w = zt::makeMain();
        QVERIFY(!w->butSettSavF->isEnabled());
        QVERIFY(!w->butSettLoaF->isEnabled());
        // Nothing lands in the working folder, whoever asks.
        QVERIFY(press(w->butSettSavF).isEmpty());
        // Called directly, because the disabled button above never reaches the slot. The slot has
        // to refuse by itself when there is no title file; otherwise an empty title name would
        // leave a file called just ".cfg".
        w->fSettSaveFile();
        QVERIFY(!QFileInfo::exists(zt::workDir() + "/.cfg"));

        const QString cfg = zt::workDir() + "/own.cfg";
        zt::load(w.get(), zt::writeFile("own.srt", kSrt));
        QVERIFY(w->butSettSavF->isEnabled());
        QVERIFY(!w->butSettLoaF->isEnabled());
        QCOMPARE(press(w->butSettSavF), QStringList({"Settings saved."}));
        QVERIFY(readAll(cfg).startsWith("Cent-H="));
        QCOMPARE(w->gConf, 2);
        // At once, without opening anything.
        QVERIFY(w->gSettFile);
        QVERIFY(w->butSettLoaF->isEnabled());
        QVERIFY(w->butSettLoaF->styleSheet().contains("#ffffff"));
        // init() does not remove the settings of a title, so the test clears its own.
        QVERIFY(QFile::remove(cfg));
    }

    // ---------------------------------------------------------------- what the reader shows

    void badInputShowsWhatIsInForce_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("seco");
        QTest::addColumn<bool>("ital");
        QTest::addColumn<double>("jump");
        // Before each row: second-line options on, jump step 0.5, English.
        QTest::newRow("unknown keys") << QByteArray("TextSecoTextX=false\nJump=0.9\nLanguage=1\n") << true << true
                                      << 0.5;
        QTest::newRow("wrong case") << QByteArray("textsecotext=false\nTEXTSECOITAL=false\njumpbase=0.9\nlang=1\n")
                                    << true << true << 0.5;
        QTest::newRow("not quite true") << QByteArray("TextSecoText=TRUE\nTextSecoItal=yes\n") << false << false << 0.5;
        QTest::newRow("text for numbers") << QByteArray("JumpBase=abc\nLang=one\n") << true << true << 0.1;
        QTest::newRow("huge numbers") << QByteArray("JumpBase=3e9\nLang=4294967297\n") << true << true << 1.0;
        // Not a number: it counts as 0, which the box makes 0.1.
        QTest::newRow("nan") << QByteArray("JumpBase=nan\n") << true << true << 0.1;
        QTest::newRow("empty values") << QByteArray("TextSecoText=\nTextSecoItal=\nJumpBase=\nLang=\n") << false
                                      << false << 0.1;
        QTest::newRow("binary bytes") << (QByteArray("\0\xff\xfe", 3) + "TextSecoText=false\nJumpBase=\x80\x81\n")
                                      << true << true << 0.1;
        QTest::newRow("good values") << QByteArray("TextSecoText=false\nTextSecoItal=true\nJumpBase=0.8\n") << false
                                     << true << 0.8;
    }

    void badInputShowsWhatIsInForce()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, seco);
        QFETCH(bool, ital);
        QFETCH(double, jump);
        auto w = zt::makeMain();
        w->gFile = zt::workDir() + "/bad.txt";
        w->gConf = 2;
        zt::writeFile("bad.cfg", "TextSecoText=true\nTextSecoItal=true\nJumpBase=0.5\nLang=0\n");
        w->fConfRead();
        QVERIFY(w->chkSecoText->isChecked() && w->chkSecoItal->isChecked());
        QCOMPARE(w->spiJumpBase->value(), 0.5);

        zt::writeFile("bad.cfg", text);
        {
            // Values that could not be used as they stand are told after the reading.
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            w->fConfRead();
        }
        QCOMPARE(w->gSecoText, seco);
        QCOMPARE(w->gSecoItal, ital);
        QCOMPARE(w->gJumpBase, jump);
        QCOMPARE(w->gLang, 0);
        QCOMPARE(w->chkSecoText->isChecked(), w->gSecoText);
        QCOMPARE(w->chkSecoItal->isChecked(), w->gSecoItal);
        QCOMPARE(w->spiJumpBase->value(), w->gJumpBase);
        QVERIFY(w->radLangEngl->isChecked() && !w->radLangOthe->isChecked());
    }

    // The language radio buttons follow the file read, and the interface with them.
    void readerSetsTheLanguage()
    {
        zt::writeFile("Zelto_Lang.txt", "[Deutsch]\nbutSettLoaB         Standard laden\n");
        auto w = zt::makeMain();
        w->gFile = zt::workDir() + "/lang.txt";
        w->gConf = 2;
        zt::writeFile("lang.cfg", "Lang=1\n");
        w->fConfRead();
        QCOMPARE(w->gLang, 1);
        QVERIFY(w->radLangOthe->isChecked());
        QCOMPARE(w->butSettLoaB->text(), QString(" Standard laden"));
        zt::writeFile("lang.cfg", "Lang=7\n");
        {
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            w->fConfRead();
        }
        QCOMPARE(w->gLang, 0);
        QVERIFY(w->radLangEngl->isChecked());
        QCOMPARE(w->butSettLoaB->text(), QString(" Load default settings"));
    }

    // ---------------------------------------------------------------- back to the same screen

    void roundTripGeneral()
    {
        QList<QRect> where;
        QList<objRows> rows;
        {
            // This window is gone before the second one is built, so only the settings file can
            // carry the look from one to the other.
            auto w = zt::makeMain();
            restyle(w.get(), true);
            QCOMPARE(press(w->butSettSavG), QStringList({"Settings saved."}));
            where = frames(w.get());
            // The records are copied by value, since the window that owns them is destroyed at the
            // end of this block.
            for (int n = 0; n <= 4; ++n)
                rows << *w->fRowsRec(n);
        }
        auto w = zt::makeMain();
        QCOMPARE(w->gConf, 1);
        QCOMPARE(frames(w.get()), where);
        for (int n = 0; n <= 4; ++n)
            sameRows(rows.at(n), *w->fRowsRec(n), n);
    }

    // What the operator changed and saved with a title file is what the next start shows when the
    // file is opened again with the settings saved.
    void savedComeBack_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("conf");  // 1 general settings, 2 the file's own
        QTest::newRow("line 2 hidden, general") << "hide line 2" << 1;
        QTest::newRow("line 2 hidden, file") << "hide line 2" << 2;
        QTest::newRow("line heights, general") << "line heights" << 1;
        QTest::newRow("display width, general") << "display width" << 1;
        QTest::newRow("white grid, general") << "white grid" << 1;
        QTest::newRow("white grid, file") << "white grid" << 2;
        QTest::newRow("task bar, general") << "task bar" << 1;
    }

    void savedComeBack()
    {
        QFETCH(QString, change);
        QFETCH(int, conf);
        QFile::remove(zt::workDir() + "/back.cfg");
        const QString title = zt::writeFile("back.txt", "a long first line\\two\\three\\four\nfive\\six\\seven\\eight\n");
        struct objSeen {
            QList<int> heig, y, widt;
            QList<bool> show, label, button;
            QRect frame;
            bool dark, task, full;
        };
        const auto seen = [](winMain* w) {
            objSeen s;
            const QRadioButton* sho[4] = {w->radShedSho1, w->radShedSho2, w->radShedSho3, w->radShedSho4};
            for (int n = 1; n <= 4; ++n) {
                const objRows& r = *w->fRowsRec(n);
                s.heig << r.heig;
                s.y << r.y;
                s.widt << r.widt;
                s.show << r.show;
                s.label << !w->fRowsLab(n)->isHidden();
                s.button << sho[n - 1]->isChecked();
            }
            s.frame = w->fraRows->geometry();
            s.dark = w->gGridColoDark;
            s.task = w->radTaskShow->isChecked();
            s.full = w->winFram->windowState() & Qt::WindowFullScreen;
            return s;
        };
        objSeen saved;
        {
            auto w = zt::makeMain();
            zt::load(w.get(), title);
            QCOMPARE(w->gConf, 0);
            if (change == "hide line 2") {
                w->radShedSho2->click();
                QVERIFY(!w->objRow2.show && w->objRow3.y == w->objRow1.heig);
            } else if (change == "line heights") {
                w->spiShedHei2->setValue(50);
                w->spiShedHei4->setValue(20);
            } else if (change == "display width") {
                w->spiRowsDimH->setValue(1500);
                QCOMPARE(w->fraRows->iW, 1500);
            } else if (change == "white grid") {
                w->radGridWhit->click();
                QVERIFY(!w->gGridColoDark);
            } else if (change == "task bar") {
                w->radTaskShow->click();
                QVERIFY(!(w->winFram->windowState() & Qt::WindowFullScreen));
            }
            saved = seen(w.get());
            QCOMPARE(press(conf == 1 ? w->butSettSavG : w->butSettSavF), QStringList({"Settings saved."}));
        }
        auto w = zt::makeMain();
        zt::load(w.get(), title, [&](winMain* m) { QVERIFY((conf == 1 ? m->radConfGene : m->radConfFile)->isChecked()); });
        QCOMPARE(w->gConf, conf);
        const objSeen back = seen(w.get());
        QCOMPARE(back.show, saved.show);
        QCOMPARE(back.label, saved.label);
        QCOMPARE(back.button, saved.button);
        QCOMPARE(back.heig, saved.heig);
        QCOMPARE(back.y, saved.y);
        QCOMPARE(back.widt, saved.widt);
        QCOMPARE(back.frame, saved.frame);
        QCOMPARE(back.dark, saved.dark);
        QCOMPARE(w->radGridWhit->isChecked(), !saved.dark);
        QCOMPARE(w->griText->styleSheet().contains("background:#ffffff"), !saved.dark);
        QCOMPARE(back.task, saved.task);
        QCOMPARE(back.full, saved.full);
        QFile::remove(zt::workDir() + "/back.cfg");
    }

    // The text colour and the display width chosen for all lines with a two-line file are those
    // of every line when a four-line file comes next.
    void allLinesValuesForLinesNotInUse()
    {
        const QColor red("#ff0000");
        {
            auto w = zt::makeMain();
            zt::load(w.get(), zt::writeFile("two.txt", "one\\uno\n"));
            QCOMPARE(w->gGridCols, 2);
            w->butTextColo->click();
            QVERIFY(w->diaColoText);
            w->diaColoText->fColorGet(red);
            w->spiRowsDimH->setValue(1500);
            QCOMPARE(press(w->butSettSavG), QStringList({"Settings saved."}));
        }
        const QByteArray text = readAll(general());
        for (int n = 0; n <= 4; ++n) {
            const QByteArray row = "Row" + QByteArray::number(n);
            QVERIFY2(text.contains(row + "TextColo=#ff0000 "), qPrintable(text));
            QVERIFY2(text.contains(row + "Widt=1500 "), qPrintable(text));
        }

        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("four.txt", "one\\two\\three\\four\n"));
        QCOMPARE(w->gConf, 1);
        QCOMPARE(w->fraRows->iW, 1500);
        w->fButtNext();
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(w->fRowsRec(n)->colF, red);
            QCOMPARE(w->fRowsRec(n)->widt, 1500);
            QCOMPARE(w->fRowsLab(n)->width(), 1500);
            // The title on the display is drawn in it.
            const QImage img = w->fRowsLab(n)->pixmap().toImage();
            int reds = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    reds += (img.pixel(x, y) & 0xffffff) == 0xff0000;
            QVERIFY2(reds > 20, qPrintable(QString("line %1: %2 red pixels").arg(n).arg(reds)));
        }
    }

    void roundTripFile()
    {
        const QString title = zt::writeFile("trip.txt", "one\\two\\three\\four\n");
        QList<QRect> where;
        QList<objRows> rows;
        {
            auto w = zt::makeMain();
            zt::load(w.get(), title);
            // Passing false leaves the grid frame at the size that reading the title file gave it.
            // A size set here would be lost when the second window reads the title.
            restyle(w.get(), false);
            QCOMPARE(press(w->butSettSavF), QStringList({"Settings saved."}));
            where = frames(w.get());
            for (int n = 0; n <= 4; ++n)
                rows << *w->fRowsRec(n);
        }
        auto w = zt::makeMain();
        bool preselected = false;
        // The callback changes nothing, so the dialog is confirmed as preselected. It only notes
        // that the settings just saved for this title are the ones offered.
        zt::load(w.get(), title, [&](winMain* m) { preselected = m->radConfFile->isChecked(); });
        QVERIFY(preselected);
        QCOMPARE(w->gConf, 2);
        QCOMPARE(frames(w.get()), where);
        for (int n = 0; n <= 4; ++n)
            sameRows(rows.at(n), *w->fRowsRec(n), n);
        QFile::remove(zt::workDir() + "/trip.cfg");
    }
};

// The class is declared in a source file and not in a header, so its generated meta-object code
// has to be included here, after the class.
ZELTO_TEST_MAIN(TestSets)
#include "tst_sets.moc"
