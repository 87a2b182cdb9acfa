#ifndef RANGESCAN_ISFIB_H
#define RANGESCAN_ISFIB_H

// 1 when v is the square of a whole number (0, 1, 4, 9, ...), 0 otherwise.
int isPerfectSquare(int v);

// 1 when n or -n is a Fibonacci number (0, 1, 2, 3, 5, 8, ...), 0 otherwise.
// Exact for every int.
int isFib(int n);

#endif
