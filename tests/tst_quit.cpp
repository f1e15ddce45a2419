// Quitting and resetting: the quit dialog (layout, choices, toggling, closing), quitting that ends
// every running event loop, the reset to the beginning of the file asked by Ctrl+C, and the silent
// reset done before a new file is read.

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <functional>

#include "zelto_test.h"

namespace {

const QString kWhite = "background-color:transparent;color:#ffffff;border:none;";
const QString kGrey = "background-color:transparent;color:#555555;border:none;";

// 7 when no quit is pending; a loop started after an application exit that nobody has taken up
// returns at once with -1.
int probeLoop()
{
    QEventLoop l;
    QTimer::singleShot(0, &l, [&l] { l.exit(7); });
    return l.exec();
}

QString shown(winMain* w) { return w->objRow1.text + w->objRow2.text + w->objRow3.text + w->objRow4.text; }

} // namespace

class TestQuit : public QObject {
    Q_OBJECT

    std::unique_ptr<winMain> w;

    // Opens the quit dialog with Ctrl+Q on the main window and runs `inside` in the dialog's own
    // loop once it is on screen; `inside` must end the dialog. One left open is cancelled after a
    // while, so that a fault fails the test instead of hanging it. True when `inside` ran.
    bool whileOpen(const std::function<void()>& inside, bool* leftOpen = nullptr)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            inside();
        });
        QTimer guard;
        guard.setSingleShot(true);
        bool stuck = false;
        connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                stuck = true;
                m->close();
            }
        });
        guard.start(3000);
        zt::key(w->winWind, Qt::Key_Q, Qt::ControlModifier);
        if (leftOpen)
            *leftOpen = stuck;
        return ran && !stuck;
    }

private slots:
    void init() { w = zt::makeMain(); }

    void cleanup()
    {
        w.reset();
        // A quit that saved settings leaves them for the next window; each test starts without.
        QFile::remove(zt::homeDir() + "/.zelto/zelto.cfg");
        QFile::remove(zt::workDir() + "/two.cfg");
        ZT_NO_WARNINGS();
    }

    // ---------------------------------------------------------------- the quit dialog

    void layout()
    {
        QPointer<diaExitSkin> d;
        QVERIFY(whileOpen([&] {
            d = w->diaExit;
            QVERIFY(d);
            QVERIFY(d->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), d.data());
            QVERIFY(w->gExitDial);
            QCOMPARE(d->parentWidget(), w->winWind);
            // Against the control bar at the bottom of the screen, centred.
            const QRect bar = w->fraMenu->frameGeometry();
            QVERIFY(bar.y() > 540);
            QCOMPARE(d->geometry(), QRect((1920 - 300) / 2, bar.y() - 150, 300, 150));
            QCOMPARE(d->labTitl->text(), QString("Quit / Save settings"));

            const QList<QPair<QRadioButton*, QString>> radios = {
                {w->radExitSavN, "Don't save current settings"},
                {w->radExitSavG, "Save settings as general settings"},
                {w->radExitSavF, "Save settings as settings for this file"},
            };
            for (int i = 0; i < 3; ++i) {
                QRadioButton* r = radios[i].first;
                QCOMPARE(r->parentWidget(), d.data());
                QCOMPARE(r->text(), radios[i].second);
                QCOMPARE(r->pos(), QPoint(10, 40 + 20 * i));
                QVERIFY(r->isVisible());
                // The whole text is on the button.
                QVERIFY(r->width() >= r->fontMetrics().horizontalAdvance(r->text()));
                QVERIFY(r->geometry().right() < 300);
            }
            QVERIFY(w->radExitSavN->isChecked());
            QVERIFY(!w->radExitSavG->isChecked());
            QVERIFY(!w->radExitSavF->isChecked());
            QCOMPARE(w->radExitSavN->styleSheet(), kWhite);
            QCOMPARE(w->radExitSavG->styleSheet(), kWhite);

            // Built 70 x 20; the dialog's style sheet asks for a 70 x 20 content box at least, to which
            // Qt adds the 1 px border and the 2 px left padding.
            const QSize box(70 + 2 + 2, 20 + 2);
            const QList<std::tuple<QPushButton*, QString, QPoint>> buttons = {
                {w->butExitExit, "Confirm", QPoint(73, 110)},
                {w->butExitCanc, "Cancel", QPoint(157, 110)},
            };
            for (const auto& [b, text, pos] : buttons) {
                QCOMPARE(b->parentWidget(), d.data());
                QCOMPARE(b->text(), text);
                QCOMPARE(b->pos(), pos);
                QCOMPARE(b->size(), box);
                QVERIFY(!b->icon().isNull());
                QCOMPARE(b->iconSize(), QSize(16, 16));
            }
            QCOMPARE(w->butExitExit->icon().pixmap(16).toImage(), QIcon(":/Imag/Zelto_okok.png").pixmap(16).toImage());
            QCOMPARE(w->butExitCanc->icon().pixmap(16).toImage(), QIcon(":/Imag/Zelto_canc.png").pixmap(16).toImage());

            // One exclusive group.
            w->radExitSavG->click();
            QVERIFY(w->radExitSavG->isChecked());
            QVERIFY(!w->radExitSavN->isChecked());
            w->butExitCanc->click();
        }));
        QVERIFY(d);
        QVERIFY(!d->isVisible());
        QVERIFY(!w->gExitDial);
        QCOMPARE(probeLoop(), 7); // Cancel does not quit
        QCOMPARE(w->gConf, 0);
    }

    void forThisFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no file") << "" << false;
        QTest::newRow("4 characters") << "a.tx" << false;
        QTest::newRow("5 characters") << "a.txt" << true;
        QTest::newRow("a loaded title file") << "load" << true;
    }

    void forThisFile()
    {
        QFETCH(QString, file);
        QFETCH(bool, enabled);
        if (file == "load") {
            zt::load(w.get(), zt::writeFile("two.txt", "one\ntwo\n"));
            QVERIFY(w->gFile.endsWith("two.txt"));
        } else {
            w->gFile = file;
        }
        QVERIFY(whileOpen([&] {
            QRadioButton* f = w->radExitSavF;
            QCOMPARE(f->isEnabled(), enabled);
            QCOMPARE(f->styleSheet(), enabled ? kWhite : kGrey);
            // A disabled choice cannot be taken.
            f->click();
            QCOMPARE(f->isChecked(), enabled);
            QCOMPARE(w->radExitSavN->isChecked(), !enabled);
            w->butExitCanc->click();
        }));
    }

    // The keyboard alone answers the quit dialog: it opens on the first choice (not on the close
    // cross), and Return or the keypad's Enter confirms, as Confirm does.
    void keyboardQuits_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void keyboardQuits()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QWidget* first = nullptr;
        zt::ModalAnswerer answer([&](QWidget* m) {
            first = m->focusWidget();
            zt::key(first ? first : m, key, Qt::KeyboardModifiers(mods));
            // Should the key not quit, the dialog is closed and the test fails.
            if (m->isVisible())
                QTimer::singleShot(200, m, [m] {
                    if (m->isVisible())
                        m->close();
                });
        });
        QTimer::singleShot(0, w.get(), [this] { w->fWindExitDial(); });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(3000);
        const int rc = QApplication::exec();
        QCOMPARE(answer.all.size(), 1);
        QCOMPARE(first, static_cast<QWidget*>(w->radExitSavN));
        QCOMPARE(rc, 0);
        QVERIFY(!w->gExitDial);
        QCOMPARE(probeLoop(), 7);
    }

    void reopening()
    {
        QPointer<diaExitSkin> first;
        QVERIFY(whileOpen([&] {
            first = w->diaExit;
            w->radExitSavG->click();
            w->butExitCanc->click();
        }));
        QVERIFY(first);
        QVERIFY(whileOpen([&] {
            QVERIFY(w->diaExit != first.data());
            QVERIFY(!first); // the previous dialog is freed
            QVERIFY(w->radExitSavN->isChecked()); // the choice starts over
            QVERIFY(!w->radExitSavG->isChecked());
            w->butExitCanc->click();
        }));
        QCOMPARE(w->winWind->findChildren<diaExitSkin*>().size(), 1);
    }

    void ctrlQToggles()
    {
        bool stuck = false;
        QVERIFY(whileOpen(
            [&] {
                // Typed on the dialog, as the keyboard sends it to the widget with the focus.
                QWidget* f = w->diaExit->focusWidget() ? w->diaExit->focusWidget() : w->diaExit;
                zt::key(f, Qt::Key_Q, Qt::ControlModifier);
            },
            &stuck));
        QVERIFY(!stuck);
        QVERIFY(!w->gExitDial);
        QVERIFY(!w->diaExit->isVisible());
        QCOMPARE(probeLoop(), 7);
        // And once more: it opens again.
        QVERIFY(whileOpen([&] {
            QVERIFY(w->gExitDial);
            QVERIFY(w->diaExit->isVisible());
            w->butExitCanc->click();
        }));
    }

    void closingTellsOwner_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close cross") << false;
    }

    void closingTellsOwner()
    {
        QFETCH(bool, byEscape);
        bool stuck = false;
        int told = 0;
        bool flagWhenTold = true, visibleWhenTold = false;
        QVERIFY(whileOpen(
            [&] {
                // Heard after the owner, which connected first.
                connect(w->diaExit, &diaExitSkin::sClosed, [&] {
                    ++told;
                    flagWhenTold = w->gExitDial;
                    visibleWhenTold = w->diaExit->isVisible();
                });
                if (byEscape)
                    zt::key(w->diaExit->focusWidget() ? w->diaExit->focusWidget() : w->diaExit, Qt::Key_Escape);
                else
                    w->diaExit->findChild<QToolButton*>()->click();
            },
            &stuck));
        QVERIFY(!stuck);
        QCOMPARE(told, 1);
        QVERIFY(!flagWhenTold);  // the owner has been told ...
        QVERIFY(visibleWhenTold); // ... while the dialog was still on screen
        QVERIFY(!w->gExitDial);
        QVERIFY(!w->diaExit->isVisible());
        QCOMPARE(probeLoop(), 7);
    }

    // ---------------------------------------------------------------- quitting

    void confirmEndsEveryLoop_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("conf");
        QTest::addColumn<bool>("logBlocked");
        QTest::newRow("don't save") << "N" << 0 << false;
        QTest::newRow("as general settings") << "G" << 1 << false;
        QTest::newRow("for this file") << "F" << 2 << false;
        QTest::newRow("log cannot be written") << "N" << 0 << true;
    }

    // The program's own main loop, a loop running inside it (as a message box's would) and the
    // quit dialog's loop inside that: Confirm ends all three.
    void confirmEndsEveryLoop()
    {
        QFETCH(QString, choice);
        QFETCH(int, conf);
        QFETCH(bool, logBlocked);
        zt::load(w.get(), zt::writeFile("two.txt", "one\ntwo\n"));
        const QString log = zt::workDir() + "/two.log";
        if (logBlocked) {
            // A flag to log, and a folder where the log would go.
            w->fGridItemSetx("I", 1, 0);
            QVERIFY(QDir().mkpath(log));
        }
        bool dialogReturned = false, innerReturned = false, stuck = false;
        std::unique_ptr<zt::ModalAnswerer> saved;
        int innerRc = -2;
        QTimer::singleShot(0, [&] {
            QEventLoop inner;
            QTimer::singleShot(0, [&] {
                QTimer::singleShot(0, [&] {
                    QRadioButton* r = choice == "N" ? w->radExitSavN : choice == "G" ? w->radExitSavG : w->radExitSavF;
                    r->click();
                    w->butExitExit->click();
                });
                // Saved settings are reported before the program goes: "Settings saved." is
                // answered (the quit dialog itself is answered above).
                saved = std::make_unique<zt::ModalAnswerer>([](QWidget* m) {
                    if (auto* box = qobject_cast<messSkin*>(m))
                        box->bY->click();
                });
                w->fWindExitDial();
                dialogReturned = true;
            });
            innerRc = inner.exec();
            innerReturned = true;
        });
        // Should Confirm not quit, this ends the test's loops instead, and the test fails.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&] {
            stuck = true;
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
            QCoreApplication::exit(1);
        });
        guard.start(3000);
        const int rc = QApplication::exec();
        guard.stop();
        QVERIFY(!stuck);
        QCOMPARE(rc, 0);
        QVERIFY(dialogReturned);
        QVERIFY(innerReturned);
        QCOMPARE(innerRc, 0);
        QVERIFY(!w->diaExit->isVisible());
        QVERIFY(!w->gExitDial);
        QCOMPARE(w->gConf, conf);
        // Only the chosen set is saved.
        QCOMPARE(QFileInfo::exists(w->gHome + "zelto.cfg"), choice == "G");
        QCOMPARE(QFileInfo::exists(zt::workDir() + "/two.cfg"), choice == "F");
        QCOMPARE(saved->all.size(), (choice == "N" ? 0 : 1) + (logBlocked ? 1 : 0));
        if (choice != "N")
            QCOMPARE(saved->all.last().labels, QStringList({"Settings saved."}));
        if (logBlocked) {
            // Told before the program went.
            QVERIFY(saved->all.first().labels.join("\n").startsWith("Can't write file:\n" + log + "\n"));
            QVERIFY(QDir().rmdir(log));
        }
        // Loops started afterwards run normally again.
        QCOMPARE(probeLoop(), 7);
        // The main window goes without a warning (checked at cleanup).
    }

    // ---------------------------------------------------------------- Ctrl+C: back to the beginning

    void clearGrid_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No changes nothing") << false;
        QTest::newRow("Yes goes back to the start") << true;
    }

    void clearGrid()
    {
        QFETCH(bool, yes);
        zt::load(w.get(), zt::writeFile("three.txt", "one\ntwo\nthree\n"));
        w->fButtNext();
        w->fButtNext();
        w->fButtNext();
        QCOMPARE(w->griText->currentRow(), 2);
        QCOMPARE(w->objRow1.text, QString("two"));
        w->labTime->setText("00:01:02");
        w->labPuls->setText("+3");
        w->labJump->setText("0.5");
        w->gAcce = 3;
        w->gJump = 5;
        w->gInit = true;
        w->fRowsShow(0);
        w->gInfoDial = w->gHelpDial = w->gFontDial = w->gBackDial = true;
        w->gColoDial = w->gOutlDial = w->gWindDial = true;

        zt::ModalAnswerer a(zt::ModalAnswerer::Kind::ClickText, yes ? "Yes" : "No");
        zt::key(w->winWind, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(a.all.size(), 1);
        QCOMPARE(a.seen.labels.join('|'), QString("Clear display and reset file at beginning?"));
        QCOMPARE(a.seen.buttons, QStringList({"Yes", "No"}));

        // Kept either way.
        QCOMPARE(w->labPuls->text(), QString("+3"));
        QCOMPARE(w->gAcce, 3);
        if (!yes) {
            QCOMPARE(w->griText->currentRow(), 2);
            QCOMPARE(w->objRow1.text, QString("two"));
            QCOMPARE(w->labTime->text(), QString("00:01:02"));
            QCOMPARE(w->labJump->text(), QString("0.5"));
            QCOMPARE(w->gJump, 5);
            QVERIFY(w->gInit);
            QCOMPARE(w->sShow, 0);
            QVERIFY(w->gInfoDial && w->gHelpDial && w->gFontDial && w->gBackDial);
            QVERIFY(w->gColoDial && w->gOutlDial && w->gWindDial);
            return;
        }
        QCOMPARE(w->griText->currentRow(), 0);
        QCOMPARE(w->griText->currentColumn(), 1);
        QCOMPARE(shown(w.get()), QString());
        QCOMPARE(w->sShow, 1);
        QVERIFY(w->fraRows->isVisible());
        QCOMPARE(w->labTime->text(), QString("00:00:00"));
        QCOMPARE(w->labJump->text(), QString());
        QCOMPARE(w->gJump, 0);
        QVERIFY(!w->gInit);
        QVERIFY(!w->gPlay);
        QVERIFY(!w->gInfoDial && !w->gHelpDial && !w->gFontDial && !w->gBackDial);
        QVERIFY(!w->gColoDial && !w->gOutlDial && !w->gWindDial);
        // Stepping goes on from the start row.
        w->fButtNext();
        QCOMPARE(w->objRow1.text, QString("one"));
    }

    void clearGridPausesRunningShow()
    {
        {
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            zt::load(w.get(), zt::writeFile("two.srt", "1\n00:00:01,000 --> 00:00:02,000\none\n\n"
                                                       "2\n00:00:03,000 --> 00:00:04,000\ntwo\n\n"));
        }
        QVERIFY(w->gAuto);
        w->fAutoAcce();
        w->fAutoAcce();
        const QString puls = w->labPuls->text();
        QVERIFY(!puls.isEmpty());
        w->fAutoStar();
        QVERIFY(w->gPlay);
        QVERIFY(w->tmrAuto && w->tmrAuto->isActive());
        // Title 1 is due at the start; a tick brings it on.
        w->fAutoTick(0);
        QCOMPARE(w->objRow1.text, QString("one"));

        zt::ModalAnswerer a(zt::ModalAnswerer::Kind::ClickText, "Yes");
        zt::key(w->winWind, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(a.all.size(), 1);
        QVERIFY(!w->tmrAuto->isActive());
        QVERIFY(!w->gPlay);
        QVERIFY(!w->gInit);
        QCOMPARE(w->labTime->text(), QString("00:00:00"));
        QCOMPARE(w->griText->currentRow(), 0);
        QCOMPARE(shown(w.get()), QString());
        // The speed correction stays.
        QCOMPARE(w->gAcce, 2);
        QCOMPARE(w->labPuls->text(), puls);
    }

    void clearGridWithoutFile()
    {
        zt::ModalAnswerer a(zt::ModalAnswerer::Kind::ClickText, "Yes");
        zt::key(w->winWind, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(a.all.size(), 1);
        QVERIFY(!w->gGridShow);
        QCOMPARE(w->labTime->text(), QString("00:00:00"));
        QCOMPARE(w->sShow, 1);
    }

    // ---------------------------------------------------------------- the silent reset

    void clearAll_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::newRow("with a file") << true;
        QTest::newRow("without a file") << false;
    }

    void clearAll()
    {
        QFETCH(bool, loaded);
        if (loaded) {
            zt::load(w.get(), zt::writeFile("three.txt", "one\ntwo\nthree\n"));
            w->fButtNext();
            w->fButtNext();
            w->fButtNext();
            QCOMPARE(w->griText->currentRow(), 2);
        }
        w->labTime->setText("00:01:02");
        w->labPuls->setText("+4");
        w->labJump->setText("0.5");
        w->gAcce = 4;
        w->gJump = 5;
        w->gInit = true;
        w->gPlay = true;
        w->fRowsShow(0);
        w->gInfoDial = w->gHelpDial = w->gFontDial = w->gBackDial = true;
        w->gColoDial = w->gOutlDial = w->gWindDial = true;
        // The background shows another colour than the one in force.
        w->gWindBack = "#123456";
        w->fWindClear();
        // The display's centre lies near the left edge: re-placing keeps it 1 px from the edge.
        w->gRowsHcen = 10;
        // The grid frame was moved away from the bar.
        w->diaGrid->iX = 3;
        w->diaGrid->move(3, w->diaGrid->y());

        zt::ModalAnswerer a(zt::ModalAnswerer::Kind::ClickText, "No");
        w->fClearAll(false);
        QVERIFY(a.all.isEmpty()); // nothing is asked

        QCOMPARE(w->labTime->text(), QString("00:00:00"));
        QCOMPARE(w->labPuls->text(), QString());
        QCOMPARE(w->labJump->text(), QString());
        QCOMPARE(w->gAcce, 0);
        QCOMPARE(w->gJump, 0);
        QVERIFY(!w->gInit);
        QVERIFY(!w->gPlay);
        QCOMPARE(w->sShow, 1);
        QVERIFY(w->fraRows->isVisible());
        QCOMPARE(shown(w.get()), QString());
        QVERIFY(!w->gInfoDial && !w->gHelpDial && !w->gFontDial && !w->gBackDial);
        QVERIFY(!w->gColoDial && !w->gOutlDial && !w->gWindDial);
        QVERIFY2(w->winWind->styleSheet().contains("background-color:#123456"), qPrintable(w->winWind->styleSheet()));
        QCOMPARE(w->fraRows->iX, 1);
        QCOMPARE(w->fraRows->x(), 1);
        QCOMPARE(w->diaGrid->iX, fCalcPosX(w->diaGrid->iW));
        QCOMPARE(w->diaGrid->x(), w->diaGrid->iX);
        if (loaded) {
            QCOMPARE(w->griText->currentRow(), 0);
            QCOMPARE(w->griText->currentColumn(), 1);
        }
    }
};

ZELTO_TEST_MAIN(TestQuit)
#include "tst_quit.moc"
