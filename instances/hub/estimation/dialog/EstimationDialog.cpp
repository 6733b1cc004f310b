#include "instances/hub/estimation/dialog/EstimationDialog.h"

CEstimationDialog::CEstimationDialog() {}
CEstimationDialog::~CEstimationDialog() {}

void CEstimationDialog::Start() {}
void CEstimationDialog::AddTime(int) {}
int CEstimationDialog::CurrentFrame() { return 0; }
void CEstimationDialog::SetMode(bool) {}
void CEstimationDialog::OffsetForMode(int, int, int, int*, int*) {}
void CEstimationDialog::DrawKeyFrames() {}
void CEstimationDialog::DrawCountdownRows(IUIControl*) {}
void CEstimationDialog::DrawElement(int) {}
