// Every picture a window of the running game asks for, with every page of
// every tab shown: it lies where it was asked for, and it was asked for in
// its own folder (the installed textures for the game's own pictures, the
// aircraft's folder for its thumbnail, the player's data folder for the
// company logo and the manager's picture). A name built from a wrong folder
// fails here whatever expression built it.
#include <set>
#include <string>

#include "e2e/game_world.h"
#include "plugin/window_registry.h"
#include "simhost/picture_check.h"
#include "ui/widgets/tab.h"
#include "ui/window.h"

namespace e2e {
namespace {

class WindowPictures : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        linked_ = true;
        AddInstallData();
        ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));
    }

    // Shows every page of every tab of the window and of the views inside
    // it, a few frames each (pages build their views when first shown).
    void ShowEveryPage(const std::string& name) {
        std::set<const XElement*> seen;
        for (int round = 0; round < 3; ++round) {
            XWindow* w = FindListedWindow(name);
            if (!w) return;
            if (!ShowPagesOf(w, seen)) return;
        }
    }
    // False once nothing new was shown.
    bool ShowPagesOf(XWindow* w, std::set<const XElement*>& seen) {
        bool shown = false;
        const std::vector<XElement*> elements = w->Elements();
        for (XElement* e : elements) {
            if (auto* tab = dynamic_cast<XTab*>(e); tab && seen.insert(tab).second) {
                const std::vector<XTab::Entry> entries = tab->entries;
                for (const XTab::Entry& entry : entries) {
                    if (entry.heading || entry.locked) continue;
                    w->SelectTabPage(tab->name, entry.page);
                    simhost::advance_frames(3);
                    shown = true;
                }
            }
        }
        for (XElement* e : w->Elements())
            if (auto* view = dynamic_cast<XWindow*>(e)) shown = ShowPagesOf(view, seen) || shown;
        return shown;
    }
};

TEST_F(WindowPictures, EveryPageAsksForItsPicturesInTheirOwnFolders) {
    const std::pair<const char*, const char*> windows[] = {
        {"Zoltair/Main Window", "Zoltair"}, {"Zoltair/Tablet", "XTablet"}, {"Zoltair/Map", "XMap"},
        {"Zoltair/Employees", "ZOLT-Employee"}, {"Scene editor", "XCustom"}, {"Notepad", "Notepad"},
        {"Settings", "ZOLT-Settings"},
    };
    for (const auto& [entry, name] : windows) {
        SCOPED_TRACE(entry);
        simhost::click_menu(std::string("Plugins/Zoltair/") + entry);
        simhost::advance_seconds(2.0);
        ShowEveryPage(name);
        if (FindListedWindow(name)) simhost::click_menu(std::string("Plugins/Zoltair/") + entry);
        simhost::advance_seconds(1.5);
    }

    for (const simhost::picturecheck::Request& r : simhost::picturecheck::missing())
        ADD_FAILURE() << simhost::picturecheck::missing_line(r) << " (" << r.path << ")";
    const fs::path textures = plugin_ / "textures";
    std::set<std::string> asked;
    for (const simhost::picturecheck::Request& r : simhost::picturecheck::requests()) {
        const fs::path path(r.path);
        const std::string file = path.filename().string();
        asked.insert(file);
        const bool ownPicture = fs::exists(textures / file);
        const std::string folder = path.parent_path().lexically_normal().string();
        if (ownPicture) {
            EXPECT_EQ(folder, textures.lexically_normal().string()) << file << " asked for in another folder";
        } else {
            const bool aircraft = folder.rfind((root_ / "Aircraft").string(), 0) == 0;
            const bool player = folder.rfind(data_.string(), 0) == 0;
            EXPECT_TRUE(aircraft || player) << r.path << ": not a picture of the game, an aircraft or the player";
        }
    }
    // The pages were shown: pictures of several of them were asked for.
    for (const char* name : {"reload.png", "abort.png", "DURARLogo.jpg", "close_icon.png"})
        EXPECT_TRUE(asked.count(name)) << name << " was not asked for: the pages were not all shown";
}

}  // namespace
}  // namespace e2e
