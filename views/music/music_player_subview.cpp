#include "views/music/music_player_subview.h"

#include <optional>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "game/account_queries.h"
#include "game/worker_callbacks.h"
#include "ui/colors.h"
#include "ui/setting_write.h"
#include "views/dialogs/dialog_texts.h"
#include "views/dialogs/folder_open.h"

namespace {

constexpr float kVolumeScale = 1.8f;
const Int_COLOR kPlayingBack(15, 81, 35, 1.0f);

XString Replaced(XString text, const XString& tag, const XString& by) {
    dialogs::ReplaceAll(text, tag, by);
    return text;
}

XString CellText(const DBRow& row, const char* column) {
    for (const DBField& f : row.cells) {
        if (f.colName == column) return f.value.ConvertTo(DC_TEXT).GetPlainText();
    }
    return XString();
}

bool AsBool(const DataCont& v) {
    if (v.GetType() == DC_BOOL) return v.GetBool();
    return v.AsDouble() != 0.0;
}

int32_t AsInt(const DataCont& v) { return static_cast<int32_t>(v.AsDouble()); }

}  // namespace

MusicPlayerSubview::MusicPlayerSubview(ElementDesc desc, XWindow* parent, Int_RECT area)
    : XSubView(desc, parent, area, false, false, false) {
    SetDBBinding(USR_DATA, "track_id, title, artist, album, file_name, file_name, file_path ", "tb_music", "", "",
                 "", "");
}

MusicPlayerSubview::~MusicPlayerSubview() = default;

void MusicPlayerSubview::SetTracks() {
    if (!rescan_.Idle()) return;
    rescan_.Start([](const JobStop&) {
        // The rescan lists with the start-up scan's rules: the same file gets the
        // same texts whichever scan listed it (blank pairs in tags removed), and
        // a file it cannot open is logged with this page's code (2201161850) and
        // left out instead of ending the scan, which would drop every track
        // after it.
        DatabaseHandler handler;
        // An MP3 without a tag keeps the texts the player's list has for it.
        return handler.SetTracks(
            [](const XString& path, XString& artist, XString& title, XString& album) {
                G_WRAPPER::GetMusicTrackInfo(path, &artist, &title, &album);
            },
            2201161850u);
    });
}

void MusicPlayerSubview::FinishRescan() {
    const std::optional<DatabaseHandler::MusicScan> taken = rescan_.Take();
    if (!taken) return;
    const DatabaseHandler::MusicScan scan = *taken;
    if (scan.written) {
        if (scan.files == 0) {
            XString text = Replaced(global_get_text(1097), "#?1", "*.mp3/*.wav/*.ogg");
            text = Replaced(text, "#?2", global_get_music_data_path());
            ShowMessageBox(DataCont(0), global_get_text(1096), text,
                           [this](int answer, DataCont v, int id) { OnMusicBoxAnswer(answer, v, id); });
        }
        LoadDBData(false, true);
    }
    ReloadComboData("album_to_find");
    ReloadComboData("artist_to_find");
    ShowMessageBox(DataCont(0), global_get_text(1122), global_get_text(1070),
                   [this](int answer, DataCont v, int id) { OnMusicBoxAnswer(answer, v, id); });
}

void MusicPlayerSubview::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                      DataContList& params) {
    const XString artist = GetElementValue("artist_to_find").ConvertTo(DC_TEXT).GetPlainText();
    const XString album = GetElementValue("album_to_find").ConvertTo(DC_TEXT).GetPlainText();
    // The filter texts are bound values, never part of the statement.
    if (!artist.empty()) {
        where += where.empty() ? "WHERE artist = ?" : " AND artist = ?";
        params.Add(DataCont(artist));
    }
    if (!album.empty()) {
        where += where.empty() ? "WHERE album = ?" : " AND album = ?";
        params.Add(DataCont(album));
    }
}

void MusicPlayerSubview::OnReadFinished(int rowCount) {
    if (rows.empty()) {
        ShowElement("song_list", false);
        ShowElement("music_info", true);
        return;
    }
    ShowElement("song_list", rowCount > 0);
    ShowElement("music_info", rowCount <= 0);
    tracks_.clear();
    int32_t i = 0;
    for (const DBRow& row : rows) {
        MusicTrack t;
        t.row = i++;
        t.file_path = CellText(row, "file_path");
        t.artist = CellText(row, "artist");
        t.title = CellText(row, "title");
        t.album = CellText(row, "album");
        tracks_.push_back(t);
    }
    G_WRAPPER::SetMusicPlaylist(tracks_);
}

bool MusicPlayerSubview::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    const auto addRows = [&items, elementId](LocalDBData& db) {
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            ComboRow row;
            row.elementId = elementId;
            row.value = 0;
            row.text = db.GetValue(0u, static_cast<int32_t>(r)).ConvertTo(DC_TEXT).GetPlainText();
            row.back = GetColorButtonBack();
            row.textColor = GetColorButtonText();
            items.push_back(row);
        }
    };
    if (elementId == 106) {
        LocalDBData db(USR_DATA, true);
        account_queries::MusicArtists(db);
        addRows(db);
    } else if (elementId == 107) {
        const XString artist = GetElementValue("artist_to_find").ConvertTo(DC_TEXT).GetPlainText();
        LocalDBData db(USR_DATA, true);
        if (artist.empty()) {
            account_queries::MusicAlbums(db);
        } else {
            DataContList p = MakeParamList({DataCont(artist)});
            account_queries::MusicAlbumsOfArtist(db, &p);
        }
        addRows(db);
    } else if (elementId == 104) {
        std::vector<MusicDriver> drivers;
        if (G_WRAPPER::GetSoundDrivers(drivers, &driverIndex_)) {
            for (const MusicDriver& d : drivers) {
                ComboRow row;
                row.elementId = 104;
                row.value = d.number;
                row.text = d.name;
                row.back = GetColorButtonBack();
                row.textColor = GetColorButtonText();
                items.push_back(row);
            }
        }
    }
    return true;
}

void MusicPlayerSubview::OnPreCreateWindow() {
    const XString tex = global_get_textures_path();
    SetElementValue("open_path", DataCont(tex + "folder.png"));
    for (const char* suffix : {"", "2"}) {
        SetElementValue(XString("prev") + suffix, DataCont(tex + "prev.png"));
        SetElementValue(XString("start_stop") + suffix, DataCont(tex + "play_stop.png"));
        SetElementValue(XString("next") + suffix, DataCont(tex + "next.png"));
    }

    DataCont stored;
    if (!global_get_ini_value("MISC", "music_vol", &stored)) {
        stored = DataCont(1.0);
        global_set_ini_value("MISC", "music_vol", stored);
    }
    volume_ = static_cast<float>(stored.AsDouble());
    SetElementValue("music_loudness", DataCont(static_cast<double>(volume_)));
    SetSliderText("music_loudness", "Vol");
    SetElementValue("song_lenghts", DataCont(0.0));

    XString playingPath;
    uint32_t seconds = 0;
    const bool playing = G_WRAPPER::GetMusicTrack(playingPath, &seconds) != 0;
    if (!playing) {
        DataCont last;
        if (!global_get_ini_value("MISC", "music_track", &last)) {
            SelectListRow("song_list", 0, true);
        } else {
            const XString lastPath = last.ConvertTo(DC_TEXT).GetPlainText();
            for (const MusicTrack& t : tracks_) {
                if (t.file_path != lastPath) continue;
                startPosition_ = t.saved_position;
                SelectListRow("song_list", t.row, true);
                break;
            }
        }
    } else {
        for (const MusicTrack& t : tracks_) {
            if (t.file_path != playingPath) continue;
            SelectListRow("song_list", t.row, true);
            break;
        }
    }

    DataCont device;
    if (!global_get_ini_value("MISC", "audio_device", &device)) {
        SetElementValue("devices", DataCont(driverIndex_ + 1));
    } else {
        const int32_t n = AsInt(device);
        SetElementValue("devices", DataCont(n));
        G_WRAPPER::SetMusicDevice(n);
    }

    DataCont random;
    if (!global_get_ini_value("MISC", "music_random", &random)) {
        SetElementValue("random", DataCont(false));
        SetElementValue("random2", DataCont(false));
    } else {
        const bool on = AsBool(random);
        SetElementValue("random", DataCont(on));
        SetElementValue("random2", DataCont(on));
        G_WRAPPER::SetMusicOption(on);
    }

    SetElementValue("music_info", DataCont(Replaced(global_get_text(1143), "#?1?", global_get_music_data_path())));
    ShowElement("music_info", false);
    LoadDBData(false, true);
}

void MusicPlayerSubview::OnButtonClicked(XString name) {
    if (name == "prev" || name == "prev2") {
        startPosition_ = 0;
        G_WRAPPER::MusicPreviousTrack();
    } else if (name == "next" || name == "next2") {
        startPosition_ = 0;
        G_WRAPPER::MusicNextTrack();
    } else if (name == "start_stop" || name == "start_stop2") {
        if (selectedPath_.empty()) return;
        XString playingPath;
        uint32_t seconds = 0;
        const bool playing = G_WRAPPER::GetMusicTrack(playingPath, &seconds) != 0;
        startPosition_ = static_cast<int32_t>(seconds);
        if (!playing) {
            G_WRAPPER::PlayMusicTrack(selectedPath_, static_cast<uint32_t>(startPosition_), volume_ * kVolumeScale);
            return;
        }
        G_WRAPPER::StopMusicThread();
        ResetElementBackColor("start_stop");
        ResetElementBackColor("start_stop2");
        if (playingPath == selectedPath_) {
            for (MusicTrack& t : tracks_) {
                if (t.file_path != selectedPath_) continue;
                t.saved_position = startPosition_;
                break;
            }
        } else {
            G_WRAPPER::PlayMusicTrack(selectedPath_, 0, volume_ * kVolumeScale);
        }
    } else if (name == "open_path") {
        folder_open::OpenOrTell(this, global_get_music_data_path());
    } else if (name == "reread_files") {
        if (Rescanning()) return;
        G_WRAPPER::StopMusicThread();
        SetTracks();
    }
}

void MusicPlayerSubview::OnComboSelected(XString name, DataCont v) {
    if (name == "devices") {
        const int32_t n = AsInt(v);
        G_WRAPPER::SetMusicDevice(n);
        setting_write::Store(this, "MISC", "audio_device", DataCont(n));
    } else if (name == "artist_to_find") {
        ReloadComboData("album_to_find");
        SetElementValue("album_to_find", DataCont(XString()));
        LoadDBData(false, true);
    } else if (name == "album_to_find") {
        ReloadComboData("artist_to_find");
        SetElementValue("artist_to_find", DataCont(XString()));
        LoadDBData(false, true);
    }
}

void MusicPlayerSubview::OnValueChanged(XString name, DataCont v) {
    if (name == "music_loudness") {
        volume_ = static_cast<float>(v.AsDouble());
        G_WRAPPER::SetMusicVolume(volume_ * kVolumeScale);
    } else if (name == "song_lenghts") {
        const double fraction = v.AsDouble();
        G_WRAPPER::SetMusicPosition(static_cast<uint32_t>(static_cast<int32_t>(shownLength_ * fraction)));
    } else if (name == "random" || name == "random2") {
        const bool on = AsBool(v);
        SetElementValue(name == "random" ? "random2" : "random", DataCont(on));
        G_WRAPPER::SetMusicOption(on);
    }
}

void MusicPlayerSubview::OnSliderReleased(XString name, DataCont) {
    if (name == "music_loudness")
        setting_write::Store(this, "MISC", "music_vol", DataCont(static_cast<double>(volume_)));
}

void MusicPlayerSubview::OnSelectionChanged(int32_t) {
    selectedPath_ = GetDBValue("file_path").ConvertTo(DC_TEXT).GetPlainText();
    SetElementValue("album_to_find", DataCont(GetDBValue("album").ConvertTo(DC_TEXT).GetPlainText()));
    SetElementValue("artist_to_find", DataCont(GetDBValue("artist").ConvertTo(DC_TEXT).GetPlainText()));
}

bool MusicPlayerSubview::OnDraw(Int_RECT) {
    FinishRescan();
    const int64_t now = zclock::SteadyNs();
    if (static_cast<double>(now - lastRefresh_) / 1e9 < 1.0) return true;
    shownPosition_ = 0;
    shownLength_ = 0;
    XString name;
    uint32_t position = 0;
    uint32_t length = 0;
    uint32_t row = 0;
    const bool playing = G_WRAPPER::GetMusicState(name, &position, &length, &row) != 0;
    shownPosition_ = static_cast<int32_t>(position);
    shownLength_ = static_cast<int32_t>(length);
    if (playing) {
        SetElementBackColor("start_stop", kPlayingBack);
        SetElementBackColor("start_stop2", kPlayingBack);
        if (static_cast<int32_t>(row) != shownRow_) {
            SelectListRow("song_list", static_cast<int32_t>(row), true);
            shownRow_ = static_cast<int32_t>(row);
        }
        const float hundredth = static_cast<float>(shownLength_) / 100.0f;
        const float fraction = hundredth > 0.0f ? (static_cast<float>(shownPosition_) / hundredth) / 100.0f : 0.0f;
        SetElementValue("song_lenghts", DataCont(static_cast<double>(fraction)));
        SetSliderText("song_lenghts", name);
    }
    lastRefresh_ = now;
    return true;
}
