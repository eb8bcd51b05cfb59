#include "online/server_endpoint.h"

#include <cstdlib>

#include "core/datacont.h"
#include "core/ini.h"
#include "core/strings.h"

namespace {

XString install_text(const char* key) {
    DataCont value;
    if (!global_get_ini_value("INSTALL", key, &value)) return XString();
    XString text = value.ConvertTo(DC_TEXT).GetPlainText();
    global_str_trim(text);
    return text;
}

uint16_t install_port(const char* key, uint16_t fallback) {
    const XString text = install_text(key);
    if (text.empty() || text.find_first_not_of("0123456789") != XString::npos || text.size() > 5)
        return fallback;
    const long port = std::strtol(text.c_str(), nullptr, 10);
    return port >= 1 && port <= 65535 ? static_cast<uint16_t>(port) : fallback;
}

}  // namespace

ServerEndpoint LoadServerEndpoint() {
    using namespace endpoint_key;
    ServerEndpoint e;
    e.host = install_text(kHost);
    e.upload_port = install_port(kUploadPort, ServerEndpoint::kUploadPort);
    e.query_port = install_port(kQueryPort, ServerEndpoint::kQueryPort);
    e.version_port = install_port(kVersionPort, ServerEndpoint::kVersionPort);
    e.position_port = install_port(kPositionPort, ServerEndpoint::kPositionPort);
    e.version_web_host = install_text(kWebHost);
    e.version_web_port = install_port(kWebPort, 80);
    e.version_web_path = install_text(kWebPath);
    e.download_page = install_text(kDownloadPage);
    e.ca_file = install_text(kCaFile);
    return e;
}
