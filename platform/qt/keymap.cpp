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

}  // namespace

int programKeyFor(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    for (int i = 0; i < 26; ++i) {
        if (qtKey == kCyrillicOnLatin[i]) return 'A' + i;
    }
    switch (qtKey) {
        case Qt::Key_Backspace:
            return key::Backspace;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return key::Enter;
        case Qt::Key_Shift:
            return key::Shift;
        case Qt::Key_Control:
            return key::Ctrl;
        case Qt::Key_Alt:
            return key::Alt;
        case Qt::Key_Escape:
            return key::Escape;
        case Qt::Key_Space:
            return key::Space;
        case Qt::Key_Left:
            return key::Left;
        case Qt::Key_Up:
            return key::Up;
        case Qt::Key_Right:
            return key::Right;
        case Qt::Key_Down:
            return key::Down;
        case Qt::Key_Delete:
            return key::Delete;
        case Qt::Key_F1:
            return key::F1;
        default:
            return 0;
    }
}

}  // namespace coilix
