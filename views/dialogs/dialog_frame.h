// The frame every small modal dialog shares: built from the frame record
// (950) of its layout table, W x H, centred once in its owner (or the
// top-aligned variant), an accent line under the title bar, one answer and
// the close.
#pragma once

#include <cstdint>

#include "core/errorlist.h"
#include "core/language.h"
#include "ui/subview.h"

class XDialogFrame : public XSubView {
public:
    enum class Placement { Centred, TopAligned };

    // table[0] is the frame record; its width and height are the dialog's
    // size. The callback is kept only when the dialog answers.
    XDialogFrame(ElementDesc* table, const SubElementDesc* sub, XWindow* owner, Int_RECT area,
                 ModalResultCallback cb, Placement placement = Placement::Centred);
    ~XDialogFrame() override;

    void OnCreateWindow(Int_RECT area) override;
    bool OnDraw(Int_RECT client) override;
    Int_RECT CalcDialogRect(Int_RECT area) override;

    int DialogWidth() const { return width_; }
    int DialogHeight() const { return height_; }
    // The window that opened the dialog (kept up to date by the toolkit
    // when that window goes first).
    XWindow* OwnerWindow() const { return parent; }

protected:
    // The set-up, run once by the class's constructor: size, first
    // placement, the frame's children (then OnElementsCreated), the title.
    void SetUp(const XString& titleText);
    // A size of the dialog's own in place of the frame record's (before SetUp).
    void SetDialogSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    // Hands the answer to the opener (when it gave a callback) and closes.
    void Answer(DataCont value, bool flag);
    void Close() { RequestClose(false); }
    // Drops the opener's callback (the dialogs that never answer).
    void DropCallback() { result_ = nullptr; }
    bool HasCallback() const { return static_cast<bool>(result_); }

    ElementDesc* table_;
    const SubElementDesc* sub_;
    Int_RECT ownerArea_;
    ModalResultCallback result_;

private:
    Placement placement_;
    int width_;
    int height_;
};

namespace dialogs {

// A handler the toolkit calls: an ErrorList was logged when made; anything
// else is logged with the site's code and name. The handler returns normally:
// true when f did, false after a failure (for the caller to tell).
template <class F>
bool Handler(uint32_t code, const char* name, F&& f) {
    try {
        f();
        return true;
    } catch (ErrorList&) {
    } catch (...) {
        ErrorList logged(code, global_get_text(1) + name);
    }
    return false;
}

}  // namespace dialogs
