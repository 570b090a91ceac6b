/*
 * Recognises a model file by its magic alone, or runs the full mdlCheck with no name or error
 * text.
 */
#include "render/model.h"

#include <cstring>

#include "render/model/mdlfile.h"

int mdlIsModel(const void* file, uint32_t size) {
    if (!file || size < sizeof(ModelFileHeader)) return 0;
    uint32_t magic;
    std::memcpy(&magic, file, 4);
    return magic == MDL_FILE_MAGIC;
}

int mdlFileChecks(const void* file, uint32_t size) { return mdlCheck(file, size, nullptr, nullptr, 0); }
