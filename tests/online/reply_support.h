// Query replies made by hand: a query job with its statements built, the
// reply frame around a body, and the rows a body reads as.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "online/get_user_data_com.h"

namespace onlinetest {

// A job whose queries are built, ready to read a reply.
struct PreparedJob {
    explicit PreparedJob(std::vector<XString> sqls) : job(0, std::move(sqls)) {
        XString packets;
        int32_t number = 1, expected = 0;
        job.GetSendData(packets, number, expected);
    }
    bool read(const std::string& reply) {
        std::vector<XString> pieces{reply};
        return job.ReadData(pieces);
    }
    GetUserDataCom job;
};

// The reply frame: the body's length, the body, the end mark and status.
inline std::string framed(const std::string& body) {
    char field[16];
    std::snprintf(field, sizeof field, "%08zu|", body.size());
    return field + body + "[[ND]]OK|OK";
}

// Every row as a DBRow.
inline std::vector<DBRow> as_rows(const ReplyRows& reply) {
    std::vector<DBRow> out;
    for (size_t r = 0; r < reply.size(); ++r) out.push_back(reply.Row(r));
    return out;
}

// The rows a reply body to the statements reads as; empty when refused.
inline ReplyRows reply_rows(std::vector<XString> sqls, const std::string& body) {
    PreparedJob prepared(std::move(sqls));
    ReplyRows rows;
    if (prepared.read(framed(body))) prepared.job.TakeResult(rows);
    return rows;
}

}  // namespace onlinetest
