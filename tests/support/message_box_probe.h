#pragma once
// The open message box of a window as a test reads and answers it.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "ui/message_box.h"
#include "ui/window.h"

namespace box_probe {

// The box's id (0 without a box), title and text.
struct Shown {
    uint32_t id = 0;
    std::string title;
    std::string text;
};

inline Shown Asked(XWindow* w) {
    auto* box = dynamic_cast<XMessageBox*>(w->MessageBox());
    if (!box) return {};
    return {box->MsgId(), box->Title(), box->Text()};
}

// Presses yes or no (a notice's OK answers as yes); fails without a box.
inline void Press(XWindow* w, bool yes) {
    auto* box = dynamic_cast<XMessageBox*>(w->MessageBox());
    ASSERT_NE(box, nullptr);
    box->OnButtonClicked(yes ? "ja" : "nein");
}

}  // namespace box_probe
