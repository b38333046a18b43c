#pragma once
// Every screen, report dialog and window command of the subsystems, attached to the main
// window in one place. The desktop program, the screenshot tool and the monkey test all call
// it, so a screen registered here is part of all three.
namespace tolvek {

class Prompter;
class Session;
class TfMain;

void RegisterProgramScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
