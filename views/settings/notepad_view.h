// The notepad: a small text editor beside the simulator that loads and
// saves one text file at a time, remembers the last one, and keeps its
// font size, text colour, transparency and line wrapping.
#pragma once

#include <cstdint>

#include "ui/window.h"

namespace notepad {

// A file's bytes as the editor shows them: UTF-8, bytes that are not UTF-8
// (an older note) converted from Windows-1252, tabs as five blanks.
XString FileTextToEditor(const XString& bytes);
// The editor's text as the file's UTF-8, converted as a file read is.
XString EditorTextToFile(const XString& text);
// Equal but for line breaks ("\r", "\n").
bool SameText(const XString& a, const XString& b);

}  // namespace notepad

class XNotepadView : public XWindow {
public:
    explicit XNotepadView(WindowDesc rec);
    ~XNotepadView() override = default;

    void OnCreateWindow(Int_RECT area) override;
    void OnPreCreateWindow() override;
    bool OnDraw(Int_RECT area) override;
    void OnButtonClicked(XString name) override;
    void OnValueChanged(XString name, DataCont v) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    // Asks 400 when the editor differs from the saved text.
    bool OnQueryClose(bool& mayClose) override;
    void KillFocus() override {}
    void OnClose() override {}
    void OnElementsCreated() override {}
    void OnListDblClick(XString) override {}
    void OnMessageBoxRet(int answer, DataCont v, int msgId) override;
    // The file dialog's answer: the path, with the dialog's open mode.
    void OnModalWinRet(DataCont value, bool openMode) override;

    const XString& CurrentFile() const { return current_; }
    const XString& SavedText() const { return saved_; }

private:
    XString EditorText();
    // Reads the file into text; false when it does not open. cut tells
    // whether the file is longer than the editor takes.
    bool ReadFileText(const XString& path, XString& text, bool& cut);
    // Writes the editor's text as the whole file (created when missing),
    // through a file beside it renamed over it: a failed write keeps the old.
    bool WriteFileText(const XString& path);
    // Writes the file; a failure is told in a box and the text stays unsaved.
    bool SaveFile(const XString& path);
    void ShowFile(const XString& path);
    void OpenFileDialog(bool openMode);

    XString current_;
    XString saved_;
    // The file shown was cut at the line limit: it is never saved over.
    bool cut_ = false;
};
