#include "views/settings/support_window.h"

#include "core/language.h"
#include "core/paths.h"
#include "ui/layouts/support_window_layout.h"
#include "views/dialogs/dialog_texts.h"
#include "views/dialogs/web_links.h"

XSupportWindow::XSupportWindow(WindowDesc rec) : XWindow(rec, true, true, true, false) {}

void XSupportWindow::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XSupportWindowElements, nullptr, 0, false);
}

void XSupportWindow::OnElementsCreated() {
    SetElementValue("path_db", DataCont(global_get_database_path()), "");
    SetElementValue("path_obj", DataCont(global_get_objects_path()), "");
    SetElementValue("path_msk", DataCont(global_get_music_data_path()), "");
    SetElementValue("email", DataCont(SupportEmail()), "");
    SetElementValue("homepage", DataCont(dialogs::ProductPageAddress()), "");
    SetElementValue("facebook", DataCont(SocialMediaLink()), "");
    SetElementValue("forum", DataCont(ForumLink()), "");
    SetElementValue("cpy_paste_info", DataCont(global_get_text(552)), "");
}
