#include "fuzz_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "Zelto_winMain.h"

namespace zf {

namespace {

QTemporaryDir* runDir = nullptr;
QApplication* app = nullptr;
winMain* mainWin = nullptr;
QStringList shown;

// Closes every modal window once its own event loop runs: a message box or question returns as if
// it had been dismissed (false, the safe answer), and the input goes on.
class ModalCloser : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() && w->isModal()) {
                QStringList texts;
                for (const QLabel* l : w->findChildren<QLabel*>())
                    texts << l->text();
                shown << texts.join('\n');
                QTimer::singleShot(0, w, [w] { w->close(); });
            }
        }
        return false;
    }
};

// Qt's own messages about the fuzzed input would flood the fuzzer's output; keep fatal ones.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(msg));
        std::abort();
    }
}

} // namespace

void init(int* argc, char*** argv)
{
    if (app)
        return;
    runDir = new QTemporaryDir();
    if (!runDir->isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        std::exit(1);
    }
    QDir(runDir->path()).mkpath("home");
    QDir(runDir->path()).mkpath("work");
    QDir(runDir->path()).mkpath("runtime");
    QFile::setPermissions(runDir->path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The settings folder and the language file are looked for here, never in the user's folders.
    // The working folder stays libFuzzer's (corpus and artifact paths are relative to it).
    qputenv("HOME", (runDir->path() + "/home").toUtf8());
    // Without a runtime folder of its own Qt makes one in TMPDIR (runtime-<user>) and leaves it.
    qputenv("XDG_RUNTIME_DIR", (runDir->path() + "/runtime").toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZELTO_SCREEN_CONFIG);
    if (!qEnvironmentVariableIsSet("ZELTO_FUZZ_VERBOSE"))
        qInstallMessageHandler(quiet);

    // Qt must not see libFuzzer's flags; the program name is all it gets. Both live for the run.
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argc > 0 ? (*argv)[0] : const_cast<char*>("fuzz")), nullptr};
    app = new QApplication(qtArgc, qtArgv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    app->installEventFilter(new ModalCloser(app));

    mainWin = new winMain();
    mainWin->show();
    // The real clock must not tick into the run; its three start-up ticks are taken at once.
    mainWin->tmrClok->stop();
    mainWin->fMenuClok();
    mainWin->fMenuClok();
    mainWin->fMenuClok();

    // libFuzzer ends the run with exit(): take the folder away then.
    std::atexit([] {
        delete runDir;
        runDir = nullptr;
    });
}

winMain* win() { return mainWin; }

QString workDir() { return runDir->path() + "/work"; }

QString write(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = runDir->path() + "/work/" + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    f.close();
    return path;
}

QStringList takeShown()
{
    QStringList s;
    s.swap(shown);
    return s;
}

void step(winMain* w, int count)
{
    for (int i = 0; i < count; ++i)
        w->fButtNext();
}

} // namespace zf
