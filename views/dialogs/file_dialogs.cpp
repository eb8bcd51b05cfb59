#include "views/dialogs/file_dialogs.h"

#include "core/catch_all.h"
#include "core/filereadwrite.h"
#include "core/files.h"
#include "core/folder_scan.h"
#include "core/ini.h"
#include "core/paths.h"
#include "ui/layouts/file_dlg_layout.h"
#include "ui/layouts/new_file_layout.h"
#include "ui/texture_cache.h"
#include "ui/widgets/list.h"

namespace {

constexpr const char* kPictureFilter = ".jpg|.bmp|.png";
constexpr uint32_t kMaxPicturePixels = 600;

bool EndsWith(const XString& s, char c) { return !s.empty() && s.back() == c; }

void StoreLastPath(const XString& path) { global_set_ini_value("MISC", "last_path", DataCont(path)); }

// A name typed for a new file stays inside its folder: no separator and not
// one of the folder names "." and ".." (dots inside a name are fine).
bool IsBareFileName(const XString& name) {
    return name.find('/') == XString::npos && name.find('\\') == XString::npos && name != "." &&
           name != "..";
}

DBField Cell(int index, const char* column, DataCont value) {
    DBField f;
    f.colIndex = static_cast<int16_t>(index);
    f.colName = column;
    f.value = std::move(value);
    return f;
}

}  // namespace

// ---- new file ----

XNewFile::XNewFile(XWindow* owner, Int_RECT area, ModalResultCallback cb, XString, XString,
                   bool openMode)
    : XDialogFrame(layouts::XNewFileElements, layouts::XNewFileSubElements, owner, area,
                   std::move(cb)),
      openMode_(openMode) {
    binding.db = DB_UNDEF;
    SetUp(global_get_text(1332));
}

void XNewFile::OnPreCreateWindow() { SetElementValue("file_name", DataCont(XString("new_file.txt"))); }

void XNewFile::OnButtonClicked(XString name) {
    if (name != "ok") return;
    Answer(DataCont(GetElementValue("file_name").GetText(2)), openMode_);
}

bool XNewFile::OnGetComboData(uint32_t, std::vector<ComboRow>&) { return true; }

// ---- file dialog ----

XFileDlg::XFileDlg(XWindow* owner, Int_RECT area, ModalResultCallback cb, XString startFolder,
                   XString filter, bool openMode)
    : XDialogFrame(layouts::XFileDlgElements, layouts::XFileDlgSubElements, owner, area,
                   std::move(cb)),
      startFolder_(std::move(startFolder)),
      filter_(std::move(filter)),
      openMode_(openMode) {
    binding.db = DB_UNDEF;
    SetUp(global_get_text(800));
    DataCont last;
    if (global_get_ini_value("MISC", "last_path", &last)) {
        XString path = last.GetText(2);
        if (!path.empty()) folder_ = EndsWith(path, '/') ? path : path + "/";
    }
    if (folder_.empty()) folder_ = startFolder_;
}

XFileDlg::~XFileDlg() { *alive_ = false; }

void XFileDlg::OnElementsCreated() {
    // Columns of our own rather than ones made from the first row: those would
    // carry the cells' names as captions and show the full path too. The list
    // shows the picture and the name under text 799; the full path stays in
    // the rows for the answer.
    if (auto* list = dynamic_cast<XList*>(FindElement("file_list"))) {
        SubElementDesc icon;
        icon.owner = list->desc.id;
        icon.field = "file_icon_idx";
        list->AddColumn(icon);
        SubElementDesc file;
        file.owner = list->desc.id;
        file.index = 1;
        file.textId = 799;
        file.field = "file";
        list->AddColumn(file);
    }
}

void XFileDlg::OnPreCreateWindow() {
    SetElementValue("file_info", DataCont(global_get_text(791)));
    SetElementValue("file_path", DataCont(folder_));
    SetElementValue("path_back", DataCont(global_get_textures_path() + "arrow_left.png"));
    if (filter_ != ".txt") ShowElement("new", false);
}

bool XFileDlg::OnFillRows(std::vector<DBRow>& out) {
    out.clear();
    std::vector<XString> entries;
    static const std::vector<XString> kNoExclusions;
    if (!global_get_folder_files(entries, folder_, filter_, false, 0, XString(), true, false,
                                 kNoExclusions, true, true))
        return true;
    int index = 0;
    for (const XString& entry : entries) {
        XString last, before;
        global_get_path_parts(entry, last, before, 1);
        const bool isFolder = last.empty();
        DBRow row;
        row.rowIndex = index++;
        row.cells.push_back(Cell(0, "file_icon_idx", DataCont(isFolder ? 1 : 2)));
        row.cells.push_back(Cell(1, "file", DataCont(isFolder ? before + "/..." : last)));
        row.cells.push_back(Cell(2, "file_path_full", DataCont(entry)));
        out.push_back(std::move(row));
    }
    return true;
}

bool XFileDlg::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    return RethrowStyle(2103272223u, "OnGetTextureData(...)", [&] {
        std::vector<DBRow>* loaded = GetDBRows();
        if (!loaded) return true;
        out.clear();
        for (const DBRow& row : *loaded) {
            int icon = 2;
            for (const DBField& f : row.cells) {
                if (f.colName == "file_icon_idx") icon = f.value.GetInt();
            }
            texture_info t;
            t.key = icon;
            t.column = "file_icon_idx";
            t.file = global_get_textures_path() + (icon == 1 ? "folder.png" : "file.png");
            t.flag1 = 1;
            t.flag2 = 1;  // the picture alone: the index is no text for the player
            t.number = 80;
            out.push_back(t);
        }
        return true;
    });
}

void XFileDlg::ShowFolder(const XString& folder) {
    folder_ = folder;
    SetElementValue("file_path", DataCont(folder_));
    if (ClearElements(true)) ReloadData();
}

void XFileDlg::TakeFile(const XString& path) {
    XString last, folder;
    global_get_path_parts(path, last, folder, 0);
    StoreLastPath(folder);
    if (filter_ == kPictureFilter) {
        uint32_t w = 0, h = 0;
        if (G_WRAPPER::CheckImage(path, &w, &h) && (w > kMaxPicturePixels || h > kMaxPicturePixels)) {
            ShowMessageBox(DataCont(0), global_get_text(1436), global_get_text(1437),
                           [](int, DataCont, int) {}, true);
            return;
        }
    }
    Answer(DataCont(path), openMode_);
}

void XFileDlg::OnButtonClicked(XString name) {
    if (name == "path_back") {
        ShowFolder(folder_.size() > 2 ? global_get_upper_folder(folder_) : XString());
    } else if (name == "ok") {
        const XString path = GetDBValue("file_path_full").GetText(2);
        if (global_file_exists(path)) {
            TakeFile(path);
        } else {
            StoreLastPath(path);
        }
    } else if (name == "new") {
        OpenModalWindow("NewFile", this,
                        [this, alive = alive_](DataCont v, bool mode) {
                            if (*alive) OnNewFileName(v, mode);
                        },
                        DataCont(global_get_import_path()), DataCont(XString(".txt")), DataCont(true));
    }
}

void XFileDlg::OnListDblClick(XString) {
    const XString path = GetDBValue("file_path_full").GetText(2);
    if (global_file_exists(path)) {
        TakeFile(path);
        return;
    }
    ShowFolder(path);
    SelectListRow("file_list", 0, true);
}

void XFileDlg::OnNewFileName(DataCont value, bool) {
    const XString name = value.GetText(2);
    if (name.empty()) return;
    if (!IsBareFileName(name)) {
        ShowMessageBox(DataCont(0), global_get_text(1332), global_get_text(2612141930u),
                       [](int, DataCont, int) {}, true);
        return;
    }
    // The folder shown, also when going back left it without its separator;
    // the drive list is no folder to create in (the name alone would land
    // in the working folder).
    if (folder_.empty()) return;
    const XString folder = EndsWith(folder_, '/') ? folder_ : folder_ + "/";
    const XString path = folder + name;
    FileReadWrite file;
    if (file.CheckOrCreateFile(path, false)) return;
    if (!file.CheckOrCreateFile(path, true)) return;
    folder_ = folder;
    SetElementValue("file_path", DataCont(folder_));
    XString last, part;
    global_get_path_parts(folder_, last, part, 0);
    StoreLastPath(part);
    if (ClearElements(true)) ReloadData();
}
