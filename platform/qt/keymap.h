#pragma once

namespace coilix {

// The program's key code for a Qt key, as the physical key's code on a Windows keyboard: the
// letter keys by the Latin letter on the same key of a Russian keyboard, so the commands work in
// either layout, and the other character keys by their key on a US keyboard. A key without such
// a code still gets one of its own, above every keyboard code, so that every key press reaches
// the program.
int programKeyFor(int qtKey);

}  // namespace coilix
