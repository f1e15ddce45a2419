#ifndef ZELTO_READ_H
#define ZELTO_READ_H

// Reading and checking of title files, with no window: bytes in; titles, problem entries and the
// widest lines out. The main window reads through this class (it derives from it, so the state
// and the rules keep their names there), and zelto-check uses it on its own, without a display.

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QFile;

// The largest title file read, in bytes. A feature film's SubRip file is some 100 kB and a day of
// titles a few MB: a file of more than 64 MB is no title file, and reading it whole (a gigabyte
// of it, or a device that never ends) would take the memory of the machine.
constexpr qint64 kFileMost = qint64(64) << 20;
// The most lines of a title file read. Every line of a plain-text file is a title, and a title
// costs the grid more than a kilobyte, however short its line: 64 MB of empty lines would be 64
// million titles. A film has some 1,500 titles (6,000 SubRip lines); a million lines is a
// hundred films.
constexpr qint64 kLineMost = 1000000;
// The bytes of a file opened for reading, unless it holds more than kFileMost of them or more
// than kLineMost lines (line ends counted in the bytes: LF, CR LF, a lone CR, so that a CR LF of
// a UTF-16 file counts twice): false then, or when reading fails, with the reason, in a
// sentence, in sWhy.
bool fFileBytes(QFile& file, QByteArray& bytes, QString& sWhy);

// Font weights between the settings files' scale 0 ... 99 (50 normal, 75 bold) and Qt's 100 ... 1000.
int fWeigRead(int file);
int fWeigWrit(int qt);
// The settings file of a title file, beside it (empty for a name too short to have one).
QString fConfPathFile(const QString& sFile);
// One "Key=value ' comment" line of a settings file: false when it holds no setting.
bool fConfLine(const QString& sLine, QString& sKey, QString& sValu);
// A font setting of a display line (the key's part after "RowN"): FontName ("?" for the system's
// family sSyst), FontSize, FontWeig, FontItal. False when sField is none of them. A size the font
// picker cannot hold is brought to 8 ... 512 points (0 or less, or no number, leaves the size as it
// was), a weight to 0 ... 99; *pFixe, if given, tells whether the value was not used as it stands.
bool fConfFont(QFont& rFont, const QString& sField, const QString& sValu, const QString& sSyst,
               bool* pFixe = nullptr);

// Pixel widths of lines in one font, exactly what QFontMetrics::horizontalAdvance gives, at less
// cost: a line of Latin, Greek or Cyrillic text is the sum of its words' advances (each word with
// the blanks after it), kept from the lines before, in Qt's 1/64 pixel units and rounded once at
// the end as Qt rounds the whole line. That holds only where shaping never reaches across a blank:
// each character is checked once in the font (no kerning with a blank on either side, a glyph of
// its own), and a line with anything else (other scripts, marks, other blanks, tabs) is measured
// whole.
class objTextWidt {
public:
    // Lines longer than this are measured in pieces (see fLong); widths larger than an int holds
    // come out as the largest int.
    static constexpr qsizetype kWholMost = 10000;
    // Of a longer line, this many characters are measured, and the rest counted at their mean.
    static constexpr qsizetype kMeasMost = 200000;
    explicit objTextWidt(const QFont& font);
    int fWidt(const QString& sText);
    int fWidt(QStringView sText);

private:
    int fWidt(QStringView sText, const QString* pOwn);
    int fLong(QStringView sText);
    // The line's advance in 1/64 pixel, added up by its words; false when it must be measured whole.
    bool fSum(QStringView sText, qint64& rSum);
    // Advance in 1/64 pixel, as Qt adds them up.
    qint64 fFixe(QStringView sText) const;
    // What a character below kSafeSize is to the measure by words: kUnsafe, or its script + 1.
    unsigned char fChar(char16_t c);
    // The advance of a word or words (with the blanks after them) from the lines before, measured
    // on first sight; h is the hash fWidt made of it.
    qint64 fWord(QStringView sWord, quint32 h);
    QFont mFont;
    QFontMetrics mMetr;
    QFontMetricsF mMetF;
    // The font keeps words apart at all (no letter or word spacing, no case change).
    bool bWord = false;
    qint64 mBlan = 0;
    // Per character below kSafeSize: 0 not looked at yet, kUnsafe, or its script + 1 when safe.
    // Looked up once per character, not once per line.
    static constexpr char32_t kSafeSize = 0x2200;
    static constexpr unsigned char kUnsafe = 0xFF;
    std::vector<unsigned char> mChar;
    // The words seen: an open-addressed table over one buffer of their characters, so that a
    // word already seen is found without building a string for it.
    struct objWord {
        quint32 hash = 0;
        quint32 from = 0;
        quint32 size = 0;  // 0: a free slot
        qint64 valu = 0;
    };
    std::vector<objWord> mSlot;
    std::vector<char16_t> mText;
    size_t mUsed = 0;
    static constexpr quint32 kHashBase = 2166136261u;
    static constexpr quint32 kHashStep = 16777619u;
    // The words of the line being measured, kept to spare an allocation per line.
    struct objLineWord {
        quint32 from;
        quint32 hash;
        bool has;
    };
    std::vector<objLineWord> mWords;
};

class objFileRead {
public:
    virtual ~objFileRead() = default;

    // ---- what a reading measures with
    // The display font the widest lines are measured in, and the grid font of the columns' widths.
    QFont gRowsFont;
    QFont gGridFont;
    // The width a display line may take before it is "too wide" (the screen's usable width).
    virtual int fFileWidt() const { return gFileWidt; }
    int gFileWidt = 1918;

    // ---- what the last reading found
    // The file is in a legacy code page (gFileCode, as Qt names it), not in Unicode.
    bool gFileEnco = true;
    QString gFileCode = "windows-1252";
    // Problem entries, each one after a "|".
    QString gFileErro;
    // For each problem entry, in the same order, the grid row of the title it is about. A SubRip
    // entry names its title by the number written in the file, which is the title's row only when
    // the file counts its blocks from 1 without a gap.
    QList<int> gFileErroRows;
    // SubRip: the grid row that the block whose lines are being checked is stored in.
    int gSrtxGrid = 0;
    // A problem worth telling the operator when the reading is over.
    bool gWarn = false;
    // SubRip: the time out of the last title read.
    QString gSrtxStop;
    // Time out (HHMMSSmmm) of the last block whose times passed the order checks; 0 at every reading.
    int iPrev = 0;
    // A broken block structure ended the last reading before the end of the file.
    bool gSrtxHalt = false;
    // The file line where it ended.
    int gSrtxHaltLine = 0;
    // Style tags left open by the previous line, carried into the next one.
    bool bB = false;
    bool bI = false;
    bool bU = false;
    // The nine widest lines (grid pixels, display pixels, characters, grid row, file title, column),
    // widest first, and the widest cell of each text column in grid pixels.
    int gFileMaxiChar[9] = {};
    int gFileMaxiColo[9] = {};
    int gFileMaxiGrid[9] = {};
    int gFileMaxiLeng[9] = {};
    int gFileMaxiLine[9] = {};
    int gFileMaxiRows[9] = {};
    int gFileMaxiColu[4] = {};

    // ---- the rules
    // Sets gFileEnco and gFileCode from the file's bytes.
    void fFileEncoding(const QByteArray& bytes);
    // The file's lines: the encoding found, the text decoded, split at LF, CR LF and lone CR.
    QStringList fFileText(const QByteArray& bytes);
    // The lines of a file as the last reading decoded them (no lines when it cannot be opened).
    QStringList fFileLines(const QString& sFile) const;
    int fFileSize(QString sFile);
    // Clears what a reading finds, before the next one.
    void fFileReadRese();
    // Adds the problem entries of sEntry (each after its "|"), about the title in grid row iGrid.
    void fFileErroAdd(const QString& sEntry, int iGrid);
    QString fFileLineForm(QString sLine);
    static QString fGridTextClean(QString sText);
    // bProb: a line too wide for the screen is a problem of the file being read; measuring the
    // grid again (a new grid font) finds nothing new about the file and passes false.
    bool fFileTextMaxi(int iGrid, int iLeng, int iChar, int iRows, int iLine, int iC, bool bProb = true);
    int fFileSrtxVeriNumb(int iRows, QString sText, int iLine);
    bool fFileSrtxVeriHour(int iRows, QString sText, int iLine);
    bool fFileSrtxVeriText(int iRows, QString sText, int iLine);
    bool fFileSrtxVeriBlan(int iRows, QString sText, int iLine);

    // The grid rows of a file's lines: seven cells each (number, time in, time out, four text
    // lines). iCols gets the number of text lines of the longest title; pStep hears of each file
    // line read (1, 2, ...), for a progress display.
    using fStep = std::function<void(int)>;
    QList<QStringList> fFileReadRows(const QStringList& lLines, int& iCols, const fStep& pStep = {});
    QList<QStringList> fFileReadSrtxRows(const QStringList& lLines, int& iCols, const fStep& pStep = {});

    // The widest lines measured again in the font mFont, where pCell gives the text of a grid cell
    // (row, column), as when the display's fonts change after the reading.
    void fFileMaxiMeas(const QFont& mFont, const std::function<QString(int, int)>& pCell);

    // What the file info window lists: the widest lines, and the problem entries (without "|").
    QStringList fFileInfoWide() const;
    QStringList fFileInfoProb() const;
    // The grid row of the title that problem entry k (from 0, in fFileInfoProb's order) is about.
    int fFileInfoProbRow(int k) const;
};

#endif
