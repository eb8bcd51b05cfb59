#include "online/multiplayer_chat.h"

#include "core/clock.h"
#include "core/datacont.h"
#include "core/ini.h"
#include "core/language.h"
#include "game/handover_lists.h"
#include "game/shell_link.h"
#include "game/worker_callbacks.h"
#include "ui/colors.h"
#include "ui/layouts/multiplayer_chat_layout.h"
#include "ui/setting_write.h"
#include "ui/text_render.h"
#include "ui/widgets/memo_line.h"

namespace {

constexpr int kNotepadFontSlot = 4;
// Send's box: chat messages cannot be sent.
constexpr uint32_t kNotSentText = 2612270604u;

// A MISC value, written back with its default when missing.
DataCont misc_value(const char* key, const DataCont& fallback) {
    DataCont value;
    if (!global_get_ini_value("MISC", key, &value) || value.GetText(0).empty()) {
        global_set_ini_value("MISC", key, fallback);
        return fallback;
    }
    return value;
}

double misc_double(const char* key, double fallback) {
    const DataCont v = misc_value(key, DataCont(fallback));
    if (v.GetType() == DC_DOUBLE) return v.GetDouble();
    return DataCont(v.GetPlainText()).ConvertTo(DC_DOUBLE).GetDouble();
}

int32_t misc_int(const char* key, int32_t fallback) {
    const DataCont v = misc_value(key, DataCont(fallback));
    if (v.GetType() == DC_TEXT) return DataCont(v.GetPlainText()).ConvertTo(DC_INT).GetInt();
    return v.GetInt();
}

}  // namespace


std::vector<ChatEntry> ToChatEntries(const std::vector<ChatRecord>& records) {
    std::vector<ChatEntry> out;
    out.reserve(records.size());
    for (const ChatRecord& r : records) {
        ChatEntry e;
        e.senderId = static_cast<int32_t>(r.sender_id);
        e.text = r.text;
        e.senderName = r.sender_name;
        e.time = r.time;
        out.push_back(std::move(e));
    }
    return out;
}

// ---- the window ----

XMultiplayerChat::XMultiplayerChat(WindowDesc rec) : XWindow(rec, true, true, true, false, true, true, false) {}

XMultiplayerChat::~XMultiplayerChat() = default;

void XMultiplayerChat::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XMultiplayerChatElements, layouts::XMultiplayerChatSubElements, 0, false);
}

bool XMultiplayerChat::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    if (XString(d.name) != "multi_chat_subview") return false;
    sub_view = new XMultiplayerChatSV(d, this, area);
    out = sub_view;
    return true;
}

bool XMultiplayerChat::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    auto add = [&](int32_t value, const XString& text) {
        ComboRow row;
        row.elementId = elementId;
        row.value = value;
        row.text = text;
        items.push_back(row);
    };
    if (elementId == 100) {
        for (int32_t size : {11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 24}) add(size, std::to_string(size));
    } else if (elementId == 120 || elementId == 130) {
        const char* names[] = {"Black", "White", "Red", "Yellow", "Green", "Blue"};
        for (int32_t i = 0; i < 6; ++i) add(i + 1, names[i]);
    }
    return true;
}

void XMultiplayerChat::OnPreCreateWindow() {
    SetElementValue("font_size", DataCont(G_WRAPPER::GetFontSizeInt(kNotepadFontSlot)));
    target_alpha = current_alpha = misc_double("chat_trans", 0.95);
    chat_color = misc_int("chat_color", 2);
    chat_usr_color = misc_int("chat_usr_color", 5);
    chat_my_color = misc_int("chat_my_color", 4);
    SetElementValue("text_color", DataCont(chat_color));
    SetElementValue("transparency", DataCont(target_alpha));
    SetElementValue("text_usr_color", DataCont(chat_usr_color));
    SetElementValue("text_my_color", DataCont(chat_my_color));
}

void XMultiplayerChat::ApplyAlpha(double alpha) {
    SetTransparency(alpha);
    if (sub_view) {
        sub_view->SetElementAlpha("edit_memo", alpha);
        sub_view->SetElementAlpha("chat_memo", alpha);
    }
    SetElementAlpha("multi_chat_tab", alpha);
}

void XMultiplayerChat::OnValueChanged(XString name, DataCont v) {
    if (name == "font_size") {
        const int32_t n = v.GetInt();
        setting_write::Answer(this, Seam<ShellWindows>::Get().SetNotepadFontSize(static_cast<uint32_t>(n)));
        SetElementValue("font_size", DataCont(n));
        if (sub_view) {
            sub_view->ScrollElementToEnd("edit_memo");
            sub_view->ScrollElementToEnd("chat_memo");
        }
    } else if (name == "transparency") {
        const double value = v.GetDouble();
        if (!(value > kMinAlpha)) return;
        target_alpha = current_alpha = value;
        setting_write::Store(this, "MISC", "chat_trans", DataCont(value));
        SetTransparency(value);
        if (sub_view) {
            sub_view->SetElementAlpha("edit_memo", value);
            sub_view->SetElementAlpha("chat_memo", value);
            SetElementAlpha("multi_chat_tab", value);
        }
    } else if (name == "text_color") {
        const int32_t n = v.GetInt();
        if (sub_view) {
            sub_view->SetElementTextColor("edit_memo", GetPickedTextColor(n));
            sub_view->SetElementTextColor("chat_memo", GetPickedTextColor(n));
        }
        setting_write::Store(this, "MISC", "chat_color", DataCont(n));
    } else if (name == "text_usr_color") {
        const int32_t n = v.GetInt();
        if (sub_view) sub_view->SetElementChatColor("chat_memo", GetPickedTextColor(n));
        setting_write::Store(this, "MISC", "chat_usr_color", DataCont(n));
    } else if (name == "text_my_color") {
        const int32_t n = v.GetInt();
        if (sub_view) sub_view->SetElementChatColor2("chat_memo", GetPickedTextColor(n));
        setting_write::Store(this, "MISC", "chat_my_color", DataCont(n));
    }
}

bool XMultiplayerChat::OnDraw(Int_RECT) {
    const int64_t now = zclock::SteadyNs();
    if (now - last_hover_check >= kHoverCheckNs) {
        hovered = MouseIsInside();
        last_hover_check = now;
    }
    if (hovered && target_alpha > current_alpha && now - last_fade_step > kFadeStepNs) {
        current_alpha += kFadeStep;
        ApplyAlpha(current_alpha);
        last_fade_step = now;
    }
    if (!hovered && current_alpha > kMinAlpha) {
        if (was_hovered) fade_out_start = now;
        if (now - fade_out_start > kFadeDelayNs && now - last_fade_step > kFadeStepNs) {
            current_alpha -= kFadeStep;
            ApplyAlpha(current_alpha);
            last_fade_step = now;
        }
    }
    was_hovered = hovered;
    return true;
}

// ---- the sub-view ----

XMultiplayerChatSV::XMultiplayerChatSV(ElementDesc desc, XMultiplayerChat* owner_window, Int_RECT area)
    : XSubView(desc, owner_window, area), owner(owner_window) {
    SetDBBinding(GAME_DATA, "", "", "", "", "", "");
}

XMultiplayerChatSV::~XMultiplayerChatSV() = default;

void XMultiplayerChatSV::OnPreCreateWindow() {
    const double alpha = owner->TargetAlpha();
    SetTransparency(alpha);
    SetElementAlpha("edit_memo", alpha);
    SetElementAlpha("chat_memo", alpha);
    SetElementTextColor("edit_memo", GetPickedTextColor(owner->ChatColor()));
    SetElementTextColor("chat_memo", GetPickedTextColor(owner->ChatColor()));
    SetElementChatColor("chat_memo", GetPickedTextColor(owner->UserColor()));
    SetElementChatColor2("chat_memo", GetPickedTextColor(owner->MyColor()));
    SetElementMemoColor("edit_memo", GetColorClientBack());
    SetElementValue("edit_memo", DataCont(XString("\r\n")));
    SetElementValue("chat_memo", DataCont(XString("\r\n")));
    SetElementMemoInt("edit_memo", 3);
    std::vector<ChatRecord> pending;
    G_WRAPPER::TakeChatMessages(pending);
    AppendElementLines("chat_memo", ToChatEntries(pending));
    SetElementValue("chat_memo", DataCont(XString("\r\n")));
    last_refresh = zclock::SteadyNs();
}

bool XMultiplayerChatSV::OnDraw(Int_RECT) {
    const int64_t now = zclock::SteadyNs();
    if (now - last_refresh > kRefreshNs) {
        AppendElementLines("chat_memo", {});
        last_refresh = now;
    }
    return true;
}

void XMultiplayerChatSV::OnButtonClicked(XString name) {
    if (name != "send_msg" && name != "edit_memo") return;
    // The typed text stays in the memo: the job takes no text.
    (void)GetElementValue("edit_memo").GetText(0);
    G_WRAPPER::StartChatSync();
    // The server has no chat command, so nothing is sent: the player is told
    // so rather than left to think the message went out.
    ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(static_cast<int>(kNotSentText)), {}, true);
}
