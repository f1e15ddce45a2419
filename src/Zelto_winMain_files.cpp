// Title files: opening, reading plain-text and SubRip files, saving, the log and the file info window.

#include "Zelto_winMain.h"

void winMain::fFileDial() {}
void winMain::fFileInfoDial() {}
