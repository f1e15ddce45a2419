// A settings file: the settings of a title file t.txt, read and applied through the real reader.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Zelto_winMain.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zf::init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    winMain* w = zf::win();
    zf::write("t.cfg", data, size);
    w->gFile = zf::workDir() + "/t.txt";
    w->gConf = 2;
    w->fConfRead();
    // Whatever the file says, the ranged values stay in their ranges.
    bool bad = w->gLang < 0 || w->gLang > 1 || w->objRowsNumb.valu < 1 || w->objRowsNumb.valu > 4
               || w->objRowsHeig.valu < 0 || w->objRowsHeig.valu > 100 || !std::isfinite(w->gJumpBase)
               || w->spiJumpBase->value() < 0.1 || w->spiJumpBase->value() > 1.0;
    for (int n = 0; n <= 4; ++n) {
        const objRows& r = *w->fRowsRec(n);
        bad = bad || r.savH < 0 || r.savH > 100 || r.widt < 100 || r.widt > w->objWind.widt - 2;
    }
    if (bad) {
        std::fprintf(stderr, "a ranged setting left its range\n");
        std::abort();
    }
    return 0;
}
