// The tablet's music page: the scanned music files (tb_music) filtered by
// artist and album, and the controls of the music player, which it reaches
// only through the game driver's music entry points.
#pragma once

#include <cstdint>
#include <vector>

#include "core/job.h"
#include "database/schema_handler.h"
#include "game/sim_services.h"
#include "ui/subview.h"

class MusicPlayerSubview : public XSubView {
public:
    MusicPlayerSubview(ElementDesc desc, XWindow* parent, Int_RECT area);
    // A rescan still running is dropped, not waited for: it ends on its own.
    ~MusicPlayerSubview() override;

    // Rescans the music folders into tb_music on a thread of its own (the
    // scan reads files and the database); a later frame reloads the list,
    // the filters and shows the outcome. A click while one runs does nothing.
    void SetTracks();
    bool Rescanning() const { return !rescan_.Idle(); }

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnReadFinished(int rows) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString name) override;
    void OnComboSelected(XString name, DataCont v) override;
    void OnValueChanged(XString name, DataCont v) override;
    void OnSliderReleased(XString name, DataCont v) override;
    bool OnDraw(Int_RECT client) override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t rowIndex) override;

    // The answer of the page's message boxes: nothing follows.
    void OnMusicBoxAnswer(int, DataCont, int) {}

    const std::vector<MusicTrack>& Tracks() const { return tracks_; }
    const XString& SelectedPath() const { return selectedPath_; }
    float Volume() const { return volume_; }
    int32_t StartPosition() const { return startPosition_; }

private:
    // The frame's part of a finished rescan.
    void FinishRescan();

    Job<DatabaseHandler::MusicScan> rescan_;

    XString selectedPath_;
    float volume_ = 0.5f;
    int32_t startPosition_ = 0;
    int32_t shownPosition_ = 0;
    int32_t shownLength_ = 0;
    int32_t driverIndex_ = 0;
    int32_t shownRow_ = 0;
    std::vector<MusicTrack> tracks_;
    int64_t lastRefresh_ = 0;
};
