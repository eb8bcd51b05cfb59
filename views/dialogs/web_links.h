// The web addresses of the notice windows and their opening: only an address
// that begins with "https://" is handed to the system's opener.
#pragma once

#include "core/seam.h"
#include "core/xstring.h"

// The opener of web addresses; the default body starts the system's opener.
// Tests install a stand-in with ScopedSeam<WebLinkOpener>.
class WebLinkOpener {
public:
    virtual ~WebLinkOpener() = default;
    // Hands the address to the system's web browser.
    virtual bool Open(const XString& address);
};

// [INSTALL] forum_link: the forum topic on version updates.
XString ForumLink();
// [INSTALL] donation_page_url: the donation page.
XString DonationLink();
// [INSTALL] support_email: the support e-mail address.
XString SupportEmail();
// [INSTALL] social_media_url: the product's social-media page.
XString SocialMediaLink();
// Opens the address when it begins with "https://"; false otherwise.
bool OpenWebLink(const XString& address);
