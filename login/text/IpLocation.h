#pragma once
// The IP location table: sorted, non-overlapping address ranges of 28
// bytes {uint32 first, uint32 last, char region[7], char city[13]}.
#include <cstdint>
#include <string>

constexpr int kIpRecordSize = 28;
constexpr int kIpRecordsMax = 32000;

// The record whose range holds nAddr, or -1; a bisection over nCount records.
int FindIpRecord(const unsigned char* pRecords, int nCount, std::uint32_t nAddr);

// a.b.c.d as a * 2^24 + b * 2^16 + c * 2^8 + d (each part read with atoi).
std::uint32_t DottedToNumber(const char* szDotted);
