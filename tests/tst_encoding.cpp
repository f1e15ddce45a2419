// The encoding of title files: byte-order marks, UTF-8, legacy code pages found by the detector and
// read with Qt's converters, Windows-1252 for Western text, and the encoding line of the file info.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTableWidget>

#include "zelto_test.h"

namespace {

// Every text cell of the title rows (the line columns), in order.
QString gridText(winMain* w)
{
    QStringList out;
    for (int r = 1; r < w->gRowsMaxi; ++r)
        for (int c = 3; c <= 6; ++c)
            out << w->fGridCell(r, c);
    return out.join(u'\n');
}

// The characters past ASCII of a text, sorted: the letters a reading got right or wrong, whatever
// the line cleaning did to spaces and tags.
QString beyondAscii(const QString& s)
{
    QString out;
    for (QChar ch : s)
        if (ch.unicode() >= 0x80 && ch != QChar(0xFEFF))
            out += ch;
    std::sort(out.begin(), out.end());
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text as iconv gives it: a converter that is not Qt's.
QString iconv(const QString& path, const QString& code)
{
    QProcess p;
    p.start("iconv", {"-f", code, "-t", "UTF-8", path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A text where no reading should have left control or replacement characters.
bool garbled(const QString& s)
{
    for (QChar ch : s)
        if (ch == QChar(0xFFFD) || (ch.category() == QChar::Other_Control && ch != u'\t' && ch != u'\n'))
            return true;
    return false;
}

QByteArray encode(const char* code, const QString& text)
{
    QStringEncoder enc(code);
    return enc.encode(text);
}

QByteArray latin1(const char* utf8)
{
    return QString::fromUtf8(utf8).toLatin1();
}

} // namespace

class TestEncoding : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { zt::prepareApp(); }

    // Peer files whose source names their code page: the grid holds the letters iconv reads.
    void peerCodePages_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("script");
        QTest::newRow("1250") << "se-auto_detect_windows_1250.srt" << "WINDOWS-1250" << int(QChar::Script_Latin);
        QTest::newRow("1251") << "se-auto_detect_windows_1251.srt" << "WINDOWS-1251" << int(QChar::Script_Cyrillic);
        QTest::newRow("gb2312") << "cdown-gb2312.srt" << "GB2312" << int(QChar::Script_Han);
        // Named GB2312 where it comes from, but it holds traditional characters only GBK has.
        QTest::newRow("gb2312 ascii") << "titlekit-gb2312_ascii.srt" << "GBK" << int(QChar::Script_Han);
        QTest::newRow("iso-8859-1") << "titlekit-iso_8859_1_utf_8.srt" << "ISO-8859-1" << int(QChar::Script_Latin);
        QTest::newRow("windows-1252") << "titlekit-windows_1252_utf_8.srt" << "WINDOWS-1252"
                                      << int(QChar::Script_Latin);
        // Its source names none; the detector says IBM852, which makes "Königstrasse" "K÷nigstrasse".
        // Verified by eye: Königstrasse, Tromsø, São Paulo, naïve.
        QTest::newRow("windows-1252, detector says IBM852") << "jdaren-Avengers_2012_Eng_Subs.srt" << "WINDOWS-1252"
                                                              << int(QChar::Script_Latin);
    }

    void peerCodePages()
    {
        QFETCH(QString, file);
        QFETCH(QString, code);
        QFETCH(int, script);
        const QString path = ZELTO_CORPUS "/peer/" + file;
        const QByteArray bytes = readAll(path);
        QVERIFY2(!bytes.isEmpty(), qPrintable(path));
        const QString want = iconv(path, code);
        QVERIFY2(!want.isEmpty(), "iconv gave nothing");
        auto w = zt::makeMain();
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        zt::load(w.get(), zt::writeFile("peer.srt", bytes));
        QVERIFY(w->gFileEnco);
        const QString got = gridText(w.get());
        QVERIFY2(!garbled(got), qPrintable(got.left(200)));
        QCOMPARE(beyondAscii(got), beyondAscii(want));
        bool seen = false;
        for (QChar ch : got)
            seen = seen || (ch.unicode() >= 0x80 && ch.script() == QChar::Script(script));
        QVERIFY(seen);
    }

    // The same film in Windows-1252 and in UTF-8 gives the same titles.
    void filmInTwoEncodings()
    {
        auto w = zt::makeMain();
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        zt::load(w.get(), zt::writeFile("film.srt", readAll(ZELTO_CORPUS "/subrip/utf-8.srt")));
        QVERIFY(!w->gFileEnco);
        const QString utf8 = gridText(w.get());
        const int rows = w->gRowsMaxi;
        QVERIFY(rows > 1000);
        zt::load(w.get(), zt::writeFile("film.srt", readAll(ZELTO_CORPUS "/subrip/windows-1252.srt")));
        QVERIFY(w->gFileEnco);
        QCOMPARE(w->gFileCode, QString("windows-1252"));
        QCOMPARE(w->gRowsMaxi, rows);
        QCOMPARE(gridText(w.get()), utf8);
    }

    // Short Western texts in Latin-1 bytes are Windows-1252, not a code page of another script.
    void westernTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("French") << QString::fromUtf8("Où étais-tu hier soir ?\nJe ne sais pas, à la gare.\n"
                                                     "Ça suffit, arrête !\nC'était ta sœur ? Non, ma tante.\n")
                                       .replace(QString::fromUtf8("œ"), "oe");
        QTest::newRow("German") << QString::fromUtf8("Können wir morgen früh reden?\nIch weiß es nicht.\n"
                                                     "Das ist mir völlig egal.\nGrüß deine Mutter von mir.\n");
        QTest::newRow("Spanish") << QString::fromUtf8("¿Dónde está mi hermano?\n¡No lo sé, señor!\n"
                                                      "Mañana iremos a la estación.\nNo tengo tiempo ahora.\n");
        QTest::newRow("Portuguese") << QString::fromUtf8("Não sei o que você está dizendo.\nEle já saiu de casa.\n"
                                                         "Amanhã à tarde, então.\nObrigado pela informação.\n");
        QTest::newRow("Italian") << QString::fromUtf8("Perché non me l'hai detto?\nÈ già tardi, andiamo.\n"
                                                      "Così non può continuare.\nSarà una lunga notte.\n");
        QTest::newRow("Swedish") << QString::fromUtf8("Var är du nu?\nJag måste gå hem.\n"
                                                      "Det är för sent för öl.\nVi ses på måndag.\n");
    }

    void westernTexts()
    {
        QFETCH(QString, text);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("west.txt", text.toLatin1()));
        QVERIFY(w->gFileEnco);
        QCOMPARE(w->gFileCode, QString("windows-1252"));
        QStringList rows;
        for (int r = 1; r < w->gRowsMaxi; ++r)
            rows << w->fGridCell(r, 3);
        QCOMPARE(rows, text.split(u'\n', Qt::SkipEmptyParts));
    }

    // A byte-order mark decides, also over bytes that would look like a code page.
    void byteOrderMarks_data()
    {
        const QString text = QString::fromUtf8("Ça va ? Привет “ok”");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        auto with = [&](const char* code, const QByteArray& bom) { return bom + encode(code, text + "\n"); };
        QTest::newRow("UTF-8") << with("UTF-8", "\xEF\xBB\xBF") << text;
        QTest::newRow("UTF-16LE") << with("UTF-16LE", "\xFF\xFE") << text;
        QTest::newRow("UTF-16BE") << with("UTF-16BE", "\xFE\xFF") << text;
        QTest::newRow("UTF-32LE") << with("UTF-32LE", QByteArray("\xFF\xFE\0\0", 4)) << text;
        QTest::newRow("UTF-32BE") << with("UTF-32BE", QByteArray("\0\0\xFE\xFF", 4)) << text;
        QTest::newRow("UTF-8 mark, ASCII text") << QByteArray("\xEF\xBB\xBF" "plain\n") << QString("plain");
    }

    void byteOrderMarks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("bom.txt", bytes));
        QVERIFY(!w->gFileEnco);
        QCOMPARE(w->gRowsMaxi, 2);
        QCOMPARE(w->fGridCell(1, 3), text);
    }

    // 0x80..0x9F in a Western file are Windows-1252 punctuation, never control characters.
    void windows1252Punctuation_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << QByteArray("\x93" "D\xE9j\xE0 vu\x94, dit-il.\n")
                                << QString::fromUtf8("“Déjà vu”, dit-il.");
        QTest::newRow("ellipsis") << QByteArray("Attends\x85 qu\xE9?\n") << QString::fromUtf8("Attends… qué?");
        QTest::newRow("euro") << QByteArray("\x80" "20, s'il vous pla\xEEt.\n")
                              << QString::fromUtf8("€20, s'il vous plaît.");
        QTest::newRow("dashes and apostrophe") << QByteArray("\x96 C\x92\x65st l\xE0 \x97 enfin.\n")
                                               << QString::fromUtf8("– C’est là — enfin.");
        QTest::newRow("after a lone 0xC3") << QByteArray("\xC3\x82 \x84Na ja\x93\n")
                                           << QString::fromUtf8("Ã‚ „Na ja“");
    }

    void windows1252Punctuation()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("punct.txt", bytes));
        QVERIFY(w->gFileEnco);
        QCOMPARE(w->gFileCode, QString("windows-1252"));
        QCOMPARE(w->fGridCell(1, 3), text);
    }

    // A Western file of ASCII only, every byte value of it, reads as Windows-1252 does: each byte
    // is its own character, control characters too.
    void asciiAsWindows1252()
    {
        QByteArray line;
        QString text;
        for (int k = 0; k < 3; ++k)
            for (char16_t c = 0; c < 0x80; ++c)
                if (c != u'\n' && c != u'\r') {
                    line += char(c);
                    text += QChar(c);
                }
        objFileRead r;
        const QStringList lines = r.fFileText(line + "\nTwo\r\n");
        QVERIFY(r.gFileEnco);
        QCOMPARE(r.gFileCode, QString("windows-1252"));
        QCOMPARE(lines, QStringList({text, "Two"}));
        QStringDecoder west("windows-1252");
        QCOMPARE(lines.at(0), QString(west.decode(line)));
    }

    // The file info names Unicode files "UTF8", the others "ANSI" with their code page.
    void infoEncodingLine_data()
    {
        const QString russian = QString::fromUtf8(
            "Где ты был всю ночь?\nЯ искал тебя повсюду, но никто не знал, куда ты ушёл.\n"
            "Не надо так говорить со мной.\nМы должны уехать отсюда до рассвета.\n"
            "Ты слышишь меня? Это очень важно.\n");
        const QString greek = QString::fromUtf8(
            "Πού ήσουν όλη τη νύχτα;\nΣε έψαχνα παντού, αλλά κανείς δεν ήξερε πού πήγες.\n"
            "Μη μου μιλάς έτσι.\nΠρέπει να φύγουμε από εδώ πριν ξημερώσει.\n");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("line");
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9\n") << "UTF8";
        QTest::newRow("UTF-16 mark") << QByteArray("\xFF\xFEh\0i\0\n\0", 8) << "UTF8";
        QTest::newRow("ASCII") << QByteArray("plain\n") << "ANSI (windows-1252)";
        QTest::newRow("Latin-1") << latin1("Grüß dich, schöne Grüße.\n") << "ANSI (windows-1252)";
        QTest::newRow("Cyrillic") << encode("windows-1251", russian) << "ANSI (windows-1251)";
        QTest::newRow("Greek") << encode("ISO-8859-7", greek) << "ANSI (ISO-8859-7)";
        QTest::newRow("Cyrillic film")
            << readAll(ZELTO_CORPUS "/peer/se-auto_detect_windows_1251.srt") << "ANSI (windows-1251)";
    }

    void infoEncodingLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, line);
        auto w = zt::makeMain();
        zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
        zt::load(w.get(), zt::writeFile("info.txt", bytes));
        w->fFileInfoDial();
        QVERIFY(w->gInfoDial && w->griInfo);
        QCOMPARE(w->griInfo->item(3, 0)->text(), QString("File encoding"));
        QCOMPARE(w->griInfo->item(3, 1)->text(), line);
    }

    // Edited titles of a code-page file are saved in UTF-8.
    void savedInUtf8()
    {
        auto w = zt::makeMain();
        zt::load(w.get(), zt::writeFile("save.txt", QByteArray("\x93Gr\xFC\xDF\x94\n")));
        QCOMPARE(w->fGridCell(1, 3), QString::fromUtf8("“Grüß”"));
        const QString out = zt::workDir() + "/saved.txt";
        QVERIFY(w->fFileWrit(out));
        QCOMPARE(readAll(out), QByteArray("\xE2\x80\x9CGr\xC3\xBC\xC3\x9F\xE2\x80\x9D\n"));
    }

    // Over the peer set, no file leaves control or replacement characters in the grid that its
    // bytes do not hold themselves (one film has a replacement character written in UTF-8).
    void peerGarbleCount()
    {
        const QFileInfoList peers =
            QDir(ZELTO_CORPUS "/peer").entryInfoList({"*.srt"}, QDir::Files, QDir::Name);
        QVERIFY(peers.size() >= 50);
        auto w = zt::makeMain();
        QStringList bad;
        for (const QFileInfo& fi : peers) {
            zt::ModalAnswerer answer(zt::ModalAnswerer::Kind::ClickText, "OK");
            zt::load(w.get(), zt::writeFile("peer.srt", readAll(fi.filePath())));
            const QByteArray bytes = readAll(fi.filePath());
            if (garbled(gridText(w.get())) && !bytes.contains("\xEF\xBF\xBD"))
                bad << fi.fileName() + " (" + (w->gFileEnco ? w->gFileCode : QString("UTF8")) + ")";
        }
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(", ")));
    }
};

ZELTO_TEST_MAIN(TestEncoding)
#include "tst_encoding.moc"
