#include "views/dialogs/notice_windows.h"

#include "core/datacont.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "database/db_state.h"
#include "game/session_state.h"
#include "ui/layouts/failure_message_layout.h"
#include "ui/layouts/patchnotes_window_layout.h"
#include "ui/layouts/patreon_view_layout.h"
#include "views/dialogs/web_links.h"

// ---- patch notes ----

XPatchnotesWindow::XPatchnotesWindow(WindowDesc rec) : XWindow(rec, true, true, true, false) {
    SetDBBinding(GAME_DATA, "", "", "", "", "", "");
}

void XPatchnotesWindow::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XPatchnotesWindowElements, nullptr, 0, false);
}

void XPatchnotesWindow::OnElementsCreated() {
    SetElementValue("info", DataCont(global_get_text(1242)));
    SetElementValue("forum", DataCont(ForumLink()));
    SetElementValue("patchnots", DataCont(global_get_text(1591) + global_get_text(1545) + global_get_text(1525) +
                                          global_get_text(1396)));
    SetElementText("open_forum", ". . .");
}

void XPatchnotesWindow::OnButtonClicked(XString name) {
    // The stored address, whatever the edit shows.
    if (name == "open_forum") OpenWebLink(ForumLink());
}

// ---- supporter window ----

XPatreonView::XPatreonView(WindowDesc rec) : XWindow(rec, true, true, true, false) {
    SetDBBinding(GAME_DATA, "", "", "", "", "", "");
}

void XPatreonView::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XPatreonViewElements, nullptr, 0, false);
}

void XPatreonView::OnElementsCreated() {
    SetElementValue("paypal_info", DataCont(global_get_text(1400)));
    SetElementValue("paypal_url", DataCont(DonationLink()));
    SetElementValue("paypal_logo", DataCont(global_get_textures_path() + "paypal.png"));
}

void XPatreonView::OnButtonClicked(XString name) {
    if (name == "paypal_link") OpenWebLink(DonationLink());
}

// ---- failure window ----

XFailureMessage::XFailureMessage(WindowDesc rec) : XWindow(rec, true, true, true, false) {}

void XFailureMessage::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XFailureMessageElements, nullptr, 0, false);
}

void XFailureMessage::FailureTexts(bool initFailed, bool corrupt, const XString& damagedName, XString& heading,
                                   XString& explanation) {
    heading.clear();
    explanation.clear();
    if (initFailed) {
        heading = global_get_text(1431);
        explanation = global_get_text(1432);
        return;
    }
    if (!corrupt) return;
    heading = global_get_text(739);
    if (damagedName.empty() || (damagedName.size() == 1 && damagedName[0] == '\0')) {
        explanation = global_get_text(1433);
        return;
    }
    explanation = global_get_text(740);
    global_str_replace_all(explanation, "#?1", damagedName);
    global_str_replace_all(explanation, "#?2", damagedName + "_?.bak");
    global_str_replace_all(explanation, "#?3", damagedName);
}

void XFailureMessage::OnElementsCreated() {
    XString name;
    const bool initFailed = G_WRAPPER::IsDBInitFailed();
    const bool corrupt = G_WRAPPER::IsDBCorrupt();
    if (!initFailed && corrupt) {
        DataCont value;
        if (global_get_ini_value("MISC", "CORRUPT_DB", &value)) name = value.ConvertTo(DC_TEXT).GetPlainText();
    }
    XString heading;
    XString explanation;
    FailureTexts(initFailed, corrupt, name, heading, explanation);
    SetElementValue("text_elem", DataCont(heading));
    SetElementValue("text_elem2", DataCont(explanation));
}
