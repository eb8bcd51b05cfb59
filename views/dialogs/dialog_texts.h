// Small text helpers of the dialogs.
#pragma once

#include "core/xstring.h"

namespace dialogs {

// Replaces every occurrence of placeholder in text (nothing for an empty one).
void ReplaceAll(XString& text, const XString& placeholder, const XString& replacement);

// The addresses the notices open: settings of [INSTALL] with https
// defaults (product_page_url, donation_page_url), written back when missing.
XString ProductPageAddress();
XString DonationPageAddress();
// Opens an https address in the browser; any other address is not opened.
bool OpenWebLink(const XString& address);

}  // namespace dialogs
