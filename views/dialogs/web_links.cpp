#include "views/dialogs/web_links.h"

#include "core/datacont.h"
#include "core/ini.h"
#include "platform/win/shell_open.h"

namespace {

constexpr const char* kForumDefault = "https://zoltair.example.org/forum/version-updates";
constexpr const char* kDonationDefault = "https://zoltair.example.org/support";
constexpr const char* kSupportEmailDefault = "support@zoltair.example.org";
constexpr const char* kSocialMediaDefault = "https://zoltair.example.org/social";

XString InstallLink(const char* key, const char* fallback) {
    DataCont value;
    if (!global_get_ini_value("INSTALL", key, &value)) return fallback;
    XString text = value.ConvertTo(DC_TEXT).GetPlainText();
    return text.empty() ? XString(fallback) : text;
}

}  // namespace

bool WebLinkOpener::Open(const XString& address) { return win::OpenWebAddress(address); }

XString ForumLink() { return InstallLink("forum_link", kForumDefault); }

XString DonationLink() { return InstallLink("donation_page_url", kDonationDefault); }

XString SupportEmail() { return InstallLink("support_email", kSupportEmailDefault); }

XString SocialMediaLink() { return InstallLink("social_media_url", kSocialMediaDefault); }

bool OpenWebLink(const XString& address) {
    if (address.rfind("https://", 0) != 0) return false;
    return Seam<WebLinkOpener>::Get().Open(address);
}
