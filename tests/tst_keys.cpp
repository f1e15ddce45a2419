// The key map: the modifier-set rule, the keypad with Num Lock on and off, swallowed keys, and keys
// reaching the map from whatever has the focus.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "zelto_test.h"

namespace {

// A display frame away from every edge, keeping its place (the file's own settings are in force).
void freeFrame(winMain* w)
{
    w->gConf = 2;
    w->fRowsDimH(400);
    // Position and height are set before fRowsFram(), which puts the frame where these fields say.
    // At 500 by 500 a move of five pixels has room in every direction.
    w->fraRows->iX = 500;
    w->fraRows->iY = 500;
    w->fRowsFram();
}

} // namespace

// Keys are sent to the main window or to one of its controls, and the result is read from the
// frame's position, from visibility or from the program's flags. Each test builds its own main
// window, so no key press carries over to the next one.
class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ZT_NO_WARNINGS(); }

    void modifierSets_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        // Kept as plain int because the data columns are int; the tests turn them back into
        // Qt::KeyboardModifiers when they send the key.
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                  alt = Qt::AltModifier, pad = Qt::KeypadModifier;
        QTest::newRow("Home") << int(Qt::Key_Home) << none << -1 << 0;
        QTest::newRow("End") << int(Qt::Key_End) << none << 1 << 0;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << none << 0 << -1;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << none << 0 << 1;
        // Shift makes the step five pixels instead of one, with the same four keys.
        QTest::newRow("Shift+Home") << int(Qt::Key_Home) << shift << -5 << 0;
        QTest::newRow("Shift+End") << int(Qt::Key_End) << shift << 5 << 0;
        QTest::newRow("Shift+PageUp") << int(Qt::Key_PageUp) << shift << 0 << -5;
        QTest::newRow("Shift+PageDown") << int(Qt::Key_PageDown) << shift << 0 << 5;
        // With Control the arrow keys do the moving, one pixel a press; Home, End and the page
        // keys belong to the sets without Control.
        QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << ctrl << -1 << 0;
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << ctrl << 1 << 0;
        QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << ctrl << 0 << -1;
        QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << ctrl << 0 << 1;
        // Control has no Home row; Alt and mixed sets fall into the table that does nothing.
        QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << ctrl << 0 << 0;
        QTest::newRow("Alt+Home") << int(Qt::Key_Home) << alt << 0 << 0;
        QTest::newRow("Ctrl+Shift+Left") << int(Qt::Key_Left) << (ctrl | shift) << 0 << 0;
        QTest::newRow("Shift+Left") << int(Qt::Key_Left) << shift << 0 << 0;
        // Keypad: the digit with Num Lock on, the navigation key with it off, both alike.
        QTest::newRow("pad 7") << int(Qt::Key_7) << pad << -1 << 0;
        QTest::newRow("pad Home") << int(Qt::Key_Home) << pad << -1 << 0;
        QTest::newRow("pad 1") << int(Qt::Key_1) << pad << 1 << 0;
        QTest::newRow("pad End") << int(Qt::Key_End) << pad << 1 << 0;
        QTest::newRow("pad 9") << int(Qt::Key_9) << pad << 0 << -1;
        QTest::newRow("pad PageUp") << int(Qt::Key_PageUp) << pad << 0 << -1;
        QTest::newRow("pad 3") << int(Qt::Key_3) << pad << 0 << 1;
        QTest::newRow("pad PageDown") << int(Qt::Key_PageDown) << pad << 0 << 1;
        // Shift with the keypad is a set of its own: it is taken neither as Shift, which would
        // move by -5, nor as the keypad, which would move by -1.
        QTest::newRow("Shift+pad Home") << int(Qt::Key_Home) << (shift | pad) << 0 << 0;
        // Digits of the main keyboard are not keypad keys.
        QTest::newRow("7") << int(Qt::Key_7) << none << 0 << 0;
    }

    void modifierSets()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(int, dx);
        QFETCH(int, dy);
        auto w = zt::makeMain();
        freeFrame(w.get());
        // Read after freeFrame(), so the expected position is counted from where the frame really
        // stands and not from the 500 asked for.
        const QPoint before = w->fraRows->pos();
        zt::key(w.get(), key, Qt::KeyboardModifiers(mods));
        QCOMPARE(w->fraRows->pos(), before + QPoint(dx, dy));
        // The frame keeps its position twice, in the widget and in iX and iY. Both must move by
        // the same amount, or the next fRowsFram() would start from an old place.
        QCOMPARE(w->fraRows->iX, before.x() + dx);
        QCOMPARE(w->fraRows->iY, before.y() + dy);
    }

    void displayToggles_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("X") << int(Qt::Key_X) << int(Qt::NoModifier) << true;
        // The keypad's decimal key arrives as a period with Num Lock on and as Delete with it off;
        // both must act like X. Delete on the main keyboard lacks the keypad modifier and does
        // nothing.
        QTest::newRow("pad .") << int(Qt::Key_Period) << int(Qt::KeypadModifier) << true;
        QTest::newRow("pad Delete") << int(Qt::Key_Delete) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Shift+X") << int(Qt::Key_X) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << false;
    }

    void displayToggles()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, toggles);
        auto w = zt::makeMain();
        QVERIFY(w->fraRows->isVisible());
        zt::key(w.get(), key, Qt::KeyboardModifiers(mods));
        // One check serves both kinds of row: a key that toggles has hidden the frame by now, any
        // other has left it visible.
        QCOMPARE(w->fraRows->isVisible(), !toggles);
        // The second press brings the frame back; for a key that does not toggle it stays visible
        // throughout.
        zt::key(w.get(), key, Qt::KeyboardModifiers(mods));
        QVERIFY(w->fraRows->isVisible());
    }

    void settingsKeyNeedsControlAlone()
    {
        auto w = zt::makeMain();
        // The wrong set goes first, while gSett is still false, so that a window opened by it
        // would be noticed.
        zt::key(w.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!w->gSett);
        zt::key(w.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(w->gSett);
    }

    void swallowedAndDefaultKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("accepted");
        // Accepted means that the key map took the key, even if it did nothing with it; not
        // accepted means that it was passed on to Qt's default handling, which ignores a key it
        // has no use for.
        QTest::newRow("Alt+Return swallowed") << int(Qt::Key_Return) << int(Qt::AltModifier) << true;
        QTest::newRow("Ctrl+Shift+Tab swallowed") << int(Qt::Key_Tab) << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("Shift+pad Enter swallowed") << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier) << true;
        QTest::newRow("Return alone to default") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
        QTest::newRow("Tab alone to default") << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
        // Alt+Home moves nothing in modifierSets either; this row adds that the key is left to Qt
        // and not swallowed like Alt+Return.
        QTest::newRow("Alt+Home to default") << int(Qt::Key_Home) << int(Qt::AltModifier) << false;
        QTest::newRow("pad 5 to default") << int(Qt::Key_5) << int(Qt::KeypadModifier) << false;
        QTest::newRow("pad * to default") << int(Qt::Key_Asterisk) << int(Qt::KeypadModifier) << false;
        QTest::newRow("pad Enter to default") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
        QTest::newRow("Home handled") << int(Qt::Key_Home) << int(Qt::NoModifier) << true;
    }

    void swallowedAndDefaultKeys()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, accepted);
        auto w = zt::makeMain();
        // The event is built by hand and sent directly, because the accepted flag has to be read
        // from the event itself afterwards. sendEvent() returns once it has been handled, so an
        // event on the stack will do.
        QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods));
        QApplication::sendEvent(w.get(), &e);
        QCOMPARE(e.isAccepted(), accepted);
    }

    void keypadSlashWithoutFileDoesNothing()
    {
        auto w = zt::makeMain();
        // Without a title file the key must leave everything as it was: the grid's flag stays off,
        // and the frame stays in place and visible.
        const QPoint before = w->fraRows->pos();
        zt::key(w.get(), Qt::Key_Slash, Qt::KeypadModifier);
        QVERIFY(!w->gGridShow);
        QCOMPARE(w->fraRows->pos(), before);
        QVERIFY(w->fraRows->isVisible());
    }

    // Whatever has the focus, the key reaches the map with its modifiers.
    void keysFromEveryHolder_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::newRow("screen") << "screen";
        QTest::newRow("control bar") << "bar";
        QTest::newRow("display frame") << "display";
        QTest::newRow("bar button") << "button";
        QTest::newRow("bar label") << "label";
    }

    void keysFromEveryHolder()
    {
        QFETCH(QString, holder);
        auto w = zt::makeMain();
        freeFrame(w.get());
        // The casts are needed because the branches have different pointer types and a conditional
        // expression wants a common one. The last branch stands for "label", so a misspelt holder
        // would end up there too.
        QWidget* target = holder == "screen"    ? w->winWind
                          : holder == "bar"     ? static_cast<QWidget*>(w->fraMenu)
                          : holder == "display" ? static_cast<QWidget*>(w->fraRows)
                          : holder == "button"  ? static_cast<QWidget*>(w->butExit)
                                                : static_cast<QWidget*>(w->labClok);
        const QPoint before = w->fraRows->pos();
        // The moves add up from the same starting point: Shift+End gives 5 to the right, the
        // keypad's PageUp then 1 up, and Control+Home nothing, so the frame stays at (5, -1). The
        // three different sets show that the modifiers arrive with the key.
        zt::key(target, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(w->fraRows->pos(), before + QPoint(5, 0));
        zt::key(target, Qt::Key_PageUp, Qt::KeypadModifier);
        QCOMPARE(w->fraRows->pos(), before + QPoint(5, -1));
        zt::key(target, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(w->fraRows->pos(), before + QPoint(5, -1));
        zt::key(target, Qt::Key_X);
        QVERIFY(!w->fraRows->isVisible());
    }

    // The show keys work from whatever control of the frame has the keyboard: a grid button
    // reached with Tab, the settings window's radio button, check box, push button and tab bar.
    // The control itself does nothing: the frame stays full screen, the option and the test card
    // stay off, the page stays.
    void showKeysFromFocusedControls_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("step"); // rows stepped by two presses
        QTest::addColumn<int>("dx");   // display moved by two presses
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        // Four controls by three keys give twelve rows. Down, Up and Space are keys these controls
        // would use themselves: arrows move between radio buttons, and Space presses a button or
        // ticks a box.
        for (const char* h : {"grid button", "task bar radio", "italic check box", "test card button"}) {
            const QByteArray n = QByteArray(h) + ": ";
            QTest::newRow(n + "Down") << h << int(Qt::Key_Down) << none << 1 << 0;
            QTest::newRow(n + "Up") << h << int(Qt::Key_Up) << none << -1 << 0;
            QTest::newRow(n + "Space") << h << int(Qt::Key_Space) << none << 1 << 0;
        }
        // A tab bar changes page on the left and right arrows, so here the display has to move
        // instead: one pixel a press, two in all, with no step in the titles.
        QTest::newRow("tabs: Ctrl+Right") << "tabs" << int(Qt::Key_Right) << ctrl << 0 << 2;
        QTest::newRow("tabs: Ctrl+Left") << "tabs" << int(Qt::Key_Left) << ctrl << 0 << -2;
    }

    void showKeysFromFocusedControls()
    {
        QFETCH(QString, holder);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(int, step);
        QFETCH(int, dx);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("six.txt", "one\ntwo\nthree\nfour\nfive\nsix\n"));
        freeFrame(w.get());
        // Starts on the third of six titles, so there is a neighbour in both directions: Down and
        // Space end on row 4, Up on row 2.
        w->griText->setCurrentCell(3, 3);
        // The flag is set before fSettShow(), since the settings window is needed on screen for
        // every holder, the grid button included.
        w->gSett = true;
        w->fSettShow();
        QWidget* target = holder == "grid button"        ? static_cast<QWidget*>(w->butGridInfo)
                          : holder == "task bar radio"   ? static_cast<QWidget*>(w->radTaskHide)
                          : holder == "italic check box" ? static_cast<QWidget*>(w->chkSecoItal)
                          : holder == "test card button" ? static_cast<QWidget*>(w->butTestCard)
                                                         : static_cast<QWidget*>(w->tabSett->tabBar());
        // Page 2 is brought up for the radio button and the check box, page 0 for the rest, before
        // the page is noted and the keys are sent.
        w->tabSett->setCurrentIndex(holder == "task bar radio" || holder == "italic check box" ? 2 : 0);
        // Page, frame and display position are noted once everything is set up, so that a later
        // difference can only come from the two key presses.
        const int page = w->tabSett->currentIndex();
        const QRect frame = w->winFram->geometry();
        const QPoint display = w->fraRows->pos();
        // Stepping shows the empty line between two titles first: two steps either way land on
        // the neighbouring title.
        zt::key(target, key, Qt::KeyboardModifiers(mods));
        zt::key(target, key, Qt::KeyboardModifiers(mods));
        QCOMPARE(w->griText->currentRow(), 3 + step);
        QCOMPARE(w->fraRows->pos(), display + QPoint(dx, 0));
        // From here on the control's own action is ruled out: a radio button that took the arrow
        // would have changed the choice and the frame's size, and Space would have ticked the box
        // or turned on the test card.
        QVERIFY(w->radTaskHide->isChecked());
        QVERIFY(!w->radTaskShow->isChecked());
        QCOMPARE(w->winFram->geometry(), frame);
        QVERIFY(!w->chkSecoItal->isChecked());
        QVERIFY(!w->gSecoItal);
        QVERIFY(!w->gTest);
        QCOMPARE(w->tabSett->currentIndex(), page);
        // The settings window must stay open too, since the keys act on the show and not on the
        // window that has the focus.
        QVERIFY(w->diaSett->isVisible());
    }
};

// As the class sits in a .cpp file, its moc output is included after it; without that the test
// slots would not be known to Qt.
ZELTO_TEST_MAIN(TestKeys)
#include "tst_keys.moc"
