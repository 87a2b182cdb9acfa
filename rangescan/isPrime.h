#ifndef RANGESCAN_ISPRIME_H
#define RANGESCAN_ISPRIME_H

// 1 when n is a prime, 0 otherwise; every int is a valid argument.
int isPrime(int n);

#endif
