// The airport import as the game driver runs it: on its own thread, polled
// from the main thread, stopped by deleting the polled loader.
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "apt_env.h"
#include "support/seams.h"

namespace {

using apttest::AptEnv;
using apttest::WatchedOpen;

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

}  // namespace
