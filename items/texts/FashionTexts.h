#pragma once
// The fixed table of fashion attributes: their maxima, the colour tag of a
// value, the gem item of each, and the gem list of the notice an expired
// socketed equipment item shows.
#include <functional>
#include <string>
#include <string_view>

class CByteReader;

namespace fashion_texts {

struct stFashionAttr {
  int nAttr;
  int nMax;
  int nSecond;  // the second colour from here
  int nThird;   // the third colour from here
  int nGem;     // the gem item that carries the attribute
};

// The row of an attribute, or null.
const stFashionAttr* Find(int nAttr);
// The row's maximum; 120 (the first row's) for an attribute not in the table.
int MaxValue(int nAttr);
// The colour tag of a value ("/C34", "/C37", "/C40", "/C17"); the reset tag
// "/C00" for an attribute not in the table.
const char* ColorTag(int nAttr, int nValue);
// Whether one of the first three sockets of an equipment item's instance
// data is a gem socket.
bool HasGemSocket(const CByteReader& data);
// The coloured names of the gems in the first three gem sockets of an
// equipment item's instance data, each with brackets inside its colour tag
// and its closing reset tag; a socket whose attribute is not in the table,
// or whose name is too short to hold the brackets, adds nothing.
std::string GemList(const CByteReader& data, const std::function<std::string(int nGemId)>& colouredName);

}  // namespace fashion_texts
