// The music player: track choice in order and at random, and the play
// loop's handling of requests, tracks and failures on the null output.
#include <algorithm>
#include <atomic>
#include <set>

#include "core/random.h"
#include "music_fixture.h"
#include "support/worker_nice.h"

namespace musictest {
namespace {

class TrackChoice : public MusicFixture {};

std::vector<int32_t> Orders() {
    std::vector<int32_t> orders;
    for (const MusicTrack& t : MusicThread::PlaylistCopy()) orders.push_back(t.order);
    return orders;
}

TEST_F(TrackChoice, InOrderAndThroughTheHistory) {
    struct Case {
        const char* name;
        bool random;
        std::vector<int32_t> orders;  // of A, B, C before the choice
        int32_t currentOrder;
        int32_t historyLength;
        const char* current;
        bool next;  // else previous
        const char* result;
        std::vector<int32_t> ordersAfter;
        int32_t historyAfter;
    };
    const Case cases[] = {
        // Next on the last track starts the list again and resets the history.
        {"next on the last", false, {1, 2, 3}, 3, 3, "C", true, "A", {0, 0, 0}, 0},
        // Previous on the first does the same.
        {"previous on the first", false, {1, 2, 3}, 1, 3, "A", false, "A", {0, 0, 0}, 0},
        {"next on the first", false, {1, 2, 3}, 1, 3, "A", true, "B", {1, 0, 3}, 3},
        {"next in the middle", false, {1, 2, 3}, 2, 3, "B", true, "C", {1, 2, 0}, 3},
        {"previous in the middle", false, {1, 2, 3}, 2, 3, "B", false, "A", {0, 0, 0}, 3},
        // A (1), B (2), C (3) with C playing: B again; C leaves the history
        // and B waits to be entered anew.
        {"random previous", true, {1, 2, 3}, 3, 3, "C", false, "B", {1, 0, 0}, 2},
        // current_order 1: the first track again, every other history cleared.
        {"random previous at order 1", true, {1, 2, 0}, 1, 2, "A", false, "A", {1, 0, 0}, 1},
        // An empty history: nothing to go back to.
        {"random previous without history", true, {0, 0, 0}, 2, 0, "A", false, "", {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MusicTrack> list = List({"A", "B", "C"});
        for (size_t i = 0; i < list.size(); ++i) list[i].order = c.orders[i];
        MusicThread::SetRandom(c.random);  // off resets the history: before the list
        MusicThread::UsePlaylistForTest(list, c.currentOrder, c.historyLength);
        MusicThread::SetPath(c.current);
        EXPECT_EQ(c.next ? MusicThread::NextTrack() : MusicThread::PreviousTrack(), c.result);
        EXPECT_EQ(Orders(), c.ordersAfter);
        EXPECT_EQ(MusicThread::HistoryLength(), c.historyAfter);
    }
    // An empty playlist gives nothing.
    MusicThread::UsePlaylistForTest({}, 0, 0);
    EXPECT_EQ(MusicThread::NextTrack(), "");
    EXPECT_EQ(MusicThread::PreviousTrack(), "");
}

TEST_F(TrackChoice, RandomPassesOverEveryTrackBeforeAnyRepeats) {
    global_random_seed(7);
    const std::vector<std::string> names = {"A", "B", "C", "D", "E"};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        MusicThread::UsePlaylistForTest(List(names), 0, 0);
        MusicThread::SetRandom(true);
        MusicThread::SetPath("C");
        std::set<std::string> seen = {"C"};
        for (size_t i = 1; i < names.size(); ++i) {
            const XString next = MusicThread::NextTrack();
            EXPECT_TRUE(seen.insert(next).second) << next << " came twice";
            MusicThread::SetPath(next);
        }
        EXPECT_EQ(seen.size(), names.size());
        // All passed over: the history starts again with any track.
        const XString again = MusicThread::NextTrack();
        EXPECT_TRUE(std::find(names.begin(), names.end(), again) != names.end()) << again;
        for (const MusicTrack& t : MusicThread::PlaylistCopy()) EXPECT_FALSE(t.played) << t.file_path;
    }
    // Switching random off resets the history.
    MusicThread::UsePlaylistForTest(List(names), 2, 2);
    MusicThread::SetRandom(false);
    EXPECT_FALSE(MusicThread::GetRandom());
    EXPECT_EQ(MusicThread::HistoryLength(), 0);
    global_random_unseed();
}

class PlayLoop : public MusicFixture {};

TEST_F(PlayLoop, PreviousGoesBackOrFirstToTheTrackStart) {
    struct Case {
        int pressAt;  // seconds
        bool seeksFirst;
    };
    for (const Case c : {Case{2, false}, Case{4, true}, Case{30, true}}) {
        SCOPED_TRACE(c.pressAt);
        MusicThread::ResetState();
        const std::string a = Track("a.wav", 6);
        const std::string b = Track("b.wav", 40);
        MusicThread::UsePlaylistForTest(List({a, b}), 0, 0);
        int pressedAt = 0;
        {
            std::lock_guard<std::mutex> hold(mutex_);
            views_.clear();
        }
        WatchPasses([&](int pass, const PassView& v) {
            if (pressedAt == 0 && v.sound == "b.wav" && v.position_ms >= static_cast<unsigned>(c.pressAt) * 1000) {
                pressedAt = pass;
                MusicThread::Previous();
            }
        });
        MusicThread player;
        player.Play(b, 0, 1.0f);
        ASSERT_TRUE(WaitFor([&] { return Count("a.wav") >= 3; }));
        player.StopThread();
        const std::vector<PassView> views = Views();
        ASSERT_GT(pressedAt, 0);
        bool wentBackInB = false;
        size_t firstA = views.size();
        for (size_t i = static_cast<size_t>(pressedAt); i < views.size() && firstA == views.size(); ++i) {
            if (views[i].sound == "b.wav" && views[i].position_ms < 4000) wentBackInB = true;
            if (views[i].sound == "a.wav") firstA = i;
        }
        EXPECT_EQ(wentBackInB, c.seeksFirst);
        // The served request is cleared: A plays on instead of going back again.
        ASSERT_LT(firstA + 2, views.size());
        EXPECT_EQ(views[firstA + 2].sound, "a.wav");
        EXPECT_GT(views[firstA + 2].position_ms, views[firstA].position_ms);
        zclock::SetPauseHookForTest(nullptr);
    }
}

// At its start a track outside the play history is entered as the next
// one; a track already in it keeps its place.
TEST_F(PlayLoop, ATrackEntersTheHistoryOnceAtItsStart) {
    const std::string a = Track("a.wav", 10);
    const std::string b = Track("b.wav", 10);
    std::vector<MusicTrack> list = List({a, b});
    list[0].order = 1;
    MusicThread::UsePlaylistForTest(list, 0, 1);
    struct Seen {
        std::string sound;
        int32_t current, history;
    };
    std::vector<Seen> seen;
    // The playlist as B's first pass sees it: on a loaded machine B may have
    // ended, and the list wrapped round, before the test stops the player.
    std::vector<MusicTrack> after;
    WatchPasses([&](int pass, const PassView& v) {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            seen.push_back({v.sound, MusicThread::CurrentOrder(), MusicThread::HistoryLength()});
            if (v.sound == "b.wav" && after.empty()) after = MusicThread::PlaylistCopy();
        }
        if (pass == 2) MusicThread::Next();
    });
    MusicThread player;
    player.Play(a, 0, 1.0f);
    ASSERT_TRUE(WaitFor([&] { return Saw("b.wav"); }));
    player.StopThread();
    std::lock_guard<std::mutex> hold(mutex_);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].sound, "a.wav");
    EXPECT_EQ(seen[0].current, 1);
    EXPECT_EQ(seen[0].history, 1);
    const auto firstB = std::find_if(seen.begin(), seen.end(), [](const Seen& x) { return x.sound == "b.wav"; });
    ASSERT_NE(firstB, seen.end());
    EXPECT_EQ(firstB->current, 2);
    EXPECT_EQ(firstB->history, 2);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].order, 1);
    EXPECT_EQ(after[1].order, 2);
}

// The player feeds the sound device: it is no worker and keeps the
// priority of the thread that starts it.
TEST_F(PlayLoop, ThePlayerKeepsItsStartersPriority) {
    const std::string a = Track("a.wav", 2);
    std::atomic<int> nice{-100};
    WatchPasses([&nice](int pass, const PassView&) {
        if (pass == 1) nice = testsupport::ThreadNice();
    });
    MusicThread player;
    player.Play(a, 0, 1.0f);
    ASSERT_TRUE(WaitFor([&nice] { return nice.load() != -100; }));
    player.StopThread();
    zclock::SetPauseHookForTest(nullptr);
    EXPECT_EQ(nice.load(), testsupport::ThreadNice());
}

TEST_F(PlayLoop, SeekVolumeAndDriverDuringATrack) {
    const std::string a = Track("a.wav", 20);
    WatchPasses([](int pass, const PassView&) {
        if (pass == 3) MusicThread::SetPosition(0);   // no seek
        if (pass == 5) MusicThread::SetPosition(-3);  // no seek either
        if (pass == 7) MusicThread::SetVolume(0.9f);
        if (pass == 8) MusicThread::SetVolume(0.5f);  // back to the start value
        if (pass == 10) MusicThread::SetDriver(1);
        if (pass == 12) MusicThread::SetPosition(15);
        if (pass == 14) MusicThread::SetDriver(7);    // no such device
    });
    MusicThread player;
    player.Play(a, 3, 0.5f);
    ASSERT_TRUE(WaitFor([&] { return player.IsIdle(); }));
    const std::vector<PassView> v = Views();
    ASSERT_GE(v.size(), 14u);
    // The start position applies at the track's start.
    EXPECT_GE(v[0].position_ms, 3000u);
    EXPECT_LT(v[0].position_ms, 4000u);
    for (int pass : {4, 6}) EXPECT_GT(v[pass - 1].position_ms, v[pass - 2].position_ms) << pass;
    EXPECT_FLOAT_EQ(v[6].volume, 0.5f);
    EXPECT_FLOAT_EQ(v[7].volume, 0.9f);
    EXPECT_FLOAT_EQ(v[8].volume, 0.5f);
    EXPECT_EQ(v[9].driver, 0);
    EXPECT_EQ(v[10].driver, 1);
    EXPECT_GE(v[12].position_ms, 15000u);
    EXPECT_GT(v[13].position_ms, v[12].position_ms) << "a seek is served once";
    // The unknown device ends the thread with the layer's error.
    EXPECT_NE(ErrorLog().find("[2010172301]"), std::string::npos) << ErrorLog();
    EXPECT_NE(ErrorLog().find(FMOD_ErrorString(FMOD_ERR_INVALID_PARAM)), std::string::npos) << ErrorLog();
    XString path = "x";
    int32_t seconds = 9;
    EXPECT_FALSE(MusicThread::GetPlayState(path, seconds));
    EXPECT_EQ(path, "");
    EXPECT_EQ(seconds, 0);
    EXPECT_TRUE(zfmod::ProbeSystems().empty());
}

TEST_F(PlayLoop, PlaylistHandoverAtTheTrackEndAndADeletedNextFile) {
    const std::string a = Track("a.wav", 1);
    const std::string b = Track("b.wav", 1);
    const std::string c = Track("c.wav", 1);
    const std::string gone = Track("gone.wav", 1);
    MusicThread::UsePlaylistForTest(List({a, b}), 0, 0);
    WatchPasses([&](int pass, const PassView&) {
        // Handed over while A plays: B of the old list is never played.
        if (pass == 2) MusicThread::SetPlaylist(List({c, gone}));
        if (pass == 3) std::filesystem::remove(gone);
    });
    MusicThread player;
    player.Play(a, 0, 1.0f);
    ASSERT_TRUE(WaitFor([&] { return player.IsIdle(); }));
    EXPECT_TRUE(Saw("a.wav"));
    EXPECT_FALSE(Saw("b.wav"));
    EXPECT_TRUE(Saw("c.wav"));
    EXPECT_NE(ErrorLog().find("[2201161841]"), std::string::npos) << ErrorLog();
    EXPECT_NE(ErrorLog().find("File not found: " + gone), std::string::npos) << ErrorLog();
    // The history of the new list: C was entered as 1.
    const std::vector<MusicTrack> list = MusicThread::PlaylistCopy();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].order, 1);
    XString path = "x";
    int32_t seconds = 0;
    EXPECT_FALSE(MusicThread::GetPlayState(path, seconds));
    EXPECT_EQ(path, "");
}

TEST_F(PlayLoop, RequestsMadeWhileNothingPlaysActAtTheNextStart) {
    const std::string a = Track("a.wav", 10);
    const std::string b = Track("b.wav", 10);
    MusicThread::UsePlaylistForTest(List({a, b}), 0, 0);
    MusicThread::Next();
    XString name;
    int32_t seconds = 0, length = 0, row = -1;
    bool playing = false;
    WatchPasses([&](int pass, const PassView&) {
        if (pass == 3) playing = MusicThread::GetPlayInfo(name, seconds, length, row);
    });
    MusicThread player;
    player.Play(a, 0, 1.0f);
    ASSERT_TRUE(WaitFor([&] { return Views().size() >= 3; }));
    player.StopThread();
    const std::vector<PassView> v = Views();
    // A is left at its first pass, before any pause; B then plays on.
    EXPECT_EQ(v[0].sound, "b.wav");
    EXPECT_EQ(v[2].sound, "b.wav");
    EXPECT_TRUE(playing);
    EXPECT_EQ(name, "b.wav");
    EXPECT_EQ(length, 10);
    EXPECT_EQ(row, 1);
}

TEST_F(PlayLoop, PlayWhilePlayingSwitchesTheTrack) {
    const std::string a = Track("a.wav", 10);
    const std::string b = Track("b.wav", 10);
    // A holds at its second pass until the switch is under way, so it still
    // plays when Play is called.
    // B holds at each pass until the test has looked, so a loaded machine
    // cannot let it play to its end first.
    std::atomic<bool> go{false};
    std::atomic<bool> looked{false};
    WatchPasses([&](int pass, const PassView& v) {
        if (pass == 2)
            while (!go) std::this_thread::yield();
        if (v.sound == "b.wav")
            while (!looked) std::this_thread::yield();
    });
    MusicThread player;
    player.Play(a, 0, 1.0f);
    ASSERT_TRUE(WaitFor([&] { return Saw("a.wav"); }));
    go = true;
    player.Play(b, 2, 1.0f);
    const bool sawB = WaitFor([&] { return Saw("b.wav"); });
    const bool running = player.IsRunning();
    looked = true;
    ASSERT_TRUE(sawB);
    EXPECT_TRUE(running);
    player.StopThread();
    EXPECT_FALSE(player.IsRunning());
    EXPECT_TRUE(player.IsIdle());
    EXPECT_EQ(ErrorLog().find("Filepath missing."), std::string::npos) << ErrorLog();
    EXPECT_TRUE(zfmod::ProbeSystems().empty());
}

TEST_F(PlayLoop, MissingFirstFileAndEmptyPath) {
    struct Case {
        std::string path;
        std::string logged;
    };
    const std::string missing = dir_.str() + "/missing.wav";
    for (const Case& c : {Case{"", "Filepath missing."}, Case{missing, "File not found: " + missing}}) {
        SCOPED_TRACE(c.logged);
        MusicThread player;
        player.Play(c.path, 0, 1.0f);
        ASSERT_TRUE(WaitFor([&] { return player.IsIdle(); }));
        player.StopThread();
        EXPECT_NE(ErrorLog().find("[2201161841]"), std::string::npos);
        EXPECT_NE(ErrorLog().find(c.logged), std::string::npos) << ErrorLog();
        XString path;
        int32_t seconds = 0;
        EXPECT_FALSE(MusicThread::GetPlayState(path, seconds));
    }
}

TEST_F(PlayLoop, DriversAreListedByNumberAndTheDefaultIsTakenOver) {
    MusicThread::SetDriver(1);
    std::vector<MusicDriver> drivers = {{9, "stale"}};
    int32_t current = -1;
    ASSERT_TRUE(MusicThread::GetDrivers(drivers, current));
    ASSERT_EQ(drivers.size(), 2u);
    EXPECT_EQ(drivers[0].number, 1);
    EXPECT_EQ(drivers[0].name, "Output 1");
    EXPECT_EQ(drivers[1].number, 2);
    EXPECT_EQ(drivers[1].name, "Output 2");
    EXPECT_EQ(current, 0);
    EXPECT_EQ(MusicThread::GetDriver(), 0);
    // The temporary system is gone.
    EXPECT_TRUE(zfmod::ProbeSystems().empty());
}

}  // namespace
}  // namespace musictest
