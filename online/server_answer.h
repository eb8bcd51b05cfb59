// Where the game server last answered in this run: the address of a server
// job's finished handshake or of a version reply. The position reports go
// there first.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <optional>

struct ServerAnswer {
    in_addr address{};
    // Rises with every answer noted, so a caller can tell a new answer from
    // the one it last looked at.
    uint64_t count = 0;
};

// Notes an answer of the game server from this address.
void NoteServerAnswer(const in_addr& address);
// The last answer noted; none before the first.
std::optional<ServerAnswer> LastServerAnswer();
