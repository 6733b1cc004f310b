/*
 * Looks up and edits single entries of ini files. Each call reads the whole file, splits it into
 * lines held as offsets and parses lines on demand to find the section and then the key. A write
 * changes only the affected bytes of the text and replaces the file atomically, so comments,
 * spacing and line ends elsewhere survive. Writes are serialised by a lock, while lookups take
 * none because they see either the old or the new file.
 */
#include "platform/Ini.h"

#include <climits>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/GbkText.h"

namespace platform {

namespace {

// Byte offsets into the file text. For "a=1\r\n" at the start of a file, nStart is 0, nLength 3
// and nEnd 5. They stop matching once the text is edited.
struct Line {
  std::size_t nStart = 0;
  std::size_t nLength = 0;  // without the line end
  std::size_t nEnd = 0;     // after the line end
};

enum class LineKind { Other, Section, Key };

// name and value are views into the parsed line, usable only while the underlying text is neither
// changed nor destroyed.
struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;
  std::string_view value;
  std::size_t nValueStart = 0;  // offset in the line where the value text begins
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Lines with their own ends ("\n" or "\r\n"), so that rewrites keep them.
std::vector<Line> SplitLines(const std::string& strText) {
  std::vector<Line> lines;
  std::size_t nPos = 0;
  while (nPos < strText.size()) {
    Line line;
    line.nStart = nPos;
    std::size_t nNewline = strText.find('\n', nPos);
    if (nNewline == std::string::npos) {
      line.nLength = strText.size() - nPos;
      line.nEnd = strText.size();
    } else {
      line.nLength = nNewline - nPos;
      if (line.nLength > 0 && strText[nNewline - 1] == '\r') --line.nLength;
      line.nEnd = nNewline + 1;
    }
    lines.push_back(line);
    nPos = line.nEnd;
  }
  return lines;
}

ParsedLine Parse(std::string_view line) {
  ParsedLine parsed;
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  // Blank lines and lines starting with ';' stay of kind Other, which the searches pass over.
  if (i == line.size() || line[i] == ';') return parsed;
  if (line[i] == '[') {
    std::size_t nClose = GbkFind(line, ']', i + 1);
    // A header without its closing bracket takes the rest of the line as its name.
    if (nClose == std::string_view::npos) nClose = line.size();
    parsed.kind = LineKind::Section;
    parsed.name = Trim(line.substr(i + 1, nClose - i - 1));
    return parsed;
  }
  // The first '=' splits the line, so "a=b=c" has the name "a" and the value "b=c". A line without
  // one is not a key.
  std::size_t nEq = GbkFind(line, '=', i);
  if (nEq == std::string_view::npos) return parsed;
  parsed.name = Trim(line.substr(i, nEq - i));
  if (parsed.name.empty()) return parsed;
  parsed.kind = LineKind::Key;
  parsed.nValueStart = nEq + 1;
  while (parsed.nValueStart < line.size() && IsBlank(line[parsed.nValueStart])) ++parsed.nValueStart;
  std::string_view value = Trim(line.substr(nEq + 1));
  // One pair of matching quotes is removed, which keeps blanks inside them. The size test leaves a
  // value that is a single quote character as it is. nValueStart still points before the quotes,
  // so a rewrite replaces them too.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  parsed.value = value;
  return parsed;
}

std::string_view LineText(const std::string& strText, const Line& line) {
  return std::string_view(strText).substr(line.nStart, line.nLength);
}

// Index of the first header of the section, or lines.size().
std::size_t FindSection(const std::string& strText, const std::vector<Line>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ParsedLine parsed = Parse(LineText(strText, lines[i]));
    // The first match wins, so a later section with the same name is not looked at.
    if (parsed.kind == LineKind::Section && GbkEqualNoCase(parsed.name, section)) return i;
  }
  return lines.size();
}

// Index of the next section header after nSection, or lines.size().
std::size_t SectionEnd(const std::string& strText, const std::vector<Line>& lines, std::size_t nSection) {
  for (std::size_t i = nSection + 1; i < lines.size(); ++i) {
    if (Parse(LineText(strText, lines[i])).kind == LineKind::Section) return i;
  }
  return lines.size();
}

// Index of the key's line within the section, or nEnd.
std::size_t FindKey(const std::string& strText, const std::vector<Line>& lines, std::size_t nSection,
                    std::size_t nEnd, std::string_view key) {
  for (std::size_t i = nSection + 1; i < nEnd; ++i) {
    ParsedLine parsed = Parse(LineText(strText, lines[i]));
    if (parsed.kind == LineKind::Key && GbkEqualNoCase(parsed.name, key)) return i;
  }
  return nEnd;
}

bool LookUp(const char* szSection, const char* szKey, const char* szFile, std::string& strValue) {
  if (szSection == nullptr || szKey == nullptr || szFile == nullptr) return false;
  std::string strText;
  if (!ReadWholeFile(szFile, strText)) return false;
  std::vector<Line> lines = SplitLines(strText);
  std::size_t nSection = FindSection(strText, lines, Trim(szSection));
  if (nSection == lines.size()) return false;
  std::size_t nEnd = SectionEnd(strText, lines, nSection);
  std::size_t nKey = FindKey(strText, lines, nSection, nEnd, Trim(szKey));
  if (nKey == nEnd) return false;
  // assign copies the value out of strText, which is destroyed on return.
  strValue.assign(Parse(LineText(strText, lines[nKey])).value);
  return true;
}

// Reads an optional sign and the digits after it, and stops at the first other character: "12abc"
// gives 12, "-5" gives -5 and "abc" gives 0.
int LeadingInt(const std::string& strValue) {
  std::size_t i = 0;
  bool bNegative = false;
  if (i < strValue.size() && (strValue[i] == '+' || strValue[i] == '-')) bNegative = strValue[i++] == '-';
  long long nValue = 0;
  for (; i < strValue.size() && strValue[i] >= '0' && strValue[i] <= '9'; ++i) {
    nValue = nValue * 10 + (strValue[i] - '0');
    // Held at INT_MAX + 1, or 2147483648 with a 32-bit int, so long digit strings can't overflow.
    // Negated, that is exactly INT_MIN; a positive one is cut to INT_MAX below.
    if (nValue > static_cast<long long>(INT_MAX) + 1) nValue = static_cast<long long>(INT_MAX) + 1;
  }
  if (bNegative) nValue = -nValue;
  if (nValue > INT_MAX) return INT_MAX;
  return static_cast<int>(nValue);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool IsWritableSection(std::string_view section) {
  // Accepts only names that Parse would read back unchanged: a ']' would end the header early, and
  // a line break would start a new line.
  return !section.empty() && !HasLineBreak(section) && GbkFind(section, ']') == std::string_view::npos;
}

bool IsWritableKey(std::string_view key) {
  // A leading '[' or ';' would turn the line into a header or a comment, and an '=' in the key
  // would move the split.
  return !key.empty() && !HasLineBreak(key) && key.front() != '[' && key.front() != ';' &&
         GbkFind(key, '=') == std::string_view::npos;
}

// Serialises read-modify-write of ini files within the process.
std::mutex g_writeLock;

}  // namespace

int GetProfileInt(const char* szSection, const char* szKey, int nDefault, const char* szFile) {
  try {
    std::string strValue;
    // The default covers only a missing file, section or key. A key that is present without
    // leading digits gives 0.
    if (!LookUp(szSection, szKey, szFile, strValue)) return nDefault;
    return LeadingInt(strValue);
  } catch (...) {
    return nDefault;
  }
}

std::string GetProfileString(const char* szSection, const char* szKey, const char* szDefault,
                             const char* szFile) {
  try {
    std::string strValue;
    if (!LookUp(szSection, szKey, szFile, strValue)) return szDefault != nullptr ? szDefault : "";
    return strValue;
  } catch (...) {
    return std::string();
  }
}

bool WriteProfileString(const char* szSection, const char* szKey, const char* szValue, const char* szFile,
                        bool bInsideClientFolder) {
  try {
    if (szSection == nullptr || szFile == nullptr) return false;
    std::string_view section = Trim(szSection);
    // A null key asks to remove the whole section, and a null value to remove one key. An empty
    // key is refused below.
    std::string_view key = szKey != nullptr ? Trim(szKey) : std::string_view();
    if (!IsWritableSection(section)) return false;
    if (szKey != nullptr && !IsWritableKey(key)) return false;
    if (szValue != nullptr && HasLineBreak(szValue)) return false;

    // Held from the read to the final write; otherwise two threads could start from the same text
    // and one change would be lost.
    std::lock_guard<std::mutex> guard(g_writeLock);
    std::string strText;
    if (!ReadWholeFile(szFile, strText)) {
      // Missing is fine; present but unreadable must not be overwritten.
      if (FileExists(szFile) || IsDirectory(szFile)) return false;
      strText.clear();
    }
    // One "\r\n" anywhere makes added lines use it; a new or empty file gets "\n".
    const std::string strEol = strText.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::vector<Line> lines = SplitLines(strText);
    std::size_t nSection = FindSection(strText, lines, section);
    bool bHasSection = nSection < lines.size();
    std::size_t nEnd = bHasSection ? SectionEnd(strText, lines, nSection) : lines.size();
    // The byte where the next section's header begins, or the end of the text.
    std::size_t nEndByte = nEnd < lines.size() ? lines[nEnd].nStart : strText.size();

    if (szKey == nullptr) {
      if (!bHasSection) return true;
      // Removes the header and everything up to the next header, comments and blank lines
      // included.
      strText.erase(lines[nSection].nStart, nEndByte - lines[nSection].nStart);
    } else if (!bHasSection) {
      // Removing what isn't there counts as success, and the file is neither created nor
      // rewritten.
      if (szValue == nullptr) return true;
      // Without this the new header would be joined to an unfinished last line.
      if (!strText.empty() && strText.back() != '\n') strText += strEol;
      strText.append("[").append(section).append("]").append(strEol);
      strText.append(key).append("=").append(szValue).append(strEol);
    } else {
      std::size_t nKey = FindKey(strText, lines, nSection, nEnd, key);
      if (nKey < nEnd) {
        const Line& line = lines[nKey];
        if (szValue == nullptr) {
          strText.erase(line.nStart, line.nEnd - line.nStart);
        } else {
          std::size_t nValueStart = Parse(LineText(strText, line)).nValueStart;
          // Replaces only the value text. Setting "new" in "Key = old" cuts 3 bytes from offset 6
          // and gives "Key = new", with the key's spelling, the spacing and the line end kept.
          strText.replace(line.nStart + nValueStart, line.nLength - nValueStart, szValue);
        }
      } else {
        if (szValue == nullptr) return true;
        // After the section's last non-blank line, before blank lines that
        // separate it from the next section.
        std::size_t nLast = nSection;
        // nLast starts at the header, so a section with no entries gets its first key directly
        // below it.
        for (std::size_t i = nSection + 1; i < nEnd; ++i) {
          if (!Trim(LineText(strText, lines[i])).empty()) nLast = i;
        }
        const Line& line = lines[nLast];
        std::string strInsert;
        if (line.nEnd == line.nStart + line.nLength) strInsert = strEol;  // last line had no line end
        strInsert.append(key).append("=").append(szValue).append(strEol);
        // Inserted after the line end of that last line, so the new entry starts on a line of its
        // own.
        strText.insert(line.nEnd, strInsert);
      }
    }
    return WriteFileAtomic(szFile, strText.data(), strText.size(), bInsideClientFolder);
  } catch (...) {
    return false;
  }
}

}  // namespace platform
