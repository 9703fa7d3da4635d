#pragma once

namespace coilix {

// Key codes as the program's handlers see them: the physical key, whatever the keyboard layout.
// Letters are 'A'..'Z'.
namespace key {
// NOLINTBEGIN(readability-identifier-naming): enumeration-like, read qualified: key::Escape.
inline constexpr int Backspace = 0x08;
inline constexpr int Enter = 0x0D;
inline constexpr int Shift = 0x10;
inline constexpr int Ctrl = 0x11;
inline constexpr int Alt = 0x12;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Delete = 0x2E;
inline constexpr int F1 = 0x70;
// NOLINTEND(readability-identifier-naming)
}  // namespace key

// Modifier keys held with a key press.
struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

}  // namespace coilix
