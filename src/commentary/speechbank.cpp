// The speech bank's per-language tables and clip numbering.
#include "commentary/speechbank.h"

#include "commentary/commentary.h"
#include "commentary/speechclips.h"
#include "runtime/group.h"
#include "runtime/view.h"

namespace {
constexpr int32_t kNone = -1;
constexpr int32_t kNumbers = int32_t(SPEECH_NUMBER_BASE);
// The shirt number 0 of each number form: language 0 has one form, 1..4
// three, language 5 none.
constexpr int32_t kNumberBase[CMT_LANGUAGES][CMT_NUMBER_FORMS] = {
    {kNumbers, kNone, kNone},       {kNumbers, kNumbers, kNumbers}, {kNumbers, kNumbers, kNumbers},
    {kNumbers, kNumbers, kNumbers}, {kNumbers, kNumbers, kNumbers}, {kNone, kNone, kNone},
};
constexpr int kFirstLanguageGroup = 28, kLastLanguageGroup = 27;
}  // namespace

uint32_t cmtSpeechSet;

int32_t cmtNumberClipBase(uint32_t language, uint32_t kind) {
    if (language >= CMT_LANGUAGES || kind >= CMT_NUMBER_FORMS) return kNone;
    return kNumberBase[language][kind];
}

int32_t cmtPlayerClipId(uint32_t speechNo) {
    return speechNo == CMT_SPEECH_NO_NONE ? kNone : int32_t(SPEECH_CLIP_BASE + speechNo);
}

// Languages 0..4 have groups 28..32; language 5 (and any other) group 27.
int cmtLangDataGroupOf(uint32_t language) {
    return language <= 4 ? kFirstLanguageGroup + int(language) : kLastLanguageGroup;
}
int cmtLangDataGroup() { return cmtLangDataGroupOf(sysGetLanguage(0)); }
int cmtLoadLangData() { return sysGroupActivate(cmtLangDataGroup()); }
int cmtReleaseLangData() {
    sysGroupSlotClear(CMT_SPEECH_SLOT);
    return 1;
}
