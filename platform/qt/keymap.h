#pragma once

namespace coilix {

// The program's key code for a Qt key: the letter keys by the Latin letter on the same key of a
// Russian keyboard, so the commands work in either layout. 0 for keys the program ignores.
int programKeyFor(int qtKey);

}  // namespace coilix
