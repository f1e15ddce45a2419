// The checker's repair of a SubRip file: the bytes are written as in.srt in a private folder and
// repaired into out.srt beside it. A copy that is written reads back whole with no problem entry,
// holds the titles the repair said it wrote, and repaired again stays byte for byte the same; a
// repair that is refused writes nothing; and nothing but the copy appears anywhere the run can see.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "Zelto_check.h"
#include "fuzz_support.h"

namespace {

QString sHome; // the settings folder the checker is told about (empty: built-in settings)
QStringList lHome; // what the home folder held, all the way down, before the first input
QStringList lCwd;  // what the starting folder held before the first input

void fail(const char* what, const QString& more = QString())
{
    std::fprintf(stderr, "%s %s\n", what, qPrintable(more));
    std::abort();
}

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList tree(const QString& dir)
{
    QStringList l;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        l << it.next();
    l.sort();
    return l;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zf::init(argc, argv);
    sHome = QDir::homePath() + "/.zelto/";
    lHome = tree(QDir::homePath());
    lCwd = entries(QDir::currentPath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString dir = zf::workDir();
    const QString in = zf::write("in.srt", data, size);
    const QString out = dir + "/out.srt";
    QFile::remove(out);

    QString said;
    const int code = fCheckRepairFile(in, out, false, sHome, 1920, said);
    const bool there = QFileInfo::exists(out);
    if (code < 0 || code > 2)
        fail("exit status out of 0 ... 2:", QString::number(code));
    // The input was just written and out.srt is gone: neither can be why the repair stopped.
    if (code == 2)
        fail("a readable file beside a free name was not repaired or refused:", said);
    if (code == 1 && there)
        fail("a refused repair wrote a copy:", said);
    if (code == 0) {
        if (!there)
            fail("a repair said it wrote a copy that is not there:", said);
        const objCheck back = fCheckFile(out, sHome, 1920);
        if (!back.read || !back.srtx || back.halt || !back.prob.isEmpty())
            fail("the repaired copy does not read back clean:", said + "\n" + back.prob.join("\n") + back.erro);
        const objRepair first = fCheckRepair(fCheckFile(in, sHome, 1920).text);
        if (!first.ok || back.titl != first.titl || !said.contains(QString(" %1 titles ").arg(first.titl)))
            fail("the copy does not hold the titles the repair said it wrote:",
                 said + QString(" (%1 read back)").arg(back.titl));
        QFile f(out);
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != first.bytes)
            fail("the copy on disk is not the repaired text:", said);
        const objRepair again = fCheckRepair(back.text);
        if (!again.ok || again.bytes != first.bytes)
            fail("a repaired copy changes when repaired again:", again.why);
    }

    // Only the input and the copy in the private folder; the settings folder and the folder the
    // fuzzer started in hold what they held.
    QStringList want{"in.srt"};
    if (code == 0)
        want << "out.srt";
    if (entries(dir) != want)
        fail("the private folder holds more than the input and the copy:", entries(dir).join(' '));
    if (tree(QDir::homePath()) != lHome)
        fail("something was written in the home folder:", tree(QDir::homePath()).join(' '));
    if (entries(QDir::currentPath()) != lCwd)
        fail("something was written in the starting folder:", entries(QDir::currentPath()).join(' '));
    return 0;
}
