/*
 * Carries file names between the system's bytes and QString without losing bytes that are not
 * UTF-8, and opens or inspects files by those bytes. fPathFromNati puts each stray byte into the
 * string as one lone low surrogate, and fPathToNati turns it back before a system call. fPathEsca
 * tells whether a path holds such units, fPathShow replaces them for display, and fPathHidden
 * lists the entries that have them. No state is kept between calls.
 */
#include "Zelto_path.h"

#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Byte 0xE9 becomes U+DCE9, and subtracting the base gives 0xE9 again. Bytes below 0x80 are
// well-formed on their own, so they are never escaped.
constexpr char16_t kEscaBase = 0xDC00;

bool fPathEscaChar(const QString& s, qsizetype i)
{
    const char16_t c = s.at(i).unicode();
    // A low surrogate after a high one is half of a character, not a byte.
    return c >= kEscaBase + 0x80 && c <= kEscaBase + 0xFF && (i == 0 || !s.at(i - 1).isHighSurrogate());
}

// Length of the well-formed UTF-8 sequence at p (up to end), or 0 where there is none: no
// overlong forms, no surrogates, nothing above U+10FFFF.
int fUtf8Size(const unsigned char* p, const unsigned char* end)
{
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    int n = 0;
    // Only the second byte has a range that depends on the lead byte: after 0xE0 a value below
    // 0xA0 would be overlong, after 0xED one above 0x9F a surrogate, after 0xF4 one above 0x8F
    // past U+10FFFF.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0)
            lo = 0xA0;
        else if (b == 0xED)
            hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0)
            lo = 0x90;
        else if (b == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end counts as malformed, which also keeps the reads below inside
    // the buffer.
    if (end - p < n)
        return 0;
    if (p[1] < lo || p[1] > hi)
        return 0;
    for (int k = 2; k < n; ++k)
        if (p[k] < 0x80 || p[k] > 0xBF)
            return 0;
    return n;
}

} // namespace

// Well-formed sequences gather in a run that is decoded in one piece when a stray byte or the end
// comes. The bytes 61 E9 62 give "a", U+DCE9, "b".
QString fPathFromNati(const QByteArray& pNati)
{
    QString s;
    s.reserve(pNati.size());
    const auto* p = reinterpret_cast<const unsigned char*>(pNati.constData());
    const auto* end = p + pNati.size();
    const auto* run = p;
    while (p < end) {
        const int n = fUtf8Size(p, end);
        if (n > 0) {
            p += n;
            continue;
        }
        s += QString::fromUtf8(reinterpret_cast<const char*>(run), p - run);
        s += QChar(char16_t(kEscaBase + *p));
        run = ++p;
    }
    s += QString::fromUtf8(reinterpret_cast<const char*>(run), p - run);
    return s;
}

QByteArray fPathToNati(const QString& pPath)
{
    if (!fPathEsca(pPath))
        return QFile::encodeName(pPath);
    QByteArray b;
    qsizetype run = 0;
    for (qsizetype i = 0; i < pPath.size(); ++i) {
        if (!fPathEscaChar(pPath, i))
            continue;
        // The text between escapes is encoded apart from them, since toUtf8 would replace a lone
        // surrogate instead of giving its byte back.
        b += QStringView(pPath).mid(run, i - run).toUtf8();
        b += char(pPath.at(i).unicode() - kEscaBase);
        run = i + 1;
    }
    b += QStringView(pPath).mid(run).toUtf8();
    return b;
}

bool fPathEsca(const QString& pPath)
{
    for (qsizetype i = 0; i < pPath.size(); ++i)
        if (pPath.at(i).isLowSurrogate() && fPathEscaChar(pPath, i))
            return true;
    return false;
}

QString fPathShow(const QString& pPath)
{
    if (!fPathEsca(pPath))
        return pPath;
    QString s;
    for (qsizetype i = 0; i < pPath.size(); ++i) {
        if (!fPathEscaChar(pPath, i)) {
            s += pPath.at(i);
            continue;
        }
        const char byte = char(pPath.at(i).unicode() - kEscaBase);
        // If Qt offers no such converter, the result stays empty and the byte is shown as U+FFFD,
        // as are bytes that decode to a control character.
        QStringDecoder dec("windows-1252", QStringDecoder::Flag::Stateless);
        const QString c = dec.isValid() ? dec.decode(QByteArrayView(&byte, 1)) : QString();
        s += c.size() == 1 && c.at(0).category() != QChar::Other_Control ? c.at(0) : QChar(QChar::ReplacementCharacter);
    }
    return s;
}

bool fPathOpenRead(QFile& pFile, const QString& pPath, QString* pErro, QIODevice::OpenMode pMode, bool* pOdd)
{
    if (pOdd)
        *pOdd = false;
    const auto fail = [pErro](const QString& sWhy) {
        if (pErro)
            *pErro = sWhy;
        return false;
    };
    const auto failErrn = [&fail](int e) { return fail(QString::fromLocal8Bit(std::strerror(e))); };
    if (pPath.startsWith(u':')) {
        pFile.setFileName(pPath);
        return pFile.open(pMode) || fail(pFile.errorString());
    }
    // Without waiting: the open of a pipe with no writer returns at once, and nothing is read
    // before the kind of the file is known.
    const int fd = ::open(fPathToNati(pPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failErrn(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close may overwrite errno.
        const int e = errno;
        ::close(fd);
        return failErrn(e);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        if (pOdd)
            *pOdd = true;
        // A folder is told in Qt's own words, as when Qt opens one.
        return fail(S_ISDIR(st.st_mode) ? QIODevice::tr("file to open is a directory")
                                        : QStringLiteral("Not a regular file"));
    }
    // Reads of the file wait for its data, as on a file opened the plain way.
    const int flags = ::fcntl(fd, F_GETFL);
    // Clears only O_NONBLOCK and keeps the other status flags.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int e = errno;
        ::close(fd);
        return failErrn(e);
    }
    // From a successful open on, pFile owns the descriptor and closes it; after a failed one it
    // must be closed here.
    if (!pFile.open(fd, pMode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(pFile.errorString());
    }
    return true;
}

objPathStat fPathStat(const QString& pPath)
{
    objPathStat o;
    const QByteArray nati = fPathToNati(pPath);
    struct stat st;
    // lstat must come first, as stat then refills st with the link's target. A dangling link
    // returns with isLink true, exists false and the identity left at 0.
    o.isLink = ::lstat(nati.constData(), &st) == 0 && S_ISLNK(st.st_mode);
    if (::stat(nati.constData(), &st) != 0)
        return o;
    o.dev = quint64(st.st_dev);
    o.ino = quint64(st.st_ino);
    o.exists = true;
    o.isDir = S_ISDIR(st.st_mode);
    o.isFile = S_ISREG(st.st_mode);
    o.modified = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec).addMSecs(st.st_mtim.tv_nsec / 1000000);
    return o;
}

QStringList fPathHidden(const QString& pFolder)
{
    QStringList list;
    DIR* d = ::opendir(fPathToNati(pFolder).constData());
    if (!d)
        return list;
    QString base = pFolder;
    if (!base.endsWith(u'/'))
        base += u'/';
    while (const dirent* e = ::readdir(d)) {
        const QString name = fPathFromNati(QByteArray(e->d_name));
        // "." and ".." are plain ASCII, so this test drops them too.
        if (fPathEsca(name))
            list << base + name;
    }
    ::closedir(d);
    // readdir promises no order, so sorting makes the result repeatable.
    list.sort();
    return list;
}
