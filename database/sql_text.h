// SQL text helpers of the database layer: where the "?" of a statement are,
// and the literal form of bound values for the SQL log and error texts.
#pragma once

#include <string>
#include <vector>

#include "database/cppsqlite3.h"

// Positions of the "?" parameter marks of a statement; a "?" inside a quoted
// literal, a quoted name or a comment is no mark.
void FindParamMarks(const std::string& sql, std::vector<size_t>& marks);

// The literal of a value: NULL, digits, six-decimal doubles, quoted texts with
// every quote doubled.
std::string SqlLiteral(const SqlValue& value);

// The statement with each "?" replaced by the literal of its value, for the log.
std::string InlineForLog(const std::string& sql, const std::vector<SqlValue>& values);
