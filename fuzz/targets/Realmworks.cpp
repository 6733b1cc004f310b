// The instance-world deliverable's surfaces: the hub in the open world, in
// an instance map and while the UI is not in the game; every reply it
// handles with well-formed samples of the instance channel, the countdown,
// the chat broadcasts and the customised messages; its host events; its
// own widgets with their controls; and its contract. The events' and the
// activity modules' surfaces join from their own files.
#include <vector>

#include "contracts/Chartwise.h"
#include "contracts/Realmworks.h"
#include "fuzz/core/Session.h"
#include "fuzz/core/Target.h"
#include "fuzz/targets/RealmworksParts.h"
#include "fuzz/targets/RealmworksPWorld.h"
#include "harness/core/GameUI.h"
#include "harness/core/RecordTables.h"
#include "harness/image/ImageControl.h"
#include "harness/packs/world/WorldPack.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "protocol/hub/Messages.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;

harness::CActorMgrStandIn& Actors(fuzz::CSession& s) { return s.Host().Pack<harness::CWorldPack>().ActorMgr(); }

// Sets the map ids before sending the event, because a handler that asks the actor manager for the
// current map must already get the new one. The same number goes out as the event's first value,
// so both sources agree.
void EnterMap(fuzz::CSession& s, int nMap) {
  Actors(s).SetMapIds(nMap, 0);
  s.Host().SendEvent(2200, 14, nMap);
}

std::string PWorldReply(fuzz::CRandom& rng) {
  // The length varies, but anything under 40 is filled up with zeros, which keeps the fixed writes
  // at 0, 2 and 12 inside the body. A draw of 7 bytes ends as 7 random bytes and 33 zeros.
  std::string body = rng.Bytes(rng.Below(hub_msg::kPWorldReplySize));
  if (body.size() < 40) body.resize(40, '\0');
  static const std::vector<int> types = {0, 1, 9, 10, 11, 12, 13, 14, 16, 17, 20, 21, 24, 27, 28, 31};
  // Zero stands three times among the nine codes, so replies with code 0 come up more often than
  // those with any one of the other codes.
  static const std::vector<int> codes = {0, 0, 0, 21343, 21380, 21242, 31309, 31553, 555};
  Put16(body, 0, rng.Pick(codes));
  body[2] = static_cast<char>(rng.Pick(types));
  // Stored as one byte, -2 becomes 0xFE: a reader that takes the byte as unsigned sees 254.
  body[12] = static_cast<char>(rng.Int(-2, 4));
  return body;
}

// Builds the reply at its fixed size. Bytes 0 and 1 stay random, while the two small fields are
// held to short ranges and the two four-byte numbers are drawn at their limits.
std::string TimerReply(fuzz::CRandom& rng) {
  std::string body = rng.Bytes(hub_msg::kTimerReplySize);
  body[2] = static_cast<char>(rng.Int(0, 1));
  body[3] = static_cast<char>(rng.Int(0, 2));
  Put32(body, 4, rng.BoundaryInt(4));
  Put32(body, 8, rng.BoundaryInt(4));
  return body;
}

// Keeps at least the whole header before the text, so the id can be written even when the text is
// empty. The text is raw random bytes with no terminator added.
std::string ChatReply(fuzz::CRandom& rng) {
  std::string body = rng.Bytes(hub_msg::kChatAtText + rng.Below(600));
  if (body.size() < hub_msg::kChatAtText) body.resize(hub_msg::kChatAtText, '\0');
  Put16(body, 0, rng.Chance(80) ? 27 : rng.Int(0, 40));
  static const std::vector<int> ids = {24971, 46197, 25078, 31644, 31633, 48103, 7};
  Put32(body, hub_msg::kChatAtId, rng.Pick(ids));
  return body;
}

// Group and sub-operation are picked apart from each other, so pairs that do not belong together
// come up too. The added 6 keeps the two-byte write at offset 3 in bounds. The activity file has
// its own function of this name; both sit in unnamed namespaces, so they do not clash when linked.
std::string ActivityReply(fuzz::CRandom& rng) {
  std::string body = rng.Bytes(rng.Below(64) + 6);
  static const std::vector<int> groups = {4, 12, 13, 17, 19, 23, 24, 26, 29, 30, 6, 11, 99};
  static const std::vector<int> subOps = {81, 117, 122, 132, 143, 123, 124, 32, 136, 40, 145, 999};
  body[0] = static_cast<char>(rng.Pick(groups));
  Put16(body, 3, rng.Pick(subOps));
  return body;
}

std::string CustomizeReply(fuzz::CRandom& rng) {
  std::string body = rng.Bytes(hub_msg::kCustomizeReplySize);
  Put16(body, 0, rng.Chance(70) ? 0 : rng.Int(1, 9));
  body[2] = static_cast<char>(rng.Int(0, 4));
  return body;
}

// A reply of the party and social members: result (mostly 0), then the
// channel's type or operation bytes, then random data.
std::string SocialReply(fuzz::CRandom& rng, std::size_t nSize, std::size_t nAtOp, const std::vector<int>& ops) {
  // The body is often shorter than nSize, which gives handlers replies that stop before the full
  // record. Filling up to 16 bytes keeps the result, the group byte and the operation at nAtOp in
  // bounds.
  std::string body = rng.Bytes(rng.Below(nSize) + 1);
  if (body.size() < 16) body.resize(16, '\0');
  // Only 16 bits are kept: -1 is stored as 0xFFFF, and 60000 reads back as -5536 if the reader
  // takes the field as signed.
  Put16(body, 0, rng.Chance(80) ? 0 : rng.Int(-1, 60000));
  if (nAtOp == 3) body[2] = 28;  // the family battle's group
  // Written after the group byte. With nAtOp 2 the operation itself fills byte 2, so byte 3 stays
  // random unless the caller sets it. The list must not be empty, as nothing here checks it.
  body[nAtOp] = static_cast<char>(rng.Pick(ops));
  return body;
}


}  // namespace

// Stands between the two unnamed namespaces, so it has external linkage and other source files can
// call it through a declaration. The object behind the returned interface is a
// harness::CUIControl, which WidgetCase relies on when it casts back.
IUIControl* HubControl(fuzz::CSession& s, const char* szPath) {
  harness::CUIControl* pControl = s.Host().UI().AddControl(szPath);
  fuzz::CRandom& rng = s.Rng();
  // Each property gets either a small number from -2 to 5, which can pass as an index or state, or
  // a value at the limits of four bytes. The choice is made per property, so one control can mix
  // both sorts.
  for (int nProp : {301, 302, 303, 304}) {
    pControl->Store({nProp, 0, rng.Chance(50) ? static_cast<double>(rng.Int(-2, 5)) : static_cast<double>(rng.BoundaryInt(4)), ""});
  }
  pControl->Store({502, 0, 0.0, rng.Chance(70) ? rng.Pick(std::vector<std::string>{"a.eff", "b.eff"}) : ""});
  // The four numbers are drawn independently, so nothing keeps them in a sensible relation;
  // drawing code has to cope with negative and huge values.
  pControl->SetRect(static_cast<int>(rng.BoundaryInt(4)), static_cast<int>(rng.BoundaryInt(4)),
                    static_cast<int>(rng.BoundaryInt(4)), static_cast<int>(rng.BoundaryInt(4)));
  return pControl;
}

namespace {

// The hub's own widgets drawn with a control: the common icon (its cache
// filled past its room), the post-board tip and the widget effects.
void WidgetCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  IUIControl* pControl = HubControl(s, rng.Chance(50) ? "UI.fx.a" : "UI.fx.b");
  // The pointer travels as a plain event number. It is converted from IUIControl*, so the receiver
  // has to convert it back to that same type, not straight to a derived class.
  const EventParam nControl = reinterpret_cast<EventParam>(pControl);
  // Values 2 and 3 both land in the default branch, which gives the dialog twice the weight of the
  // cell or the tooltip.
  switch (rng.Int(0, 3)) {
    case 0: {
      stDrawCellRecord cell{static_cast<int>(rng.BoundaryInt(4)), static_cast<int>(rng.BoundaryInt(4)),
                            static_cast<int>(rng.BoundaryInt(4)), static_cast<int>(rng.BoundaryInt(4)), 1586, 0, 0};
      // Stores property 304 again after HubControl's own value, now from 0 to 260, so that
      // repeated draws within a session go through many different values.
      static_cast<harness::CUIControl*>(pControl)->Store({304, 0, static_cast<double>(rng.Int(0, 260)), ""});
      // The record is a local variable, so its address is good only until the callback returns.
      // This holds for the tooltip, dialog and hover records as well.
      s.Host().Callback(UICB_DRAW_CELL, 1586, &cell, nControl);
      break;
    }
    case 1: {
      stTooltipRecord tip;
      tip.nContainer = rng.Chance(50) ? 1586 : 1207;
      s.Host().Callback(UICB_TOOLTIP, tip.nContainer, &tip, nControl);
      break;
    }
    default: {
      stDrawDialogRecord dialog;
      // Dialog 117 is the near miss: about one draw in ten should find no match for 116.
      dialog.nDialogId = rng.Chance(90) ? 116 : 117;
      s.Host().Callback(UICB_DRAW_DIALOG, dialog.nDialogId, &dialog, nControl);
      break;
    }
  }
  // Time moves on after the drawing, so whatever the draw started is also run through a single
  // short step or a very long gap.
  if (rng.Chance(30)) s.Frames(static_cast<std::uint32_t>(rng.Pick(std::vector<int>{16, 60000, 600000})));
}

// An evaluation reply of the instance channel: every type the evaluation
// reads, with counts, levels, flags, stars and ids at their limits.
std::string EstimationReply(fuzz::CRandom& rng) {
  using namespace estimation_msg;
  // One body is filled for several layouts at once, and the type in byte 2 tells the reader which
  // one applies. Where layouts share bytes, the later write wins, so the order of the writes below
  // matters. Offsets written as 3 + kEst... count from the end of the three-byte head; the others
  // count from the start of the body.
  std::string body = rng.Bytes(hub_msg::kPWorldReplySize);
  static const std::vector<int> types = {1, 5, 6, 7, 8, 10, 11, 13, 32, 33, 34};
  Put16(body, 0, rng.Chance(90) ? 0 : 1);
  body[2] = static_cast<char>(rng.Pick(types));
  body[3 + kEstAtState] = static_cast<char>(rng.Int(0, 2));
  // 255 fills the whole byte, and a reader with a signed type sees -1.
  body[3 + kEstAtLevel] = static_cast<char>(rng.Pick(std::vector<int>{0, 1, 2, 3, 83, 84, 255}));
  Put32(body, 3 + kEstAtBoss, rng.Pick(std::vector<int>{-100, 0, 99, 500, 0x7FFFFFFF}));
  Put32(body, 3 + kEstAtTime, static_cast<int>(rng.BoundaryInt(4)));
  // The count is set without regard to the entries that follow: 65535 is the largest number two
  // bytes hold, far more than the entries filled in below.
  Put16(body, kListAtCount, rng.Pick(std::vector<int>{0, 1, 196, 197, 65535}));
  // Gives each entry in the first 24 list bytes the same leading number, 12, so the list holds
  // duplicates. The at + 2 test keeps the two-byte write inside those 24 bytes: an entry starting
  // at byte 23 would be left out.
  for (std::size_t at = kListAtEntries; at + 2 <= kListAtEntries + 24; at += kLevelInfoSize) Put16(body, at, 12);
  body[kWheelAtGroup] = static_cast<char>(rng.Int(0, 2));
  // Eight items share the four ids 0 to 3, so at least some ids repeat on the wheel.
  for (int k = 0; k < 8; ++k) Put32(body, kWheelAtItems + static_cast<std::size_t>(k) * kWheelItemSize + kItemAtId, rng.Int(0, 3));
  Put32(body, kResultAtItem, rng.Int(0, 3));
  return body;
}

// The evaluation's screen, its draw box, its wheels and chest, with the
// frame clock far along and across the tick wrap.
void EstimationCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  IUIControl* pControl = HubControl(s, "UI.estimation");
  const EventParam nControl = reinterpret_cast<EventParam>(pControl);
  // Both named controls are added before the case is chosen, so code that looks them up by name
  // can find them in whichever branch runs.
  s.Host().UI().AddControl("PWorldEstimation");
  s.Host().UI().AddControl("PWorldReward");
  switch (rng.Int(0, 4)) {
    case 0: {
      stDrawDialogRecord dialog;
      dialog.nDialogId = rng.Pick(std::vector<int>{36, 37, 59, 60, 62, 63, 65, 66});
      s.Host().Callback(UICB_DRAW_DIALOG, dialog.nDialogId, &dialog, nControl);
      break;
    }
    case 1: {
      const int nWidget = rng.Chance(70) ? 1038 : 1674;
      // The position runs to the limits of four bytes while the next two values stay at 40, so
      // sums of position and size can pass the largest int.
      stDrawCellRecord cell{static_cast<int>(rng.BoundaryInt(4)), static_cast<int>(rng.BoundaryInt(4)), 40, 40, nWidget, 0, 0};
      s.Host().Callback(UICB_DRAW_CELL, nWidget, &cell, nControl);
      break;
    }
    case 2: {
      stTooltipRecord tip;
      tip.nContainer = rng.Chance(70) ? 1038 : 1674;
      // Pairs such as 11 and 12, 40 and 41, 69 and 70 put the index on neighbouring values, and -1
      // and 0x7FFFFFFF lie at the far ends.
      tip.nIndex = rng.Pick(std::vector<int>{-1, 0, 11, 12, 40, 41, 45, 69, 70, 0x7FFFFFFF});
      s.Host().Callback(UICB_TOOLTIP, tip.nContainer, &tip, nControl);
      break;
    }
    case 3: {
      stHoverRecord hover;
      hover.nContainer = rng.Chance(70) ? 1038 : 1674;
      s.Host().Callback(UICB_HOVER, hover.nContainer, &hover);
      break;
    }
    default:
      // Two steps of 0x7FFFFFFF add up to 4294967294, two short of 2^32, so a 32-bit clock that
      // stood at 2 or more has wrapped by the second one.
      s.Frames(static_cast<std::uint32_t>(rng.Pick(std::vector<int>{40, 1000, 5000, 12500, 300000, 0x7FFFFFFF})));
      break;
  }
}

void ContractCase(fuzz::CSession& s) {
  IRealmworks* pHub = ModuleAs<IRealmworks>(s.Host().Module(keys::kRealmworks));
  // Without the module there is no contract to call, and the case ends without reporting anything.
  if (pHub == nullptr) return;
  fuzz::CRandom& rng = s.Rng();
  std::vector<stMapPoint> points(8);
  // The buffer holds 8 points and the count never exceeds 8, so a callee that respects the count
  // stays inside it. The null buffer is combined with the same counts, -1 and 0 among them.
  pHub->GetXosMapPoints(rng.Chance(50) ? nullptr : points.data(), rng.Int(-1, 8));
  pHub->EnablePreffle(static_cast<int>(rng.BoundaryInt(4)), static_cast<int>(rng.BoundaryInt(4)));
  pHub->GetCurMapType();
  pHub->IsMarried();
  pHub->GetPulseTrainBattlePower();
}

}  // namespace

MV_FUZZ_TARGET() {
  fuzz::stTarget t("Realmworks");
  t.prepare = [](fuzz::CSession& s) {
    PrepareActivities(s);  // with the login manager's and the item logic's stand-ins
    PrepareEvents(s);
    for (const char* szKey : {keys::kMapData, keys::kPlaycore}) {
      s.Host().AddStandIn(szKey);
    }
    harness::CRecordTable& levels = s.Host().ResourceMgr().AddTable(hub_msg::kLevelTable, 72);
    // The format adds up to the table's row width: 2 + 2 + 40 + 4 + 4 + 4 + 8 + 4 + 4 = 72. Change
    // one and the other must follow. The key -1 is packed into two bytes and reads back as 65535
    // when unsigned.
    for (int nKey : {-1, 0, 2}) levels.AddRow(testsupport::Pack("HHx40ix4ix8ix4", {3001, nKey, 100, 200, 10}));
    std::string templ(160, '\0');
    // The key 900 is the template id given to the actor below, which ties that actor to this row.
    Put32(templ, 0, 900);
    templ[156] = 1;
    s.Host().ResourceMgr().AddTable(harness::CResourceMgr::kTemplateRecordTable, 160).AddRow(templ);
    harness::CActorStandIn& npc = Actors(s).Other(9001);
    npc.m_nActorId = 77, npc.m_nKind = 5, npc.m_nNpcKind = 1, npc.m_nTemplateId = 900;
    // The evaluation's chest row, too short for the higher star counts.
    std::string chest(300, '\0');
    Put32(chest, 0, estimation_tables::kChestRow);
    s.Host().ResourceMgr().AddTable(estimation_tables::kChestTable, 300).AddRow(chest);
  };
  t.AddState("world", [](fuzz::CSession& s) { EnterMap(s, 3); });
  t.AddState("instance", [](fuzz::CSession& s) { EnterMap(s, 30010001); });
  t.AddState("loading", [](fuzz::CSession& s) {
    EnterMap(s, 30010001);
    // The name changes after the map has been entered, so the map event is still handled under the
    // earlier name and later input arrives while loading.
    s.Host().UI().SetCurrentName("loading");
  });

  t.AddReplies(hub_msg::kReplySizes);
  t.AddSample(hub_msg::kMsgPWorld, &PWorldReply);
  // Registered for the same message as PWorldReply: one covers the short and odd lengths, the
  // other full-size bodies for the evaluation.
  t.AddSample(hub_msg::kMsgPWorld, &EstimationReply);
  t.AddSample(hub_msg::kMsgPWorldTimer, &TimerReply);
  t.AddSample(hub_msg::kMsgChat, &ChatReply);
  t.AddSample(hub_msg::kMsgActivity, &ActivityReply);
  t.AddSample(hub_msg::kMsgCustomize, &CustomizeReply);
  t.AddSample(hub_msg::kMsgMisc, [](fuzz::CRandom& rng) {
    return std::string(1, static_cast<char>(rng.Pick(std::vector<int>{47, 48, 51, 56, 58, 31, 0}))) + rng.Bytes(8);
  });
  t.AddSample(hub_msg::kMsgAward, [](fuzz::CRandom& rng) {
    std::string body = rng.Bytes(64);
    Put32(body, hub_msg::kAwardAtKind, rng.Chance(80) ? hub_msg::kAwardKindFamily : 3);
    return body;
  });

  // The party and social members: team, PVP, family battle, marriage.
  t.AddSample(hub_msg::kMsgTeamPWorld, [](fuzz::CRandom& rng) {
    return SocialReply(rng, hub_msg::kTeamPWorldReplySize, 2, {4, 8, 9, 11, 12, 3});
  });
  t.AddSample(hub_msg::kMsgPvp, [](fuzz::CRandom& rng) {
    return SocialReply(rng, hub_msg::kPvpReplySize, 2, {6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 99});
  });
  t.AddSample(hub_msg::kMsgFamilyBattle, [](fuzz::CRandom& rng) {
    // Passing 3 as the operation's offset also makes SocialReply write the group into byte 2.
    return SocialReply(rng, hub_msg::kFamilyReplySize, 3, {1, 3, 4, 8, 9, 11, 12, 13, 14, 15, 6});
  });
  t.AddSample(hub_msg::kMsgMarriage, [](fuzz::CRandom& rng) {
    std::string body = SocialReply(rng, hub_msg::kMarriageReplySize, 2, {1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 4});
    // Must come after SocialReply, which leaves this byte random. The body has at least 16 bytes,
    // so the write is in bounds, and the operation in byte 2 is kept.
    body[3] = static_cast<char>(rng.Int(-1, 4));  // sub-types and the exchange byte
    return body;
  });
  t.AddCount(hub_msg::kMsgPvp, 3 + 2, 1, 200);          // the state block's rank entries
  t.AddCount(hub_msg::kMsgFamilyBattle, 4, 2, 32);      // role and rank lists (room of the record)
  // Offset 5 is also the second byte of the two-byte count at offset 4: the layouts overlap, and
  // the operation decides which one applies.
  t.AddCount(hub_msg::kMsgFamilyBattle, 4 + 1, 1, 50);  // the history block's entries
  t.AddCount(hub_msg::kMsgFamilyBattle, 4 + 4 + 79, 1, 30);  // side 1's members
  t.AddCount(hub_msg::kMsgAward, 38280, 1, 129);        // the award entries
  // A full-size record besides the 64-byte sample above, which ends long before the count at
  // offset 38280.
  t.AddSample(hub_msg::kMsgAward, [](fuzz::CRandom& rng) {
    std::string body = rng.Bytes(hub_msg::kAwardRecordSize);
    Put32(body, hub_msg::kAwardAtKind, hub_msg::kAwardKindFamily);
    return body;
  });

  // Host events with plain values; two carry the host's own objects.
  for (auto [nClass, nId] : std::vector<std::pair<int, int>>{
           {3100, 2}, {3200, 4}, {4300, 2}, {4300, 3}, {4300, 8}, {2200, 14}, {2200, 12}, {2600, 1142},
           {4300, 5}, {5400, 2}, {5400, 4}, {2600, 1144}, {3500, 6}, {4900, 5}, {3100, 9}, {5900, 2},
           {3100, 21}, {5700, 5705}, {3900, 3}, {2600, 1815}, {4300, 9}, {3500, 101}, {2600, 1818},
           {2600, 1816}, {3300, 12}, {2900, 21}, {3300, 20}}) {
    // Events 5 and 17 of class 3300 are kept out of this list because they carry objects; they are
    // added below with a note on what they pass.
    t.AddEvent({nClass, nId});
  }
  t.AddEvent({3300, 5, 1, 0, "p1 is the host's item instance"});
  t.AddEvent({3300, 17, 1, 0, "the host's item cells"});

  t.AddScriptShape("lua_GetCurCommDate", "n");
  t.AddScriptShape("lua_SendCustomizeMessage", "nttt");
  t.AddScriptShape("lua_GetHardCodeRecord", "nn");
  t.AddScriptShape("SC_AlwaysUpdateDisplayDeque", "n");
  t.AddScriptShape("lua_SetFamilyBattleListChose", "n");
  t.AddScriptShape("lua_SortInviteList", "n");
  t.AddScriptShape("lua_LockSelect", "n");
  t.AddScriptShape("lua_StartRun", "b");
  t.AddScriptShape("lua_PVPEnterMap", "t");
  // One letter stands for each argument, here ten in five pairs of t and n.
  t.AddScriptShape("lua_PVPTeamSetScore", "tntntntntn");
  t.AddScriptShape("lua_PVPAskForRankInfo", "n");
  t.AddScriptShape("lua_PVPUseSpecailItem", "n");
  t.AddScriptShape("lua_ShowDifficult", "n");
  t.AddScriptShape("lua_AskForOtherHistory", "n");
  t.AddScriptShape("lua_SetFamilyBattleFilter", "n");
  t.AddScriptShape("lua_Marriage_SendBlessTicket", "t");
  t.AddScriptShape("lua_Wedding_Parade", "n");
  t.AddScriptShape("lua_Marriage_SetExchangingState", "b");
  t.AddScriptShape("lua_Marriage_ClearPack", "n");
  t.AddScriptShape("lua_Marriage_ChangeGender", "n");
  t.AddScriptShape("lua_Marriage_ChangeHead", "nn");
  t.AddScriptShape("lua_EngageBid", "nnnn");
  t.AddScriptShape("lua_OpenMarryPlace", "n");

  // The evaluation's script functions, by the arguments they read.
  for (const char* szName : {"lua_PWorld_GetNextLevel", "lua_PWorld_SendLevelChoice", "lua_PWorld_ClaimRewards",
                             "lua_PWorld_CloseEstimation", "lua_PWorld_AnnounceChest", "lua_PWorld_OpenChest",
                             "lua_PWorld_DeclineChest", "lua_PWorld_ResetDraws", "lua_PWorld_ClaimSetting",
                             "lua_PWorld_GetMapType", "lua_PWorld_IsDrawsDone", "lua_PWorld_CheckLeader",
                             "lua_PWorld_GetSummary", "lua_PWorld_GetFirstClear", "lua_PWorld_GetFastestClear"}) {
    t.AddScriptShape(szName, "");
  }
  for (const char* szName : {"lua_PWorld_IsOptionAllowed", "lua_PWorld_SetOption", "lua_PWorld_GetLevelValue",
                             "lua_PWorld_SetEstimationPos", "lua_PWorld_SetSecondPos", "lua_PWorld_StartDraw",
                             "lua_PWorld_StopDraw", "lua_PWorld_RollDice"}) {
    t.AddScriptShape(szName, "nn");
  }
  t.AddScriptShape("lua_PWorld_ChooseLevel", "n");
  // Also registered as "nn" above, so the function is called with one argument and with two.
  t.AddScriptShape("lua_PWorld_RollDice", "n");
  t.AddScriptShape("lua_PWorld_ShareText", "t");

  t.AddCustom("widgets", &WidgetCase);
  t.AddCustom("estimation", &EstimationCase);
  t.AddCustom("contract", &ContractCase);
  AddEventSurfaces(t);
  AddNewYearSurfaces(t);
  AddSchoolSurfaces(t);
  AddAniversarySurfaces(t);
  AddActivitySurfaces(t);
  fuzz_pworld::AddSurfaces(t);
  return t;
}
