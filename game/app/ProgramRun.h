#pragma once
// The program's run once its loader exists: the loader runs the game, then
// the web page opens unless the loader's command line holds
// "--no-exit-page". Answers the exit status (0 after a normal end, 1 after
// an error). The program's entry and the whole-game tests share it.

namespace Mirabon {

class GameLoader;

int RunProgram(GameLoader& loader);

}  // namespace Mirabon
