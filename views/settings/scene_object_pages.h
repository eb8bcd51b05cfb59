// The object pages of the scene page: the objects the selected scene holds,
// the catalogue of objects to add (with a preview in the simulator), and
// the editor that moves and turns a scene's objects.
#pragma once

#include <cstdint>

#include "ui/subview.h"
#include "views/settings/scene_geometry.h"

class SceneSubView;
class XCustomMission;

// The assignments of the selected scene (objects with their file).
class SceneAddedObjSubView : public XSubView {
public:
    SceneAddedObjSubView(ElementDesc desc, SceneSubView* owner, Int_RECT area);
    ~SceneAddedObjSubView() override = default;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    bool OnGetComboData(uint32_t, std::vector<ComboRow>&) override { return true; }
    void OnSelectionChanged(int32_t rowIndex) override;

private:
    SceneSubView* owner_;
};

// Moves and turns the selected scene's objects relative to the camera.
class SceneObjEditSubView : public XSubView {
public:
    SceneObjEditSubView(ElementDesc desc, SceneSubView* owner, Int_RECT area);
    ~SceneObjEditSubView() override = default;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnReadFinished(int rows) override;
    bool OnGetComboData(uint32_t, std::vector<ComboRow>&) override { return true; }
    void OnButtonClicked(XString name) override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t rowIndex) override;

    void UpdateRoation(uint32_t objId, uint32_t sceneId, uint32_t assignmentId, double rotation);
    void UpdateXZ(uint32_t objId, uint32_t sceneId, uint32_t assignmentId, double z, double x);
    void UpdateY(uint32_t objId, uint32_t sceneId, uint32_t assignmentId, double y);

    double Step() const { return step_; }

private:
    void Update(uint32_t code, const char* logged, uint32_t objId, uint32_t sceneId, uint32_t assignmentId,
                std::initializer_list<std::pair<const char*, double>> values);

    SceneSubView* owner_;
    double step_ = 0.5;
};

// The objects of the player's own folder that can be added to a scene.
class SceneObjToAddSubView : public XSubView {
public:
    SceneObjToAddSubView(ElementDesc desc, SceneSubView* owner, Int_RECT area, XCustomMission* editor);
    ~SceneObjToAddSubView() override = default;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString name) override;
    void OnComboSelected(XString name, DataCont v) override;
    void OnValueChanged(XString name, DataCont v) override;
    void OnSelectionChanged(int32_t rowIndex) override;
    // Answer of the question whether to check the object files again.
    void OnMessageBoxRet(int answer, DataCont v, int msgId) override;

    bool SetObjectAsFav(bool favourite);
    // Places the current object as the preview object.
    void ShowPreview();
    const scene_geometry::Preview& PreviewPlacement() const { return preview_; }

private:
    SceneSubView* owner_;
    XCustomMission* editor_;
    scene_geometry::Preview preview_;
};
