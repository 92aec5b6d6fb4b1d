#pragma once

#include <cstdint>

#include "solidedge/automation/ObjectModelIds.h"

// The numbers of the application's commands that the exchange starts. An administrator may correct
// them in Sorvane.ini's [Commands] where an application knows them under other numbers.
struct CommandNumbers {
  std::int32_t copy = solidedge::ids::commands::Copy;
  std::int32_t deleteSelection = solidedge::ids::commands::Delete;
  std::int32_t paste = solidedge::ids::commands::Paste;
  std::int32_t backgroundView = solidedge::ids::commands::BackgroundView;
  std::int32_t workingView = solidedge::ids::commands::WorkingView;
};

// How the exchange drives the application: the commands, the pause after each select-all and command,
// and how long it then waits at most for the command's effect.
struct ExchangeSettings {
  CommandNumbers commands;
  double pauseSeconds = 0.1;
  double effectWaitSeconds = 10.0;
};
