#pragma once
// Named values of the UI scripts read into objects and written back:
// numbers, strings, sequences, keyed tables (nested) and functions.
#include <map>
#include <string>
#include <vector>

class IScript;

enum VarType : int { VAR_FLOAT = 1, VAR_STRING = 2, VAR_ARRAY = 3, VAR_TABLE = 4, VAR_FUNC = 5 };

class CVar {
 public:
  explicit CVar(std::string strName) : m_strName(std::move(strName)) {}
  virtual ~CVar() = default;
  CVar(const CVar&) = delete;
  CVar& operator=(const CVar&) = delete;

  virtual int GetType() const = 0;
  // Reads the global m_strName.
  virtual void LoadGlobal(IScript* pScript);
  // Writes back into the global m_strName when it holds a value of the
  // same kind; never overwrites a global of another kind.
  virtual void StoreGlobal(IScript* pScript) = 0;
  // Reads the value on top of the Lua stack, leaving the stack as it was.
  void ReadTop(IScript* pScript) { ReadTopAt(pScript, 0); }
  // Pushes a number or string; containers write into the table on top.
  virtual void PushValue(IScript* pScript) = 0;

  const std::string& GetName() const { return m_strName; }
  bool HasError() const { return m_bError; }

  // Tables nested deeper than this (or containing themselves) stop being
  // read there and count as an error.
  static constexpr int kMaxDepth = 32;

 protected:
  friend class CVarArray;
  friend class CVarTable;
  virtual void ReadTopAt(IScript* pScript, int nDepth) = 0;
  virtual void Clear() {}
  // Writes the value into the global when that holds a Lua value of
  // nLuaType; sets m_bError otherwise.
  void StoreAs(IScript* pScript, int nLuaType);

  std::string m_strName;
  bool m_bError = false;
};

class CVarFloat : public CVar {
 public:
  using CVar::CVar;
  int GetType() const override { return VAR_FLOAT; }
  void StoreGlobal(IScript* pScript) override;
  void PushValue(IScript* pScript) override;
  // The number as an int, truncated towards zero (clamped to the int range).
  int GetFloat() const;
  double GetValue() const { return m_dValue; }
  void SetValue(double d) { m_dValue = d; }

 protected:
  void ReadTopAt(IScript* pScript, int nDepth) override;

 private:
  double m_dValue = 0;
};

class CVarString : public CVar {
 public:
  using CVar::CVar;
  int GetType() const override { return VAR_STRING; }
  void StoreGlobal(IScript* pScript) override;
  void PushValue(IScript* pScript) override;
  const char* GetString() const;
  const std::string& GetValue() const { return m_strValue; }
  void SetValue(const std::string& s) { m_strValue = s; }

 protected:
  void ReadTopAt(IScript* pScript, int nDepth) override;

 private:
  std::string m_strValue;
};

class CVarFunc : public CVar {
 public:
  using CVar::CVar;
  int GetType() const override { return VAR_FUNC; }
  void StoreGlobal(IScript* pScript) override;
  void PushValue(IScript* pScript) override;

 protected:
  void ReadTopAt(IScript* pScript, int nDepth) override;
};

class CVarArray : public CVar {
 public:
  using CVar::CVar;
  ~CVarArray() override { Clear(); }
  int GetType() const override { return VAR_ARRAY; }
  void StoreGlobal(IScript* pScript) override;
  void PushValue(IScript* pScript) override;
  // The element at nIndex (from 0), null outside the array.
  CVar* GetAt(int nIndex) const;
  int GetCount() const { return static_cast<int>(m_elements.size()); }
  // Takes ownership.
  void Append(CVar* pVar) { m_elements.push_back(pVar); }

 protected:
  void ReadTopAt(IScript* pScript, int nDepth) override;
  void Clear() override;

 private:
  std::vector<CVar*> m_elements;
};

class CVarTable : public CVar {
 public:
  using CVar::CVar;
  ~CVarTable() override { Clear(); }
  int GetType() const override { return VAR_TABLE; }
  void StoreGlobal(IScript* pScript) override;
  void PushValue(IScript* pScript) override;
  CVar* GetMember(const std::string& strKey) const;
  int GetCount() const { return static_cast<int>(m_members.size()); }
  const std::map<std::string, CVar*>& Members() const { return m_members; }
  // Takes ownership; replaces a member of the same key.
  void SetMember(const std::string& strKey, CVar* pVar);

 protected:
  void ReadTopAt(IScript* pScript, int nDepth) override;
  void Clear() override;

 private:
  std::map<std::string, CVar*> m_members;
};

// A new object of the class for a type code (named strName), null for
// any other code.
CVar* CreateVar(int nType, const std::string& strName);

// Runs the script file, then reads the variable's global. False when the
// file cannot be run.
bool LoadScriptVar(CVar* pVar, const char* szScript, IScript* pScript);
