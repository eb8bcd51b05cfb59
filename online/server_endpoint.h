// Where the game server lives: one record filled from the [INSTALL] keys of
// zoltair.ini. An empty host means no server: nothing connects.
#pragma once

#include <cstdint>

#include "core/xstring.h"

struct ServerEndpoint {
    // Standard ports; the [INSTALL] keys may move each one.
    static constexpr uint16_t kUploadPort = 60013;
    static constexpr uint16_t kQueryPort = 60014;
    static constexpr uint16_t kVersionPort = 60012;
    static constexpr uint16_t kPositionPort = 60015;

    XString host;                            // server_host
    uint16_t upload_port = kUploadPort;      // server_upload_port (TCP)
    uint16_t query_port = kQueryPort;        // server_query_port (TCP)
    uint16_t version_port = kVersionPort;    // server_version_port (UDP)
    uint16_t position_port = kPositionPort;  // server_position_port (UDP)
    XString version_web_host;                // version_web_host
    uint16_t version_web_port = 80;          // version_web_port
    XString version_web_path;                // version_web_path
    XString download_page;                   // download_page_url
    // PEM file of the authority that signs the server's certificate
    // (server_ca_file); empty: the system's store.
    XString ca_file;

    bool HasServer() const { return !host.empty(); }
    // The configured port of a job's standard TCP port.
    uint16_t TcpPort(uint16_t standard) const { return standard == kQueryPort ? query_port : upload_port; }
};

// Reads the record from [INSTALL]; a missing or unusable port keeps its
// standard value.
ServerEndpoint LoadServerEndpoint();
// The [INSTALL] key names, for whoever writes them (tests, the demo).
namespace endpoint_key {
inline constexpr const char* kHost = "server_host";
inline constexpr const char* kUploadPort = "server_upload_port";
inline constexpr const char* kQueryPort = "server_query_port";
inline constexpr const char* kVersionPort = "server_version_port";
inline constexpr const char* kPositionPort = "server_position_port";
inline constexpr const char* kWebHost = "version_web_host";
inline constexpr const char* kWebPort = "version_web_port";
inline constexpr const char* kWebPath = "version_web_path";
inline constexpr const char* kDownloadPage = "download_page_url";
inline constexpr const char* kCaFile = "server_ca_file";
}  // namespace endpoint_key
