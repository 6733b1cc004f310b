#pragma once
// The item logic's static name tables: attribute names, item class and
// key names, the attribute highlight, name prefixes, time-limit kinds,
// equipment parts and sub-types, suit texts, pet categories and the small
// use dialog's images. Filled once while the deliverable loads (before any
// module starts) and never written afterwards.
namespace item_texts {

struct stIdText {
  int nId;
  const char* szText;
};

constexpr int kAttributeNameCount = 83;
constexpr int kClassNameCount = 23;
constexpr int kKeyNameCount = 163;
constexpr int kHighlightCount = 10;
constexpr int kPrefixCount = 4;
constexpr int kTimeKindCount = 9;
constexpr int kPartCount = 19;
constexpr int kSuitTextCount = 2;
constexpr int kFirstEquipSubType = 81;
constexpr int kEquipSubTypeCount = 27;
constexpr int kPetCategoryCount = 5;
constexpr int kSmallDialogImageCount = 2;

// The keyed tables in their fixed order (ids as the tables hold them).
const stIdText* AttributeNames();
const stIdText* ClassNames();
const stIdText* KeyNames();

// An attribute's name; the fallback text for an id that is missing or has
// the empty text (looked up through a map made on first use).
const char* AttributeName(int nId);
// The name of a general record's class byte; "" when not found.
const char* ClassName(int nClass);
// The name of a key (linear search, the first entry wins); the fallback
// text when not found.
const char* KeyName(int nKey);
// The highlight tag of an attribute kind; entry 0's when not found.
const char* AttributeHighlight(int nKind);
// Prefix 1 to 3; "" for 0 and any other index.
const char* NamePrefix(int nIndex);
// Time-limit kinds 0 to 8 (6 to 8 are empty); "" outside.
const char* TimeKindName(int nKind);
// Equipment parts 0 to 18; "" outside.
const char* PartName(int nPart);
// Suit text 0 or 1; entry 0 for any other index.
const char* SuitText(int nIndex);
// Equipment sub-types 81 to 107; null outside (the tooltip then names the
// type unknown).
const char* EquipSubTypeName(int nSubType);
// Pet categories 1 to 5; "" outside.
const char* PetCategoryName(int nId);
// The small use dialog's images 0 and 1; "" outside.
const char* SmallDialogImage(int nIndex);

}  // namespace item_texts
