// Playback: stepping through titles by hand and running them on their timecodes.

#include "Zelto_winMain.h"

void winMain::fButtNext() {}
void winMain::fButtPrev() {}
void winMain::fAutoStar() {}
void winMain::fAutoJump() {}
void winMain::fAutoBack() {}
void winMain::fAutoAcce() {}
void winMain::fAutoDece() {}
