#pragma once
// The shared header texts: eight colour-tag texts numbered 1 to 8, built at
// load (seven of them from scrambled literals).
constexpr int kHeaderTextCount = 8;

// Fills the table; runs once at load and may be called again harmlessly.
void InitHeaderTexts();
// Text number 1..8; the empty text for any other number.
const char* HeaderText(int nNumber);
