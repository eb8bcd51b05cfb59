#include "online/tcp_server_com.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/account_scope.h"
#include "core/datacont.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/strings.h"
#include "core/worker_thread.h"
#include "game/accounts_db_maintenance.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "online/installation_identity.h"
#include "online/server_endpoint.h"
#include "online/tls_stream.h"

namespace {

std::atomic<int> g_receive_wait_ms{5000};
std::atomic<int> g_job_deadline_ms{120000};

// A reply is given up as silent when no byte of it came for three receive
// waits.
int silence_ms() { return 3 * g_receive_wait_ms.load(); }

// The Windows time-out code the protocol names: ETIMEDOUT here.
bool is_timeout(int error) { return error == ETIMEDOUT; }

// Fields at "|"; a text without "|" is one field.
std::vector<XString> fields_of(const XString& text) {
    std::vector<XString> out;
    size_t at = 0;
    for (;;) {
        const size_t bar = text.find('|', at);
        out.push_back(text.substr(at, bar == XString::npos ? XString::npos : bar - at));
        if (bar == XString::npos) break;
        at = bar + 1;
    }
    return out;
}

// An image size: decimal digits (a leading "-" reads as no image, the end
// of the list). 0 read, 1 not a number, 2 over the limit. A size that is not
// a number fails the job: read as 0 it would end the list as a success and
// hand on an empty or short set of images.
int read_image_size(XString text, int64_t& size) {
    global_str_trim(text);
    size = 0;
    if (!text.empty() && text[0] == '-' && text.size() > 1 &&
        text.find_first_not_of("0123456789", 1) == XString::npos)
        return 0;
    if (text.empty() || text.find_first_not_of("0123456789") != XString::npos) return 1;
    if (text.size() > 12) return 2;
    size = std::stoll(text);
    return size <= TCPServerCom::kMaxImageBytes ? 0 : 2;
}

// A SIGPIPE of a write to a closed socket must not end the process.
struct SigPipeBlock {
    SigPipeBlock() {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~SigPipeBlock() {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGPIPE);
        const timespec zero{0, 0};
        while (sigtimedwait(&set, nullptr, &zero) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    sigset_t old_;
};

// Raised on the job thread: the event-log ErrorList with the job's code.
[[noreturn]] void fail(uint32_t code, const XString& text) {
    throw ErrorList(code, text, ErrorList::ToEventLog);
}

}  // namespace

TCPServerCom::TCPServerCom(uint8_t flag, uint32_t jobCode, uint16_t port)
    : flag_(flag), job_code_(jobCode), port_(port) {
    G_WRAPPER::SetServerComState(0, 1, job_code_);
}

TCPServerCom::~TCPServerCom() { StopAndJoin(); }

void TCPServerCom::StopAndJoin() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

float TCPServerCom::Poll() {
    if (done_) {
        if (thread_.joinable()) thread_.join();
        running_ = false;
        return 0.0f;
    }
    if (!running_) {
        {
            std::lock_guard<std::mutex> lock(reply_mutex_);
            reply_.clear();
        }
        running_ = true;
        thread_ = StartWorkerThread(ClientListener, this, job_code_);
    }
    return job_code_ == 2 ? 0.25f : 1.0f;
}

void TCPServerCom::GetSendData(XString&, int32_t&, int32_t&) {}
bool TCPServerCom::ReadData(std::vector<XString>&) { return false; }
void TCPServerCom::GetImageData(ServerDataBlock&, XString&) {}
void TCPServerCom::SaveImageData(std::vector<ServerDataBlock>&) {}
void TCPServerCom::SaveImage(ServerDataBlock&) {}

void TCPServerCom::AddPacket(XString& out, const XString& payload, uint32_t number) {
    out += payload;
    out += "[" + std::to_string(number) + "PCK]";
}

XString TCPServerCom::SplitHeader(size_t streamLength) {
    char field[32];
    std::snprintf(field, sizeof field, "%08zu", streamLength + kHeaderBytes);
    return XString(field) + "[SPCK]";
}

std::vector<ServerDataBlock> TCPServerCom::SplitPackets(const XString& stream) {
    std::vector<ServerDataBlock> chunks;
    const size_t firstRoom = kChunkBytes - kHeaderBytes;
    size_t at = 0;
    uint32_t index = 1;
    do {
        ServerDataBlock block;
        block.index = index++;
        if (at == 0) {
            block.text = SplitHeader(stream.size()) + stream.substr(0, firstRoom);
            at = std::min(stream.size(), firstRoom);
        } else {
            block.text = stream.substr(at, firstRoom);
            at += block.text.size();
        }
        block.length = static_cast<int64_t>(block.text.size());
        chunks.push_back(std::move(block));
    } while (at < stream.size());
    return chunks;
}

XString TCPServerCom::CommandWord(uint32_t jobCode) {
    switch (jobCode) {
        case 2:
            return "CCKDATA";
        case 100:
            return "SETDAT";
        case 101:
            return "GETDAT";
        case 102:
            return "FSETDAT";
        case 103:
            return "SNDIMG";
        case 104:
            return "GETIMG";
        case 107:
            return "GETAIMG";
        default:
            return XString();
    }
}

XString TCPServerCom::GetReply() const {
    std::lock_guard<std::mutex> lock(reply_mutex_);
    return reply_;
}

void TCPServerCom::SetStatus(uint32_t value) {
    status_ = value;
    G_WRAPPER::SetServerComState(0, value, job_code_);
}

void TCPServerCom::SetReceiveWaitMs(int ms) { g_receive_wait_ms = ms > 0 ? ms : 5000; }
int TCPServerCom::GetReceiveWaitMs() { return g_receive_wait_ms.load(); }
void TCPServerCom::SetJobDeadlineMs(int ms) { g_job_deadline_ms = ms > 0 ? ms : 120000; }
int TCPServerCom::GetJobDeadlineMs() { return g_job_deadline_ms.load(); }

void TCPServerCom::EndWith(uint32_t status, const XString& line) {
    {
        std::lock_guard<std::mutex> lock(reply_mutex_);
        reply_ = line;
    }
    event_log_write("Sync-Msg: ... " + line);
    status_ = status;
    G_WRAPPER::SetServerComState(666, status, job_code_);
}

uint32_t TCPServerCom::ReceiveFault(int result, int error) const {
    switch (static_cast<TlsStream::Recv>(result)) {
        case TlsStream::Recv::Timeout:
            return kStatusSilent;
        case TlsStream::Recv::Stopped:
            return error == ETIMEDOUT ? kStatusTooSlow : 0;
        default:
            return kStatusCut;
    }
}

void TCPServerCom::SetProgress(uint32_t current, uint32_t maximum) {
    G_WRAPPER::SetServerComProgress(current, maximum);
}

bool TCPServerCom::ParseReply(XString statusLine) {
    {
        std::lock_guard<std::mutex> lock(reply_mutex_);
        reply_ = statusLine;
    }
    StringCutter cutter;
    XString code, sub;
    if (cutter.Cut(statusLine, "|") >= 2) {
        code = cutter.GetPart(0);
        sub = cutter.GetPart(1);
        global_str_trim(code);
        global_str_trim(sub);
    }
    event_log_write("Sync-Msg: ... " + global_printable_text(code, 64) + " - " + global_printable_text(sub, 64));
    if (code != "OK" && code != "ERR") {
        // No status line, or none the protocol knows: an invalid answer,
        // not a busy server.
        status_ = kStatusInvalid;
        G_WRAPPER::SetServerComState(666, kStatusInvalid, job_code_);
        return false;
    }
    if (sub == "ERR") code = "ERR";
    if (code == "OK") {
        uint32_t value = 0;
        if (job_code_ == 2)
            value = sub == "HASDAT" ? 1 : sub == "NODAT" ? 0 : 666;
        else if (job_code_ == 100 || job_code_ == 102)
            value = 1;
        status_ = 3;
        G_WRAPPER::SetServerComState(value, 3, job_code_);
        return true;
    }
    static const struct {
        const char* sub;
        uint32_t status;
    } kSubCodes[] = {{"ERR", 4},         {"SRVERR", 4},   {"KEYNOTFOUND", 5}, {"NOCONNECTION", 6},
                     {"FUNCMISSING", 7}, {"DATMISS", 8},  {"HASHMISS", 9},    {"PCKERR", 10},
                     {"DATMM", 11},      {"USRMISS", 12}, {"MCMISS", 14},     {"NODATA", 15}};
    uint32_t status = 200;
    for (const auto& entry : kSubCodes)
        if (sub == entry.sub) status = entry.status;
    status_ = status;
    G_WRAPPER::SetServerComState(status == 11 ? static_cast<uint32_t>(-1) : 666, status, job_code_);
    return false;
}

bool TCPServerCom::CheckReply(const std::vector<XString>& pieces, int32_t expectedCount) {
    int64_t total = 0;
    for (const XString& p : pieces) total += static_cast<int64_t>(p.size());
    XString head;
    for (size_t i = 0; i < pieces.size() && head.size() <= 8; ++i) head += pieces[i];
    XString tail;
    for (size_t i = pieces.size(); i > 0 && tail.size() <= 40; --i) tail = pieces[i - 1] + tail;

    int64_t declared = 0;
    if (head.rfind("[[ND]]", 0) != 0) {
        declared = DataCont(head.substr(0, 8)).ConvertTo(DC_INT).GetInt();
        total -= 9;
    }
    XString line;
    const size_t mark = tail.find("[[ND]]");
    if (mark == XString::npos) {
        line = "ERR|DATMISS";
    } else {
        const XString trailer = tail.substr(mark);
        line = trailer.substr(6);
        if (total - static_cast<int64_t>(trailer.size()) != declared) line = "ERR|DATMISS";
    }
    // A save, upload or logo upload is done only when the reply is its own
    // confirmation: no payload (rows answer another request), the record
    // count for the company data, the bytes asked for and sent for a logo.
    const bool confirms = job_code_ == 100 || job_code_ == 102 || job_code_ == 103;
    bool unconfirmed = false;
    if (confirms && line != "ERR|DATMISS") {
        const std::vector<XString> f = fields_of(line);
        XString code = f[0];
        global_str_trim(code);
        if (code == "OK" && (f.size() < 2 || f[1] != "ERR")) {
            const bool empty = head.rfind("[[ND]]", 0) == 0 ||
                               (declared == 0 && head.size() > 8 && head[8] == '|' &&
                                head.find_first_not_of("0123456789") == 8);
            if (!empty || f.size() < 2 || f[1] != "OK") unconfirmed = true;
            else if (job_code_ == 103) unconfirmed = !upload_sent_ || f.size() != 2;
            else if (f.size() != 3 || f[2].empty() || f[2].find_first_not_of("0123456789") != XString::npos)
                unconfirmed = true;
        }
    }
    if (unconfirmed) {
        error_log_write(error_code::kServerUnconfirmed,
                        "The server's answer does not confirm what was stored: " +
                            global_printable_text(line, 64));
        EndWith(kStatusUnconfirmed, "ERR|UNCONFIRMED");
        return false;
    }
    if (expectedCount != 0 && line != "ERR|DATMISS") {
        StringCutter cutter;
        cutter.Cut(line, "|");
        const XString count = cutter.GetPart(2);
        if (!count.empty()) {
            if (DataCont(count).ConvertTo(DC_INT).GetInt() == expectedCount)
                line = cutter.GetPart(0) + "|" + cutter.GetPart(1);
            else
                line = "ERR|DATMISS";
        }
    }
    return ParseReply(line);
}

void TCPServerCom::ReportNetError(XString& out, int socketError, int startupResult) {
    out.clear();
    if (socketError != 0) {
        const XString message = std::strerror(socketError);
        if (!message.empty()) {
            error_log_write(2111061301u, "WSA Network Error: " + message);
            // The jobs run over TCP: the hint names the port and host tried.
            error_log_write(2111061302u, "Check if TCP port " + std::to_string(net_port_) + " of " + net_host_ +
                                             " is open.");
            out = message;
            return;
        }
    } else {
        error_log_write(2111061303u, XString("Network Error: ") + "No answer from server.");
    }
    // There is no socket start-up here: its result is always 0.
    if (startupResult != 0) error_log_write(2111061304u, XString("WSA Network Error: "));
}

bool TCPServerCom::AccountChangedSinceStart() const {
    return AccountChangeCount() != job_account_changes_.load() ||
           static_cast<uint32_t>(G_WRAPPER::GetActAccountCached()) != job_account_.load();
}

void TCPServerCom::ClientListener(TCPServerCom* job, uint32_t) { job->Run(); }

void TCPServerCom::Run() {
    SigPipeBlock noSigPipe;
    std::vector<XString> pieces;
    std::vector<ServerDataBlock> images;
    ServerDataBlock image;
    ServerDataBlock upload;
    int32_t expectedCount = 0;
    TlsStream tls;
    try {
        event_log_write("Ask Server for Version ... ");
        const ServerEndpoint endpoint = LoadServerEndpoint();
        net_host_ = endpoint.host;
        net_port_ = endpoint.TcpPort(port_);
        tls.SetLimits(&stop_, TlsStream::Clock::now() + std::chrono::milliseconds(GetJobDeadlineMs()));
        const std::optional<InstallationIdentity> identity = ReadInstallationIdentity();
        // The company and the count of changes then (after the company: its
        // first load may count as a change); a change to another company
        // between the two shows in the company itself.
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
        job_account_changes_ = AccountChangeCount();
        job_account_ = account;
        SetProgress(1, 8);
        SetStatus(18);
        if (!identity) {
            error_log_write(2209151530u, XString("Error: ") + "Hash-Key not found!");
            // Told as such, with what the player can do, not as a failed download.
            EndWith(kStatusNoIdentity, "ERR|NOIDENTITY");
            done_ = true;
            return;
        }
        const XString command = CommandWord(job_code_);
        if (job_code_ == 2) G_WRAPPER::SetStatusText("Check for server data");
        if (command.empty()) {
            error_log_write(2209141404u, XString("No Ident: ") + "Credentials missing.");
            SetStatus(666);
            ParseReply("ERR|NOCONNECTION");
            done_ = true;
            return;
        }
        if (stop_) {
            done_ = true;
            return;
        }

        SetProgress(2, 6);
        XString packets;
        int32_t packetNumber = 1;
        switch (job_code_) {
            case 2:
                AddPacket(packets, "CCKDATA", 2);
                break;
            case 100:
            case 101:
            case 102:
                GetSendData(packets, packetNumber, expectedCount);
                break;
            case 103: {
                XString description;
                GetImageData(upload, description);
                // A logo that could not be read has ended the job as failed.
                if (done_) return;
                if (upload.buffers.empty()) {
                    ParseReply("OK|OK");
                    done_ = true;
                    return;
                }
                AddPacket(packets, description, 2);
                break;
            }
            case 104:
                AddPacket(packets, "GETIMG", 2);
                break;
            case 107:
                AddPacket(packets, "GETAIMG", 2);
                break;
        }
        // A derived job that refused its own request has said why.
        if (done_) return;
        if (packets.empty()) {
            error_log_write(2210141056u, XString("No Data: ") + "There is no data to send.");
            SetStatus(666);
            ParseReply("ERR|NODATA");
            done_ = true;
            return;
        }
        AddPacket(packets,
                  command + "|" + std::to_string(identity->user_id) + "|" + std::to_string(identity->key) +
                      "|" + std::to_string(account),
                  1);
        if (packets.size() + kHeaderBytes >= kMaxRequestBytes) {
            error_log_write(
                error_code::kServerRequestTooLarge,
                "Request of " + std::to_string(packets.size() + kHeaderBytes) + " bytes not sent.");
            SetStatus(666);
            done_ = true;
            return;
        }
        std::vector<ServerDataBlock> chunks = SplitPackets(packets);
        packets.clear();
        SetProgress(3, 6);
        SetStatus(19);

        int error = 0;
        XString reason;
        const bool connected =
            endpoint.HasServer() && tls.Connect(endpoint.host, endpoint.TcpPort(port_), endpoint.ca_file,
                                                3 * GetReceiveWaitMs(), error, reason);
        if (!connected) {
            if (stop_) {
                done_ = true;
                return;
            }
            if (tls.NoSocket()) {
                // A local failure, like a missing identity: nothing was asked of the server.
                XString text;
                ReportNetError(text, error, 0);
                SetStatus(666);
                done_ = true;
                return;
            }
            if (!endpoint.HasServer()) reason = "No game server is set.";
            error_log_write(error_code::kServerConnectFailed, "Server connection failed: " + reason);
            SetStatus(13);
            // A server that took the connection and then kept silent in the handshake did
            // not answer; a name not found in time or an address that takes no connection
            // is no connection. Either ends here, sending nothing.
            const TlsStream::Stage stage = endpoint.HasServer() ? tls.ReachedStage() : TlsStream::Stage::LookUp;
            if (stage == TlsStream::Stage::Handshake && error == ETIMEDOUT)
                fault_ = kStatusSilent;
            else
                ParseReply("ERR|NOCONNECTION");
            // A failed look-up is no socket error: the line above names it.
            XString text;
            if (stage != TlsStream::Stage::LookUp && (error != 0 || reason.empty())) ReportNetError(text, error, 0);
            fail(2209161135u, text.empty() ? reason : text);
        }

        SetProgress(4, 6);
        SetStatus(20);
        for (const ServerDataBlock& chunk : chunks) {
            if (stop_) break;
            if (chunk.text.size() > kChunkBytes) fail(2209251755u, "ERROR: Buffer too small: ");
            if (!tls.Send(chunk.text.data(), chunk.text.size(), error)) {
                if (stop_) break;
                XString text;
                ReportNetError(text, 0, 0);
                // The entry names the socket's error: an empty line would name nothing.
                ErrorList logged(2209161135u, "Request not sent: " + XString(std::strerror(error)),
                                 ErrorList::ToEventLog);
                fault_ = is_timeout(error) ? kStatusSilent : kStatusCut;
                break;
            }
        }
        request_sent_ = fault_ == 0 && !stop_;
        chunks.clear();
        if (fault_ == 0 && !stop_) {
            SetProgress(5, 6);
            SetStatus(2);
            Receive(tls, pieces, images, image, upload);
        }
        if (stop_) {
            tls.Close();
            done_ = true;
            return;
        }
    } catch (const ErrorList&) {
        const XString reply = GetReply();
        if (fault_ == 0 && !refused_) ParseReply(reply.empty() ? XString("ERR|UNKNOWN") : reply);
    } catch (...) {
        ErrorList logged(2006161129u, global_get_text(1) + "ClientListener(...)", ErrorList::ToEventLog);
        const XString reply = GetReply();
        if (fault_ == 0 && !refused_) ParseReply(reply.empty() ? XString("ERR|UNKNOWN") : reply);
    }
    int error = 0;
    if (tls.IsOpen() && !tls.ShutdownSend(error)) {
        XString text;
        ReportNetError(text, error, 0);
    }
    tls.Close();
    Finish(pieces, images, image, upload, expectedCount);
}

void TCPServerCom::Finish(std::vector<XString>& pieces, std::vector<ServerDataBlock>& images,
                          ServerDataBlock& image, ServerDataBlock& upload, int32_t expectedCount) {
    try {
        SetProgress(6, 8);
        if (refused_ || fault_ != 0) {
            // Nothing of a reply that did not end as the protocol ends it is kept.
            const bool answered = !pieces.empty() || upload_sent_;
            pieces.clear();
            images.clear();
            image = ServerDataBlock();
            uint32_t status = refused_ ? kStatusOverLimit : fault_;
            // An upload that went out whole may be stored whatever became of its answer:
            // never "nothing was stored", nor "no answer" once its answer began.
            const bool sentWhole = job_code_ == 103 ? upload_sent_ : (job_code_ == 100 || job_code_ == 102) && request_sent_;
            if (sentWhole && (status == kStatusCut || status == kStatusTooSlow || status == kStatusOverLimit ||
                              (status == kStatusSilent && answered)))
                status = kStatusStoreUnknown;
            EndWith(status, status == kStatusStoreUnknown ? "ERR|STOREUNKNOWN"
                            : status == kStatusOverLimit ? "ERR|OVERLIMIT"
                            : status == kStatusSilent  ? "ERR|NOANSWER"
                            : status == kStatusTooSlow ? "ERR|TOOSLOW"
                            : status == kStatusCut     ? "ERR|CUT"
                                                       : "ERR|DATMISS");
        } else if (pieces.empty()) {
            // A connection that ended without an answer: the job failed,
            // whichever step it had reached (a failure has its status already).
            const uint32_t step = status_;
            if (step == 1 || step == 2 || (step >= 18 && step <= 22)) EndWith(kStatusCut, "ERR|CUT");
        } else if (!CheckReply(pieces, expectedCount)) {
        } else {
            SetProgress(7, 8);
            switch (job_code_) {
                case 100:
                case 102:
                    SetLastSync();
                    break;
                case 101:
                    ReadData(pieces);
                    break;
                case 104:
                    SaveImage(image);
                    break;
                case 107:
                    SaveImageData(images);
                    break;
                default:
                    break;
            }
        }
    } catch (const ErrorList&) {
    } catch (...) {
        ErrorList logged(2006161129u, global_get_text(1) + "ClientListener(...)", ErrorList::ToEventLog);
    }
    SetProgress(8, 8);
    image.buffers.clear();
    upload.buffers.clear();
    done_ = true;
}

uint32_t TCPServerCom::ReadImageBytes(TlsStream& tls, ServerDataBlock& image) {
    std::unique_ptr<char[]> buffer(new char[kChunkBytes]);
    int64_t got = 0;
    while (got < image.length) {
        if (stop_) return 0;
        size_t n = 0;
        int error = 0;
        const size_t room = static_cast<size_t>(std::min<int64_t>(kChunkBytes, image.length - got));
        const TlsStream::Recv r = tls.Receive(buffer.get(), room, silence_ms(), n, error);
        if (r != TlsStream::Recv::Data) {
            XString text;
            if (r == TlsStream::Recv::Error) ReportNetError(text, error, 0);
            const uint32_t fault = ReceiveFault(static_cast<int>(r), error);
            if (fault != 0)
                ErrorList logged(2209161135u,
                                 "Image not received whole: " + std::to_string(got) + " of " +
                                     std::to_string(image.length) + " bytes.",
                                 ErrorList::ToEventLog);
            return fault;
        }
        ServerBuffer block;
        block.data.reset(new char[n]);
        std::memcpy(block.data.get(), buffer.get(), n);
        block.length = static_cast<int64_t>(n);
        image.buffers.push_back(std::move(block));
        got += static_cast<int64_t>(n);
    }
    return 0;
}

void TCPServerCom::Receive(TlsStream& tls, std::vector<XString>& pieces, std::vector<ServerDataBlock>& images,
                           ServerDataBlock& image, ServerDataBlock& upload) {
    std::unique_ptr<char[]> buffer(new char[kChunkBytes]);
    int64_t total = 0;  // every byte of the reply, image bytes included
    bool answered = false;  // SNDIMG: the server's first answer has come
    const bool images_job = job_code_ == 104 || job_code_ == 107;
    for (;;) {
        if (stop_) return;
        size_t n = 0;
        int error = 0;
        // A time-out is a whole silence: no byte came for all of it.
        const TlsStream::Recv r = tls.Receive(buffer.get(), kChunkBytes, silence_ms(), n, error);
        if (r == TlsStream::Recv::Closed && !images_job) return;  // the frame check judges the reply
        if (r != TlsStream::Recv::Data) {
            if (r == TlsStream::Recv::Error) {
                XString text;
                ReportNetError(text, error, 0);
            }
            // A frame's status line ends only with close_notify: a cut
            // connection leaves it unknown.
            fault_ = r == TlsStream::Recv::Closed ? kStatusCut : ReceiveFault(static_cast<int>(r), error);
            return;
        }
        XString chunk(buffer.get(), n);
        total += static_cast<int64_t>(n);

        if (images_job) {
            const std::vector<XString> f = fields_of(chunk);
            if (f[0] == "ERR") fail(2210142354u, "Error");
            if (f.size() < 2 || f[1] != "[#IMG]") {
                error_log_write(2210142335u, "Image ident missing!");
                fault_ = kStatusInvalid;
                return;
            }
            int64_t size = 0;
            const int read = read_image_size(f[0], size);
            if (read == 1) {
                error_log_write(error_code::kServerImageRefused, "Image size refused: " + global_printable_text(f[0], 20));
                fault_ = kStatusInvalid;
                return;
            }
            // Over a limit: refused before any byte of it is taken.
            if (read == 2 || total + size > kMaxReplyBytes) {
                refused_ = true;
                error_log_write(error_code::kServerImageOverLimit,
                                "Image size refused: " + global_printable_text(f[0], 20));
                return;
            }
            if (size <= 0) {
                // The end of the list: only now is the reply complete.
                pieces.assign(1, "[[ND]]OK|OK");
                return;
            }
            if (job_code_ == 107 && images.size() >= kMaxImages) {
                refused_ = true;
                error_log_write(error_code::kServerImageCountRefused, "More than 10000 images: the job stops.");
                return;
            }
            ServerDataBlock next;
            next.length = size;
            next.text = f.size() > 2 ? f[2] : XString();
            SetStatus(22);
            int sendError = 0;
            // A send that fails leaves the connection broken: the job ends
            // here instead of reading on.
            if (!tls.Send("[#GO]", 5, sendError)) {
                if (!stop_) fault_ = is_timeout(sendError) ? kStatusSilent : kStatusCut;
                return;
            }
            if (const uint32_t failed = ReadImageBytes(tls, next)) {
                fault_ = failed;
                return;
            }
            if (stop_) return;
            total += size;
            if (job_code_ == 104) {
                image = std::move(next);
                pieces.assign(1, "[[ND]]OK|OK");
                return;
            }
            images.push_back(std::move(next));
            if (!tls.Send("[#NEXT]", 7, sendError)) {
                if (!stop_) {
                    ErrorList logged(2211030045u, "[#NEXT] failed!", ErrorList::ToEventLog);
                    fault_ = is_timeout(sendError) ? kStatusSilent : kStatusCut;
                }
                return;
            }
            continue;
        }
        if (job_code_ == 103 && !answered) {
            answered = true;
            const std::vector<XString> f = fields_of(chunk);
            if (f[0] == "ERR") fail(2210142354u, "Error");
            SetStatus(21);
            if (f[0] == "[#GO]") {
                total = 0;
                for (const ServerBuffer& b : upload.buffers) {
                    int sendError = 0;
                    if (!tls.Send(b.data.get(), static_cast<size_t>(b.length), sendError)) {
                        if (stop_) return;
                        XString text;
                        ReportNetError(text, sendError, 0);
                        ErrorList logged(2210141137u, "Image upload failed: " + text, ErrorList::ToEventLog);
                        fault_ = is_timeout(sendError) ? kStatusSilent : kStatusCut;
                        return;
                    }
                }
                upload_sent_ = true;
                continue;
            }
        }
        pieces.push_back(std::move(chunk));
        bool tooLarge = total > kMaxReplyBytes;
        if (!tooLarge && pieces.size() <= 2) {
            XString head;
            for (const XString& p : pieces) head += p;
            if (head.size() >= 8 && head.rfind("[[ND]]", 0) != 0 &&
                head.find_first_not_of("0123456789") >= 8 && std::stoll(head.substr(0, 8)) > kMaxReplyBytes)
                tooLarge = true;
        }
        if (tooLarge) {
            refused_ = true;
            error_log_write(error_code::kServerReplyTooLarge, "Reply larger than 32 MiB refused.");
            return;
        }
    }
}
