#ifndef ZELTO_ARGS_H
#define ZELTO_ARGS_H

// The program's command line: `zelto [FILE]`, `zelto --help`, `zelto --version`. It is read before
// the application object exists, so that help and version need no display.

#include <QString>
#include <QStringList>

struct objArgs {
    enum class Kind {
        Run,     // start the window; file is the title file to open, or empty
        Help,    // print the usage and end with 0
        Version, // print the version and end with 0
        Wrong    // print error (its lines end in '\n') to standard error and end with 2
    };
    Kind kind = Kind::Run;
    // The title file to open once the start-up is done: absolute, against the working folder.
    QString file;
    QString error;
};

// Reads the arguments after the program's name. Options are taken in order up to "--": the first
// of --help/-h, --version/-v or an unknown option decides; everything after "--" is FILE, also
// when it starts with '-'. A lone "-" is no option Zelto knows. pWork: the working folder at
// start, which a relative FILE is taken against.
objArgs fArgsRead(const QStringList& pArgs, const QString& pWork);

// The path the program was started by, absolute: pArg0 (argv[0]) against the working folder pWork
// when it names a path, else (found on PATH) the running executable as the system names it.
QString fArgsSelf(const QByteArray& pArg0, const QString& pWork);

// pPath as a POSIX shell takes it: as it is when it holds only characters that need no quoting,
// else in single quotes.
QString fArgsShel(const QString& pPath);

// The usage that --help prints; pSelf: the program's path, ready for a shell (fArgsShel).
QString fArgsUsage(const QString& pSelf);

#endif
