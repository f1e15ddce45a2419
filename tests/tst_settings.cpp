// The settings window: opening and closing it, and the Display page's controls acting on the
// display and following it.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTabWidget>

#include "zelto_test.h"

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and after each row of a data-driven one, so the
    // check is tied to the row that has just run.
    void cleanup() { ZT_NO_WARNINGS(); }

    // The settings window exists, hidden, as soon as the main window is made, so its controls can
    // be read here without opening it.
    void builtOnceWithFourPages()
    {
        auto w = zt::makeMain();
        QVERIFY(w->diaSett);
        QVERIFY(!w->diaSett->isVisible());
        QCOMPARE(w->diaSett->size(), QSize(690, 310));
        QCOMPARE(w->tabSett->count(), 4);
        const QStringList tabs{"Display", "Advanced", "General", "Save / Load"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w->tabSett->tabText(i), tabs.at(i));
        // The tabs leave a thin border inside the 690 by 310 window: 3 + 686 = 689 leaves one
        // pixel at the right, and 32 + 276 = 308 leaves two at the bottom.
        QCOMPARE(w->tabSett->geometry(), QRect(3, 32, 686, 276));
        QCOMPARE(w->spiRowsDimH->minimum(), 100);
        QCOMPARE(w->spiRowsDimH->maximum(), 1918);
        QCOMPARE(w->spiRowsDimH->singleStep(), 2);
        QCOMPARE(w->spiRowsSpac->minimum(), -20);
        QCOMPARE(w->spiRowsSpac->maximum(), 200);
        // QCOMPARE compares doubles with a small relative tolerance, so these limits need no
        // rounding first.
        QCOMPARE(w->spiRowsRota->minimum(), -5.0);
        QCOMPARE(w->spiRowsRota->maximum(), 5.0);
        QCOMPARE(w->spiRowsRota->suffix(), QString::fromUtf8("\u00b0"));
        // The leading blank belongs to the button and not to the label text: the language test
        // supplies its text without a blank and still expects one in front.
        QCOMPARE(w->butFont->text(), QString(" Font"));
        QCOMPARE(w->butLocaUpup->text(), QString("Up"));
        // Every text fits its control: nothing is cut off on the page.
        for (QWidget* page : {w->tabRows})
            for (QPushButton* b : page->findChildren<QPushButton*>()) {
                const QWidget* group = b->parentWidget();
                // QRect::right() is x + width - 1, so the last pixel column of the group must stay
                // free. In a group 100 wide a button may end at 98 at most.
                QVERIFY2(b->geometry().right() < group->width() - 1,
                         qPrintable(QString("%1: %2 wide at %3 in %4").arg(b->text()).arg(b->width()).arg(b->x()).arg(group->width())));
                // A button needs room for its text, its icon and 4 more pixels. Measuring with the
                // button's own font metrics keeps the check valid for whatever font the platform
                // gives.
                QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text()) + b->iconSize().width() + 4,
                         qPrintable(b->text()));
            }
        const QList<QLabel*> labels = w->tabRows->findChildren<QLabel*>();
        for (const QLabel* l : labels)
            if (!l->text().isEmpty())
                QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()), qPrintable(l->text()));
    }

    // Both rows run the same sequence; they differ in how a press is made and in whether the first
    // press, before a file is loaded, has an effect.
    void openAndClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+S") << "ctrl+s";
        QTest::newRow("settings button") << "button";
    }

    void openAndClose()
    {
        QFETCH(QString, how);
        auto w = zt::makeMain();
        // One press by the row's method. The lambda holds references, so it acts on the same
        // window throughout the test.
        const auto press = [&] {
            if (how == "ctrl+s")
                zt::key(w->winWind, Qt::Key_S, Qt::ControlModifier);
            else
                w->butSett->click();
        };
        // Before any title file the button does nothing; Ctrl+S opens the window all the same.
        press();
        QCOMPARE(w->diaSett->isVisible(), how == "ctrl+s");
        // The button row catches up here: it loads a file and presses again, so that both rows go
        // on from an open window.
        if (how == "button") {
            zt::load(w.get(), zt::writeFile("two.txt", "one\ntwo\n"));
            press();
            QVERIFY(w->diaSett->isVisible());
        }
        QVERIFY(w->gSettShow);
        // The next press closes it; the one after opens it again, placed against the control bar.
        w->diaSett->move(5, 5);
        press();
        QVERIFY(!w->diaSett->isVisible());
        QVERIFY(!w->gSettShow);
        press();
        QVERIFY(w->diaSett->isVisible());
        // The window was moved to (5, 5) while open, so any other position now shows that opening
        // places it anew instead of keeping the last place.
        QVERIFY(w->diaSett->pos() != QPoint(5, 5));
        QVERIFY(w->winWind->rect().contains(w->diaSett->geometry()));
        // Escape in the window closes it as its cross does.
        QTest::keyClick(w->diaSett, Qt::Key_Escape);
        QVERIFY(!w->diaSett->isVisible());
        QVERIFY(!w->gSettShow);
    }

    // fSettShow toggles the settings window, and opening it must also end an info or quit dialog
    // that is up at that moment.
    void openingClosesTheInfoAndQuitDialogs()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("two.txt", "one\ntwo\n"));
        w->fFileInfoDial();
        QVERIFY(w->gInfoDial);
        w->fSettShow();
        QVERIFY(!w->gInfoDial);
        QVERIFY(w->diaSett->isVisible());
        // This second call closes the settings window again, so that the call made from inside the
        // quit dialog is an opening one.
        w->fSettShow();
        // The quit dialog is modal: the settings key reaches the program from inside it.
        bool closedByOpening = false;
        // fWindExitDial does not return while its modal dialog is up. The zero timer is queued
        // before it and fires in the dialog's own event loop, which is the only way to call
        // fSettShow at that moment.
        QTimer::singleShot(0, [&] {
            w->fSettShow();
            // The flag is read here, inside the dialog's loop. Once fWindExitDial has returned, a
            // cleared gExitDial would no longer tell what had closed the dialog.
            closedByOpening = !w->gExitDial;
        });
        zt::ModalAnswerer guard(zt::ModalAnswerer::Kind::Escape);
        w->fWindExitDial();
        QVERIFY(closedByOpening);
        QVERIFY(w->diaSett->isVisible());
    }

    // Each Display control reaches the display.
    void displayControls_data()
    {
        QTest::addColumn<QString>("control");
        // Each string serves as the row's name and as the value that picks the branch in
        // displayControls.
        for (const char* c : {"width", "height", "spacing", "outline", "rotation", "left", "right", "up", "down",
                              "align right", "align top"})
            QTest::newRow(c) << c;
    }

    void displayControls()
    {
        QFETCH(QString, control);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("two.txt", "one\\uno\ntwo\\dos\n"));
        w->fSettShow();
        const QRect frame = w->fraRows->geometry();
        const objRows before = w->objRow1;
        if (control == "width") {
            w->spiRowsDimH->setValue(1000);
            QCOMPARE(w->fraRows->iW, 1000);
        } else if (control == "height") {
            w->spiRowsDimV->setValue(44);
            // The lines the file does not use stay hidden, 0 high, and come back 44 high.
            for (int n = 0; n <= 4; ++n) {
                QCOMPARE(w->fRowsRec(n)->heig, n <= 2 ? 44 : 0);
                QCOMPARE(w->fRowsRec(n)->savH, 44);
            }
            QCOMPARE(w->fraRows->iH, 88);
        } else if (control == "spacing") {
            w->spiRowsSpac->setValue(12);
            QCOMPARE(w->objRow1.spac, 12);
        } else if (control == "outline") {
            w->spiRowsOutl->setValue(3);
            QCOMPARE(w->objRow1.outl, 3);
        } else if (control == "rotation") {
            w->spiRowsRota->setValue(-1.5);
            QCOMPARE(w->objRow1.rota, -1.5);
        } else if (control == "left" || control == "right" || control == "up" || control == "down") {
            butToolX* b = control == "left"    ? w->butLocaLeft
                          : control == "right" ? w->butLocaRigh
                          : control == "up"    ? w->butLocaUpup
                                               : w->butLocaDown;
            b->click();
            const QPoint d = w->fraRows->geometry().topLeft() - frame.topLeft();
            const QPoint want = control == "left" ? QPoint(-1, 0)
                                : control == "right" ? QPoint(1, 0)
                                : control == "up"    ? QPoint(0, -1)
                                                     : QPoint(0, 1);
            QCOMPARE(QPoint(qBound(-1, d.x(), 1), qBound(-1, d.y(), 1)), want);
        } else if (control == "align right") {
            w->butHoriRigh->click();
            QVERIFY(w->objRow1.hori != before.hori);
        } else if (control == "align top") {
            w->butVertTopy->click();
            QVERIFY(w->objRow1.vert != before.vert);
        }
    }

    // Switching the language re-labels every page of the window, its tabs and its title; the
    // small icon buttons take the new text as their tooltip, the buttons grow with their text.
    void languageSwitchRelabels()
    {
        // A line of the language file: the key padded with blanks to 20 characters, then the text.
        // "diaSett" has 7 characters and so gets 13 blanks.
        const auto entry = [](const char* key, const char* text) {
            return QByteArray(key).leftJustified(20, ' ') + text + "\n";
        };
        // The file has to exist before makeMain, because the button for the other language is
        // expected to be enabled as soon as the window is made.
        zt::writeFile("Zelto_Lang.txt", "[Deutsch]\n" + entry("diaSett", "Einstellungen") + entry("tabSett0", "Anzeige")
                                            + entry("texRowsLoca", "Lage") + entry("butFont", "Schriftart und Stil")
                                            + entry("butLocaUpup", "Hoch") + entry("labShedHeig", "H\xc3\xb6he")
                                            + entry("labShedTit1", "Zeile 1") + entry("chkSecoItal", "Kursiv")
                                            + entry("butSettLoaB", "Grundeinstellungen laden"));
        auto w = zt::makeMain();
        QVERIFY(w->radLangOthe->isEnabled());
        w->radLangOthe->click();
        QCOMPARE(w->gLang, 1);
        QCOMPARE(w->diaSett->labTitl->text(), QString("Einstellungen"));
        QCOMPARE(w->tabSett->tabText(0), QString("Anzeige"));
        QCOMPARE(w->texRowsLoca->text(), QString("Lage"));
        QCOMPARE(w->butFont->text(), QString(" Schriftart und Stil"));
        QVERIFY(w->butFont->width() >= w->butFont->fontMetrics().horizontalAdvance(w->butFont->text()) + 16);
        QCOMPARE(w->butLocaUpup->text(), QString("Hoch"));
        QCOMPARE(w->labShedHeig->text(), QString::fromUtf8("H\xc3\xb6he"));
        // The translated label keeps its fixed size, unlike the font button, which has to be wide
        // enough for its longer text.
        QCOMPARE(w->labShedHeig->size(), QSize(92, 20));
        QCOMPARE(w->labShedTit1->text(), QString("Zeile 1"));
        QCOMPARE(w->chkSecoItal->text(), QString("Kursiv"));
        QCOMPARE(w->butSettLoaB->text(), QString(" Grundeinstellungen laden"));
        // The button's caption is the name in square brackets at the head of the language file.
        QCOMPARE(w->radLangOthe->text(), QString("Deutsch"));
        // And back: English throughout.
        w->radLangEngl->click();
        QCOMPARE(w->gLang, 0);
        QCOMPARE(w->tabSett->tabText(0), QString("Display"));
        QCOMPARE(w->butFont->text(), QString(" Font"));
        QCOMPARE(w->labShedHeig->text(), QString("Height"));
        QCOMPARE(w->labRowsDimH->text(), QString("H."));
        // Removed so that windows made by later tests in the same directory do not find a second
        // language.
        QFile::remove(zt::workDir() + "/Zelto_Lang.txt");
    }

    // A new title font before any file: the frame keeps its width (there are no widest lines to
    // measure); with a file it follows the file's widest line.
    void fontWithoutAFileKeepsTheWidth()
    {
        auto w = zt::makeMain();
        // Other tests load a file and call fSettShow without touching gSett; here no file is
        // loaded yet, so it is set by hand first.
        w->gSett = true;
        w->fSettShow();
        const int before = w->fraRows->iW;
        // Guards the last comparison: the start width has to be large enough for two short words
        // to come out narrower.
        QVERIFY(before > 1000);
        w->fRowsFontGet(QFont("DejaVu Serif", 30));
        QCOMPARE(w->fraRows->iW, before);
        QCOMPARE(w->spiRowsDimH->value(), before);
        zt::load(w.get(), zt::writeFile("short.txt", "one\ntwo\n"));
        // The same font is set a second time, so the narrower frame comes from the loaded titles
        // and not from a different font.
        w->fRowsFontGet(QFont("DejaVu Serif", 30));
        QVERIFY(w->fraRows->iW < before);
    }

    // A number typed into a box acts once the typing is done (Return, leaving the box, a pause in
    // which the text is a whole value): typing 1500 into the width never shows a 150 px display
    // on the way. The arrows act at once.
    void typedNumbersActWhenDone_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("Return") << "return";
        QTest::newRow("leaving the box") << "leave";
        QTest::newRow("a pause") << "pause";
    }
    void typedNumbersActWhenDone()
    {
        QFETCH(QString, end);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("two.txt", "one\\uno\ntwo\\dos\n"));
        w->fSettShow();
        // Focus moves (and a box is left) only in the window that has the keyboard.
        QApplication::setActiveWindow(w->winFram);
        QVERIFY(QTest::qWaitForWindowActive(w->winFram));
        butSpin* box = w->spiRowsDimH;
        const int before = w->fraRows->iW;
        QCOMPARE(box->value(), before);
        QSignalSpy changed(box, &QSpinBox::valueChanged);
        box->setFocus();
        box->selectAll();
        for (const QChar c : QString("1500")) {
            QTest::keyClick(box, c.toLatin1());
            QCOMPARE(w->fraRows->iW, before);
        }
        QCOMPARE(box->text(), QString("1500"));
        QCOMPARE(changed.count(), 0);

        if (end == "return") {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (end == "leave") {
            w->spiRowsDimV->setFocus();
        } else {
            // The pause is waiting, not yet over; its end is driven here rather than slept through.
            QVERIFY(box->tmrType.isActive());
            QVERIFY(box->tmrType.interval() >= 500 && box->tmrType.interval() <= 1500);
            box->fTypeDone();
        }
        QCOMPARE(changed.count(), 1);
        QCOMPARE(w->fraRows->iW, 1500);

        // A pause while the number is still on its way (15 of 1500, below the least width)
        // keeps what is typed and changes nothing.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "15");
        box->fTypeDone();
        QCOMPARE(box->text(), QString("15"));
        QCOMPARE(w->fraRows->iW, 1500);

        // The up arrow, clicked with the mouse, steps at once from what is in force.
        box->selectAll();
        QTest::keyClicks(box, "1600");
        QStyleOptionSpinBox o;
        o.initFrom(box);
        o.subControls = QStyle::SC_SpinBoxUp;
        const QRect up = box->style()->subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxUp, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, up.center());
        QCOMPARE(w->fraRows->iW, 1602);

        // The same in the rotation box, which holds decimals.
        butDspi* rota = w->spiRowsRota;
        rota->setFocus();
        rota->selectAll();
        QTest::keyClicks(rota, "-2");
        QCOMPARE(w->objRow1.rota, 0.0);
        QTest::keyClick(rota, Qt::Key_Return);
        QCOMPARE(w->objRow1.rota, -2.0);
    }

    // The frame dragged (here moved by its own command) sets the spin boxes without calling their
    // slots.
    void theBoxesFollowTheFrame()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("two.txt", "one\\uno\ntwo\\dos\n"));
        w->fSettShow();
        // What the frame's own commands change, the boxes show, and none of their slots runs.
        QSignalSpy dimH(w->spiRowsDimH, &QSpinBox::valueChanged);
        QSignalSpy dimV(w->spiRowsDimV, &QSpinBox::valueChanged);
        QSignalSpy spac(w->spiRowsSpac, &QSpinBox::valueChanged);
        w->fRowsDimH(800);
        w->fRowsDimV(44);
        w->fRowsSpac(7);
        QCOMPARE(w->spiRowsDimH->value(), 800);
        QCOMPARE(w->spiRowsDimV->value(), 44);
        QCOMPARE(w->spiRowsSpac->value(), 7);
        QCOMPARE(dimH.count() + dimV.count() + spac.count(), 0);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the .moc file has to be included here,
// after the class.
ZELTO_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
