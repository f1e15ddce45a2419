// Plain-text title files: the bytes go through the file picker's hand-over into the reader, the
// grid and the drawing of the first titles.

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
    w->fFileDialRepo(zf::write("input.txt", data, size));
    zf::step(w, 3);
    return 0;
}
