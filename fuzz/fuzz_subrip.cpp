// SubRip title files: the reader and its checker, then the grid and the first titles stepped
// through by hand.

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
    w->fFileDialRepo(zf::write("input.srt", data, size));
    zf::step(w, 3);
    return 0;
}
