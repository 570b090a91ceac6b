// The data folder's two text archives written from maps of file ids to bytes
// (volume 1 the common archive, volume 3 the language one) and mounted.
#pragma once
#include <map>
#include <vector>

#include "pack.h"
#include "platform/win32/datafolder.h"
#include "runtime/file.h"
#include "support/archive.h"
#include "uilayout.h"

using C9Files = std::map<uint32_t, PackBytes>;

inline PackBytes c9VolumeOf(const C9Files& files, uint32_t volume) {
    std::vector<PackBytes> v(1);
    for (const auto& [id, bytes] : files) {
        if (fileIdVolume(id) != volume) continue;
        if (v.size() <= fileIdIndex(id)) v.resize(fileIdIndex(id) + 1);
        v[fileIdIndex(id)] = bytes;
    }
    return packAfs(v);
}

// Every generated layout file and layout pack in volume 1 beside the files given.
inline C9Files c9WithMenuLayouts(C9Files files) {
    for (const UiLayout& l : uiLayouts())
        if (fileIdVolume(l.fileId) == 1 && !files.count(l.fileId)) files[l.fileId] = uiLayoutFile(l);
    for (const UiLayoutPack& p : uiLayoutPacks())
        if (fileIdVolume(p.fileId) == 1 && !files.count(p.fileId)) files[p.fileId] = uiLayoutPackFile(p);
    return files;
}

inline void c9MountMenuFiles(const C9Files& files) {
    c9ResetWithData();
    c9WriteData("0_sound.afs", packAfs({c9Pattern(16, 1)}));
    c9WriteData("e_sound.afs", packAfs({c9Pattern(16, 1)}));
    c9WriteData("0_text.afs", c9VolumeOf(files, 1));
    c9WriteData("e_text.afs", c9VolumeOf(files, 3));
    pcSetDataFolder(c9DataDir().c_str());
    fileSystemStart();
    pcSetDataFolder("dat/");
}
