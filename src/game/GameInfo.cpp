// The game library's anchor while its areas are being built.
#include "game/GameInfo.h"
