#ifndef ZELTO_TEST_H
#define ZELTO_TEST_H

// Shared harness of the Qt Test executables: a private HOME and working folder per run, any Qt
// warning fails the test that caused it, a fresh main window per test function, and a helper that
// answers modal dialogs so that no test can hang on one.

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "Zelto_winMain.h"

class QFileDialog;

namespace zt {

// Folders of this run (made before the application object).
QString homeDir();
QString workDir();

// Puts the warning trap in front of Qt Test's message handler (makeMain does it too).
void installTrap();

// Messages of type warning or worse since the last call; empties the list.
QStringList takeWarnings();

// The same, less the offscreen platform's note that it cannot size a top-level dialog (the save
// and file dialogs), which is harmless there.
QStringList takeWarningsButSizeHints();

// This process's environment without any display, for running the program as a process: DISPLAY
// set to pDisplay and QT_QPA_PLATFORM to pQpa where they are not empty.
QProcessEnvironment envNoDisplay(const QByteArray& pDisplay = QByteArray(), const QByteArray& pQpa = QByteArray());

// A new main window; with skipLogo the logo and the start-up ticks are passed over by calling
// their steps, so the window is in the state it has after the third clock tick.
std::unique_ptr<winMain> makeMain(bool skipLogo = true);

// Quits as the operator does: the quit dialog answered with "Confirm" while the program's main
// loop runs. Returns the loop's exit code (1 when nothing ended it within five seconds) and the
// number of modal widgets answered.
int quitByConfirm(winMain* w, int* answered = nullptr);

// Writes a file into the working folder and returns its full path.
QString writeFile(const QString& name, const QByteArray& bytes);

// Confirms, while it lives, the settings choice that opening a title file shows: as preselected,
// or after `choose` has looked at the dialog and perhaps checked another choice (w->radConfFile
// ... w->radConfDefa). `count` says how many it confirmed.
class ConfAnswerer {
public:
    explicit ConfAnswerer(winMain* w, std::function<void(winMain*)> choose = {});
    int count = 0;

private:
    winMain* w;
    std::function<void(winMain*)> choose;
    QTimer timer;
};

// Opens a title file the way the file picker hands it over, and confirms the settings choice
// that follows (see ConfAnswerer).
void load(winMain* w, const QString& path, const std::function<void(winMain*)>& choose = {});

// A named pipe (mkfifo) at a path, removed when it goes. A reading that waits on it cannot hang the
// test: while it lives, for ten seconds at most, a thread keeps opening it for writing without
// blocking and closes it at once, so that a reader that opened it and waits gets the end of the
// file instead.
class Fifo {
public:
    explicit Fifo(const QString& pPath);
    ~Fifo();
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;
    bool made = false;

private:
    QByteArray path;
    std::atomic<bool> stop{false};
    std::thread writer;
};

// What the detail list of a file dialog cuts short or hides once its folder is read (it waits for
// the folder, which must hold at least two files, one of them over 1 KiB): a column whose
// texts or heading are wider than the column, a heading drawn in one colour only. Empty when all
// is readable.
QStringList fileColumnsCut(QFileDialog* d);

// The texts of grid row r, columns 0 to 6.
QStringList rowTexts(winMain* w, int r);
// The rightmost column that w draws when it is given room (its text, where it is left-aligned),
// -1 when it draws nothing.
int drawnRight(QWidget* w);

// Sends a key press the way a keyboard does: to the widget that has the focus in the real program.
void key(QWidget* target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString());

// One key press as it arrived.
struct objKeyGot {
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    int count;
    bool rep;
};

inline objKeyGot keyGot(const QKeyEvent* e)
{
    return objKeyGot{e->key(), e->modifiers(), e->text(), e->count(), e->isAutoRepeat()};
}

// Stands in for the main window's surface: records every key press that reaches it.
class KeyRec : public QWidget {
public:
    QList<objKeyGot> got;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        got << keyGot(e);
        e->accept();
    }
};

// What a modal widget showed when it was answered.
struct ModalSeen {
    bool seen = false;
    QString className;
    QStringList labels;   // texts of its labels, in child order
    QStringList buttons;  // texts of its push buttons, in child order
    QSize size;
    QPoint pos;
};

// Answers every modal widget that appears while it lives: polls QApplication::activeModalWidget()
// and, for each one, records what it shows and runs the answer. Give it before the call that opens
// the modal. `seen` is the first modal answered, `all` every one in order. The settings choice of
// opening a title file is left to load(), which answers it.
class ModalAnswerer {
public:
    enum class Kind { ClickText, Escape, TypeReturn, Return, Call };
    ModalAnswerer(Kind kind, const QString& arg = QString());
    // Answers each modal with a function of the test's own (Kind::Call).
    explicit ModalAnswerer(std::function<void(QWidget*)> answer);
    ~ModalAnswerer();
    ModalSeen seen;
    QList<ModalSeen> all;
private:
    void poll();
    Kind kind;
    QString arg;
    std::function<void(QWidget*)> call;
    QTimer timer;
    QPointer<QWidget> last;
};

} // namespace zt

// Test main: prepares the folders, installs the warning trap, runs the test object. The
// application and the test object are gone before the folders are removed, so that nothing
// writes into them afterwards; a run whose folders cannot be removed fails.
#define ZELTO_TEST_MAIN(TestObject)                                  \
    int main(int argc, char** argv)                                  \
    {                                                                \
        zt::prepareRun();                                            \
        int result = 0;                                              \
        {                                                            \
            QApplication app(argc, argv);                            \
            zt::prepareApp();                                        \
            TestObject tc;                                           \
            result = QTest::qExec(&tc, argc, argv);                  \
        }                                                            \
        return zt::finishRun() ? result : 1;                         \
    }

namespace zt {
// Makes the run's folders (HOME, working folder, runtime folder) in a new temporary folder.
void prepareRun();
void prepareApp();
// Removes the run's temporary folder and goes back to the working folder the run started in;
// false when the folder could not be removed. Also runs at exit(), so a second call does nothing.
bool finishRun();
}

// Fails the current test when any Qt warning was printed since the last check.
#define ZT_NO_WARNINGS()                                             \
    do {                                                             \
        const QStringList w_ = zt::takeWarnings();                   \
        QVERIFY2(w_.isEmpty(), qPrintable(w_.join('\n')));           \
    } while (0)

#endif
