#pragma once
// What the other deliverables call of the instance-world deliverable.
#include "host/core/Module.h"

struct stMapPoint;  // contracts/Chartwise.h

// "Realmworks.Realmworks": the instance-world hub.
class IRealmworks : public IModule {
 public:
  // The current map id divided by 10000.
  virtual int GetCurMapType() = 0;
  virtual bool IsMarried() = 0;
  virtual void EnablePreffle(int nType, int nState) = 0;
  // With null pPoints: the number of entries of the chaos battlefield's
  // team list. Otherwise writes at most nMax map points (type 4, sub-type
  // 2) and returns the number written.
  virtual int GetXosMapPoints(stMapPoint* pPoints, int nMax) = 0;
  virtual int GetPulseTrainBattlePower() = 0;
};

// "Realmworks.MV5VIP"
class IMV5VIP : public IModule {
 public:
  // True while the fish-submit dialog is open.
  virtual bool IsFishSubmitOpen() = 0;
};

// The activity-report module (its key stored scrambled in the hub).
class IHuShenTai : public IModule {
 public:
  // Keeps a gain report (value and flag) to be shown once the UI is ready.
  virtual void SetGainReport(int nValue, bool bFlag) = 0;
};
