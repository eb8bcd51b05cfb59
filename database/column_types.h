// Type and null words of the column records.
#pragma once

namespace column_type {
inline constexpr const char* kInteger = "INTEGER";
inline constexpr const char* kReal = "REAL";
inline constexpr const char* kText = "TEXT";
inline constexpr const char* kNumeric = "NUMERIC";
inline constexpr const char* kNotNull = "NOT NULL";
inline constexpr const char* kNull = "NULL";
}  // namespace column_type
