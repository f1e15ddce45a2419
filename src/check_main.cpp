// zelto-check: checks title files with the program's own reading, with no display (see Zelto_check.h).

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

#include "Zelto_check.h"
#include "Zelto_path.h"
#include "Zelto_save.h"

namespace {

// Turns the command line into options and a file list, then either repairs one file or checks the
// files in turn. The arguments are read in full before Qt starts, so help and usage errors return
// without an application object. In check mode each file yields one objCheck, which feeds both the
// exit status and the report: text is printed at once, JSON is collected and printed at the end.
// Repair mode leaves the work to fCheckRepairFile and returns its status.
const char* kUsage =
    "Usage: zelto-check [--json] [--width PIXELS] FILE...\n"
    "       zelto-check --repair OUT [--force] [--width PIXELS] FILE.srt\n"
    "\n"
    "Reads each title file as Zelto does and prints its encoding, the titles read, the last\n"
    "time out (SubRip), the widest lines and every problem entry as the file info window\n"
    "lists it; for a file that stops, where and after how much. Lines are measured with the\n"
    "settings Zelto would use for the file: its own settings file beside it, else the general\n"
    "settings in ~/.zelto/zelto.cfg, else the built-in ones.\n"
    "\n"
    "  --json            print the same as one JSON document\n"
    "  --width PIXELS    the width of the show's screen, that lines must fit (default 1920)\n"
    "  --repair OUT      write a repaired copy of one SubRip file to OUT, only when the repair\n"
    "                    needs no guessing and Zelto then reads the copy whole with no problem\n"
    "  --force           let --repair write over an existing file (also the input)\n"
    "  --help            print this help\n"
    "\n"
    "Exit status: 0 no file has a problem (or the copy was written), 1 some file has one (or\n"
    "it cannot be repaired), 2 a file cannot be read (or OUT exists or cannot be written).\n"
    "Runs without a display (Qt's offscreen platform unless QT_QPA_PLATFORM is set).\n";

// The handler that fCheckMess stands in front of; null until main installs the filter, hence the
// test before it is called.
QtMessageHandler gPrev = nullptr;

// Notes of the offscreen platform and of a missing runtime folder say nothing about the files.
void fCheckMess(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    if (msg.contains("This plugin does not support") || msg.contains("XDG_RUNTIME_DIR not set"))
        return;
    if (gPrev)
        gPrev(type, ctx, msg);
}

// Writes to stderr, so stdout holds reports only, and returns 2 for main to pass on as the exit
// status.
int fUsage(const char* sWhy)
{
    std::fprintf(stderr, "zelto-check: %s\n\n%s", sWhy, kUsage);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    fSaveLimiIgno();
    bool json = false;
    bool force = false;
    bool repair = false;
    int widt = 1920;
    QString out;
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        // Names keep their bytes, also those that are no UTF-8, so that any file can be named.
        const QString a = fPathFromNati(QByteArray(argv[i]));
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--json") {
            json = true;
        } else if (a == "--force") {
            force = true;
        } else if (a == "--repair") {
            if (i + 1 >= argc)
                return fUsage("--repair needs OUT");
            repair = true;
            // The next argument is taken as OUT whatever it looks like, even one that starts with
            // "--".
            out = fPathFromNati(QByteArray(argv[++i]));
        } else if (a == "--width") {
            bool ok = false;
            // ok stays false when the value is missing or not a whole number, so the 0 is refused
            // too; 100 and 100000 themselves pass.
            widt = i + 1 < argc ? QString::fromLocal8Bit(argv[++i]).toInt(&ok) : 0;
            if (!ok || widt < 100 || widt > 100000)
                return fUsage("--width needs a number of pixels, 100 to 100000");
        } else if (a.startsWith("--")) {
            return fUsage(qPrintable("unknown option " + a));
        } else {
            // A name with a single leading dash, such as -a.srt, lands here as a file.
            files << a;
        }
    }
    if (files.isEmpty())
        return fUsage("no file given");
    if (repair && files.size() != 1)
        return fUsage("--repair takes one SubRip file");

    // Fonts are measured as the program measures them, which needs the GUI part of Qt but no
    // display: the offscreen platform has the same fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application object, because the platform plugin can already write
    // messages while that is built.
    gPrev = qInstallMessageHandler(fCheckMess);
    // Qt is shown the program name only, so it takes no file or option as its own. It keeps a
    // reference to this count, which must outlive app.
    int qargc = 1;
    QGuiApplication app(qargc, argv);
    Q_INIT_RESOURCE(Zelto);
    const QString home = QDir::homePath() + "/.zelto/";

    // json is not consulted on this path: the outcome is one message, on stdout for status 0 and
    // on stderr otherwise.
    if (repair) {
        QString said;
        const int stat = fCheckRepairFile(files.first(), out, force, home, widt, said);
        std::fprintf(stat == 0 ? stdout : stderr, "%s\n", qPrintable(said));
        return stat;
    }
    int stat = 0;
    QJsonArray all;
    for (const QString& f : files) {
        const objCheck c = fCheckFile(f, home, widt);
        // The highest status wins: files giving 0, 2 and 1 end in 2.
        stat = qMax(stat, fCheckStat(c));
        if (json)
            all << fCheckJson(c);
        else
            std::fputs(fCheckText(c).toUtf8().constData(), stdout);
    }
    if (json) {
        QJsonObject doc;
        doc["files"] = all;
        doc["status"] = stat;
        std::fputs(QJsonDocument(doc).toJson().constData(), stdout);
    }
    return stat;
}
