// Not a test of its own: a program of the harness that fills its run's folders (a main window,
// files in HOME, in the working folder and in the runtime folder) and passes or, on purpose, fails.
// tests/run_folders.sh runs it and then looks whether the folders are gone.

#include <QDir>
#include <QFile>

#include "zelto_test.h"

namespace {

void fill()
{
    // The folders are inside the temporary folder the caller chose, or the caller's check would
    // look in the wrong place.
    const QString tmp = QDir(qEnvironmentVariable("TMPDIR")).canonicalPath();
    QVERIFY2(!tmp.isEmpty() && QDir(zt::homeDir()).canonicalPath().startsWith(tmp + "/"), qPrintable(zt::homeDir()));
    {
        auto w = zt::makeMain();
        QVERIFY(w->isVisible());
    }
    QVERIFY(QDir(zt::homeDir()).mkpath(".zelto/deep/er"));
    for (const QString& path : {zt::homeDir() + "/.zelto/deep/er/kept.cfg", qEnvironmentVariable("XDG_RUNTIME_DIR") + "/kept"}) {
        QFile f(path);
        QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
        f.write("kept\n");
    }
    QVERIFY(QFile::exists(zt::writeFile("titles.txt", "one\ntwo\n")));
}

} // namespace

class LeavesFiles : public QObject {
    Q_OBJECT
private slots:
    void fills() { fill(); }

    void fillsAndFails()
    {
        fill();
        QFAIL("fails on purpose: the run's folders must go all the same");
    }
};

ZELTO_TEST_MAIN(LeavesFiles)
#include "leaves_files.moc"
