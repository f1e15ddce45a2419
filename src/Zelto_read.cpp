// Reading and checking of title files (see Zelto_read.h): the encoding, the lines, the plain-text
// and SubRip readers with the SubRip checks, and the widest lines.

#include "Zelto_read.h"

#include <QFile>
#include <QFontMetrics>
#include <QStringDecoder>
#include <optional>
#include <uchardet.h>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF)
// and hold at least one multi-byte sequence.
bool fUtf8Multi(const QByteArray& b)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData());
    const qsizetype n = b.size();
    bool multi = false;
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len = 0;
        unsigned int cp = 0;
        unsigned int least = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
            least = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
            least = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        multi = true;
        i += len;
    }
    return multi;
}

// Splits decoded text into lines at LF, CR LF and lone CR; a last line without an end counts.
QStringList fFileSplit(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        if (ch == u'\n' || ch == u'\r') {
            lines << text.mid(start, i - start);
            if (ch == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

// A UTF-16 or UTF-32 byte-order mark: such files are read in their own encoding.
std::optional<QStringConverter::Encoding> fFileWide(const QByteArray& bytes)
{
    const auto e = QStringConverter::encodingForData(bytes);
    if (e && *e != QStringConverter::Utf8)
        return e;
    return std::nullopt;
}

// The code page of a file that is not Unicode, as the name of a converter that Qt has. Files in a
// Western code page, and files the detector cannot place, are Windows-1252: its 0x80..0x9F are the
// quotes, dashes and the euro sign that such files mean, where ISO-8859-1 has control characters.
QString fFileCodePage(const QByteArray& bytes)
{
    const QString west = QStringLiteral("windows-1252");
    QByteArray name;
    if (uchardet_t det = uchardet_new()) {
        if (uchardet_handle_data(det, bytes.constData(), size_t(bytes.size())) == 0) {
            uchardet_data_end(det);
            name = QByteArray(uchardet_get_charset(det)).toUpper();
        }
        uchardet_delete(det);
    }
    static const char* const western[] = {"",           "ASCII",       "UTF-8",       "ISO-8859-1",
                                          "ISO-8859-15", "WINDOWS-1252", "IBM850",     "IBM437",
                                          "MAC-ROMAN",  "MACINTOSH"};
    for (const char* w : western)
        if (name == w)
            return west;
    // Unicode without a byte-order mark cannot be told from bytes alone here: no code page.
    if (name.startsWith("UTF-") || name.startsWith("UCS-"))
        return west;
    QStringDecoder dec(name.constData());
    if (!dec.isValid() || !dec.name())
        return west;
    // On a few short lines the detector may name a cousin (Windows-1258 for French punctuation):
    // where the bytes read the same in Windows-1252, they are Windows-1252.
    const QString code = QString::fromLatin1(dec.name());
    QStringDecoder same(west.toLatin1().constData());
    const QString asCode = dec.decode(bytes);
    const QString asWest = same.decode(bytes);
    if (asCode == asWest)
        return west;
    // It may also name a single-byte code page of another Latin script for a Western film (IBM852
    // for "Königstrasse", which becomes "K÷nigstrasse"). Text is made of letters and their marks:
    // where Windows-1252 reads more of the bytes past ASCII as such, it is Windows-1252. Other
    // scripts' code pages read their letters as letters, where Windows-1252 has symbols between.
    if (asCode.size() == bytes.size()) {
        auto letters = [](const QString& s) {
            qsizetype n = 0;
            for (const QChar ch : s)
                if (ch.unicode() >= 0x80 && (ch.isLetter() || ch.isMark()))
                    ++n;
            return n;
        };
        if (letters(asWest) > letters(asCode))
            return west;
    }
    return code;
}

// The file's text: in the code page named, or in Unicode (by its byte-order mark, else UTF-8) when
// no code page is named; without a byte-order mark.
QString fFileDecode(const QByteArray& bytes, const QString& code)
{
    // Windows-1252 reads ASCII as itself, and Qt's Latin-1 conversion is far quicker than the
    // named converter on a long file.
    if (code == QLatin1String("windows-1252")
        && std::none_of(bytes.cbegin(), bytes.cend(), [](char c) { return (c & 0x80) != 0; }))
        return QString::fromLatin1(bytes);
    if (!code.isEmpty()) {
        QStringDecoder dec(code.toLatin1().constData());
        if (dec.isValid())
            return dec.decode(bytes);
    }
    QStringDecoder dec(fFileWide(bytes).value_or(QStringConverter::Utf8));
    return dec.decode(bytes);
}

// One problem entry of the SubRip checker: title number, file line, what was found.
QString fSrtxEntr(qint64 iLine, int iRows, const QString& sWhat)
{
    return QStringLiteral("|%1 (file line %2) - ").arg(iLine).arg(iRows) + sWhat;
}

// The entry that closes the list when the structure ends the reading.
QString fSrtxStop(int iLine, int iRows, const QString& sWhat)
{
    return fSrtxEntr(iLine, iRows, sWhat) + fSrtxEntr(iLine, iRows, QStringLiteral("STOPPED BEFORE END OF FILE"));
}

// Time HHMMSSmmm of the timecode starting at iFrom, from characters already known to be digits.
int fSrtxTime(const QString& sText, int iFrom)
{
    int v = 0;
    for (int i : {0, 1, 3, 4, 6, 7, 9, 10, 11})
        v = v * 10 + sText.at(iFrom + i).digitValue();
    return v;
}

} // namespace

// ---------------------------------------------------------------- the bytes of a file

bool fFileBytes(QFile& file, QByteArray& bytes, QString& sWhy)
{
    bytes.clear();
    auto tooLarge = [&sWhy, &bytes](qint64 size) {
        sWhy = QStringLiteral("File too large (%1 bytes): title files of more than %2 MB (%3 bytes) are not read.")
                   .arg(size > 0 ? QString::number(size) : QStringLiteral("more than %1").arg(kFileMost))
                   .arg(kFileMost >> 20)
                   .arg(kFileMost);
        bytes.clear();
        return false;
    };
    if (!file.isSequential()) {
        if (file.size() > kFileMost)
            return tooLarge(file.size());
        bytes.reserve(qsizetype(file.size()));
    }
    // In pieces, never past the limit: a file that grows while it is read, or a device that
    // tells no size, stops there.
    for (;;) {
        const QByteArray piece = file.read(qMin<qint64>(qint64(1) << 20, kFileMost + 1 - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
        if (bytes.size() > kFileMost)
            return tooLarge(file.isSequential() ? 0 : file.size());
    }
    if (file.error() != QFileDevice::NoError) {
        sWhy = file.errorString();
        bytes.clear();
        return false;
    }
    // The lines as fFileSplit cuts them: a last line without an end counts.
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qint64 lines = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] == '\n' || (p[i] == '\r' && (i + 1 >= n || p[i + 1] != '\n')))
            ++lines;
    if (n > 0 && p[n - 1] != '\n' && p[n - 1] != '\r')
        ++lines;
    if (lines > kLineMost) {
        sWhy = QStringLiteral("File too long (%1 lines): title files of more than %2 lines are not read.")
                   .arg(lines)
                   .arg(kLineMost);
        bytes.clear();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- settings lines

// Font weights in settings files are on the scale 0 ... 99 (50 normal, 75 bold); Qt's run from
// 100 to 900. The two scales meet at these points, and between them the conversion is linear.
struct objWeig {
    int file;
    int qt;
};
constexpr objWeig kWeig[] = {{0, 100}, {12, 200}, {25, 300}, {50, 400}, {57, 500},
                             {63, 600}, {75, 700}, {81, 800}, {87, 900}, {99, 1000}};

// Both ways round to the nearest step, so that a weight read and saved again is the same number.
int fWeigRead(int file)
{
    file = qBound(0, file, 99);
    for (size_t k = 1; k < std::size(kWeig); ++k)
        if (file <= kWeig[k].file) {
            const objWeig a = kWeig[k - 1], b = kWeig[k];
            return a.qt + qRound(double(file - a.file) * (b.qt - a.qt) / (b.file - a.file));
        }
    return 1000;
}

int fWeigWrit(int qt)
{
    qt = qBound(100, qt, 1000);
    for (size_t k = 1; k < std::size(kWeig); ++k)
        if (qt <= kWeig[k].qt) {
            const objWeig a = kWeig[k - 1], b = kWeig[k];
            return a.file + qRound(double(qt - a.qt) * (b.file - a.file) / (b.qt - a.qt));
        }
    return 99;
}

QString fConfPathFile(const QString& sFile)
{
    if (sFile.size() <= 4)
        return QString();
    // A title file that is itself named ".cfg" keeps its titles: its settings go beside it.
    if (sFile.endsWith(".cfg", Qt::CaseInsensitive))
        return sFile + ".cfg";
    return sFile.left(sFile.size() - 4) + ".cfg";
}

bool fConfLine(const QString& sLine, QString& sKey, QString& sValu)
{
    const QString line = sLine.simplified();
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    sKey = line.left(eq).trimmed();
    QString value = line.mid(eq + 1);
    const qsizetype eq2 = value.indexOf('=');
    if (eq2 >= 0)
        value = value.left(eq2);
    const qsizetype quote = value.indexOf('\'');
    if (quote >= 0)
        value = value.left(quote);
    sValu = value.trimmed();
    return true;
}

bool fConfFont(QFont& rFont, const QString& sField, const QString& sValu, const QString& sSyst, bool* pFixe)
{
    bool ok = false;
    int iValu = sValu.toInt(&ok, 10);
    if (!ok)
        iValu = 0;
    bool fixe = false;
    if (sField == "FontItal")
        rFont.setItalic(sValu == "true");
    else if (sField == "FontName")
        rFont.setFamily(sValu == "?" ? sSyst : sValu);
    else if (sField == "FontSize") {
        // The line font picker gives 8 points at least; its size field takes up to 512.
        const int size = qBound(8, iValu, 512);
        fixe = !ok || size != iValu;
        if (iValu > 0)
            rFont.setPointSize(size);
    } else if (sField == "FontWeig") {
        fixe = !ok || iValu < 0 || iValu > 99;
        rFont.setWeight(QFont::Weight(fWeigRead(iValu)));
    } else
        return false;
    if (pFixe)
        *pFixe = fixe;
    return true;
}

// ---------------------------------------------------------------- widths of lines

namespace {

// The characters a line measured by words may hold: Latin, Greek and Cyrillic letters, digits and
// the punctuation of such texts. No marks, no blanks but U+0020, no controls.
bool fWidtCand(char32_t c)
{
    if (c >= 0x21 && c <= 0x7E)
        return true;
    if (c >= 0xA1 && c <= 0x24F)
        return c != 0xAD;
    if (c >= 0x386 && c <= 0x3CE)
        return c != 0x387 && c != 0x3A2;
    if (c >= 0x400 && c <= 0x4FF)
        return c < 0x483 || c > 0x489;
    switch (c) {
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015:
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x201C: case 0x201D: case 0x201E: case 0x201F:
    case 0x2020: case 0x2021: case 0x2022: case 0x2026: case 0x2030: case 0x2039: case 0x203A:
    case 0x20AC: case 0x2116: case 0x2122:
        return true;
    default:
        return false;
    }
}

} // namespace

objTextWidt::objTextWidt(const QFont& font) : mFont(font), mMetr(font), mMetF(font), mChar(kSafeSize, 0)
{
    static_assert(QChar::ScriptCount + 1 < kUnsafe, "a script and kUnsafe share a byte");
    const int stretch = font.stretch();
    bWord = font.letterSpacing() == 0 && font.wordSpacing() == 0 && font.capitalization() == QFont::MixedCase
        && (stretch == 0 || stretch == 100);
    mBlan = fFixe(u" ");
    if (mBlan <= 0)
        bWord = false;
}

qint64 objTextWidt::fFixe(QStringView sText) const
{
    // QFontMetricsF gives Qt's fixed-point sum as a double, which holds it exactly.
    return qRound64(mMetF.horizontalAdvance(sText.toString()) * 64);
}

unsigned char objTextWidt::fChar(char16_t c)
{
    unsigned char& k = mChar[c];
    if (k == 0) {
        bool ok = fWidtCand(c) && mMetr.inFontUcs4(c);
        if (ok) {
            // A word starts after a blank: the pair must not be kerned or joined.
            const QString one{QChar(c)};
            ok = fFixe(QString(u' ' + one)) == mBlan + fFixe(one);
        }
        k = ok ? (unsigned char)(QChar::script(char32_t(c)) + 1) : kUnsafe;
    }
    return k;
}

qint64 objTextWidt::fWord(QStringView sWord, quint32 h)
{
    const char16_t* p = sWord.utf16();
    const auto n = quint32(sWord.size());
    if (mSlot.empty())
        mSlot.resize(4096);
    size_t mask = mSlot.size() - 1;
    for (size_t at = h & mask;; at = (at + 1) & mask) {
        objWord& w = mSlot[at];
        if (w.size == 0)
            break;
        if (w.hash == h && w.size == n && std::equal(p, p + n, mText.data() + w.from))
            return w.valu;
    }
    // A long run of different words is not all kept.
    if (mUsed >= 100000) {
        std::fill(mSlot.begin(), mSlot.end(), objWord());
        mText.clear();
        mUsed = 0;
    }
    if (2 * (mUsed + 1) > mSlot.size()) {
        std::vector<objWord> old(2 * mSlot.size());
        old.swap(mSlot);
        mask = mSlot.size() - 1;
        for (const objWord& w : old) {
            if (w.size == 0)
                continue;
            size_t at = w.hash & mask;
            while (mSlot[at].size != 0)
                at = (at + 1) & mask;
            mSlot[at] = w;
        }
    }
    size_t at = h & mask;
    while (mSlot[at].size != 0)
        at = (at + 1) & mask;
    objWord& w = mSlot[at];
    w.hash = h;
    w.from = quint32(mText.size());
    w.size = n;
    w.valu = fFixe(sWord);
    mText.insert(mText.end(), p, p + n);
    ++mUsed;
    return w.valu;
}

int objTextWidt::fWidt(const QString& sText)
{
    return fWidt(QStringView(sText), &sText);
}

int objTextWidt::fWidt(QStringView sText)
{
    return fWidt(sText, nullptr);
}

int objTextWidt::fWidt(QStringView sText, const QString* pOwn)
{
    const qsizetype n = sText.size();
    if (n == 0)
        return 0;
    if (n > kWholMost)
        return fLong(sText);
    qint64 sum = 0;
    if (bWord && fSum(sText, sum))
        // Rounded as Qt rounds its fixed-point width to whole pixels.
        return int((sum + 32) >> 6);
    return pOwn ? mMetr.horizontalAdvance(*pOwn) : mMetr.horizontalAdvance(sText.toString());
}

int objTextWidt::fLong(QStringView sText)
{
    // Qt adds advances up in a 32-bit fixed-point number, which wraps past 33 million pixels, and
    // shapes a line in one piece: a line of megabytes comes out negative, after seconds and a
    // gigabyte. Pieces of a few thousand characters, cut after a blank where there is one, are
    // each measured as a line is, and added up here in 64 bits. Such a line is hundreds of screens
    // wide, where a pixel more or less at a cut says nothing. Shaping costs up to a microsecond
    // a character (unknown characters, some scripts): past kMeasMost characters the rest of the
    // line counts at the mean advance of what was measured.
    const qsizetype n = sText.size();
    const char16_t* p = sText.utf16();
    qint64 sum = 0;
    qsizetype from = 0;
    while (from < n && from < kMeasMost) {
        qsizetype to = qMin(n, from + kWholMost);
        if (to < n) {
            qsizetype at = to;
            while (at > from + kWholMost / 2 && p[at - 1] != u' ')
                --at;
            if (p[at - 1] == u' ') {
                to = at;
            } else {
                // No blank near the end: never between the halves of a surrogate pair, nor in
                // front of a mark or a joiner, which belong to the character before them.
                while (to > from + 1
                       && (QChar::isLowSurrogate(p[to]) || QChar::isMark(p[to]) || p[to] == 0x200C || p[to] == 0x200D))
                    --to;
            }
        }
        const QStringView part = sText.mid(from, to - from);
        qint64 s = 0;
        if (!(bWord && fSum(part, s)))
            s = fFixe(part);
        sum += s;
        from = to;
    }
    if (from < n)
        sum = qint64(double(sum) / double(from) * double(n));
    return int(qMin<qint64>((sum + 32) >> 6, std::numeric_limits<int>::max()));
}

bool objTextWidt::fSum(QStringView sText, qint64& rSum)
{
    const qsizetype n = sText.size();
    // One script at most (Qt shapes a run of one script at a time; common characters take the
    // script of the letters around them), and only characters known to be safe. On the way, the
    // words with their blanks after them: where each starts, its hash, whether it has a letter
    // of a script.
    constexpr unsigned char common = QChar::Script_Common + 1;
    unsigned char line = common;
    const char16_t* p = sText.utf16();
    mWords.clear();
    for (qsizetype i = 0; i < n;) {
        const qsizetype from = i;
        quint32 h = kHashBase;
        bool has = false;
        for (; i < n && p[i] != u' '; ++i) {
            const char16_t u = p[i];
            if (u >= kSafeSize)
                return false;
            unsigned char sc = mChar[u];
            if (sc == 0)
                sc = fChar(u);
            if (sc == kUnsafe)
                return false;
            h = (h ^ u) * kHashStep;
            if (sc == common)
                continue;
            has = true;
            if (line == common)
                line = sc;
            else if (sc != line)
                return false;
        }
        for (; i < n && p[i] == u' '; ++i)
            h = (h ^ u' ') * kHashStep;
        mWords.push_back({quint32(from), h, has});
    }
    // A word of common characters only (digits, dashes) is measured with its neighbour: alone it
    // would be shaped as no script, in the line as the line's. A part of several words hashes
    // their hashes.
    qint64 sum = 0;
    const size_t words = mWords.size();
    size_t seg = 0;
    quint32 segHash = mWords[0].hash;
    bool segHas = mWords[0].has;
    for (size_t k = 1; k < words; ++k) {
        const objLineWord& w = mWords[k];
        if (line == common || (segHas && w.has)) {
            const qsizetype from = mWords[seg].from;
            sum += fWord(sText.mid(from, qsizetype(w.from) - from), segHash);
            seg = k;
            segHash = w.hash;
            segHas = w.has;
        } else {
            segHash = (segHash ^ w.hash) * kHashStep + 0x9E3779B9u;
            segHas = segHas || w.has;
        }
    }
    sum += fWord(sText.mid(mWords[seg].from), segHash);
    rSum = sum;
    return true;
}

// ---------------------------------------------------------------- encoding and lines

void objFileRead::fFileEncoding(const QByteArray& bytes)
{
    // A byte-order mark decides, then valid UTF-8 that needs more than ASCII; anything else is in a
    // legacy code page (a Windows-1252 file that happens to hold 0xC3 0xA9 pairs is rare enough).
    gFileEnco = !(bytes.startsWith("\xEF\xBB\xBF") || fFileWide(bytes) || fUtf8Multi(bytes));
    gFileCode = gFileEnco ? fFileCodePage(bytes) : QString();
}

QStringList objFileRead::fFileText(const QByteArray& bytes)
{
    fFileEncoding(bytes);
    return fFileSplit(fFileDecode(bytes, gFileCode));
}

QStringList objFileRead::fFileLines(const QString& sFile) const
{
    QFile f(sFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return fFileSplit(fFileDecode(f.readAll(), gFileCode));
}

void objFileRead::fFileReadRese()
{
    gFileErro.clear();
    gFileErroRows.clear();
    gSrtxGrid = 0;
    gSrtxStop.clear();
    gWarn = false;
    gSrtxHalt = false;
    gSrtxHaltLine = 0;
    // Each file is checked on its own: its first order check never compares with the file before.
    iPrev = 0;
    fFileTextMaxi(-1, 0, 0, 0, 0, 0);
    // A tag left open by another file must not leak into this one.
    bB = bI = bU = false;
}

void objFileRead::fFileErroAdd(const QString& sEntry, int iGrid)
{
    gFileErro += sEntry;
    for (const QChar c : sEntry)
        if (c == u'|')
            gFileErroRows << iGrid;
}

int objFileRead::fFileSize(QString sFile)
{
    QFile f(sFile);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(fFileSplit(fFileDecode(f.readAll(), gFileCode)).size());
}

QString objFileRead::fGridTextClean(QString sText)
{
    sText = sText.trimmed();
    if (sText.contains(u'<'))
        for (const char* tag : {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>"})
            sText.remove(QLatin1String(tag));
    return sText;
}

QString objFileRead::fFileLineForm(QString sLine)
{
    sLine = sLine.trimmed();
    // Most lines hold none of what the passes below look for: one look at each character first.
    bool pass = false;
    bool anyTag = false;
    for (qsizetype i = 0; i < sLine.size() && !pass; ++i) {
        switch (sLine.at(i).unicode()) {
        case u'\t': case u'(': case u')': case u'[': case u']': case u'{': case u'}':
            pass = true;
            break;
        case u'>':
            // Only ">>" is replaced; a closing tag's ">" alone asks for no pass.
            pass = i + 1 < sLine.size() && sLine.at(i + 1) == u'>';
            break;
        case u'<':
            anyTag = true;
            pass = pass || (i + 1 < sLine.size() && sLine.at(i + 1) == u'<');
            break;
        case u' ':
            pass = i + 1 < sLine.size() && sLine.at(i + 1) == u' ';
            break;
        default:
            break;
        }
    }
    if (pass) {
        anyTag = true;
        sLine.replace(u'\t', u' ');
        static const char* const pairs[][2] = {{"  ", " "}, {"( ", "("}, {" )", ")"}, {"[ ", "["}, {" ]", "]"},
                                               {"{ ", "{"}, {" }", "}"}, {"<<", "<"}, {">>", ">"}};
        for (const auto& p : pairs)
            sLine.replace(QLatin1String(p[0]), QLatin1String(p[1]));
    }

    struct Tag {
        const char* open;
        const char* close;
        bool& flag;
    };
    Tag tags[3] = {{"<b>", "</b>", bB}, {"<i>", "</i>", bI}, {"<u>", "</u>", bU}};
    bool changed = false;
    for (Tag& t : tags) {
        if (!anyTag)
            break;
        const QLatin1String open(t.open), close(t.close);
        if (sLine.contains(open) && !sLine.contains(close)) {
            sLine += close;
            changed = true;
            t.flag = true;
        }
        if (sLine.contains(close) && !sLine.contains(open)) {
            sLine = open + sLine;
            changed = true;
            t.flag = false;
        }
    }
    if (!changed)
        for (Tag& t : tags)
            if (t.flag)
                sLine = QLatin1String(t.open) + sLine + QLatin1String(t.close);
    return sLine;
}

bool objFileRead::fFileTextMaxi(int iGrid, int iLeng, int iChar, int iRows, int iLine, int iC, bool bProb)
{
    if (iGrid < 0) {
        for (int i = 0; i < 9; ++i)
            gFileMaxiGrid[i] = gFileMaxiLeng[i] = gFileMaxiChar[i] = gFileMaxiRows[i] = gFileMaxiLine[i] =
                gFileMaxiColo[i] = 0;
        for (int& c : gFileMaxiColu)
            c = 0;
        return false;
    }
    iLeng = int(iLeng / 1.1);
    if (bProb && iLeng > fFileWidt()) {
        fFileErroAdd("|" + QString::number(iLine) + " - Line is too wide", iRows);
        gWarn = true;
    }
    if (iC >= 3 && iC <= 6)
        gFileMaxiColu[iC - 3] = qMax(gFileMaxiColu[iC - 3], iGrid);
    for (int i = 0; i < 9; ++i) {
        if (gFileMaxiLeng[i] == iLeng)
            break;
        if (gFileMaxiLeng[i] < iLeng) {
            for (int j = 8; j > i; --j) {
                gFileMaxiGrid[j] = gFileMaxiGrid[j - 1];
                gFileMaxiLeng[j] = gFileMaxiLeng[j - 1];
                gFileMaxiChar[j] = gFileMaxiChar[j - 1];
                gFileMaxiRows[j] = gFileMaxiRows[j - 1];
                gFileMaxiLine[j] = gFileMaxiLine[j - 1];
                gFileMaxiColo[j] = gFileMaxiColo[j - 1];
            }
            gFileMaxiGrid[i] = iGrid;
            gFileMaxiLeng[i] = iLeng;
            gFileMaxiChar[i] = iChar;
            gFileMaxiRows[i] = iRows;
            gFileMaxiLine[i] = iLine;
            gFileMaxiColo[i] = iC;
            break;
        }
    }
    return false;
}


// ---------------------------------------------------------------- plain-text files

QList<QStringList> objFileRead::fFileReadRows(const QStringList& lLines, int& iCols, const fStep& pStep)
{
    objTextWidt fmGrid(gGridFont);
    objTextWidt fmRows(gRowsFont);
    iCols = 0;
    const int n = int(lLines.size());
    QList<QStringList> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        const int row = i + 1;
        if (pStep)
            pStep(row);
        const QStringList parts = lLines.at(i).trimmed().split(u'\\');
        QStringList cell(7, QString());
        const int k = int(qMin<qsizetype>(parts.size(), 4));
        for (int j = 0; j < k; ++j) {
            cell[3 + j] = fFileLineForm(parts.at(j));
            const QString clean = fGridTextClean(parts.at(j));
            fFileTextMaxi(fmGrid.fWidt(cell[3 + j]), fmRows.fWidt(clean),
                          int(clean.size()), row, row, 3 + j);
        }
        rows << cell;
        iCols = qMax(iCols, k);
    }
    return rows;
}

// ---------------------------------------------------------------- SubRip files

QList<QStringList> objFileRead::fFileReadSrtxRows(const QStringList& lLines, int& iCols, const fStep& pStep)
{
    objTextWidt fmGrid(gGridFont);
    objTextWidt fmRows(gRowsFont);
    QList<QStringList> rows;
    int stage = 1;
    int numb = 0;
    iCols = 0;
    // The block being read: its number line text (empty when none is pending) and its seven cells.
    QString pendNumb;
    QStringList pend(7, QString());

    auto store = [&] {
        const int r = int(rows.size()) + 1;
        for (int k = 1; k <= 4; ++k) {
            const QString& text = pend.at(2 + k);
            const QString clean = fGridTextClean(text);
            fFileTextMaxi(fmGrid.fWidt(text), fmRows.fWidt(clean), int(clean.size()), r,
                          numb, 2 + k);
        }
        rows << pend;
        pendNumb.clear();
        pend = QStringList(7, QString());
    };

    const int total = int(lLines.size());
    for (int i = 0; i < total && !gSrtxHalt; ++i) {
        const int n = i + 1;
        gSrtxHaltLine = n;
        if (pStep)
            pStep(n);
        if (stage == 1 && !pendNumb.isEmpty())
            store();
        // The pending block, or at a number line the block it would start, goes after the stored ones.
        gSrtxGrid = int(rows.size()) + 1;
        const QString line = lLines.at(i).trimmed();
        switch (stage) {
        case 1: {
            const int r = fFileSrtxVeriNumb(n, line, numb);
            if (r < 0) {
                gSrtxHalt = true;
                break;
            }
            numb = r;
            pendNumb = line;
            stage = 2;
            break;
        }
        case 2: {
            if (!fFileSrtxVeriHour(n, line, numb)) {
                gSrtxHalt = true;
                break;
            }
            // The times on either side of the one separator where it belongs; any other line is
            // cut at each separator.
            const QLatin1String sep(" --> ");
            if (line.size() == 29 && line.indexOf(sep) == 12 && line.indexOf(sep, 17) < 0) {
                pend[1] = line.left(12);
                pend[2] = line.mid(17);
            } else {
                const QStringList times = line.split(sep);
                pend[1] = times.value(0);
                pend[2] = times.value(1);
            }
            stage = 3;
            break;
        }
        case 7:
            if (fFileSrtxVeriBlan(n, line, numb))
                stage = 1;
            else
                gSrtxHalt = true;
            break;
        default: {
            const int k = stage - 2;
            if (line.isEmpty()) {
                pend[2 + k] = QString();
                stage = 1;
            } else {
                pend[2 + k] = fFileLineForm(line);
                fFileSrtxVeriText(n, pend.at(2 + k), numb);
                iCols = qMax(iCols, k);
                ++stage;
            }
            break;
        }
        }
    }
    if (!gSrtxHalt)
        gSrtxHaltLine = 0;
    if (!pendNumb.isEmpty()) {
        const QString stop = pend.at(2);
        store();
        gSrtxStop = stop;
    }
    return rows;
}

// ---------------------------------------------------------------- what the file info window lists

void objFileRead::fFileMaxiMeas(const QFont& mFont, const std::function<QString(int, int)>& pCell)
{
    const QFontMetrics fm(mFont);
    objTextWidt widt(mFont);
    for (int p = 0; p < 9; ++p) {
        const QString t = fGridTextClean(pCell(gFileMaxiRows[p], gFileMaxiColo[p]));
        // A line too long for Qt's measure is measured as the reading measured it.
        const int w = t.size() > objTextWidt::kWholMost ? widt.fWidt(t) : fm.horizontalAdvance(t);
        gFileMaxiLeng[p] = int(w / 1.1);
    }
}

QStringList objFileRead::fFileInfoWide() const
{
    auto widest = [this](int i) {
        return QString("%1 - %2   (%3 pix)   (%4 c.)")
            .arg(gFileMaxiRows[i])
            .arg(gFileMaxiColo[i] - 2)
            .arg(gFileMaxiLeng[i])
            .arg(gFileMaxiChar[i]);
    };
    // No line with anything to show (a file of empty titles, or none): no widest line at all.
    if (gFileMaxiColo[0] < 3)
        return {};
    QStringList list{widest(0)};
    for (int i = 1; i < 9; ++i) {
        // Empty entries are left out, and of two lines of one title only the first is listed.
        if (gFileMaxiLine[i] <= 0 || gFileMaxiLine[i] == gFileMaxiLine[i - 1])
            continue;
        list << widest(i);
    }
    return list;
}

QStringList objFileRead::fFileInfoProb() const
{
    QStringList list = gFileErro.split(u'|');
    list.removeFirst();
    return list;
}

int objFileRead::fFileInfoProbRow(int k) const
{
    if (k >= 0 && k < gFileErroRows.size())
        return gFileErroRows.at(k);
    // An entry that came without its row (every reading gives each one its row): the number it
    // starts with.
    return fFileInfoProb().value(k).section(u' ', 0, 0).toInt();
}

// ---------------------------------------------------------------- SubRip checks

int objFileRead::fFileSrtxVeriNumb(int iRows, QString sText, int iLine)
{
    // A number line that ends the reading starts no block: it is about the title before it (the
    // start row when there is none).
    const int before = qMax(0, gSrtxGrid - 1);
    if (sText.isEmpty()) {
        fFileErroAdd(fSrtxStop(iLine, iRows, QStringLiteral(u"Title number \u00b7 unexpected empty line")),
                     before);
        return -1;
    }
    if (!sText.at(0).isDigit()) {
        fFileErroAdd(fSrtxStop(iLine, iRows, QStringLiteral(u"Title number \u00b7 expected: %1").arg(iLine)),
                     before);
        return -1;
    }
    // Any decimal digits count (a number in another script reads as its value); a line that is not
    // all digits, or a number too large to count with, reads as 0.
    qint64 v = 0;
    for (const QChar c : sText) {
        const int d = c.digitValue();
        if (!c.isDigit() || d < 0 || d > 9) {
            v = 0;
            break;
        }
        v = v * 10 + d;
        if (v > std::numeric_limits<int>::max()) {
            v = 0;
            break;
        }
    }
    const int read = int(v);
    // Wide enough that the number after the largest one read does not overflow.
    const qint64 expe = iLine == 0 ? read : qint64(iLine) + 1;
    if (read == expe)
        return read;
    fFileErroAdd(
        fSrtxEntr(expe, iRows, QStringLiteral(u"Title number \u00b7 read: %1, expected: %2").arg(read).arg(expe)),
        gSrtxGrid);
    gWarn = true;
    return read;
}

bool objFileRead::fFileSrtxVeriHour(int iRows, QString sText, int iLine)
{
    if (iLine == 1)
        iPrev = 0;
    if (sText.isEmpty()) {
        fFileErroAdd(fSrtxStop(iLine, iRows, QStringLiteral(u"Timecode \u00b7 unexpected empty line")), gSrtxGrid);
        return false;
    }
    if (sText.size() != 29) {
        fFileErroAdd(fSrtxStop(iLine, iRows, QStringLiteral(u"Timecode \u00b7 wrong length (should be 29 char.)")),
                     gSrtxGrid);
        return false;
    }
    auto digits = [&sText](std::initializer_list<int> pos) {
        for (int p : pos)
            if (!sText.at(p).isDigit())
                return false;
        return true;
    };
    auto chars = [&sText](std::initializer_list<int> pos, char16_t c) {
        for (int p : pos)
            if (sText.at(p) != QChar(c))
                return false;
        return true;
    };
    const char16_t* fail = nullptr;
    if (!digits({0, 1, 17, 18}))
        fail = u"wrong hours format";
    else if (!chars({2, 19}, u':'))
        fail = u"wrong separator, expected ':'";
    else if (!digits({3, 4, 20, 21}))
        fail = u"wrong minutes format";
    else if (!chars({5, 22}, u':'))
        fail = u"wrong separator, expected ':'";
    else if (!digits({6, 7, 23, 24}))
        fail = u"wrong seconds format";
    else if (!chars({8, 25}, u','))
        fail = u"wrong separator, expected ','";
    else if (!digits({9, 10, 11, 26, 27, 28}))
        fail = u"wrong milliseconds format";
    else if (QStringView(sText).mid(12, 5) != u" --> ")
        fail = u"wrong 'time in' - 'time out' separator, expected ' --> '";
    if (fail) {
        fFileErroAdd(fSrtxEntr(iLine, iRows, QStringLiteral(u"Timecode \u00b7 ") + QString::fromUtf16(fail)),
                     gSrtxGrid);
        gWarn = true;
        return true;
    }
    // The timer's clock runs from 00:00:00,000 to 23:59:59,999: a time with a field past its range
    // (minutes 75, the end row's 99:99:99,999) reads, but the clock never reaches it, so the show
    // goes by its title without showing it.
    auto field = [&sText](int p) { return sText.at(p).digitValue() * 10 + sText.at(p + 1).digitValue(); };
    const char16_t* range = nullptr;
    if (field(0) > 23 || field(17) > 23)
        range = u"hours out of range (00 to 23)";
    else if (field(3) > 59 || field(20) > 59)
        range = u"minutes out of range (00 to 59)";
    else if (field(6) > 59 || field(23) > 59)
        range = u"seconds out of range (00 to 59)";
    if (range) {
        fFileErroAdd(fSrtxEntr(iLine, iRows, QStringLiteral(u"Timecode \u00b7 ") + QString::fromUtf16(range)),
                     gSrtxGrid);
        gWarn = true;
    }
    const int in = fSrtxTime(sText, 0);
    const int out = fSrtxTime(sText, 17);
    if (in >= out) {
        fFileErroAdd(fSrtxEntr(iLine, iRows, QStringLiteral(u"Timecode \u00b7 time in >= time out")), gSrtxGrid);
        gWarn = true;
    } else if (in < iPrev) {
        fFileErroAdd(fSrtxEntr(iLine, iRows, QStringLiteral(u"Timecode \u00b7 time in < previous time out")),
                     gSrtxGrid);
        gWarn = true;
    } else {
        iPrev = out;
    }
    return true;
}

bool objFileRead::fFileSrtxVeriText(int iRows, QString sText, int iLine)
{
    const qsizetype n = sText.size();
    if (n >= 100) {
        fFileErroAdd(fSrtxEntr(iLine, iRows, QStringLiteral(u"Text line \u00b7 line length > 99 char.")),
                     gSrtxGrid);
        gWarn = true;
        return false;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype at = i;
        char32_t u = sText.at(i).unicode();
        // Printable ASCII, most of any line, is neither a control nor unassigned.
        if (u >= 0x20 && u < 0x7F)
            continue;
        if (QChar::isHighSurrogate(u) && i + 1 < n && sText.at(i + 1).isLowSurrogate()) {
            u = QChar::surrogateToUcs4(sText.at(i), sText.at(i + 1));
            ++i;
        }
        const QChar::Category cat = QChar::category(u);
        if (cat == QChar::Other_Control || cat == QChar::Other_NotAssigned) {
            fFileErroAdd(fSrtxEntr(iLine, iRows,
                                   QStringLiteral(u"Text line \u00b7 non-printable character (at %1)").arg(at + 1)),
                         gSrtxGrid);
            gWarn = true;
            return false;
        }
    }
    return true;
}

bool objFileRead::fFileSrtxVeriBlan(int iRows, QString sText, int iLine)
{
    if (sText.isEmpty())
        return true;
    fFileErroAdd(fSrtxStop(iLine, iRows, QStringLiteral("Line break not found, empty line expected")), gSrtxGrid);
    return false;
}
