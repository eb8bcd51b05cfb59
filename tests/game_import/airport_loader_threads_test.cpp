// The airport import as the game driver runs it: on its own thread, polled
// from the main thread, stopped by deleting the polled loader.
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "apt_env.h"
#include "game/shell_link.h"
#include "support/seams.h"

namespace {

using apttest::AptEnv;
using apttest::WatchedOpen;

// Counts the shell's calls to show refused files.
struct RefusedNotices : ShellNotices {
    int shown = 0;
    void FilesRefused() override { ++shown; }
};

std::string Fields(int count)
{
    std::string body;
    for (int i = 0; i < count; ++i) {
        body += "1 1500 0 0 X" + std::to_string(100 + i) + " Field\n1302 country Switzerland\n1302 datum_lat 46." +
                std::to_string(100 + i) + "\n1302 datum_lon 7.5\n\n";
    }
    return body;
}

TEST(AirportLoaderThreads, PollStartsTheImportAndEndsOnceItIsJoined)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(), Fields(3));
    AirportLoader loader;
    float interval = loader.Poll();
    EXPECT_EQ(interval, AirportLoader::kPollInterval);
    // The driver polls every 2 s; the test only polls more often.
    while (interval > 0.0f) {
        EXPECT_EQ(interval, AirportLoader::kPollInterval);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        interval = loader.Poll();
    }
    EXPECT_EQ(interval, 0.0f);
    EXPECT_EQ(env.Codes(), "X100 X101 X102");
    EXPECT_EQ(env.Loaded("Global Airports"), "1");
}

TEST(AirportLoaderThreads, AStopWhileReadingEndsTheImportBeforeTheNextLine)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(), Fields(3));
    env.WritePack(env.CustomPack("Pack A"), Fields(0) + "1 1500 0 0 LSZP Biel\n1302 country Switzerland\n"
                                                        "1302 datum_lat 47.1\n1302 datum_lon 7.3\n\n");

    std::promise<void> reached;
    std::promise<void> goOn;
    std::shared_future<void> goOnFuture = goOn.get_future().share();
    WatchedOpen watched;
    watched.part = "Pack A";
    watched.onLine = [&reached, goOnFuture](size_t line) {
        if (line == 4) {
            reached.set_value();
            goOnFuture.wait();
        }
    };
    {
        ScopedSeam<FileOpenPort> seam(watched);
        auto loader = std::make_unique<AirportLoader>();
        EXPECT_EQ(loader->Poll(), AirportLoader::kPollInterval);
        reached.get_future().wait();
        loader->Stop();
        goOn.set_value();
        loader.reset();  // joins
    }
    EXPECT_EQ(env.Loaded("Global Airports"), "1");
    EXPECT_EQ(env.Loaded("Pack A"), "0");
    EXPECT_EQ(env.Codes(), "X100 X101 X102");
}

// A run's refused files and its files with skipped airports reach the
// player in one notice once the run has ended, whichever of them ended
// first: while the second file is read, the first one's outcome is not
// offered to the shell.
TEST(AirportLoaderThreads, TheRunsRefusedAndSkippedFilesAreOfferedTogetherAtItsEnd)
{
    const std::string skipping = "1 1500 0 0 XB1 Bad\n100 30\n\n" + Fields(3);
    const std::string cut = "I\n1200 Version - test data\n\n" + Fields(3);  // no end marker
    struct Case {
        const char* label;
        bool globalRefused;  // the file read first is refused, the second has skipped airports
    };
    for (const Case& c : {Case{"refused, then skipped", true}, Case{"skipped, then refused", false}}) {
        SCOPED_TRACE(c.label);
        AptEnv env;
        REQUIRE_INIT_DATA(env);
        // What earlier runs left goes to the neutral shell.
        G_WRAPPER::TakeRefusedFiles();
        G_WRAPPER::DeliverWorkerNotices();
        if (c.globalRefused) {
            env.WriteFile(env.GlobalPack(), cut);
            env.WritePack(env.CustomPack("Pack A"), skipping);
        } else {
            env.WritePack(env.GlobalPack(), skipping);
            env.WriteFile(env.CustomPack("Pack A"), cut);
        }
        RefusedNotices notices;
        ScopedSeam<ShellNotices> shell(notices);
        std::promise<void> reached;
        std::promise<void> goOn;
        std::shared_future<void> goOnFuture = goOn.get_future().share();
        WatchedOpen watched;
        watched.part = "Pack A";
        watched.onLine = [&reached, goOnFuture](size_t line) {
            if (line == 4) {
                reached.set_value();
                goOnFuture.wait();
            }
        };
        ScopedSeam<FileOpenPort> open(watched);
        AirportLoader loader;
        ASSERT_EQ(loader.Poll(), AirportLoader::kPollInterval);
        reached.get_future().wait();
        // The first file has ended; the second is being read.
        G_WRAPPER::DeliverWorkerNotices();
        EXPECT_EQ(notices.shown, 0);
        EXPECT_FALSE(G_WRAPPER::RefusedFilesWaiting());
        EXPECT_TRUE(G_WRAPPER::TakeRefusedFiles().empty());
        goOn.set_value();
        while (loader.Poll() > 0.0f) std::this_thread::sleep_for(std::chrono::milliseconds(2));

        G_WRAPPER::DeliverWorkerNotices();
        G_WRAPPER::DeliverWorkerNotices();
        EXPECT_EQ(notices.shown, 1);
        EXPECT_TRUE(G_WRAPPER::RefusedFilesWaiting());
        const std::vector<G_WRAPPER::RefusedFile> told = G_WRAPPER::TakeRefusedFiles();
        EXPECT_FALSE(G_WRAPPER::RefusedFilesWaiting());
        ASSERT_EQ(told.size(), 2u) << env.ErrorLog();
        // In the order the files were read: the global airports first.
        EXPECT_EQ(told[0].path, env.GlobalPack() + "Earth nav data/apt.dat");
        EXPECT_EQ(told[0].skipped, c.globalRefused ? 0u : 1u);
        EXPECT_EQ(told[1].path, env.CustomPack("Pack A") + "Earth nav data/apt.dat");
        EXPECT_EQ(told[1].skipped, c.globalRefused ? 1u : 0u);
    }
}

}  // namespace
