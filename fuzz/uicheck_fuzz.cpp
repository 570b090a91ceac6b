// The 2D content checker's readers on arbitrary bytes: an archive image, a
// font, a text pack, an atlas, a texture pack, a layout and a bundle, then
// the whole check with the bytes in each file's place.
#include <cstddef>
#include <cstdint>

#include "uicheck.h"
#include "uigen.h"
#include "uilayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PackBytes bytes(data, data + size);
    std::map<uint32_t, PackBytes> files;
    uiReadArchive(bytes, 1, files);
    std::string err;
    UiFont font;
    uiParseFont(bytes, font, err);
    std::map<uint32_t, std::string> texts;
    std::map<uint32_t, uint16_t> alts;
    uiParseTextPack(bytes, texts, alts, err);
    UiAtlas atlas;
    uiParseAtlas(bytes, atlas, err);
    std::vector<UiTexture> textures;
    uiParseTexturePack(bytes, textures, err);
    UiLayoutInfo layout;
    uiParseLayout(bytes, layout, err);
    std::vector<UiFile> bundle;
    uiBundleRead(bytes, bundle);
    UiArchives archives;
    archives[0][0x10015] = bytes;
    archives[0][0x101D2] = bytes;
    archives[0][0x1001A] = bytes;
    archives[0][0x102C2] = bytes;
    archives[0][0x10300] = bytes;
    archives['e'][0x30000] = bytes;
    archives['e'][0x30006] = bytes;
    archives['e'][0x30002] = bytes;
    uiCheck(archives);
    return 0;
}
