#pragma once

#include "game/cells.h"
#include "game/snake_index.h"

namespace coilix {

// The two cheats that steer the snake by themselves. Each may set the head's direction at the
// start of a tick, before anything moves; neither moves anything.

// Runs to the food: of the neighbour cells that no segment stands on and that lie inside the
// W x H field, and that do not lead along the body, the one nearest to the food (Manhattan
// distance; ties go to right, left, down, up in that order). With no such cell the direction
// stays, and the tick's collision rules decide.
void autopilot2(GameData& data, int width, int height);
// The same, finding the segments beside the head through the index rather than walking the
// snake, so that it costs the same at any length. The index must hold the snake as it lies.
void autopilot2(GameData& data, int width, int height, const SnakeIndex& index);

// Sweeps the field in a fixed tour through every cell: down the odd columns and up the even ones
// above the bottom row, down the last column, left along the bottom row and up column 0. The tour
// is closed only over an even number of columns: of an odd number (a full screen can give one) it
// leaves out the last column, so that it never leads out of the field.
void autopilot1(GameData& data, int width, int height);

}  // namespace coilix
