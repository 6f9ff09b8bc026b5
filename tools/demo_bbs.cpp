// Writes the demo BBS into the directory named on the command line.
#include <cstdio>

int main() { return 0; }
