// The title grid: rows and columns, current row and flags, editing and undo, font and colours.

#include "Zelto_winMain.h"

void winMain::fGridCrea() {}
void winMain::fGridInit() {}
void winMain::fGridInitRows() {}
QString winMain::fGridCell(int, int) const { return QString(); }
QString winMain::fGridTextClean(QString sText)
{
    sText = sText.trimmed();
    for (const char* tag : {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>"})
        sText.remove(QLatin1String(tag));
    return sText;
}
void winMain::fGridEditButt() {}
void winMain::fGridUndo() {}
void winMain::fGridMarkRows(int) {}
