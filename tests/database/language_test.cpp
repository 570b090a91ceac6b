// Language selection: the installed languages come from the installer's
// registry entries, the archives from a private data folder, the input from
// the first pad's pressed word.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "database/langdialog.h"
#include "dbtest.h"
#include "platform/win32/datafolder.h"
#include "platform/win32/pad.h"
#include "platform/win32/settings.h"
#include "runtime/modestack.h"
#include "sound/sound.h"
#include "sound/streams.h"
#include "support/archive.h"
#include "support/fixturefont.h"
#include "support/textpackfile.h"
#include "ui/dialogwin.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

constexpr uint32_t kUp = 1u << 4, kDown = 1u << 6, kCircle = 1u << 13, kCross = 1u << 14;
constexpr uint32_t kStickUp = 1u << 18, kStickDown = 1u << 19;

struct Req {
    uint8_t kind;
    uint32_t soundId;
    int32_t arg;
    bool operator==(const Req& o) const { return kind == o.kind && soundId == o.soundId && arg == o.arg; }
};
std::vector<Req> requests() {
    std::vector<Req> out;
    // The stream starts behind the music's calls are the request layer's, not this screen's.
    for (int i = 0; i < sndInterimRequestCount; i++)
        if (sndInterimRequests[i].kind != SND_REQ_START_STREAM)
            out.push_back({sndInterimRequests[i].kind, sndInterimRequests[i].soundId, sndInterimRequests[i].arg});
    return out;
}
std::string describe(const std::vector<Req>& rs) {
    std::string s;
    for (const Req& r : rs) s += std::to_string(r.kind) + ":" + std::to_string(r.soundId) + "/" + std::to_string(r.arg) + " ";
    return s;
}
// What the window shows: the label of an option row of a page.
const MnDlgPage& windowPage(bool shownOne) {
    const MnDialog* w = dbLangDialog.window;
    return w->pages[(w->shownPage & 1) ^ (shownOne ? 0 : 1)];
}
const Widget2D* rowLabel(bool shownOne, int row) {
    const MnContent& e = windowPage(shownOne).rows[row].label;
    return e.kind == MN_CONTENT_LABEL ? static_cast<const Widget2D*>(e.object) : nullptr;
}
// The window's labels need their font.
void installFont() {
    ASSERT_TRUE(fixture::menuTextWithLatinFont());
}
std::vector<std::string> opened() {
    std::vector<std::string> out;
    for (int i = 0; i < hostStmRecord.openedCount && i < 32; i++) out.push_back(hostStmRecord.opened[i]);
    return out;
}

// The language pack's one text, a word of the archive's own language, so a
// test sees which language's pack is loaded.
constexpr TextId kLangWord = 0x00070001;
// A language text archive: filler before the language file, then a real
// text pack at the language file's number.
PackBytes langArchive(const char* word) {
    std::vector<PackBytes> files(fileIdIndex(mnLangFileId(0)), c9Pattern(16, 1));
    files.push_back(fixture::packFile({fixture::groupFile(textIdGroup(kLangWord), {{textIdItem(kLangWord), 0, word}})}));
    return packAfs(files);
}

// The other database tests run with the file layer not started (every file
// request refused): each test here leaves it so.
void leaveFileLayerUnstarted() {
    c9ResetWithData();
    fileQueueInit(0);
}

class Lang : public ::testing::Test {
protected:
    void SetUp() override { start("lang_e=1\nlang_s=1\n"); }
    void TearDown() override { leaveFileLayerUnstarted(); }

    // A fresh start with these registry entries and every language's archives.
    void start(const std::string& entries) {
        c9ResetWithData();
        std::string path = c9TempDir() + "/registry.txt";
        std::ofstream(path, std::ios::trunc) << "[SOFTWARE\\MIRVALQZ9\\QZ9]\ninstalldir=/g/\n" << entries;
        setenv("C9_REGISTRY", path.c_str(), 1);
        for (const char* l : {"0", "e", "f", "g", "i", "s"}) {
            c9WriteData(std::string(l) + "_sound.afs", packAfs({c9Pattern(16, 1)}));
            c9WriteData(std::string(l) + "_text.afs", langArchive(l));
        }
        installFont();
        // The database starts on its defaults: no database archive is mounted.
        dbReset();
        sysSetLanguage(SYS_LANG_TEXT, 0);
        int frames = 0;
        while (dbStartup() != 1 && frames < 200) {
            sndKitServer();
            fileQueueStep();
            ++frames;
        }
        ASSERT_LT(frames, 200);
        sysSetLanguage(SYS_LANG_VOICE, 0);
        dbGetSoundOptions()[5] = 0;
        // The boot mounts the archives and holds the language pack.
        pcSetDataFolder(c9DataDir().c_str());
        fileSystemStart();
        pcSetDataFolder("dat/");
        sprResPackLoad(mnLangFileId(0));
        c9RunQueue();
        // With no language installed no language archive is mounted: no pack.
        ASSERT_EQ(sprResPackFind(mnLangFileId(0)) != nullptr, pcLangCount() > 0);
        forget();
    }
    void forget() {
        sndInterimRequestCount = 0;
        hostStmRecord.openedCount = 0;
    }
    // One frame of the selection with these buttons newly pressed on pad 0.
    int frame(uint32_t buttons = 0) {
        padRecords[0].pressedX = buttons;
        sndKitServer();
        fileQueueStep();
        int r = dbLangSelect();
        padRecords[0].pressedX = 0;
        return r;
    }
    // Frames without input until the selection ends; false when it does not.
    bool finish(int maxFrames = 200) {
        for (int i = 0; i < maxFrames; i++)
            if (frame()) return true;
        return false;
    }
    // Starts a selection of the kind and runs it until its screen takes input.
    void openScreen(int kind) {
        dbLangKind = kind;
        int frames = 0;
        while (dbLangDlgStatus() != MN_DLG_OPEN && frames < 30) {
            ASSERT_EQ(frame(), 0);
            ++frames;
        }
        ASSERT_EQ(dbLangDlgStatus(), MN_DLG_OPEN);
        ASSERT_GT(frames, 3) << "the window grows open over frames";
        forget();
    }
};

TEST_F(Lang, OnlyGermanInstalledTakesGermanForBothWithoutAScreen) {
    start("lang_g=1\n");
    sysModeSet(0, SYS_MODE_1_DATA_START);
    int frames = 0;
    while (dbDataStart() != 1 && frames < 20) ++frames;
    ASSERT_LT(frames, 20);
    EXPECT_EQ(sysGetLanguage(SYS_LANG_TEXT), 2u);
    EXPECT_EQ(sysGetLanguage(SYS_LANG_VOICE), 2u);
    EXPECT_EQ(dbLangKind, 0);
    EXPECT_STREQ(dbGetPlayerName(0, 0), "UNREGISTRIERT");
    EXPECT_TRUE(requests().empty()) << "no screen, no sounds: " << describe(requests());
    EXPECT_TRUE(opened().empty()) << "the boot's archives already are the installed language's";
    EXPECT_EQ(mnDlgLiveCount(), 0);
}

TEST_F(Lang, CursorSkipsLanguagesNotInstalledBothWays) {
    struct Case {
        uint32_t buttons;
        int cursor;
    };
    // From English: down and up both land on Spanish, and back.
    const Case kCases[] = {{kDown, 4}, {kDown, 0}, {kUp, 4}, {kUp, 0}, {kStickDown, 4}, {kStickUp, 0}, {kStickUp, 4}};
    openScreen(DB_LANG_TEXT);
    EXPECT_EQ(dbLangCursor, 0);
    for (const Case& c : kCases) {
        ASSERT_EQ(frame(c.buttons), 0);
        EXPECT_EQ(dbLangCursor, c.cursor) << c.buttons;
        ASSERT_EQ(frame(), 0);  // the window takes the change at its next update
        EXPECT_EQ(dbLangDialog.window->option, c.cursor) << "the window's cursor follows";
    }
    // French, German and Italian are grey; English and Spanish are not, whichever is selected.
    const char* kNames[5] = {"English", "Fran\xC3\xA7" "ais", "Deutsch", "Italiano", "Espa\xC3\xB1ol"};
    for (int p = 0; p < 5; p++) {
        const Widget2D* l = rowLabel(true, p);
        ASSERT_NE(l, nullptr) << p;
        EXPECT_TRUE(sprWidgetIsVisible(l)) << p;
        uint8_t want = p == 0 || p == 4 ? 255 : 127;
        EXPECT_EQ(l->colour[0], want) << p;
        EXPECT_EQ(l->colour[1], want) << p;
        EXPECT_EQ(l->colour[2], want) << p;
        EXPECT_STREQ(sprLabelGetString(l), kNames[p]);
    }
    EXPECT_EQ(windowPage(true).optionCount, 5);
}

TEST_F(Lang, EachEventRequestsItsSound) {
    struct Case {
        const char* name;
        int kind;
        uint32_t buttons;
        std::vector<uint32_t> sounds;
    };
    const Case kCases[] = {
        {"up", DB_LANG_TEXT, kUp, {DB_LANG_SND_MOVE}},
        {"down", DB_LANG_COMMENTARY, kDown, {DB_LANG_SND_MOVE}},
        {"stick down", DB_LANG_TEXT, kStickDown, {DB_LANG_SND_MOVE}},
        {"cancel in the options", DB_LANG_TEXT, kCross, {DB_LANG_SND_CANCEL}},
        {"no cancel at the first start", DB_LANG_FIRST_START, kCross, {}},
        {"confirm", DB_LANG_FIRST_START, kCircle, {DB_LANG_SND_CONFIRM}},
        {"confirm wins over a move pressed with it", DB_LANG_TEXT, kCircle | kDown, {DB_LANG_SND_CONFIRM}},
        {"nothing pressed", DB_LANG_TEXT, 0, {}},
    };
    for (const Case& c : kCases) {
        start("lang_e=1\nlang_s=1\n");
        openScreen(c.kind);
        frame(c.buttons);
        std::vector<uint32_t> got;
        for (const Req& r : requests())
            if (r.kind == SND_REQ_CALL) got.push_back(r.soundId);
        EXPECT_EQ(got, c.sounds) << c.name;
    }
}

TEST_F(Lang, ConfirmingTheCurrentLanguageChangesAndRemountsNothing) {
    for (int kind : {DB_LANG_FIRST_START, DB_LANG_TEXT, DB_LANG_COMMENTARY}) {
        start("lang_e=1\nlang_s=1\n");
        sysSetLanguage(SYS_LANG_TEXT, 4);
        sysSetLanguage(SYS_LANG_VOICE, 4);
        dbGetSoundOptions()[5] = 4;
        openScreen(kind);
        EXPECT_EQ(dbLangChosen(), 4) << kind;
        frame(kCircle);
        ASSERT_TRUE(finish()) << kind;
        EXPECT_TRUE(opened().empty()) << kind;
        EXPECT_EQ(requests(), (std::vector<Req>{{SND_REQ_CALL, DB_LANG_SND_CONFIRM, 0}})) << describe(requests());
        EXPECT_EQ(sysGetLanguage(SYS_LANG_TEXT), 4u) << kind;
        EXPECT_EQ(sysGetLanguage(SYS_LANG_VOICE), 4u) << kind;
        EXPECT_EQ(mnDlgLiveCount(), 0) << "the window is freed";
        EXPECT_EQ(dbLangKind, 0);
    }
    // At the first start only both languages together are "current".
    start("lang_e=1\nlang_s=1\n");
    sysSetLanguage(SYS_LANG_VOICE, 4);
    openScreen(DB_LANG_FIRST_START);
    frame(kCircle);
    ASSERT_TRUE(finish());
    // Both archives are mounted again, then the language pack is read from the text one.
    EXPECT_EQ(opened(), (std::vector<std::string>{"e_sound.afs", "e_text.afs", "e_text.afs"}));
    EXPECT_EQ(sysGetLanguage(SYS_LANG_VOICE), 0u);
    EXPECT_STREQ(sprTextGet(kLangWord), "e");
}

TEST_F(Lang, CancelInTheOptionsRestoresTheCursorAndKeepsTheSettings) {
    openScreen(DB_LANG_COMMENTARY);
    frame(kDown);
    EXPECT_EQ(dbLangChosen(), 4);
    frame(kCross);
    EXPECT_EQ(dbLangCursor, 0);
    ASSERT_TRUE(finish());
    EXPECT_EQ(sysGetLanguage(SYS_LANG_TEXT), 0u);
    EXPECT_EQ(sysGetLanguage(SYS_LANG_VOICE), 0u);
    EXPECT_EQ(dbGetSoundOptions()[5], 0);
    EXPECT_TRUE(opened().empty());
    // The first start has no cancel: the screen stays up.
    openScreen(DB_LANG_FIRST_START);
    for (int i = 0; i < 5; i++) EXPECT_EQ(frame(kCross), 0);
    EXPECT_EQ(dbLangDlgStatus(), MN_DLG_OPEN);
}

TEST_F(Lang, FirstStartConfirmRemountsSoundThenTextAndWritesBothLanguages) {
    sprResPackUnload(mnLangFileId(0));
    sysModeSet(0, SYS_MODE_1_DATA_START);
    // The screen opens once the pack it needs has been read.
    for (int i = 0; i < 30 && dbLangDlgStatus() != MN_DLG_OPEN; i++) {
        sndKitServer();
        fileQueueStep();
        ASSERT_EQ(dbDataStart(), 0);
    }
    ASSERT_EQ(dbLangDlgStatus(), MN_DLG_OPEN);
    EXPECT_NE(sprResPackFind(mnLangFileId(0)), nullptr) << "the selection loads the pack it needs";
    EXPECT_STREQ(sprTextGet(kLangWord), "e") << "from the current text archive";
    forget();
    padRecords[0].pressedX = kDown;
    EXPECT_EQ(dbDataStart(), 0);
    padRecords[0].pressedX = kCircle;
    EXPECT_EQ(dbDataStart(), 0);
    padRecords[0].pressedX = 0;
    int frames = 0;
    while (frames < 200) {
        sndKitServer();
        fileQueueStep();
        if (dbDataStart() == 1) break;
        ++frames;
    }
    ASSERT_LT(frames, 200);
    // The mounts, then the language pack read from the new text archive.
    EXPECT_EQ(opened(), (std::vector<std::string>{"s_sound.afs", "s_text.afs", "s_text.afs"}));
    EXPECT_EQ(sysGetLanguage(SYS_LANG_TEXT), 4u);
    EXPECT_EQ(sysGetLanguage(SYS_LANG_VOICE), 4u);
    EXPECT_EQ(dbGetSoundOptions()[5], 0) << "the first start leaves the sound options";
    EXPECT_STREQ(dbGetPlayerName(0, 0), "SIN REGISTRO");
    // No sound plays at the first start: only the mounts, then the speech language.
    EXPECT_EQ(requests(), (std::vector<Req>{{SND_REQ_CALL, DB_LANG_SND_MOVE, 0},
                                            {SND_REQ_CALL, DB_LANG_SND_CONFIRM, 0},
                                            {SND_REQ_SPEECH_LANGUAGE, 0, 4}}))
        << describe(requests());
    EXPECT_EQ(sprResPackFind(mnLangFileId(0)), nullptr) << "and releases the pack it loaded";
    EXPECT_EQ(dbLangKind, 0);
}

TEST_F(Lang, OptionsSwitchOnlyTheirOwnArchiveAroundTheStreamPlayers) {
    struct Case {
        int kind;
        const char* archive;
        uint32_t text, commentary;
        uint8_t soundByte5;
        const char* name;
        const char* bootArchive;
        const char* packWord;  // the loaded pack's archive
    };
    const Case kCases[] = {
        {DB_LANG_TEXT, "s_text.afs", 4, 0, 0, "SIN REGISTRO", "s_sound.afs", "s"},
        {DB_LANG_COMMENTARY, "s_sound.afs", 0, 4, 4, "MITOUROKU", "e_sound.afs", "e"},
    };
    for (const Case& c : kCases) {
        start("lang_e=1\nlang_s=1\n");
        openScreen(c.kind);
        frame(kDown);
        sndPlayerForcedStatus[1] = SND_PLAYER_PLAYING;  // the music is still fading out
        int heap = memGetCurrentHeap();
        frame(kCircle);
        for (int i = 0; i < 2; i++) {
            frame();
            EXPECT_TRUE(opened().empty()) << c.kind << ": the mount waits for the streams";
        }
        sndPlayerForcedStatus[1] = SND_PLAYER_ENDED;
        ASSERT_TRUE(finish()) << c.kind;
        // The mount; a new text archive then gives the language pack.
        std::vector<std::string> mounted = {c.archive};
        if (c.kind == DB_LANG_TEXT) mounted.push_back(c.archive);
        EXPECT_EQ(opened(), mounted) << c.kind;
        EXPECT_EQ(sysGetLanguage(SYS_LANG_TEXT), c.text) << c.kind;
        EXPECT_EQ(sysGetLanguage(SYS_LANG_VOICE), c.commentary) << c.kind;
        EXPECT_EQ(dbGetSoundOptions()[5], c.soundByte5) << c.kind;
        EXPECT_STREQ(dbGetPlayerName(0, 0), c.name) << c.kind;
        EXPECT_EQ(memGetCurrentHeap(), heap) << c.kind << ": the packs' heap is left again";
        std::vector<Req> want = {{SND_REQ_CALL, DB_LANG_SND_MOVE, 0},
                                 {SND_REQ_CALL, DB_LANG_SND_CONFIRM, 0},
                                 {SND_REQ_STOP, DB_LANG_SND_MENU_LOOP, 0},
                                 {SND_REQ_STOP_STREAM, DB_LANG_STREAM_MUSIC, 4},
                                 {SND_REQ_STREAM_RESET, 0, 0},
                                 {SND_REQ_PLAYERS_DESTROY, 0, 0},
                                 {SND_REQ_PLAYERS_CREATE, 0, 0},
                                 {SND_REQ_CALL, DB_LANG_SND_MENU_LOOP, 0}};
        if (c.kind == DB_LANG_COMMENTARY) want.push_back({SND_REQ_SPEECH_LANGUAGE, 0, 4});
        EXPECT_EQ(requests(), want) << c.kind << ": " << describe(requests());
        EXPECT_NE(sprResPackFind(mnLangFileId(0)), nullptr) << "the boot's pack is loaded again";
        EXPECT_STREQ(sprTextGet(kLangWord), c.packWord) << c.kind;
        // The next boot mounts both archives by the text language: a commentary
        // change must not move the text archive, a text change must.
        forget();
        pcSetDataFolder(c9DataDir().c_str());
        fileSystemStart();
        pcSetDataFolder("dat/");
        EXPECT_EQ(opened(), (std::vector<std::string>{"0_sound.afs", c.bootArchive, "0_text.afs",
                                                      std::string(c.bootArchive).replace(2, 5, "text")}))
            << c.kind;
    }
}

TEST_F(Lang, NoLanguageInstalledEndsTheLoops) {
    start("lang_e=0\n");
    dbLangOpen(DB_LANG_TEXT);
    dbLangCursor = 3;
    dbLangMove(+1);
    dbLangMove(-1);
    EXPECT_EQ(dbLangCursor, 3);
    dbLangKind = DB_LANG_FIRST_START;
    ASSERT_TRUE(finish(10)) << "nothing to choose: the first start ends at once";
    EXPECT_EQ(sysGetLanguage(SYS_LANG_TEXT), 0u);
    EXPECT_EQ(sysGetLanguage(SYS_LANG_VOICE), 0u);
    // The options screen cannot confirm a grey language; cancel still leaves.
    openScreen(DB_LANG_TEXT);
    for (int i = 0; i < 3; i++) EXPECT_EQ(frame(kCircle), 0);
    frame(kCross);
    ASSERT_TRUE(finish(10));
    EXPECT_TRUE(opened().empty());
}

TEST_F(Lang, OpeningOnALanguageNotInstalledStartsAtTheFirstInstalled) {
    start("lang_f=1\nlang_g=1\n");
    sysModeSet(0, SYS_MODE_1_DATA_START);
    int frames = 0;
    while (dbLangDlgStatus() != MN_DLG_OPEN && frames < 30) {
        ASSERT_EQ(dbDataStart(), 0);
        ++frames;
    }
    ASSERT_EQ(dbLangDlgStatus(), MN_DLG_OPEN);
    EXPECT_EQ(dbLangChosen(), 1) << "English is current but not installed: French";
    padRecords[0].pressedX = kCircle;
    dbDataStart();
    padRecords[0].pressedX = 0;
    for (frames = 0; frames < 200; frames++) {
        sndKitServer();
        fileQueueStep();
        if (dbDataStart() == 1) break;
    }
    ASSERT_LT(frames, 200);
    EXPECT_EQ(sysGetLanguage(SYS_LANG_TEXT), 1u);
    EXPECT_EQ(sysGetLanguage(SYS_LANG_VOICE), 1u);
    EXPECT_STREQ(dbGetPlayerName(0, 0), "NON INSCRIT");
    // The options' commentary screen opens on the commentary language.
    sysSetLanguage(SYS_LANG_VOICE, 2);
    dbLangOpen(DB_LANG_COMMENTARY);
    EXPECT_EQ(dbLangChosen(), 2);
}

TEST_F(Lang, WithoutAWindowTheScreenStillEnds) {
    std::vector<MnDialog*> taken;
    while (MnDialog* w = mnDlgCreateDefault()) taken.push_back(w);
    dbLangKind = DB_LANG_TEXT;
    for (int i = 0; i < 3; i++) ASSERT_EQ(frame(), 0);
    EXPECT_EQ(dbLangDlgStatus(), -1);
    frame(kDown);
    frame(kCircle);
    ASSERT_TRUE(finish());
    EXPECT_EQ(sysGetLanguage(SYS_LANG_TEXT), 4u);
    for (MnDialog* w : taken) mnDlgFree(w);
}

TEST(LangDialog, UpdateHandsThePageColoursAndCursorToTheWindow) {
    c9ResetWithData();
    installFont();
    const int widgets = sprWidgetLiveCount();
    ASSERT_EQ(dbLangDlgCreate(), 1);
    MnDialog* w = dbLangDialog.window;
    dbLangDlgSetTitle("TITLE");
    dbLangDlgSetLine(7, "last line");
    dbLangDlgSetLineText(0, 0x640071);  // no pack holds it
    dbLangDlgSetItem(0, "one");
    dbLangDlgSetItem(1, "two");
    dbLangDlgGrey(1, 1);
    dbLangDlgSetItemText(9, 0x640072);  // no pack holds it
    dbLangDlgSetCursor(9);
    // Indices past the record are ignored.
    dbLangDlgSetLine(8, "x");
    dbLangDlgSetItem(10, "x");
    dbLangDlgSetCursor(10);
    dbLangDlgSetScale(-1, 2.0f);
    dbLangDlgUpdate();
    // The page goes to the back page; texts not loaded leave their slots empty.
    const MnDlgPage& page = windowPage(false);
    EXPECT_EQ(page.titleCount, 1);
    EXPECT_EQ(page.lineCount, 1);
    EXPECT_EQ(page.optionCount, 2);
    EXPECT_STREQ(sprLabelGetString(static_cast<const Widget2D*>(page.titles[0].object)), "TITLE");
    EXPECT_STREQ(sprLabelGetString(static_cast<const Widget2D*>(page.lines[7].object)), "last line");
    EXPECT_EQ(page.lines[0].kind, MN_CONTENT_EMPTY);
    EXPECT_STREQ(sprLabelGetString(rowLabel(false, 0)), "one");
    EXPECT_EQ(rowLabel(false, 9), nullptr);
    EXPECT_EQ(rowLabel(true, 0), nullptr) << "nothing is shown before the window opens";
    EXPECT_EQ(dbLangDialog.itemCount, 10);
    EXPECT_EQ(w->option, 9);
    EXPECT_EQ(dbLangDialog.textDirty | dbLangDialog.cursorDirty, 0);
    EXPECT_EQ(dbLangDialog.itemsDirty, 1) << "the colours wait for the page to be shown";
    // Opening grows the window over frames; then the shown page carries the colours.
    EXPECT_EQ(dbLangDlgOpen(), 1);
    EXPECT_EQ(dbLangDlgStatus(), MN_DLG_OPENING);
    int frames = 0;
    while (dbLangDlgStatus() == MN_DLG_OPENING && frames < 30) dbLangDlgUpdate(), ++frames;
    EXPECT_EQ(dbLangDlgStatus(), MN_DLG_OPEN);
    EXPECT_EQ(frames, MN_FRAME_STEPS);
    EXPECT_TRUE(mnDlgIsShown(w));
    ASSERT_NE(rowLabel(true, 1), nullptr);
    EXPECT_EQ(rowLabel(true, 1)->colour[0], 127);
    EXPECT_EQ(rowLabel(true, 0)->colour[0], 255);
    EXPECT_EQ(dbLangDialog.itemsDirty, 0);
    // Moving the selection keeps each item's own colour.
    dbLangDlgSetCursor(0);
    dbLangDlgUpdate();
    EXPECT_EQ(w->option, 0);
    EXPECT_EQ(rowLabel(true, 1)->colour[0], 127);
    // Enabling an item again recolours it.
    dbLangDlgGrey(1, 0);
    dbLangDlgUpdate();
    EXPECT_EQ(rowLabel(true, 1)->colour[0], 255);
    // Closing fades out over frames.
    dbLangDlgClose();
    dbLangDlgUpdate();
    EXPECT_EQ(dbLangDlgStatus(), MN_DLG_CLOSING);
    frames = 1;
    while (dbLangDlgStatus() == MN_DLG_CLOSING && frames < 30) dbLangDlgUpdate(), ++frames;
    EXPECT_EQ(dbLangDlgStatus(), MN_DLG_CLOSED);
    EXPECT_EQ(frames, MN_FRAME_STEPS);
    dbLangDlgFree();
    EXPECT_EQ(dbLangDlgStatus(), -1);
    EXPECT_EQ(mnDlgLiveCount(), 0);
    EXPECT_EQ(sprWidgetLiveCount(), widgets) << "the window's widgets are freed";
    leaveFileLayerUnstarted();
}

}  // namespace
