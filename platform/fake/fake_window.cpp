/*
 * Makes the window's fake controls and models typing into the edit box. The window's add methods
 * go through one helper that records kind, bounds and font in creation order before handing the
 * control to the caller. The edit box stores lines, so typing joins them to one text, looks for
 * the longest addition the limit accepts, and splits the result again.
 */
#include "platform/fake/fake_window.h"

#include <cstddef>
#include <utility>

namespace coilix::fake {

namespace {

// The lines of a text as the box holds them: broken at line breaks, no line after a final break.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) {
        lines.push_back(text.substr(from, at - from));
    }
    // "a\n\nb\n" gives "a", "" and "b"; an empty text gives no lines at all.
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

// A fake control of the given type at its bounds, with its making recorded.
template <class Fake>
std::unique_ptr<Fake> make(std::vector<MadeControl>& made, MadeControl::Kind kind, Bounds bounds,
                           const ControlFont& font = {}) {
    // The record keeps the bounds at creation; moving the control later does not change it.
    made.push_back(MadeControl{kind, bounds, font});
    auto control = std::make_unique<Fake>();
    control->setBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    return control;
}

}  // namespace

std::unique_ptr<Label> FakeWindow::addLabel(Bounds bounds, const ControlFont& font) {
    return make<FakeLabel>(made, MadeControl::Kind::Label, bounds, font);
}

std::unique_ptr<TextBox> FakeWindow::addTextBox(Bounds bounds, const ControlFont& font) {
    return make<FakeTextBox>(made, MadeControl::Kind::TextBox, bounds, font);
}

std::unique_ptr<Button> FakeWindow::addButton(Bounds bounds, std::function<void()> onClick) {
    auto button = make<FakeButton>(made, MadeControl::Kind::Button, bounds);
    button->onClick = std::move(onClick);
    return button;
}

std::unique_ptr<CheckBox> FakeWindow::addCheckBox(Bounds bounds, std::function<void()> onClick) {
    auto box = make<FakeButton>(made, MadeControl::Kind::CheckBox, bounds);
    // Push buttons and check boxes share one class, and this flag is what makes a click change the
    // tick.
    box->checkBox = true;
    box->onClick = std::move(onClick);
    return box;
}

std::unique_ptr<ProgressBar> FakeWindow::addProgressBar(Bounds bounds) {
    return make<FakeProgressBar>(made, MadeControl::Kind::ProgressBar, bounds);
}

std::unique_ptr<EditBox> FakeWindow::addEditBox(Bounds bounds, const ControlFont& font,
                                                std::function<void()> onPress) {
    auto box = make<FakeEditBox>(made, MadeControl::Kind::EditBox, bounds, font);
    box->onPress = std::move(onPress);
    return box;
}

void FakeEditBox::setText(const std::string& text) {
    content = linesOf(text);
    // A final break in a set text is dropped: after setText("a\n"), typing "b" gives "ab". The
    // limit is not asked here.
    openLine_ = false;
}

void FakeEditBox::type(const std::string& typed) {
    std::string text;
    for (std::size_t i = 0; i < content.size(); ++i) text += (i == 0 ? "" : "\n") + content[i];
    // The lines alone cannot show a final break. After typing "a\n" the content is just "a", and
    // this flag makes a following "b" start a second line.
    if (openLine_) text += '\n';
    // Where each whole character of the typed text ends.
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= typed.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so a character ends before any other
        // byte. "aé" takes three bytes and gives the ends 1 and 3.
        if (i == typed.size() || (static_cast<unsigned char>(typed[i]) & 0xC0) != 0x80) {
            ends.push_back(i);
        }
    }
    // The most characters that fit; a longer text fits only when a shorter one does.
    std::size_t low = limit ? 0 : ends.size(), high = ends.size();
    while (low < high) {
        // Rounding up keeps mid at 1 or more, so the index below is valid, and lets the search
        // finish when low and high are neighbours.
        const std::size_t mid = (low + high + 1) / 2;
        if (limit(linesOf(text + typed.substr(0, ends[mid - 1])))) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    text += typed.substr(0, low == 0 ? 0 : ends[low - 1]);
    content = linesOf(text);
    openLine_ = !text.empty() && text.back() == '\n';
}

}  // namespace coilix::fake
