// Known-bad for the warning gate itself: a build that fails on an error of
// its own, no warning at all, which the gate must not take for the warning
// it looks for.
int main() { return undeclared; }
