// The ini accessors called from several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/datacont.h"
#include "core/ini.h"
#include "core/paths.h"
#include "ini_fixture.h"

namespace {

using coretest::Ini;

TEST_F(Ini, ConcurrentWritersLoseNothing)
{
    constexpr int kThreads = 4;
    constexpr int kKeys = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kKeys; ++i)
                global_set_ini_value("T" + std::to_string(t), "k" + std::to_string(i), DataCont(i));
        });
    }
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop) {
            DataCont v;
            global_get_ini_value("T0", "k0", &v);
        }
    });
    for (auto& th : threads)
        th.join();
    stop = true;
    reader.join();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kKeys; ++i) {
            std::string section = "T" + std::to_string(t);
            std::string key = "k" + std::to_string(i);
            EXPECT_EQ(from_file(section.c_str(), key.c_str()), std::to_string(i)) << section << key;
            EXPECT_EQ(get(section.c_str(), key.c_str()), std::to_string(i)) << section << key;
        }
    }
}

// The test hook runs one scene at a point of an ini call; each scene acts once.
namespace scene {
std::atomic<int> step{0};
std::thread::id first;
std::thread second;
std::atomic<bool> secondOk{true};
bool lateLookupFound = false;

void RacingLookup(IniTestPoint point)
{
    if (point == IniTestPoint::LookupFileRead && step == 0) {
        // The first lookup has read the old value; a second lookup takes the
        // cache, and while it holds it a writer puts a new value in the file.
        step = 1;
        std::thread([] {
            DataCont v;
            lateLookupFound = global_get_ini_value("R", "other", &v);
        }).join();
    } else if (point == IniTestPoint::LookupCacheHeld && step == 1) {
        step = 2;
        std::thread([] { global_set_ini_value("R", "k", DataCont(XString("new"))); }).join();
    }
}

void QueuedBehindAFailingWrite(IniTestPoint point)
{
    if (point == IniTestPoint::WriteFileHeld && std::this_thread::get_id() == first && step == 0) {
        // The first writer holds the file: a second one queues its value,
        // then every write starts to fail.
        step = 1;
        second = std::thread([] { secondOk = global_set_ini_value("Q", "second", DataCont(2)); });
        while (step != 2) std::this_thread::yield();
        // The file made read-only: every write is refused.
        const std::string ini = global_get_plugin_path() + "zoltair.ini";
        std::ofstream(ini, std::ios::app).close();
        std::filesystem::permissions(ini, std::filesystem::perms(0444));
    } else if (point == IniTestPoint::WriteQueued && std::this_thread::get_id() != first && step == 1) {
        step = 2;
    }
}
}  // namespace scene

struct HookGuard {
    explicit HookGuard(IniTestHook hook)
    {
        scene::step = 0;
        scene::first = std::this_thread::get_id();
        global_ini_set_test_hook(hook);
    }
    ~HookGuard() { global_ini_set_test_hook(nullptr); }
};

TEST_F(Ini, ALookupKeepsNoValueThatAWriteReplacedWhileItReadTheFile)
{
    ASSERT_TRUE(global_set_ini_value("R", "k", DataCont(XString("old"))));
    global_clear_ini_cache();
    {
        HookGuard hook(scene::RacingLookup);
        EXPECT_EQ(get("R", "k"), "old");
        ASSERT_EQ(scene::step, 2);
        EXPECT_FALSE(scene::lateLookupFound);
    }
    EXPECT_EQ(from_file("R", "k"), "new");
    EXPECT_EQ(get("R", "k"), "new");
}

TEST_F(Ini, AWriteQueuedBehindAnotherReportsWhatTheFileGot)
{
    scene::secondOk = true;
    {
        HookGuard hook(scene::QueuedBehindAFailingWrite);
        EXPECT_FALSE(global_set_ini_value("Q", "first", DataCont(1)));
        ASSERT_EQ(scene::step, 2);
    }
    // The first writer wrote the second's value too, and failed for both.
    scene::second.join();
    EXPECT_FALSE(scene::secondOk);
    std::filesystem::permissions(sim.ini(), std::filesystem::perms(0644));
    bool found = true;
    from_file("Q", "second", &found);
    EXPECT_FALSE(found);
    get("Q", "second", &found);
    EXPECT_FALSE(found);
}

TEST_F(Ini, CacheNeverOlderThanFileAfterRacingRead)
{
    // A reader that filled the cache from the file must not keep an old
    // value once a writer has replaced it.
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop) {
            DataCont v;
            global_get_ini_value("R", "k", &v);
        }
    });
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(global_set_ini_value("R", "k", DataCont(i)));
    stop = true;
    reader.join();
    EXPECT_EQ(get("R", "k"), "49");
}

}  // namespace
