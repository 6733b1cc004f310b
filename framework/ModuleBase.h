#pragma once
// The common base of every module: TModuleHelper implements the seventeen
// module operations once, CSingleton keeps one instance pointer per class,
// and MV_MODULE_FACTORY defines the exported factory.
#include <new>
#include <string>

#include "host/core/Kernel.h"

void ReportAssert(const char* szExpression, const char* szFile, int nLine);

template <class I>
class TModuleHelper : public I {
 public:
  TModuleHelper() = default;
  TModuleHelper(const TModuleHelper&) = delete;
  TModuleHelper& operator=(const TModuleHelper&) = delete;

  int Init(IKernel* pKernel, IModuleMgr* pOwner) override {
    m_nId = -1;
    m_pKernel = pKernel;
    m_pOwner = pOwner;
    return 0;
  }
  // A registered module is unloaded (and destroyed) by its owner; anything
  // else destroys itself. Nothing may touch the object afterwards.
  void Release() override {
    if (this->GetOwner() != nullptr && this->GetId() != -1) {
      this->GetOwner()->UnloadModule(this->GetName(), this->GetId());
      return;
    }
    this->Destroy();
  }
  void Destroy() override { delete this; }
  IModuleMgr* GetOwner() override { return m_pOwner; }
  void SetName(const char* szName) override { m_strName = szName ? szName : ""; }
  const char* GetName() override { return m_strName.c_str(); }
  void SetId(int nId) override { m_nId = nId; }
  int GetId() override { return m_nId; }
  int GetState() override { return 1; }
  int GetVersion() override { return 0x100; }

  int PostEvent(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3, EventParam p4,
                bool bFlag) override {
    IModuleMgr* pOwner = this->GetOwner();
    if (pOwner == nullptr) return -1;
    return pOwner->PostEvent(this->GetId(), nClass, nId, p1, p2, p3, p4, bFlag);
  }
  int SendEvent(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3,
                EventParam p4) override {
    IModuleMgr* pOwner = this->GetOwner();
    if (pOwner == nullptr) return -1;
    return pOwner->SendEvent(this->GetId(), nClass, nId, p1, p2, p3, p4);
  }
  int PostGlobalEvent(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3, EventParam p4,
                      bool bFlag) override {
    IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
    if (pMgr == nullptr) return -1;
    return pMgr->PostEvent(this->GetId(), nClass, nId, p1, p2, p3, p4, bFlag);
  }
  int SendGlobalEvent(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3,
                      EventParam p4) override {
    IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
    if (pMgr == nullptr) return -1;
    return pMgr->SendEvent(this->GetId(), nClass, nId, p1, p2, p3, p4);
  }
  int PostKernelCommand(EventParam a1, EventParam a2, EventParam a3, EventParam a4, EventParam a5,
                        EventParam a6, EventParam a7, bool bFlag) override {
    if (m_pKernel == nullptr) return -1;
    return m_pKernel->PostCommand(this->GetId(), a1, a2, a3, a4, a5, a6, a7, bFlag);
  }
  int SendKernelCommand(EventParam a1, EventParam a2, EventParam a3, EventParam a4, EventParam a5,
                        EventParam a6, EventParam a7) override {
    if (m_pKernel == nullptr) return -1;
    return m_pKernel->SendCommand(this->GetId(), a1, a2, a3, a4, a5, a6, a7);
  }
  int OnCommand(EventParam, EventParam, EventParam, EventParam, EventParam, EventParam) override {
    return 0;
  }

  virtual ~TModuleHelper() = default;

 protected:
  IKernel* GetKernel() const { return m_pKernel; }

  int m_nId = -1;
  std::string m_strName;
  IModuleMgr* m_pOwner = nullptr;
  IKernel* m_pKernel = nullptr;
};

// One instance pointer per class and deliverable. The newest object wins;
// destroying an object clears the pointer whichever object it held.
template <class C>
class CSingleton {
 public:
  // Cast on the way out: while this base is being built, the object is no
  // C yet and may not be converted to one.
  static C* GetSingleton() { return static_cast<C*>(m_pSingleton); }

 protected:
  CSingleton() { m_pSingleton = this; }
  ~CSingleton() {
    if (m_pSingleton == nullptr) ReportAssert("m_pSingleton", __FILE__, __LINE__);
    m_pSingleton = nullptr;
  }
  CSingleton(const CSingleton&) = delete;
  CSingleton& operator=(const CSingleton&) = delete;

 private:
  static inline CSingleton* m_pSingleton = nullptr;
};

// Builds a module the way every exported factory does: construct, Init
// (a negative result discards the object), then SetName.
template <class C>
IModule* CreateModuleObject(IKernel* pKernel, IModuleMgr* pOwner, const char* szName) {
  C* pObject = new (std::nothrow) C();
  if (pObject == nullptr) return nullptr;
  if (pObject->Init(pKernel, pOwner) < 0) {
    delete pObject;
    return nullptr;
  }
  pObject->SetName(szName);
  return static_cast<IModule*>(pObject);
}

#define MV_FACTORY_EXPORT extern "C" __attribute__((visibility("default")))

// MV_MODULE_FACTORY(CLoginMgr, CreateLoginMgr) defines the exported factory.
#define MV_MODULE_FACTORY(ClassName, FactoryName)                                           \
  MV_FACTORY_EXPORT IModule* FactoryName(IKernel* pKernel, IModuleMgr* pOwner,            \
                                         const char* szName) {                            \
    return ::CreateModuleObject<ClassName>(pKernel, pOwner, szName);                      \
  }
