// The display: line records, frame geometry and the drawing of each title line.

#include "Zelto_winMain.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

// ================================================================ lines and geometry

void winMain::fRowsCrea()
{
    gRowsFont = QFont(QApplication::font().family(), 22);
    gRowsFont.setWeight(QFont::Normal);  // weight 50 on the settings files' scale
    gRowsFont.setItalic(false);
    gRowsBack = QStringLiteral("#000000");
    gRowsColo = QStringLiteral("#ffffff");

    objRow0.text.clear();
    objRow0.show = true;
    objRow0.font = gRowsFont;
    objRow0.colB = QColor(gRowsBack);
    objRow0.colF = QColor(gRowsColo);
    objRow0.colO = QColor(gOutlColo);
    objRow0.widt = objWind.widt - 2;
    objRow0.heig = objRowsHeig.val0;
    objRow0.savH = objRowsHeig.val0;
    objRow0.spac = objRowsSpac.val0;
    objRow0.savS = objRowsSpac.val0;
    objRow0.rota = objRowsRota.dbas;
    objRow0.outl = objRowsOutl.val0;
    objRow0.hori = 0;
    objRow0.vert = 0;

    fRowsBase(1, 0);
    fRowsBase(2, 30);
    fRowsBase(3, 60);
    fRowsBase(4, 90);

    fraRows = new rowSkin(winWind, objWind.basW, objRow4.y + objRow4.heig);
    fraRows->iX = 1;
    fraRows->iY = 1;
    fraRows->iW = objWind.basW;
    fraRows->iH = objRow4.y + objRow4.heig;
    fraRows->setGeometry(fraRows->iX, fraRows->iY, fraRows->iW, fraRows->iH);
    if (fraMenu)
        fraRows->stackUnder(fraMenu);
    connect(fraRows, &rowSkin::sMoved, this, &winMain::fRowsStatMove);

    butTestRows = new QPushButton(QStringLiteral("x-y-w-h"), fraRows);
    butTestRows->setGeometry(0, 0, 60, 30);
    butTestRows->setStyleSheet(gTestStyl);
    butTestRows->setCursor(Qt::ArrowCursor);
    butTestRows->hide();
    connect(butTestRows, &QPushButton::clicked, this, &winMain::fTestTogg);
    fraTestRows = new QFrame(winWind);
    fraTestRows->setGeometry(0, 0, 60, 30);
    fraTestRows->setStyleSheet(gTestFramStyl);
    fraTestRows->stackUnder(fraRows);
    fraTestRows->hide();

    QLabel** labs[4] = {&texRow1, &texRow2, &texRow3, &texRow4};
    for (int n = 1; n <= 4; ++n) {
        const objRows& r = *fRowsRec(n);
        QLabel* l = new QLabel(fraRows);
        l->setGeometry(r.x, r.y, r.widt, r.heig);
        l->setStyleSheet(QStringLiteral("border:none;"));
        l->show();
        *labs[n - 1] = l;
    }
    // The display is visible from the start (sShow = 1).
    fraRows->show();

    gRowsHcen = objWind.midW;
    gRowsVcen = 61;
    butRowsCent = new QToolButton(winWind);
    butRowsCent->setGeometry(gRowsHcen - 7, gRowsVcen - 7, 16, 16);
    butRowsCent->setIcon(QIcon(QStringLiteral(":/Imag/Zelto_cent.png")));
    butRowsCent->setIconSize(QSize(16, 16));
    butRowsCent->setStyleSheet(QStringLiteral("background-color:transparent;border:none;"));
    butRowsCent->setContentsMargins(0, 0, 0, 0);
    butRowsCent->setAutoRepeat(false);
    butRowsCent->hide();
    connect(butRowsCent, &QToolButton::clicked, this, &winMain::fRowsLocC);
}

objRows* winMain::fRowsRec(int iR)
{
    switch (iR) {
    case 0: return &objRow0;
    case 1: return &objRow1;
    case 2: return &objRow2;
    case 3: return &objRow3;
    case 4: return &objRow4;
    default: return nullptr;
    }
}

QLabel* winMain::fRowsLab(int iR)
{
    switch (iR) {
    case 1: return texRow1;
    case 2: return texRow2;
    case 3: return texRow3;
    case 4: return texRow4;
    default: return nullptr;
    }
}

void winMain::fRowsBase(int iR, int iY)
{
    objRows* r = fRowsRec(iR);
    if (!r || iR == 0)
        return;
    r->text = objRow0.text;
    r->show = objRow0.show;
    r->font = objRow0.font;
    r->colB = objRow0.colB;
    r->colF = objRow0.colF;
    r->colO = objRow0.colO;
    r->widt = objRow0.widt;
    r->heig = objRow0.heig;
    r->rota = objRow0.rota;
    r->outl = objRow0.outl;
    r->savH = objRow0.savH;
    r->hori = objRow0.hori;
    r->vert = objRow0.vert;
    // Nothing lies below line 4, so it never has spacing.
    r->spac = iR < 4 ? objRow0.spac : 0;
    r->savS = iR < 4 ? objRow0.savS : 0;
    r->x = 0;
    r->y = iY;
}

void winMain::fRowsAdapt()
{
    if (objRow1.show)
        texRow1->setGeometry(objRow1.x, objRow1.y, objRow1.widt, objRow1.heig);
    for (int n = 2; n <= 4; ++n) {
        objRows& r = *fRowsRec(n);
        const objRows& above = *fRowsRec(n - 1);
        if (!r.show)
            continue;
        r.y = above.y + above.heig + above.spac;
        fRowsLab(n)->setGeometry(r.x, r.y, r.widt, r.heig);
    }

    fraRows->iH = objRow1.heig;
    for (int n = 4; n >= 2; --n) {
        const objRows& r = *fRowsRec(n);
        if (r.show) {
            fraRows->iH = r.y + r.heig - objRow1.x;
            break;
        }
    }

    fRowsFramPosi();
    fRowsTextForm();
}

void winMain::fRowsFram()
{
    fraRows->setGeometry(fraRows->iX, fraRows->iY, fraRows->iW, fraRows->iH);
    fRowsStat();
}

void winMain::fRowsFramCent()
{
    gRowsHcen = fraRows->iX + fraRows->iW / 2;
    gRowsVcen = fraRows->iY + fraRows->iH / 2;
    butRowsCent->move(gRowsHcen - 8, gRowsVcen - 8);
}

void winMain::fRowsFramInit()
{
    // A settings file keeps its stored frame.
    if (gConf != 0)
        return;
    fraRows->iW = gFileMaxiLeng[0];
    fraRows->iH = objRow4.y + objRow4.heig - objRow1.x;
    fraRows->iX = gRowsHcen - fraRows->iW / 2;
    fraRows->iY = gRowsVcen - fraRows->iH / 2;
    fRowsFramPosi();
}

void winMain::fRowsFramPosi()
{
    // With the built-in settings the display keeps its centre point and is pushed back on screen,
    // one pixel from the edge, when it would touch one.
    if (gConf == 0) {
        rowSkin* f = fraRows;
        f->iX = gRowsHcen - f->iW / 2;
        if (f->iX <= 0) {
            f->iX = 1;
            fRowsFramCent();
        }
        if (f->iX + f->iW >= objWind.widt) {
            f->iX = objWind.widt - f->iW - 1;
            fRowsFramCent();
        }
        f->iY = gRowsVcen - f->iH / 2;
        if (f->iY <= 0) {
            f->iY = 1;
            fRowsFramCent();
        }
        if (f->iY + f->iH >= objWind.heig) {
            f->iY = objWind.heig - f->iH - 1;
            fRowsFramCent();
        }
    }
    fRowsFramCent();
    fRowsFram();
}

void winMain::fRowsLocU()
{
    if (fraRows->iY >= 2) {
        fraRows->iY -= 1;
        fRowsFram();
    }
}

void winMain::fRowsLocUFast()
{
    if (fraRows->iY >= 2) {
        fraRows->iY -= 5;
        if (fraRows->iY <= 0)
            fraRows->iY = 1;
        fRowsFram();
    }
}

void winMain::fRowsLocL()
{
    if (fraRows->iX >= 2) {
        fraRows->iX -= 1;
        fRowsFram();
    }
}

void winMain::fRowsLocLFast()
{
    if (fraRows->iX >= 2) {
        fraRows->iX -= 5;
        if (fraRows->iX <= 0)
            fraRows->iX = 1;
        fRowsFram();
    }
}

void winMain::fRowsLocR()
{
    if (fraRows->iX + fraRows->iW < objWind.widt - 1) {
        fraRows->iX += 1;
        fRowsFram();
    }
}

void winMain::fRowsLocRFast()
{
    if (fraRows->iX + fraRows->iW < objWind.widt - 1) {
        fraRows->iX += 5;
        if (fraRows->iX + fraRows->iW > objWind.widt - 1)
            fraRows->iX = objWind.widt - fraRows->iW - 1;
        fRowsFram();
    }
}

void winMain::fRowsLocD()
{
    if (fraRows->iY < objWind.heig - fraRows->iH - 1) {
        fraRows->iY += 1;
        fRowsFram();
    }
}

void winMain::fRowsLocDFast()
{
    if (fraRows->iY < objWind.heig - fraRows->iH - 1) {
        fraRows->iY += 5;
        if (fraRows->iY > objWind.heig - fraRows->iH - 1)
            fraRows->iY = objWind.heig - fraRows->iH - 1;
        fRowsFram();
    }
}

void winMain::fRowsLocC()
{
    fRowsFramCent();
    butRowsCent->setVisible(butRowsCent->isHidden());
}

void winMain::fRowsDimH(int pH)
{
    fraRows->iW = pH;
    for (int n = 1; n <= 4; ++n)
        fRowsRec(n)->widt = pH;
    fRowsAdapt();
}

void winMain::fRowsDimV(int pV)
{
    for (int n = 0; n <= 4; ++n) {
        fRowsRec(n)->heig = pV;
        fRowsRec(n)->savH = pV;
    }
    objRowsHeig.valu = pV;
    fRowsAdapt();
}

void winMain::fRowsSpac(int pS)
{
    objRow0.spac = pS;
    objRow0.savS = pS;
    // A hidden line keeps its spacing at 0.
    for (int n = 1; n <= 3; ++n) {
        objRows& r = *fRowsRec(n);
        if (r.show) {
            r.spac = pS;
            r.savS = pS;
        }
    }
    // The per-line spacing spin boxes of the settings window follow here once that window exists.
    objRowsSpac.valu = pS;
    fRowsAdapt();
}

void winMain::fRowsRota(double pR)
{
    for (int n = 0; n <= 4; ++n)
        fRowsRec(n)->rota = pR;
    objRowsRota.dval = pR;
    fRowsAdapt();
}

void winMain::fRowsNumb()
{
    for (int n = 1; n <= 4; ++n)
        fRowsRec(n)->show = gGridCols > n - 1;
    fRowsNumbAdap();
    if (gGridShow)
        fGridInit();
}

void winMain::fRowsNumbAdap()
{
    for (int n = 1; n <= 4; ++n) {
        objRows& r = *fRowsRec(n);
        // The settings window's visibility button and spin boxes of the line follow here once that
        // window exists.
        fRowsLab(n)->setVisible(r.show);
        if (r.show) {
            objRowsNumb.valu = n;
            if (r.heig < objRow0.heig)
                r.heig = objRow0.heig;
            if (n <= 3)
                r.spac = r.savS;
        } else {
            if (r.heig != 0) {
                r.savH = r.heig;
                if (n <= 3)
                    r.savS = r.spac;
            }
            r.heig = 0;
            if (n <= 3)
                r.spac = 0;
        }
    }
    fGridInitRows();
    fRowsAdapt();
}

void winMain::fRowsChck()
{
    // Sets the settings window's four visibility buttons from objRowsNumb; that window is not
    // built yet, so there is nothing to set.
}

// ================================================================ title rendering

namespace {

bool isStyleTag(QStringView tag)
{
    // Only the lower-case forms switch a style: they are what the title readers write when they
    // close and reopen tags per line. "<I>", "<b class=x>" and the like are dropped like any tag.
    static const char* const kTags[] = {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>"};
    for (const char* t : kTags)
        if (tag == QLatin1String(t))
            return true;
    return false;
}

// Characters that would act on the layout instead of drawing: control characters and the object
// replacement character, which the text engine reads as an embedded image.
bool isDropped(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0xfffc;
}

// Decodes a numeric character reference starting at s[i] == '&', s[i+1] == '#'. Returns the number
// of characters used (0 when it is no reference) and the code point; a reference to 0, to a
// surrogate or past U+10FFFF gives the replacement character, as HTML readers do.
int numericReference(const QString& s, qsizetype i, char32_t* out)
{
    qsizetype j = i + 2;
    const bool hex = j < s.size() && (s.at(j) == QLatin1Char('x') || s.at(j) == QLatin1Char('X'));
    if (hex)
        ++j;
    const qsizetype first = j;
    quint32 value = 0;
    bool tooBig = false;
    for (; j < s.size(); ++j) {
        const QChar c = s.at(j);
        int digit;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = c.unicode() - '0';
        else if (hex && c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            digit = c.unicode() - 'a' + 10;
        else if (hex && c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            digit = c.unicode() - 'A' + 10;
        else
            break;
        if (!tooBig) {
            value = value * (hex ? 16 : 10) + quint32(digit);
            if (value > 0x10ffff)
                tooBig = true;
        }
    }
    if (j == first)
        return 0;
    if (j < s.size() && s.at(j) == QLatin1Char(';'))
        ++j;
    if (tooBig || value == 0 || (value >= 0xd800 && value <= 0xdfff))
        value = 0xfffd;
    *out = value;
    return int(j - i);
}

// Longest run of characters without a blank that goes to the layout engine in one piece.
constexpr int kLongestRun = 2000;

// Length of a named reference "&name;" starting at s[i], or 0.
int namedReference(const QString& s, qsizetype i)
{
    qsizetype j = i + 1;
    while (j < s.size() && j - i <= 32 && s.at(j).unicode() < 128 && s.at(j).isLetterOrNumber())
        ++j;
    if (j == i + 1 || j >= s.size() || s.at(j) != QLatin1Char(';') || !s.at(i + 1).isLetter())
        return 0;
    return int(j + 1 - i);
}

} // namespace

QString winMain::fRowsTextSafe(const QString& sText)
{
    // The result holds the three style tags and text, nothing else: every other tag, from "<" to the
    // next ">" (or to the end when none follows), is dropped here, so the rich-text engine never
    // acts on markup from a title file. Blank runs are collapsed here as well, across dropped tags.
    QString out;
    out.reserve(sText.size() + 16);
    bool haveText = false;       // a visible character has been written
    bool lastBlank = false;      // the last text written is a collapsed blank
    qsizetype blankAt = -1;      // where that blank is, to drop it when nothing follows
    int run = 0;                 // characters since the last blank

    auto putBlank = [&] {
        run = 0;
        if (!haveText || lastBlank)
            return;
        blankAt = out.size();
        out += QLatin1Char(' ');
        lastBlank = true;
    };
    auto putText = [&](const QString& piece) {
        // The layout engine looks for a word's end on every line it wraps, which makes a single
        // word of a megabyte take a minute; a zero-width break chance in every so many characters
        // keeps that linear. A run this long is far wider than any line, so only where it wraps
        // inside itself can change.
        if (++run > kLongestRun) {
            out += QChar(0x200b);
            run = 1;
        }
        out += piece;
        haveText = true;
        lastBlank = false;
    };
    auto putChar = [&](char32_t c) {
        if (c == 0xa0) {
            putText(QStringLiteral("&nbsp;"));
        } else if (c == 0x2007 || c == 0x202f) {
            // The other no-break spaces stay as they are, like the no-break space itself.
            putText(QString(QChar(char16_t(c))));
        } else if (c < 0x10000 && QChar(char16_t(c)).isSpace()) {
            putBlank();
        } else if (isDropped(c)) {
            return;
        } else if (c == '<') {
            putText(QStringLiteral("&lt;"));
        } else if (c == '>') {
            putText(QStringLiteral("&gt;"));
        } else if (c == '&') {
            putText(QStringLiteral("&amp;"));
        } else if (c == '"') {
            putText(QStringLiteral("&quot;"));
        } else {
            const char32_t u[1] = {c};
            putText(QString::fromUcs4(u, 1));
        }
    };

    const qsizetype n = sText.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sText.at(i);
        if (c == QLatin1Char('<')) {
            const qsizetype end = sText.indexOf(QLatin1Char('>'), i + 1);
            if (end < 0)
                break;
            const QStringView tag = QStringView(sText).mid(i, end + 1 - i);
            if (isStyleTag(tag))
                out += tag;
            i = end + 1;
        } else if (c == QLatin1Char('&')) {
            char32_t code = 0;
            int len = 0;
            if (i + 1 < n && sText.at(i + 1) == QLatin1Char('#'))
                len = numericReference(sText, i, &code);
            if (len > 0) {
                putChar(code);
                i += len;
            } else if ((len = namedReference(sText, i)) > 0) {
                // A name of letters and digits cannot form markup; the engine decodes the names it
                // knows and draws the others as written.
                putText(sText.mid(i, len));
                i += len;
            } else {
                putChar('&');
                ++i;
            }
        } else if (c.isHighSurrogate() && i + 1 < n && sText.at(i + 1).isLowSurrogate()) {
            putChar(QChar::surrogateToUcs4(c, sText.at(i + 1)));
            i += 2;
        } else if (c.isSurrogate()) {
            putChar(0xfffd);
            ++i;
        } else {
            putChar(c.unicode());
            ++i;
        }
    }
    // Blanks at the end of the line are not drawn.
    if (lastBlank && blankAt >= 0)
        out.remove(blankAt, 1);
    return out;
}

QImage winMain::fRowsTextPict(const objRows& r, int w, int h)
{
    // A hidden line (height 0) gets an empty picture.
    if (w <= 0 || h <= 0)
        return QImage();

    // A family name from a settings file must stay a name inside the style sheet: only letters,
    // digits and the few signs that family names use are kept, and it is quoted.
    QString family;
    for (const QChar c : r.font.family())
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_')
            || c == QLatin1Char('.'))
            family += c;
    const int size = r.font.pointSize() > 0 ? r.font.pointSize() : r.font.pixelSize();

    QString pref = QStringLiteral(
        "<body><style>body{border:none;background-color:transparent;}p{border:none;");
    pref += QStringLiteral("color:%1;").arg(r.colF.name(QColor::HexRgb));
    pref += QStringLiteral("font-family:'%1';").arg(family);
    // The point size is used as a pixel size.
    pref += QStringLiteral("font-size:%1px;").arg(size);
    if (r.font.bold())
        pref += QStringLiteral("font-weight:bold;");
    if (r.font.italic())
        pref += QStringLiteral("font-style:italic;");
    if (r.font.underline())
        pref += QStringLiteral("text-decoration:underline;");
    pref += QStringLiteral("}</style>");
    if (r.hori < 0)
        pref += QStringLiteral("<p align=left>");
    else if (r.hori == 0)
        pref += QStringLiteral("<p align=center>");
    else
        pref += QStringLiteral("<p align=right>");
    const QString html = pref + fRowsTextSafe(r.text) + QStringLiteral("</p>");

    QImage pict(w, h, QImage::Format_RGB32);
    pict.fill(r.colB);
    QPainter p(&pict);

    auto setUp = [&](QTextDocument& d) {
        d.setDocumentMargin(0);
        d.setPageSize(QSizeF(w, h));
        d.setTextWidth(w);
        d.setHtml(html);
    };
    QTextDocument doc;
    setUp(doc);

    const qreal docH = doc.size().height();
    qreal d = 0;
    if (r.vert == 0)
        d = (h / 2) - (docH / 2.0);
    else if (r.vert < 0)
        d = h - docH;
    p.translate(0, d);

    if (r.rota != 0) {
        p.translate(w / 2, h / 2);
        p.rotate(r.rota);
        p.translate(-(w / 2), -(h / 2));
    }

    // The documents are drawn into the part of them that lands on the picture, so that text placed
    // above or below the line's top (centred or bottom-aligned text taller than the line) is cut
    // by the picture's edges and nowhere else.
    const QRectF rect = p.transform().inverted().mapRect(QRectF(0, 0, w, h));
    if (r.outl != 0) {
        // The outlined copy goes underneath, so the rim shows only outside the letters.
        QTextDocument rim;
        setUp(rim);
        QTextCursor cur(&rim);
        cur.select(QTextCursor::Document);
        QTextCharFormat f;
        f.setTextOutline(QPen(r.colO, r.outl, Qt::SolidLine));
        cur.mergeCharFormat(f);
        rim.drawContents(&p, rect);
    }
    doc.drawContents(&p, rect);
    p.end();
    return pict;
}

void winMain::fRowsTextForm()
{
    for (int n = 1; n <= 4; ++n)
        fRowsTextDraw(n);
}

void winMain::fRowsTextDraw(int iR)
{
    if (iR < 2 || iR > 4)
        iR = 1;
    QLabel* l = fRowsLab(iR);
    if (!l)
        return;
    l->setPixmap(QPixmap::fromImage(fRowsTextPict(*fRowsRec(iR), l->width(), l->height())));
}

void winMain::fRowsClear()
{
    for (int n = 1; n <= 4; ++n)
        fRowsRec(n)->text.clear();
    fRowsTextForm();
}

void winMain::fRowsInit()
{
    butRowsCent->hide();
    if (gGridShow)
        return;
    if (gSettShow) {
        // Sample texts, so that the operator sees what the settings do.
        const QString t = fL(QStringLiteral("fRowsInit"));
        objRow1.text = t + " 1 - " + t + " 1";
        objRow2.text = gSecoText ? t + " 2 / " + t + " 1" : t + " 2 - " + t + " 2";
        if (gSecoItal)
            objRow2.text = "<i>" + objRow2.text + "</i>";
        objRow3.text = t + " 3 - " + t + " 3";
        objRow4.text = t + " 4 - " + t + " 4";
    } else {
        fRowsClear();
    }
    fRowsFram();
    fRowsTextForm();
    fRowsShow(1);
}

void winMain::fRowsShow(int pShow)
{
    if (pShow == -1)
        sShow = sShow == 0 ? 1 : 0;
    else
        sShow = pShow;
    if (sShow == 1) {
        fraRows->show();
        if (butRoll)
            butRoll->setIcon(QIcon(QStringLiteral(":/Imag/Zelto_roll_open.png")));
    } else {
        fraRows->hide();
        if (butRoll)
            butRoll->setIcon(QIcon(QStringLiteral(":/Imag/Zelto_roll_clos.png")));
    }
}

void winMain::fRowsShowSlot()
{
    fRowsShow(-1);
}

void winMain::fRowsFontChan()
{
    fRowsHeigCalc();
    fRowsWidtCalc();
    fRowsAdapt();
}

void winMain::fRowsHeigCalc()
{
    int iHone = int((2.0 * gRowsFont.pointSize()) / 1.3);
    if (iHone > objRowsHeig.maxi)
        iHone = objRowsHeig.maxi;
    if (gShed == 0)
        objRow0.heig = iHone;
    for (int n = 1; n <= 4; ++n) {
        // The line's visibility button in the settings window is on exactly when the line is shown;
        // until that window exists the show flag stands in for it.
        const bool on = fRowsRec(n)->show;
        if (gShed == n || (gShed == 0 && on))
            fRowsRec(n)->heig = iHone;
    }
    objRowsHeig.valu = iHone;
}

void winMain::fRowsWidtCalc()
{
    QFont meas = gRowsFont;
    for (int n = 0; n <= 4; ++n)
        if (fRowsRec(n)->font.pointSize() > meas.pointSize())
            meas = fRowsRec(n)->font;
    const QFontMetrics fm(meas);
    for (int p = 0; p < 9; ++p) {
        const QString t = fGridTextClean(fGridCell(gFileMaxiRows[p], gFileMaxiColo[p]));
        gFileMaxiLeng[p] = int(fm.horizontalAdvance(t) / 1.1);
    }

    int iW = gFileMaxiLeng[0];
    if (iW % 2 != 0)
        iW += 1;
    if (iW < objRowsWidt.mini)
        iW = objRowsWidt.mini;
    // A display wider than the screen would centre every title off screen: it is always capped.
    // The message comes only when the reader has not already reported lines too wide.
    if (iW > objWind.basW) {
        iW = objWind.basW;
        if (!gWarn) {
            messSkin m;
            m.fMess(winWind, fraMenu, fL(QStringLiteral("msgFontWideMess")), fL(QStringLiteral("butOkOk")),
                    QString());
        }
    }
    fraRows->iW = iW;
    for (int n = 0; n <= 4; ++n)
        fRowsRec(n)->widt = iW;
}
