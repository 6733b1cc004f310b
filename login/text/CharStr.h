#pragma once
// Double-byte (GBK) text and server address helpers.
#include <cstdint>

// 0 single-byte character, 1 lead byte, 2 trail byte at nPos. A position
// outside the text is a failed check and gives 0.
int GetCharKind(int nPos, const unsigned char* szText);

// szSrc cut to at most nLen bytes without splitting a character, ending in
// "..." when bEllipsis and the text was cut. pDst must hold nLen + 1
// bytes; the result is always terminated inside them.
void TruncateText(char* pDst, int nLen, const unsigned char* szSrc, bool bEllipsis);

// Picks one address of "name[:port]|addr1[|addr2]" into pDst (at most
// nDstLen - 1 characters); *pPort changes only when a port is given.
bool ParseZoneAddr(const char* szText, char* pDst, int nDstLen, int* pPort);

// The host part of "[tcp://]host[:port]" when it is shorter than nDstLen;
// pDst is left untouched otherwise (and for an empty text).
void StripTcpPrefix(const char* szText, char* pDst, int nDstLen);

// Bytes of a hexadecimal text, two digits a byte (a last single digit on
// its own), at most nCapacity of them. False, with *pCount = 0, for a
// character that is not a hex digit or a text that needs more room.
bool HexToBytes(const char* szHex, unsigned char* pOut, int nCapacity, int* pCount);

// The first IPv4 address a host name resolves to, as "a.b.c.d"; false when
// it does not resolve. szOut holds 16 bytes.
bool ResolveFirstIPv4(const char* szName, char* szOut);

// Chooses between two addresses: the one that equals what szName resolves
// to (szSecond tried first), else one at random (rand: even the first).
const char* ChooseResolvedAddr(const char* szName, const char* szFirst, const char* szSecond);
