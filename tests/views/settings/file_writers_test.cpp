// Every file the game replaces whole, kept as the player keeps it: a link
// stays and its target takes the content, a read-only file is refused and
// left, a full disk keeps the old content, the mode stays, and a file of the
// player under a name the writers once used for their temporary files is
// never touched.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "core/files.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/flight_plan.h"
#include "game/settings_loader.h"
#include "online/position_update_com.h"
#include "online/set_user_data_com.h"
#include "online/tcp_server_com.h"
#include "settings_fixture.h"
#include "support/file_size_limit.h"
#include "views/dialogs/dialog_types.h"
#include "views/settings/exchange_file.h"
#include "views/settings/notepad_view.h"

namespace settingstest {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

mode_t Mode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

ServerDataBlock Image(const XString& name, const std::string& bytes) {
    ServerDataBlock b;
    b.text = name;
    b.length = static_cast<int64_t>(bytes.size());
    ServerBuffer buffer;
    buffer.data = std::shared_ptr<char[]>(new char[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), buffer.data.get());
    buffer.length = b.length;
    b.buffers.push_back(buffer);
    return b;
}

WindowDesc NotepadDesc() {
    WindowDesc r;
    r.name = "Notepad";
    r.width = 555;
    r.height = 500;
    r.top = 500;
    return r;
}

// One writer: the file it writes, and a write of it that tells whether it
// reported success.
struct Writer {
    const char* name;
    std::function<std::string()> path;
    std::function<bool()> write;
};

class FileWritersTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // The players' logos are listed in the sync database.
        LocalDBData sync(SYNC_DATA, true);
        DatabaseHandler().CreateTable(sync, table_def::tb_usr_img_data);
    }
    void TearDown() override {
        CloseNotepad();
        SettingsTest::TearDown();
    }
    void CloseNotepad() {
        if (np_ && testshell::IsListed(np_)) {
            np_->RequestClose(false);
            Frame();
        }
        np_ = nullptr;
    }
    // The notepad opened on the note, a new text typed and saved; a failure
    // it tells in a box is answered.
    bool SaveNote() {
        CloseNotepad();
        // The notepad saves the file it shows; a missing one is made first.
        if (!fs::exists(NotePath()) && !fs::is_symlink(NotePath())) WriteBytes(NotePath(), "");
        global_set_ini_value("MISC", "last_edit_file", DataCont(XString(NotePath())));
        RegisterDialogTypes();
        np_ = new XNotepadView(NotepadDesc());
        testshell::Open(np_);
        Frame();
        const std::string text = "the note as typed " + std::string(40, 'n');
        np_->SetElementValue("memo", DataCont(text));
        np_->OnButtonClicked("save_file");
        for (int i = 0; i < 3; ++i) {
            auto* box = dynamic_cast<XMessageBox*>(np_->MessageBox());
            if (box == nullptr) break;
            box->OnButtonClicked(box->MsgId() == 300u ? "ja" : "ok");
            Frame();
        }
        const bool saved = np_->SavedText() == text;
        CloseNotepad();
        return saved;
    }
    std::string NotePath() const { return std::string(global_get_import_path()) + "note.txt"; }

    std::vector<Writer> Writers() {
        const std::string backupSource = std::string(global_get_import_path()) + "source.zlt";
        WriteBytes(backupSource, std::string(300, 'b'));
        fs::create_directories(std::string(global_get_import_path()) + "backup");
        return {
            {"note", [this] { return NotePath(); }, [this] { return SaveNote(); }},
            {"flight plan", [] { return std::string(G_WRAPPER::CreateFlightPlan({PlanLeg()})); },
             [] { return !G_WRAPPER::CreateFlightPlan({PlanLeg()}).empty(); }},
            {"placeholder", [] { return std::string(global_get_objects_path()) + "hint/readme.txt"; },
             [] {
                 G_WRAPPER::WritePlaceholderFile(global_get_objects_path() + "hint/", "readme.txt");
                 return Bytes(std::string(global_get_objects_path()) + "hint/readme.txt") ==
                        std::string(global_get_text(191));
             }},
            {"company logo", [] { return std::string(global_get_data_path_copy()) + "/Company_Logo.png"; },
             [] {
                 SetUserDataCom com(0, 104);
                 ServerDataBlock image = Image("png", std::string(200, 'p'));
                 com.SaveImage(image);
                 return Bytes(std::string(global_get_data_path_copy()) + "/Company_Logo.png") ==
                        std::string(200, 'p');
             }},
            {"players' logos", [] { return std::string(global_get_tmp_images_path()) + "/7_3.png"; },
             [] {
                 SetUserDataCom com(0, 104);
                 std::vector<ServerDataBlock> images{Image("7_3.png", std::string(200, 'q'))};
                 com.SaveImageData(images);
                 return Bytes(std::string(global_get_tmp_images_path()) + "/7_3.png") == std::string(200, 'q');
             }},
            {"position stamp", [] { return std::string(PositionUpdateCom::StampFilePath()); },
             [] {
                 const uint64_t stamp = PositionUpdateCom::NextStamp();
                 return Bytes(PositionUpdateCom::StampFilePath()) == std::to_string(stamp) + "\n";
             }},
            {"database backup", [] { return std::string(global_get_import_path()) + "backup/zoltair.zlt_1.bak"; },
             [backupSource] {
                 return global_copy_file(backupSource,
                                         std::string(global_get_import_path()) + "backup/zoltair.zlt_1.bak");
             }},
            // Last: the game's own settings are lost to the old content.
            {"settings file", [] { return std::string(global_get_plugin_path()) + "zoltair.ini"; },
             [] { return global_set_ini_value("WRITERS", "key", DataCont(XString(std::string(30, 'v')))); }},
        };
    }
    static TabletLeg PlanLeg() {
        TabletLeg l;
        l.icao_from = "KSEA";
        l.icao_to = "KPDX";
        l.lat_from = 47.449889;
        l.lon_from = -122.311778;
        l.lat_to = 45.588722;
        l.lon_to = -122.5975;
        return l;
    }

    XNotepadView* np_ = nullptr;
};

const std::string kOld = "old\n";

TEST_F(FileWritersTest, EveryWriterKeepsTheFileAsThePlayerKeepsIt) {
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        // The first write makes the folders and tells the path.
        ASSERT_TRUE(w.write());
        const std::string path = w.path();
        ASSERT_TRUE(fs::exists(path)) << path;

        {
            SCOPED_TRACE("the file a link");
            const std::string target = Db().plugin() + "elsewhere/" + fs::path(path).filename().string();
            WriteBytes(target, kOld);
            fs::remove(path);
            fs::create_symlink(target, path);
            EXPECT_TRUE(w.write());
            EXPECT_TRUE(fs::is_symlink(path));
            EXPECT_NE(Bytes(target), kOld);
            EXPECT_FALSE(Bytes(target).empty());
            fs::remove(path);
            fs::remove(target);
        }
        {
            SCOPED_TRACE("read-only");
            WriteBytes(path, kOld);
            fs::permissions(path, fs::perms(0444));
            EXPECT_FALSE(w.write()) << "a refused write is told";
            EXPECT_EQ(Bytes(path), kOld);
            EXPECT_EQ(Mode(path), mode_t{0444});
            fs::permissions(path, fs::perms(0644));
        }
        {
            SCOPED_TRACE("the disk full part way");
            WriteBytes(path, kOld);
            bool written = true;
            {
                testsupport::FileSizeLimit full(8);
                ASSERT_TRUE(full.Set());
                written = w.write();
            }
            EXPECT_FALSE(written);
            EXPECT_EQ(Bytes(path), kOld);
        }
        {
            SCOPED_TRACE("the mode kept");
            WriteBytes(path, kOld);
            fs::permissions(path, fs::perms(0604));
            EXPECT_TRUE(w.write());
            EXPECT_NE(Bytes(path), kOld);
            EXPECT_EQ(Mode(path), mode_t{0604});
        }
        {
            SCOPED_TRACE("the player's files under the old temporary names");
            const std::vector<std::string> tails = {".tmp", ".part", ".new", ".new.part"};
            for (const std::string& tail : tails) WriteBytes(path + tail, "the player's " + tail);
            EXPECT_TRUE(w.write());
            for (const std::string& tail : tails) {
                EXPECT_EQ(Bytes(path + tail), "the player's " + tail);
                fs::remove(path + tail);
            }
        }
        // Nothing of the writer's own is left beside the file.
        for (const auto& e : fs::directory_iterator(fs::path(path).parent_path())) {
            const std::string name = e.path().filename().string();
            EXPECT_FALSE(name.size() > 4 && name.substr(name.size() - 4) == ".tmp" && name.front() == '.') << name;
        }
    }
}

// An export is a file for other players: it is readable as any new file of
// the player, not only by the account that wrote it.
TEST_F(FileWritersTest, AnExportTakesTheModeOfANewFile) {
    const mode_t saved = ::umask(022);
    XString path;
    ASSERT_TRUE(exchange_file::WriteWholeFile(std::string(global_get_import_path()) + "exports/", "points.csv",
                                              "a;b\n", path));
    EXPECT_EQ(Mode(path), mode_t{0644});
    ::umask(saved);
}

}  // namespace
}  // namespace settingstest
