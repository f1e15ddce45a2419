// The other-language file: ./Zelto_Lang.txt in the working folder, read into the language table.

#include <QDir>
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
    zf::write("Zelto_Lang.txt", data, size);
    // The file is looked for in the working folder; libFuzzer's own paths are relative to the one
    // it started in, so that one comes back at once.
    const QString before = QDir::currentPath();
    QDir::setCurrent(zf::workDir());
    w->gLang = 1;
    w->fLangFileRead();
    QDir::setCurrent(before);
    // Keys and texts are looked up by the same index; the name comes from the key field.
    if (w->gLangCode.size() != w->gLangText.size() || w->gLangName.size() > 19) {
        std::fprintf(stderr, "language table out of step: %d keys, %d texts, name of %d\n",
                     int(w->gLangCode.size()), int(w->gLangText.size()), int(w->gLangName.size()));
        std::abort();
    }
    return 0;
}
