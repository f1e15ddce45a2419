/*
 * Decides what a start of the program is to do and prepares the program's own path for the help
 * text. fArgsRead goes through the arguments once and hands back a result whose kind the caller
 * acts on; nothing here prints or ends the process. The path from fArgsSelf is meant to pass
 * through fArgsShel before fArgsUsage puts it into the example command. No state is kept between
 * calls.
 */
#include "Zelto_args.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

objArgs fArgsWrong(const QString& sLine)
{
    objArgs a;
    a.kind = objArgs::Kind::Wrong;
    a.error = sLine + QStringLiteral("\nTry 'zelto --help'.\n");
    return a;
}

} // namespace

objArgs fArgsRead(const QStringList& pArgs, const QString& pWork)
{
    QStringList files;
    bool bOpts = true;
    for (const QString& s : pArgs) {
        if (bOpts && s == QLatin1String("--")) {
            bOpts = false;
        } else if (bOpts && (s == QLatin1String("--help") || s == QLatin1String("-h"))) {
            objArgs a;
            a.kind = objArgs::Kind::Help;
            return a;
        } else if (bOpts && (s == QLatin1String("--version") || s == QLatin1String("-v"))) {
            objArgs a;
            a.kind = objArgs::Kind::Version;
            return a;
        } else if (bOpts && s.startsWith('-')) {
            return fArgsWrong(QStringLiteral("zelto: unknown option '%1'").arg(s));
        } else {
            // Names are only collected here and counted after the loop, so a later option still
            // decides: "a b --help" gives Help, not the error about two files.
            files << s;
        }
    }
    // Both values go into one arg call, so a "%2" inside a file name is not taken for a place
    // marker.
    if (files.size() > 1)
        return fArgsWrong(QStringLiteral("zelto: one FILE at most, but %1 were given ('%2')")
                              .arg(QString::number(files.size()), files.join(QStringLiteral("', '"))));
    objArgs a;
    if (files.isEmpty())
        return a;
    // An empty name would be taken as the working folder itself.
    if (files.first().isEmpty())
        return fArgsWrong(QStringLiteral("zelto: the FILE name is empty"));
    // A relative "../a.srt" with the working folder /home/x becomes /home/a.srt; an absolute name
    // ignores pWork. The cleaning works on the text alone and does not resolve links.
    a.file = QDir::cleanPath(QDir(pWork).absoluteFilePath(files.first()));
    return a;
}

QString fArgsSelf(const QByteArray& pArg0, const QString& pWork)
{
    const QString s = QFile::decodeName(pArg0);
    if (s.contains('/'))
        return QDir::cleanPath(QDir(pWork).absoluteFilePath(s));
    // Found on PATH (or no name at all): the executable itself.
    const QString sExe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    // When the link cannot be read, the bare name is returned, so the result is then not absolute.
    return sExe.isEmpty() ? s : sExe;
}

QString fArgsShel(const QString& pPath)
{
    // The + asks for at least one character, so an empty path goes on to the quoting and comes
    // back as ''.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+,:=@%-]+$"));
    if (plain.match(pPath).hasMatch())
        return pPath;
    QString q = pPath;
    // Nothing can be escaped inside single quotes, so each one closes the quoting, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    q.replace('\'', QStringLiteral("'\\''"));
    return '\'' + q + '\'';
}

QString fArgsUsage(const QString& pSelf)
{
    return QStringLiteral(
               "Usage: zelto [FILE]\n"
               "       zelto --help | --version\n"
               "\n"
               "Zelto is a live title projector for cinemas and stages: it fills the screen with a\n"
               "black background for the projector and shows the current title, one to four lines,\n"
               "from a plain-text title file or a SubRip file. FILE, when given, is opened once the\n"
               "start-up logo has gone, as if it had been picked with the open button: Zelto asks\n"
               "which settings to use, and says so when the file cannot be read.\n"
               "\n"
               "  -h, --help       print this help and end\n"
               "  -v, --version    print the version and end\n"
               "  --               end of the options: FILE may then start with '-'\n"
               "\n"
               "Zelto needs a graphical display: an X11 session, or XWayland on a Wayland session.\n"
               "Without one it runs on a virtual screen with:\n"
               "  xvfb-run -a %1\n"
               "(xvfb-run is in Debian's package xvfb).\n"
               "\n"
               "Exit status: 0 Zelto was quit (or help or version printed), 1 no graphical display,\n"
               "2 a wrong command line.\n")
        .arg(pSelf);
}
