/*
 * Starts the game: passes the command line to App::Run and returns its exit status.
 */
#include "platform/App.h"
#include "shell/StormvaleGame.h"

int main(int argc, char** argv) { return sv::App::Run(argc, argv, sv::StormvaleGame()); }
