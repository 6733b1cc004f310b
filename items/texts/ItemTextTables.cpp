/*
 * Supplies the fixed item texts by number. The tables hold them scrambled, apart from a few plain
 * entries; the constructor of g_loader runs once during static initialisation and writes the
 * readable pointers into the g_ arrays, which the lookup functions then read. The lookups
 * therefore must not be called from another source file's static initialisers, whose order against
 * g_loader is not fixed. Some tables are searched by id and others indexed by position, and the
 * answer for an unknown number differs from function to function.
 */
#include "items/texts/ItemTextTables.h"

#include <map>

#include "framework/Unscrambler.h"

namespace item_texts {
namespace {

// One stored row. Despite the field name the text may be plain, as in the row of class 70; the
// loader has to know which rows those are.
struct stScrambledId {
  int nId;
  const char* szScrambled;
};

// The numbers are neither sorted nor unique. KeyName takes the first match from the top, so 189
// and 246, which stand twice, answer with their upper row, and moving rows can change an answer.
// KeyNames also shows this order to its callers. If a row is removed, the count must drop with it:
// the array would otherwise end in a zeroed row, and key 0 would find that row's empty text
// instead of the fallback.
const stScrambledId kKeyNames[kKeyNameCount] = {
    {1, MV_SCRAMBLED("药剂")},
    {2, MV_SCRAMBLED("卷轴")},
    {3, MV_SCRAMBLED("宝石")},
    {6, MV_SCRAMBLED("符文")},
    {234, MV_SCRAMBLED("灵石")},
    {7, MV_SCRAMBLED("矿石")},
    {8, MV_SCRAMBLED("草药")},
    {9, MV_SCRAMBLED("材料")},
    {10, MV_SCRAMBLED("礼包")},
    {11, MV_SCRAMBLED("宝箱")},
    {12, MV_SCRAMBLED("坐骑蛋")},
    {13, MV_SCRAMBLED("宠物蛋")},
    {14, MV_SCRAMBLED("技能书")},
    {15, MV_SCRAMBLED("图纸")},
    {16, MV_SCRAMBLED("令牌")},
    {17, MV_SCRAMBLED("钥匙")},
    {18, MV_SCRAMBLED("徽章")},
    {19, MV_SCRAMBLED("香料")},
    {20, MV_SCRAMBLED("食物")},
    {21, MV_SCRAMBLED("酒水")},
    {22, MV_SCRAMBLED("鱼饵")},
    {23, MV_SCRAMBLED("种子")},
    {24, MV_SCRAMBLED("布料")},
    {25, MV_SCRAMBLED("皮革")},
    {26, MV_SCRAMBLED("木材")},
    {27, MV_SCRAMBLED("碎片")},
    {28, MV_SCRAMBLED("精华")},
    {29, MV_SCRAMBLED("晶核")},
    {30, MV_SCRAMBLED("丹药")},
    {31, MV_SCRAMBLED("符咒")},
    {34, MV_SCRAMBLED("信物")},
    {37, MV_SCRAMBLED("灯笼")},
    {40, MV_SCRAMBLED("烟花")},
    {41, MV_SCRAMBLED("称号卡")},
    {42, MV_SCRAMBLED("时装")},
    {43, MV_SCRAMBLED("饰品")},
    {44, MV_SCRAMBLED("法器")},
    {45, MV_SCRAMBLED("灵符")},
    {46, MV_SCRAMBLED("元宝票")},
    {47, MV_SCRAMBLED("银票")},
    {48, MV_SCRAMBLED("扩展包")},
    {51, MV_SCRAMBLED("传送符")},
    {68, MV_SCRAMBLED("高级药剂")},
    {69, MV_SCRAMBLED("高级卷轴")},
    {71, MV_SCRAMBLED("高级宝石")},
    {72, MV_SCRAMBLED("高级符文")},
    {73, MV_SCRAMBLED("高级灵石")},
    {74, MV_SCRAMBLED("高级矿石")},
    {75, MV_SCRAMBLED("高级草药")},
    {76, MV_SCRAMBLED("高级材料")},
    {77, MV_SCRAMBLED("高级礼包")},
    {78, MV_SCRAMBLED("高级宝箱")},
    {79, MV_SCRAMBLED("高级坐骑蛋")},
    {80, MV_SCRAMBLED("高级宠物蛋")},
    {81, MV_SCRAMBLED("高级技能书")},
    {82, MV_SCRAMBLED("高级图纸")},
    {83, MV_SCRAMBLED("高级令牌")},
    {84, MV_SCRAMBLED("高级钥匙")},
    {85, MV_SCRAMBLED("高级徽章")},
    {86, MV_SCRAMBLED("高级香料")},
    {87, MV_SCRAMBLED("高级食物")},
    {88, MV_SCRAMBLED("高级酒水")},
    {89, MV_SCRAMBLED("高级鱼饵")},
    {90, MV_SCRAMBLED("高级种子")},
    {91, MV_SCRAMBLED("高级布料")},
    {92, MV_SCRAMBLED("高级皮革")},
    {93, MV_SCRAMBLED("高级木材")},
    {94, MV_SCRAMBLED("高级碎片")},
    {95, MV_SCRAMBLED("高级精华")},
    {96, MV_SCRAMBLED("高级晶核")},
    {97, MV_SCRAMBLED("高级丹药")},
    {98, MV_SCRAMBLED("高级符咒")},
    {99, MV_SCRAMBLED("高级信物")},
    {100, MV_SCRAMBLED("高级灯笼")},
    {101, MV_SCRAMBLED("高级烟花")},
    {102, MV_SCRAMBLED("高级称号卡")},
    {110, MV_SCRAMBLED("高级时装")},
    {111, MV_SCRAMBLED("高级饰品")},
    {112, MV_SCRAMBLED("高级法器")},
    {113, MV_SCRAMBLED("高级灵符")},
    {120, MV_SCRAMBLED("高级元宝票")},
    {121, MV_SCRAMBLED("高级银票")},
    {122, MV_SCRAMBLED("高级扩展包")},
    {123, MV_SCRAMBLED("高级传送符")},
    {280, MV_SCRAMBLED("特殊药剂")},
    {124, MV_SCRAMBLED("特殊卷轴")},
    {125, MV_SCRAMBLED("特殊宝石")},
    {126, MV_SCRAMBLED("特殊符文")},
    {129, MV_SCRAMBLED("特殊灵石")},
    {130, MV_SCRAMBLED("特殊矿石")},
    {131, MV_SCRAMBLED("特殊草药")},
    {132, MV_SCRAMBLED("特殊材料")},
    {133, MV_SCRAMBLED("特殊礼包")},
    {134, MV_SCRAMBLED("特殊宝箱")},
    {135, MV_SCRAMBLED("特殊坐骑蛋")},
    {136, MV_SCRAMBLED("特殊宠物蛋")},
    {137, MV_SCRAMBLED("特殊技能书")},
    {138, MV_SCRAMBLED("特殊图纸")},
    {139, MV_SCRAMBLED("特殊令牌")},
    {140, MV_SCRAMBLED("特殊钥匙")},
    {141, MV_SCRAMBLED("特殊徽章")},
    {142, MV_SCRAMBLED("特殊香料")},
    {143, MV_SCRAMBLED("特殊食物")},
    {144, MV_SCRAMBLED("特殊酒水")},
    {145, MV_SCRAMBLED("特殊鱼饵")},
    {146, MV_SCRAMBLED("特殊种子")},
    {147, MV_SCRAMBLED("特殊布料")},
    {148, MV_SCRAMBLED("特殊皮革")},
    {149, MV_SCRAMBLED("特殊木材")},
    {150, MV_SCRAMBLED("特殊碎片")},
    {151, MV_SCRAMBLED("特殊精华")},
    {152, MV_SCRAMBLED("特殊晶核")},
    {153, MV_SCRAMBLED("特殊丹药")},
    {154, MV_SCRAMBLED("特殊符咒")},
    {155, MV_SCRAMBLED("特殊信物")},
    {156, MV_SCRAMBLED("特殊灯笼")},
    {157, MV_SCRAMBLED("特殊烟花")},
    {158, MV_SCRAMBLED("特殊称号卡")},
    {159, MV_SCRAMBLED("特殊时装")},
    {160, MV_SCRAMBLED("特殊饰品")},
    {161, MV_SCRAMBLED("特殊法器")},
    {162, MV_SCRAMBLED("特殊灵符")},
    {163, MV_SCRAMBLED("特殊元宝票")},
    {164, MV_SCRAMBLED("特殊银票")},
    {165, MV_SCRAMBLED("特殊扩展包")},
    {166, MV_SCRAMBLED("特殊传送符")},
    {167, MV_SCRAMBLED("珍稀药剂")},
    {178, MV_SCRAMBLED("珍稀卷轴")},
    {179, MV_SCRAMBLED("珍稀宝石")},
    {180, MV_SCRAMBLED("珍稀符文")},
    {181, MV_SCRAMBLED("珍稀灵石")},
    {182, MV_SCRAMBLED("珍稀矿石")},
    {183, MV_SCRAMBLED("珍稀草药")},
    {184, MV_SCRAMBLED("珍稀材料")},
    {185, MV_SCRAMBLED("珍稀礼包")},
    {186, MV_SCRAMBLED("珍稀宝箱")},
    {187, MV_SCRAMBLED("珍稀坐骑蛋")},
    {188, MV_SCRAMBLED("珍稀宠物蛋")},
    {189, MV_SCRAMBLED("珍稀技能书")},
    {189, MV_SCRAMBLED("珍稀图纸")},
    {190, MV_SCRAMBLED("珍稀令牌")},
    {191, MV_SCRAMBLED("珍稀钥匙")},
    {192, MV_SCRAMBLED("珍稀徽章")},
    {193, MV_SCRAMBLED("珍稀香料")},
    {194, MV_SCRAMBLED("珍稀食物")},
    {195, MV_SCRAMBLED("珍稀酒水")},
    {196, MV_SCRAMBLED("珍稀鱼饵")},
    {197, MV_SCRAMBLED("珍稀种子")},
    {246, MV_SCRAMBLED("珍稀布料")},
    {198, MV_SCRAMBLED("珍稀皮革")},
    {208, MV_SCRAMBLED("珍稀木材")},
    {209, MV_SCRAMBLED("珍稀碎片")},
    {201, MV_SCRAMBLED("珍稀精华")},
    {202, MV_SCRAMBLED("珍稀晶核")},
    {230, MV_SCRAMBLED("珍稀丹药")},
    {231, MV_SCRAMBLED("珍稀符咒")},
    {232, MV_SCRAMBLED("珍稀信物")},
    {246, MV_SCRAMBLED("珍稀灯笼")},
    {283, MV_SCRAMBLED("珍稀烟花")},
    {262, MV_SCRAMBLED("珍稀称号卡")},
    {264, MV_SCRAMBLED("珍稀时装")},
    {265, MV_SCRAMBLED("珍稀饰品")},
    {285, MV_SCRAMBLED("珍稀法器")},
};
// The position is not the attribute number: the rows agree with it up to 15, then position 16
// holds attribute 68 and attribute 16 stands at position 18. Search by nId, as AttributeName does,
// and do not index.
const stScrambledId kAttributeNames[kAttributeNameCount] = {
    {0, MV_SCRAMBLED("")},
    {1, MV_SCRAMBLED("生命")},
    {2, MV_SCRAMBLED("法力")},
    {3, MV_SCRAMBLED("物理攻击")},
    {4, MV_SCRAMBLED("法术攻击")},
    {5, MV_SCRAMBLED("物理防御")},
    {6, MV_SCRAMBLED("法术防御")},
    {7, MV_SCRAMBLED("命中")},
    {8, MV_SCRAMBLED("闪避")},
    {9, MV_SCRAMBLED("暴击")},
    {10, MV_SCRAMBLED("韧性")},
    {11, MV_SCRAMBLED("速度")},
    {12, MV_SCRAMBLED("力量")},
    {13, MV_SCRAMBLED("体质")},
    {14, MV_SCRAMBLED("智力")},
    {15, MV_SCRAMBLED("敏捷")},
    {68, MV_SCRAMBLED("精神")},
    {69, MV_SCRAMBLED("破甲")},
    {16, MV_SCRAMBLED("穿透")},
    {17, MV_SCRAMBLED("格挡")},
    {18, MV_SCRAMBLED("反击")},
    {20, MV_SCRAMBLED("吸血")},
    {19, MV_SCRAMBLED("回复")},
    {21, MV_SCRAMBLED("抗性")},
    {22, MV_SCRAMBLED("伤害加成")},
    {23, MV_SCRAMBLED("伤害减免")},
    {24, MV_SCRAMBLED("治疗加成")},
    {25, MV_SCRAMBLED("暴击伤害")},
    {26, MV_SCRAMBLED("命中率")},
    {27, MV_SCRAMBLED("闪避率")},
    {28, MV_SCRAMBLED("冰攻击")},
    {29, MV_SCRAMBLED("火攻击")},
    {30, MV_SCRAMBLED("雷攻击")},
    {31, MV_SCRAMBLED("毒攻击")},
    {32, MV_SCRAMBLED("冰抗性")},
    {33, MV_SCRAMBLED("火抗性")},
    {34, MV_SCRAMBLED("雷抗性")},
    {35, MV_SCRAMBLED("毒抗性")},
    {36, MV_SCRAMBLED("眩晕抗性")},
    {37, MV_SCRAMBLED("沉默抗性")},
    {38, MV_SCRAMBLED("定身抗性")},
    {39, MV_SCRAMBLED("减速抗性")},
    {40, MV_SCRAMBLED("经验加成")},
    {41, MV_SCRAMBLED("金钱加成")},
    {42, MV_SCRAMBLED("掉落加成")},
    {43, MV_SCRAMBLED("移动速度")},
    {44, MV_SCRAMBLED("攻击速度")},
    {45, MV_SCRAMBLED("施法速度")},
    {46, MV_SCRAMBLED("怒气")},
    {47, MV_SCRAMBLED("灵力")},
    {48, MV_SCRAMBLED("体力")},
    {49, MV_SCRAMBLED("附加生命")},
    {50, MV_SCRAMBLED("附加法力")},
    {101, MV_SCRAMBLED("附加物理攻击")},
    {102, MV_SCRAMBLED("附加法术攻击")},
    {103, MV_SCRAMBLED("附加物理防御")},
    {104, MV_SCRAMBLED("附加法术防御")},
    {105, MV_SCRAMBLED("附加命中")},
    {106, MV_SCRAMBLED("附加闪避")},
    {107, MV_SCRAMBLED("附加暴击")},
    {118, MV_SCRAMBLED("附加韧性")},
    {135, MV_SCRAMBLED("附加速度")},
    {136, MV_SCRAMBLED("附加力量")},
    {62, MV_SCRAMBLED("附加体质")},
    {63, MV_SCRAMBLED("附加智力")},
    {70, MV_SCRAMBLED("附加敏捷")},
    {71, MV_SCRAMBLED("附加精神")},
    {72, MV_SCRAMBLED("附加破甲")},
    {74, MV_SCRAMBLED("附加穿透")},
    {75, MV_SCRAMBLED("附加格挡")},
    {76, MV_SCRAMBLED("附加反击")},
    {77, MV_SCRAMBLED("附加吸血")},
    {78, MV_SCRAMBLED("附加回复")},
    {79, MV_SCRAMBLED("附加抗性")},
    {80, MV_SCRAMBLED("附加伤害加成")},
    {81, MV_SCRAMBLED("附加伤害减免")},
    {82, MV_SCRAMBLED("附加治疗加成")},
    {83, MV_SCRAMBLED("附加暴击伤害")},
    {84, MV_SCRAMBLED("附加命中率")},
    {85, MV_SCRAMBLED("附加闪避率")},
    {86, MV_SCRAMBLED("附加冰攻击")},
    {87, MV_SCRAMBLED("附加火攻击")},
    {88, MV_SCRAMBLED("附加雷攻击")},
};

// Class 70 is stored plain, and the loader recognises it by its number. Another plain row would
// need its own exception there, or it would be put through the unscrambler.
const stScrambledId kClassNames[kClassNameCount] = {
    {1, MV_SCRAMBLED("武器")},     {2, MV_SCRAMBLED("防具")},     {3, MV_SCRAMBLED("饰品")},
    {4, MV_SCRAMBLED("时装")},     {5, MV_SCRAMBLED("坐骑装备")}, {6, MV_SCRAMBLED("特殊装备")},
    {51, MV_SCRAMBLED("药品")},    {52, MV_SCRAMBLED("任务物品")}, {53, MV_SCRAMBLED("材料")},
    {54, MV_SCRAMBLED("坐骑")},    {55, MV_SCRAMBLED("礼包")},    {56, MV_SCRAMBLED("宝石")},
    {57, MV_SCRAMBLED("宠物用品")}, {58, MV_SCRAMBLED("功能道具")}, {59, MV_SCRAMBLED("技能书")},
    {60, MV_SCRAMBLED("卡片")},    {61, MV_SCRAMBLED("卷轴")},    {62, MV_SCRAMBLED("符咒")},
    {63, MV_SCRAMBLED("食物")},    {64, MV_SCRAMBLED("烟花")},    {65, MV_SCRAMBLED("称号")},
    {66, MV_SCRAMBLED("杂物")},    {70, "法宝"},
};

const char* const kHighlightTag = MV_SCRAMBLED("/C37");
// The kinds that get a row in g_highlights. The second 25 is never reached by the search and
// carries the same tag as the first.
const int kHighlightIds[kHighlightCount] = {21, 18, 26, 25, 25, 5, 6, 14, 62, 63};

// Indexed from 1; slot 0 is a null placeholder that keeps the index equal to the prefix number.
const char* const kPrefixes[kPrefixCount] = {nullptr, MV_SCRAMBLED("精制"), MV_SCRAMBLED("卓越"),
                                              MV_SCRAMBLED("传说")};

// Indexed by kind from 0. Kinds 6 to 8 are in range but have no text, and the loader turns their
// nulls into empty texts.
const char* const kTimeKinds[kTimeKindCount] = {
    MV_SCRAMBLED("永久"),     MV_SCRAMBLED("装备后计时"), MV_SCRAMBLED("获得后计时"),
    MV_SCRAMBLED("在线计时"), MV_SCRAMBLED("限时"),       MV_SCRAMBLED("到期时间"),
    nullptr,                  nullptr,                    nullptr};

// The last entry is plain and the loader finds it by position. A part appended after it would take
// over that exception, so the loader's test has to change along with the table.
const char* const kParts[kPartCount] = {
    MV_SCRAMBLED("主手"), MV_SCRAMBLED("副手"), MV_SCRAMBLED("头盔"), MV_SCRAMBLED("衣服"),
    MV_SCRAMBLED("腰带"), MV_SCRAMBLED("护腕"), MV_SCRAMBLED("鞋子"), MV_SCRAMBLED("项链"),
    MV_SCRAMBLED("戒指"), MV_SCRAMBLED("护符"), MV_SCRAMBLED("披风"), MV_SCRAMBLED("手套"),
    MV_SCRAMBLED("护肩"), MV_SCRAMBLED("护腿"), MV_SCRAMBLED("耳环"), MV_SCRAMBLED("勋章"),
    MV_SCRAMBLED("法宝"), MV_SCRAMBLED("坐骑"), "头部装饰"};

const char* const kSuitTexts[kSuitTextCount] = {MV_SCRAMBLED("套装"), MV_SCRAMBLED("套装(已激活)")};

// Indexed by sub-type minus kFirstEquipSubType. The ninth entry, index 8, is plain, and the loader
// singles it out by sub-type number; inserting a row before it shifts every later sub-type and
// breaks that match.
const char* const kEquipSubTypes[kEquipSubTypeCount] = {
    MV_SCRAMBLED("刀"),   MV_SCRAMBLED("剑"),   MV_SCRAMBLED("枪"),   MV_SCRAMBLED("杖"),
    MV_SCRAMBLED("弓"),   MV_SCRAMBLED("扇"),   MV_SCRAMBLED("环"),   MV_SCRAMBLED("盾"),
    "箭镞",               MV_SCRAMBLED("头盔"), MV_SCRAMBLED("铠甲"), MV_SCRAMBLED("腰带"),
    MV_SCRAMBLED("护腕"), MV_SCRAMBLED("战靴"), MV_SCRAMBLED("项链"), MV_SCRAMBLED("戒指"),
    MV_SCRAMBLED("护符"), MV_SCRAMBLED("披风"), MV_SCRAMBLED("手套"), MV_SCRAMBLED("护肩"),
    MV_SCRAMBLED("护腿"), MV_SCRAMBLED("耳环"), MV_SCRAMBLED("勋章"), MV_SCRAMBLED("法宝"),
    MV_SCRAMBLED("鞍具"), MV_SCRAMBLED("时装"), MV_SCRAMBLED("头饰")};

// Category ids start at 1, so id 1 is entry 0 and id 5 the last.
const char* const kPetCategories[kPetCategoryCount] = {MV_SCRAMBLED("攻击型"), MV_SCRAMBLED("防御型"),
                                                        MV_SCRAMBLED("敏捷型"), MV_SCRAMBLED("法术型"),
                                                        MV_SCRAMBLED("均衡型")};

const char* const kSmallDialogImages[kSmallDialogImageCount] = {
    MV_SCRAMBLED("res\\uires\\SmallUI\\frame.gsa"), MV_SCRAMBLED("res\\uires\\SmallUI\\cell.gsa")};

const char* const kAttributeFallback = MV_SCRAMBLED("未知属性");
const char* const kKeyFallback = MV_SCRAMBLED("未知类型");

// The texts, unscrambled while the deliverable loads.
stIdText g_attributeNames[kAttributeNameCount];
stIdText g_classNames[kClassNameCount];
stIdText g_keyNames[kKeyNameCount];
stIdText g_highlights[kHighlightCount];
// Null until the loader has run; afterwards the null slots of the stored tables are empty texts
// here.
const char* g_prefixes[kPrefixCount];
const char* g_timeKinds[kTimeKindCount];
const char* g_parts[kPartCount];
const char* g_suitTexts[kSuitTextCount];
const char* g_equipSubTypes[kEquipSubTypeCount];
const char* g_petCategories[kPetCategoryCount];
const char* g_smallDialogImages[kSmallDialogImageCount];
// The two fallbacks start as empty texts, not null, and the loader replaces them.
const char* g_szAttributeFallback = "";
const char* g_szKeyFallback = "";

// Plain names stand in the tables as they are; the rest is scrambled.
const char* Text(const char* szStored, bool bScrambled = true) {
  // Turns the null slots of the tables into empty texts, so the lookups can return an entry
  // without checking it.
  if (szStored == nullptr) return "";
  // Only the pointer is kept in the g_ arrays, with no copy made, so the unscrambled text has to
  // stay valid as long as the lookups are used. A plain text must come with bScrambled false.
  return bScrambled ? UnscrambleText(szStored) : szStored;
}

// N is deduced from both arrays, so a target and a table of different lengths do not compile. Row
// i goes to slot i, which keeps the stored order.
template <int N>
void FillKeyed(stIdText (&out)[N], const stScrambledId (&in)[N]) {
  for (int i = 0; i < N; ++i) out[i] = {in[i].nId, Text(in[i].szScrambled)};
}
template <int N>
void FillPlain(const char* (&out)[N], const char* const (&in)[N]) {
  for (int i = 0; i < N; ++i) out[i] = Text(in[i]);
}

// Has no data of its own; constructing it is what fills the arrays.
struct stLoader {
  stLoader() {
    FillKeyed(g_attributeNames, kAttributeNames);
    FillKeyed(g_keyNames, kKeyNames);
    // Written out in place of FillKeyed because one row, class 70, must skip the unscrambling.
    for (int i = 0; i < kClassNameCount; ++i) {
      g_classNames[i] = {kClassNames[i].nId, Text(kClassNames[i].szScrambled, kClassNames[i].nId != 70)};
    }
    // The rows differ only in their id; the tag is the same in all of them.
    for (int i = 0; i < kHighlightCount; ++i) g_highlights[i] = {kHighlightIds[i], Text(kHighlightTag)};
    FillPlain(g_prefixes, kPrefixes);
    FillPlain(g_timeKinds, kTimeKinds);
    // For the last part the condition is false, so its plain text is passed through as stored.
    for (int i = 0; i < kPartCount; ++i) g_parts[i] = Text(kParts[i], i != kPartCount - 1);
    FillPlain(g_suitTexts, kSuitTexts);
    for (int i = 0; i < kEquipSubTypeCount; ++i) {
      // The test is on the sub-type, not the index: with a first sub-type of 81, index 8 is 89 and
      // is taken as plain.
      g_equipSubTypes[i] = Text(kEquipSubTypes[i], i + kFirstEquipSubType != 89);
    }
    FillPlain(g_petCategories, kPetCategories);
    FillPlain(g_smallDialogImages, kSmallDialogImages);
    g_szAttributeFallback = Text(kAttributeFallback);
    g_szKeyFallback = Text(kKeyFallback);
  }
};
// Must stay below the tables and the g_ arrays: objects of one source file are initialised in the
// order of their definition, so the constructor finds them ready.
const stLoader g_loader;

template <int N>
const char* Direct(const char* const (&table)[N], int nIndex) {
  // An index outside the table, negative ones included, gives an empty text.
  return nIndex >= 0 && nIndex < N ? table[nIndex] : "";
}

}  // namespace

// These three hand out the whole array in stored order without its length; callers have to stop at
// the matching count constant.
const stIdText* AttributeNames() { return g_attributeNames; }
const stIdText* ClassNames() { return g_classNames; }
const stIdText* KeyNames() { return g_keyNames; }

const char* AttributeName(int nId) {
  // Built once, at the first call, from what g_attributeNames holds then, so the loader must have
  // run before. Emplace keeps the first entry if a number were to stand twice.
  static const std::map<int, const char*> s_names = [] {
    std::map<int, const char*> names;
    for (const stIdText& entry : g_attributeNames) names.emplace(entry.nId, entry.szText);
    return names;
  }();
  auto it = s_names.find(nId);
  // The fallback covers two cases: a number that is not in the map, and one whose text is empty.
  return it == s_names.end() || it->second[0] == 0 ? g_szAttributeFallback : it->second;
}

const char* ClassName(int nClass) {
  for (const stIdText& entry : g_classNames) {
    if (entry.nId == nClass) return entry.szText;
  }
  // An unknown class gives an empty text, unlike KeyName and AttributeName, which give a visible
  // fallback.
  return "";
}

const char* KeyName(int nKey) {
  for (const stIdText& entry : g_keyNames) {
    if (entry.nId == nKey) return entry.szText;
  }
  return g_szKeyFallback;
}

const char* AttributeHighlight(int nKind) {
  for (const stIdText& entry : g_highlights) {
    if (entry.nId == nKind) return entry.szText;
  }
  // An unlisted kind gets the first row's tag. As the rows share one tag, the text returned is the
  // same for a listed and an unlisted kind.
  return g_highlights[0].szText;
}

// Prefixes exist for 1 to 3; 0, negative and larger numbers give an empty text.
const char* NamePrefix(int nIndex) { return nIndex >= 1 ? Direct(g_prefixes, nIndex) : ""; }
const char* TimeKindName(int nKind) { return Direct(g_timeKinds, nKind); }
const char* PartName(int nPart) { return Direct(g_parts, nPart); }
// Falls back to entry 0 and not to an empty text: 1 gives the second text, while 2 or -1 gives the
// first.
const char* SuitText(int nIndex) { return g_suitTexts[nIndex >= 0 && nIndex < kSuitTextCount ? nIndex : 0]; }

const char* EquipSubTypeName(int nSubType) {
  const int nIndex = nSubType - kFirstEquipSubType;
  // The only lookup here that answers null for an unknown number, so a caller can tell it from an
  // empty text and must check before using it.
  return nIndex >= 0 && nIndex < kEquipSubTypeCount ? g_equipSubTypes[nIndex] : nullptr;
}

// The guard comes before the subtraction, so even the smallest int cannot overflow; id 1 reads
// entry 0.
const char* PetCategoryName(int nId) { return nId >= 1 ? Direct(g_petCategories, nId - 1) : ""; }
const char* SmallDialogImage(int nIndex) { return Direct(g_smallDialogImages, nIndex); }

}  // namespace item_texts
