// The music state shared by the simulator thread and the player: play, next,
// random, playlists and stop on one thread while another reads the status.
#include <atomic>
#include <set>
#include <thread>

#include "music_fixture.h"

namespace musictest {
namespace {

class MusicThreads : public MusicFixture {};

TEST_F(MusicThreads, ControlAndStatusFromTwoThreads) {
    const std::string a = Track("a.wav", 2);
    const std::string b = Track("b.wav", 2);
    const std::vector<MusicTrack> list = List({a, b});
    MusicThread::UsePlaylistForTest(list, 0, 0);
    const std::set<std::string> paths = {"", a, b};
    const std::set<std::string> names = {"", "a.wav", "b.wav"};
    const std::set<std::string> titles = {"unset", "title 0", "title 1"};

    std::atomic<bool> done{false};
    std::atomic<int> strayReads{0};
    std::atomic<int> playingReads{0};
    std::thread reader([&] {
        while (!done) {
            XString path, name;
            int32_t seconds = 0, length = 0, row = 0;
            if (MusicThread::GetPlayState(path, seconds)) ++playingReads;
            MusicThread::GetPlayInfo(name, seconds, length, row);
            XString artist = "unset", title = "unset", album = "unset";
            MusicThread::GetTrackInfo(a, artist, title, album);
            if (!paths.count(path) || !names.count(name) || !titles.count(title) || row < 0 || row > 1 ||
                seconds < 0 || seconds > 2)
                ++strayReads;
            std::this_thread::yield();
        }
    });

    MusicThread player;
    for (int i = 0; i < 40; ++i) {
        player.Play(i % 2 ? a : b, 0, 0.5f);
        MusicThread::SetPlaylist(list);
        MusicThread::Next();
        MusicThread::SetRandom(i % 3 == 0);
        MusicThread::SetVolume(0.1f * static_cast<float>(i % 10));
        MusicThread::Previous();
        if (i % 5 == 0) player.StopThread();
    }
    player.StopThread();
    done = true;
    reader.join();

    EXPECT_EQ(strayReads.load(), 0);
    EXPECT_FALSE(player.IsRunning());
    XString path = "x";
    int32_t seconds = 0;
    EXPECT_FALSE(MusicThread::GetPlayState(path, seconds));
    EXPECT_EQ(path, "");
    EXPECT_TRUE(zfmod::ProbeSystems().empty());
}

}  // namespace
}  // namespace musictest
