#ifndef ZELTO_DRAW_H
#define ZELTO_DRAW_H

// The drawing of a display line's picture, with no window: the line's record and text in, its
// picture out. The main window draws every title line through it; so can a program without one.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <memory>

// Style and geometry of one display line.
struct objRows {
    bool show = true;
    QString text;
    QFont font;
    QColor colB;
    QColor colF;
    QColor colO;
    int x = 0;
    int y = 0;
    int widt = 0;
    int heig = 0;
    int spac = 0;
    int savH = 0;
    int savS = 0;
    int hori = 0;
    int vert = 0;
    int outl = 0;
    double rota = 0.0;
};

// The line's text with every tag but the three style tags removed, as the picture lays it out: of
// a line far longer than any picture shows, its beginning only.
QString fLineSafe(const QString& sText);

// The picture of one line, drawn from its record at the given size; with bTile the outlined copy
// is drawn strip by strip (the same pixels, much faster for long outlined lines), without it in
// one piece. pTile, if given, tells whether strips were used. A hidden line (a size of 0) gets an
// empty picture.
QImage fLinePict(const objRows& r, int w, int h, bool bTile = true, bool* pTile = nullptr);

struct objLineDraw;

// One line's picture on its way, for drawing several side by side: fBegin makes what needs the
// fonts (on the thread that owns them), the kRuns runs of strips of an outlined copy touch no
// font and may go to any thread, fEnd puts the plain copy on top. fBegin, all runs, then fEnd
// give exactly fLinePict(r, w, h, true).
class objLinePict {
public:
    static constexpr int kRuns = 16;
    // Whether such a line has strips worth sharing among threads.
    static bool fStrips(const objRows& r, int w, int h);

    objLinePict();
    ~objLinePict();
    objLinePict(objLinePict&&) noexcept;
    objLinePict& operator=(objLinePict&&) noexcept;

    void fBegin(const objRows& r, int w, int h, bool bTile);
    bool fBegun() const;
    // Run k of kRuns; `work` is a scratch image of the caller's thread.
    void fRun(int k, QImage& work) const;
    bool fTiled() const;
    QImage fEnd();

private:
    std::unique_ptr<objLineDraw> d;
};

#endif
