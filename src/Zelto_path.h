#ifndef ZELTO_PATH_H
#define ZELTO_PATH_H

// File names as the system stores them: bytes, mostly UTF-8, but a name written on another
// system may hold bytes that are no UTF-8 (0xE9 for a Latin-1 "é"). Qt maps names through UTF-8
// alone, whatever the locale: such a name cannot be opened through a QString and is left out of
// every folder listing. Here each such byte travels in the QString as one code unit of its own
// (U+DC80 + the byte's value above 0x80, a lone low surrogate that no decoded name holds), so that
// the name goes back to the very same bytes; names that are UTF-8 are as Qt has them.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

// The name in bytes as a QString, the bytes that are no UTF-8 kept (see above).
QString fPathFromNati(const QByteArray& pNati);
// The bytes of a name made by fPathFromNati, or of any other path.
QByteArray fPathToNati(const QString& pPath);
// The path holds bytes of a name that is no UTF-8: Qt's file classes cannot reach it.
bool fPathEsca(const QString& pPath);
// The path for the operator to read: each byte that is no UTF-8 as the character it stands for in
// Windows-1252 (the code page such names were mostly written in), "\uFFFD" where it stands for
// none. Only for showing: it does not name the file.
QString fPathShow(const QString& pPath);

// Opens pFile for reading (pMode: ReadOnly, perhaps with Text), also on a path that Qt's file
// classes cannot reach. Only a regular file opens (a link to one too): a pipe would wait for a
// writer for good, a device may never end, a folder holds no lines, so anything else is refused
// at once, the very file that was opened being the one looked at. Paths of the program's own
// resources (":/...") open as QFile opens them. On false, pErro (when given) holds the reason, and
// pOdd (when given) says that something is there that is no regular file.
bool fPathOpenRead(QFile& pFile, const QString& pPath, QString* pErro = nullptr,
                   QIODevice::OpenMode pMode = QIODevice::ReadOnly, bool* pOdd = nullptr);
// What QFileInfo tells of a path, also of one Qt's file classes cannot reach (through lstat and
// stat): it exists (a link to nothing does not), it is a folder, a regular file; its time of
// last change.
struct objPathStat {
    bool exists = false;
    bool isDir = false;
    bool isFile = false;
    bool isLink = false; // the path itself is a symbolic link, whether or not it leads anywhere
    QDateTime modified;
    // The file's identity: two paths with the same are the same file.
    quint64 dev = 0;
    quint64 ino = 0;
};
objPathStat fPathStat(const QString& pPath);

// The entries of a folder that Qt's listings leave out (their names are no UTF-8), as paths in
// that folder made by fPathFromNati.
QStringList fPathHidden(const QString& pFolder);

#endif
