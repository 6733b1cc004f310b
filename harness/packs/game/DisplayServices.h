#pragma once
// Stand-ins of the effect display, the avatar display, the character
// portrait module and the territory module.
#include <string>

#include "harness/core/AnswerService.h"
#include "host/world/Effects.h"
#include "host/world/Social.h"

namespace harness {

class CEffectDisplayStandIn : public TAnswerService<IEffectDisplay> {
 public:
  using TAnswerService::TAnswerService;
  void ToggleDisplay() override { Call("ToggleDisplay"); }
  void SetSkillEffectsHidden(bool bHidden) override { Call("SetSkillEffectsHidden").Int("hidden", bHidden); }
  void DumpState(std::string& strOut) override { strOut += "effect display\n"; }
};

class CAvatarDisplayStandIn : public TAnswerService<IAvatarDisplay> {
 public:
  using TAnswerService::TAnswerService;
  void ToggleAvatars() override { Call("ToggleAvatars"); }
  void ToggleEquipment() override { Call("ToggleEquipment"); }
  void DrawMarker(int x, int y) override { Call("DrawMarker").Int("x", x).Int("y", y); }
  void DumpState(std::string& strOut) override { strOut += "avatar display\n"; }
};

// "SpecialPortrait<gid>" gives a special portrait's icon id; "IsNameOnlyMap"
// and "GetDisplayState" answer the two queries.
class CPortraitStandIn : public TAnswerService<IPortraitModule> {
 public:
  using TAnswerService::TAnswerService;
  bool GetSpecialPortrait(std::int64_t nGid, int* pIconId) override {
    const int nIcon = Int("SpecialPortrait" + std::to_string(nGid));
    if (nIcon <= 0) return false;
    if (pIconId) *pIconId = nIcon;
    return true;
  }
  bool IsNameOnlyMap() override { return Int("IsNameOnlyMap") != 0; }
  int GetDisplayState() override { return Int("GetDisplayState"); }
};

// "Territory" (present when set) and "IsOwnTerritory".
class CTerritoryStandIn : public TAnswerService<ITerritory> {
 public:
  using TAnswerService::TAnswerService;
  bool GetTerritory(int* pValue) override {
    if (Int("HasTerritory") == 0) return false;
    if (pValue) *pValue = Int("Territory");
    return true;
  }
  bool IsOwnTerritory() override { return Int("IsOwnTerritory") != 0; }
};

}  // namespace harness
