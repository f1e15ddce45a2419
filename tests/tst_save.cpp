// Every file the program writes (saved titles, settings, the log) either holds all its new bytes or
// is left exactly as it was, and a write that fails is reported with the path and the reason.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "Zelto_save.h"
#include "zelto_test.h"

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot open)");
}

// 200 titles, about 7 KB: more than a 1 KiB size limit or a full disk's last page takes.
QByteArray manyTitles(const char* word)
{
    QByteArray b;
    for (int i = 1; i <= 200; ++i)
        b += QByteArray(word) + " title number " + QByteArray::number(i) + "\\second line\n";
    return b;
}

// Names what is in a folder, so that a test can see that a failed write left nothing behind.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A folder in which the write is made to fail, and undoes whatever it took to make it so.
class Place {
public:
    explicit Place(const QString& dir) : dir(dir) { QDir().mkpath(dir); }
    ~Place()
    {
        if (limited)
            unlimit();
        if (readOnly && !mounted)
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (mounted)
            ::umount2(qPrintable(dir), MNT_DETACH);
        QDir(dir).removeRecursively();
    }
    // A tmpfs of its own (root only); false where the system does not allow it.
    bool mount(const char* options)
    {
        mounted = ::mount("tmpfs", qPrintable(dir), "tmpfs", 0, options) == 0;
        return mounted;
    }
    // Fills the disk, so that no new page can be had.
    void fill()
    {
        QFile f(dir + "/filler");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (f.write(page) == page.size()) {
        }
        f.close();
    }
    bool makeReadOnly()
    {
        readOnly = true;
        if (mounted)
            return ::mount("tmpfs", qPrintable(dir), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        return QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
    }
    void limit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit l = saved;
        l.rlim_cur = bytes;
        limited = ::setrlimit(RLIMIT_FSIZE, &l) == 0;
    }
    void unlimit()
    {
        if (limited)
            ::setrlimit(RLIMIT_FSIZE, &saved);
        limited = false;
    }
    const QString dir;
    bool mounted = false;
    bool readOnly = false;
    bool limited = false;

private:
    rlimit saved{};
};

// The text of every message box answered, one string per box.
QStringList shown(const zt::ModalAnswerer& a)
{
    QStringList s;
    for (const zt::ModalSeen& m : a.all)
        s << m.labels.join("\n");
    return s;
}

} // namespace

class TestSave : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fSaveLimiIgno(); }
    void cleanup()
    {
        // The offscreen platform cannot size the save dialog and says so.
        const QStringList rest = zt::takeWarningsButSizeHints();
        QVERIFY2(rest.isEmpty(), qPrintable(rest.join('\n')));
    }

    void failedWritesKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("writer");
        for (const char* failure : {"read-only folder", "full disk", "size limit", "path is a folder"})
            for (const char* writer : {"titles", "settings", "log"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(failure, writer))) << failure << writer;
    }

    void failedWritesKeepTheOldFile()
    {
        QFETCH(QString, failure);
        QFETCH(QString, writer);
        const QString tag = QString(QTest::currentDataTag()).replace(QRegularExpression("[^a-z]+"), "-");
        Place place(zt::workDir() + "/" + tag);
        const bool root = ::geteuid() == 0;
        if (failure == "full disk" && !(root && place.mount("size=64k")))
            QSKIP("a full disk needs a small tmpfs of the test's own, which takes root");
        if (failure == "read-only folder" && root && !place.mount("size=1m"))
            QSKIP("root writes into any folder; a read-only tmpfs could not be mounted");

        const QString title = place.dir + "/t.txt";
        {
            QFile f(title);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(manyTitles("old"));
        }
        auto w = zt::makeMain();
        zt::load(w.get(), title);
        QCOMPARE(w->gRowsMaxi, 201);

        // The file that the write must not damage, or the folder that stands where it would go.
        const QString target = writer == "titles"     ? (failure == "path is a folder" ? place.dir + "/out.txt" : title)
                               : writer == "settings" ? place.dir + "/t.cfg"
                                                      : place.dir + "/t.log";
        QCOMPARE(writer == "settings" ? w->fConfPath(2) : writer == "log" ? w->fFlogPath() : target, target);
        if (failure == "path is a folder") {
            QVERIFY(QDir().mkpath(target));
            QFile inner(target + "/kept");
            QVERIFY(inner.open(QIODevice::WriteOnly));
            inner.write("inside");
        } else if (target != title) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("old ") + writer.toUtf8() + "\n");
        }
        const QByteArray before = failure == "path is a folder" ? readAll(target + "/kept") : readAll(target);

        // What each writer has to say, well over a kilobyte of it.
        for (int r = 1; r < w->gRowsMaxi; ++r) {
            if (writer == "log")
                w->fGridItemSetx("I", r, 0);
            else
                w->fGridItemSetx("new title " + QString::number(r), r, 3);
        }
        w->gGridSave = writer == "titles";

        if (failure == "full disk")
            place.fill();
        if (failure == "read-only folder")
            QVERIFY(place.makeReadOnly());
        const QStringList left = entries(place.dir);

        zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
        if (failure == "size limit")
            place.limit(1024);
        if (writer == "titles") {
            QVERIFY(!w->fFileWrit(target));
        } else if (writer == "settings") {
            w->gConf = 2;
            w->fConfWrit();
        } else {
            w->fFileLogx();
        }
        place.unlimit();

        if (failure == "path is a folder") {
            QVERIFY(QFileInfo(target).isDir());
            QCOMPARE(readAll(target + "/kept"), before);
        } else {
            QCOMPARE(readAll(target), before);
        }
        QCOMPARE(entries(place.dir), left);
        const QStringList boxes = shown(ok);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith("Can't write file:\n" + target + "\n"), qPrintable(boxes.first()));
        // The system's reason follows the path.
        QVERIFY2(boxes.first().section('\n', 2).trimmed().size() > 3, qPrintable(boxes.first()));
        if (writer == "titles")
            QVERIFY(w->gGridSave);
        if (writer == "settings")
            QVERIFY(!w->gSettFile);
    }

    // A write that succeeds replaces the file whole, keeps its permissions, and leaves no
    // temporary file beside it; a new file gets the usual permissions.
    void writesReplaceWhole()
    {
        const QString dir = zt::workDir() + "/whole";
        QDir().mkpath(dir);
        const QString path = dir + "/a.txt";
        QVERIFY(fSaveFile(path, "first\n"));
        QCOMPARE(readAll(path), QByteArray("first\n"));
        const mode_t mask = ::umask(0);
        ::umask(mask);
        const QFile::Permissions fresh = QFileInfo(path).permissions();
        QCOMPARE(bool(fresh & QFile::WriteOther), !(mask & S_IWOTH));
        QCOMPARE(bool(fresh & QFile::ReadOther), !(mask & S_IROTH));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QString err = "untouched";
        QVERIFY(fSaveFile(path, QByteArray(5000, 'z'), &err));
        QCOMPARE(err, QString("untouched"));
        QCOMPARE(readAll(path), QByteArray(5000, 'z'));
        // Owner, group and others; the "user" bits only repeat the owner's for the running user.
        const QFile::Permissions ogo(0x7077);
        QCOMPARE(QFileInfo(path).permissions() & ogo,
                 QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup) & ogo);
        QCOMPARE(entries(dir), QStringList{"a.txt"});
    }

    // "Settings saved." is said only once the file is on disk.
    void settingsSavedOnlyWhenWritten()
    {
        auto w = zt::makeMain();
        Place place(zt::workDir() + "/said");
        const QString title = place.dir + "/t.txt";
        QVERIFY(fSaveFile(title, "one\ntwo\n"));
        zt::load(w.get(), title);
        w->gConf = 2;
        {
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            w->fConfWrit();
            QCOMPARE(shown(ok), QStringList{"Settings saved."});
        }
        QVERIFY(w->gSettFile);
        const QByteArray written = readAll(place.dir + "/t.cfg");
        QVERIFY(written.size() > 1024);
        {
            zt::ModalAnswerer ok(zt::ModalAnswerer::Kind::ClickText, "OK");
            place.limit(1024);
            w->fConfWrit();
            place.unlimit();
            QCOMPARE(shown(ok).size(), 1);
            QVERIFY(shown(ok).first().startsWith("Can't write file:"));
        }
        QCOMPARE(readAll(place.dir + "/t.cfg"), written);
    }

    // Answering "Yes" to saving before another file is opened, and the save failing: the file with
    // its edits stays, and no file picker opens.
    void failedSaveKeepsTheEdits()
    {
        auto w = zt::makeMain();
        const QString title = zt::writeFile("keep.txt", "one\ntwo\n");
        zt::load(w.get(), title);
        const QString edited = "edited " + QString(2000, 'e');
        w->fGridItemSetx(edited, 1, 3);
        w->gGridSave = true;
        const QString nowhere = zt::workDir() + "/keep-saved.txt";
        Place place(zt::workDir() + "/unused");
        QStringList seen;
        zt::ModalAnswerer answer([&](QWidget* m) {
            if (auto* fd = qobject_cast<QFileDialog*>(m)) {
                seen << "save dialog";
                fd->selectFile(nowhere);
                QMetaObject::invokeMethod(fd, "accept");
                return;
            }
            seen << m->findChildren<QLabel*>().value(1, nullptr)->text();
            for (QPushButton* b : m->findChildren<QPushButton*>())
                if (b->text() == "Yes" || b->text() == "OK") {
                    b->click();
                    return;
                }
        });
        place.limit(1024);
        w->fFileDial();
        place.unlimit();
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen.at(0), QString("The title file has been edited.\nSave changes?"));
        QCOMPARE(seen.at(1), QString("save dialog"));
        QVERIFY2(seen.at(2).startsWith("Can't write file:\n" + nowhere), qPrintable(seen.at(2)));
        QVERIFY(!w->gFileDial);
        QVERIFY(!w->diaFile);
        QVERIFY(w->gGridSave);
        QCOMPARE(w->fGridCell(1, 3), edited);
        QVERIFY(!QFileInfo::exists(nowhere));
    }

    // Answering "Yes" to saving while the timer runs: nothing can be saved, the operator is told
    // why, and the flow that asked stops as after a failed save. The show goes on.
    void refusedSaveStopsTheFlow_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::newRow("open another file") << "open";
        QTest::newRow("quit") << "quit";
        QTest::newRow("load the general settings") << "settings";
    }

    void refusedSaveStopsTheFlow()
    {
        QFETCH(QString, flow);
        auto w = zt::makeMain();
        const QByteArray srt = "1\n00:00:01,000 --> 00:00:02,000\nfirst\n\n"
                               "2\n00:00:03,000 --> 00:00:04,000\nsecond\n\n";
        zt::load(w.get(), zt::writeFile("running.srt", srt));
        w->fGridItemSetx("edited", 2, 3);
        w->gGridSave = true;
        w->fAutoStar();
        QVERIFY(w->gPlay);
        QStringList seen;
        zt::ModalAnswerer answer([&](QWidget* m) {
            if (!qobject_cast<messSkin*>(m)) {
                // The save dialog or the quit dialog: neither may come.
                seen << m->metaObject()->className();
                QTest::keyClick(m, Qt::Key_Escape);
                if (m->isVisible())
                    m->close();
                return;
            }
            seen << m->findChildren<QLabel*>().value(1, nullptr)->text();
            // "Yes" to saving, "OK" to a message; any other question is declined.
            const QList<QPushButton*> buttons = m->findChildren<QPushButton*>();
            for (QPushButton* b : buttons)
                if (b->text() == "Yes" || b->text() == "OK") {
                    b->click();
                    return;
                }
            buttons.last()->click();
        });
        if (flow == "open")
            w->fFileDial();
        else if (flow == "quit")
            w->fWindExitDial();
        else
            w->fSettGeneDial();
        QCOMPARE(seen, QStringList({"The title file has been edited.\nSave changes?",
                                    "Can't save while the timer runs.\nPause the timer first."}));
        QVERIFY(!w->gFileDial);
        QVERIFY(!w->diaFile);
        QVERIFY(!w->gExitDial);
        QVERIFY(w->gGridSave);
        QCOMPARE(w->fGridCell(2, 3), QString("edited"));
        QVERIFY(w->gPlay);
        QVERIFY(w->tmrAuto->isActive());
        w->fAutoStar();  // pause
    }

    // The save dialog is a window of the full-screen frame, kept above with it, and starts at
    // the title file, whichever way it is reached: the grid's save button, or "Yes" to saving
    // before quitting or before opening another file. Cancelling it writes nothing.
    void saveDialogInFrontOfTheFrame_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("save button") << "button";
        QTest::newRow("Yes at quit") << "quit";
        QTest::newRow("Yes at Ctrl+O") << "open";
    }

    void saveDialogInFrontOfTheFrame()
    {
        QFETCH(QString, way);
        auto w = zt::makeMain();
        const QString title = zt::writeFile("front.txt", "one\ntwo\n");
        zt::load(w.get(), title);
        w->fGridItemSetx("edited", 1, 3);
        w->gGridSave = true;
        const QStringList files = QDir(zt::workDir()).entryList(QDir::Files);
        QStringList seen;
        QWidget* parent = nullptr;
        bool above = false, save = false, own = false;
        QString start;
        zt::ModalAnswerer answer([&](QWidget* m) {
            if (auto* fd = qobject_cast<QFileDialog*>(m)) {
                seen << "save dialog";
                parent = fd->parentWidget();
                above = fd->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                save = fd->acceptMode() == QFileDialog::AcceptSave;
                own = fd->testOption(QFileDialog::DontUseNativeDialog);
                start = fd->selectedFiles().value(0);
                fd->reject();
                return;
            }
            seen << m->metaObject()->className();
            for (QPushButton* b : m->findChildren<QPushButton*>())
                if (b->text() == "Yes" || b->text() == "Cancel") {
                    b->click();
                    return;
                }
            m->close();
        });
        if (way == "button")
            w->butGridSave->click();
        else if (way == "quit")
            w->fWindExitDial();
        else
            w->fFileDial();
        QVERIFY(seen.contains("save dialog"));
        QCOMPARE(parent, static_cast<QWidget*>(w->winFram));
        QVERIFY(above);
        QVERIFY(save);
        QVERIFY(own);
        QCOMPARE(start, title);
        // Cancelled: nothing written, the edits still to be saved, and what asked for the save
        // does not go on to drop them: no file picker, no quit dialog.
        QVERIFY(w->gGridSave);
        QCOMPARE(QDir(zt::workDir()).entryList(QDir::Files), files);
        QCOMPARE(seen.last(), QString("save dialog"));
        QVERIFY(!w->gFileDial);
        QVERIFY(!w->diaFile);
        QVERIFY(!w->gExitDial);
        QVERIFY(!w->diaExit || !w->diaExit->isVisible());
        QCOMPARE(w->fGridCell(1, 3), QString("edited"));
    }

    // The save dialog's list shows every column readably: the heading in a colour of its own,
    // sizes, types and dates whole.
    void saveDialogColumnsReadable()
    {
        auto w = zt::makeMain();
        QFile big(zt::workDir() + "/a_title_file_with_a_long_name_for_the_evening_show.srt");
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(200000, 'x'));
        big.close();
        zt::load(w.get(), zt::writeFile("b.txt", "one\ntwo\n"));
        w->fGridItemSetx("edited", 1, 3);
        w->gGridSave = true;
        QStringList cut{"no save dialog"};
        zt::ModalAnswerer answer([&](QWidget* m) {
            if (auto* fd = qobject_cast<QFileDialog*>(m)) {
                cut = zt::fileColumnsCut(fd);
                fd->reject();
            } else {
                m->close();
            }
        });
        w->butGridSave->click();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
        QFile::remove(big.fileName());
    }
};

ZELTO_TEST_MAIN(TestSave)
#include "tst_save.moc"
