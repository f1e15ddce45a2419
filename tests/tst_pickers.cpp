// The colour, font and file pickers: placement against the control bar of the main window, the
// embedded Qt dialogs and their restyled buttons, one report per picker (value or cancel), the
// file picker's listing and choice, dragging and keys handed on to the main window.

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "Zelto_path.h"

#include <fcntl.h>
#include <unistd.h>
#include <QToolButton>
#include <QTreeView>

#include "Zelto_diaSkin.h"
#include "zelto_test.h"

namespace {

using zt::objKeyGot;

// Unscoped, so that values turn into the int of the data columns and of fOpen without trouble.
// fOpen treats any value other than Colo and Font as the file picker, so a new kind needs its own
// branch there.
enum Kind { Colo, Font, File };

// Sits on the main window's full-screen frame, where forwarded keys arrive on their way to the
// main window's key handler; records them and keeps them from acting.
class KeyTap : public QObject {
public:
    // Holds the key presses in order of arrival. The one tap serves all tests, so init empties the
    // list before each of them.
    QList<objKeyGot> got;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Other events, key releases among them, pass through to the frame. Returning true for a
        // press ends its way here, so the main window does not act on it and a test sees just the
        // record.
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        got << objKeyGot{k->key(), k->modifiers(), k->text(), k->count(), k->isAutoRepeat()};
        return true;
    }
};

// An open picker with spies on its two reports.
struct objPick {
    // Guarded, because a closed file picker deletes itself: the pointer then reads null, which is
    // how the tests prove the deletion.
    QPointer<QFrame> frame;
    // A child of the frame, unguarded, so it must not be touched once the frame may be gone.
    QDialog* dia = nullptr;
    // The spies are held by pointer because a QSignalSpy cannot be copied, and which signal it
    // watches is known only once the picker has been built.
    std::unique_ptr<QSignalSpy> value;
    std::unique_ptr<QSignalSpy> closed;
};

// Builds the picker and puts the spies on it before any input is sent, so no report is missed. The
// pickers show themselves; no caller calls show(). The bar must already stand where the test wants
// it. fold counts for the file picker alone.
objPick fOpen(int kind, QWidget* parent, QFrame* bar, const QString& fold = QString())
{
    objPick p;
    if (kind == Colo) {
        auto* c = new diaColoSkin(parent, bar, "Screen colour", "#204060");
        p.frame = c;
        p.dia = c->diaColo;
        p.value = std::make_unique<QSignalSpy>(c, &diaColoSkin::sColorGet);
        p.closed = std::make_unique<QSignalSpy>(c, &diaColoSkin::sClosed);
    } else if (kind == Font) {
        auto* f = new diaFontSkin(parent, bar, "Font", QFont("DejaVu Sans", 12));
        p.frame = f;
        p.dia = f->diaFont;
        p.value = std::make_unique<QSignalSpy>(f, &diaFontSkin::sFontGet);
        p.closed = std::make_unique<QSignalSpy>(f, &diaFontSkin::sClosed);
    } else {
        auto* f = new diaFileSkin(parent, bar, "Open title file...", "Folder", "File", "Type");
        // An empty fold leaves the picker in the folder it chose itself, which asBuilt compares
        // with the work folder.
        if (!fold.isEmpty())
            f->diaFile->setDirectory(fold);
        p.frame = f;
        p.dia = f->diaFile;
        p.value = std::make_unique<QSignalSpy>(f, &diaFileSkin::sFileGet);
        p.closed = std::make_unique<QSignalSpy>(f, &diaFileSkin::sClosed);
    }
    return p;
}

// Looks a button up by its role in the dialog's button box, not by its text, so that the tests can
// check the text separately. Gives null when there is no box, no button of that role, or when the
// first one found is no QPushButton.
QPushButton* fRole(QDialog* d, QDialogButtonBox::ButtonRole role)
{
    auto* box = d->findChild<QDialogButtonBox*>();
    if (!box)
        return nullptr;
    for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == role)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

// Typing into a line edit as far as its signals go (real keys would open the completer's popup,
// which the offscreen platform cannot raise).
void fType(QLineEdit* e, const QString& t)
{
    // setText emits textChanged but not textEdited, which Qt keeps for edits by the user, so the
    // second signal is sent by hand.
    e->setText(t);
    emit e->textEdited(t);
}

// Sends one mouse event straight to the widget, at the global point g. The local point is worked
// out anew on each call, so it stays right after the frame has moved. As in Qt's own events, a
// move names no button of its own and shows the left one as held.
void fMouse(QWidget* w, QEvent::Type t, QPoint g)
{
    const bool move = t == QEvent::MouseMove;
    QMouseEvent e(t, QPointF(w->mapFromGlobal(g)), QPointF(g), move ? Qt::NoButton : Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Names the detail view lists in its current folder, files only.
QStringList fListed(QFileDialog* d)
{
    // Stays empty while the view or its model is missing. The model reads folders in the
    // background, so callers repeat the call with QTRY_COMPARE until the expected names appear.
    QStringList names;
    const auto* view = d->findChild<QTreeView*>("treeView");
    if (!view || !view->model())
        return names;
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < view->model()->rowCount(root); ++r) {
        const QString n = view->model()->index(r, 0, root).data().toString();
        // Drops the folder rows: with the test folder shown, "sub" is a row of the view but not a
        // name in the result.
        if (QFileInfo(d->directory().filePath(n)).isFile())
            names << n;
    }
    // Sorted, so the comparison does not hang on the order in which the view shows its rows.
    names.sort();
    return names;
}

// Creates the file, or empties it, and writes two bytes. A failed QVERIFY in here marks the test
// as failed but returns from this helper only; the caller goes on.
void fTouch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("1\n");
}

} // namespace

// Each test gets a new main window from init, opens one picker on it with fOpen, drives it with
// clicks, keys or mouse events and then counts the reports in the two spies. The title files in
// fold are made once and shared, so a test that adds a file there must not disturb the lists the
// others expect.
class TestPickers : public QObject {
    Q_OBJECT

    std::unique_ptr<winMain> w;
    // Installed anew on the frame of each test's window.
    KeyTap tap;
    QTemporaryDir fold; // title files for the file picker

private slots:
    // Of these five names only a.srt and b.txt pass the picker's filter of *.srt and *.txt; the
    // others are there to be left out of the list. The file in "sub" gives the tests a folder to
    // enter and something to choose in it.
    void initTestCase()
    {
        QVERIFY(fold.isValid());
        for (const char* n : {"a.srt", "b.txt", "c.cfg", "d.log", "e"})
            fTouch(fold.filePath(n));
        QVERIFY(QDir(fold.path()).mkdir("sub"));
        fTouch(fold.filePath("sub/x.srt"));
    }

    void init()
    {
        // The pattern matches any text, so a single Qt warning fails the test, even when all its
        // comparisons hold.
        QTest::failOnWarning(QRegularExpression(".*"));
        w = zt::makeMain();
        tap.got.clear();
        w->winFram->installEventFilter(&tap);
        // Static members keep their values from one test to the next. They are set to 0 so that
        // drag starts from the same state whichever tests ran before it.
        diaSkin::iM = diaColoSkin::iM = diaFontSkin::iM = diaFileSkin::iM = 0;
    }

    void cleanup()
    {
        // The window goes first, so that the check for warnings comes after its teardown too.
        w.reset();
        ZT_NO_WARNINGS();
    }

    // ---------------------------------------------------------------- as built

    void asBuilt_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("barY");
        // For a screen of 1920 x 1080. Colour with the bar below: x = (1920 - 500) / 2 = 710 and y
        // = 1039 - 380 = 659; with the bar above, y = 1 + 40 = 41. asBuilt takes the size from
        // here and works out the place itself from barY, as the colour frame may be larger than
        // listed.
        QTest::addColumn<QRect>("geom");
        // The bar is 226 x 40 at the bottom (y 1039) or moved to the top (y 1).
        QTest::newRow("colour, bar below") << int(Colo) << 1039 << QRect(710, 659, 500, 380);
        QTest::newRow("colour, bar above") << int(Colo) << 1 << QRect(710, 41, 500, 380);
        QTest::newRow("font, bar below") << int(Font) << 1039 << QRect(707, 644, 505, 395);
        QTest::newRow("font, bar above") << int(Font) << 1 << QRect(707, 41, 505, 395);
        QTest::newRow("file, bar below") << int(File) << 1039 << QRect(639, 732, 642, 307);
        QTest::newRow("file, bar above") << int(File) << 1 << QRect(639, 41, 642, 307);
    }

    void asBuilt()
    {
        QFETCH(int, kind);
        QFETCH(int, barY);
        QFETCH(QRect, geom);
        // Where the built-in settings put the bar: on the screen's bottom edge.
        QCOMPARE(w->fraMenu->y(), 1040);
        QCOMPARE(w->fraMenu->height(), 40);
        // Moved before the picker is opened, since the picker is placed against the bar as it
        // opens. The x stays as it was.
        w->fraMenu->move(w->fraMenu->x(), barY);

        objPick p = fOpen(kind, w->winWind, w->fraMenu);
        QFrame* f = p.frame;
        QCOMPARE(f->parentWidget(), w->winWind);
        // The colour frame grows when the embedded dialog needs more room than it has; the others
        // keep their size. Either way the frame stands against the bar.
        QSize size = geom.size();
        if (kind == Colo) {
            QVERIFY(f->width() >= geom.width() && f->height() >= geom.height());
            size = f->size();
        }
        // 540 is half the screen's height. A bar in the lower half has the picker standing on its
        // top edge, a bar in the upper half has it hanging from its bottom edge: the font picker
        // comes to 1039 - 395 = 644 or to 1 + 40 = 41.
        const int y = barY > 540 ? barY - size.height() : barY + 40;
        QCOMPARE(f->geometry(), QRect(QPoint(fCalcPosX(size.width()), y), size));
        // Equal minimum and maximum mean that the frame cannot be resized.
        QCOMPARE(f->minimumSize(), size);
        QCOMPARE(f->maximumSize(), size);
        // From here on geom is the real frame, so the title bar and the cross are checked against
        // the width a colour frame may have grown to.
        geom = f->geometry();
        // Every button of the embedded dialog can be reached inside the frame.
        for (QPushButton* b : p.dia->findChildren<QPushButton*>()) {
            if (!b->isVisible())
                continue;
            // The buttons lie in layouts of the nested dialog, so their place is mapped to the
            // frame before the two rectangles are compared.
            const QRect r(b->mapTo(f, QPoint(0, 0)), b->size());
            QVERIFY2(f->rect().contains(r), qPrintable(b->text()));
        }
        QVERIFY(f->isVisible());
        // The file picker's File field takes typing at once; the other pickers take the keys on
        // their frame.
        if (kind == File)
            QCOMPARE(f->window()->focusWidget(), f->findChild<QLineEdit*>("fileNameEdit"));
        else
            QCOMPARE(f->window()->focusWidget(), f);

        // Direct children only, here and for the cross: the embedded dialog has labels and tool
        // buttons of its own, which a deep search could return instead.
        const auto* titl = f->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(titl);
        QCOMPARE(titl->pos(), QPoint(0, 0));
        QCOMPARE(titl->minimumSize(), QSize(geom.width(), 30));
        const auto crosses = f->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(crosses.size(), 1);
        // The cross ends 6 pixels from the right edge (-22 + 16) and is centred in the title bar:
        // 7 + 16 + 7 = 30. In a frame 500 wide it starts at x 478.
        QCOMPARE(crosses.first()->geometry(), QRect(geom.width() - 22, 7, 16, 16));
        QVERIFY(!crosses.first()->autoRepeat());

        // The dialog is drawn inside the frame, not as a window of its own.
        QCOMPARE(p.dia->parentWidget(), f);
        QCOMPARE(p.dia->windowType(), Qt::SubWindow);
        QVERIFY(!p.dia->isWindow());
        QCOMPARE(p.dia->pos(), QPoint(1, 30));
        QVERIFY(p.dia->isVisible());
        // The file picker is the only one of the three that is deleted when closed; reports checks
        // both sides of this.
        QCOMPARE(f->testAttribute(Qt::WA_DeleteOnClose), kind == File);

        if (kind == Colo) {
            auto* c = static_cast<diaColoSkin*>(f);
            QVERIFY(c->diaColo->testOption(QColorDialog::DontUseNativeDialog));
            QCOMPARE(c->diaColo->currentColor(), QColor("#204060"));
            // The last pixel of the screen to the right and at the bottom. The drag test expects
            // the frame to stop at these same values.
            QCOMPARE(QPoint(c->iPr, c->iPb), QPoint(1919, 1079));
            QCOMPARE(c->iPm, 540);
        } else if (kind == Font) {
            auto* t = static_cast<diaFontSkin*>(f);
            QVERIFY(t->diaFont->testOption(QFontDialog::DontUseNativeDialog));
            QVERIFY(!t->diaFont->isSizeGripEnabled());
            QCOMPARE(t->diaFont->currentFont().family(), QString("DejaVu Sans"));
            QCOMPARE(t->diaFont->currentFont().pointSize(), 12);
        } else {
            auto* d = static_cast<diaFileSkin*>(f)->diaFile;
            QVERIFY(d->testOption(QFileDialog::DontUseNativeDialog));
            QVERIFY(!d->isSizeGripEnabled());
            // With the title bar of 30 above it and one pixel left below, the dialog fills the
            // frame's height: 30 + 276 + 1 = 307.
            QCOMPARE(d->height(), 276);
            QCOMPARE(d->minimumHeight(), 276);
            QCOMPARE(d->maximumHeight(), 276);
            QCOMPARE(d->fileMode(), QFileDialog::ExistingFile);
            QCOMPARE(d->viewMode(), QFileDialog::Detail);
            QCOMPARE(d->acceptMode(), QFileDialog::AcceptOpen);
            QCOMPARE(d->nameFilters(), QStringList{"Supported (*.srt *.txt)"});
            QCOMPARE(d->directory().absolutePath(), QDir(zt::workDir()).absolutePath());
            QCOMPARE(d->labelText(QFileDialog::LookIn), QString("Folder"));
            QCOMPARE(d->labelText(QFileDialog::FileName), QString("File"));
            QCOMPARE(d->labelText(QFileDialog::FileType), QString("Type"));
        }
    }

    // The restyled buttons are the ones with the matching roles.
    void buttons_data()
    {
        // drag_data uses these rows as well, so a column added here has to suit both tests.
        QTest::addColumn<int>("kind");
        QTest::newRow("colour") << int(Colo);
        QTest::newRow("font") << int(Font);
        QTest::newRow("file") << int(File);
    }

    void buttons()
    {
        QFETCH(int, kind);
        objPick p = fOpen(kind, w->winWind, w->fraMenu);
        const QList<QPair<QDialogButtonBox::ButtonRole, QString>> want = {
            {QDialogButtonBox::AcceptRole, "Confirm"}, {QDialogButtonBox::RejectRole, "Cancel"}};
        for (const auto& r : want) {
            QPushButton* b = fRole(p.dia, r.first);
            QVERIFY(b);
            QCOMPARE(b->text(), r.second);
            QVERIFY(!b->icon().isNull());
            QCOMPARE(b->iconSize(), QSize(16, 16));
            QVERIFY(b->styleSheet().contains("border:1px solid #0055aa;"));
            // Compares two truths: the font picker's buttons must begin with the font rule, and
            // those of the other two must not.
            QCOMPARE(b->styleSheet().startsWith("font:normal 11px "), kind == Font);
        }
        if (kind != Colo)
            return;

        // The button that now reads "Add to custom" must be the one that adds to the custom colours.
        auto* c = static_cast<diaColoSkin*>(p.frame.data());
        QPushButton* addi = nullptr;
        for (QPushButton* b : c->diaColo->findChildren<QPushButton*>())
            if (b->text() == "Add to custom")
                addi = b;
        QVERIFY(addi);
        QCOMPARE(addi->iconSize(), QSize(0, 0));
        QVERIFY(addi->icon().isNull());
        // Qt keeps the custom colours for the whole process. Filling all slots with white first
        // makes sure that the colour found below was put there by this click.
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, Qt::white);
        c->diaColo->setCurrentColor(QColor("#a1b2c3"));
        addi->click();
        bool added = false;
        // Looks through all slots, because it does not matter here which of them Qt fills.
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            added = added || QColorDialog::customColor(i) == QColor("#a1b2c3");
        QVERIFY(added);
        // Adding a custom colour is no choice yet: nothing is reported and the picker stays open.
        QCOMPARE(p.value->count() + p.closed->count(), 0);
        QVERIFY(c->isVisible());
    }

    // ---------------------------------------------------------------- one report each

    void reports_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("how");
        // Three kinds by five ways of closing give 15 rows, named like "font cross".
        for (int k : {Colo, Font, File}) {
            const QByteArray n = k == Colo ? "colour " : k == Font ? "font " : "file ";
            for (const char* how : {"confirm", "cross", "cancel", "escape on frame", "escape in dialog"})
                QTest::newRow(n + how) << k << QString(how);
        }
    }

    // Closes a picker in the way the row names and expects exactly one report: the value signal on
    // confirm, the closed signal on each of the other four ways, never both.
    void reports()
    {
        QFETCH(int, kind);
        QFETCH(QString, how);
        objPick p = fOpen(kind, w->winWind, w->fraMenu, fold.path());
        const QString file = fold.filePath("a.srt");
        if (how == "confirm") {
            if (kind == Colo)
                static_cast<diaColoSkin*>(p.frame.data())->diaColo->setCurrentColor(QColor("#12ab34"));
            else if (kind == Font)
                static_cast<diaFontSkin*>(p.frame.data())->diaFont->setCurrentFont(QFont("DejaVu Serif", 17));
            else
                static_cast<diaFileSkin*>(p.frame.data())->diaFile->selectFile(file);
            QPushButton* b = fRole(p.dia, QDialogButtonBox::AcceptRole);
            QVERIFY(b && b->isEnabled());
            b->click();
        } else if (how == "cross") {
            // The embedded file dialog has tool buttons too, so the search stops at the frame's
            // own children to hit the cross.
            p.frame->findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)->click();
        } else if (how == "cancel") {
            fRole(p.dia, QDialogButtonBox::RejectRole)->click();
        } else if (how == "escape on frame") {
            // The two Escape rows differ in the receiver: here the frame gets the key itself, in
            // the branch below the embedded dialog does. Both must end in the same single report.
            zt::key(p.frame, Qt::Key_Escape);
        } else {
            zt::key(p.dia, Qt::Key_Escape);
        }

        const bool chosen = how == "confirm";
        QCOMPARE(p.value->count(), chosen ? 1 : 0);
        QCOMPARE(p.closed->count(), chosen ? 0 : 1);
        if (chosen) {
            const QVariant v = p.value->first().first();
            if (kind == Colo) {
                QCOMPARE(v.value<QColor>(), QColor("#12ab34"));
            } else if (kind == Font) {
                QCOMPARE(v.value<QFont>().family(), QString("DejaVu Serif"));
                QCOMPARE(v.value<QFont>().pointSize(), 17);
            } else {
                QCOMPARE(v.toString(), file);
            }
        }
        QVERIFY(tap.got.isEmpty()); // Escape is the picker's own

        if (kind == File) {
            QVERIFY(p.frame);
            QVERIFY(!p.frame->isVisible());
            // Deletion on close is only posted, so up to here the frame still exists, hidden. The
            // test does not return to an event loop, so the posted deletion is carried out by
            // hand.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!p.frame);
            return;
        }
        // Colour and font pickers stay, hidden; closing them again reports nothing more.
        QVERIFY(p.frame);
        QVERIFY(!p.frame->isVisible());
        QVERIFY(!p.dia->isVisible());
        // The same flush as for the file picker, to show that no deletion is pending for these
        // two.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(p.frame);
        // Called by name through the meta-object system, so fGridClos must stay a slot or
        // invokable. If the name is not found Qt prints a warning, which init turns into a
        // failure.
        QMetaObject::invokeMethod(p.frame, "fGridClos");
        QCOMPARE(p.value->count() + p.closed->count(), 1);
    }

    // ---------------------------------------------------------------- file picker

    void fileListsAndAcceptsExisting()
    {
        objPick p = fOpen(File, w->winWind, w->fraMenu, fold.path());
        auto* d = static_cast<diaFileSkin*>(p.frame.data())->diaFile;
        // Tried repeatedly, since the folder is read in the background. The list shows the filter
        // at work: c.cfg, d.log and e are missing.
        QTRY_COMPARE(fListed(d), (QStringList{"a.srt", "b.txt"}));

        auto* name = d->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        QPushButton* conf = fRole(d, QDialogButtonBox::AcceptRole);
        QVERIFY(conf);
        name->setText("missing.srt");
        // A name that does not exist disables the button, so the click that follows must change
        // nothing.
        QVERIFY(!conf->isEnabled());
        conf->click();
        QVERIFY(p.frame->isVisible());

        // A folder is entered, not chosen.
        name->setText("sub");
        QVERIFY(conf->isEnabled());
        conf->click();
        QCOMPARE(d->directory().absolutePath(), QDir(fold.filePath("sub")).absolutePath());
        QTRY_COMPARE(fListed(d), QStringList{"x.srt"});
        // Entering a folder with Confirm uses the same button as choosing a file, yet must send
        // neither report.
        QCOMPARE(p.value->count() + p.closed->count(), 0);
        QVERIFY(p.frame->isVisible());

        // The operator clicks the file in the list, then Confirm.
        auto* view = d->findChild<QTreeView*>("treeView");
        // Row 0 is x.srt, the one entry of "sub". This relies on the wait above; before the folder
        // is loaded the index would be invalid.
        const QModelIndex x = view->model()->index(0, 0, view->rootIndex());
        // Item views take mouse events on their viewport, and visualRect gives its coordinates.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(x).center());
        QCOMPARE(name->text(), QString("x.srt"));
        QVERIFY(conf->isEnabled());
        conf->click();
        QCOMPARE(p.closed->count(), 0);
        QCOMPARE(p.value->count(), 1);
        QCOMPARE(p.value->first().first().toString(), fold.filePath("sub/x.srt"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!p.frame);
    }

    // The open picker's list shows every column readably: heading visible, sizes, types and
    // dates whole (the save dialog's list: tst_save).
    void fileColumnsReadable()
    {
        // A folder of its own, so that the long name and the big file do not show up in the lists
        // other tests compare.
        QTemporaryDir here;
        QFile big(here.filePath("a_title_file_with_a_long_name_for_the_evening_show.srt"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(200000, 'x'));
        big.close();
        fTouch(here.filePath("b.txt"));
        objPick p = fOpen(File, w->winWind, w->fraMenu, here.path());
        const QStringList cut = zt::fileColumnsCut(static_cast<diaFileSkin*>(p.frame.data())->diaFile);
        // Closed before the verdict, because a failing QVERIFY2 returns at once and would leave
        // the picker open.
        QMetaObject::invokeMethod(p.frame, "fGridClos");
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    }

    // A path typed into File, with Return or Confirm: the text typed decides, never the list.
    void fileTyped_data()
    {
        QTest::addColumn<QString>("typed"); // %F stands for the folder shown
        QTest::addColumn<bool>("confirm");  // else Return in File
        QTest::addColumn<QString>("opened"); // the file reported, or "" for none
        // At most one of opened and folder is filled in a row. With both empty, nothing may be
        // reported and the folder shown must stay the same.
        QTest::addColumn<QString>("folder"); // the folder shown afterwards, under %F
        QTest::newRow("absolute, Return") << "%F/sub/x.srt" << false << "sub/x.srt" << "";
        QTest::newRow("absolute, Confirm") << "%F/sub/x.srt" << true << "sub/x.srt" << "";
        QTest::newRow("relative") << "b.txt" << false << "b.txt" << "";
        QTest::newRow("relative in a folder") << "sub/x.srt" << true << "sub/x.srt" << "";
        QTest::newRow("with blanks around") << "  a.srt " << false << "a.srt" << "";
        QTest::newRow("folder goes in") << "sub" << false << "" << "sub";
        QTest::newRow("absolute folder") << "%F/sub/" << true << "" << "sub";
        QTest::newRow("missing") << "%F/nothing/here.srt" << false << "" << "";
        QTest::newRow("missing, Confirm") << "nope.txt" << true << "" << "";
        // fileTyped creates c.doc before it types the name, so this row is turned down for its
        // type and not because the file is missing.
        QTest::newRow("other type") << "c.doc" << false << "" << "";
        QTest::newRow("empty") << "" << false << "" << "";
    }

    void fileTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, confirm);
        QFETCH(QString, opened);
        QFETCH(QString, folder);
        // Stays in the shared folder afterwards. That does no harm to the lists in other tests, as
        // the filter hides it.
        QFile doc(fold.filePath("c.doc"));
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.close();
        objPick p = fOpen(File, w->winWind, w->fraMenu, fold.path());
        auto* f = static_cast<diaFileSkin*>(p.frame.data());
        auto* name = f->ediFile;
        QVERIFY(name);
        QCOMPARE(name, f->diaFile->findChild<QLineEdit*>("fileNameEdit"));
        const QString sRoot = QDir(fold.path()).absolutePath();
        // For example "%F/sub/" becomes the absolute path of the test folder followed by "/sub/".
        // The path is absolute on both sides so that the comparisons below can be made as plain
        // text.
        fType(name, QString(typed).replace("%F", sRoot));
        if (confirm)
            fRole(f->diaFile, QDialogButtonBox::AcceptRole)->click();
        else
            zt::key(name, Qt::Key_Return);
        QCOMPARE(p.closed->count(), 0);
        if (!opened.isEmpty()) {
            QCOMPARE(p.value->count(), 1);
            QCOMPARE(p.value->first().first().toString(), sRoot + "/" + opened);
            // The picker has reported and is closing, so the checks for an open picker do not
            // apply.
            return;
        }
        QCOMPARE(p.value->count(), 0);
        QVERIFY(p.frame->isVisible());
        // Rows that name a folder must have entered it; the failed ones must still show the folder
        // they began with.
        QCOMPARE(QDir(f->diaFile->directory()).absolutePath(), folder.isEmpty() ? sRoot : sRoot + "/" + folder);
        // Never wedged: the next path typed opens.
        fType(name, sRoot + "/a.srt");
        zt::key(name, Qt::Key_Return);
        QCOMPARE(p.value->count(), 1);
        QCOMPARE(p.value->first().first().toString(), sRoot + "/a.srt");
    }

    // A title file whose name is no UTF-8 (Qt's list leaves it out) opens when its name is typed
    // as the program shows it, Windows-1252 for the bytes that are no UTF-8.
    void fileTypedNotUtf8()
    {
        // A lone byte E9 followed by a full stop is not valid UTF-8, while in Windows-1252 it is
        // the é typed further down.
        const QByteArray nati = QFile::encodeName(QDir(fold.path()).absolutePath()) + "/caf\xE9.srt";
        // Made with the system call, which takes the bytes as they are; a name passed through
        // QString would be encoded again.
        const int fd = ::open(nati.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        // Removes the file on any way out of the test, including the early return of a failed
        // check.
        struct objGone {
            QByteArray path;
            ~objGone() { ::unlink(path.constData()); }
        } gone{nati};
        objPick p = fOpen(File, w->winWind, w->fraMenu, fold.path());
        auto* f = static_cast<diaFileSkin*>(p.frame.data());
        fType(f->ediFile, QString::fromUtf8("caf\u00e9.srt"));
        zt::key(f->ediFile, Qt::Key_Return);
        QCOMPARE(p.value->count(), 1);
        // Compared as bytes: the reported path, turned back to its native form, must name the very
        // file created above.
        QCOMPARE(fPathToNati(p.value->first().first().toString()), nati);
    }

    // The accept button reads "Confirm" whatever is selected, a folder included.
    void fileConfirmStays()
    {
        objPick p = fOpen(File, w->winWind, w->fraMenu, fold.path());
        auto* d = static_cast<diaFileSkin*>(p.frame.data())->diaFile;
        // Waits for the list to fill; otherwise the loop below could run over no rows and check
        // nothing.
        QTRY_COMPARE(fListed(d), (QStringList{"a.srt", "b.txt"}));
        QPushButton* conf = fRole(d, QDialogButtonBox::AcceptRole);
        auto* view = d->findChild<QTreeView*>("treeView");
        QVERIFY(view);
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
            // Makes the row current as a selection by the operator would. The rows include the
            // folder "sub", where Qt's dialog would otherwise change the button's text to that for
            // opening a folder.
            view->setCurrentIndex(view->model()->index(r, 0, view->rootIndex()));
            QVERIFY(QTest::qWaitForWindowExposed(p.frame->window()));
            // Paints at once, so the text is read after a paint has taken place and not before it.
            conf->repaint();
            QCOMPARE(conf->text(), QString("Confirm"));
        }
        QCOMPARE(fRole(d, QDialogButtonBox::RejectRole)->text(), QString("Cancel"));
    }

    // ---------------------------------------------------------------- dragging and keys

    void drag_data() { buttons_data(); }

    void drag()
    {
        QFETCH(int, kind);
        objPick p = fOpen(kind, w->winWind, w->fraMenu);
        QFrame* f = p.frame;
        const QPoint s = f->pos();
        // Without it the picker would already be the last child, and the check after the press
        // could not show that the press raises it.
        new QFrame(w->winWind); // a later sibling lies above the picker
        diaSkin::iM = 1;        // the panels' counter is not the pickers'
        const QPoint g = f->mapToGlobal(QPoint(50, 10)); // on the title bar
        fMouse(f, QEvent::MouseButtonPress, g);
        QCOMPARE(w->winWind->children().last(), f);
        QCOMPARE(f->window()->focusWidget(), f);
        // One move after the press leaves the frame where it is. The next one moves it by the
        // whole way from the press, (-30, -40), and not by the (-20, -20) between the two moves.
        fMouse(f, QEvent::MouseMove, g + QPoint(-10, -20)); // ignored
        QCOMPARE(f->pos(), s);
        fMouse(f, QEvent::MouseMove, g + QPoint(-30, -40)); // carries the first one's distance
        QCOMPARE(f->pos(), s + QPoint(-30, -40));
        // Sent twice, since a single move may be one that is ignored. Far beyond the corner, the
        // frame must stop at (1, 1).
        fMouse(f, QEvent::MouseMove, g + QPoint(-5000, -5000));
        fMouse(f, QEvent::MouseMove, g + QPoint(-5000, -5000));
        QCOMPARE(f->pos(), QPoint(1, 1));
        fMouse(f, QEvent::MouseMove, g + QPoint(9000, 9000));
        fMouse(f, QEvent::MouseMove, g + QPoint(9000, 9000));
        // A file picker of 642 x 307 stops at 1919 - 642 = 1277 and 1079 - 307 = 772, with its far
        // edges at the limits.
        QCOMPARE(f->pos(), QPoint(1919 - f->width(), 1079 - f->height()));
        fMouse(f, QEvent::MouseButtonRelease, g);
        QCOMPARE(p.value->count() + p.closed->count(), 0);
    }

    void keysHandedOn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("inDialog");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        // Plain ints, because the columns are declared as int; the test turns them back into
        // modifiers when it sends the key.
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier,
                  pad = Qt::KeypadModifier;
        QTest::newRow("colour Down") << int(Colo) << false << int(Qt::Key_Down) << none;
        QTest::newRow("colour Ctrl+O") << int(Colo) << false << int(Qt::Key_O) << ctrl;
        QTest::newRow("font keypad 5") << int(Font) << false << int(Qt::Key_5) << pad;
        QTest::newRow("font Shift+Home") << int(Font) << false << int(Qt::Key_Home) << shift;
        QTest::newRow("file PageDown") << int(File) << false << int(Qt::Key_PageDown) << none;
        QTest::newRow("file Ctrl+Shift+Q") << int(File) << false << int(Qt::Key_Q) << (ctrl | shift);
        // A key the embedded dialog leaves alone goes up through the frame.
        QTest::newRow("colour dialog F3") << int(Colo) << true << int(Qt::Key_F3) << none;
        QTest::newRow("font dialog F3") << int(Font) << true << int(Qt::Key_F3) << none;
        QTest::newRow("file dialog F3") << int(File) << true << int(Qt::Key_F3) << none;
    }

    // Sends one key to the frame or to the embedded dialog and expects it exactly once at the main
    // window's frame. A key handed on and also passed up by Qt would be counted twice.
    void keysHandedOn()
    {
        QFETCH(int, kind);
        QFETCH(bool, inDialog);
        QFETCH(int, key);
        QFETCH(int, mods);
        objPick p = fOpen(kind, w->winWind, w->fraMenu);
        zt::key(inDialog ? static_cast<QWidget*>(p.dia) : p.frame.data(), key, Qt::KeyboardModifiers(mods), "x");
        QCOMPARE(tap.got.size(), 1);
        QCOMPARE(tap.got.first().key, key);
        QCOMPARE(int(tap.got.first().mods), mods);
        // The key was sent with the text "x" but arrives without any: key and modifiers are handed
        // on, the text is not.
        QCOMPARE(tap.got.first().text, QString());
        QCOMPARE(tap.got.first().count, 1);
        QVERIFY(!tap.got.first().rep);
        // A key handed on must neither close the picker nor count as a choice.
        QVERIFY(p.frame->isVisible());
        QCOMPARE(p.value->count() + p.closed->count(), 0);
    }
};

// The test class is defined in this source file, so its moc output has to be included here, after
// the class.
ZELTO_TEST_MAIN(TestPickers)
#include "tst_pickers.moc"
