#pragma once

// Resource ids shared by the resource scripts and the code that loads them.
#define SORVANE_ICON_ID 1
