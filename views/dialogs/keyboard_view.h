// The on-screen keyboard: key rows by language, caps and shift, every key
// press handed to the target element as a key event.
#pragma once

#include "views/dialogs/dialog_frame.h"

class XKeyboardView : public XDialogFrame {
public:
    // The memo form, with the keyboard offset of the press.
    XKeyboardView(XWindow* owner, Int_RECT area, uint32_t offset, ModalResultCallback cb,
                  XElement* target, bool notepad);
    // The edit form (offset 0).
    XKeyboardView(XWindow* owner, Int_RECT area, ModalResultCallback cb, XElement* target,
                  bool notepad);

    void KillFocus() override;
    void OnKeyUp(char key, int flags, char vkey, int extra = 0) override;
    void OnKeyDown(char key, int flags, char vkey, int extra = 0) override;
    void OnClose() override;
    void OnButtonClicked(XString name) override;
    bool OnDraw(Int_RECT client) override;
    void OnPreCreateWindow() override;
    void OnWindowClick(int x, int y) override;
    Int_RECT CalcDialogRect(Int_RECT area) override;

    // The texts of the four key rows for the current state.
    struct Rows {
        XString number, line1, line2, line3;
    };
    Rows KeyRows() const;
    void FillKeyRows();

    bool Caps() const { return caps_; }
    bool Shift() const { return shift_; }
    int KeyboardOffset() const { return offset_; }

private:
    void Type(char c);
    // The target while its window still holds it, else null.
    XElement* Target();
    bool KeepsOpenInVr() const;

    XElement* target_;
    bool caps_ = false;
    bool shift_ = false;
    bool notepad_;
    int offset_;
};
