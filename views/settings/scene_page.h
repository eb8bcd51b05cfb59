// The scene page of the scene editor: the scenes of the selected location
// with the record buttons, their preview in the simulator, and the object
// pages (added objects, catalogue, object editor).
#pragma once

#include <cstdint>

#include "ui/subview.h"

class XCustomMission;
class SceneAddedObjSubView;
class SceneObjToAddSubView;
class SceneObjEditSubView;

class SceneSubView : public XSubView {
public:
    SceneSubView(ElementDesc desc, XCustomMission* owner, Int_RECT area);
    ~SceneSubView() override = default;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    bool OnInsertDBData(DataContList& values, uint32_t& newKey) override;
    bool OnDeleteDBData(uint32_t& key) override;
    bool OnGetComboData(uint32_t, std::vector<ComboRow>&) override { return true; }
    void OnButtonClicked(XString name) override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t rowIndex) override;

    // Removes every placed scene and places the selected one.
    void PreviewScene();
    // Selects the object's first row in the added-objects list or in the
    // editor's list, without calling back.
    void SelectAddedObject(uint32_t objId);
    void SelectEditObject(uint32_t objId);

    bool SceneSelected() const { return sceneSelected_; }
    SceneAddedObjSubView* AddedPage() const { return added_; }
    SceneObjToAddSubView* CataloguePage() const { return catalogue_; }
    SceneObjEditSubView* EditPage() const { return edit_; }

private:
    void Notice(int title, int text);
    void ReloadObjectPages();
    void AddObject(uint32_t sceneId);
    void RemoveObject(uint32_t sceneId);

    XCustomMission* owner_;
    SceneAddedObjSubView* added_ = nullptr;
    SceneObjToAddSubView* catalogue_ = nullptr;
    SceneObjEditSubView* edit_ = nullptr;
    bool sceneSelected_ = false;
    int32_t selectedRecord_ = -1;
};

// The first row of the window's loaded rows whose obj_id is objId (0 when
// none matches); -1 without rows.
int32_t RowOfObject(XWindow* w, uint32_t objId);
