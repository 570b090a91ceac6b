// c9mkdata OUTDIR [SEED]: writes the default data folder the game reads when
// no other is given: the system text archive with the generated database,
// the object data (model files, mesh and texture packs, body shape), the
// flag layer images and their pack, the generated motion bank (checked by
// c9motioncheck), the resident sound files with the variation table, the stadium scene and the scene
// motions' frame points, and the match scenes' motion files and scene
// resource blocks (checked by c9scenecheck); with --ui BUNDLE also the 2D
// content c9uigen wrote (fonts, text packs; checked by c9uicheck); and the
// 3D content but its persons (the ball, goals, pitch, stands, their textures
// and the camera data) with the dressing, each team's kit sets in its
// database colours (both checked by c9check3d).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "adxgen.h"
#include "content3d.h"
#include "database/database.h"
#include "dataids.h"
#include "dressgen.h"
#include "dbgen/dbgen.h"
#include "flaggen.h"
#include "framepointgen.h"
#include "motiongen.h"
#include "objgen.h"
#include "runtime/file.h"
#include "runtime/objcache.h"
#include "pack.h"
#include "scenegen.h"
#include "scenegenfiles.h"
#include "runtime/preload.h"
#include "sound/sounddrv.h"
#include "soundgen.h"
#include "trophygen.h"
#include "uigen.h"
#include <cstring>
#include <map>

namespace {
// Database files live on volume 1, the system text archive.
constexpr uint32_t kDbVolume = 1;
constexpr uint32_t kNamePackFile = 0x10019;
constexpr uint32_t kDbKitFile = 3;  // the appearance records with the teams' kits
// The language text archives are volume 3.
constexpr uint32_t kLangVolume = 3;
constexpr uint32_t kVariationFile = 0x12340, kSoundIndexFile = 0x12331, kSilentStreamFile = 0x12351;
constexpr uint32_t kSilentRate = 24000;
}  // namespace

int main(int argc, char** argv) {
    const char* uiBundle = nullptr;
    const char* seed = nullptr;
    for (int i = 2; i < argc; i++) {
        if (std::strcmp(argv[i], "--ui") == 0 && i + 1 < argc) uiBundle = argv[++i];
        else if (!seed) seed = argv[i];
        else argc = 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: c9mkdata OUTDIR [SEED] [--ui BUNDLE]\n");
        return 2;
    }
    const std::string overlap = dataIdOverlap(dataIdRows, dataIdRowCount);
    if (!overlap.empty()) {
        std::fprintf(stderr, "c9mkdata: the data id table: %s\n", overlap.c_str());
        return 1;
    }
    DbgenOutput db;
    dbgenBuild(seed ? static_cast<uint32_t>(std::strtoul(seed, nullptr, 0)) : 9u, db);
    std::vector<PackBytes> files;
    auto put = [&files](uint32_t id, const PackBytes& bytes) {
        uint32_t index = id & 0xffff;
        if (files.size() <= index) files.resize(index + 1);
        files[index] = bytes;
    };
    for (uint32_t f = 0; f < DB_FILE_COUNT; f++) {
        if ((dbFileParts[f].id >> 16) != kDbVolume) return 1;
        put(dbFileParts[f].id, db.file[f]);
    }
    put(kNamePackFile, db.namePack);
    uint32_t modelIds[MDL_MODEL_ROWS];
    for (int i = 0; i < MDL_MODEL_ROWS; i++) modelIds[i] = mdlModelTable[i].fileId;
    // The persons' model files are the 3D content's (below), not the object generator's.
    objgenBuild(
        [&put](uint32_t id, const PackBytes& bytes) {
            if ((id >> 16) == kDbVolume) put(id, bytes);
        },
        modelIds, 0);
    flaggenBuild([&put](uint32_t id, const PackBytes& bytes) { put(id, bytes); });  // flag layers share the volume
    for (const auto& [id, bytes] : motionGenFiles()) {
        // Motion files share the database's volume; none may take another's place.
        const uint32_t index = id & 0xffff;
        if ((id >> 16) != kDbVolume || (index < files.size() && !files[index].empty())) {
            std::fprintf(stderr, "c9mkdata: motion file %u clashes with another file\n", index);
            return 1;
        }
        put(id, bytes);
    }
    // The scene files sit among the database's: none may take another's place.
    bool sceneClash = false;
    scenegenBuild([&](uint32_t id, const PackBytes& bytes) {
        const uint32_t index = id & 0xffff;
        if ((id >> 16) != kDbVolume || (index < files.size() && !files[index].empty())) sceneClash = true;
        else put(id, bytes);
    });
    if (sceneClash) return 1;
    // The scene motions' frame points, checked before they are written.
    const auto taken = [&files](uint32_t id) { return (id & 0xffff) < files.size() && !files[id & 0xffff].empty(); };
    if (!framepointgenWrite(put, taken)) return 1;
    // The match scenes' data: the scene-motion files the motion generator
    // does not write itself, and the scene files, none in another's place.
    uint32_t sceneFileClash = 0;
    scenegenFilesBuild(
        [&](uint32_t id, const PackBytes& bytes) {
            if ((id >> 16) != kDbVolume || taken(id)) sceneFileClash = id;
            else put(id, bytes);
        },
        taken);
    if (sceneFileClash) {
        std::fprintf(stderr, "c9mkdata: scene file %u clashes with another file\n", sceneFileClash & 0xffff);
        return 1;
    }
    // The 3D content at its ids, each under its row of the id table, the
    // persons' model files at the model table's ids.
    const std::string clash3d = c3dWriteInto(put, taken);
    if (!clash3d.empty()) {
        std::fprintf(stderr, "c9mkdata: %s\n", clash3d.c_str());
        return 1;
    }
    // The trophy room's cups and their metals, each under its row of the id table.
    std::string trophyError;
    const std::vector<TrophyFile> trophies = trophyBuild(&trophyError);
    if (trophies.empty()) {
        std::fprintf(stderr, "c9mkdata: the trophy models: %s\n", trophyError.c_str());
        return 1;
    }
    for (const TrophyFile& f : trophies) {
        const DataIdRow* row = dataIdFind(f.id);
        if (!row || std::strcmp(row->writer, "trophygen") != 0 || (f.id >> 16) != kDbVolume || taken(f.id)) {
            std::fprintf(stderr, "c9mkdata: trophy file 0x%x has no free row of its own\n", f.id);
            return 1;
        }
        put(f.id, packBlock(f.bytes, 1));
    }
    // The dressing: each team's kit sets in its database colours.
    const std::vector<uint8_t>& kitFile = db.file[kDbKitFile];
    std::vector<DressFile> dressing = dressBuild(
        [&kitFile](uint32_t team, int n, uint8_t* out) { return dressKitFromDatabaseFile(kitFile, team, n, out); });
    for (DressFile& f : dressTextureSets()) dressing.push_back(std::move(f));
    for (DressFile& f : dressRefereeFiles()) dressing.push_back(std::move(f));
    for (DressFile& f : dressPlainFiles()) dressing.push_back(std::move(f));
    for (const DressFile& f : dressing) {
        const DataIdRow* row = dataIdFind(f.id);
        if (!row || std::strcmp(row->writer, "dressgen") != 0 || (f.id >> 16) != kDbVolume || taken(f.id)) {
            std::fprintf(stderr, "c9mkdata: dressing file 0x%x has no free row of its own\n", f.id);
            return 1;
        }
        put(f.id, f.bytes);
    }
    const ResidentFileEntry* entries[PRELOAD_FILES];
    for (int i = 0; i < PRELOAD_FILES; i++) entries[i] = sysPreloadEntry(i);
    const SoundgenBank banks[2] = {{sndWaveTable(0), sndWaveCount(0)}, {sndWaveTable(1), sndWaveCount(1)}};
    for (const SoundgenFile& f : soundgenBuild(entries, banks)) {
        if ((f.fileId >> 16) != kDbVolume) return 1;  // the resident files share the text archive
        put(f.fileId, f.bytes);
    }
    // The 2D content: neutral files beside the others, each language's files
    // in its own archive; every id in the id table under the 2D writer.
    std::map<char, std::vector<PackBytes>> langFiles;
    if (uiBundle) {
        PackBytes bundle;
        std::vector<UiFile> ui;
        if (!packReadFile(uiBundle, bundle) || !uiBundleRead(bundle, ui)) {
            std::fprintf(stderr, "c9mkdata: %s is not a 2D content bundle\n", uiBundle);
            return 1;
        }
        for (const UiFile& f : ui) {
            const DataIdRow* row = dataIdFind(f.fileId);
            if (!row || std::strcmp(row->writer, "uigen") != 0) {
                std::fprintf(stderr, "c9mkdata: 2D file 0x%x has no row of its own in the data id table\n", f.fileId);
                return 1;
            }
            const uint32_t volume = f.fileId >> 16;
            if (f.lang == 0 && volume == kDbVolume && !taken(f.fileId)) {
                put(f.fileId, f.bytes);
                continue;
            }
            std::vector<PackBytes>& arch = langFiles[f.lang];
            const uint32_t index = f.fileId & 0xffff;
            if (f.lang == 0 || volume != kLangVolume || (index < arch.size() && !arch[index].empty())) {
                std::fprintf(stderr, "c9mkdata: 2D file 0x%x clashes with another file\n", f.fileId);
                return 1;
            }
            if (arch.size() <= index) arch.resize(index + 1);
            arch[index] = f.bytes;
        }
    }
    // The sound files the boot reads besides the resident ones: the variation
    // table, and the two stream targets with nothing of their own to play.
    const struct {
        uint32_t id;
        PackBytes bytes;
    } bootSound[] = {{kVariationFile, soundgenVariationFile()},
                     {kSoundIndexFile, adxSilent(kSilentRate, 1, kSilentRate / 4)},
                     {kSilentStreamFile, adxSilent(kSilentRate, 1, kSilentRate / 4)}};
    for (const auto& f : bootSound) {
        if (taken(f.id)) {
            std::fprintf(stderr, "c9mkdata: sound file %u clashes with another file\n", f.id & 0xffff);
            return 1;
        }
        put(f.id, f.bytes);
    }
    // The game mounts the text archive only while it counts no more files
    // than its partition holds.
    if (files.size() > fileLangArchiveCount(0, 1)) {
        std::fprintf(stderr, "c9mkdata: the text archive would hold %zu files, the game mounts %u\n", files.size(),
                     fileLangArchiveCount(0, 1));
        return 1;
    }
    constexpr int kSpokenLanguages = 5;  // archive slots 1..5 carry recorded speech
    std::string path = std::string(argv[1]) + "/0_text.afs";
    if (!packWriteFile(path, packAfs(files))) {
        std::fprintf(stderr, "c9mkdata: cannot write %s\n", path.c_str());
        return 1;
    }
    // The start mounts every archive of the neutral and the chosen language
    // and stops when one is missing: the languages' are written empty, but
    // for the five speech archives, which the speech tool writes.
    for (int slot = 0; slot < 7; slot++)
        for (int kind = 0; kind < 2; kind++) {
            const char* name = fileLangArchiveName(slot, kind);
            if (!name || slot == 0) continue;  // the neutral ones are written by their own tools
            if (kind == 0 && slot <= kSpokenLanguages) continue;
            const std::string other = std::string(argv[1]) + "/" + name;
            // A language's text archive: its letter is the name's first.
            const auto it = kind == 1 ? langFiles.find(name[0]) : langFiles.end();
            if (!packWriteFile(other, packAfs(it != langFiles.end() ? it->second : std::vector<PackBytes>{}))) {
                std::fprintf(stderr, "c9mkdata: cannot write %s\n", other.c_str());
                return 1;
            }
        }
    return 0;
}
