// The built textures folder: every picture the game loads is there, drawn,
// at the size its element draws it; the icon tool writes the same bytes again.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "ui/layouts/airplane_auswahl_layout.h"
#include "ui/layouts/file_dlg_layout.h"
#include "ui/layouts/flight_shedule_auswahl_layout.h"
#include "ui/layouts/get_loan_layout.h"
#include "ui/layouts/level_up_view_layout.h"
#include "ui/layouts/mission_tablet_layout.h"
#include "ui/layouts/patreon_view_layout.h"
#include "ui/layouts/splash_screen_layout.h"
#include "ui/layouts/zoltair_view_layout.h"

namespace {

namespace fs = std::filesystem;
using Layout = std::span<const ElementDesc>;

// How the element draws the picture: a button fits it into its face keeping
// the aspect, a picture element stretches it over its rectangle; Code: drawn
// by code at a place no layout row gives (lists, bars, the map).
enum class Draw { Code, Fit, Stretch };
// Transparent: the picture's corners are see-through (it sits on the
// element's own colour); Opaque: every pixel is.
enum class Ground { Transparent, Opaque };

struct Picture {
    const char* file;
    int w, h;
    Ground ground;
    Draw draw;
    Layout layout;
    const char* element;
};

const Layout kTablet{layouts::XMissionTabletElements};
const Layout kMain{layouts::XZoltairViewElements};
constexpr Ground T = Ground::Transparent;
constexpr Ground O = Ground::Opaque;
constexpr Draw Fit = Draw::Fit;
constexpr Draw Stretch = Draw::Stretch;
constexpr Draw Code = Draw::Code;

// Every picture of the textures folder; sizes are twice the element's where
// the element scales the picture.
const Picture kPictures[] = {
    // The tablet's mission button and its tool buttons.
    {"start_mission.png", 64, 64, T, Fit, kTablet, "mission_butt"},
    {"rdy_for_boarding.png", 64, 64, T, Fit, kTablet, "mission_butt"},
    {"rdy_for_takeoff.png", 64, 64, T, Fit, kTablet, "mission_butt"},
    {"package_movin.png", 64, 64, T, Fit, kTablet, "mission_butt"},
    {"Boarding.png", 64, 64, T, Fit, kTablet, "mission_butt"},
    {"briefing.png", 64, 64, T, Fit, kTablet, "mission_butt"},
    {"departure.png", 64, 64, T, Fit, kTablet, "mission_butt"},
    {"departure2.png", 64, 64, T, Fit, kTablet, "mission_butt"},
    {"on_route.png", 64, 64, T, Fit, kTablet, "mission_butt"},
    {"on_route2.png", 64, 64, T, Fit, kTablet, "mission_butt"},
    {"parking.png", 64, 64, T, Fit, kTablet, "mission_butt"},
    {"load_ac.png", 64, 64, T, Fit, kTablet, "mission_butt"},
    {"time.png", 64, 64, T, Fit, kTablet, "mission_butt"},
    {"parachute_icon.png", 64, 64, T, Fit, kTablet, "mission_butt"},
    {"emergency.png", 276, 50, T, Fit, kTablet, "emergency_butt"},
    {"fms_plan.png", 64, 64, T, Fit, kTablet, "create_flight_plan"},
    {"prev.png", 64, 64, T, Fit, kTablet, "prev"},
    {"next.png", 64, 64, T, Fit, kTablet, "next"},
    {"play_stop.png", 64, 64, T, Fit, kTablet, "start_stop"},
    {"direction.png", 130, 240, T, Code, {}, nullptr},
    {"map_ap_icon_trans.png", 160, 160, T, Code, {}, nullptr},
    // Main window, map window, loan and file dialogs.
    {"abort.png", 64, 64, T, Fit, kMain, "erase_queue_mission"},
    {"reload.png", 64, 64, T, Fit, kMain, "reload_miss"},
    {"contracts_small.png", 64, 64, T, Fit, Layout{layouts::XGetLoanElements}, "accept_loan"},
    {"arrow_left.png", 64, 64, T, Fit, Layout{layouts::XFileDlgElements}, "path_back"},
    // Contract types of the list, menu bar, record buttons, file list.
    {"pax_icon_small.png", 64, 64, T, Code, {}, nullptr},
    {"cargo.png", 64, 64, T, Code, {}, nullptr},
    {"vip.png", 64, 64, T, Code, {}, nullptr},
    {"fragile.png", 64, 64, T, Code, {}, nullptr},
    {"pharma.png", 64, 64, T, Code, {}, nullptr},
    {"sight_icon.png", 64, 64, T, Code, {}, nullptr},
    // The menu bar draws these at their own size in slots of 50 x 35 (the
    // buttons that show some of them enlarge them).
    {"contracts.png", 32, 32, T, Code, {}, nullptr},
    {"tablet_icon.png", 32, 32, T, Code, {}, nullptr},
    {"map.png", 32, 32, T, Code, {}, nullptr},
    {"notepad.png", 32, 32, T, Code, {}, nullptr},
    {"pilot.png", 32, 32, T, Code, {}, nullptr},
    {"settings.png", 32, 32, T, Code, {}, nullptr},
    {"clear.png", 64, 64, T, Code, {}, nullptr},
    {"search.png", 64, 64, T, Code, {}, nullptr},
    {"save.png", 64, 64, T, Code, {}, nullptr},
    {"trash.png", 64, 64, T, Code, {}, nullptr},
    {"folder.png", 64, 64, T, Code, {}, nullptr},
    {"file.png", 64, 64, T, Code, {}, nullptr},
    // Title bar, ticks, crosses, stars, the tab's notice mark.
    {"close_icon.png", 64, 64, T, Code, {}, nullptr},
    {"popout.png", 64, 64, T, Code, {}, nullptr},
    {"hook_icon.png", 64, 64, T, Code, {}, nullptr},
    {"hook_icon2.png", 64, 64, T, Code, {}, nullptr},
    {"hook_icon_green.png", 64, 64, T, Code, {}, nullptr},
    {"x_red.png", 64, 64, T, Code, {}, nullptr},
    {"star_full.png", 64, 64, T, Code, {}, nullptr},
    {"star_half.png", 64, 64, T, Code, {}, nullptr},
    {"star_empty.png", 64, 64, T, Code, {}, nullptr},
    {"exclamation.png", 64, 64, T, Code, {}, nullptr},
    // Map symbols.
    {"vedovova_plane.png", 64, 64, T, Code, {}, nullptr},
    {"map_ap_icon.png", 64, 64, T, Code, {}, nullptr},
    {"map_own_ap_icon.png", 64, 64, T, Code, {}, nullptr},
    {"charter.png", 64, 64, T, Code, {}, nullptr},
    {"shadow.png", 64, 64, T, Code, {}, nullptr},
    // Company views.
    {"office.png", 64, 64, T, Code, {}, nullptr},
    {"office2.png", 64, 64, T, Code, {}, nullptr},
    {"workshop_empl.png", 64, 64, T, Code, {}, nullptr},
    {"tools.png", 64, 64, T, Code, {}, nullptr},
    {"airport.png", 64, 64, T, Code, {}, nullptr},
    {"util.png", 64, 64, T, Code, {}, nullptr},
    {"fuel.png", 64, 64, T, Code, {}, nullptr},
    {"billing.png", 64, 64, T, Code, {}, nullptr},
    {"buy_ac.png", 64, 64, T, Code, {}, nullptr},
    {"sell_ac.png", 64, 64, T, Code, {}, nullptr},
    {"yea.png", 64, 64, T, Code, {}, nullptr},
    // Drawn pictures.
    {"logo2_dark.png", 780, 540, O, Stretch, Layout{layouts::XSplashScreenElements}, "splash_picture"},
    {"office_bk.png", 300, 300, O, Stretch, Layout{layouts::XFlightSheduleAuswahlElements}, "kivra_bl_picture"},
    {"brask.png", 240, 230, T, Stretch, Layout{layouts::XAirplaneAuswahlElements}, "kivra_picture"},
    {"kivra.png", 260, 260, T, Stretch, Layout{layouts::XLevelUpViewElements}, "splash_picture"},
    {"DURARLogo.jpg", 278, 278, O, Stretch, kMain, "company_logo"},
    {"paypal.png", 800, 150, T, Stretch, Layout{layouts::XPatreonViewElements}, "paypal_logo"},
    // Its element runs from x 300 to the wait screen's right edge (about
    // 100 x 220), which no row states.
    {"FMODLogo.png", 200, 440, T, Code, {}, nullptr},
};

// Names in the code that are not files of the textures folder: the suffix
// of an aircraft's own picture beside its model file.
const std::set<std::string> kNotTextures = {"_icon11_thumb.png"};

const ElementDesc* FindRow(Layout layout, const std::string& name) {
    for (const ElementDesc& d : layout)
        if (d.end != nullptr && name == d.name) return &d;
    return nullptr;
}

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Pictures, EveryPictureIsBuiltDrawnAndSizedForItsElement) {
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.file);
        const fs::path path = fs::path(ZOLTAIR_TEXTURES_DIR) / p.file;
        const std::string bytes = ReadBytes(path);
        ASSERT_FALSE(bytes.empty()) << "missing " << path;
        const bool jpeg = path.extension() == ".jpg";
        EXPECT_EQ(bytes.substr(0, jpeg ? 2 : 4), jpeg ? std::string("\xff\xd8") : std::string("\x89PNG"));

        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr) << stbi_failure_reason();
        EXPECT_EQ(w, p.w);
        EXPECT_EQ(h, p.h);
        std::set<uint32_t> colours;
        bool allOpaque = true;
        for (int i = 0; i < w * h; ++i) {
            const unsigned char* q = px + 4 * i;
            colours.insert(uint32_t(q[0]) << 24 | uint32_t(q[1]) << 16 | uint32_t(q[2]) << 8 | q[3]);
            allOpaque = allOpaque && q[3] == 255;
        }
        const int cornerAlpha = px[3];
        stbi_image_free(px);
        EXPECT_GE(colours.size(), 2u) << "blank picture";
        if (p.ground == Ground::Opaque) {
            EXPECT_TRUE(allOpaque);
        } else {
            EXPECT_EQ(cornerAlpha, 0);
        }

        if (p.draw == Draw::Code) continue;
        const ElementDesc* row = FindRow(p.layout, p.element);
        ASSERT_NE(row, nullptr) << "no layout row " << p.element;
        if (p.draw == Draw::Stretch) {
            // Drawn over the element's rectangle: same aspect, no upscaling.
            EXPECT_NEAR(double(w) / h, double(row->w) / row->h, 0.02 * row->w / row->h) << p.element;
            EXPECT_GE(w, row->w);
            EXPECT_GE(h, row->h);
        } else {
            // Fitted into the button's face (2 px in on each side), never enlarged.
            const double scale = std::min(double(row->w - 4) / w, double(row->h - 4) / h);
            EXPECT_LE(scale, 1.0) << p.element << " " << row->w << "x" << row->h;
        }
    }
}

// Every "<name>.png" / "<name>.jpg" text in the game's sources (the layout
// tables' rows among them), with the first file that names it.
std::map<std::string, fs::path> PictureNamesInTheCode() {
    const fs::path root = ZOLTAIR_SOURCE_DIR;
    const std::set<std::string> skipped = {"tests", "tools", "bench", "scripts", "resources"};
    const std::regex name(R"re("([A-Za-z0-9_]+\.(png|jpg))")re");
    std::map<std::string, fs::path> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string leaf = it->path().filename().string();
        if (it->is_directory()) {
            if (it.depth() == 0 && (skipped.count(leaf) || leaf.rfind("build", 0) == 0 || leaf[0] == '.'))
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = ReadBytes(it->path());
        for (std::sregex_iterator m(text.begin(), text.end(), name), end; m != end; ++m)
            found.emplace((*m)[1], it->path());
    }
    return found;
}

// Every picture name in the code names a picture of the table above, so a
// picture the code starts to load cannot be missing from the built folder.
TEST(Pictures, EveryPictureNameInTheCodeHasAPicture) {
    std::set<std::string> known;
    for (const Picture& p : kPictures) known.insert(p.file);
    const std::map<std::string, fs::path> found = PictureNamesInTheCode();
    for (const auto& [file, source] : found)
        if (!known.count(file) && !kNotTextures.count(file))
            ADD_FAILURE() << source << " loads " << file << ", which has no picture";
    // The scan itself works: names the game is known to load were found.
    EXPECT_TRUE(found.count("start_mission.png") && found.count("emergency.png") && found.count("DURARLogo.jpg"));
}

// Every picture name of the layout tables and the code, and each employee
// portrait the game can give (its name is built: 1 to 6 for women, 1 to 10
// for men), lies in the installed plug-in's textures folder, where the
// toolkit looks for it.
TEST(Pictures, EveryNameTheGameAsksForLiesInTheInstalledFolder) {
    std::vector<std::string> names;
    for (const auto& [file, source] : PictureNamesInTheCode())
        if (!kNotTextures.count(file)) names.push_back(file);
    for (int i = 1; i <= 10; ++i) {
        if (i <= 6) names.push_back("empl_female" + std::to_string(i) + ".png");
        names.push_back("empl_male" + std::to_string(i) + ".png");
    }
    for (const std::string& file : names) {
        const fs::path path = fs::path(ZOLTAIR_TEXTURES_DIR) / file;
        int w = 0, h = 0, n = 0;
        unsigned char* px = fs::is_regular_file(path) ? stbi_load(path.c_str(), &w, &h, &n, 0) : nullptr;
        EXPECT_NE(px, nullptr) << "missing " << path;
        stbi_image_free(px);
    }
    EXPECT_GT(names.size(), 80u);
}

std::string RunTool(const std::string& args, const fs::path& log) {
    const std::string cmd = std::string("'") + ZOLTAIR_PICTURES_TOOL + "' " + args + " >'" + log.string() + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    return (rc == 0 ? "ok: " : "failed: ") + ReadBytes(log);
}

TEST(Pictures, TheIconToolWritesTheSameBytesAgain) {
    testsupport::TempDir dir;
    const fs::path table = fs::path(ZOLTAIR_SOURCE_DIR) / "resources/textures/icons.txt";
    ASSERT_EQ(RunTool("icons '" + table.string() + "' '" ZOLTAIR_ICON_FONT "' '" + dir.str() + "'", dir / "log"), "ok: ");
    int compared = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        if (e.path().extension() != ".png") continue;
        EXPECT_TRUE(ReadBytes(e.path()) == ReadBytes(fs::path(ZOLTAIR_TEXTURES_DIR) / e.path().filename()))
            << e.path().filename() << " differs from the built one";
        ++compared;
    }
    EXPECT_GE(compared, 60);
}

TEST(Pictures, TheIconToolRefusesABadTableNamingTheLine) {
    struct Case {
        const char* rows;
        const char* message;
    } cases[] = {
        {"a.png 64x64 no-such-glyph ffffff -\n", "no glyph no-such-glyph"},
        {"a.png 0x64 star ffffff -\n", "bad size 0x64"},
        {"a.png 64x64 star fffzzz -\n", "bad colour fffzzz"},
        {"a.png 64x64 star ffffff - rot=x\n", "bad option rot=x"},
        {"../a.png 64x64 star ffffff -\n", "plain name"},
        {"a.png 64x64 star ffffff -\na.png 64x64 star ffffff -\n", ":2: second row for a.png"},
        {"# only a comment\n", "no pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        testsupport::TempDir dir;
        std::ofstream(dir / "table") << c.rows;
        const std::string out =
            RunTool("icons '" + (dir / "table").string() + "' '" ZOLTAIR_ICON_FONT "' '" + dir.str() + "'", dir / "log");
        EXPECT_EQ(out.rfind("failed: ", 0), 0u) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_FALSE(fs::exists(dir / "a.png"));
    }
}

}  // namespace
