/*
 * Passes the command line on and returns the exit status.
 */
#include "frame/Program.h"

int main(int argc, char** argv) { return pyx::runProgram(argc, argv); }
