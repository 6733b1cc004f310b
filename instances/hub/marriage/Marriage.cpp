#include "instances/hub/marriage/Marriage.h"

CMarriage::CMarriage() {}
CMarriage::~CMarriage() {}

void CMarriage::Init() {}
void CMarriage::Update(int) {}
void CMarriage::Release() {}
void CMarriage::OnMarriageMsg(const char*) {}
void CMarriage::OnCustomizeMsg(const char*) {}
int CMarriage::OnItemTaken(EventParam, EventParam, EventParam, EventParam) { return 0; }
void CMarriage::OnNpcFunction(stEvent*) {}
void CMarriage::OnEnterMap(int) {}
void CMarriage::OnActivityMsg(const char*) {}
int CMarriage::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
const std::uint8_t* CMarriage::GetMarriageInfo() { return nullptr; }
