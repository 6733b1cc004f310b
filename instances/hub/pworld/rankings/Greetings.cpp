// Greetings with gift items: shown one at a time, the others kept until
// the UI asks for the next.
#include <algorithm>

#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "instances/hub/pworld/PWorldActivity.h"

using namespace pworld_msg;

namespace {

// The position in each of these arrays is what LineOf returns, so both must keep three lines.
const char* const kQiXiLines[3] = {"王母又发飙了= = ！，走，帮牛郎去！", "这是七夕的约定，为幸福搭鹊桥。",
                                   "快快，通知更多的喜鹊。"};
const char* const kMoonLines[3] = {"快快上缴月饼到我家，违者不准晒月亮！", "不论相距多远，月亮代表我的心。",
                                   "但愿人长久，千里共婵娟……"};

// Maps the values 1 to 3 to the indexes 0 to 2 and pulls others to the nearest end: 0 gives 0, 2
// gives 1 and 7 gives 2.
int LineOf(int nValue) { return nValue <= 1 ? 0 : (nValue >= 3 ? 2 : nValue - 1); }

}  // namespace

// The text of a row of the greeting table (keyed by its first two bytes).
bool CPWorldActivity::RoseText(int nRow, std::string& strText) {
  IRecordTable* pTable = m_pTables != nullptr ? m_pTables->GetTable(kGreetTable) : nullptr;
  const void* pRow = pTable != nullptr ? pTable->Find(nRow, 2) : nullptr;
  // Without the table manager, the table or the row the result is false and strText keeps what the
  // caller had in it.
  if (pRow == nullptr) return false;
  const std::size_t nRowSize = static_cast<std::size_t>(std::max(pTable->GetRowSize(), 0));
  strText = CByteReader(pRow, nRowSize).TextString(kGreetRowAtText, nRowSize);
  return true;
}

// A table row may hold an empty text, so pFound, not the emptiness of the result, tells whether
// there was a line for this greeting.
std::string CPWorldActivity::GreetingLine(const stGreeting& greeting, bool* pFound) {
  *pFound = true;
  switch (greeting.nKind) {
    case kGreetQiXi: return kQiXiLines[LineOf(greeting.nValue)];
    case kGreetMoonA:
    case kGreetMoonB: return kMoonLines[LineOf(greeting.nValue)];
    case kGreetRose: {
      std::string strText;
      if (RoseText(greeting.nValue, strText)) return strText;
      break;
    }
    default: break;
  }
  *pFound = false;
  return std::string();
}

bool CPWorldActivity::ShowGreeting(const stGreeting& greeting) {
  int nEvent = 0;
  switch (greeting.nKind) {
    case kGreetQiXi: nEvent = 521; break;
    case kGreetRose: nEvent = 272; break;
    case kGreetMoonA:
    case kGreetMoonB: nEvent = 522; break;
    default: return false;
  }
  bool bFound = false;
  const std::string strLine = GreetingLine(greeting, &bFound);
  // The shown flag is set only after an event has really been fired; an unknown kind, a missing
  // line or a missing UI returns false and leaves the flag as it was.
  if (!bFound || m_pUI == nullptr) return false;
  m_pUI->FireUIEvent(nEvent, "'%s', '%s'", EscapeScriptText(greeting.strSender).c_str(),
                     EscapeScriptText(strLine).c_str());
  m_bGreetingShown = 1;
  return true;
}

void CPWorldActivity::OnGreeting(int nKind, int nValue, const char* szSender) {
  stGreeting greeting;
  greeting.nKind = nKind;
  greeting.nValue = nValue;
  // A null sender becomes an empty name. A long one is cut to at most kGreetSenderSize - 1 bytes
  // without splitting a two-byte GBK character.
  greeting.strSender = std::string(GbkWholePrefix(szSender != nullptr ? szSender : "", kGreetSenderSize - 1));
  // A greeting waits when another is on show or when there is no UI to show it; ShowNextGreeting
  // takes it from the list later.
  if (m_bGreetingShown != 0 || m_pUI == nullptr) {
    // Greetings nobody reads must not take all memory: the oldest goes.
    if (m_vecGreeting.size() >= kMaxGreetings) m_vecGreeting.erase(m_vecGreeting.begin());
    m_vecGreeting.push_back(greeting);
    return;
  }
  ShowGreeting(greeting);
}

void CPWorldActivity::ShowNextGreeting() {
  // With nothing waiting the flag is cleared, so the next greeting to arrive is shown at once.
  if (m_vecGreeting.empty()) {
    m_bGreetingShown = 0;
    return;
  }
  // The newest waiting greeting is shown first, while the overflow in OnGreeting drops from the
  // old end. It is copied because pop_back destroys the element.
  const stGreeting greeting = m_vecGreeting.back();
  m_vecGreeting.pop_back();
  ShowGreeting(greeting);
}

// Returns -1 without a table manager, which a caller can tell from a count of 0.
int CPWorldActivity::GetMessageTextCount() { return m_pTables != nullptr ? m_pTables->GetRowCount(kGreetTable) : -1; }
