#include "Zelto_save.h"

#include "Zelto_path.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool fSaveFile(const QString& pPath, const QByteArray& pBytes, QString* pErro)
{
    // QSaveFile cannot reach a name that is no UTF-8 (it would write under another name).
    if (fPathEsca(pPath))
        return fSaveFileNew(pPath, pBytes, pErro, nullptr, true);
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
    if (!f.commit()) {
        if (pErro)
            *pErro = f.errorString();
        return false;
    }
    return true;
}

void (*gSaveNewxHook)(const QString& pPath) = nullptr;

namespace {

QString fSaveErrn(int e)
{
    return QString::fromLocal8Bit(std::strerror(e));
}

bool fSaveWrit(int fd, const QByteArray& pBytes)
{
    const char* p = pBytes.constData();
    qint64 left = pBytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

bool fSaveFileNew(const QString& pPath, const QByteArray& pBytes, QString* pErro, bool* pThere, bool pReplace)
{
    if (pThere)
        *pThere = false;
    const auto fail = [&](int e) {
        if (pErro)
            *pErro = fSaveErrn(e);
        if (pThere && e == EEXIST)
            *pThere = true;
        return false;
    };
    const QByteArray dest = fPathToNati(pPath);
    if (dest.isEmpty())
        return fail(ENOENT);
    // The copy is made beside the target, under a name of its own that no other file has, so that
    // putting it in place is one step inside one folder.
    QByteArray temp;
    int fd = -1;
    for (int k = 0; fd < 0 && k < 100; ++k) {
        temp = dest + ".zelto-" + QByteArray::number(quint64(QRandomGenerator::global()->generate64()), 36);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(errno);
    }
    if (fd < 0)
        return fail(EEXIST);
    const auto drop = [&](int e) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.constData());
        return fail(e);
    };
    if (!fSaveWrit(fd, pBytes) || ::fsync(fd) != 0)
        return drop(errno);
    // Written over, the file keeps its permissions, as QSaveFile keeps them.
    struct stat old;
    if (pReplace && ::stat(dest.constData(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
        return drop(errno);
    const int shut = ::close(fd);
    fd = -1;
    if (shut != 0)
        return drop(errno);
    if (gSaveNewxHook)
        gSaveNewxHook(pPath);
    if (pReplace)
        return ::rename(temp.constData(), dest.constData()) == 0 || drop(errno);
    // Put in place only where nothing is: a rename that never replaces, else (on file systems
    // without it) a second link that cannot be made over an existing entry either.
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, dest.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return drop(errno);
    if (::link(temp.constData(), dest.constData()) != 0)
        return drop(errno);
    ::unlink(temp.constData());
    return true;
}

void fSaveLimiIgno()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
