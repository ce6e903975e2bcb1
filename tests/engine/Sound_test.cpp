/*
 * Drives the audio engine without sound and compares the calls that reach its back end with what
 * each test expects. The fixture works on the one shared engine and resets it around each test,
 * because the log, the effect ids, the music state and the installed back end would otherwise
 * carry over. Calls go through the engine to the headless back end, which records them, and log()
 * turns the records into text. One test installs a back end of its own, and the tests at the end
 * use a headless back end directly, with no engine.
 */
#include "engine/AudioEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/HeadlessAudioBackend.h"

using namespace eng;

namespace {

using Op = HeadlessAudioBackend::Op;

class Sound : public ::testing::Test {
protected:
    // Resetting here as well as in TearDown keeps a test independent of other suites that use the
    // engine before it in the same process.
    void SetUp() override { AudioEngine::instance().reset(); }
    void TearDown() override { AudioEngine::instance().reset(); }
    static AudioEngine& audio() { return AudioEngine::instance(); }
    // Reads the headless log even while another back end is installed, so an empty result then
    // shows that no call went to both.
    static const std::vector<HeadlessAudioBackend::Call>& calls() { return audio().headless().calls(); }
    // "op file loop id" per call, for whole-log comparisons.
    static std::vector<std::string> log() {
        std::vector<std::string> out;
        for (const auto& c : calls()) {
            std::string line = HeadlessAudioBackend::name(c.op);
            if (!c.file.empty()) line += " " + c.file;
            // Flags and ids are added only for the operations they belong to. A looping effect
            // with id 2 gives "playEffect sound/niudanji.mp3 loop #2", while a pause is the bare
            // name.
            if (c.op == Op::PlayMusic || c.op == Op::PlayEffect) line += c.loop ? " loop" : " once";
            if (c.op == Op::PlayEffect || c.op == Op::StopEffect) line += " #" + std::to_string(c.id);
            if (c.op == Op::StopMusic) line += c.releaseData ? " release" : " keep";
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(Sound, EveryCallIsRecordedInOrder) {
    audio().preloadMusic("sound/backgroundMusic.mp3");
    audio().preloadEffect("sound/buttondown.mp3");
    // Called without a loop argument: music loops by default and effects play once, which the
    // expected lines below spell out.
    audio().playMusic("sound/backgroundMusic.mp3");
    // The ids are kept so that the expected text is built from them; the test does not depend on
    // where counting starts.
    std::uint32_t click = audio().playEffect("sound/buttondown.mp3");
    std::uint32_t machine = audio().playEffect("sound/niudanji.mp3", true);
    audio().pauseMusic();
    audio().resumeMusic();
    audio().stopEffect(machine);
    audio().stopAllEffects();
    audio().stopMusic();
    // The music is already stopped here. The call must still be logged, this time with the release
    // flag set.
    audio().stopMusic(true);
    EXPECT_EQ((std::vector<std::string>{
                  "preloadMusic sound/backgroundMusic.mp3",
                  "preloadEffect sound/buttondown.mp3",
                  "playMusic sound/backgroundMusic.mp3 loop",
                  "playEffect sound/buttondown.mp3 once #" + std::to_string(click),
                  "playEffect sound/niudanji.mp3 loop #" + std::to_string(machine),
                  "pauseMusic",
                  "resumeMusic",
                  "stopEffect #" + std::to_string(machine),
                  "stopAllEffects",
                  "stopMusic keep",
                  "stopMusic release",
              }),
              log());
}

TEST_F(Sound, EffectsPassPitchPanAndGainThrough) {
    // Passes no settings, so the first record shows the defaults: pitch 1, pan 0 and gain 1.
    audio().playEffect("sound/a.mp3");
    audio().playEffect("sound/b.mp3", false, 1.5f, -0.5f, 0.25f);
    // An assertion that ends the test, because indexing a shorter log below would be out of
    // bounds.
    ASSERT_EQ(2u, calls().size());
    EXPECT_FLOAT_EQ(1.0f, calls()[0].pitch);
    EXPECT_FLOAT_EQ(0.0f, calls()[0].pan);
    EXPECT_FLOAT_EQ(1.0f, calls()[0].gain);
    EXPECT_FLOAT_EQ(1.5f, calls()[1].pitch);
    EXPECT_FLOAT_EQ(-0.5f, calls()[1].pan);
    EXPECT_FLOAT_EQ(0.25f, calls()[1].gain);
}

TEST_F(Sound, EffectIdsAreNonZeroAndDistinct) {
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 50; ++i) {
        // The two remainders run through all four pairs of file and loop flag within six steps: i
        // = 0 is b looping, 1 is a once, 2 is b once and 3 is a looping.
        std::uint32_t id = audio().playEffect(i % 2 ? "sound/a.mp3" : "sound/b.mp3", i % 3 == 0);
        EXPECT_NE(0u, id);
        EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
        EXPECT_EQ(id, calls().back().id);
    }
    // Clearing the log does not restart the ids.
    audio().headless().clearCalls();
    // The 51st id must not be among the fifty collected, which it would be if clearing the log had
    // set the counter back.
    EXPECT_EQ(0u, seen.count(audio().playEffect("sound/a.mp3")));
}

TEST_F(Sound, StoppingAnEffectRecordsItsId) {
    std::uint32_t a = audio().playEffect("sound/a.mp3", true);
    std::uint32_t b = audio().playEffect("sound/b.mp3", true);
    audio().headless().clearCalls();
    // Stopped in the reverse order of starting, so the log must follow the calls and not the ids.
    // The 0 below is never handed out as an id, yet it is passed on like the others.
    audio().stopEffect(b);
    audio().stopEffect(a);
    audio().stopEffect(0);
    EXPECT_EQ((std::vector<std::string>{"stopEffect #" + std::to_string(b), "stopEffect #" + std::to_string(a),
                                        "stopEffect #0"}),
              log());
}

// One call by name and the music state expected right after it.
struct MusicStep {
    const char* call;
    AudioEngine::MusicState state;
};

TEST_F(Sound, MusicPlayingPausedAndStoppedStates) {
    using S = AudioEngine::MusicState;
    // Each row is one run from a fresh engine. Among them are pausing and resuming with nothing
    // started, resuming after a stop, which must not restart the track, pausing twice, and playing
    // again while paused, which goes straight back to Playing.
    const std::vector<std::vector<MusicStep>> scripts = {
        {{"play", S::Playing}, {"pause", S::Paused}, {"resume", S::Playing}, {"stop", S::Stopped}},
        {{"pause", S::Stopped}, {"resume", S::Stopped}, {"stop", S::Stopped}},
        {{"play", S::Playing}, {"stop", S::Stopped}, {"resume", S::Stopped}, {"play", S::Playing}},
        {{"play", S::Playing}, {"pause", S::Paused}, {"pause", S::Paused}, {"stop", S::Stopped}, {"pause", S::Stopped}},
        {{"play", S::Playing}, {"pause", S::Paused}, {"play", S::Playing}, {"resume", S::Playing}},
        {{"playOnce", S::Playing}, {"pause", S::Paused}, {"resume", S::Playing}},
    };
    for (std::size_t n = 0; n < scripts.size(); ++n) {
        // Clears both state and log, so the count after the inner loop covers this script alone.
        audio().reset();
        for (std::size_t i = 0; i < scripts[n].size(); ++i) {
            const MusicStep& s = scripts[n][i];
            SCOPED_TRACE(testing::Message() << "script " << n << " step " << i << " " << s.call);
            // A std::string makes the comparisons below compare text; on the raw char pointers
            // they would compare addresses.
            const std::string call = s.call;
            if (call == "play")
                audio().playMusic("sound/backgroundMusic.mp3");
            else if (call == "playOnce")
                audio().playMusic("sound/win.mp3", false);
            else if (call == "pause")
                audio().pauseMusic();
            else if (call == "resume")
                audio().resumeMusic();
            else if (call == "stop")
                audio().stopMusic();
            EXPECT_EQ(s.state, audio().musicState());
            // A paused track still counts as playing; a stopped one does not.
            EXPECT_EQ(s.state != S::Stopped, audio().isMusicPlaying());
        }
        // Calls that change nothing still reach the back end.
        EXPECT_EQ(scripts[n].size(), calls().size());
    }
}

TEST_F(Sound, MusicFileIsTheLastTrackStarted) {
    EXPECT_TRUE(audio().musicFile().empty());
    audio().playMusic("sound/a.mp3");
    audio().playMusic("sound/b.mp3", false);
    EXPECT_EQ("sound/b.mp3", audio().musicFile());
    audio().stopMusic();
    // Stopping keeps the name, so musicFile() does not tell whether anything plays.
    EXPECT_EQ("sound/b.mp3", audio().musicFile());
    ASSERT_EQ(3u, calls().size());
    EXPECT_TRUE(calls()[0].loop);
    EXPECT_FALSE(calls()[1].loop);
}

// A back end of the host's own, counting what reaches it.
class CountingBackend : public AudioBackend {
public:
    // One entry per call in order of arrival, with the file or id but without the flags and
    // levels.
    std::vector<std::string> seen;
    void preloadMusic(std::string_view f) override { seen.push_back("preloadMusic " + std::string(f)); }
    void playMusic(std::string_view f, bool) override { seen.push_back("playMusic " + std::string(f)); }
    void stopMusic(bool) override { seen.push_back("stopMusic"); }
    void pauseMusic() override { seen.push_back("pauseMusic"); }
    void resumeMusic() override { seen.push_back("resumeMusic"); }
    void preloadEffect(std::string_view f) override { seen.push_back("preloadEffect " + std::string(f)); }
    std::uint32_t playEffect(std::string_view f, bool, float, float, float) override {
        seen.push_back("playEffect " + std::string(f));
        // A fixed 77 lets the test see that the id comes from the back end, and 0 stands for an
        // effect that could not start.
        return f == "broken.mp3" ? 0u : 77u;
    }
    void stopEffect(std::uint32_t id) override { seen.push_back("stopEffect " + std::to_string(id)); }
    void stopAllEffects() override { seen.push_back("stopAllEffects"); }
};

TEST_F(Sound, AnInstalledBackendReceivesTheCallsAndResetRestoresHeadless) {
    // Lives on this test's stack while the engine holds its address. The reset at the end of the
    // test must take it out, since TearDown runs only after it is destroyed.
    CountingBackend mine;
    audio().setBackend(&mine);
    audio().playMusic("m.mp3");
    EXPECT_EQ(77u, audio().playEffect("e.mp3"));
    EXPECT_EQ(0u, audio().playEffect("broken.mp3"));
    audio().stopEffect(77);
    audio().pauseMusic();
    // This back end offers no way to ask for its state, so the answer has to come from what the
    // engine tracks itself; paused counts as playing.
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_EQ((std::vector<std::string>{"playMusic m.mp3", "playEffect e.mp3", "playEffect broken.mp3", "stopEffect 77",
                                        "pauseMusic"}),
              mine.seen);
    EXPECT_TRUE(calls().empty());

    audio().setBackend(nullptr);
    EXPECT_EQ(&audio().headless(), &audio().backend());
    // Installed again so that the reset below, and not the null above, is what brings the headless
    // one back.
    audio().setBackend(&mine);
    audio().reset();
    EXPECT_EQ(&audio().headless(), &audio().backend());
    EXPECT_FALSE(audio().isMusicPlaying());
}

TEST_F(Sound, ResetClearsTheLogAndRestartsIds) {
    std::uint32_t first = audio().playEffect("sound/a.mp3");
    audio().playMusic("sound/m.mp3");
    audio().reset();
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(audio().isMusicPlaying());
    // The same id as the first one shows that counting began again, unlike after clearCalls(),
    // which leaves the counter alone.
    EXPECT_EQ(first, audio().playEffect("sound/a.mp3"));
}

TEST_F(Sound, RecordingOffKeepsHandingOutIds) {
    audio().headless().setRecording(false);
    std::uint32_t a = audio().playEffect("sound/a.mp3");
    audio().playMusic("sound/m.mp3");
    audio().stopEffect(a);
    EXPECT_TRUE(calls().empty());
    audio().headless().setRecording(true);
    std::uint32_t b = audio().playEffect("sound/b.mp3");
    EXPECT_NE(0u, a);
    // Different ids show that the counter moved on while nothing was being recorded.
    EXPECT_NE(a, b);
    EXPECT_EQ(1u, calls().size());
}

TEST(HeadlessAudio, IdsSkipZeroWhenTheCountWraps) {
    HeadlessAudioBackend backend;
    EXPECT_EQ(1u, backend.playEffect("x", false, 1, 0, 1));
    // Two below the wrap of a 32-bit count. The next ids are 0xFFFFFFFE and 0xFFFFFFFF; the count
    // then reaches 0, which is skipped, so 1 and 2 follow. Early ids therefore come round again
    // after a wrap.
    backend.setNextId(0xFFFFFFFEu);
    EXPECT_EQ(0xFFFFFFFEu, backend.playEffect("x", false, 1, 0, 1));
    EXPECT_EQ(0xFFFFFFFFu, backend.playEffect("x", false, 1, 0, 1));
    EXPECT_EQ(1u, backend.playEffect("x", false, 1, 0, 1));
    EXPECT_EQ(2u, backend.playEffect("x", false, 1, 0, 1));
    // Setting the counter to 0 directly takes the same skip and gives 1.
    backend.setNextId(0);
    EXPECT_EQ(1u, backend.playEffect("x", false, 1, 0, 1));
}

TEST(HeadlessAudio, OperationNamesAreDistinct) {
    std::set<std::string> names;
    // The operations are listed by hand, so a new one has to be added here to be covered. Two
    // sharing a name would look the same in log().
    for (Op op : {Op::PreloadMusic, Op::PlayMusic, Op::StopMusic, Op::PauseMusic, Op::ResumeMusic, Op::PreloadEffect,
                  Op::PlayEffect, Op::StopEffect, Op::StopAllEffects})
        EXPECT_TRUE(names.insert(HeadlessAudioBackend::name(op)).second) << HeadlessAudioBackend::name(op);
}

}  // namespace
