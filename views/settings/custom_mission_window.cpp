#include "views/settings/custom_mission_window.h"

#include "core/seam.h"
#include "game/game_control.h"
#include "game/shell_link.h"
#include "ui/layouts/custom_mission_layout.h"
#include "views/settings/scene_editor_common.h"
#include "views/settings/scene_location_page.h"
#include "views/settings/scene_page.h"

XCustomMission::XCustomMission(WindowDesc rec) : XWindow(rec, true, true, true, false) {
    // The editor starts on an empty world and places nothing by itself.
    G_WRAPPER::RemoveSceneGroup(0);
    Seam<ShellSimData>::Get().SetSceneEditorActive(true);
}

XCustomMission::~XCustomMission() {
    G_WRAPPER::RemoveSceneGroup(0);
    Seam<ShellSimData>::Get().SetSceneEditorActive(false);
    Seam<ShellSimData>::Get().TriggerSceneCheck();
}

void XCustomMission::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XCustomMissionElements, layouts::XCustomMissionSubElements, 0, false);
}

bool XCustomMission::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    const XString n = d.name;
    if (n == "rescue_dest_subview") {
        locations_ = new RescueLocSubView(d, this, area);
        out = locations_;
        return true;
    }
    if (n == "scene_subview") {
        scenes_ = new SceneSubView(d, this, area);
        out = scenes_;
        return true;
    }
    return false;
}

uint32_t XCustomMission::GetActLocationId() {
    return locations_ ? scene_editor::IdOf(locations_->GetDBValue("loc_id")) : 0u;
}
