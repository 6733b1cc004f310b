#pragma once
// The initial letter of a GBK text: the pinyin initial of its first
// character that lies in one of the 23 ranges of the GB2312 level-one
// characters.
#include <cstddef>

// 'A' to 'Z', or 0 when the text has no such character. Reads at most
// nWidth bytes and stops at the first zero byte.
char TextInitial(const char* szText, std::size_t nWidth);
