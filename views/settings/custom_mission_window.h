// The scene editor window ("XCustom"): the scene locations page and the
// scene page on a tab. The game's own scene placing is off while it is open.
#pragma once

#include <cstdint>

#include "ui/window.h"

class RescueLocSubView;
class SceneSubView;

class XCustomMission : public XWindow {
public:
    explicit XCustomMission(WindowDesc rec);
    ~XCustomMission() override;

    void OnCreateWindow(Int_RECT area) override;
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    bool OnGetComboData(uint32_t, std::vector<ComboRow>&) override { return true; }
    bool OnDraw(Int_RECT) override { return true; }

    // loc_id of the location page's current record; 0 without one.
    uint32_t GetActLocationId();
    RescueLocSubView* LocationPage() const { return locations_; }
    SceneSubView* ScenePage() const { return scenes_; }

private:
    RescueLocSubView* locations_ = nullptr;
    SceneSubView* scenes_ = nullptr;
};
