// The tablet's music page: the scan with its box and the untagged titles,
// the artist and album filters, and the controls that reach the player.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/file_open.h"
#include "core/job.h"
#include "core/paths.h"
#include "game/sound_services.h"
#include "source/threads/musicthread.h"
#include "support/list_rows.h"
#include "support/open_threads.h"
#include "support/statement_gate.h"
#include "support/worker_nice.h"
#include "ui/message_box.h"
#include "ui/widgets/button.h"
#include "ui/widgets/list.h"
#include "views/music/music_player_subview.h"
#include "views/tablet/mission_tablet.h"
#include "views/tablet/tablet_fixture.h"
#include "support/blocked_ini.h"
#include "ui/setting_write.h"

namespace dialogtest {
namespace {

// The game's music services, noting what the page asks; a status can be
// pinned for the page's refresh.
class NotingSound : public SoundServices {
public:
    void SetPosition(uint32_t seconds) override {
        calls.push_back("seek " + std::to_string(seconds));
        SoundServices::SetPosition(seconds);
    }
    void SetVolume(float volume) override {
        volumes.push_back(volume);
        SoundServices::SetVolume(volume);
    }
    void SetDevice(int32_t index) override {
        calls.push_back("device " + std::to_string(index));
        SoundServices::SetDevice(index);
    }
    uint8_t GetState(XString& name, uint32_t* position, uint32_t* length, uint32_t* row) override {
        if (!pinned) return SoundServices::GetState(name, position, length, row);
        name = "long.mp3";
        *position = 50;
        *length = 200;
        *row = pinnedRow;
        return 1;
    }
    uint8_t GetTrack(XString& track, uint32_t* position) override {
        if (playing.empty()) return SoundServices::GetTrack(track, position);
        track = playing;
        *position = playingAt;
        return 1;
    }
    // A player that notes what it is asked to play.
    std::unique_ptr<MusicWorker> MakeMusicPlayer() override {
        if (!notePlays) return SoundServices::MakeMusicPlayer();
        struct Noting : MusicWorker {
            explicit Noting(std::vector<std::string>& c) : calls(c) {}
            void StopThread() override {}
            void Play(const XString& track, uint32_t position, float) override {
                calls.push_back("play " + std::string(track) + " " + std::to_string(position));
            }
            std::vector<std::string>& calls;
        };
        return std::make_unique<Noting>(calls);
    }
    std::vector<std::string> calls;
    std::vector<float> volumes;
    bool pinned = false;
    uint32_t pinnedRow = 1;
    bool notePlays = false;
    std::string playing;  // a track the player reports as playing
    uint32_t playingAt = 0;
};

std::string Mp3(const std::string& title, const std::string& artist, const std::string& album) {
    std::string tag(128, '\0');
    tag.replace(0, 3, "TAG");
    tag.replace(3, title.size(), title);
    tag.replace(33, artist.size(), artist);
    tag.replace(63, album.size(), album);
    return std::string(64, 'x') + tag;
}

class MusicPage : public TabletFixture {
protected:
    void SetUp() override {
        TabletFixture::SetUp();
        setenv("ZOLTAIR_AUDIO", "null", 1);
        MusicThread::ResetState();
        DatabaseHandler handler;
        LocalDBData usr(USR_DATA, true);
        handler.CreateTable(usr, table_def::tb_music);
        LocalDBData game(GAME_DATA, true);
        handler.CreateTable(game, table_def::tt_missions_legs);
        global_set_ini_value("MISC", "music_info", DataCont(true));  // the one-time notice is done
        data_ = global_get_music_data_path();
        std::filesystem::create_directories(data_);
    }
    void TearDown() override {
        G_WRAPPER::StopMusicThread();
        MusicThread::ResetState();
        TabletFixture::TearDown();
    }
    void Write(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The tablet on its music page, the page drawn and its rows read.
    MusicPlayerSubview* Open() {
        auto* tablet = new XMissionTablet(Rec());
        Shell::Windows().push_back(tablet);
        tablet->CreateXPLMWindow();
        tablet->SelectTabPage("main_tab", 4);
        Frame();
        auto* page = dynamic_cast<MusicPlayerSubview*>(tablet->FindElement("music_subview"));
        EXPECT_NE(page, nullptr);
        if (page) EXPECT_TRUE(WaitForRows(page));
        return page;
    }
    // Reloads the page's rows and waits for them.
    static bool Reloaded(MusicPlayerSubview* page) {
        page->rowsReady = false;
        return WaitForRows(page);
    }
    // "Read music folder again"; the message box then on show.
    static XMessageBox* Rescan(MusicPlayerSubview* page) {
        page->OnButtonClicked("reread_files");
        EXPECT_TRUE(Reloaded(page));
        return dynamic_cast<XMessageBox*>(page->TopLevel()->MessageBox());
    }
    static std::vector<std::string> Titles(MusicPlayerSubview* page) {
        std::vector<std::string> titles;
        for (const MusicTrack& t : page->Tracks()) titles.push_back(t.title);
        return titles;
    }
    static std::vector<std::string> ComboTexts(XWindow* page, const char* name) {
        std::vector<ComboRow> items;
        page->GetComboData(name, items);
        std::vector<std::string> texts;
        for (const ComboRow& r : items) texts.push_back(r.text);
        return texts;
    }
    static double MiscNumber(const char* key) {
        DataCont v;
        return global_get_ini_value("MISC", key, &v) ? v.AsDouble() : -1.0;
    }
    static bool Visible(XWindow* page, const char* name) {
        XElement* e = page->FindElement(name);
        return e && e->visible;
    }

    NotingSound sound_;
    ScopedSeam<SoundPort> soundSeam_{sound_};
    std::string data_;
};

TEST_F(MusicPage, ScanTitlesAndFilters) {
    Write(data_ + "bond.mp3", Mp3("007", "O'Brien", "Bond"));
    Write(data_ + "other.mp3", Mp3("Other", "Band", "Second"));
    Write(data_ + "sub/plain.mp3", std::string(300, 'x'));  // no tag
    // The player's list knows the untagged file.
    MusicTrack known;
    known.file_path = data_ + "sub/plain.mp3";
    known.title = "Known title";
    known.artist = "Band";
    MusicThread::UsePlaylistForTest({known}, 0, 0);

    MusicPlayerSubview* page = Open();
    ASSERT_NE(page, nullptr);
    XMessageBox* box = Rescan(page);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), global_get_text(1122));
    std::vector<std::string> titles = Titles(page);
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"007", "Known title", "Other"}));
    EXPECT_TRUE(Visible(page, "song_list"));
    auto* list = dynamic_cast<XList*>(page->FindElement("song_list"));
    ASSERT_NE(list, nullptr);
    std::vector<std::string> rows = testsupport::ShownListRows(list);
    std::sort(rows.begin(), rows.end());  // in the scan's order
    EXPECT_EQ(rows, (std::vector<std::string>{"007 | O'Brien | Bond | bond.mp3", "Known title | Band | unknown | plain.mp3",
                                              "Other | Band | Second | other.mp3"}));
    EXPECT_FALSE(Visible(page, "music_info"));
    EXPECT_EQ(ComboTexts(page, "artist_to_find"), (std::vector<std::string>{"Band", "O'Brien"}));

    // The artist with a quote filters the list and its albums.
    page->SetElementValue("artist_to_find", DataCont(XString("O'Brien")));
    page->OnComboSelected("artist_to_find", DataCont(XString("O'Brien")));
    ASSERT_TRUE(Reloaded(page));
    EXPECT_EQ(Titles(page), (std::vector<std::string>{"007"}));
    EXPECT_EQ(ComboTexts(page, "album_to_find"), (std::vector<std::string>{"Bond"}));
    EXPECT_EQ(page->GetElementValue("album_to_find").GetString(), "");

    // An album clears the artist filter.
    page->ReloadComboData("album_to_find");
    page->SetElementValue("artist_to_find", DataCont(XString("Band")));
    page->SetElementValue("album_to_find", DataCont(XString("Second")));
    page->OnComboSelected("album_to_find", DataCont(XString("Second")));
    ASSERT_TRUE(Reloaded(page));
    EXPECT_EQ(page->GetElementValue("artist_to_find").GetString(), "");
    EXPECT_EQ(Titles(page), (std::vector<std::string>{"Other"}));
    // The list went to the player.
    page->SelectRecord(0, true);
    EXPECT_EQ(page->SelectedPath(), data_ + "other.mp3");
    EXPECT_EQ(ErrorLog().find("SQL"), std::string::npos) << ErrorLog();
}

// The scan reads files and the database: never on the simulator's thread.
TEST_F(MusicPage, RereadScansOffTheSimulatorThread) {
    testsupport::OpenThreads noting;
    ScopedSeam<FileOpenPort> seam(noting);
    Write(data_ + "one.mp3", Mp3("One", "Band", "First"));
    MusicPlayerSubview* page = Open();
    ASSERT_NE(page, nullptr);
    XMessageBox* box = Rescan(page);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), global_get_text(1122));
    EXPECT_EQ(Titles(page), (std::vector<std::string>{"One"}));
    EXPECT_FALSE(page->Rescanning());
    const std::vector<std::thread::id> threads = noting.Threads();
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
}

// Closing the page while its rescan waits on a busy database does not wait
// for the rescan: it ends on its own.
TEST_F(MusicPage, ClosingThePageDoesNotWaitForARescan) {
    Write(data_ + "one.mp3", Mp3("One", "Band", "First"));
    MusicPlayerSubview* page = Open();
    ASSERT_NE(page, nullptr);
    XWindow* tablet = page->TopLevel();
    {
        testsupport::StatementGate gate;
        page->OnButtonClicked("reread_files");
        while (gate.Held() == 0) std::this_thread::yield();
        std::erase(Shell::Windows(), tablet);
        delete tablet;
        EXPECT_GT(gate.Held(), 0) << "the close waited for the rescan";
    }
    JoinRetiredThreads();
    LocalDBData usr(USR_DATA, true);
    usr.DoSQL("SELECT title FROM tb_music");
    ASSERT_TRUE(usr.HasRow(0)) << "the rescan wrote its rows";
    EXPECT_EQ(usr.GetValue(0, 0).GetString(), "One");
}

// Refuses the opens of one file, as a file the player may not read.
class RefuseOneOpen : public FileOpenPort {
public:
    explicit RefuseOneOpen(std::string refused) : refused_(std::move(refused)) {}
    std::unique_ptr<std::istream> OpenRead(const XString& path) override {
        if (path == refused_) return nullptr;
        return FileOpenPort::OpenRead(path);
    }

private:
    std::string refused_;
};

// A file the page's rescan cannot open is logged with the page's own code
// and left out; the files after it are still listed.
TEST_F(MusicPage, RereadLogsAnUnreadableFileAndKeepsTheOthers) {
    Write(data_ + "a.mp3", Mp3("First", "Band", "One"));
    Write(data_ + "locked.wav", "RIFF");
    Write(data_ + "z.ogg", "OggS");
    MusicPlayerSubview* page = Open();
    ASSERT_NE(page, nullptr);
    RefuseOneOpen refuse(data_ + "locked.wav");
    ScopedSeam<FileOpenPort> seam(refuse);
    ASSERT_NE(Rescan(page), nullptr);
    std::vector<std::string> titles = Titles(page);
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"First", "z"}));
    const std::string log = ErrorLog();
    EXPECT_NE(log.find("[2201161850]"), std::string::npos) << log;
    EXPECT_NE(log.find("File not found: " + data_ + "locked.wav"), std::string::npos) << log;
    EXPECT_EQ(log.find("[2201161838]"), std::string::npos) << log;
}

TEST_F(MusicPage, TheScanRunsBelowTheSimulatorThreadsPriority) {
    Write(data_ + "one.mp3", Mp3("One", "Band", "First"));
    MusicPlayerSubview* page = Open();
    ASSERT_NE(page, nullptr);
    testsupport::WorkerNice probe;
    ASSERT_NE(Rescan(page), nullptr);
    EXPECT_EQ(Titles(page), (std::vector<std::string>{"One"}));
    const auto seen = probe.OffTestThread();
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const auto& s) {
        return s.sql.find("INSERT") != std::string::npos && s.sql.find("tb_music") != std::string::npos;
    })) << "the scan's writes";
    EXPECT_EQ(probe.NotLowered(), std::vector<std::string>{});
}

TEST_F(MusicPage, NoMusicFilesShowTheBoxAndTheNotice) {
    MusicPlayerSubview* page = Open();
    ASSERT_NE(page, nullptr);
    XMessageBox* box = Rescan(page);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), global_get_text(1096));
    EXPECT_NE(box->Text().find("*.mp3/*.wav/*.ogg"), std::string::npos) << box->Text();
    EXPECT_NE(box->Text().find(data_), std::string::npos) << box->Text();
    EXPECT_FALSE(Visible(page, "song_list"));
    EXPECT_TRUE(Visible(page, "music_info"));
    EXPECT_NE(page->GetElementValue("music_info").GetString().find(data_), std::string::npos);
}

// A loudness or device the settings file cannot take is used at once and
// told; the same choice is stored once the file can be written.
TEST_F(MusicPage, AChoiceTheFileCannotTakeIsUsedAndTold) {
    global_set_ini_value("MISC", "music_vol", DataCont(1.0));
    global_set_ini_value("MISC", "audio_device", DataCont(1));
    MusicPlayerSubview* page = Open();
    ASSERT_NE(page, nullptr);
    const auto told = [&] {
        auto* box = dynamic_cast<XMessageBox*>(page->TopLevel()->MessageBox());
        return box ? std::string(box->Text()) : std::string("<none>");
    };
    const auto answer = [&] {
        auto* box = dynamic_cast<XMessageBox*>(page->TopLevel()->MessageBox());
        ASSERT_NE(box, nullptr);
        box->OnButtonClicked("ok");
        Frame();
    };
    const std::string notKept = global_get_text(static_cast<int>(setting_write::kNotKeptText));
    ASSERT_EQ(told(), "<none>");
    sound_.calls.clear();
    {
        testsupport::BlockedIni blocked;
        page->OnValueChanged("music_loudness", DataCont(0.5));
        page->OnSliderReleased("music_loudness", DataCont(0.5));
        EXPECT_FLOAT_EQ(sound_.volumes.back(), 0.9f);
        EXPECT_EQ(told(), notKept);
        EXPECT_DOUBLE_EQ(MiscNumber("music_vol"), 1.0);
        answer();
        page->OnComboSelected("devices", DataCont(2));
        EXPECT_EQ(sound_.calls, (std::vector<std::string>{"device 1"}));
        EXPECT_EQ(told(), notKept);
        EXPECT_DOUBLE_EQ(MiscNumber("audio_device"), 1.0);
        answer();
    }
    page->OnSliderReleased("music_loudness", DataCont(0.5));
    page->OnComboSelected("devices", DataCont(2));
    EXPECT_EQ(told(), "<none>");
    EXPECT_DOUBLE_EQ(MiscNumber("music_vol"), 0.5);
    EXPECT_DOUBLE_EQ(MiscNumber("audio_device"), 2.0);
}

TEST_F(MusicPage, SettingsAndControlsReachThePlayer) {
    global_set_ini_value("MISC", "audio_device", DataCont(2));
    global_set_ini_value("MISC", "music_random", DataCont(true));
    MusicPlayerSubview* page = Open();
    ASSERT_NE(page, nullptr);
    // Read at creation: the device (number 2 is driver 1), random play and
    // the missing loudness, written as 1.0.
    EXPECT_EQ(sound_.calls, (std::vector<std::string>{"device 1"}));
    EXPECT_TRUE(MusicThread::GetRandom());
    EXPECT_TRUE(page->GetElementValue("random2").GetBool());
    EXPECT_DOUBLE_EQ(MiscNumber("music_vol"), 1.0);
    EXPECT_FLOAT_EQ(page->Volume(), 1.0f);

    page->OnValueChanged("music_loudness", DataCont(0.5));
    page->OnSliderReleased("music_loudness", DataCont(0.5));
    EXPECT_FLOAT_EQ(sound_.volumes.back(), 0.9f);
    EXPECT_DOUBLE_EQ(MiscNumber("music_vol"), 0.5);
    page->OnValueChanged("music_loudness", DataCont(1.0));
    EXPECT_FLOAT_EQ(sound_.volumes.back(), 1.8f);

    sound_.calls.clear();
    page->OnComboSelected("devices", DataCont(2));
    EXPECT_EQ(sound_.calls, (std::vector<std::string>{"device 1"}));
    EXPECT_DOUBLE_EQ(MiscNumber("audio_device"), 2.0);

    // Each random box mirrors the other.
    page->OnValueChanged("random2", DataCont(false));
    EXPECT_FALSE(page->GetElementValue("random").GetBool());
    EXPECT_FALSE(MusicThread::GetRandom());

    // The refresh once a second: green start buttons, the playing row, the
    // stream's name; then the position slider seeks within that length.
    sound_.pinned = true;
    zclock::AdvanceSteadyNsForTest(2'000'000'000LL);
    Frame();
    auto* start = dynamic_cast<XButton*>(page->FindElement("start_stop2"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->backColor.red * 65536 + start->backColor.green * 256 + start->backColor.blue,
              15 * 65536 + 81 * 256 + 35);
    EXPECT_NEAR(page->GetElementValue("song_lenghts").GetDouble(), 0.25, 1e-6);
    sound_.calls.clear();
    page->OnValueChanged("song_lenghts", DataCont(0.5));
    EXPECT_EQ(sound_.calls, (std::vector<std::string>{"seek 100"}));

    page->OnButtonClicked("open_path");
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], (std::vector<std::string>{"xdg-open", data_}));
}

// Start/stop while a track plays: another chosen track starts from its
// beginning; the playing one stops and keeps its position.
TEST_F(MusicPage, StartStopWhileAnotherTrackPlays) {
    Write(data_ + "a.mp3", Mp3("A", "Band", "First"));
    Write(data_ + "b.mp3", Mp3("B", "Band", "First"));
    MusicPlayerSubview* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(Rescan(page), nullptr);
    ASSERT_EQ(page->Tracks().size(), 2u);
    const auto rowOf = [page](const std::string& path) {
        for (const MusicTrack& t : page->Tracks())
            if (t.file_path == path) return t.row;
        return -1;
    };
    sound_.notePlays = true;
    sound_.playing = data_ + "a.mp3";
    sound_.playingAt = 42;

    page->SelectListRow("song_list", rowOf(data_ + "b.mp3"), true);
    ASSERT_EQ(page->SelectedPath(), data_ + "b.mp3");
    sound_.calls.clear();
    page->OnButtonClicked("start_stop");
    EXPECT_EQ(sound_.calls, (std::vector<std::string>{"play " + data_ + "b.mp3 0"}));

    page->SelectListRow("song_list", rowOf(data_ + "a.mp3"), true);
    sound_.calls.clear();
    page->OnButtonClicked("start_stop2");
    EXPECT_TRUE(sound_.calls.empty()) << sound_.calls.front();
    EXPECT_EQ(page->Tracks()[rowOf(data_ + "a.mp3")].saved_position, 42);
}

// The once-a-second refresh selects the playing row when the track changes,
// not on every refresh: a row the player picks meanwhile stays selected.
TEST_F(MusicPage, RefreshSelectsThePlayingRowOnlyOnChange) {
    Write(data_ + "a.mp3", Mp3("A", "Band", "First"));
    Write(data_ + "b.mp3", Mp3("B", "Band", "First"));
    Write(data_ + "c.mp3", Mp3("C", "Band", "First"));
    MusicPlayerSubview* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(Rescan(page), nullptr);
    ASSERT_EQ(page->Tracks().size(), 3u);
    auto* list = dynamic_cast<XList*>(page->FindElement("song_list"));
    ASSERT_NE(list, nullptr);
    const auto refresh = [] {
        zclock::AdvanceSteadyNsForTest(2'000'000'000LL);
        Frame();
    };
    sound_.pinned = true;
    sound_.pinnedRow = 1;
    refresh();
    EXPECT_EQ(list->Selected(), 1);

    page->SelectListRow("song_list", 0, true);
    refresh();
    refresh();
    EXPECT_EQ(list->Selected(), 0);

    sound_.pinnedRow = 2;
    refresh();
    EXPECT_EQ(list->Selected(), 2);
}

}  // namespace
}  // namespace dialogtest
