#pragma once
// The IP location table: sorted, non-overlapping address ranges of 28
// bytes {uint32 first, uint32 last, char region[7], char city[13]}, read
// from the client's location file; the login manager owns one.
#include <cstdint>
#include <string>
#include <vector>

class IVFile;

constexpr int kIpRecordSize = 28;
constexpr int kIpRecordsMax = 32000;

// The record whose range holds nAddr, or -1; a bisection over nCount records.
int FindIpRecord(const unsigned char* pRecords, int nCount, std::uint32_t nAddr);

// a.b.c.d as a * 2^24 + b * 2^16 + c * 2^8 + d (each part read with atoi).
std::uint32_t DottedToNumber(const char* szDotted);

class CIpLocations {
 public:
  // Reads the location file through the host's files; empty without it.
  void Load(IVFile* pFiles);
  // Where an address is: region and city texts, empty when unknown.
  std::string Text(const char* szDottedAddr) const;
  int Count() const { return m_nCount; }

 private:
  std::vector<unsigned char> m_records;
  int m_nCount = 0;
};
