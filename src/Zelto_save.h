#ifndef ZELTO_SAVE_H
#define ZELTO_SAVE_H

// Writing a whole file without ever leaving half of one: the bytes go to a temporary file beside
// the target, which replaces it only once every byte was written and flushed.

#include <QByteArray>
#include <QString>

// True when pPath now holds exactly pBytes. On false the file that was there is untouched and
// pErro (when given) holds the system's reason.
bool fSaveFile(const QString& pPath, const QByteArray& pBytes, QString* pErro = nullptr);

// Writing past the process's file-size limit raises SIGXFSZ, whose default ends the program; with
// it ignored the write fails instead and is reported like a full disk.
void fSaveLimiIgno();

#endif
