#include "zelto_test.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QSet>
#include <QTreeView>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {
std::unique_ptr<QTemporaryDir> runDir;
QString startDir; // the working folder the program was started in
QStringList warnings;
QtMessageHandler previous = nullptr;

void trap(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    // The font engine's notice that a font has no shaping tables for a script (Devanagari in
    // DejaVu, say) tells of the fonts installed, not of the program: a title in that script is
    // still drawn, with the glyphs the font has.
    const bool bFont = type == QtWarningMsg && msg.trimmed().startsWith(QLatin1String("OpenType support missing for"));
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !bFont)
        warnings << msg;
    if (previous)
        previous(type, ctx, msg);
}
} // namespace

void prepareRun()
{
    runDir = std::make_unique<QTemporaryDir>();
    if (!runDir->isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder: %s\n", qPrintable(runDir->errorString()));
        std::exit(1);
    }
    // finishRun() removes it; Qt Test itself ends some runs with exit() (-help,
    // -functions, an unknown option), and those must not leave it behind either.
    runDir->setAutoRemove(false);
    std::atexit([] { finishRun(); });
    startDir = QDir::currentPath();
    QDir(runDir->path()).mkpath("home");
    QDir(runDir->path()).mkpath("work");
    QDir(runDir->path()).mkpath("runtime");
    QFile::setPermissions(runDir->path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", homeDir().toUtf8());
    // Qt warns when it has no runtime folder of its own (as for root under CI).
    qputenv("XDG_RUNTIME_DIR", QString(runDir->path() + "/runtime").toUtf8());
    QDir::setCurrent(workDir());
}

bool finishRun()
{
    if (!runDir)
        return true;
    // Out of the working folder first: it is about to go.
    QDir::setCurrent(startDir);
    const bool removed = runDir->remove();
    if (!removed)
        std::fprintf(stderr, "cannot remove the temporary folder %s\n", qPrintable(runDir->path()));
    runDir.reset();
    return removed;
}

// Qt Test puts its own handler in at the start of the run; ours goes in front of it, chained.
void installTrap()
{
    QtMessageHandler old = qInstallMessageHandler(trap);
    if (old != trap)
        previous = old;
}

void prepareApp()
{
    // The program runs under Fusion; tests measure and draw with the same style.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

int quitByConfirm(winMain* w, int* answered)
{
    ModalAnswerer confirm(ModalAnswerer::Kind::ClickText, "Confirm");
    QTimer::singleShot(0, w, [w] { w->fWindExitDial(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    const int rc = QApplication::exec();
    if (answered)
        *answered = int(confirm.all.size());
    return rc;
}

QProcessEnvironment envNoDisplay(const QByteArray& pDisplay, const QByteArray& pQpa)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
        env.remove(v);
    if (!pDisplay.isEmpty())
        env.insert("DISPLAY", pDisplay);
    if (!pQpa.isEmpty())
        env.insert("QT_QPA_PLATFORM", pQpa);
    return env;
}

QString homeDir() { return runDir->path() + "/home"; }
QString workDir() { return runDir->path() + "/work"; }

QStringList takeWarnings()
{
    QStringList w = warnings;
    warnings.clear();
    return w;
}

QStringList takeWarningsButSizeHints()
{
    QStringList rest;
    for (const QString& m : takeWarnings())
        if (!m.contains("This plugin does not support propagateSizeHints()"))
            rest << m;
    return rest;
}

std::unique_ptr<winMain> makeMain(bool skipLogo)
{
    installTrap();
    auto w = std::make_unique<winMain>();
    w->show();
    if (skipLogo) {
        // Keep the real clock from ticking into the test; run its three ticks' steps instead.
        w->tmrClok->stop();
        w->fMenuClok();
        w->fMenuClok();
        w->fMenuClok();
    }
    return w;
}

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = workDir() + "/" + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    return path;
}

Fifo::Fifo(const QString& pPath) : path(QFile::encodeName(pPath))
{
    ::unlink(path.constData());
    made = ::mkfifo(path.constData(), 0600) == 0;
    if (!made)
        return;
    writer = std::thread([this] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!stop && std::chrono::steady_clock::now() < until) {
            // Opens only while someone has the pipe open for reading (ENXIO otherwise).
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
}

Fifo::~Fifo()
{
    stop = true;
    if (writer.joinable())
        writer.join();
    if (made)
        ::unlink(path.constData());
}

ConfAnswerer::ConfAnswerer(winMain* pW, std::function<void(winMain*)> pChoose) : w(pW), choose(std::move(pChoose))
{
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible() || m != w->diaConf)
            return;
        if (choose)
            choose(w);
        ++count;
        w->butConfOkok->click();
    });
    timer.start();
}

void load(winMain* w, const QString& path, const std::function<void(winMain*)>& choose)
{
    ConfAnswerer conf(w, choose);
    w->fFileDialRepo(path);
}

int drawnRight(QWidget* w)
{
    const QSize size = w->size();
    const QSize min = w->minimumSize(), max = w->maximumSize();
    w->setMaximumWidth(QWIDGETSIZE_MAX);
    w->resize(size.width() + 300, size.height());
    const QImage img = w->grab().toImage();
    w->setMinimumSize(min);
    w->setMaximumSize(max);
    w->resize(size);
    const int ref = img.width() - 5;
    for (int x = ref - 1; x >= 0; --x)
        for (int y = 0; y < img.height(); ++y)
            if (img.pixel(x, y) != img.pixel(ref, y))
                return x;
    return -1;
}

QStringList rowTexts(winMain* w, int r)
{
    QStringList t;
    for (int c = 0; c < 7; ++c)
        t << w->fGridCell(r, c);
    return t;
}

void key(QWidget* target, int k, Qt::KeyboardModifiers mods, const QString& text)
{
    QKeyEvent e(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(target, &e);
}

ModalAnswerer::ModalAnswerer(Kind k, const QString& a) : kind(k), arg(a)
{
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
    timer.start();
}

ModalAnswerer::ModalAnswerer(std::function<void(QWidget*)> answer) : ModalAnswerer(Kind::Call)
{
    call = std::move(answer);
}

ModalAnswerer::~ModalAnswerer() { timer.stop(); }

void ModalAnswerer::poll()
{
    QWidget* m = QApplication::activeModalWidget();
    // A modal that was answered may take a moment to go; do not answer it twice.
    if (!m || !m->isVisible() || m == last || qobject_cast<diaConfSkin*>(m))
        return;
    last = m;
    ModalSeen now;
    now.seen = true;
    now.className = m->metaObject()->className();
    now.size = m->size();
    now.pos = m->pos();
    for (QLabel* l : m->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            now.labels << l->text();
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* b : m->findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty()) {
            now.buttons << b->text();
            buttons << b;
        }
    if (all.isEmpty())
        seen = now;
    all << now;
    switch (kind) {
    case Kind::ClickText:
        for (QAbstractButton* b : buttons)
            if (b->text() == arg) {
                b->click();
                return;
            }
        // Not found: close it anyway so that the test fails instead of hanging.
        std::fprintf(stderr, "ModalAnswerer: no button \"%s\"\n", qPrintable(arg));
        m->close();
        break;
    case Kind::Escape:
        key(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Escape);
        break;
    case Kind::TypeReturn:
        if (QLineEdit* le = m->findChild<QLineEdit*>())
            le->setText(arg);
        key(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Return);
        break;
    case Kind::Return:
        key(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Return);
        break;
    case Kind::Call:
        call(m);
        break;
    }
}

// What a file dialog's detail list cuts short or hides once its folder is read: a column whose
// texts or heading are wider than the column, or a heading drawn in one colour only (its text
// in the colour of its ground).
QStringList fileColumnsCut(QFileDialog* d)
{
    auto* tree = d->findChild<QTreeView*>("treeView");
    if (!tree)
        return {"no detail list"};
    QAbstractItemModel* m = tree->model();
    // The sizes and dates come in after the names, from the model's own thread.
    const bool read = QTest::qWaitFor([&] {
        const QModelIndex root = tree->rootIndex();
        const int rows = m->rowCount(root);
        bool big = false;
        for (int r = 0; r < rows; ++r) {
            if (m->index(r, 3, root).data().toString().isEmpty())
                return false;
            big = big || m->index(r, 1, root).data().toString().contains("KiB");
        }
        return rows >= 2 && big;
    });
    if (!read)
        return {"folder not read"};
    QCoreApplication::processEvents();
    QStringList cut;
    QHeaderView* head = tree->header();
    // The width each column's texts need, as the list measures them.
    const QAbstractItemView* list = tree;
    for (int c = 0; c < m->columnCount(tree->rootIndex()); ++c) {
        const QString name = m->headerData(c, Qt::Horizontal).toString();
        const int need = list->sizeHintForColumn(c);
        if (c > 0 && tree->columnWidth(c) < need)
            cut << QString("%1: texts need %2, have %3").arg(name).arg(need).arg(tree->columnWidth(c));
        if (head->sectionSize(c) < head->sectionSizeHint(c))
            cut << QString("%1: heading needs %2, has %3").arg(name).arg(head->sectionSizeHint(c)).arg(head->sectionSize(c));
    }
    // The heading's text stands in the left part of its section; the sort mark is at the right.
    const QImage shot = head->grab().toImage();
    const int x0 = head->sectionViewportPosition(0);
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = x0; x < x0 + head->sectionSize(0) * 6 / 10 && x < shot.width(); ++x)
            colours.insert(shot.pixel(x, y));
    if (colours.size() < 2)
        cut << "the heading shows no text";
    return cut;
}

} // namespace zt
