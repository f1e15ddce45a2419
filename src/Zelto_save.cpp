/*
 * Puts each QSaveFile step through one failure exit, and turns the file-size signal into an
 * ordinary write error that this exit can report.
 */
#include "Zelto_save.h"

#include <QSaveFile>

#include <csignal>

bool fSaveFile(const QString& pPath, const QByteArray& pBytes, QString* pErro)
{
    QSaveFile f(pPath);
    const auto fail = [&] {
        if (pErro)
            *pErro = f.errorString();
        f.cancelWriting();
        return false;
    };
    // Unbuffered: a short write is seen at once, with its own error text.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail();
    if (f.write(pBytes) != pBytes.size() || f.error() != QFileDevice::NoError)
        return fail();
    if (!f.flush() || f.error() != QFileDevice::NoError)
        return fail();
    // A failed commit() has dropped the temporary file itself, so only its reason is left to hand
    // over.
    if (!f.commit()) {
        if (pErro)
            *pErro = f.errorString();
        return false;
    }
    return true;
}

void fSaveLimiIgno()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
