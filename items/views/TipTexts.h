#pragma once
// The labels, tags and formats of the item tooltips that are stored
// scrambled, built once at first use (a tooltip then reads plain
// pointers). The texts quoted by the tooltips themselves stay plain at
// their places of use.
namespace item_tips {

struct stTipTexts {
  stTipTexts();

  // ---- shared
  const char* szNameOpen;     // the name line's opening markup (title font)
  const char* szNameClose;    // and its closing markup (body font)
  const char* szLabelTag;     // the tag of labelled lines
  const char* szBound;
  const char* szBindOnPickup;
  const char* szBindOnEquip;
  const char* szSeparator;    // between two values of one line
  const char* szCurrencySeparator;
  const char* szLevelRange;
  const char* szLevelPrefix;  // the word before the label in the form with prefix
  const char* szPrice;
  const char* szCount;        // the module-count label
  const char* szTimedUnlimited;  // no seconds left (shown red)
  const char* szTimedLeft;    // kind 4
  const char* szTimedUntil;   // kinds 5 to 8
  const char* szTimedOther;
  const char* szDateFormat;   // strftime
  const char* szTimedKind;
  const char* szTimedKindOther;  // kinds above 8
  const char* szDays;         // the duration formats
  const char* szHours;
  const char* szMinutes;
  const char* szSeconds;
  const char* szPercent;      // an attribute value in percent

  // ---- the footer
  const char* szLocked;
  const char* szLockedSecond;  // lock time -2
  const char* szUnlocking;     // the label before the time left
  const char* szUnlockingEnd;  // the suffix after it
  const char* szLockDaysHoursMinutes;
  const char* szLockMinutes;
  const char* szLockHoursMinutes;
  const char* szLockPassed;
  const char* szUnlockDate;    // year, month, day, hour

  // ---- the composites
  const char* szKindSkillItem;
  const char* szKindLabel;
  const char* szKindSubTyped;
  const char* aszSubTypeLabels[3];  // sub-types 40/42, 41/43, 45/46
  const char* szSkillFamily;
  const char* szProfession;
  const char* szBookName;           // item name, skill name
  const char* szSkillMarker;        // replaced by the skill's name in the description
  const char* szBookParts;
  const char* szRemainingUses;
  const char* szBookExperience;     // filled with 200 and 0
  const char* szPrefix128;          // before the name of sub-type 128
  const char* szParamLine;          // the parameter of sub-type 229
  const char* szFashionValue;       // between the attribute and its value
  const char* szThreeValueA;
  const char* szThreeValueB;
  const char* szThreeValueC;
  const char* szThreeValueSuffix;
  const char* aszTarget[3];         // the value equals, is below, is above the parameter
  const char* szTargetParam;
  const char* szCheckTag;
  const char* szCheckText;
  const char* szCounts;
  const char* szListOpen;
  const char* szListClose;
  const char* szListSeparator;
  const char* szCounter;

  // ---- the special builders
  const char* szStoneOpen;
  const char* szStoneClose;
  const char* szStoneMark;
  const char* aszStoneColours[3];   // kinds 1 to 3
  const char* szStoneValue;
  const char* szStoneBonus;
  const char* szStoneTotal;
  const char* szStoneSecond;
  const char* szStoneGrade;
  const char* aszEssenceTitles[3];  // two, three and four entries of one attribute
  const char* szEssenceIdentified;
  const char* szEssenceUnidentified;
  const char* szSpiritNextLevel;

  // ---- the skill-record tooltip
  const char* szSkillTitleColour;
  const char* szSkillTitleFont;
  const char* szSkillTitleClose;
  const char* szSkillOpen;
  const char* szSkillClose;
  const char* aszSkillTypes[3];
  const char* szFirstCost;
  const char* szSecondCost;
  const char* szCastTime;
  const char* szInstant;
  const char* szRequiredItem;
  const char* szChannelLong;
  const char* szChannelShort;
  const char* szNoChannel;
  const char* szCoolDown;
  const char* szDescriptionTag;
  const char* szSkillSeparator;

  // ---- the equipment tooltip
  const char* aszTitleTags[5];      // qualities 0 to 4
  const char* szSuitMarker;
  const char* szCategory2;
  const char* szCategoryOther;
  const char* aszRefineGlyphs[3];
  const char* szUnique;
  const char* szClassRestriction;
  const char* szRestriction1;
  const char* szRestriction2;
  const char* szNoLevel;
  const char* szLevelClose;
  const char* szRequirement;
  const char* aszPairLabels[2];
  const char* szDash;
  const char* szValueLabel;
  const char* szRefineOpen;
  const char* szRefineClose;
  const char* szSoulOpen;
  const char* szSoulSeparator;
  const char* szSoulNotice;
  const char* szSocketFilled;
  const char* szSocketEmpty;
  const char* szSocketEmptyLabel;
  const char* szSuitCount;
  const char* szSuitWorn;
  const char* szSuitClose;
  const char* szSuitAttr;
  const char* szSuitAttrPieces;
  const char* szSuitSkill;
  const char* szSuitSkillSeparator;
  const char* szGrowthMark;
  const char* szDurability;
  const char* szNotForSale;
  const char* szUnit;
  const char* szExpired;
  const char* szTimedLeftEnd;
  const char* szTimeKindLabel;

  // ---- the pet tooltip
  const char* szPetTitle;
  const char* szPetTitleEnd;
  const char* szPetGrade;
  const char* szPetBand;
  const char* aszPetRestrictions[4];  // bytes 560, 562, 563, 561
  const char* szNotice1;
  const char* szNotice2;
  const char* szPetLevel;
  const char* szPetLevelNeed;
  const char* szPetValueA;
  const char* szPetValueB;
  const char* szPetKindOpen;
  const char* szPetKindClose;
  const char* szPetKindFirst;
  const char* szPetKindSecond;
  const char* szPetShownLevel;
  const char* szPetStatValue;
  const char* szPetCategory;
  const char* aszPetLearnt[3];
  const char* szPetRebirth;
  const char* szPetRebirthValue;
  const char* szPetRebirthBonus;
  const char* szPetGrowthHead;
  const char* aszPetGrowth[4];
  const char* szPetAptitude;
  const char* szPetTalent;
  const char* szPetTalentTag;
  const char* szPetSkills;
  const char* szPetLastNone;
  const char* szPetLastNone2;
  const char* szPetLast;
  const char* szPetLastSeparator;
  const char* szPetDescriptionTag;
  const char* szPetDescriptionEnd;

  // ---- the card and battle-mount tooltips
  const char* szCardLabel;
  const char* szCardFits;
  const char* szCardMark;
  const char* szCardAttrTag;
  const char* szCardAttrEnd;
  const char* szCardNotice;
  const char* szMountTitleEnd;
  const char* aszMountRestrictions[4];  // bytes 556, 558, 559, 557
  const char* szMountNotBound;
  const char* szMountNotice1;
  const char* szMountNotice2;
};

// The texts, built at the first call.
const stTipTexts& TipTexts();

}  // namespace item_tips
