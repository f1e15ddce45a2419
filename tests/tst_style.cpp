// Line style commands: which lines a change reaches, the pickers they open and toggle, what the
// answers change, and the second-line options on a title that is shown or a display that is blank.

#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QTableWidget>

#include "zelto_test.h"

namespace {

using Slot = void (winMain::*)();

// The slots of one command for all lines and for lines 1 to 4.
struct Command {
    // More than a label for messages: alignmentReachesTheNamedLines() works out the expected axis
    // and value from this text.
    const char* name;
    // The index is the target number used throughout the tests: 0 for all lines, 1 to 4 for a
    // single line.
    Slot fn[5];
};

// A name the alignment test does not compare against counts as vertical with value 0, which is how
// "middle" gets its expectation. A new or renamed entry has to fit that rule.
const Command kAlign[] = {
    {"left",
     {&winMain::fRowsHoriLef0, &winMain::fRowsHoriLef1, &winMain::fRowsHoriLef2, &winMain::fRowsHoriLef3,
      &winMain::fRowsHoriLef4}},
    {"centre",
     {&winMain::fRowsHoriCen0, &winMain::fRowsHoriCen1, &winMain::fRowsHoriCen2, &winMain::fRowsHoriCen3,
      &winMain::fRowsHoriCen4}},
    {"right",
     {&winMain::fRowsHoriRig0, &winMain::fRowsHoriRig1, &winMain::fRowsHoriRig2, &winMain::fRowsHoriRig3,
      &winMain::fRowsHoriRig4}},
    {"top",
     {&winMain::fRowsVertTop0, &winMain::fRowsVertTop1, &winMain::fRowsVertTop2, &winMain::fRowsVertTop3,
      &winMain::fRowsVertTop4}},
    {"middle",
     {&winMain::fRowsVertCen0, &winMain::fRowsVertCen1, &winMain::fRowsVertCen2, &winMain::fRowsVertCen3,
      &winMain::fRowsVertCen4}},
    {"bottom",
     {&winMain::fRowsVertBot0, &winMain::fRowsVertBot1, &winMain::fRowsVertBot2, &winMain::fRowsVertBot3,
      &winMain::fRowsVertBot4}},
};

// The position in this table is the kind k that picker(), flag() and answer() switch on, and it
// also indexes the expected colours and titles below. Font has to stay last, because the colour
// tests take k < 3 to mean a colour picker.
const Command kPickers[] = {
    {"outline",
     {&winMain::fRowsOutl, &winMain::fRowsOut1, &winMain::fRowsOut2, &winMain::fRowsOut3, &winMain::fRowsOut4}},
    {"text",
     {&winMain::fRowsColo, &winMain::fRowsCol1, &winMain::fRowsCol2, &winMain::fRowsCol3, &winMain::fRowsCol4}},
    {"background",
     {&winMain::fRowsBack, &winMain::fRowsBac1, &winMain::fRowsBac2, &winMain::fRowsBac3, &winMain::fRowsBac4}},
    {"font",
     {&winMain::fRowsFont, &winMain::fRowsFon1, &winMain::fRowsFon2, &winMain::fRowsFon3, &winMain::fRowsFon4}},
};

// Runs one of those slots. The slot is looked up into the parameter first: with UBSan's bounds
// checks, g++ 12 copies the table index of `(w->*table[i].fn[j])()` into temporaries and then
// warns, falsely, that they may be used uninitialized.
void call(winMain* w, Slot slot) { (w->*slot)(); }

// The picker a command opened, its flag, and an answer.
QWidget* picker(winMain* w, int k)
{
    // The pointer outlives the closing for a while, so the tests wait with QTRY_VERIFY for it to
    // become null.
    switch (k) {
    case 0: return w->diaColoOutl;
    case 1: return w->diaColoText;
    case 2: return w->diaColoBack;
    default: return w->diaFont;
    }
}
bool flag(winMain* w, int k)
{
    // Unlike the pointer, the flag has already dropped when the closing call returns, so the tests
    // check it without waiting.
    switch (k) {
    case 0: return w->gOutlDial;
    case 1: return w->gColoDial;
    case 2: return w->gBackDial;
    default: return w->gFontDial;
    }
}
void answer(winMain* w, int k, const QColor& c, const QFont& f = QFont())
{
    // Calls the picker's own handler directly, with no click in the dialog. The picker must be
    // open, since its pointer is dereferenced here. A font answer ignores c, and a colour answer
    // ignores f.
    if (k == 0)
        w->diaColoOutl->fColorGet(c);
    else if (k == 1)
        w->diaColoText->fColorGet(c);
    else if (k == 2)
        w->diaColoBack->fColorGet(c);
    else
        w->diaFont->fFontGet(f);
}

// A line's label shows what the drawing rules give for its record.
bool drawn(winMain* w, int n)
{
    // The expected picture is made at the label's present size, and the label's picture is
    // converted to the same format because QImage treats images of different formats as unequal.
    // Callers pass 1 to 4 and leave out record 0.
    const QLabel* l = w->fRowsLab(n);
    const QImage want = winMain::fRowsTextPict(*w->fRowsRec(n), l->width(), l->height());
    return l->pixmap().toImage().convertToFormat(want.format()) == want;
}

} // namespace

class TestStyle : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and, in data-driven tests, after each row.
    void cleanup() { ZT_NO_WARNINGS(); }

    void alignmentReachesTheNamedLines()
    {
        // Each pair of command and target gets its own window, so no alignment carries over from
        // the pair before.
        for (const Command& c : kAlign) {
            const bool hori = QByteArray(c.name) == "left" || QByteArray(c.name) == "centre"
                              || QByteArray(c.name) == "right";
            // The two axes count in opposite senses: left is -1 and right is 1, but top is 1 and
            // bottom is -1. For "bottom", hori is false, the second test matches and the value is
            // -1.
            const int value = QByteArray(c.name) == "left" || QByteArray(c.name) == "top" ? (hori ? -1 : 1)
                              : QByteArray(c.name) == "right" || QByteArray(c.name) == "bottom" ? (hori ? 1 : -1)
                                                                                               : 0;
            for (int target = 0; target <= 4; ++target) {
                auto w = zt::makeMain();
                for (int n = 0; n <= 4; ++n) {
                    // None of the commands sets 7, so a 7 found afterwards means that the field
                    // was left alone.
                    w->fRowsRec(n)->hori = w->fRowsRec(n)->vert = 7;
                    w->fRowsRec(n)->text = n ? QString("line %1").arg(n) : QString();
                }
                call(w.get(), c.fn[target]);
                // The command leaves its target in gShed, with 0 standing for all lines.
                QCOMPARE(w->gShed, target);
                for (int n = 0; n <= 4; ++n) {
                    const objRows& r = *w->fRowsRec(n);
                    const bool reached = target == 0 || n == target;
                    QVERIFY2((hori ? r.hori : r.vert) == (reached ? value : 7),
                             qPrintable(QString("%1, target %2, line %3").arg(c.name).arg(target).arg(n)));
                    // The other axis must keep its 7: "left" may change hori but not vert.
                    QCOMPARE(hori ? r.vert : r.hori, 7);
                    // The texts were written straight into the records, so lines the command did
                    // not reach must match their records as well.
                    if (n > 0)
                        QVERIFY(drawn(w.get(), n));
                }
            }
        }
    }

    void pickersOpenWithTheTargetsValueAndToggle()
    {
        auto w = zt::makeMain();
        w->objRow0.colO = QColor("#010203");
        w->objRow0.colB = QColor("#040506");
        // For all lines the text picker starts from gRowsColo and not from record 0's colF. The
        // other pickers start from record 0, and for a single line all four start from that line's
        // record.
        w->gRowsColo = "#070809";
        w->objRow0.font = QFont("DejaVu Serif", 31);
        w->objRow3.colO = QColor("#a1a2a3");
        w->objRow3.colB = QColor("#a4a5a6");
        w->objRow3.colF = QColor("#a7a8a9");
        w->objRow3.font = QFont("DejaVu Sans Mono", 27);
        // Both colour lists are in the order of k: outline, text, background. Every value differs,
        // so a picker that starts from the wrong field or the wrong record is noticed.
        const char* const allStart[] = {"#010203", "#070809", "#040506"};
        const char* const lineStart[] = {"#a1a2a3", "#a7a8a9", "#a4a5a6"};
        const char* const titles[] = {"Outline colour", "Title colour", "Lines background", "Title font"};
        for (int k = 0; k < 4; ++k) {
            for (int target : {0, 3}) {
                call(w.get(), kPickers[k].fn[target]);
                QVERIFY(flag(w.get(), k));
                QWidget* p = picker(w.get(), k);
                QVERIFY(p && p->isVisible());
                if (k < 3) {
                    // The cast relies on the table order: kinds 0 to 2 are colour pickers and kind
                    // 3 is the font picker.
                    auto* c = static_cast<diaColoSkin*>(p);
                    QCOMPARE(c->diaColo->currentColor().name(), QString(target ? lineStart[k] : allStart[k]));
                } else {
                    auto* f = static_cast<diaFontSkin*>(p);
                    QCOMPARE(f->diaFont->currentFont().family(), QString(target ? "DejaVu Sans Mono" : "DejaVu Serif"));
                    QCOMPARE(f->diaFont->currentFont().pointSize(), target ? 27 : 31);
                }
                bool titled = false;
                for (const QLabel* l : p->findChildren<QLabel*>())
                    titled = titled || l->text() == titles[k];
                QVERIFY2(titled, titles[k]);
                // The same command again closes the picker and changes nothing.
                const objRows before = *w->fRowsRec(target);
                // The copy was taken with the picker already open, so the comparisons below cover
                // just the closing.
                call(w.get(), kPickers[k].fn[target]);
                QVERIFY(!flag(w.get(), k));
                QTRY_VERIFY(!picker(w.get(), k));
                QCOMPARE(w->fRowsRec(target)->colO, before.colO);
                QCOMPARE(w->fRowsRec(target)->colB, before.colB);
                QCOMPARE(w->fRowsRec(target)->colF, before.colF);
                QCOMPARE(w->fRowsRec(target)->font, before.font);
            }
        }
    }

    void colourAnswers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("target");
        for (int k = 0; k < 3; ++k)
            for (int t : {0, 2})
                QTest::newRow(QByteArray(kPickers[k].name) + (t ? " of line 2" : " of all lines")) << k << t;
    }

    void colourAnswers()
    {
        QFETCH(int, kind);
        QFETCH(int, target);
        auto w = zt::makeMain();
        for (int n = 0; n <= 4; ++n) {
            objRows& r = *w->fRowsRec(n);
            // All three colours start as the same grey, so whichever one the answer changes stands
            // out against it.
            r.colO = r.colB = r.colF = QColor("#808080");
            r.text = n ? QString("line %1").arg(n) : QString();
            r.outl = 1;
        }
        call(w.get(), kPickers[kind].fn[target]);
        const QColor c("#12ab34");
        answer(w.get(), kind, c);
        QVERIFY(!flag(w.get(), kind));
        QTRY_VERIFY(!picker(w.get(), kind));
        for (int n = 0; n <= 4; ++n) {
            const objRows& r = *w->fRowsRec(n);
            const bool reached = target == 0 || n == target;
            // Kind 0 is kept in colO, kind 1 in colF and kind 2 in colB.
            const QColor& got = kind == 0 ? r.colO : kind == 1 ? r.colF : r.colB;
            QVERIFY2(got == (reached ? c : QColor("#808080")), qPrintable(QString("line %1").arg(n)));
            if (n > 0)
                QVERIFY(drawn(w.get(), n));
        }
        if (kind == 1)
            QCOMPARE(w->gRowsColo, QString("#12ab34"));
        if (kind == 2)
            QCOMPARE(w->gRowsBack, QString("#12ab34"));

        if (kind == 1 && target == 2) {
            // The picker of all lines starts from the colour chosen last.
            w->fRowsColo();
            QCOMPARE(w->diaColoText->diaColo->currentColor().name(), QString("#12ab34"));
        }
    }

    void answerGoesToTheLinesNamedLast()
    {
        auto w = zt::makeMain();
        const QColor before = w->objRow1.colF;
        w->fRowsCol1();
        w->fRowsHoriRig4();
        QCOMPARE(w->objRow4.hori, 1);
        QCOMPARE(w->objRow1.hori, 0);
        w->diaColoText->fColorGet(QColor("#ff0000"));
        QCOMPARE(w->objRow4.colF, QColor("#ff0000"));
        QCOMPARE(w->objRow1.colF, before);
    }

    void fontAnswer_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("height");
        // A size of 6 is raised to 8 points, and the height of 12 belongs to the raised size. The
        // sizes 30 and 40 are kept as answered.
        QTest::newRow("all lines, 6 points") << 0 << 6 << 8 << 12;
        QTest::newRow("all lines, 40 points") << 0 << 40 << 40 << 61;
        QTest::newRow("line 2, 30 points") << 2 << 30 << 30 << 46;
    }

    void fontAnswer()
    {
        QFETCH(int, target);
        QFETCH(int, size);
        QFETCH(int, points);
        QFETCH(int, height);
        auto w = zt::makeMain();
        const QFont before = w->objRow1.font;
        const int h1 = w->objRow1.heig;
        call(w.get(), kPickers[3].fn[target]);
        answer(w.get(), 3, QColor(), QFont("DejaVu Serif", size));
        QVERIFY(!w->gFontDial);
        // The shared font takes the new size for a single line too, after the raise to the
        // minimum.
        QCOMPARE(w->gRowsFont.pointSize(), points);
        for (int n = 0; n <= 4; ++n) {
            const objRows& r = *w->fRowsRec(n);
            const bool reached = target == 0 || n == target;
            QCOMPARE(r.font.pointSize(), reached ? points : before.pointSize());
            QCOMPARE(r.font.family(), reached ? QString("DejaVu Serif") : before.family());
            // New heights from the font, for the lines the change reached.
            if (n > 0)
                QCOMPARE(r.heig, reached ? height : h1);
        }
        if (target == 0)
            QCOMPARE(w->texRow1->height(), height);
    }

    void outlineThickness()
    {
        // The thickness command names no line: 3 goes to record 0 and all four lines, and to the
        // objRowsOutl control value.
        auto w = zt::makeMain();
        w->objRow1.text = "outlined";
        w->fRowsOutlThik(3);
        for (int n = 0; n <= 4; ++n)
            QCOMPARE(w->fRowsRec(n)->outl, 3);
        QCOMPARE(w->objRowsOutl.valu, 3);
        QVERIFY(drawn(w.get(), 1));
    }

    void resetClosesThePickers()
    {
        auto w = zt::makeMain();
        // Pickers of different kinds can be open together, each opened for a different target.
        w->fRowsOutl();
        w->fRowsCol2();
        w->fRowsBac3();
        w->fRowsFon4();
        for (int k = 0; k < 4; ++k)
            QVERIFY(flag(w.get(), k) && picker(w.get(), k)->isVisible());
        w->fClearAll(false);
        for (int k = 0; k < 4; ++k) {
            QVERIFY(!flag(w.get(), k));
            QTRY_VERIFY(!picker(w.get(), k));
        }
        // Opening again makes a fresh picker.
        w->fRowsColo();
        QVERIFY(w->gColoDial && w->diaColoText && w->diaColoText->isVisible());
    }

    void secondLineOptions()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("two.txt", "first one\\first two\nsecond one\\second two\nalone\n"));
        w->fButtNext();  // title 1
        QCOMPARE(w->objRow2.text, QString("first two"));
        // The argument 2 switches the option on and 0 switches it off; the title on display
        // changes at once both ways.
        w->fRowsItal(2);
        QVERIFY(w->gSecoItal);
        QCOMPARE(w->objRow2.text, QString("<i>first two</i>"));
        QVERIFY(drawn(w.get(), 2));
        w->fRowsItal(0);
        QCOMPARE(w->objRow2.text, QString("first two"));

        // A blank display stays blank; the title drawn ahead has the option.
        w->fButtNext();  // blank, title 2 hinted
        QVERIFY(w->objRow1.text.isEmpty() && w->objRow2.text.isEmpty());
        // Lets the drawing ahead for title 2 finish first, so that an active timer after the next
        // command can only mean that the command started it again.
        QTRY_VERIFY(!w->tmrRowsAhea->isActive());
        w->fRowsItal(2);
        QVERIFY(w->objRow1.text.isEmpty() && w->objRow2.text.isEmpty());
        QVERIFY(w->tmrRowsAhea->isActive());
        QTRY_VERIFY(!w->tmrRowsAhea->isActive());
        // The italics were chosen during the blank, yet they show as soon as title 2 comes up.
        w->fButtNext();  // title 2
        QCOMPARE(w->objRow2.text, QString("<i>second two</i>"));
        QVERIFY(drawn(w.get(), 2));

        // A one-line title moves to line 2 with the other option, shown at once.
        w->fButtNext();
        w->fButtNext();  // title 3, one line
        QCOMPARE(w->objRow1.text, QString("alone"));
        w->fRowsSeco(2);
        QVERIFY(w->gSecoText);
        QCOMPARE(w->objRow1.text, QString());
        QCOMPARE(w->objRow2.text, QString("<i>alone</i>"));
    }

    void secondLineOptionsWithoutAFile()
    {
        auto w = zt::makeMain();
        // With no file loaded, this flag decides whether the options bring up sample text.
        w->gSettShow = true;  // the settings window shows the sample texts
        w->fRowsSeco(2);
        QCOMPARE(w->objRow2.text, QString("Line 2 / Line 1"));
        w->fRowsItal(2);
        QCOMPARE(w->objRow2.text, QString("<i>Line 2 / Line 1</i>"));
        w->gSettShow = false;
        w->fRowsSeco(0);
        QVERIFY(w->objRow2.text.isEmpty());
    }
};

// The moc include that follows is needed because a Q_OBJECT class defined in a .cpp file has its
// meta-object code compiled in the same file.
ZELTO_TEST_MAIN(TestStyle)
#include "tst_style.moc"
