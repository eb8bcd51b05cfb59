// Base of every element and window of the UI.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "ui/element_desc.h"

class XWindow;

class XElement {
public:
    XElement(ElementDesc desc, XWindow* owner, Int_RECT ownerArea, int32_t type);
    XElement(const XElement&) = delete;
    XElement& operator=(const XElement&) = delete;

    // ---- virtual operations, in slot order ----
    virtual void SetElementDisabled(XString name, bool d);
    virtual DataCont GetValue();
    virtual void SetFocus();
    virtual void KillFocus();
    virtual void DrawWindow(Int_RECT r);
    virtual void Draw(Int_RECT clip);
    virtual void OnPreCreate();
    virtual void OnKeyUp(char key, int flags, char vkey, int extra = 0);
    virtual void OnKeyDown(char key, int flags, char vkey, int extra = 0);
    virtual int OnMouseWheel(int x, int y, int axis, int clicks);
    virtual void SetAlpha(double a);
    virtual void AddLines(const std::vector<ChatEntry>& lines);
    virtual void GetLines(std::vector<ChatEntry>& lines);
    virtual bool IsSaveButton();
    virtual void SetSliderText(XString t);
    virtual void ReloadTimeBar();
    virtual void SetSelectedEntry(int id);
    virtual void SetBarIcon(XString path);
    virtual void SetBarValue(double v);
    virtual bool OnLButtonDown(int x, int y);
    virtual void OnLButtonDblClk(int x, int y);
    virtual void OnRButtonDown(int x, int y);
    virtual void OnRButtonUp(int x, int y);
    virtual void OnDragBegin(int x, int y);
    virtual void OnDrag(int x, int y);
    virtual void OnDragEnd(int x, int y);
    virtual void OnLButtonUp(int x, int y);
    virtual void OnSize(Int_RECT r);
    virtual ~XElement();
    virtual Int_RECT GetWindowRect();
    virtual void OnReadFinished(int rows);
    virtual void SetBackColor(Int_COLOR c);
    virtual void ResetBackColor();
    virtual void SetBarColor(Int_COLOR c);
    virtual void SetTextColor(Int_COLOR c);
    virtual void ResetTextColor();
    virtual void SetMemoColor(Int_COLOR c);
    virtual void SetMemoInt(uint32_t v);
    virtual void SetAutoAlign(bool on);
    virtual void SetChatColor1(Int_COLOR c);
    virtual void SetChatColor2(Int_COLOR c);
    virtual void OnFlightHoursChanged();
    virtual void SetUpperCase(bool on);
    virtual bool AddRating(double v);
    virtual int GetKeyboardOffset();
    virtual void SetDBValue(DataCont v, XString fmt);
    virtual void SetItemValue(XString item, DataCont v);
    virtual void ClearRatings();
    virtual void ScrollToEnd();
    virtual void SetLoadValue(DataCont v, XString text, bool filled);
    virtual void SetBarStyle(int style);
    virtual void Refresh();
    virtual void ClearList();
    virtual bool IsWebView();
    virtual void SetButtonProgress(double p);
    virtual void SetButtonProgressMode(bool on);
    virtual void SetFrameless(bool on);
    virtual void SetTabListOffset(int offset);
    virtual void SetListColorMode(bool on);
    virtual void SetListColumnFlag(XString col, bool on);
    virtual void SetRowColors(std::vector<int> ids, XString col, Int_COLOR c);
    virtual void ClearRowColors();
    virtual void SetItemColor(XString item, Int_COLOR c);
    virtual void ResetItemColor(XString item);
    virtual void ClearRoutes(int kind);
    virtual void AddRoutes();
    virtual void AddRoute(double fLat, double fLon, XString fText, double tLat, double tLon,
                          XString tText, int kind, bool selected, uint32_t routeId, DataCont key);
    virtual void StartAnimation();
    virtual void SetMapLayers(bool waterway, bool helipad, bool land, bool cities, bool runways,
                              bool caption, bool airplanes, bool players);
    virtual void MapSlotReserved();
    virtual void SetMapCenter(double lat, double lon);
    // A sub-element record of this element: a tab page or a list column.
    virtual void AddSubElement(const SubElementDesc& s);

    // ---- drawing into this element's layer ----
    void FillRect(Int_RECT r, Int_COLOR c);
    void DrawRectFrame(Int_RECT r, Int_COLOR c);
    void DrawLine(Int_RECT r, Int_COLOR c, int width);
    void DrawLineXY(int x1, int y1, int x2, int y2, Int_COLOR c, int width);
    void DrawTexture(Int_RECT r, int texId, bool stretch = true, bool batch = true);
    void DrawTextAligned(XString t, Int_RECT r, Int_COLOR c, int align, int* cachedWidth);
    void DrawTextInRect(XString t, Int_RECT r, Int_COLOR c, int align, bool wrap, bool vcentre,
                        int slot, bool shorten, int width);
    void DrawTextWrapped(XString t, Int_RECT r, Int_COLOR c, std::vector<XString>& rowsOut,
                         int align, bool wrap, bool vcentre, int slot, bool shorten, int width);
    void DrawLabelText(XString t, Int_RECT r, Int_COLOR c, int align, int width);
    int GetTextWidth(XString t, int slot);
    void SplitTextToWidth(XString t, Int_RECT r, std::list<XString>& out, int a, int b, int c,
                          int slot);

    // ---- hit and focus ----
    bool IsMouseOver(Int_RECT r, Int_POINT p = Int_POINT(0, 0));
    bool IsOnActivePage();
    bool HasFocus() const { return focused || forcedFocus; }
    void ClearForcedFocus() { forcedFocus = false; }
    bool IsFocusableType() const;
    bool IsDisabled() const { return desc.D != 0; }

    // ---- notifications to the owner ----
    void NotifyButtonClicked(XString name);
    void NotifyPictureClicked(XString name);
    void NotifySliderReleased(DataCont v);
    void NotifyValueChanged(DataCont v);
    void RequestTimeBarData(std::vector<TimeBarEntry>& entries, double* minutes);
    void NotifyMapPosition(uint32_t rangeKm, double lat, double lon);
    void RequestMapCenter(double& lat, double& lon);

    // ---- value ----
    void SetValue(DataCont v);

    // ---- clipboard ----
    XString GetFromClipboard();
    void SaveToClipboard(XString t);

    // ---- on-screen keyboard ----
    void OpenScreenKeyboard(int offset);
    void OpenEditKeyboard();

    // ---- blink ----
    void StartBlink(Int_COLOR c);
    void StopBlink();
    // Advances the blink pulse (0 -> 0.3 -> 0 in 0.02 steps every 0.1 s) and
    // draws it as a frame around r.
    void DrawBlink(Int_RECT r);

    // Combo drop-down path of the shell: focus, then press.
    bool LButtonDown(int x, int y);

    // The top-level window this element belongs to (null without owner).
    XWindow* Root() const;

    // Computes the rectangle of this element from its container's area
    // (the geometry rules of the layout tables) and stores area and rect.
    Int_RECT PlaceIn(Int_RECT area);

    XWindow* owner = nullptr;
    ElementDesc desc;
    XString name;
    int32_t type = 0;
    int32_t page = -1;
    DataCont value;
    XString caption;
    XString infoTitle;
    XString infoText;
    Int_RECT area;
    Int_RECT rect;
    bool visible = true;
    bool pressed = false;
    bool focused = false;
    bool forcedFocus = false;
    bool redraw = false;
    bool remeasure = false;
    bool overlay = false;
    bool kept = false;
    int32_t captionWidth = 0;
    Int_COLOR colour{0, 0, 0, 1.0f};
    bool blinkOn = false;
    bool blinkFalling = false;
    int64_t blinkLastNs = 0;
    int32_t selStart = 0;
    int32_t selEnd = 0;
    bool numericOnly = false;
    bool upperCase = false;
};

// Geometry input besides the record and the area.
struct ElementGeometry {
    int dw = 0;        // root width growth (0 while popped out)
    int dh = 0;        // root height growth
    int listGrow = 0;  // area height minus the owning window's base height
    int ownGrow = 0;   // owning window's height minus its base height
};

// The rectangle of an element of `type` in `area` (y grows upward).
Int_RECT ComputeElementRect(const ElementDesc& d, int type, Int_RECT area,
                            const ElementGeometry& g);

// Root size helpers.
int GetRootWindowHeight(XElement* e);
int GetRootWindowBaseHeight(XElement* e);
void InsertTextAt(XString& s, int pos, XString ins);

// Formats a value by an element tag ("[only_date]", "[waeh]", ...).
DataCont FormatElementValue(const DataCont& v, const XString& tag);
