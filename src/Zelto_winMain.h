#ifndef ZELTO_WINMAIN_H
#define ZELTO_WINMAIN_H

// The one main window of Zelto. It owns every piece of state: value ranges, screen geometry, the
// display line records, flags, widgets, files and timers; what a reading of a title file finds is
// kept in its objFileRead part (Zelto_read.h), whose rules also run without the window, and line
// pictures are drawn by Zelto_draw.h, also without one. Its code is
// split by subsystem: Zelto_winMain.cpp (start-up, theme, logo, control bar, keys, quit and reset),
// Zelto_winMain_files.cpp, Zelto_winMain_display.cpp, Zelto_winMain_grid.cpp,
// Zelto_winMain_playback.cpp, Zelto_winMain_settings.cpp, Zelto_winMain_language.cpp,
// Zelto_winMain_style.cpp (line style commands), Zelto_winMain_edit.cpp (editing, undo, saving).

#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "Zelto_diaButt.h"
#include "Zelto_diaGrid.h"
#include "Zelto_diaSkin.h"
#include "Zelto_fadShow.h"
#include "Zelto_draw.h"
#include "Zelto_read.h"

class QDialog;
class QLabel;
class QTableWidget;
class QTextEdit;
class QThreadPool;
class QProgressBar;
class QTabWidget;
class QRadioButton;
class QCheckBox;
class QPushButton;
class QKeyEvent;

// Screen geometry, pixels.
struct objScreens {
    int widt = 0;
    int heig = 0;
    int midW = 0;
    int midH = 0;
    int basW = 0;
    int basH = 0;

    // The screen's size and the middles and usable sizes that follow from it.
    void fSize(int pW, int pH)
    {
        widt = pW;
        heig = pH;
        midW = pW / 2;
        midH = pH / 2;
        basW = pW - 2;
        basH = pH - 2;
    }
};

// A bounded setting: integer settings use the int fields, real settings the double fields.
struct objMinMax {
    int mini = 0;
    int maxi = 0;
    int val0 = 0;
    int valu = 0;
    double dmin = 0.0;
    double dmax = 0.0;
    double dstp = 0.0;
    double dbas = 0.0;
    double dval = 0.0;
};

class winMain : public QWidget, public objFileRead {
    Q_OBJECT
public:
    winMain();
    ~winMain() override;
    // Lines are checked against the width of the screen in use.
    int fFileWidt() const override { return objWind.basW; }

    // ---- bounded values and geometry
    objMinMax objRowsNumb;
    objMinMax objRowsWidt;
    objMinMax objRowsHeig;
    objMinMax objRowsSpac;
    objMinMax objRowsRota;
    objMinMax objRowsOutl;
    objScreens objWind;
    objRows objRow0;
    objRows objRow1;
    objRows objRow2;
    objRows objRow3;
    objRows objRow4;

    // ---- state flags and counters
    bool g1rst = true;
    bool gLogo = false;
    // The general settings have had their one reading of the start-up (when the logo went);
    // after it only the operator and the load buttons change what is in force.
    bool gGeneDone = false;
    bool gWork = false;
    bool gManu = false;
    bool gAuto = false;
    bool gPlay = false;
    bool gInit = false;
    bool gSrtx = false;
    bool gShow = false;
    bool gShowButt = false;
    // The row whose lines the display took last (fGridRows): the one on it, or, while it is
    // blank, the one it showed before. While the timer runs the grid's current row may be moved
    // away from it (a flag click, go to, find); the show goes on from this one.
    int gShowRows = 0;
    int gRows = 0;
    int gRowsMaxi = 0;
    bool gGridShow = false;
    int gGridCols = 4;
    bool gTest = false;
    bool gSett = false;
    bool gSettShow = false;
    bool gSettFile = false;
    bool gSettGene = false;
    bool gShedStat = false;
    int gConf = 0;
    int gLang = 0;
    bool gSecoText = false;
    bool gSecoItal = false;
    int gShed = 0;
    int gPuls = 100;
    int gAcce = 0;
    int gJump = 0;
    double gJumpBase = 0.2;
    int gGridNext = 0;
    // The grid row whose lines the display holds; -1 while the display is blank.
    int gRowsGrid = -1;
    bool gGridEdit = true;
    bool gGridSave = false;
    bool gGridColoDark = true;
    // Lines 1 ... 4 (index 1 ... 4) hidden by the operator or by the settings read, as opposed to
    // the lines a title file does not use: they stay hidden when a title file is read.
    bool gRowsHide[5] = {};

    // dialog-open flags
    bool gWindDial = false;
    bool gColoDial = false;
    bool gBackDial = false;
    bool gOutlDial = false;
    bool gFontDial = false;
    bool gExitDial = false;
    bool gFileDial = false;
    bool gInfoDial = false;
    bool gHelpDial = false;
    bool gGridDial = false;

    // ---- theme
    QString gClokStyl;
    QString gTimeStyl;
    QString gPulsStyl;
    QString gTestStyl;
    QString gTestFramStyl;
    QString gExplStyl;
    QString gExplDisa;
    QString gHideStyl;
    QString gGriCStyl;
    QString gWindBack = QStringLiteral("#000000");
    QString gRowsBack = QStringLiteral("#000000");
    QString gRowsColo = QStringLiteral("#ffffff");
    QString gOutlColo = QStringLiteral("#ffff00");
    QString gGridBack = QStringLiteral("#222222");
    QString gGridColo = QStringLiteral("#ffffff");
    QString gGridSele = QStringLiteral("#0055aa");
    QString gColoGray = QStringLiteral("#444444");
    QColor gErroBack = QColor(QStringLiteral("#ff0000"));
    QColor gErroColo = QColor(QStringLiteral("#ffffff"));
    QString gSystFontFami;

    // ---- paths and texts
    QString gHome;
    QString gFile;
    // The title file named on the command line (absolute), opened once when the start-up is done.
    QString gFileArgs;
    QString gConfFile;
    QString gVers = QStringLiteral(ZELTO_VERSION);
    QStringList gLangCode;
    QStringList gLangText;
    // Name of the other language, from its file's header; shown on its radio button.
    QString gLangName;

    // ---- files, each open only while used
    QFile oConf;
    QFile oFile;
    QFile oHelp;
    QFile oLang;

    // ---- widgets
    QMainWindow* winFram = nullptr;
    QWidget* winWind = nullptr;
    QLabel* labLogo = nullptr;
    QPointer<FaderWidget> faderWidget;

    // control bar
    menuSkin* fraMenu = nullptr;
    QPushButton* butTestMenu = nullptr;
    butToolC* butExit = nullptr;
    butToolC* butHelp = nullptr;
    butToolC* butFile = nullptr;
    butToolC* butSett = nullptr;
    QLabel* labClok = nullptr;
    butToolC* butRoll = nullptr;
    QLabel* labTime = nullptr;
    butToolC* butProjUpup = nullptr;
    butToolC* butProjDown = nullptr;
    butToolC* butProjPlay = nullptr;
    butToolC* butProjDece = nullptr;
    QLabel* texPuls = nullptr;
    QLabel* labPuls = nullptr;
    butToolC* butProjAcce = nullptr;
    butToolC* butProjBack = nullptr;
    QLabel* texJump = nullptr;
    QLabel* labJump = nullptr;
    butToolC* butProjJump = nullptr;
    // Clock ticks so far; the logo fades at the first and goes at the third.
    int iP = 0;

    // display
    rowSkin* fraRows = nullptr;
    QLabel* texRow1 = nullptr;
    QLabel* texRow2 = nullptr;
    QLabel* texRow3 = nullptr;
    QLabel* texRow4 = nullptr;
    QToolButton* butRowsCent = nullptr;
    QPushButton* butTestRows = nullptr;
    QFrame* fraTestRows = nullptr;
    int gRowsHcen = 0;
    int gRowsVcen = 0;
    // The display is visible (1) or hidden (0).
    int sShow = 1;

    // grid
    diaGridSkin* diaGrid = nullptr;
    diaGridC* griText = nullptr;
    QPushButton* butTestGrid = nullptr;
    butToolC* butGridInfo = nullptr;
    butToolC* butGridSave = nullptr;
    butToolC* butGridEdit = nullptr;
    butToolC* butGridUndo = nullptr;
    butToolC* butGridGoto = nullptr;
    butToolC* butGridFind = nullptr;
    butToolC* butGridClea = nullptr;
    butToolC* butGridLink = nullptr;
    int gGridRowsHeig = 18;
    int gGridModi = 0;
    int gGridMark = 0;

    // title files
    // The file picker deletes itself when it closes.
    QPointer<diaFileSkin> diaFile;
    // The file that the grid shows, so that a file that cannot be read leaves it in force.
    QString gFileShow;
    bool gSrtxShow = false;
    QProgressBar* barFile = nullptr;

    // ---- timers and times
    QTimer* tmrClok = nullptr;
    QTimer* tmrAuto = nullptr;
    // Single-shot, precise: aimed at the next time in or time out that the running clock reaches,
    // so that a title comes and goes on its time however the 100 ms ticks of tmrAuto fall.
    QTimer* tmrAutoEdge = nullptr;

    // ---- start-up and main window
    void fApplInit();
    void fWindCrea();
    void fWindInit();

    // ---- theme and background
    void fWindStyle();
    void fWindClear();
    // Fits the frame, the screen's size and the panels on it to pArea of the desktop: with room
    // for the task bar (bTask) the frame is a plain window of the area, else the full-screen frame.
    void fWindArea(const QRect& pArea, bool bTask);
    // The position nearest to r's at which the whole of r lies on the screen, with iRoom px free
    // above and below it; a frame larger than the screen keeps its top left corner on it.
    QPoint fWindKeep(const QRect& r, int iRoom = 0) const;

    // ---- logo
    void fWindLogo();
    void fWindLogoFade();
    void fWindLogoHide();

    // ---- control bar
    void fMenuCrea();
    void fMenuAdapt(int m);
    // Sizes the captions over the speed and jump read-outs for their texts, centred on them.
    void fMenuCapt();
    int fMenuCaptX(const QLabel* pCapt, const QLabel* pRead) const;

    // ---- display lines and geometry
    void fRowsCrea();
    void fRowsBase(int iR, int iY);
    void fRowsAdapt();
    void fRowsFram();
    void fRowsFramCent();
    void fRowsFramInit();
    void fRowsFramPosi();
    void fRowsLocUFast();
    void fRowsLocLFast();
    void fRowsLocRFast();
    void fRowsLocDFast();
    void fRowsNumb();
    void fRowsNumbAdap();
    void fRowsChck();
    objRows* fRowsRec(int iR);
    QLabel* fRowsLab(int iR);

    // ---- title rendering
    void fRowsTextForm();
    void fRowsTextDraw(int iR);
    void fRowsClear();
    void fRowsInit();
    void fRowsShow(int pShow);
    void fRowsFontChan();
    void fRowsHeigCalc();
    void fRowsWidtCalc();
    // The widest lines of the loaded file measured again in the largest display font (the file
    // info lists them); the display keeps its width.
    void fRowsWidtMeas();
    // The picture of one line, drawn from its record at the given size (see fLinePict).
    static QImage fRowsTextPict(const objRows& r, int w, int h) { return fLinePict(r, w, h); }
    // The line's text with every tag but the three style tags removed.
    static QString fRowsTextSafe(const QString& sText) { return fLineSafe(sText); }
    // ---- drawing ahead
    // The picture of one line, in strips or in one piece (see fLinePict).
    static QImage fRowsTextPict(const objRows& r, int w, int h, bool bTile, bool* pTile = nullptr)
    {
        return fLinePict(r, w, h, bTile, pTile);
    }
    // A line picture and what it was drawn from.
    struct objRowsPict {
        objRows rows;
        int w = 0;
        int h = 0;
        QPixmap pict;
    };
    // The pictures drawn last and those drawn ahead, newest first; a picture is used again only for
    // a line whose text, style and size are all the same.
    QList<objRowsPict> gRowsPict;
    // Single-shot, zero interval: started when the display goes blank, it draws the hinted row's
    // lines while the event loop is idle, so that the step that shows them only puts them up.
    QTimer* tmrRowsAhea = nullptr;
    void fRowsAhea();
    // Single-shot: after a step, the grid's repaint waits until no other step has come for
    // gStepGridMs (see fStepFirst).
    QTimer* tmrStepGrid = nullptr;
    int gStepGridMs = 20;
    // Fills the picture of every entry: from the kept pictures where one matches, else drawn as
    // fRowsTextPict draws it, with the strips of outlined lines shared among the drawing threads.
    void fRowsPicts(QList<objRowsPict>& jobs);
    // The threads that fill outlined strips beside the main thread; they live as long as the
    // window, so that a step does not wait for one to start.
    QThreadPool* gRowsPool = nullptr;
    // The four line texts that showing grid row pR gives (the lines the file does not use keep theirs).
    QStringList fGridRowsText(int pR) const;

    // ---- language
    void fLangFileRead();
    QString fL(QString sI) const;

    // ---- test card
    void fTestCard(bool bCrea);
    // One of the card's position labels, hidden, at (0, 0) of the frame pPare.
    QPushButton* fTestButt(QWidget* pPare, const QString& sText);
    void fTestShow();

    // ---- grid
    void fGridCrea();
    void fGridZero();
    void fGridItemSetx(QString sText, int iR, int iC);
    // Makes the grid's cell font gGridFont; the cells made before keep the font they show.
    void fGridCellFont();
    // Set while a file is being put into the grid: the rows' colours are laid out once at the end.
    bool gGridHold = false;
    void fGridInit();
    void fGridInitCols();
    void fGridInitRows();
    void fGridTitle();
    void fGridShow(bool bShow);
    void fGridRows(int pR);
    void fGridNext();
    void fGridFocus();
    void fGridSaveIcon();
    // Asks whether to save unsaved edits; false when the operator said yes and the save failed,
    // was cancelled or had to wait for the timer (the edits are still only in the grid, so
    // whatever comes next must not drop them).
    bool fGridModi();
    void fGridEditEnab();
    QString fGridCell(int iRow, int iCol) const;

    // ---- title files
    void fFileConf();
    void fFileRead();
    void fFileReadSrtx();
    // Either reading: the file opened, its rows made by pRows, put into the grid, laid out.
    void fFileReadWith(QList<QStringList> (objFileRead::*pRows)(const QStringList&, int&, const fStep&));
    void fFileDone();
    void fFileFail(const QString& err);

    // ---- playback
    void fManuInit();
    void fAutoInit();
    void fAutoTimeInit();
    void fAutoPaus();

    // ---- reset
    void fClearAll(bool bAsk);

    // Steps both readers share: the file's lines and the progress bar, the reset, the rows into the grid.
    bool fFileOpen(QStringList& lLines);
    void fFileRese();
    void fFileFill(const QList<QStringList>& lRows);

    // ---- timecode mode and current row (members and methods)
    // The title clock, milliseconds since midnight; it wraps after 24 hours.
    QTime timAuto;
    // Time in and time out of the row being tested.
    QTime timStar;
    QTime timStop;
    // Real time between two ticks. The ticks read it without restarting it, so nothing is lost
    // between a reading and a restart.
    QElapsedTimer timSystPuls;
    // Stopwatch reading at the last tick, in nanoseconds.
    qint64 gAutoLast = 0;
    // Clock time below one millisecond that timAuto has not taken yet, in nanoseconds times gPuls
    // (the unit in which real time at the speed (gPuls + gAcce) / gPuls adds up exactly).
    qint64 gAutoRest = 0;
    // Ticks left during which the jump read-out stays visible.
    int iJumpShow = 0;
    void fAutoStarInit();
    // Restarts the stopwatch: time before this moment is not counted.
    void fAutoPulsInit();
    // One tick that took iNsec nanoseconds of real time.
    void fAutoTick(qint64 iNsec);
    // The clock's move over iNsec nanoseconds of real time at the current speed, in whole
    // milliseconds; the rest is kept in gAutoRest.
    qint64 fAutoTake(qint64 iNsec);
    // tmrAutoEdge went off after iNsec nanoseconds of real time: the clock moves on and the title
    // for it is shown.
    void fAutoEdge(qint64 iNsec);
    // Aims tmrAutoEdge at the next time in or time out after the clock (stopped when there is none
    // or the clock does not run).
    // bNow: at once, the clock having been set (the title due now comes at the event loop's next
    // round).
    void fAutoAim(bool bNow = false);
    // Real nanoseconds since the stopwatch was last read.
    qint64 fAutoRead();
    // Sets the speed correction; while the clock runs, the time so far is taken at the old speed.
    void fAutoAcceSet(int iA);
    // The next row after iR that is ever on the display (its time in before its time out), or -1.
    int fAutoRowsSucc(int iR) const;
    // Row iR is a title that is ever on the display and its time in has come by tT.
    bool fAutoRowsCame(int iR, QTime tT) const;
    void fAutoAcceShow();
    void fAutoGridShow();
    void fAutoJumpBack();
    static QTime fAutoTimeConv(QString sT);
    // Time order in which a null time comes before every valid time.
    static bool fAutoTimeLess(QTime a, QTime b);
    void fGridEditDisa();

    // ---- dialogs, quit and reset (members and methods)
    // The quit dialog, built anew at each opening.
    diaExitSkin* diaExit = nullptr;
    QRadioButton* radExitSavN = nullptr;
    QRadioButton* radExitSavG = nullptr;
    QRadioButton* radExitSavF = nullptr;
    QPushButton* butExitExit = nullptr;
    QPushButton* butExitCanc = nullptr;
    // Closes the file info, help, font and colour windows that are open and clears their flags.
    void fClearDial();
    // Log file and settings writing, called on quitting.
    void fFileLogx();
    void fConfWrit();

    // ---- log file and file info window
    QPointer<diaInfoSkin> diaInfo;
    QTableWidget* griInfo = nullptr;
    // The log file's path: the title file's, its suffix replaced by ".log".
    QString fFlogPath() const;
    // Closes the file info window if it is open.
    void fFileInfoShut();
    // The open file info window's title and captions from the language table in force, the
    // caption column as wide as they need.
    void fFileInfoLang();

    // ---- editing, undo and saving titles
    // The edits held for undo, entries 1 to kEditKeep (0 is not used); entry gGridModi is the
    // latest.
    static constexpr int kEditKeep = 98;
    int gEditTextRows[kEditKeep + 1] = {};
    int gEditTextColu[kEditKeep + 1] = {};
    int gEditTextLine[kEditKeep + 1] = {};
    QString gEditTextOldx[kEditKeep + 1];
    QString gEditTextNewx[kEditKeep + 1];
    // An edited cell whose oldest edits a full memory pushed out: they can no longer be undone,
    // but the cell still shows them, so its row stays edited. One per cell, in the order the
    // cells were first pushed out.
    struct objEditDrop {
        int rows = 0;
        int colu = 0;
        int line = 0;
        QString oldx;  // the cell's text before its first edit
        QString newx;  // after the latest edit pushed out
    };
    QList<objEditDrop> gEditDrop;
    // True when a cell of row iR (any row for iR < 0) still shows an edit pushed out of the memory.
    bool fGridEditDrop(int iR) const;
    // True while row iR holds an edit: one still in the memory, or one pushed out of it.
    bool fGridEditRows(int iR) const;
    // Gives column 0 of row iR its flag and edit marks.
    void fGridMarkSetx(int iR, bool bFlag, bool bEdit);
    // Saving waits while the timer runs.
    bool fGridSaveWait() const { return gAuto && gPlay; }
    bool gGridEditSave = false;
    QPointer<QDialog> diaEdit;
    QPushButton* butEditSave = nullptr;
    QPushButton* butEditCanc = nullptr;
    void fGridEditMemo(int iR, int iC, QString sTextOrig);
    // Empties the undo memory (a file has been read).
    void fGridEditZero();
    // Save the titles as a text or SubRip file; false (and reported) when the file could not be
    // written, which leaves the titles counted as unsaved.
    bool fFileWrit(QString sFile);
    bool fFileWritSrtx(QString sFile);
    bool fFileWritRows(const QString& sFile, const std::function<QString(int)>& row);
    // Writes a whole file safely (the old one stays whole on any failure); a failure is reported
    // with the path and the system's reason. True when the file was written.
    bool fFileSaveRepo(const QString& sFile, const QByteArray& bytes);

    // ---- settings files
    // The file of settings source iConf: 0 the built-in defaults, 1 the general settings, 2 the
    // loaded title file's settings ("" without a title file).
    QString fConfPath(int iConf) const;
    void fConfConf(QString pVari, QString pValu);
    void fConfSprd();
    QString fConfWritLine(QString sText, QString sComm);
    QString fConfWritRowx(int iR);
    // The 17 lines of line iR's group, with the values of record r.
    QString fConfWritRows(int iR, const objRows& r);
    // The interface language before the settings file being read.
    int gConfLang = 0;
    // A settings file is being read: reading asks nothing, so a language file that cannot be read
    // is kept here (the message box's text) and reported once the reading has finished.
    bool gConfBusy = false;
    QString gConfProb;
    // The last reading found something by its name that is no file (a pipe, a device, a folder):
    // it read nothing and told the operator so.
    bool gConfRefu = false;
    // The grid scheme (1 white, 0 dark) and the room for the task bar (1 kept, 0 not) that the file
    // being read asks for, -1 when it says nothing: applied once, after its last line.
    int gConfGrid = -1;
    int gConfTask = -1;
    // Keys of the file being read whose values could not be used as they stand (not a number, an
    // invalid colour, more or less than their control holds, a frame off the screen), in file
    // order; told in one message once the reading has finished.
    QStringList gConfFixe;
    // The keys the file being read holds.
    QSet<QString> gConfSeen;
    // The file, as it was, and the keys last told: each title file opened with the general
    // settings reads them again, and the same news is not told twice in a row.
    QString gConfFixeTold;
    // Notes key pVari among them.
    void fConfFixe(const QString& pVari);

    // ---- grid font
    QPointer<diaFontSkin> diaGridFont;
    // Applies gGridFont: its size brought to 8 ... 16 points, the row height from it, and the grid
    // laid out again when a file is shown.
    void fGridFontSize();

    // ---- help window
    QPointer<diaHelpSkin> diaHelp;
    QTextEdit* texHelp = nullptr;
    // The help page's HTML: the other language's page when that language is in use and its file
    // can be read, else the built-in English one.
    QString fHelpFileRead();
    QString fHelpTitl() const;
    // Closes the help window if it is open.
    void fHelpShut();

    // ---- screen colour picker and test card
    QPointer<diaColoSkin> diaColoWind;
    // The test card's 1-pixel lines across and down the screen, made once at start-up.
    QList<QLabel*> labTestHori;
    QList<QLabel*> labTestVert;

    // ---- line style commands
    // The pickers of the line styles; each lives until it answers or is closed.
    QPointer<diaColoSkin> diaColoText;
    QPointer<diaColoSkin> diaColoBack;
    QPointer<diaColoSkin> diaColoOutl;
    QPointer<diaFontSkin> diaFont;
    // The lines a style change acts on: objRow0 and lines 1-4 for gShed 0, else line gShed.
    QList<objRows*> fShedRows();
    void fRowsOutlDial();
    void fRowsColoDial();
    void fRowsBackDial();
    void fRowsFontDial();
    void fRowsHoriLeft();
    void fRowsHoriCent();
    void fRowsHoriRigh();
    void fRowsVertTopy();
    void fRowsVertCent();
    void fRowsVertBott();
    // Closes whichever line style and screen colour pickers are open and clears their flags.
    void fRowsDialClos();
    // The current title again after a change of the second-line options.
    void fRowsSecoShow();

    // ---- settings window: four pages in one tab widget, built once and only hidden and shown
    QPointer<diaSkin> diaSett;
    QTabWidget* tabSett = nullptr;
    QWidget* tabRows = nullptr;
    QWidget* tabShed = nullptr;
    QWidget* tabGene = nullptr;
    QWidget* tabSave = nullptr;
    int gSettWidt = 690;
    int gSettHeig = 310;
    int gSettLefx = 0;
    int gSettTopy = 0;
    void fSettCrea();
    void fSettEnab();
    void fSettAdapt();
    void fConfRead();

    // Display page: the display frame, then the text of all lines.
    QLabel* texRowsFram = nullptr;
    QLabel* texRowsLoca = nullptr;
    QLabel* texRowsDime = nullptr;
    QLabel* texRowsSpac = nullptr;
    QLabel* texRowsBack = nullptr;
    QLabel* labWindBack = nullptr;
    QLabel* texRowsText = nullptr;
    QLabel* labTextFont = nullptr;
    QLabel* labRowsOutl = nullptr;
    QLabel* texRowsRota = nullptr;
    QLabel* labTextAliH = nullptr;
    QLabel* labTextAliV = nullptr;
    QLabel* labSettLin1 = nullptr;
    QLabel* labRowsDimH = nullptr;
    QLabel* labRowsDimV = nullptr;
    butToolX* butLocaUpup = nullptr;
    butToolX* butLocaLeft = nullptr;
    butToolX* butLocaCent = nullptr;
    butToolX* butLocaRigh = nullptr;
    butToolX* butLocaDown = nullptr;
    butSpin* spiRowsDimH = nullptr;
    butSpin* spiRowsDimV = nullptr;
    butSpin* spiRowsSpac = nullptr;
    butSpin* spiRowsOutl = nullptr;
    butDspi* spiRowsRota = nullptr;
    QPushButton* butTextBack = nullptr;
    QPushButton* butWindBack = nullptr;
    QPushButton* butTestCard = nullptr;
    QPushButton* butFont = nullptr;
    QPushButton* butTextColo = nullptr;
    QPushButton* butRowsOutl = nullptr;
    butToolX* butHoriLeft = nullptr;
    butToolX* butHoriCent = nullptr;
    butToolX* butHoriRigh = nullptr;
    butToolX* butVertTopy = nullptr;
    butToolX* butVertCent = nullptr;
    butToolX* butVertBott = nullptr;
    void fSettCreaRows();

    // General page.
    QLabel* labGridFont = nullptr;
    QLabel* labGridColo = nullptr;
    QLabel* labWorkLang = nullptr;
    QLabel* labTaskShow = nullptr;
    QLabel* labSettLin2 = nullptr;
    QLabel* labJumpBase = nullptr;
    QPushButton* butGridFont = nullptr;
    QRadioButton* radGridDark = nullptr;
    QRadioButton* radGridWhit = nullptr;
    QRadioButton* radLangEngl = nullptr;
    QRadioButton* radLangOthe = nullptr;
    QRadioButton* radTaskShow = nullptr;
    QRadioButton* radTaskHide = nullptr;
    QCheckBox* chkSecoText = nullptr;
    QCheckBox* chkSecoItal = nullptr;
    butDspi* spiJumpBase = nullptr;

    // Advanced page: the layout statistics, then one column per line and one for all lines (0).
    QLabel* labScreSize = nullptr;
    QLabel* labRowsCent = nullptr;
    QLabel* labRowsLoca = nullptr;
    QLabel* labRowsSize = nullptr;
    QLabel* labMenuLoca = nullptr;
    QLabel* labMenuSize = nullptr;
    QLabel* labGridLoca = nullptr;
    QLabel* labGridSize = nullptr;
    QLabel* labGridCol3 = nullptr;
    QLabel* labGridCol4 = nullptr;
    QLabel* labGridCol5 = nullptr;
    QLabel* labGridCol6 = nullptr;
    QRadioButton* radShedStat = nullptr;
    QLabel* labShedShow = nullptr;
    QLabel* labShedText = nullptr;
    QLabel* labShedBack = nullptr;
    QLabel* labShedHeig = nullptr;
    QLabel* labShedSpac = nullptr;
    QLabel* labShedRota = nullptr;
    QLabel* labShedHori = nullptr;
    QLabel* labShedVert = nullptr;
    QLabel* labShedOutl = nullptr;
    QLabel* labShedTit0 = nullptr;
    QLabel* labShedTit1 = nullptr;
    QLabel* labShedTit2 = nullptr;
    QLabel* labShedTit3 = nullptr;
    QLabel* labShedTit4 = nullptr;
    QLabel* labShedLin0 = nullptr;
    QLabel* labShedLin1 = nullptr;
    QLabel* labShedLin2 = nullptr;
    QLabel* labShedLin3 = nullptr;
    QLabel* labShedLin4 = nullptr;
    QRadioButton* radShedSho1 = nullptr;
    QRadioButton* radShedSho2 = nullptr;
    QRadioButton* radShedSho3 = nullptr;
    QRadioButton* radShedSho4 = nullptr;
    QPushButton* butShedFon0 = nullptr;
    QPushButton* butShedFon1 = nullptr;
    QPushButton* butShedFon2 = nullptr;
    QPushButton* butShedFon3 = nullptr;
    QPushButton* butShedFon4 = nullptr;
    QPushButton* butShedFor0 = nullptr;
    QPushButton* butShedFor1 = nullptr;
    QPushButton* butShedFor2 = nullptr;
    QPushButton* butShedFor3 = nullptr;
    QPushButton* butShedFor4 = nullptr;
    QPushButton* butShedBac0 = nullptr;
    QPushButton* butShedBac1 = nullptr;
    QPushButton* butShedBac2 = nullptr;
    QPushButton* butShedBac3 = nullptr;
    QPushButton* butShedBac4 = nullptr;
    QPushButton* butShedOut0 = nullptr;
    QPushButton* butShedOut1 = nullptr;
    QPushButton* butShedOut2 = nullptr;
    QPushButton* butShedOut3 = nullptr;
    QPushButton* butShedOut4 = nullptr;
    butSpin* spiShedHei0 = nullptr;
    butSpin* spiShedHei1 = nullptr;
    butSpin* spiShedHei2 = nullptr;
    butSpin* spiShedHei3 = nullptr;
    butSpin* spiShedHei4 = nullptr;
    // Nothing lies below line 4: it has no spacing box.
    butSpin* spiShedSpa0 = nullptr;
    butSpin* spiShedSpa1 = nullptr;
    butSpin* spiShedSpa2 = nullptr;
    butSpin* spiShedSpa3 = nullptr;
    butSpin* spiShedOut0 = nullptr;
    butSpin* spiShedOut1 = nullptr;
    butSpin* spiShedOut2 = nullptr;
    butSpin* spiShedOut3 = nullptr;
    butSpin* spiShedOut4 = nullptr;
    butDspi* spiShedRot0 = nullptr;
    butDspi* spiShedRot1 = nullptr;
    butDspi* spiShedRot2 = nullptr;
    butDspi* spiShedRot3 = nullptr;
    butDspi* spiShedRot4 = nullptr;
    butToolX* butShedHoL0 = nullptr;
    butToolX* butShedHoL1 = nullptr;
    butToolX* butShedHoL2 = nullptr;
    butToolX* butShedHoL3 = nullptr;
    butToolX* butShedHoL4 = nullptr;
    butToolX* butShedHoC0 = nullptr;
    butToolX* butShedHoC1 = nullptr;
    butToolX* butShedHoC2 = nullptr;
    butToolX* butShedHoC3 = nullptr;
    butToolX* butShedHoC4 = nullptr;
    butToolX* butShedHoR0 = nullptr;
    butToolX* butShedHoR1 = nullptr;
    butToolX* butShedHoR2 = nullptr;
    butToolX* butShedHoR3 = nullptr;
    butToolX* butShedHoR4 = nullptr;
    butToolX* butShedVeT0 = nullptr;
    butToolX* butShedVeT1 = nullptr;
    butToolX* butShedVeT2 = nullptr;
    butToolX* butShedVeT3 = nullptr;
    butToolX* butShedVeT4 = nullptr;
    butToolX* butShedVeC0 = nullptr;
    butToolX* butShedVeC1 = nullptr;
    butToolX* butShedVeC2 = nullptr;
    butToolX* butShedVeC3 = nullptr;
    butToolX* butShedVeC4 = nullptr;
    butToolX* butShedVeB0 = nullptr;
    butToolX* butShedVeB1 = nullptr;
    butToolX* butShedVeB2 = nullptr;
    butToolX* butShedVeB3 = nullptr;
    butToolX* butShedVeB4 = nullptr;
    // Cover the column of a hidden line.
    QFrame* fraShedHid1 = nullptr;
    QFrame* fraShedHid2 = nullptr;
    QFrame* fraShedHid3 = nullptr;
    QFrame* fraShedHid4 = nullptr;
    void fSettCreaShedColu(int iR);
    // Line iR's visibility button and column mask brought to its show flag.
    void fShedVisi(int iR);
    // The page's spin boxes from the line records, without running their slots.
    void fShedSpin();
    // The statistics, while they are shown.
    void fShedStat();
public slots:
    void fShedHeig(int);
    void fShedSpac(int);
    void fShedOutl(int);
    void fShedRota(double);
    void fShedNumb();
    void fShedStatShow();

public:
    // The pages of the other three tabs.
    void fSettCreaShed();
    void fSettCreaGene();
    void fSettCreaSave();
    // Makes the small parts every page is built from; each is shown at once on its page.
    // Labels and buttons of the pages take their text from the language table by key (none for
    // an empty key); the key stays on the widget, so that a language switch finds it again.
    QLabel* fSettLabe(QWidget* pPage, const QString& sKey, int iX, int iY, int iMinW);
    QLabel* fSettLine(QWidget* pPage, int iX, int iY, int iW, int iH);
    QPushButton* fSettButt(QWidget* pPare, const char* sIcon, const QString& sKey, int iX, int iY);
    template <class W>
    W* fSettMark(W* w, const QString& sKey)
    {
        fSettMarkWidg(w, sKey);
        return w;
    }
    void fSettMarkWidg(QWidget* w, const QString& sKey);
    // Sets a marked widget's text from its key and sizes it for that text.
    void fSettText(QWidget* w);
    // Every text of the settings window again from the language table in force.
    void fSettLang();
    // Lays the settings window out for the texts it shows: from the places it was built with,
    // groups grow to their buttons, headings and their groups move right where a column before
    // them needs the room, the Advanced page's grid moves right of its row names, and the window
    // grows to hold its pages and tabs. With texts that fit, everything stays where it was built.
    void fSettFit();
    butToolX* fSettTool(QWidget* pPare, const char* sIcon, const char* sKey, int iX, int iY);

    // ---- Save / Load page and settings sets
    QLabel* labSettLin4 = nullptr;
    QPushButton* butSettSavG = nullptr;
    QPushButton* butSettSavF = nullptr;
    QPushButton* butSettLoaG = nullptr;
    QPushButton* butSettLoaF = nullptr;
    QPushButton* butSettLoaB = nullptr;
    // The settings choice of opening a title file, built anew each time; its four choices are
    // children of the dialog, so exactly one of them is checked.
    QPointer<diaConfSkin> diaConf;
    QRadioButton* radConfFile = nullptr;
    QRadioButton* radConfGene = nullptr;
    QRadioButton* radConfCurr = nullptr;
    QRadioButton* radConfDefa = nullptr;
    QPushButton* butConfOkok = nullptr;
    // Asks which settings set to use for the title file in gFile and reads it; modal.
    void fConfDial();
    // Puts back what a settings file does not hold, before a load reads one.
    void fSettBase();
    // One load button: asks, resets, reads set iConf and the title file again.
    void fSettLoad(const QString& sMess, int iConf);
    // The General and Save / Load pages in the language now read.

public slots:
    void fConfDialRepo();
    void fSettFileDial();
    void fSettGeneDial();
    void fSettBaseDial();
    void fSettSaveFile();
    void fSettSaveGene();

    void fMenuClok();
    void fWindBack();
    void fRowsLocU();
    void fRowsLocL();
    void fRowsLocR();
    void fRowsLocD();
    void fRowsLocC();
    void fRowsDimH(int pH);
    void fRowsDimV(int pV);
    void fRowsSpac(int pS);
    void fRowsRota(double pR);
    void fRowsShowSlot();
    void fRowsStat();
    void fRowsStatMove();
    void fSettClos();
    // Grid colour scheme from the General page's radio buttons, and the switch between schemes.
    void fGridColoTogg();
    void fGridColo();
    // Fits the screen to the desktop with or without room for the task bar.
    void fWindTask();
    void fLAll();
    void fTestTogg();
    void fGridChan(int iR, int iC, int, int);
    void fGridClic(int iR, int iC);
    void fGridLink();
    // False when the chosen file could not be written, when the save dialog was cancelled, or
    // when saving waits for the timer.
    bool fGridSave();
    void fGridGoto();
    void fGridFind();
    void fFileDialCanc();
    void fFileDialRepo(QString sRepo);
    // SubRip reader slots
    // timecode mode and current row slots
    void fAutoClok();
    void fAutoEdgeClok();
    void fJumpBase(double dJ);
    void fHelpDialClos();
    void fGridFontDial();
    void fGridFontClos();
    void fGridFontGet(QFont pFont);
    // screen colour slots
    void fWindBackDial();
    void fWindBackClos();
    void fWindBackGet(QColor c);
    // file info slots
    void fFileInfoClos();
    void fFileInfoGoto(int iR, int iC);
    // editing slots
    void fGridEdit(int iR, int iC);
    void fGridEditSave();
    void fGridEditCanc();
    // line style command slots: the first group names the lines, the second acts
    void fRowsOutl();
    void fRowsOut1();
    void fRowsOut2();
    void fRowsOut3();
    void fRowsOut4();
    void fRowsColo();
    void fRowsCol1();
    void fRowsCol2();
    void fRowsCol3();
    void fRowsCol4();
    void fRowsBack();
    void fRowsBac1();
    void fRowsBac2();
    void fRowsBac3();
    void fRowsBac4();
    void fRowsFont();
    void fRowsFon1();
    void fRowsFon2();
    void fRowsFon3();
    void fRowsFon4();
    void fRowsHoriLef0();
    void fRowsHoriLef1();
    void fRowsHoriLef2();
    void fRowsHoriLef3();
    void fRowsHoriLef4();
    void fRowsHoriCen0();
    void fRowsHoriCen1();
    void fRowsHoriCen2();
    void fRowsHoriCen3();
    void fRowsHoriCen4();
    void fRowsHoriRig0();
    void fRowsHoriRig1();
    void fRowsHoriRig2();
    void fRowsHoriRig3();
    void fRowsHoriRig4();
    void fRowsVertTop0();
    void fRowsVertTop1();
    void fRowsVertTop2();
    void fRowsVertTop3();
    void fRowsVertTop4();
    void fRowsVertCen0();
    void fRowsVertCen1();
    void fRowsVertCen2();
    void fRowsVertCen3();
    void fRowsVertCen4();
    void fRowsVertBot0();
    void fRowsVertBot1();
    void fRowsVertBot2();
    void fRowsVertBot3();
    void fRowsVertBot4();
    void fRowsOutlThik(int pO);
    void fRowsSeco(int state);
    void fRowsItal(int state);
    void fRowsOutlGet(QColor c);
    void fRowsColoGet(QColor c);
    void fRowsBackGet(QColor c);
    void fRowsFontGet(QFont f);
    void fOutlDialClos();
    void fColoDialClos();
    void fBackDialClos();
    void fFontDialClos();
    // dialogs, quit and reset slots
    void fWindExitClos();
    void fWindExitCanc();
    void fWindExit();

    // Actions reached from keys and the control bar; those of subsystems not built yet do nothing.
    void fWindExitDial();
    void fClearGrid();
    void fHelpDial();
    void fFileDial();
    void fFileInfoDial();
    void fSettShow();
    void fGridEditButt();
    void fGridUndo();
    void fGridMarkRows(int iRow);
    void fButtNext();
    void fButtPrev();
    void fButtNextStep();
    void fButtPrevStep();
    // Runs a step so that its new display reaches the screen before the grid follows: the grid's
    // repaint (a scroll repaints all its visible cells, several milliseconds with long lines)
    // would hold the display back in the same paint. The grid is drawn once no other step has
    // come for gStepGridMs.
    void fStepFirst(const std::function<void()>& pStep);
    // The row the display stands for, the grid's current row put back on it first where a row was
    // only chosen in the grid while the timer runs.
    int fStepCurr();
    // Makes row iR current and puts its lines on the display, also while the timer runs (when a
    // change of the current row alone leaves the display to the timer).
    void fStepShow(int iR);
    void fAutoStar();
    void fAutoJump();
    void fAutoBack();
    void fAutoAcce();
    void fAutoDece();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

#endif
