#include "views/settings/notepad_view.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/catch_all.h"
#include "core/encoding.h"
#include "core/errorlist.h"
#include "core/file_replace.h"
#include "core/filereadwrite.h"
#include "core/files.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "game/sim_services.h"
#include "game/shell_link.h"
#include "core/seam.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/layouts/notepad_view_layout.h"
#include "ui/setting_write.h"
#include "ui/text_render.h"
#include "views/settings/scene_editor_common.h"
#include "views/settings/settings_sub_view.h"

namespace notepad {

// The editor holds UTF-8, as a file is written: an older note in
// Windows-1252 is converted where its bytes are not UTF-8.
XString FileTextToEditor(const XString& bytes) {
    XString text = global_text_to_utf8(bytes);
    global_str_replace_all(text, "\t", "     ");
    return text;
}

XString EditorTextToFile(const XString& text) { return global_text_to_utf8(text); }

bool SameText(const XString& a, const XString& b) {
    auto bare = [](XString s) {
        global_str_replace_all(s, "\n", "");
        global_str_replace_all(s, "\r", "");
        return s;
    };
    return bare(a) == bare(b);
}

}  // namespace notepad

namespace {

constexpr uint32_t kFontCombo = 60;
constexpr uint32_t kColourCombo = 61;
constexpr int kOverwriteQuestion = 300;
constexpr int kCloseQuestion = 400;
constexpr int kNotepadYes = 6;
constexpr int kFontSlot = 4;
constexpr int kMinFont = 11, kMaxFont = 24;
constexpr double kMinTransparency = 0.2;
// Text of the notice that a file was loaded cut.
constexpr int kCutFileNotice = static_cast<int>(2612151902u);
// Text of the box that a file could not be written (the path follows).
constexpr int kNotWrittenText = static_cast<int>(2612270503u);
// Text of the box that a file could not be read (the path follows).
constexpr int kNotReadText = static_cast<int>(2612180401u);

const char* const kSection = "MISC";

DataCont IniValue(const char* key, DataCont fallback) {
    DataCont v;
    if (global_get_ini_value(kSection, key, &v) && !settings_page::IsEmptyValue(v)) return v;
    global_set_ini_value(kSection, key, fallback);
    return fallback;
}

}  // namespace

XNotepadView::XNotepadView(WindowDesc rec) : XWindow(nullptr, rec, true, true, false, 0.88f, 265) {}

void XNotepadView::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XNotepadViewElements, layouts::XNotepadViewSubElements, 0, false);
}

XString XNotepadView::EditorText() {
    const DataCont v = GetElementValue("memo");
    XString text = v.GetType() == DC_TEXT ? v.GetString() : XString();
    // The editor fills its height with empty rows; they are no part of the note.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

bool XNotepadView::ReadFileText(const XString& path, XString& text, bool& cut) {
    FileReadWrite file;
    if (!file.OpenFile(path, true)) return false;
    XString bytes;
    cut = !file.Read(bytes);
    file.CloseFile();
    text = notepad::FileTextToEditor(bytes);
    return true;
}

bool XNotepadView::WriteFileText(const XString& path) {
    // Replaced whole (a write that fails, a full disk, keeps the old note);
    // a linked note is written at its link's target, a read-only one is
    // refused. The file as the reader finds it: a folder name kept in
    // Windows-1252 is the file system's own bytes or their UTF-8 form.
    const XString text = EditorText();
    const XString bytes = notepad::EditorTextToFile(text);
    FileReplacement file(path);
    if (!file.Write(bytes) || !file.Commit()) {
        error_log_write(2612281201u, global_get_text(1) + " " + path + " could not be written: " + file.Why());
        return false;
    }
    saved_ = text;
    return true;
}

bool XNotepadView::SaveFile(const XString& path) {
    if (WriteFileText(path)) return true;
    ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(kNotWrittenText) + path, {}, true);
    return false;
}

void XNotepadView::ShowFile(const XString& path) {
    current_ = path;
    SetElementValue("file_name", DataCont(global_shorten_path(path, 2)));
}

void XNotepadView::OnPreCreateWindow() {
    DataCont last;
    XString path;
    FileReadWrite probe;
    if (global_get_ini_value(kSection, "last_edit_file", &last) && last.GetType() == DC_TEXT &&
        !scene_editor::IsEmptyText(last.GetString()) && probe.CheckOrCreateFile(last.GetString(), false)) {
        path = last.GetString();
    } else {
        path = global_get_import_path() + "temp.txt";
        probe.CheckOrCreateFile(path, true);
    }
    XString text;
    bool cut = false;
    if (ReadFileText(path, text, cut)) {
        if (!scene_editor::IsEmptyText(text)) SetElementValue("memo", DataCont(text));
        ShowFile(path);
        saved_ = text;
        cut_ = cut;
        if (cut) ShowMessageBox(DataCont(0), global_get_text(1187), global_get_text(kCutFileNotice), {}, true);
    }
    SetElementValue("font_size", DataCont(G_WRAPPER::GetFontSize(kFontSlot)));

    const double t = settings_page::AsDecimal(IniValue("np_trans", DataCont(0.95)));
    SetElementValue("transparency", DataCont(t));
    SetTransparency(t);
    SetElementAlpha("memo", t);
    // Its label on the track: left of it, where the slider's own text would
    // go, the wrap check button's caption stands.
    if (XElement* slider = FindElement("transparency")) {
        slider->caption = global_get_text(1227);
        slider->captionWidth = 0;
    }

    const int colour = settings_page::AsInt(IniValue("np_color", DataCont(1)));
    const bool align = settings_page::AsFlag(IniValue("memo_auto_align", DataCont(0)));
    SetElementTextColor("memo", GetPickedTextColor(colour));
    SetElementValue("text_color", DataCont(colour));
    SetElementValue("memo_auto_align", DataCont(align));
    SetMemoLayoutFlag("memo", align);
    SetElementDisabled("file_name", true);
}

bool XNotepadView::OnDraw(Int_RECT area) {
    G_WRAPPER::DrawLine(area.left + 5, area.top - 3, area.right - 5, area.top - 2, GetColorAccentLine(), 1);
    return true;
}

void XNotepadView::OpenFileDialog(bool openMode) {
    OpenModalWindow("FileDlg", this, [this](DataCont v, bool mode) { OnModalWinRet(v, mode); },
                    DataCont(global_get_import_path()), DataCont(".txt"), DataCont(openMode), DataCont(), DataCont());
}

void XNotepadView::OnButtonClicked(XString name) {
    if (name == "load_file") {
        OpenFileDialog(true);
    } else if (name == "save_file") {
        // A cut file is never saved over: the text goes into another file.
        if (current_.empty() || cut_) {
            OpenFileDialog(false);
            return;
        }
        FileReadWrite probe;
        if (probe.OpenFile(current_, true)) {
            probe.CloseFile();
            ShowMessageBoxWithId(kOverwriteQuestion, DataCont(), global_get_text(1205), global_get_text(1206),
                                 [this](int a, DataCont v, int id) { OnMessageBoxRet(a, v, id); }, true);
            return;
        }
        // The file has gone: made anew with the whole text, which then
        // counts as saved.
        SaveFile(current_);
    }
}

void XNotepadView::OnMessageBoxRet(int answer, DataCont, int msgId) {
    if (answer != kNotepadYes) return;
    if (msgId == kOverwriteQuestion) {
        if (!cut_) SaveFile(current_);
        global_set_ini_value(kSection, "last_edit_file", DataCont(current_));
    } else if (msgId == kCloseQuestion) {
        RequestClose(true);
    }
}

void XNotepadView::OnModalWinRet(DataCont value, bool openMode) {
    try {
        const XString path = value.GetType() == DC_TEXT ? value.GetString() : XString();
        if (scene_editor::IsEmptyText(path)) return;
        if (!openMode) {
            if (cut_ && path == current_) {
                ShowMessageBox(DataCont(0), global_get_text(1187), global_get_text(kCutFileNotice), {}, true);
                return;
            }
            // A file that cannot be written is not taken on.
            if (!SaveFile(path)) return;
            ShowFile(path);
            cut_ = false;
        } else {
            XString text;
            bool cut = false;
            // A file gone or unreadable since the dialog saw it: the note
            // shown stays with its name, so a Save writes where it came from.
            if (!ReadFileText(path, text, cut)) {
                ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(kNotReadText) + path, {}, true);
                return;
            }
            ShowFile(path);
            SetElementValue("memo", DataCont(text));
            saved_ = text;
            cut_ = cut;
            if (cut) ShowMessageBox(DataCont(0), global_get_text(1187), global_get_text(kCutFileNotice), {}, true);
        }
        global_set_ini_value(kSection, "last_edit_file", DataCont(path));
    } catch (const ErrorList& e) {
        G_WRAPPER::DebugMessage(e.GetErrorText());
    } catch (...) {
        ErrorList logged(2105151628, global_get_text(1) + "OnModalWinRet(...)");
    }
}

void XNotepadView::OnValueChanged(XString name, DataCont v) {
    if (name == "font_size") {
        const int size = settings_page::AsInt(v);
        // Only the combo's sizes come from the player; another value (an empty
        // combo's 0, a value set from outside) would store a font the editor
        // cannot lay out, and is ignored.
        if (size < kMinFont || size > kMaxFont) return;
        setting_write::Answer(this, Seam<ShellWindows>::Get().SetNotepadFontSize(static_cast<uint32_t>(size)));
        SetElementValue("font_size", DataCont(size));
        RefreshElement("memo");
        ScrollElementToEnd("memo");
    } else if (name == "transparency") {
        const double t = settings_page::AsDecimal(v);
        if (t <= kMinTransparency) return;
        setting_write::Store(this, kSection, "np_trans", DataCont(t));
        SetTransparency(t);
        SetElementAlpha("memo", t);
    } else if (name == "text_color") {
        const int index = settings_page::AsInt(v);
        SetElementTextColor("memo", GetPickedTextColor(index));
        setting_write::Store(this, kSection, "np_color", DataCont(index));
    } else if (name == "memo_auto_align") {
        setting_write::Store(this, kSection, "memo_auto_align", v);
        SetMemoLayoutFlag("memo", settings_page::AsFlag(v));
    }
}

bool XNotepadView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    return RethrowStyle(2602202304u, "OnGetComboData(...)", [&] {
        auto add = [&](int32_t value, const XString& text) {
            ComboRow item;
            item.elementId = elementId;
            item.value = value;
            item.kind = 0;
            item.text = text;
            item.back = GetColorButtonBack();
            item.textColor = GetColorButtonText();
            items.push_back(item);
        };
        if (elementId == kFontCombo) {
            for (int size : {11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 24}) add(size, std::to_string(size));
        } else if (elementId == kColourCombo) {
            int i = 1;
            for (const char* c : {"Black", "White", "Red", "Yellow", "Green", "Blue"}) add(i++, c);
        }
        return true;
    });
}

bool XNotepadView::OnQueryClose(bool& mayClose) {
    mayClose = notepad::SameText(EditorText(), saved_);
    if (!mayClose) {
        ShowMessageBoxWithId(kCloseQuestion, DataCont(0), global_get_text(453), global_get_text(454),
                             [this](int a, DataCont v, int id) { OnMessageBoxRet(a, v, id); }, true);
    }
    return true;
}
