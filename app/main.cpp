// main.cpp -- the program takes no arguments; everything starts in WinMain.
#include "app/game_app.h"

int main() { return WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, 1); }
