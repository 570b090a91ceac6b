// c9uigen OUT [FONTDIR]: writes the 2D content (fonts, text packs) into one
// bundle file that c9mkdata puts into the archives: u32 count, then per file
// u32 id, u8 archive (0 neutral, else a language letter), u32 size, bytes.
#include <cstdio>
#include <string>

#include "uigen.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: c9uigen OUT [FONTDIR]\n");
        return 2;
    }
    std::vector<UiFile> files;
    std::string err;
    if (!uiGenerate(argc > 2 ? argv[2] : "/usr/share/fonts/truetype", files, err)) {
        std::fprintf(stderr, "c9uigen: %s\n", err.c_str());
        return 1;
    }
    const PackBytes out = uiBundleWrite(files);
    if (!packWriteFile(argv[1], out)) {
        std::fprintf(stderr, "c9uigen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
