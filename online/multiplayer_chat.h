// The multiplayer chat window: history, input and the look settings; it
// fades while the mouse is away.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/subview.h"
#include "ui/window.h"

struct ChatRecord;
struct ChatEntry;

// The pending chat records as the chat memo takes them.
std::vector<ChatEntry> ToChatEntries(const std::vector<ChatRecord>& records);

class XMultiplayerChatSV;

class XMultiplayerChat : public XWindow {
public:
    static constexpr double kFadeStep = 0.1;
    static constexpr int64_t kFadeStepNs = 40'000'000;
    static constexpr int64_t kHoverCheckNs = 1'000'000'000;
    static constexpr int64_t kFadeDelayNs = 3'000'000'000;
    static constexpr double kMinAlpha = 0.2;

    explicit XMultiplayerChat(WindowDesc rec);
    ~XMultiplayerChat() override;

    void OnCreateWindow(Int_RECT area) override;
    void OnClose() override {}
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnValueChanged(XString name, DataCont v) override;
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override {}
    void OnPreCreateWindow() override;

    double TargetAlpha() const { return target_alpha; }
    double CurrentAlpha() const { return current_alpha; }
    int32_t ChatColor() const { return chat_color; }
    int32_t UserColor() const { return chat_usr_color; }
    int32_t MyColor() const { return chat_my_color; }
    XMultiplayerChatSV* SubView() const { return sub_view; }

protected:
    // Whether the mouse is over the window now.
    virtual bool MouseIsInside() { return IsMouseInside(); }

private:
    void ApplyAlpha(double alpha);

    XMultiplayerChatSV* sub_view = nullptr;
    bool hovered = false;
    bool was_hovered = false;
    int64_t last_hover_check = 0;
    int64_t fade_out_start = 0;
    int64_t last_fade_step = 0;
    double target_alpha = 0.0;
    double current_alpha = 0.0;
    int32_t chat_color = 0;
    int32_t chat_usr_color = 0;
    int32_t chat_my_color = 0;
};

class XMultiplayerChatSV : public XSubView {
public:
    static constexpr int64_t kRefreshNs = 5'000'000'000;

    XMultiplayerChatSV(ElementDesc desc, XMultiplayerChat* owner, Int_RECT area);
    ~XMultiplayerChatSV() override;

    bool OnCreateSubView(const ElementDesc&, XWindow*&, Int_RECT) override { return false; }
    bool OnGetComboDataDefault(uint32_t, std::vector<ComboRow>&, bool&) override { return true; }
    void OnButtonClicked(XString name) override;
    void OnComboSelected(XString, DataCont) override {}
    void OnValueChanged(XString, DataCont) override {}
    void OnTabChanged(XString, int, int) override {}
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override {}
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t) override {}

private:
    XMultiplayerChat* owner;
    int64_t last_refresh = 0;
};
