#include "instances/events/members/VigourShop.h"

CVigourShop::CVigourShop() {}
CVigourShop::~CVigourShop() {}

void CVigourShop::Init() {}
void CVigourShop::Release() {}
void CVigourShop::Update(int) {}
void CVigourShop::OnActivityMsg(const char*) {}
void CVigourShop::OnBroadcast(const char*) {}
int CVigourShop::OnConfirm(void*, EventParam, EventParam, EventParam) { return 0; }
int CVigourShop::OnAmountInput(void*, EventParam, EventParam, EventParam) { return 0; }
