#include "instances/events/members/KoiNationDay.h"

CKoiNationDay::CKoiNationDay() {}
CKoiNationDay::~CKoiNationDay() {}

void CKoiNationDay::Init() {}
void CKoiNationDay::Update(int) {}
void CKoiNationDay::OnActivityMsg(const char*) {}
void CKoiNationDay::OnDayChange() {}
int CKoiNationDay::OnItemDrop(void*, EventParam, EventParam, EventParam) { return 0; }
