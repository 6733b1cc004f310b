#pragma once
// The UI script events: for each id the name of the UI script function that
// handles it. Modules fire events by their literal id; the stand-in host
// uses the table to find the handler.
struct stUIEventRow {
  int nId;
  const char* szName;
};

constexpr int kUIEventTableSize = 610;
extern const stUIEventRow kUIEventTable[kUIEventTableSize];

// The handler name of an id, or null (first row of that id).
const char* FindUIEventName(int nId);
