// The notepad: its file, the notes kept intact across load and save, the
// questions before overwriting and closing, and its look settings.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/files.h"
#include "core/paths.h"
#include "platform/win/clipboard.h"
#include "settings_fixture.h"
#include "support/seams.h"
#include "ui/draw_functions.h"
#include "ui/text_render.h"
#include "ui/widgets/edit_memo.h"
#include "ui/widgets/memo_base.h"
#include "views/dialogs/dialog_types.h"
#include "views/dialogs/file_dialogs.h"
#include "views/settings/notepad_view.h"
#include "views/settings/support_window.h"
#include "support/file_size_limit.h"

namespace settingstest {
namespace {

namespace fs = std::filesystem;

// The window-table row of a utility window.
WindowDesc UtilityDesc(const char* name, int left, int width, int height) {
    WindowDesc r;
    r.name = name;
    r.left = left;
    r.top = height;
    r.width = width;
    r.height = height;
    return r;
}

class NotepadTest : public SettingsTest {
protected:
    void TearDown() override {
        if (np_ && testshell::IsListed(np_)) {
            np_->RequestClose(false);
            Frame();
        }
        SettingsTest::TearDown();
    }
    XNotepadView* Open() {
        RegisterDialogTypes();
        np_ = new XNotepadView(UtilityDesc("Notepad", 0, 555, 500));
        testshell::Open(np_);
        Frame();
        return np_;
    }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteBytes(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static DataCont Misc(const char* key) {
        DataCont v;
        global_get_ini_value("MISC", key, &v);
        return v;
    }
    static void SetMisc(const char* key, DataCont v) { global_set_ini_value("MISC", key, std::move(v)); }
    // The editor's text without the empty rows that fill its height.
    std::string Memo() {
        std::string t = np_->GetElementValue("memo").GetString();
        while (!t.empty() && (t.back() == '\r' || t.back() == '\n')) t.pop_back();
        return t;
    }
    MemoBase* Editor() { return dynamic_cast<MemoBase*>(np_->FindElement("memo")); }
    uint32_t AskedId() {
        auto* box = dynamic_cast<XMessageBox*>(np_->MessageBox());
        return box ? box->MsgId() : 0u;
    }
    void Reply(bool yes) {
        auto* box = dynamic_cast<XMessageBox*>(np_->MessageBox());
        ASSERT_NE(box, nullptr);
        box->OnButtonClicked(yes ? "ja" : "nein");
        Frame();
    }
    // The close icon's question: true when the window may close at once.
    bool CloseAsked() {
        bool mayClose = false;
        EXPECT_TRUE(np_->OnQueryClose(mayClose));
        return !mayClose;
    }
    // Picks a file in the open file dialog and takes it.
    void Pick(const std::string& path) {
        auto* dlg = dynamic_cast<XFileDlg*>(np_->ActiveDialog());
        ASSERT_NE(dlg, nullptr) << "a file is asked for";
        for (int i = 0; i < 20 && dlg->rows.empty(); ++i) Frame();
        for (size_t i = 0; i < dlg->rows.size(); ++i) {
            if (dlg->rows[i].cells[2].value.GetText(2) == path) {
                dlg->SelectRecord(static_cast<int32_t>(i), true);
                dlg->OnButtonClicked("ok");
                Frame();
                return;
            }
        }
        ADD_FAILURE() << "no row " << path;
    }
    std::string Temp() { return std::string(global_get_import_path()) + "temp.txt"; }

    XNotepadView* np_ = nullptr;
};

TEST_F(NotepadTest, FirstStartOpensTheScratchFileWithoutWritingTheKey) {
    for (bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "last file deleted" : "first start");
        if (deleted) {
            SetMisc("last_edit_file", DataCont(std::string(global_get_import_path()) + "gone.txt"));
            np_->RequestClose(false);
            Frame();
        }
        fs::remove(Temp());
        Open();
        EXPECT_EQ(Bytes(Temp()), " ");
        EXPECT_EQ(np_->CurrentFile(), Temp());
        EXPECT_EQ(Memo(), " ");
        EXPECT_FALSE(CloseAsked());
        if (deleted) EXPECT_EQ(Misc("last_edit_file").GetString(), std::string(global_get_import_path()) + "gone.txt");
        else EXPECT_EQ(Misc("last_edit_file").GetType(), DC_UNDEFINED);
    }
    EXPECT_DOUBLE_EQ(Misc("np_trans").AsDouble(), 0.95) << "the look defaults are written";
    EXPECT_EQ(settings_page::AsInt(Misc("np_color")), 1);
}

TEST_F(NotepadTest, NotesReadAndWriteBackIntact) {
    // UTF-8 (with a tab) and an older Windows-1252 note.
    const std::string utf8 = std::string(global_get_import_path()) + "note.txt";
    const std::string ansi = std::string(global_get_import_path()) + "old.txt";
    WriteBytes(utf8, "Gr\xC3\xBC\xC3\x9F" "e 5 \xE2\x82\xAC");
    WriteBytes(ansi, "M\xFCnchen\tEDDM \x80");
    SetMisc("last_edit_file", DataCont(utf8));
    Open();
    EXPECT_EQ(Memo(), "Gr\xC3\xBC\xC3\x9F" "e 5 \xE2\x82\xAC") << "shown as the file's UTF-8";

    np_->OnButtonClicked("save_file");
    EXPECT_EQ(AskedId(), 300u) << "the file exists";
    Reply(true);
    EXPECT_EQ(Bytes(utf8), "Gr\xC3\xBC\xC3\x9F" "e 5 \xE2\x82\xAC") << "written back as the same UTF-8";

    np_->OnModalWinRet(DataCont(ansi), true);
    EXPECT_EQ(Memo(), "M\xC3\xBCnchen     EDDM \xE2\x82\xAC") << "converted from Windows-1252";
    EXPECT_EQ(Misc("last_edit_file").GetString(), ansi);
    np_->OnButtonClicked("save_file");
    Reply(true);
    EXPECT_EQ(Bytes(ansi), "M\xC3\xBCnchen     EDDM \xE2\x82\xAC") << "saved as UTF-8 with the blanks";
}

// Text pasted from a name field and letters typed (as Windows-1252 bytes or
// as UTF-8 sequences), in any script, are saved as UTF-8 and open again as
// the same text.
TEST_F(NotepadTest, PastedAndTypedTextOfAnyScriptSavesAndOpensTheSame) {
    const std::string path = std::string(global_get_import_path()) + "trip.txt";
    WriteBytes(path, "Leg");
    SetMisc("last_edit_file", DataCont(path));
    Open();
    auto* memo = dynamic_cast<XEditMemo*>(np_->FindElement("memo"));
    ASSERT_NE(memo, nullptr);
    // Direction controls too: the note is the player's own text.
    const std::string pasted =
        " Z\xC3\xBCrich \xC5\x81\xC3\xB3" "d\xC5\xBA \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x9B\xAB \xE2\x80\xAE" "ab\xE2\x80\x8F";
    win::SetClipboardText(pasted);
    memo->caretRow = 0;
    memo->OnKeyDown('V', 4, 'V');
    for (char b : std::string(" \xFC\xC3\xBC")) memo->OnKeyDown(b, 8, 0);  // "ü" as one byte and as UTF-8
    const std::string text = "Leg" + pasted + " \xC3\xBC\xC3\xBC";
    EXPECT_EQ(Memo(), text);

    np_->OnButtonClicked("save_file");
    Reply(true);
    EXPECT_EQ(Bytes(path), text);
    np_->OnModalWinRet(DataCont(path), true);
    EXPECT_EQ(Memo(), text);
    EXPECT_FALSE(CloseAsked()) << "opened again, the note is unchanged";
    np_->OnButtonClicked("save_file");
    Reply(true);
    EXPECT_EQ(Bytes(path), text);
}

TEST_F(NotepadTest, QuestionsBeforeOverwritingAndClosing) {
    const std::string file = std::string(global_get_import_path()) + "a.txt";
    WriteBytes(file, "first");
    SetMisc("last_edit_file", DataCont(file));
    Open();
    np_->SetElementValue("memo", DataCont("second"));
    EXPECT_TRUE(CloseAsked());
    EXPECT_EQ(AskedId(), 400u);
    Reply(false);
    EXPECT_TRUE(testshell::IsListed(np_));

    SetMisc("last_edit_file", DataCont("elsewhere"));
    np_->OnButtonClicked("save_file");
    EXPECT_EQ(AskedId(), 300u);
    Reply(false);
    EXPECT_EQ(Bytes(file), "first");
    EXPECT_EQ(Misc("last_edit_file").GetString(), "elsewhere");
    np_->OnButtonClicked("save_file");
    Reply(true);
    EXPECT_EQ(Bytes(file), "second");
    EXPECT_EQ(Misc("last_edit_file").GetString(), file);
    EXPECT_FALSE(CloseAsked());

    // Only line breaks differ: no question.
    WriteBytes(file, "a\r\rb");
    np_->OnModalWinRet(DataCont(file), true);
    np_->SetElementValue("memo", DataCont("a\r\nb\n"));
    EXPECT_FALSE(CloseAsked());

    // A file that vanished is made anew with the text alone.
    fs::remove(file);
    np_->SetElementValue("memo", DataCont("third"));
    np_->OnButtonClicked("save_file");
    EXPECT_EQ(AskedId(), 0u);
    EXPECT_EQ(Bytes(file), "third");
    EXPECT_FALSE(CloseAsked());

    np_->SetElementValue("memo", DataCont("fourth"));
    EXPECT_TRUE(CloseAsked());
    Reply(true);
    simhost::advance_seconds(2.0);
    EXPECT_FALSE(testshell::IsListed(np_));
    EXPECT_EQ(Bytes(file), "third") << "closing saves nothing";
}

// A save the file refuses is told with its path and leaves the text unsaved
// (closing still asks); the same press writes it once the file can be
// written. A file chosen to save under that cannot be written is not taken on.
TEST_F(NotepadTest, AFailedSaveIsToldAndTheSamePressWritesLater) {
    const std::string file = std::string(global_get_import_path()) + "a.txt";
    WriteBytes(file, "first");
    SetMisc("last_edit_file", DataCont(file));
    Open();
    np_->SetElementValue("memo", DataCont("second"));
    const auto told = [&] {
        auto* box = dynamic_cast<XMessageBox*>(np_->MessageBox());
        if (!box) return std::string("<none>");
        const std::string text = box->Text();
        box->OnButtonClicked("ok");
        Frame();
        return text;
    };
    // A folder (not empty) now stands where the file was.
    fs::remove(file);
    fs::create_directories(file + "/keep");
    np_->OnButtonClicked("save_file");
    EXPECT_EQ(AskedId(), 300u);
    Reply(true);
    EXPECT_EQ(told(), T(static_cast<int>(2612270503u)) + file);
    EXPECT_TRUE(fs::is_directory(file + "/keep"));
    EXPECT_TRUE(CloseAsked()) << "the text is not saved";
    Reply(false);

    const std::string other = std::string(global_get_import_path()) + "folder.txt";
    fs::create_directories(other + "/keep");
    np_->OnModalWinRet(DataCont(other), false);
    EXPECT_EQ(told(), T(static_cast<int>(2612270503u)) + other);
    EXPECT_EQ(np_->CurrentFile(), file);
    EXPECT_EQ(Misc("last_edit_file").GetString(), file);

    fs::remove_all(file);
    np_->OnButtonClicked("save_file");
    EXPECT_EQ(told(), "<none>");
    EXPECT_EQ(Bytes(file), "second");
    EXPECT_FALSE(CloseAsked());
}

// A note picked in the open dialog that can no longer be read when it is
// opened (removed after the dialog saw it, or a link whose file went): a box
// names it, the note shown keeps its name and text, and a later Save writes
// that text where it came from.
TEST_F(NotepadTest, ANoteUnreadableWhenOpenedLeavesTheShownNoteAsItWas) {
    struct Case {
        const char* name;
        bool link;
    };
    const Case cases[] = {{"removed", false}, {"a link to a removed file", true}};
    const std::string file = std::string(global_get_import_path()) + "a.txt";
    WriteBytes(file, "first");
    SetMisc("last_edit_file", DataCont(file));
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        np_->SetElementValue("memo", DataCont(std::string("edited ") + c.name));
        const std::string gone = std::string(global_get_import_path()) + "gone.txt";
        const std::string target = std::string(global_get_import_path()) + "target.txt";
        if (c.link) {
            WriteBytes(target, "other");
            fs::create_symlink(target, gone);
            fs::remove(target);
        } else {
            WriteBytes(gone, "other");
            fs::remove(gone);
        }
        np_->OnModalWinRet(DataCont(gone), true);
        auto* box = dynamic_cast<XMessageBox*>(np_->MessageBox());
        ASSERT_NE(box, nullptr) << "the player is told";
        EXPECT_EQ(box->Text(), T(static_cast<int>(2612180401u)) + gone);
        box->OnButtonClicked("ok");
        Frame();
        EXPECT_EQ(np_->CurrentFile(), file);
        EXPECT_EQ(np_->GetElementValue("file_name").GetString(), global_shorten_path(file, 2));
        EXPECT_EQ(Memo(), std::string("edited ") + c.name);
        EXPECT_EQ(Misc("last_edit_file").GetString(), file);
        EXPECT_TRUE(CloseAsked()) << "the edited text is not saved yet";
        Reply(false);

        np_->OnButtonClicked("save_file");
        EXPECT_EQ(AskedId(), 300u);
        Reply(true);
        EXPECT_EQ(Bytes(file), std::string("edited ") + c.name);
        EXPECT_FALSE(fs::exists(gone));
        EXPECT_FALSE(CloseAsked());
        fs::remove(gone);
    }
}

using testsupport::FileSizeLimit;

// A save that fails part way keeps the old note whole, leaves nothing
// beside it and is told; the same press writes the text later.
TEST_F(NotepadTest, ASaveThatFailsPartWayKeepsTheOldNote) {
    const std::string file = std::string(global_get_import_path()) + "b.txt";
    WriteBytes(file, "the old note");
    SetMisc("last_edit_file", DataCont(file));
    Open();
    const std::string text(64, 'x');
    np_->SetElementValue("memo", DataCont(text));
    np_->OnButtonClicked("save_file");
    ASSERT_EQ(AskedId(), 300u);
    {
        FileSizeLimit limit(8);
        ASSERT_TRUE(limit.Set());
        Reply(true);
    }
    auto* box = dynamic_cast<XMessageBox*>(np_->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), T(static_cast<int>(2612270503u)) + file);
    box->OnButtonClicked("ok");
    Frame();
    EXPECT_EQ(Bytes(file), "the old note");
    EXPECT_FALSE(fs::exists(file + ".part"));
    EXPECT_TRUE(CloseAsked()) << "the text is not saved";
    Reply(false);

    np_->OnButtonClicked("save_file");
    Reply(true);
    EXPECT_EQ(np_->MessageBox(), nullptr);
    EXPECT_EQ(Bytes(file), text);
    EXPECT_FALSE(CloseAsked());
}

TEST_F(NotepadTest, ACutFileIsNeverSavedOver) {
    const std::string big = std::string(global_get_import_path()) + "big.txt";
    std::string lines;
    for (int i = 1; i <= 1500; ++i) lines += "line " + std::to_string(i) + "\n";
    WriteBytes(big, lines);
    SetMisc("last_edit_file", DataCont(big));
    Open();
    auto* notice = dynamic_cast<XMessageBox*>(np_->MessageBox());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Text(), T(2612151902u));
    notice->OnButtonClicked("ok");
    Frame();

    np_->OnButtonClicked("save_file");
    EXPECT_EQ(AskedId(), 0u) << "no question to save over it";
    Pick(big);
    EXPECT_EQ(Bytes(big), lines) << "the same file is refused";
    notice = dynamic_cast<XMessageBox*>(np_->MessageBox());
    ASSERT_NE(notice, nullptr);
    notice->OnButtonClicked("ok");
    Frame();

    const std::string copy = std::string(global_get_import_path()) + "copy.txt";
    WriteBytes(copy, "old copy");
    np_->OnButtonClicked("save_file");
    Pick(copy);
    EXPECT_EQ(Bytes(copy).substr(0, 14), "line 1\rline 2\r");
    EXPECT_EQ(np_->CurrentFile(), copy);
    EXPECT_EQ(Misc("last_edit_file").GetString(), copy);
    np_->OnButtonClicked("save_file");
    EXPECT_EQ(AskedId(), 300u) << "the copy is whole";
}

TEST_F(NotepadTest, LookSettingsApplyAndStoreAtOnce) {
    SetMisc("np_color", DataCont(9));
    SetMisc("np_trans", DataCont(0.5));
    Open();
    MemoBase* memo = Editor();
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->textColor.red + memo->textColor.green + memo->textColor.blue, 0) << "9 is black";
    EXPECT_DOUBLE_EQ(np_->transparency, 0.5);

    np_->OnValueChanged("text_color", DataCont(3));
    EXPECT_EQ(memo->textColor.red, 230);
    EXPECT_EQ(settings_page::AsInt(Misc("np_color")), 3);

    np_->OnValueChanged("transparency", DataCont(0.2));
    EXPECT_DOUBLE_EQ(Misc("np_trans").AsDouble(), 0.5) << "0.2 is ignored";
    EXPECT_DOUBLE_EQ(np_->transparency, 0.5);
    np_->OnValueChanged("transparency", DataCont(0.7));
    EXPECT_DOUBLE_EQ(Misc("np_trans").AsDouble(), 0.7);
    EXPECT_DOUBLE_EQ(np_->transparency, 0.7);
    EXPECT_DOUBLE_EQ(memo->alpha, 0.7);

    // Every size the list offers is taken, 11 to 24; others are not.
    std::vector<ComboRow> sizes;
    ASSERT_TRUE(np_->OnGetComboData(60, sizes));
    std::vector<uint32_t> offered;
    for (const ComboRow& r : sizes) {
        offered.push_back(static_cast<uint32_t>(r.value));
        np_->OnValueChanged("font_size", DataCont(r.value));
    }
    ASSERT_EQ(offered.size(), 11u);
    EXPECT_EQ(offered.front(), 11u);
    EXPECT_EQ(offered.back(), 24u);
    np_->OnValueChanged("font_size", DataCont(10));
    np_->OnValueChanged("font_size", DataCont(40));
    EXPECT_EQ(shell_.fontSizes, offered);

    np_->OnValueChanged("memo_auto_align", DataCont(true));
    EXPECT_TRUE(settings_page::AsFlag(Misc("memo_auto_align")));
}

// The wrap check button's caption stands left of its box, where a slider's
// own text would go: the transparency label sits on the slider's track.
TEST_F(NotepadTest, WrapCaptionAndTransparencyLabelStandClear) {
    struct Recorder : TextDrawPort {
        void OnTextQueued(const QueuedText& t) override { texts.push_back(t); }
        std::vector<QueuedText> texts;
    } recorder;
    Open();
    {
        ScopedSeam<TextDrawPort> seam(recorder);
        Frame();
    }
    // The rows' boxes of a drawn text (left, top, right, bottom).
    auto boxes = [&](const XString& text) {
        std::vector<Int_RECT> out;
        for (const QueuedText& t : recorder.texts) {
            if (t.text != text) continue;
            const TextBlock b = LayoutTextBlock(t.text, t.r, t.align, t.wrap, t.vcentre, t.slot, t.shorten, t.width);
            int top = b.top;
            for (const TextBlock::Row& row : b.rows) {
                out.emplace_back(row.x, top, row.x + row.width, top - b.lineHeight);
                top -= b.lineHeight;
            }
        }
        return out;
    };
    const std::vector<Int_RECT> wrap = boxes(global_get_text(1370));
    const std::vector<Int_RECT> transparency = boxes(global_get_text(1227));
    ASSERT_EQ(wrap.size(), 1u);
    ASSERT_EQ(transparency.size(), 1u);
    const Int_RECT& a = wrap[0];
    const Int_RECT& b = transparency[0];
    const bool apart = a.right <= b.left || b.right <= a.left || a.bottom >= b.top || b.bottom >= a.top;
    EXPECT_TRUE(apart) << "\"Wrap lines\" at " << a.left << ".." << a.right << ", \"Transparency\" at " << b.left
                       << ".." << b.right;
    const XElement* slider = np_->FindElement("transparency");
    ASSERT_NE(slider, nullptr);
    EXPECT_GE(b.left, slider->rect.left);
    EXPECT_LE(b.right, slider->rect.right);
}

}  // namespace
}  // namespace settingstest

namespace settingstest {
namespace {

class SupportWindowTest : public SettingsTest {};

TEST_F(SupportWindowTest, ShowsTheMovedDataFoldersAndTheContactSettings) {
    const std::string moved = Db().plugin() + "moved data";
    ASSERT_TRUE(global_set_ini_value("SETTINGS", "durar_data_path", DataCont(XString(moved))));
    ASSERT_TRUE(global_set_ini_value("INSTALL", "support_email", DataCont(XString("help@example.net"))));
    global_reset_all_path_caches();
    auto* w = new XSupportWindow(UtilityDesc("Support-Window", 550, 530, 450));
    testshell::Open(w);
    Frame();
    for (const auto& [field, sub] : std::vector<std::pair<const char*, std::string>>{
             {"path_db", "/database/"}, {"path_obj", "/objects/"}, {"path_msk", "/music/"}}) {
        const std::string shown = w->GetElementValue(field).GetString();
        EXPECT_EQ(shown.rfind(moved + "/", 0), 0u) << field << ": " << shown;
        EXPECT_TRUE(fs::is_directory(shown)) << shown;
        EXPECT_NE(shown.find(sub), std::string::npos) << shown;
    }
    EXPECT_EQ(w->GetElementValue("email").GetString(), "help@example.net");
    EXPECT_EQ(w->GetElementValue("homepage").GetString(), "https://zoltair.example.org/news");
    EXPECT_EQ(w->GetElementValue("facebook").GetString(), "https://zoltair.example.org/social");
    EXPECT_EQ(w->GetElementValue("forum").GetString(), "https://zoltair.example.org/forum/version-updates");
    EXPECT_EQ(w->GetElementValue("cpy_paste_info").GetString(), T(552));
    w->RequestClose(false);
    Frame();
    global_set_ini_value("SETTINGS", "durar_data_path", DataCont(XString("")));
    global_reset_all_path_caches();
}

}  // namespace
}  // namespace settingstest
