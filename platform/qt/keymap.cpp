#include "platform/qt/keymap.h"

#include <Qt>

#include "platform/keys.h"

namespace coilix {

namespace {

// The Russian letters of the standard layout, in the order of the Latin letters on the same keys.
constexpr char16_t kCyrillicOnLatin[26] = {
    u'Ф', u'И', u'С', u'В', u'У', u'А', u'П', u'Р', u'Ш', u'О', u'Л', u'Д', u'Ь',
    u'Т', u'Щ', u'З', u'Й', u'К', u'Ы', u'Е', u'Г', u'М', u'Ц', u'Ч', u'Н', u'Я',
};

struct KeyCode {
    int qtKey;
    int code;
};

// Keys other than the letters: the characters of a key with and without Shift on a US keyboard,
// the Russian letters that sit on punctuation keys, and the keys that type nothing.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_0, '0'},
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_1, '1'},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_2, '2'},
    {Qt::Key_At, '2'},
    {Qt::Key_3, '3'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_4, '4'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_5, '5'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_6, '6'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_7, '7'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_8, '8'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_9, '9'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {u'Ж', 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {u'Б', 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {u'Ю', 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {u'Ё', 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {u'Х', 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
    {u'Ъ', 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
    {u'Э', 0xDE},
    {Qt::Key_Backspace, key::Backspace},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Return, key::Enter},
    {Qt::Key_Enter, key::Enter},
    {Qt::Key_Shift, key::Shift},
    {Qt::Key_Control, key::Ctrl},
    {Qt::Key_Alt, key::Alt},
    {Qt::Key_AltGr, key::Alt},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, key::Escape},
    {Qt::Key_Space, key::Space},
    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, key::Left},
    {Qt::Key_Up, key::Up},
    {Qt::Key_Right, key::Right},
    {Qt::Key_Down, key::Down},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, key::Delete},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Super_L, 0x5B},
    {Qt::Key_Super_R, 0x5C},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
};

// Codes of the keys that have no keyboard code: above every keyboard code.
constexpr int kOtherKeys = 0x10000;

}  // namespace

int programKeyFor(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    for (int i = 0; i < 26; ++i) {
        if (qtKey == kCyrillicOnLatin[i]) return 'A' + i;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return key::F1 + (qtKey - Qt::Key_F1);
    for (const KeyCode& k : kKeyCodes) {
        if (k.qtKey == qtKey) return k.code;
    }
    return kOtherKeys + (qtKey & 0xFFFF);
}

}  // namespace coilix
