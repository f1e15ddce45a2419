// Widths of lines as the readers measure them (objTextWidt) against Qt's own measure of the whole
// line, QFontMetrics::horizontalAdvance: on every line of the real-world files and on made-up
// lines of accents, capitals, punctuation, quotes, tags, blanks and mixed scripts, in the
// program's fonts at the sizes it uses, plain, bold and italic.

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRandomGenerator>
#include <QSet>

#include "Zelto_read.h"
#include "zelto_test.h"

namespace {

// Every line of every file of the corpus, decoded as the program decodes it, and the forms the
// readers measure: trimmed, cleaned of tags, and as the grid shows it.
QStringList fCorpusLines()
{
    QSet<QString> seen;
    QStringList lines;
    auto add = [&](const QString& s) {
        if (!seen.contains(s)) {
            seen.insert(s);
            lines << s;
        }
    };
    for (const QString& sub : {QStringLiteral("subrip"), QStringLiteral("peer")}) {
        QDirIterator it(QDir(ZELTO_CORPUS).filePath(sub), QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            objFileRead r;
            for (const QString& line : r.fFileText(f.readAll())) {
                add(line);
                add(line.trimmed());
                add(objFileRead::fGridTextClean(line));
                add(r.fFileLineForm(line));
            }
        }
    }
    return lines;
}

// Made-up lines: words of letters with and without accents, capitals that kern (AV, To, Ye),
// digits, punctuation and quotes stuck to words or standing alone, style tags and runs of blanks,
// most lines in one script, some with other blanks, tabs and several scripts in the same line.
QStringList fMadeLines(int count)
{
    static const QStringList common = {
        "\"", "'", "«", "»", "“", "”", "‘", "’", "„", "–", "—", "…", "(", ")", "[", "]", "{", "}", "!", "?",
        "¡", "¿", ",", ".", ";", ":", "-", "--", "...", "123", "1.5", "99%", "€5", "#7", "<i>", "</i>", "<b>",
        "</b>", "<u>", "</u>", "&", "@", "*", "/", "\\", "_", "=", "+", "~", "^", "×", "°"};
    static const QStringList latin = {"AV", "To", "Ye", "WA", "LT", "Yo", "fi", "ffl", "Té", "été", "Ça",
                                      "ñu", "ß", "Æon", "Œuvre", "øl", "Łódź", "İş", "the", "night", "was",
                                      "long", "and", "WAVY", "P.", "F.", "Tr", "Vy", "L'", "d'", "kw", "rv"};
    static const QStringList cyril = {"Привет", "мир", "ЖУК", "Ёлка", "ТАК", "Гд", "Уж", "ґрунт", "Їх", "юг"};
    static const QStringList greek = {"Γειά", "σου", "ΑΒΓ", "Ωμέγα", "ΤΥ", "Ἀ", "λόγος", "ΆΈ", "ψς"};
    static const QStringList blanks = {"  ", "   ", "\t", QString(QChar(0xA0)), QString(QChar(0x2009))};
    QRandomGenerator rng(20240611);
    auto pick = [&rng](const QStringList& l) { return l.at(int(rng.bounded(qsizetype(l.size())))); };
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        const int mode = int(rng.bounded(6));
        const QStringList& letters = mode == 3 ? cyril : mode == 4 ? greek : latin;
        auto word = [&] {
            if (mode == 5)
                return pick(rng.bounded(2) ? latin : rng.bounded(2) ? cyril : greek);
            return pick(letters);
        };
        QString s;
        if (rng.bounded(8) == 0)
            s += mode == 5 ? pick(blanks) : QStringLiteral(" ");
        const int words = 1 + int(rng.bounded(9));
        for (int k = 0; k < words; ++k) {
            const int glued = 1 + int(rng.bounded(3));
            for (int g = 0; g < glued; ++g)
                s += rng.bounded(3) == 0 ? pick(common) : word();
            if (k + 1 < words)
                s += rng.bounded(6) ? QStringLiteral(" ") : mode == 5 ? pick(blanks) : QStringLiteral("  ");
        }
        if (rng.bounded(8) == 0)
            s += "  ";
        lines << s;
    }
    return lines;
}

QList<QFont> fStyles(const QString& family, int size)
{
    QList<QFont> fonts;
    for (int k = 0; k < 4; ++k) {
        QFont f(family, size);
        f.setBold(k & 1);
        f.setItalic(k & 2);
        fonts << f;
    }
    return fonts;
}

QString fName(const QFont& f)
{
    return QStringLiteral("%1 %2pt%3%4").arg(f.family()).arg(f.pointSize()).arg(f.bold() ? " bold" : "").arg(
        f.italic() ? " italic" : "");
}

// Each line measured both ways; the first difference is reported with its font and text.
void fSame(const QFont& font, const QStringList& lines)
{
    objTextWidt widt(font);
    const QFontMetrics fm(font);
    for (const QString& line : lines) {
        const int want = fm.horizontalAdvance(line);
        const int got = widt.fWidt(line);
        if (got != want)
            QFAIL(qPrintable(QStringLiteral("%1: \"%2\" measures %3, Qt says %4").arg(fName(font), line).arg(got).arg(
                want)));
    }
}

} // namespace

class tst_measure : public QObject {
    Q_OBJECT

private slots:
    // The corpus in the grid font and in the display font as the defaults set them.
    void corpusLines()
    {
        const QStringList lines = fCorpusLines();
        QVERIFY(lines.size() > 10000);
        const QString syst = QApplication::font().family();
        QList<QFont> fonts = fStyles(syst, 22);
        fonts << QFont(syst, 9);
        for (const QFont& f : fonts)
            fSame(f, lines);
    }

    // Made-up lines in the fonts and sizes the program and its tests use.
    void madeLines()
    {
        const QStringList lines = fMadeLines(1500);
        const QString syst = QApplication::font().family();
        for (const QString& family : {syst, QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans Mono")})
            for (int size : {8, 9, 10, 12, 16, 17, 22, 27, 30, 31, 60})
                for (const QFont& f : fStyles(family, size))
                    fSame(f, lines);
    }

    // The lines above are hard cases: adding up words measured in whole pixels, or measuring each
    // word apart from its blanks, gives other widths than the line's for many of them.
    void madeLinesAreHard()
    {
        const QFont font(QApplication::font().family(), 22);
        const QFontMetrics fm(font);
        int wrong = 0;
        for (const QString& line : fMadeLines(3000)) {
            int sum = 0;
            const QStringList words = line.split(u' ');
            for (const QString& w : words)
                sum += fm.horizontalAdvance(w);
            sum += int(words.size() - 1) * fm.horizontalAdvance(u' ');
            if (sum != fm.horizontalAdvance(line))
                ++wrong;
        }
        QVERIFY2(wrong > 300, qPrintable(QString::number(wrong)));
    }

    // One measurer over more different words than it keeps, as in a long file: lines of words it
    // has not seen, then the first lines again once it has let them go, and lines it still holds.
    void manyWords()
    {
        static const QString letters = QStringLiteral(u"aeiostnrlAVTWYéçñßøЖжпрΓλως");
        auto word = [](int i) {
            QString w;
            for (int k = 0; k < 4 || i > 0; ++k) {
                w += letters.at(i % letters.size());
                i /= int(letters.size());
            }
            return w;
        };
        QStringList lines;
        for (int i = 0; i < 105000; i += 3)
            lines << word(i) + ' ' + word(i + 1) + QStringLiteral("  ") + word(i + 2);
        const QFont font(QApplication::font().family(), 22);
        objTextWidt widt(font);
        const QFontMetrics fm(font);
        QStringList order = lines;
        for (int i = 0; i < 2000; ++i)
            order << lines.at(i) << lines.at(lines.size() - 1 - i);
        for (const QString& line : order) {
            const int want = fm.horizontalAdvance(line);
            const int got = widt.fWidt(line);
            QVERIFY2(got == want,
                     qPrintable(QStringLiteral("\"%1\" measures %2, Qt says %3").arg(line).arg(got).arg(want)));
        }
    }

    // Lines far wider than Qt's fixed-point sum holds (33 million pixels): a run of one repeated
    // piece measures as many times the piece, whether the line is added up by words, measured
    // whole (a combining mark) or is one word without a blank.
    void longLines_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<int>("times");
        QTest::newRow("words") << QStringLiteral("Lorem ipsum dolor sit amet ") << 120000;
        QTest::newRow("words with a mark") << QStringLiteral(u"Lorem ipsum dolor sit ame\u0301t ") << 120000;
        QTest::newRow("one word") << QStringLiteral("Wxyz") << 800000;
    }

    void longLines()
    {
        QFETCH(QString, piece);
        QFETCH(int, times);
        const QFont font(QApplication::font().family(), 22);
        const double one = QFontMetricsF(font).horizontalAdvance(piece);
        const double want = one * times;
        QVERIFY(want > 40e6);
        objTextWidt widt(font);
        const int got = widt.fWidt(piece.repeated(times));
        QVERIFY2(qAbs(got - want) < want / 1000, qPrintable(QStringLiteral("%1, not %2").arg(got).arg(want)));
    }

    // A font whose spacing changes what blanks and letters add up to is measured whole.
    void spacedFonts()
    {
        const QStringList lines = fMadeLines(500);
        QFont letter(QApplication::font().family(), 22);
        letter.setLetterSpacing(QFont::AbsoluteSpacing, 1.3);
        QFont word(QApplication::font().family(), 22);
        word.setWordSpacing(2.7);
        QFont caps(QApplication::font().family(), 22);
        caps.setCapitalization(QFont::SmallCaps);
        for (const QFont& f : {letter, word, caps})
            fSame(f, lines);
    }
};

ZELTO_TEST_MAIN(tst_measure)
#include "tst_measure.moc"
