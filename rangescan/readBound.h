#ifndef RANGESCAN_READBOUND_H
#define RANGESCAN_READBOUND_H

#include <cstdio>
#include <optional>

// Reads one decimal integer from in: white space (line ends included) is
// skipped, an optional sign and one or more digits follow, and the first
// character that cannot continue the number is left unread. A number beyond
// the int range is taken as the nearer end, INT_MAX or INT_MIN. Returns
// nothing when the input ends or holds no digit where the number should be;
// the offending character is then left unread (a sign before it is consumed).
std::optional<int> readBound(std::FILE* in);

#endif
