#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "plugin/loading_messages.h"

TEST(LoadingMessages, EachSetterStoresThePrefixedText) {
    SetInfoMessage("Stopped.");
    EXPECT_EQ(GetInfoMessage(), "Zoltair: Stopped.");
    SetLoadingMessage("Init Airports ... ");
    EXPECT_EQ(GetLoadingMessage(), "Zoltair: Init Airports ... ");
    EXPECT_EQ(GetInfoMessage(), "Zoltair: Stopped.");
    SetInfoMessage("");
    EXPECT_EQ(GetInfoMessage(), "Zoltair: ");
    EXPECT_EQ(GetInfoText(), "");
}

TEST(LoadingMessages, WorkerThreadsSetWholeTexts) {
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([i] {
            for (int n = 0; n < 500; ++n) SetLoadingMessage(std::string(40, static_cast<char>('a' + i)));
        });
    }
    for (auto& t : threads) t.join();
    const XString text = GetLoadingMessage();
    ASSERT_EQ(text.size(), 9u + 40u);
    EXPECT_EQ(text.substr(9), std::string(40, text[9]));
}
