// The arcade package's entry point: the engine's app runs the root scene, which holds the game
// instance, its state machine and every screen (see Global/GameApp.h for the game's options).
#include "Global/GameApp.h"

int main(int argc, char** argv) { return RunGame(argc, argv); }
