#ifndef ZELTO_CHECK_H
#define ZELTO_CHECK_H

// zelto-check: the title file checker run beside the program, from a terminal or a script, with no
// display. It reads a file with the program's own reading and checking (objFileRead), measuring
// with the fonts of the settings the program would choose for the file, so the two never disagree
// about a file. src/check_main.cpp is its command line.

#include <QByteArray>
#include <QFont>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// What the program would measure a file's lines with.
struct objCheckSets {
    QFont rows[5];   // the display fonts: the base line and lines 1 to 4
    QFont grid;      // the grid font
    int widt = 1920; // the screen width
    int conf = 0;    // the settings in force: 0 built-in, 1 general, 2 the file's own
};

// The settings the program preselects when it opens sFile: the built-in ones, then the general
// settings in sHome (the settings folder, ending in "/") when they exist, then the file's own
// when they exist; each read over the one before, as the program does.
objCheckSets fCheckSets(const QString& sFile, const QString& sHome, int iWidt);

// What one reading of a title file gave.
struct objCheck {
    QString file;
    bool read = false; // false: the file could not be opened (erro says why)
    QString erro;
    bool srtx = false;
    QString enco;       // as the file info window names it
    int titl = 0;       // titles read
    QString last;       // SubRip: the last time out read
    QStringList wide;   // the widest lines, as the file info window lists them
    QStringList prob;   // the problem entries, as the file info window lists them
    bool halt = false;  // SubRip: the reading stopped before the end of the file
    int haltLine = 0;   // the file line where it stopped
    int lines = 0;      // lines in the file
    QStringList text;   // the lines, decoded
};

objCheck fCheckFile(const QString& sFile, const QString& sHome, int iWidt);
// The reading of bytes as a file named sFile (its suffix says whether it is SubRip).
objCheck fCheckBytes(const QString& sFile, const QByteArray& bytes, const objCheckSets& sets);
QString fCheckText(const objCheck& c);
QJsonObject fCheckJson(const objCheck& c);
// 0 no problem, 1 a problem entry, 2 not readable.
int fCheckStat(const objCheck& c);

// The repaired SubRip text of the lines of a file, or why it cannot be repaired without guessing.
struct objRepair {
    bool ok = false;
    QString why;
    QByteArray bytes; // UTF-8, LF line ends
    int titl = 0;
};
objRepair fCheckRepair(const QStringList& lLines);

// Repairs sFile into sOut: refuses a symbolic link as sOut, and an existing sOut (or sFile itself)
// unless bForce, also one that appears while the copy is made (fSaveFileNew); writes only a copy
// that the program's reading takes whole with no problem entry.
// Returns the exit status (0 written, 1 not repairable, 2 not readable or not writable) and says
// what happened in sSaid.
int fCheckRepairFile(const QString& sFile, const QString& sOut, bool bForce, const QString& sHome, int iWidt,
                     QString& sSaid);

#endif
