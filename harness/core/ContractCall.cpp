#include "harness/core/ContractCall.h"

namespace harness {

int CallRow(lua_State* L, const stContractTable& table, const stOpRow& row, void* pObject, int nArg) {
  stCallError error;
  const int nResults = row.fn(L, table.pfnCast(pObject), nArg, error);
  if (nResults < 0) return luaL_error(L, "call %s: %s", row.szName, error.szText);
  return nResults;
}

int CallContractOp(lua_State* L, const stContractTable& table, void* pObject, const char* szOp, int nArg) {
  const stContractTable* pTable = nullptr;
  const stOpRow* pRow = table.Find(szOp, &pTable);
  if (pRow == nullptr) return luaL_error(L, "call: %s has no operation %s", table.szInterface, szOp);
  return CallRow(L, *pTable, *pRow, pObject, nArg);
}

}  // namespace harness
