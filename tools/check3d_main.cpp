// c9check3d DATADIR: checks the generated 3D content of a data folder (its
// 3d.afs, and the files of it the game reads from 0_text.afs, with the
// dressing there, and the presentation scenes' props and node clips); lists
// every problem.
#include <cstdio>
#include <string>

#include "check3d.h"
#include "database/database.h"
#include "dressgen.h"
#include "presdress.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: c9check3d DATADIR\n");
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/3d.afs", textPath = std::string(argv[1]) + "/0_text.afs";
    PackBytes afs, textAfs;
    if (!packReadFile(path, afs) || !packReadFile(textPath, textAfs)) {
        std::fprintf(stderr, "c9check3d: cannot read %s or %s\n", path.c_str(), textPath.c_str());
        return 1;
    }
    std::map<uint32_t, PackBytes> content, text;
    C3dReport r;
    if (!c3dUnpackArchive(afs, content)) r.problems.push_back("3d.afs: archive table does not fit");
    else r = c3dCheckFiles(content);
    if (!c3dUnpackArchive(textAfs, text)) r.problems.push_back("0_text.afs: archive table does not fit");
    else c3dCheckTextArchive(content, text, r);
    // The dressing: raw entries (a face file is read as it lies), its
    // colours against the kit records of the archive's own database.
    std::map<uint32_t, PackBytes> entries;
    c3dArchiveEntries(textAfs, entries);
    const auto db = entries.find(dbFileParts[3].id);
    const std::vector<uint8_t> kitFile = db == entries.end() ? std::vector<uint8_t>{} : db->second;
    auto entryOf = [&entries](uint32_t id) {
        const auto it = entries.find(id);
        return it == entries.end() ? nullptr : &it->second;
    };
    int dressChecks = 0;
    auto take = [&r, &dressChecks](const std::vector<std::string>& found) {
        for (const std::string& p : found) r.problems.push_back("0_text.afs: " + p);
        r.checks += dressChecks;
    };
    take(dressCheck(
        entryOf, [&kitFile](uint32_t team, int n, uint8_t* out) { return dressKitFromDatabaseFile(kitFile, team, n, out); },
        &dressChecks));
    take(dressCheckTextureSets(entryOf, &dressChecks));
    take(dressCheckReferee(entryOf, &dressChecks));
    take(dressCheckPlain(entryOf, &dressChecks));
    // The presentation scenes' prop blocks and node clips, as the game reads them.
    for (const std::string& p : presDressCheck(&dressChecks)) r.problems.push_back(p);
    r.checks += dressChecks;
    for (const std::string& p : r.problems) std::fprintf(stderr, "c9check3d: %s: %s\n", argv[1], p.c_str());
    std::printf("3d content: %d files, %d models, %d textures, %d clips, %d checks, %zu problems\n", r.files, r.models,
                r.textures, r.clips, r.checks, r.problems.size());
    return r.problems.empty() ? 0 : 1;
}
