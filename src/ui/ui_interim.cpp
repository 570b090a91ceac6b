// Least bodies until the 2D interface and menu core are built.
#include "runtime/drawlist.h"
#include "ui/ui.h"

namespace {
uint32_t gTaskFrames;
}  // namespace

void sprUpdateAll() {}
void sprDrawLayerDraw(int) {}
void taskRunUpdateList() { gTaskFrames++; }
void taskRunDrawList() {}
uint32_t taskFrameCountGet() { return gTaskFrames; }
void mnCoreInit() { sysDrawListAdd(taskRunDrawList, 5); }
void sprEmblemInit() {}
void sprSetScreenBounds(int, int) {}
void sprTexPackLoad(FileId, const LoadRecord*) {}
// Menu files live on volume 3.
FileId mnMenuFileId(int n) { return (3u << 16) | static_cast<uint32_t>(n & 0xffff); }
FileId mnLangFileId(int n) { return n >= 27 ? static_cast<FileId>(n) : (2u << 16) | static_cast<uint32_t>(n); }
void sprResPackLoad(FileId) {}
void sprResPackUnload(FileId) {}
void sprTextFontLoadIn(int, const LoadRecord*) {}
void sprTextFontLoad(int) {}
void sprTextFontSetResident(int) {}
void sprFrameTextureSelect(int) {}
void sprCodeFlagsAdd(int32_t, uint32_t, uint32_t, int) {}
void mnFontAliasInit() {}
void mnNowloadingStep() {}
int mnNowloadingOpen(int) { return 1; }
void mnMenuResStart() {}
void mnMenuResFinish() {}
void txtKeyOnMessage(uint32_t, uintptr_t) {}
