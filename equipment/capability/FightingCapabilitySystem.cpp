/*
 * Finds the host modules at start, loads the images and score tables, and answers a fixed list of
 * events by recomputing the player's score and rebuilding the own panel. RecalcFightingCapability
 * leaves the components in m_own, the total in m_nTotal and its digits in m_anDigits;
 * BuildOwnPanel turns m_own into rows and so has to run after it. The inspected character takes
 * its total from the info system's record and gets a second panel. Both panels are flat lists
 * linked by parent id, with top headings 1, 100, 200, 300 and 400.
 */
#include "equipment/capability/FightingCapabilitySystem.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "contracts/Itemwise.h"
#include "contracts/Realmworks.h"
#include "equipment/common/ItemReaders.h"
#include "framework/GbkText.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/libs/ImageLib.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/Input.h"
#include "host/world/Actors.h"
#include "host/world/Effects.h"
#include "host/world/ItemHostModules.h"
#include "protocol/Keys.h"

namespace {
using namespace capability;

// The score tables in the order of the module's table slots.
const char* const* TableFiles() {
  // OnInit uses a ScoreTable value as the index here, so the order must match that enum. The array
  // has TABLE_COUNT places: a name left out would still compile and leave a null pointer at the
  // end.
  static const char* const s_files[CFightingCapabilitySystem::TABLE_COUNT] = {
      kFileQuality,       kFileLevel,     kFileGrade,        kFileInlay,   kFileKind2,  kFilePetAptitude,
      kFilePetGrowth,     kFilePetSkillCount, kFilePetRank,  kFileKind3,   kFilePoolGem};
  return s_files;
}

// Every event that can change the score.
#define MV_CAPABILITY_EVENTS(ROW)                                                                        \
  ROW(2600, 1132) ROW(4100, 7) ROW(3300, 13) ROW(3300, 3300) ROW(3300, 14) ROW(5200, 2) ROW(5200, 3)     \
  ROW(5200, 5) ROW(5200, 6) ROW(5200, 28) ROW(5200, 8) ROW(5200, 9) ROW(5200, 10) ROW(5200, 13)         \
  ROW(5200, 14) ROW(5200, 15) ROW(5200, 18) ROW(5200, 24) ROW(5200, 19) ROW(5600, 2) ROW(5100, 4)       \
  ROW(5100, 5) ROW(6400, 2)

constexpr int kEffectLayer = 100;
constexpr int kPetNameAt = 16;
constexpr std::size_t kItemNameAt = 28, kItemNameWidth = 32;

// A caption of at most 15 bytes, cut on a character boundary.
void SetCaption(stCapabilityNode& node, std::string_view text) {
  // One byte of the room is kept for the ending zero. Eight two-byte characters make 16 bytes, so
  // seven of them, 14 bytes, are kept and the zero goes to index 14.
  const std::string_view whole = GbkWholePrefix(text, stCapabilityNode::kNameRoom - 1);
  std::memcpy(node.szName, whole.data(), whole.size());
  node.szName[whole.size()] = 0;
}

// Takes the value as 64 bits so that callers can pass a sum of parts; it is held to the int range.
// A parent of -1 marks a top heading, level 1 a heading with a score, level 2 a detail row, and
// nIndex the cell or list position whose parts the detail shows.
stCapabilityNode Node(int nParent, int nId, int nLevel, long long nValue = 0, int nIndex = 0) {
  stCapabilityNode node;
  node.nParent = nParent;
  node.nId = nId;
  node.nLevel = nLevel;
  node.nValue = nValue > INT_MAX ? INT_MAX : nValue < INT_MIN ? INT_MIN : static_cast<int>(nValue);
  node.nIndex = nIndex;
  return node;
}

int Clamp(long long n) { return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n); }
}  // namespace

#define MV_CAPABILITY_EVENT_ROW(nClass, nId) MV_EVENT(nClass, nId, &CFightingCapabilitySystem::OnRecalcEvent)
MV_BEGIN_EVENT_MAP(CFightingCapabilitySystem)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CFightingCapabilitySystem::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CFightingCapabilitySystem::OnRelease)
  MV_CAPABILITY_EVENTS(MV_CAPABILITY_EVENT_ROW)
MV_END_EVENT_MAP()
#undef MV_CAPABILITY_EVENT_ROW

MV_MODULE_FACTORY(CFightingCapabilitySystem, CreateFightingCapabilitySystem)

int CFightingCapabilitySystem::OnInit(stEvent*) {
  // A second start without a stop first lets go of what the first made.
  OnRelease(nullptr);
  // The release above still works with the pointers of the earlier start, so it has to come before
  // these lookups replace them. A pointer may be null; the code here and in the panels tests for
  // that and leaves out what needs it.
  IKernel* pKernel = GetKernel();
  m_pGameUI = FindModuleQuiet<IGameUI>(pKernel, MV_KEY(kGameUI));
  m_pDrawDevice = FindModuleQuiet<IDrawDevice>(pKernel, MV_KEY(kDrawDevice));
  m_pItemwise = FindModuleQuiet<IItemwise>(pKernel, keys::kItemwise);
  m_pKindSource = FindModuleQuiet<IKindSource>(pKernel, MV_KEY(kKindSource));
  auto* pLoader = FindModuleQuiet<IRecordLoader>(pKernel, MV_KEY(kRecordLoader));
  m_pPetModule = FindModuleQuiet<IPetModule>(pKernel, MV_KEY(kPetModule));
  m_pActorMgr = FindModuleQuiet<IActorMgr>(pKernel, MV_KEY(kActorMgr));
  m_pTooltipPos = FindModuleQuiet<ITooltipPosition>(pKernel, MV_KEY(kTooltipPosition));
  m_pScoreA = FindModuleQuiet<IScoreSource>(pKernel, MV_KEY(kScoreSourceA));
  m_pScoreB = FindModuleQuiet<IScoreSource>(pKernel, MV_KEY(kScoreSourceB));
  m_pScoreC = FindModuleQuiet<IScoreSource>(pKernel, MV_KEY(kScoreSourceC));
  m_pEffectMgr = FindModuleQuiet<IEffectMgr>(pKernel, keys::kEffectMgr);
  m_pInfoSystem = FindModuleQuiet<IInfoSystem>(pKernel, MV_KEY(kInfoSystem));
  m_pResourceMgr = FindModuleQuiet<IResourceMgr>(pKernel, keys::kResourceMgr);
  m_pRealmworks = FindModuleQuiet<IRealmworks>(pKernel, keys::kRealmworks);
  if (m_pGameUI != nullptr) RegisterUI();
  if (m_pDrawDevice != nullptr) {
    // The position is the IMG_ number used for drawing: digits at 0, fold marks at 1 and 2,
    // headings from 3, backgrounds from 8, the pet mark at 13. Moving a path without the enum
    // draws the wrong picture.
    static const char* const s_images[kImageCount] = {
        "res/uires/fightcap/digits.gsa",   "res/uires/fightcap/open.gsa",      "res/uires/fightcap/closed.gsa",
        "res/uires/fightcap/base.gsa",     "res/uires/fightcap/equip.gsa",     "res/uires/fightcap/extra.gsa",
        "res/uires/fightcap/pet.gsa",      "res/uires/fightcap/pool.gsa",      "res/uires/fightcap/base_bk.gsa",
        "res/uires/fightcap/equip_bk.gsa", "res/uires/fightcap/extra_bk.gsa",  "res/uires/fightcap/pet_bk.gsa",
        "res/uires/fightcap/pool_bk.gsa",  "res/uires/fightcap/pet_mark.gsa"};
    for (int i = 0; i < kImageCount; ++i) m_apImages[i] = CreateIImageByPath(m_pDrawDevice, s_images[i], 0, 0, 0);
  }
  if (pLoader != nullptr) {
    for (int i = 0; i < TABLE_COUNT; ++i) m_apTables[i] = pLoader->LoadTable(UnscrambleText(TableFiles()[i]));
  }
  if (m_pEffectMgr != nullptr) {
    // DrawRow gives the effect its place when the row kRowEffect is drawn. A negative handle means
    // there is no effect to play, move or stop.
    m_nEffect = m_pEffectMgr->CreateEffect("TX60_31168.eff", 0, 1, 0.0f, 0, kEffectLayer);
    if (m_nEffect >= 0) m_pEffectMgr->Play(m_nEffect, 0, 0, 0);
  }
  return 0;
}

int CFightingCapabilitySystem::OnRelease(stEvent*) {
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  ReleaseImages();
  if (m_nEffect >= 0 && m_pEffectMgr != nullptr) m_pEffectMgr->Stop(m_nEffect);
  m_nEffect = -1;
  return 0;
}

void CFightingCapabilitySystem::ReleaseImages() {
  // Each slot is emptied after its release, because this runs at a restart, at the release event
  // and again in the destructor.
  for (IImage*& pImage : m_apImages) {
    if (pImage != nullptr) pImage->Release();
    pImage = nullptr;
  }
}

int CFightingCapabilitySystem::OnRecalcEvent(stEvent*) {
  RecalcFightingCapability(1);
  BuildOwnPanel();
  return 0;
}

// 0 handles the inspected character, 1 the player with a UI event on change, and another value the
// player without that event.
int CFightingCapabilitySystem::RecalcFightingCapability(int bSelf) {
  if (bSelf == 0) {
    // The inspected character's score is the one its record carries: the
    // components describe the player, whose score must not reach another actor.
    const stInspectInfo* pInfo = m_pInfoSystem != nullptr ? m_pInfoSystem->GetInspectInfo() : nullptr;
    if (pInfo == nullptr) return 0;
    IActor* pOther = m_pActorMgr != nullptr ? m_pActorMgr->GetActor(m_pActorMgr->GetSelectedActorId()) : nullptr;
    // The selected actor can be the player, whose attribute holds the computed score and must not
    // be overwritten from the record.
    if (pOther != nullptr && pOther != m_pActorMgr->GetMainActor()) pOther->SetAttribute(kAttrCapability, pInfo->nTotal);
    return pInfo->nTotal;
  }
  for (int i = 0; i < 14; ++i) m_anOwnEquip[i] = 0;
  const int nPrevious = m_nTotal;
  m_own = stOwnScores();
  m_own.nBase = GetBaseCapability();
  m_own.nEquip = GetEquipCapability();
  // Counts in the total but has no field in m_own and no panel row, so the panel's headings can
  // add up to less than the total.
  const int nCollection = GetCollectionCapability();
  m_own.nExtra = GetExtraCapability();
  m_own.nPets = GetPetCapability();
  m_own.nPool = PoolCapability();
  // The cast on the first term makes the whole sum 64 bits wide: 1500000000 + 1000000000 stays
  // 2500000000 until Clamp lowers it to 2147483647.
  const long long nTotal = static_cast<long long>(m_own.nBase) + m_own.nEquip + nCollection + m_own.nExtra +
                           m_own.nPets + m_own.nPool;
  m_nTotal = Clamp(nTotal);
  SetDigits(m_nTotal);
  if (IActor* pActor = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr) {
    pActor->SetAttribute(kAttrCapability, m_nTotal);
  }
  // The new total is already stored, so a handler that asks for the score again finds no change
  // while the components stay the same, and fires no second event.
  if (bSelf == 1 && m_nTotal != nPrevious && m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUIUpdateCapability, "%s", "");
  return m_nTotal;
}

void CFightingCapabilitySystem::SetDigits(int nTotal) {
  // A negative score has no digits to show.
  m_nDigitCount = 0;
  if (nTotal < 0) return;
  int nPower = 1000000000;
  for (int i = 0; i < 10; ++i, nPower /= 10) {
    const int nDigit = (nTotal / nPower) % 10;
    // Drops leading zeros but keeps a lone one: 1050 is stored as 1, 0, 5, 0 with count 4, and 0
    // as a single digit at the last step.
    if (m_nDigitCount == 0 && nDigit == 0 && nPower != 1) continue;
    m_anDigits[m_nDigitCount++] = nDigit;
  }
}

int CFightingCapabilitySystem::RecalcAll() {
  RecalcFightingCapability(1);
  BuildOwnPanel();
  BuildOtherPanel();
  return 0;
}

// The own panel follows a recomputation at once (every caller does so) and
// shows the components it just computed.
void CFightingCapabilitySystem::BuildOwnPanel() {
  std::vector<stCapabilityNode>& panel = m_ownPanel;
  panel.clear();
  // A detail row such as 10 carries no value: DrawDetail reads its parts from the module's arrays.
  panel.push_back(Node(-1, 1, 1, m_own.nBase));
  panel.push_back(Node(1, 10, 2));
  panel.push_back(Node(-1, 100, 1, m_own.nEquip));
  panel.push_back(Node(100, 110, 2));
  panel.push_back(Node(-1, 200, 1, m_own.nExtra));
  panel.push_back(Node(200, 210, 2));
  panel.push_back(Node(-1, 300, 1, m_own.nPets));
  IItemContainer* pPets = Container(kContainerPets);
  const int nPetCells = pPets != nullptr ? std::min(pPets->GetSize(), kPetCells) : 0;
  int k = 0;
  for (int i = 0; i < nPetCells && m_pPetModule != nullptr; ++i) {
    IPet* pPet = m_pPetModule->GetPet(i, 0);
    if (pPet == nullptr) continue;
    // k counts the pets found and i the cells, so the ids have no gaps: with pets in cells 0 and 2
    // the second gets id 320, detail 321 and nIndex 2.
    stCapabilityNode heading = Node(300, 310 + 10 * k, 1, m_own.anPets[i], i);
    const CByteReader record(pPet->GetRecord(), pPet->GetRecord() ? static_cast<std::size_t>(pPet->GetRecordSize()) : 0);
    SetCaption(heading, record.Text(kPetNameAt, stCapabilityNode::kNameRoom));
    panel.push_back(heading);
    panel.push_back(Node(310 + 10 * k, 311 + 10 * k, 2, 0, i));
    ++k;
  }
  panel.push_back(Node(-1, 400, 1, m_own.nPool));
  IItemContainer* pPool = Container(kContainerPool);
  const int nPoolCells = pPool != nullptr ? std::min(pPool->GetSize(), kPoolCells) : 0;
  k = 0;
  for (int i = 0; i < nPoolCells; ++i) {
    IItemInstance* pItem = pPool->GetItem(i);
    if (pItem == nullptr) continue;
    long long nScore = 0;
    for (int nPart : m_anPoolParts[i]) nScore += nPart;
    stCapabilityNode heading = Node(400, 410 + 10 * k, 1, nScore, i);
    SetCaption(heading, ItemRecord(pItem).Text(kItemNameAt, kItemNameWidth));
    panel.push_back(heading);
    panel.push_back(Node(410 + 10 * k, 411 + 10 * k, 2, 0, i));
    ++k;
  }
}

void CFightingCapabilitySystem::BuildOtherPanel() {
  // Without a record this is an empty one, and the panel still gets its five top headings. The row
  // ids match the own panel, so the same layout and drawing code serves both.
  const stInspectInfo& info = Inspected();
  std::vector<stCapabilityNode>& panel = m_otherPanel;
  panel.clear();
  long long nBase = info.nBaseByte;
  for (int nPart : info.anBaseParts) nBase += nPart;
  panel.push_back(Node(-1, 1, 1, nBase));
  panel.push_back(Node(1, 10, 2));
  panel.push_back(Node(-1, 100, 1, InspectedEquipCapability(info)));
  panel.push_back(Node(100, 110, 2));
  panel.push_back(Node(-1, 200, 1, InspectedExtraCapability()));
  panel.push_back(Node(200, 210, 2));
  // The count comes from the record: a negative one gives no rows, and one above kPetRoom stops at
  // the end of the array.
  const int nPets = std::max(0, std::min<int>(info.nPetCount, stInspectInfo::kPetRoom));
  long long nPetTotal = 0;
  for (int i = 0; i < nPets; ++i) {
    nPetTotal += static_cast<long long>(info.pets[i].nLevel) + info.pets[i].nGrowthPart + info.pets[i].nSkillPart;
  }
  panel.push_back(Node(-1, 300, 1, nPetTotal));
  for (int k = 0; k < nPets; ++k) {
    const stInspectPet& pet = info.pets[k];
    stCapabilityNode heading =
        Node(300, 310 + 10 * k, 1, static_cast<long long>(pet.nLevel) + pet.nGrowthPart + pet.nSkillPart, k);
    SetCaption(heading, CByteReader(pet.szName, sizeof pet.szName).Text(0, sizeof pet.szName));
    panel.push_back(heading);
    panel.push_back(Node(310 + 10 * k, 311 + 10 * k, 2, 0, k));
  }
  const int nPool = std::max(0, std::min<int>(info.nPoolCount, stInspectInfo::kPoolRoom));
  long long nPoolTotal = 0;
  for (int i = 0; i < nPool; ++i) {
    for (int nPart : info.pool[i].anParts) nPoolTotal += nPart;
  }
  panel.push_back(Node(-1, 400, 1, nPoolTotal));
  for (int k = 0; k < nPool; ++k) {
    long long nScore = 0;
    for (int nPart : info.pool[k].anParts) nScore += nPart;
    stCapabilityNode heading = Node(400, 410 + 10 * k, 1, nScore, k);
    SetCaption(heading, CByteReader(info.aszPoolNames[k], stInspectInfo::kPoolNameWidth).Text(0, stInspectInfo::kPoolNameWidth));
    panel.push_back(heading);
    panel.push_back(Node(410 + 10 * k, 411 + 10 * k, 2, 0, k));
  }
}

const stInspectInfo& CFightingCapabilitySystem::Inspected() const {
  // Returned when there is no record, so callers can read fields without a null test.
  static const stInspectInfo s_empty;
  const stInspectInfo* pInfo = m_pInfoSystem != nullptr ? m_pInfoSystem->GetInspectInfo() : nullptr;
  return pInfo != nullptr ? *pInfo : s_empty;
}
