// The program's entry: everything happens in GameMain, which the headless
// runner shares.
#include "frame/startup.h"

int main(int argc, char** argv) { return GameMain(argc, argv); }
