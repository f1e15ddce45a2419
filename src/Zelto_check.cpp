// zelto-check's work: one file through the program's own reading, its report in text and JSON, and
// the repaired SubRip copy (see Zelto_check.h).

#include "Zelto_check.h"

#include "Zelto_path.h"
#include "Zelto_read.h"
#include "Zelto_save.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QRegularExpression>

// ---------------------------------------------------------------- the settings a file is read with

namespace {

// Applies the font settings of one settings file; a file that cannot be opened changes nothing.
void fCheckSetsRead(objCheckSets& s, const QString& sPath, const QString& sSyst)
{
    QFile f;
    if (sPath.isEmpty() || !fPathOpenRead(f, sPath, nullptr, QIODevice::ReadOnly | QIODevice::Text))
        return;
    while (!f.atEnd()) {
        QString key, value;
        if (!fConfLine(QString::fromUtf8(f.readLine()), key, value))
            continue;
        if (key == "GridFontFami") {
            s.grid.setFamily(value == "?" ? sSyst : value);
        } else if (key == "GridFontSize") {
            const int n = value.toInt();
            if (n > 0)
                s.grid.setPointSize(n);
        } else if (key.size() > 4 && key.startsWith("Row") && key.at(3) >= '0' && key.at(3) <= '4') {
            fConfFont(s.rows[key.at(3).unicode() - '0'], key.mid(4), value, sSyst);
        }
    }
}

} // namespace

objCheckSets fCheckSets(const QString& sFile, const QString& sHome, int iWidt)
{
    objCheckSets s;
    s.widt = iWidt;
    const QString syst = QGuiApplication::font().family();
    for (QFont& f : s.rows) {
        f = QFont(syst, 22);
        f.setWeight(QFont::Normal);
        f.setItalic(false);
    }
    s.grid = QFont(syst, 9);
    s.grid.setWeight(QFont::Normal);
    s.grid.setItalic(false);
    fCheckSetsRead(s, QStringLiteral(":/Help/Zelto_Default.cfg"), syst);
    // Only files count, as in the program: a pipe by the name of a settings file would never end
    // its reading.
    if (fPathStat(sHome + "zelto.cfg").isFile) {
        fCheckSetsRead(s, sHome + "zelto.cfg", syst);
        s.conf = 1;
    }
    const QString own = fConfPathFile(QFileInfo(sFile).absoluteFilePath());
    if (!own.isEmpty() && fPathStat(own).isFile) {
        fCheckSetsRead(s, own, syst);
        s.conf = 2;
    }
    return s;
}

// ---------------------------------------------------------------- one file

objCheck fCheckBytes(const QString& sFile, const QByteArray& bytes, const objCheckSets& sets)
{
    objCheck c;
    c.file = sFile;
    c.read = true;
    c.srtx = QFileInfo(sFile).suffix().toLower() == "srt";

    objFileRead r;
    r.gRowsFont = sets.rows[0];
    r.gGridFont = sets.grid;
    r.gFileWidt = sets.widt - 2;
    c.text = r.fFileText(bytes);
    r.fFileReadRese();
    int cols = 0;
    const QList<QStringList> rows = c.srtx ? r.fFileReadSrtxRows(c.text, cols) : r.fFileReadRows(c.text, cols);
    // With the built-in or the general settings, the program measures the widest lines again in
    // the largest of the display fonts once the file is read.
    if (sets.conf <= 1) {
        QFont meas = r.gRowsFont;
        for (const QFont& f : sets.rows)
            if (f.pointSize() > meas.pointSize())
                meas = f;
        r.fFileMaxiMeas(meas, [&rows](int row, int col) {
            return row >= 1 && row <= rows.size() ? rows.at(row - 1).value(col) : QString();
        });
    }
    c.enco = r.gFileEnco ? "ANSI (" + r.gFileCode + ")" : QStringLiteral("UTF8");
    c.titl = int(rows.size());
    if (c.srtx)
        c.last = r.gSrtxStop;
    c.wide = r.fFileInfoWide();
    c.prob = r.fFileInfoProb();
    c.halt = c.srtx && r.gSrtxHalt;
    c.haltLine = c.halt ? r.gSrtxHaltLine : 0;
    c.lines = int(c.text.size());
    return c;
}

objCheck fCheckFile(const QString& sFile, const QString& sHome, int iWidt)
{
    objCheck c;
    c.file = sFile;
    const objPathStat fi = fPathStat(sFile);
    // A folder opens on some systems but holds no lines: it is not a file to read.
    if (fi.isDir) {
        c.erro = QStringLiteral("is a folder");
        return c;
    }
    // A device or a pipe may never end (/dev/zero) or wait for a writer: only files are read.
    if (fi.exists && !fi.isFile) {
        c.erro = QStringLiteral("is not a regular file");
        return c;
    }
    QFile f;
    if (!fPathOpenRead(f, sFile, &c.erro))
        return c;
    QByteArray bytes;
    if (!fFileBytes(f, bytes, c.erro))
        return c;
    return fCheckBytes(sFile, bytes, fCheckSets(sFile, sHome, iWidt));
}

int fCheckStat(const objCheck& c)
{
    if (!c.read)
        return 2;
    return c.prob.isEmpty() ? 0 : 1;
}

QString fCheckText(const objCheck& c)
{
    QString t = fPathShow(c.file) + "\n";
    if (!c.read)
        return t + "  not readable: " + c.erro + "\n";
    t += "  encoding: " + c.enco + "\n";
    t += QString("  titles read: %1\n").arg(c.titl);
    if (c.srtx)
        t += "  last time out: " + (c.last.isEmpty() ? QStringLiteral("-") : c.last) + "\n";
    t += c.wide.isEmpty() ? QStringLiteral("  widest lines: -\n") : QStringLiteral("  widest lines:\n");
    for (const QString& s : c.wide)
        t += "    " + s + "\n";
    if (c.halt)
        t += QString("  stopped at file line %1 of %2, after %3 titles\n").arg(c.haltLine).arg(c.lines).arg(c.titl);
    else
        t += QString("  read whole: %1 lines\n").arg(c.lines);
    t += QString("  problems: %1\n").arg(c.prob.size());
    for (const QString& s : c.prob)
        t += "    " + s + "\n";
    return t;
}

QJsonObject fCheckJson(const objCheck& c)
{
    QJsonObject o;
    o["file"] = fPathShow(c.file);
    o["readable"] = c.read;
    if (!c.read) {
        o["error"] = c.erro;
        return o;
    }
    o["subrip"] = c.srtx;
    o["encoding"] = c.enco;
    o["titles"] = c.titl;
    if (c.srtx)
        o["lastTimeOut"] = c.last;
    o["widest"] = QJsonArray::fromStringList(c.wide);
    o["problems"] = QJsonArray::fromStringList(c.prob);
    o["lines"] = c.lines;
    o["stopped"] = c.halt;
    if (c.halt)
        o["stoppedAtLine"] = c.haltLine;
    return o;
}

// ---------------------------------------------------------------- repair

namespace {

// Empty, or only spaces and invisible format characters (zero-width space, byte-order mark).
bool fBlanLike(const QString& s)
{
    for (const QChar ch : s)
        if (!ch.isSpace() && ch.category() != QChar::Other_Format)
            return false;
    return true;
}

bool fDigi(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar ch : s)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

// A timecode line in any of the forms seen: hours or milliseconds left out, short fields, "."
// before the milliseconds, anything after the time out (positions). Milliseconds count as a
// number of milliseconds, so "1,5" is 1 s 5 ms.
const QRegularExpression& fTimeExpr()
{
    static const QRegularExpression e(QStringLiteral(
        "^(?:(\\d{1,2}):)?(\\d{1,2}):(\\d{1,2})(?:[,.](\\d{1,3}))?\\s*-->\\s*"
        "(?:(\\d{1,2}):)?(\\d{1,2}):(\\d{1,2})(?:[,.](\\d{1,3}))?(?:\\s.*)?$"));
    return e;
}

QString fTimeForm(const QRegularExpressionMatch& m, int from, qint64& ms)
{
    const int h = m.captured(from).toInt();
    const int mi = m.captured(from + 1).toInt();
    const int s = m.captured(from + 2).toInt();
    const int x = m.captured(from + 3).toInt();
    ms = ((qint64(h) * 60 + mi) * 60 + s) * 1000 + x;
    return QString("%1:%2:%3,%4")
        .arg(h, 2, 10, QChar('0'))
        .arg(mi, 2, 10, QChar('0'))
        .arg(s, 2, 10, QChar('0'))
        .arg(x, 3, 10, QChar('0'));
}

} // namespace

objRepair fCheckRepair(const QStringList& lLines)
{
    objRepair r;
    struct objBlock {
        QString time;
        QStringList text;
    };
    QList<objBlock> blocks;
    bool inText = false;
    const int n = int(lLines.size());
    auto isTime = [&](int i) { return i < n && fTimeExpr().match(lLines.at(i).trimmed()).hasMatch(); };
    qint64 prevOut = 0;
    for (int i = 0; i < n; ++i) {
        const QString l = lLines.at(i).trimmed();
        if (fBlanLike(l)) {
            inText = false;
            continue;
        }
        int at = -1;
        if (isTime(i))
            at = i;
        else if (fDigi(l) && isTime(i + 1))
            at = i + 1;
        if (at < 0) {
            // Text after a blank line inside a title, or before any timecode: which title it
            // belongs to would be a guess.
            if (!inText) {
                r.why = QString("file line %1: text where a timecode must be").arg(i + 1);
                return r;
            }
            if (blocks.last().text.size() == 4) {
                r.why = QString("file line %1: a fifth text line in one title").arg(i + 1);
                return r;
            }
            blocks.last().text << l;
            continue;
        }
        const auto m = fTimeExpr().match(lLines.at(at).trimmed());
        qint64 in = 0;
        qint64 out = 0;
        const QString sIn = fTimeForm(m, 1, in);
        const QString sOut = fTimeForm(m, 5, out);
        if (out <= in) {
            r.why = QString("file line %1: time out not after its time in").arg(at + 1);
            return r;
        }
        if (in < prevOut) {
            r.why = QString("file line %1: time in before the previous time out").arg(at + 1);
            return r;
        }
        prevOut = out;
        blocks << objBlock{sIn + " --> " + sOut, {}};
        inText = true;
        i = at;
    }
    if (blocks.isEmpty()) {
        r.why = QStringLiteral("no timecode: not a SubRip file");
        return r;
    }
    QString t;
    for (int k = 0; k < blocks.size(); ++k) {
        t += QString::number(k + 1) + "\n" + blocks.at(k).time + "\n";
        for (const QString& s : blocks.at(k).text)
            t += s + "\n";
        t += "\n";
    }
    r.ok = true;
    r.titl = int(blocks.size());
    r.bytes = t.toUtf8();
    return r;
}

int fCheckRepairFile(const QString& sFile, const QString& sOut, bool bForce, const QString& sHome, int iWidt,
                     QString& sSaid)
{
    // Names as the operator reads them.
    const QString sFileShow = fPathShow(sFile);
    const QString sOutShow = fPathShow(sOut);
    const objCheck orig = fCheckFile(sFile, sHome, iWidt);
    if (!orig.read) {
        sSaid = sFileShow + ": not readable: " + orig.erro;
        return 2;
    }
    const objPathStat fo = fPathStat(sOut);
    // A link is never written through, not even with --force: a dangling one would make the file
    // it names, anywhere, and one to a file would write over that file under another name.
    if (fo.isLink) {
        sSaid = sOutShow + ": is a symbolic link; nothing written";
        return 2;
    }
    const objPathStat fi = fPathStat(sFile);
    const bool same = fo.exists && fi.exists && fo.dev == fi.dev && fo.ino == fi.ino;
    if (!bForce && fo.exists) {
        sSaid = sOutShow + (same ? ": is the input file" : ": exists") + "; nothing written (--force writes over it)";
        return 2;
    }
    if (fo.isDir) {
        sSaid = sOutShow + ": is a folder; nothing written";
        return 2;
    }
    if (!orig.srtx) {
        sSaid = sFileShow + ": not a SubRip file (.srt); nothing written";
        return 1;
    }
    const objRepair rep = fCheckRepair(orig.text);
    if (!rep.ok) {
        sSaid = sFileShow + ": cannot be repaired without guessing: " + rep.why + "; nothing written";
        return 1;
    }
    // The copy must read whole with no entry, with the settings it will be read with, before it
    // is written.
    const objCheck back = fCheckBytes(sOut, rep.bytes, fCheckSets(sOut, sHome, iWidt));
    if (!back.prob.isEmpty() || back.halt) {
        // The first few say what is left; the count says how much.
        sSaid = QString("%1: the repaired copy would still have %2 problem entries: ").arg(sFileShow).arg(back.prob.size())
                + back.prob.mid(0, 3).join(" | ") + (back.prob.size() > 3 ? " | ..." : "") + "; nothing written";
        return 1;
    }
    // Without --force the check above is not enough: a file may appear at sOut while the copy is
    // made, and it must stay as it is.
    QString erro;
    bool there = false;
    if (!(bForce ? fSaveFile(sOut, rep.bytes, &erro) : fSaveFileNew(sOut, rep.bytes, &erro, &there))) {
        sSaid = sOutShow + (there ? QStringLiteral(": exists; nothing written (--force writes over it)")
                                  : ": cannot be written: " + erro);
        return 2;
    }
    sSaid = QString("%1: %2 titles written to %3").arg(sFileShow).arg(rep.titl).arg(sOutShow);
    return 0;
}
