// Small text helpers of the dialogs.
#pragma once

#include "core/xstring.h"

namespace dialogs {

// Replaces every occurrence of placeholder in text (nothing for an empty one).
void ReplaceAll(XString& text, const XString& placeholder, const XString& replacement);

// The product page the new-version notice opens: [INSTALL] product_page_url
// with an https default, written back when missing (the other addresses are
// in web_links.h).
XString ProductPageAddress();

}  // namespace dialogs
