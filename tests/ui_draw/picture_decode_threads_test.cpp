// Large pictures are decoded on the texture cache's own thread and uploaded
// by the first GetTexture that finds them ready; icons load at once.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "simhost/gfx_context.h"
#include "simhost/host.h"
#include "support/temp_dir.h"
#include "support/worker_nice.h"
#include "ui/texture_cache.h"
#include "ui/toolkit_state.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace picture_decode_test {

// A w x h picture of one colour.
void WritePng(const std::filesystem::path& path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = 0; i < px.size(); i += 3) px[i] = r, px[i + 1] = g, px[i + 2] = b;
    ASSERT_NE(stbi_write_png(path.c_str(), w, h, 3, px.data(), w * 3), 0);
}

// GetTexture once per "frame" until it hands back a texture (at most
// tries x 10 ms).
int PollTexture(const std::string& path, int tries = 1000) {
    for (int i = 0; i < tries; ++i) {
        if (const int id = G_WRAPPER::GetTexture(path); id > 0) return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

// The first texel of a texture, as 0xRRGGBB.
uint32_t FirstTexel(int id, int w, int h) {
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return (uint32_t{px[0]} << 16) | (uint32_t{px[1]} << 8) | px[2];
}

class PictureDecodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        simhost::init();
        if (!simhost::gfx::ensure_current()) GTEST_SKIP() << "no GL context: " << simhost::gfx::last_error();
        ui::ResetToolkitState();
    }
    void TearDown() override { ui::ResetToolkitState(); }

    std::string Path(const char* name) const { return (dir_ / name).string(); }

    testsupport::TempDir dir_;
};

TEST_F(PictureDecodeTest, TheDecoderRunsBelowTheCallersPriority) {
    WritePng(dir_ / "logo.png", 300, 200, 0, 255, 0);
    const auto before = testsupport::LiveThreadNices();
    EXPECT_EQ(G_WRAPPER::GetTexture(Path("logo.png")), 0);
    ASSERT_GT(PollTexture(Path("logo.png")), 0);
    // The decoder stays, waiting for the next picture.
    const auto added = testsupport::NewThreads(before, testsupport::LiveThreadNices());
    ASSERT_FALSE(added.empty());
    for (const auto& [tid, nice] : added) EXPECT_GT(nice, testsupport::ThreadNice()) << "thread " << tid;
}

TEST_F(PictureDecodeTest, LargePictureArrivesLaterIconAtOnce) {
    WritePng(dir_ / "icon.png", 64, 64, 0, 0, 255);
    WritePng(dir_ / "logo.png", 300, 200, 255, 0, 0);

    const int icon = G_WRAPPER::GetTexture(Path("icon.png"));
    EXPECT_GT(icon, 0) << "an icon loads on the first call";

    // Not decoded by the caller: the first call only asks for it.
    EXPECT_EQ(G_WRAPPER::GetTexture(Path("logo.png")), 0);
    const int logo = PollTexture(Path("logo.png"));
    ASSERT_GT(logo, 0);
    EXPECT_EQ(logo, G_WRAPPER::GetTexture(Path("logo.png")));
    const Int_RECT size = G_WRAPPER::GetTextureSize(static_cast<uint32_t>(logo));
    EXPECT_EQ(size.right, 300);
    EXPECT_EQ(size.bottom, 200);
    EXPECT_EQ(FirstTexel(logo, 300, 200), 0xFF0000u);

    // Released while it decodes: the decoder stops; asked again, it starts anew.
    ReleaseTextures();
    EXPECT_EQ(G_WRAPPER::GetTexture(Path("logo.png")), 0);
    ReleaseTextures();
    EXPECT_GT(PollTexture(Path("logo.png")), 0);

    // A file that only looks like a large picture stays without a texture.
    std::filesystem::resize_file(dir_ / "logo.png", 100);
    ReleaseTextures();
    EXPECT_EQ(G_WRAPPER::GetTexture(Path("logo.png")), 0);
    EXPECT_EQ(PollTexture(Path("logo.png"), 150), 0);
}

TEST_F(PictureDecodeTest, PictureChangedWhileDecodingShowsTheNewFile) {
    // The player's logo is replaced and its texture released while the old
    // file decodes: the texture is made from the new file.
    WritePng(dir_ / "logo.png", 300, 200, 255, 0, 0);
    EXPECT_EQ(G_WRAPPER::GetTexture(Path("logo.png")), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the old file decoded, not taken
    EXPECT_TRUE(ReleaseTexture(Path("logo.png")));
    WritePng(dir_ / "logo.png", 200, 300, 0, 255, 0);
    EXPECT_EQ(G_WRAPPER::GetTexture(Path("logo.png")), 0);
    // Asked at once again, the old file's pixels are not taken for the new.
    const int early = G_WRAPPER::GetTexture(Path("logo.png"));
    if (early > 0) {
        EXPECT_EQ(G_WRAPPER::GetTextureSize(static_cast<uint32_t>(early)).right, 200);
    }
    const int logo = PollTexture(Path("logo.png"));
    ASSERT_GT(logo, 0);
    const Int_RECT size = G_WRAPPER::GetTextureSize(static_cast<uint32_t>(logo));
    EXPECT_EQ(size.right, 200);
    EXPECT_EQ(size.bottom, 300);
    EXPECT_EQ(FirstTexel(logo, 200, 300), 0x00FF00u);
}

}  // namespace picture_decode_test
