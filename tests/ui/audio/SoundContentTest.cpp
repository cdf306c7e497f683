/*
 * Mounts made-up clips, cues and songs over the content and compares the problems that
 * ContentCheck::Run returns with those expected. The check goes by the baked measurements, so each
 * fixture is described by numbers alone. The matchers name the whole result, so an additional
 * problem fails a test just as a missing one does, and each expected problem must also have been
 * logged.
 */
#include "engine/assets/ContentCheck.h"
#include "support/EngineTest.h"

namespace {

using SoundContent = EngineTest;

/// What the baker records of a clip. The bytes are only the start of an Ogg file, which nothing here decodes.
Json Measured(float peak, float start = 0, float end = 0, double seconds = 1) {
    Json details = Json::Object();
    details.Set("frames", int64_t(seconds * 44100));
    details.Set("peak", peak);
    details.Set("start", start);
    details.Set("end", end);
    return details;
}

// Each call mounts another layer. The newest clip of a name is the one checked, which lets the
// cases below reuse "fixture".
void AddClip(const std::string& name, const Json& details) {
    const auto content = std::make_shared<MemoryContent>();
    content->Add("sound", name, "OggS", details);
    Resources::Mount(content);
}

void AddLoopingCue(const std::string& name) {
    const auto content = std::make_shared<MemoryContent>();
    content->Add("sound", name, "OggS", Measured(0.5f, 0.3f, 0.3f));
    // The clip starts and ends at 0.3, louder than the 0.2 that counts as a click in a plain clip,
    // so only the loop in this cue excuses it.
    const std::optional<Json> cue =
        Json::Parse(R"({"clips": [")" + name + R"("], "loop": true, "bus": "SFX", "pitch": [1, 1], "limit": 4})");
    content->Add("cue", name, "", cue.value());
    Resources::Mount(content);
}

// Both arguments are pieces of JSON pasted in as they are: `levels` holds the entries of the
// array, and `timing` one or more fields without a comma at either end.
std::string Song(const std::string& levels, const std::string& timing = R"("chunkLength": 20)") {
    return R"({"type": "MusicManagerSong", "basePath": "music/tiny/", )" + timing + R"(, "trackLevels": [)" + levels +
           "]}";
}

}  // namespace

TEST_F(SoundContent, TheCheckNamesAClipThatClipsIsSilentOrClicks) {
    // Peaks become decibels as 20 log10: 0.95 gives -0.4 and 0.9 gives -0.9, both too loud, while
    // 0.8 at -1.9 passes further down. For a click, one loud end is enough.
    const std::pair<Json, const char*> cases[] = {
        {Measured(0.95f), "sound fixture peaks at -0.4 dBFS, which clips"},
        {Measured(0.9f), "sound fixture peaks at -0.9 dBFS, which clips"},
        {Measured(0.005f), "sound fixture is silent"},
        {Measured(0.5f, 0.2f, 0), "sound fixture clicks"},
        {Measured(0.5f, 0, 0.05f), "sound fixture clicks"},
        {Json::Parse(R"({"frames": 44100})").value(), "sound fixture was baked without its measurements"},
    };
    for (const auto& [details, problem] : cases) {
        AddClip("fixture", details);
        EXPECT_THAT(ContentCheck::Run(), testing::ElementsAre(testing::HasSubstr(problem))) << problem;
        EXPECT_TRUE(TookError(problem));
    }
    // -1.9 dBFS, faded at both ends.
    AddClip("fixture", Measured(0.8f, 0.001f, 0.002f));
    EXPECT_THAT(ContentCheck::Run(), testing::IsEmpty());
}

TEST_F(SoundContent, ALoopMayStartAndEndLoudSinceItJoinsItself) {
    AddLoopingCue("fixtureHum");
    EXPECT_THAT(ContentCheck::Run(), testing::IsEmpty());
}

TEST_F(SoundContent, ASongPlaysNinetySecondsBeforeItRepeatsWithoutGapsOrMissingChunks) {
    AddClip("music/tiny/calm/intro", Measured(0.5f, 0, 0, 4.5));
    AddClip("music/tiny/calm/a", Measured(0.5f, 0, 0, 22));
    AddClip("music/tiny/calm/short", Measured(0.5f, 0, 0, 15));
    // Slots are counted, not clip lengths: two chunks of 20 s make 40 s, though each clip lasts 22
    // s. Five slots make 100 s, so the third song has only its gap reported. In the last one, calm
    // passes with 100 s, and the missing chunk adds nothing to full, which leaves 20 s.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {Song(R"({"name": "calm", "chunks": ["calm/a", "calm/a"]})"),
         {"song songTiny, level calm, plays 40 s before it repeats: a song needs 90 s"}},
        // The intro is heard once, so it does not count.
        {Song(R"({"name": "calm", "chunks": ["calm/intro", "calm/a", "calm/a", "calm/a", "calm/a"]})",
              R"("chunkLength": 20, "chunkLengthFirstChunk": 4)"),
         {"plays 80 s before it repeats"}},
        {Song(R"({"name": "calm", "chunks": ["calm/a", "calm/a", "calm/a", "calm/a", "calm/short"]})"),
         {"chunk music/tiny/calm/short lasts 15.0 s, which leaves a gap in its slot of 20.0 s"}},
        {Song(
             R"({"name": "calm", "chunks": ["calm/a", "calm/a", "calm/a", "calm/a", "calm/a"]}, {"name": "full", "chunks": ["calm/a", "full/b"]})"),
         {"level full, names the missing chunk music/tiny/full/b", "level full, plays 20 s before it repeats"}},
    };
    for (const auto& [song, problems] : cases) {
        // The same name each time, so that a case replaces the song of the case before.
        AddData("songTiny", song);
        std::vector<testing::Matcher<std::string>> expected;
        for (const std::string& problem : problems) expected.push_back(testing::HasSubstr(problem));
        EXPECT_THAT(ContentCheck::Run(), testing::UnorderedElementsAreArray(expected)) << song;
        for (const std::string& problem : problems) EXPECT_TRUE(TookError(problem));
    }
    // A random extra of 1 to 2 s a chunk brings five chunks of 17 s to 90 s at the least, and the intro fills its slot.
    AddData("songTiny",
            Song(R"({"name": "calm", "chunks": ["calm/intro", "calm/a", "calm/a", "calm/a", "calm/a", "calm/a"]})",
                 R"("chunkLength": 17, "chunkRandomLength": 2, "chunkLengthFirstChunk": 4.5)"));
    // The longest slot is 17 + 2 = 19 s, which the clip of 22 s still fills, so the random extra
    // opens no gap.
    EXPECT_THAT(ContentCheck::Run(), testing::IsEmpty());
}
