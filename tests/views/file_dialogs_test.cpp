// The file dialog and the new-file dialog on a temporary folder tree with a
// symbolic-link cycle, two pictures and a text file.
#include <zlib.h>

#include <fstream>

#include "core/files.h"
#include "dialog_fixture.h"
#include "support/list_rows.h"
#include "ui/message_box.h"
#include "views/dialogs/file_dialogs.h"

namespace dialogtest {
namespace {

namespace fs = std::filesystem;

// A grey PNG of w x h pixels.
void WritePng(const fs::path& path, uint32_t w, uint32_t h) {
    auto be32 = [](std::string& s, uint32_t v) {
        for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, static_cast<uint32_t>(data.size()));
        std::string body = std::string(type, 4) + data;
        out += body;
        be32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
    };
    std::string ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr += std::string("\x08\x00\x00\x00\x00", 5);
    std::string raw;
    for (uint32_t y = 0; y < h; ++y) raw += '\0' + std::string(w, '\x80');
    uLongf size = compressBound(raw.size());
    std::string z(size, '\0');
    compress(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size());
    z.resize(size);
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    std::ofstream(path, std::ios::binary) << png;
}

struct Answer {
    int calls = 0;
    std::string path;
    bool mode = false;
};

class FileDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        tree_ = tmp_.str() + "/tree/";
        fs::create_directories(tree_ + "Maps/Alps");
        std::ofstream(tree_ + "notes.txt") << "x";
        std::ofstream(tree_ + "Maps/route.txt") << "x";
        std::ofstream(tree_ + "data.bin") << "x";
        WritePng(tree_ + "wide.png", 601, 10);
        WritePng(tree_ + "square.png", 600, 600);
        fs::create_directory_symlink(tree_, tree_ + "Maps/loop");
        owner_ = OpenOwner(900, 700);
    }

    XFileDlg* Open(const std::string& filter, bool mode = true) {
        owner_->OpenModalWindow("FileDlg", nullptr,
                                [this](DataCont v, bool m) {
                                    ++answer_.calls;
                                    answer_.path = v.GetText(2);
                                    answer_.mode = m;
                                },
                                DataCont(XString(tree_)), DataCont(XString(filter)), DataCont(mode));
        Frame();
        return Dialog<XFileDlg>(owner_);
    }
    // Names shown in the list, in order.
    static std::vector<std::string> Names(XFileDlg* dlg) {
        std::vector<std::string> out;
        for (const DBRow& r : dlg->rows) out.push_back(r.cells[1].value.GetText(2));
        return out;
    }
    static void Select(XFileDlg* dlg, const std::string& fullPath) {
        for (size_t i = 0; i < dlg->rows.size(); ++i) {
            if (dlg->rows[i].cells[2].value.GetText(2) == fullPath) {
                dlg->SelectRecord(static_cast<int32_t>(i), true);
                return;
            }
        }
        ADD_FAILURE() << "no row " << fullPath;
    }

    std::string tree_;
    OwnerWindow* owner_ = nullptr;
    Answer answer_;
};

TEST_F(FileDialogTest, ListsFilesFirstThenFoldersWithTheirPictures) {
    XFileDlg* dlg = Open(".txt|.png");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->CurrentFolder(), tree_);
    std::vector<std::string> names = Names(dlg);
    ASSERT_EQ(names.size(), 4u);
    // Files in the enumeration's order, then the one folder.
    std::vector<std::string> files(names.begin(), names.begin() + 3);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"notes.txt", "square.png", "wide.png"}));
    EXPECT_EQ(names[3], "Maps/...");
    EXPECT_EQ(dlg->rows[3].cells[0].value.GetInt(), 1);
    EXPECT_EQ(dlg->rows[3].cells[2].value.GetText(2), tree_ + "Maps/");
    EXPECT_EQ(dlg->rows[0].cells[0].value.GetInt(), 2);
    // The list shows them in that order.
    auto* list = dynamic_cast<XList*>(dlg->FindElement("file_list"));
    ASSERT_NE(list, nullptr);
    std::vector<std::string> shown = testsupport::ShownListRows(list);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3),
              std::vector<std::string>(names.begin(), names.begin() + 3));
    EXPECT_EQ(shown[3], "Maps/...");

    std::vector<texture_info> pictures;
    dlg->OnGetTextureData(0, pictures, nullptr);
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures[0].file, global_get_textures_path() + "file.png");
    EXPECT_EQ(pictures[3].file, global_get_textures_path() + "folder.png");
    EXPECT_EQ(pictures[3].key, 1);
    EXPECT_EQ(pictures[3].column, "file_icon_idx");
}

TEST_F(FileDialogTest, DoublePressOpensAFolderAndTheLinkCycleEndsTheWalk) {
    XFileDlg* dlg = Open(".txt");
    Select(dlg, tree_ + "Maps/");
    dlg->OnListDblClick("file_list");
    EXPECT_EQ(dlg->CurrentFolder(), tree_ + "Maps/");
    EXPECT_EQ(dlg->GetElementValue("file_path").GetText(2), tree_ + "Maps/");
    EXPECT_EQ(dlg->current, 0);
    std::vector<std::string> names = Names(dlg);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "route.txt");
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names[1], "Alps/...");
    EXPECT_EQ(names[2], "loop/...");
    // The link leads back into the tree; walking it lists the tree again.
    Select(dlg, tree_ + "Maps/loop/");
    dlg->OnListDblClick("file_list");
    EXPECT_EQ(Names(dlg).size(), 2u);
    EXPECT_EQ(answer_.calls, 0);
}

TEST_F(FileDialogTest, PathBackLeadsUpToTheDriveList) {
    XFileDlg* dlg = Open(".txt");
    std::string folder = dlg->CurrentFolder();
    for (int i = 0; i < 64 && !folder.empty(); ++i) {
        dlg->OnButtonClicked("path_back");
        folder = dlg->CurrentFolder();
    }
    ASSERT_EQ(folder, "");
    std::vector<std::string> names = Names(dlg);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "/...");
    EXPECT_EQ(dlg->rows[0].cells[0].value.GetInt(), 1);
    EXPECT_EQ(dlg->rows[0].cells[2].value.GetText(2), "/");
    // From the drive list it goes down again.
    dlg->SelectRecord(0, true);
    dlg->OnListDblClick("file_list");
    EXPECT_EQ(dlg->CurrentFolder(), "/");
}

TEST_F(FileDialogTest, LastPathIsReadWithASeparatorAndOkOnAFolderOnlyStoresIt) {
    // Missing: the start folder.
    XFileDlg* dlg = Open(".txt");
    EXPECT_EQ(dlg->CurrentFolder(), tree_);
    Select(dlg, tree_ + "Maps/");
    dlg->OnButtonClicked("ok");
    EXPECT_EQ(Misc("last_path"), tree_ + "Maps/");
    EXPECT_EQ(dlg->CurrentFolder(), tree_);
    EXPECT_EQ(answer_.calls, 0);
    dlg->RequestClose(false);
    Frame();
    EXPECT_EQ(answer_.calls, 0);

    // Stored without the trailing separator: it is added.
    global_set_ini_value("MISC", "last_path", DataCont(XString(tree_ + "Maps")));
    dlg = Open(".txt");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->CurrentFolder(), tree_ + "Maps/");
}

TEST_F(FileDialogTest, TakingAFileAnswersItsPathWithTheOpenModeAndStoresItsFolder) {
    XFileDlg* dlg = Open(".txt", false);
    Select(dlg, tree_ + "notes.txt");
    Frame();
    ClickElement(dlg, "ok");
    Frame();
    EXPECT_EQ(answer_.calls, 1);
    EXPECT_EQ(answer_.path, tree_ + "notes.txt");
    EXPECT_FALSE(answer_.mode);
    EXPECT_EQ(Misc("last_path"), tree_);
    EXPECT_EQ(owner_->DialogCount(), 0u);
}

TEST_F(FileDialogTest, ALinkedFileIsListedAndTakenByItsOwnPath) {
    fs::create_directories(tmp_.str() + "/elsewhere");
    std::ofstream(tmp_.str() + "/elsewhere/real.txt") << "x";
    fs::create_symlink(tmp_.str() + "/elsewhere/real.txt", tree_ + "linked.txt");
    XFileDlg* dlg = Open(".txt");
    const std::vector<std::string> names = Names(dlg);
    EXPECT_NE(std::find(names.begin(), names.end(), "linked.txt"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "real.txt"), names.end());
    Select(dlg, tree_ + "linked.txt");
    dlg->OnListDblClick("file_list");
    EXPECT_EQ(answer_.calls, 1);
    EXPECT_EQ(answer_.path, tree_ + "linked.txt");
    EXPECT_EQ(Misc("last_path"), tree_);
}

TEST_F(FileDialogTest, PicturesOver600PixelsAreRefused) {
    XFileDlg* dlg = Open(".jpg|.bmp|.png");
    Select(dlg, tree_ + "wide.png");
    dlg->OnButtonClicked("ok");
    EXPECT_EQ(answer_.calls, 0);
    auto* box = dynamic_cast<XMessageBox*>(owner_->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), global_get_text(1436));
    EXPECT_EQ(box->Text(), global_get_text(1437));
    ASSERT_EQ(Dialog<XFileDlg>(owner_), dlg);

    Select(dlg, tree_ + "square.png");
    dlg->OnListDblClick("file_list");
    EXPECT_EQ(answer_.calls, 1);
    EXPECT_EQ(answer_.path, tree_ + "square.png");
    EXPECT_TRUE(answer_.mode);
}

TEST_F(FileDialogTest, NewIsOfferedOnlyForTextFiles) {
    XFileDlg* dlg = Open(".png");
    EXPECT_FALSE(dlg->FindElement("new")->visible);
    dlg->RequestClose(false);
    Frame();
    dlg = Open(".txt");
    EXPECT_TRUE(dlg->FindElement("new")->visible);
}

TEST_F(FileDialogTest, NewCreatesTheTypedFileInTheCurrentFolderOnly) {
    XFileDlg* dlg = Open(".txt");
    ClickElement(dlg, "new");
    Frame();
    auto* named = Dialog<XNewFile>(owner_);
    ASSERT_NE(named, nullptr);
    // Preset on its first draw; "ok" answers it unchanged.
    EXPECT_EQ(named->GetElementValue("file_name").GetText(2), "new_file.txt");
    named->SetElementValue("file_name", DataCont(XString("a.txt")));
    zclock::AdvanceSteadyNsForTest(500'000'000);  // past the double-click time of the opening click
    ClickElement(named, "ok");
    Frame();
    EXPECT_EQ(Dialog<XNewFile>(owner_), nullptr);
    EXPECT_TRUE(fs::exists(tree_ + "a.txt"));
    EXPECT_EQ(testsupport::read_file(tree_ + "a.txt"), " ");
    EXPECT_EQ(dlg->CurrentFolder(), tree_);
    const std::vector<std::string> names = Names(dlg);
    EXPECT_NE(std::find(names.begin(), names.end(), "a.txt"), names.end());
    EXPECT_EQ(answer_.calls, 0);

    // An existing name leaves the file as it is.
    std::ofstream(tree_ + "notes.txt", std::ios::trunc) << "kept";
    dlg->OnNewFileName(DataCont(XString("notes.txt")), true);
    EXPECT_EQ(testsupport::read_file(tree_ + "notes.txt"), "kept");

    // A name that leaves the folder is refused with a notice.
    dlg->OnNewFileName(DataCont(XString("../x.txt")), true);
    dlg->OnNewFileName(DataCont(XString("Maps/y.txt")), true);
    EXPECT_FALSE(fs::exists(tmp_.str() + "/x.txt"));
    EXPECT_FALSE(fs::exists(tree_ + "Maps/y.txt"));
    auto* box = dynamic_cast<XMessageBox*>(owner_->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), global_get_text(2612141930u));
}

TEST_F(FileDialogTest, NewCreatesInTheFolderShownAfterGoingBackAndNowhereFromTheDriveList) {
    XFileDlg* dlg = Open(".txt");
    Select(dlg, tree_ + "Maps/");
    dlg->OnListDblClick("file_list");
    dlg->OnButtonClicked("path_back");
    const std::string shown = dlg->CurrentFolder();
    ASSERT_EQ(shown + "/", tree_);
    dlg->OnNewFileName(DataCont(XString("b.txt")), true);
    EXPECT_TRUE(fs::is_regular_file(tree_ + "b.txt"));
    EXPECT_FALSE(fs::exists(tmp_.str() + "/b.txt"));
    const std::vector<std::string> names = Names(dlg);
    EXPECT_NE(std::find(names.begin(), names.end(), "b.txt"), names.end());

    // The drive list is no folder to create in: nothing lands in the
    // working folder.
    for (int i = 0; i < 64 && !dlg->CurrentFolder().empty(); ++i) dlg->OnButtonClicked("path_back");
    ASSERT_EQ(dlg->CurrentFolder(), "");
    const fs::path cwd = fs::current_path();
    fs::current_path(tmp_.str());
    dlg->OnNewFileName(DataCont(XString("c.txt")), true);
    const bool created = fs::exists(tmp_.str() + "/c.txt");
    fs::current_path(cwd);
    EXPECT_FALSE(created);
    EXPECT_EQ(dlg->CurrentFolder(), "");
}

TEST_F(FileDialogTest, NewTakesNamesWithDoubleDotsThatStayInTheFolder) {
    XFileDlg* dlg = Open(".txt");
    for (const char* name : {"notes..txt", "v1..2.txt", "..hidden.txt", "end.."}) {
        SCOPED_TRACE(name);
        dlg->OnNewFileName(DataCont(XString(name)), true);
        EXPECT_TRUE(fs::is_regular_file(tree_ + name));
        EXPECT_EQ(owner_->MessageBox(), nullptr);
    }
    // The folder names themselves are no file names.
    for (const char* name : {"..", "."}) {
        SCOPED_TRACE(name);
        dlg->OnNewFileName(DataCont(XString(name)), true);
        auto* box = dynamic_cast<XMessageBox*>(owner_->MessageBox());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Text(), global_get_text(2612141930u));
        box->OnButtonClicked("ok");
        Frame();
    }
    EXPECT_EQ(dlg->CurrentFolder(), tree_);
}

TEST_F(FileDialogTest, TheNewFileDialogAnswersTheNameAsTypedWithTheOpenMode) {
    std::vector<std::pair<std::string, bool>> got;
    owner_->OpenModalWindow("NewFile", nullptr,
                            [&](DataCont v, bool mode) { got.emplace_back(v.GetText(2), mode); },
                            DataCont(XString(tree_)), DataCont(XString(".txt")), DataCont(false));
    Frame();
    auto* named = Dialog<XNewFile>(owner_);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->title, global_get_text(1332));
    named->SetElementValue("file_name", DataCont(XString("plain")));
    named->OnButtonClicked("cancel");
    EXPECT_TRUE(got.empty());
    named->OnButtonClicked("ok");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, "plain");
    EXPECT_FALSE(got[0].second);
}

}  // namespace
}  // namespace dialogtest
