#ifndef ZELTO_SAVE_H
#define ZELTO_SAVE_H

// Writing a whole file without ever leaving half of one: the bytes go to a temporary file beside
// the target, which replaces it only once every byte was written and flushed.

#include <QByteArray>
#include <QString>

// True when pPath now holds exactly pBytes. On false the file that was there is untouched and
// pErro (when given) holds the system's reason.
bool fSaveFile(const QString& pPath, const QByteArray& pBytes, QString* pErro = nullptr);

// The same for a file that must be new: the bytes are put in place only when nothing at all stands
// at pPath at that moment, not even a symbolic link (which is never followed). Whatever appeared
// there while the bytes were written stays as it is; the call then fails and sets *pThere (when
// given).
// With pReplace the copy takes the place of whatever entry is there (a link is replaced, not
// followed): for names that QSaveFile cannot reach.
bool fSaveFileNew(const QString& pPath, const QByteArray& pBytes, QString* pErro = nullptr, bool* pThere = nullptr,
                  bool pReplace = false);

// When set, called by fSaveFileNew once every byte is written and just before the copy is put in
// place: the moment at which a file that appears at the target must win. Null in the programs.
extern void (*gSaveNewxHook)(const QString& pPath);

// Writing past the process's file-size limit raises SIGXFSZ, whose default ends the program; with
// it ignored the write fails instead and is reported like a full disk.
void fSaveLimiIgno();

#endif
