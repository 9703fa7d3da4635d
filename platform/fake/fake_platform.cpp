/*
 * Stands in for the real platform in tests: drawing, control making and network requests are
 * recorded, and answers come from tables and scripts the test fills. Requests may run on worker
 * threads while the test waits on them, so the network and the task queue guard their state with a
 * lock and signal changes through a condition variable. Tasks posted to the user-interface thread
 * run on the thread that drains the queue. Canvas, controls, timers and random numbers take no
 * lock.
 */
#include "platform/fake/fake_platform.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace coilix::fake {

namespace {

// Counts characters by skipping UTF-8 continuation bytes, which have the form 10xxxxxx: "é" is the
// two bytes C3 A9 and counts once.
std::size_t codePoints(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

}  // namespace

// Logs the request before it can block, so that a test in waitUntilAsked wakes while the request
// still hangs. The body then passes through BodyLimit to the receiver.
Transfer FakeNetwork::fetch(const std::string& url, const std::string& agent, std::size_t limit,
                            const Receiver& onData) {
    std::unique_lock lock(lock_);
    asked.push_back(url);
    agents.push_back(agent);
    limits.push_back(limit);
    changed_.notify_all();
    // Waiting gives up the lock, which lets cancel() and release() set their flags meanwhile.
    if (url == hangingUrl) changed_.wait(lock, [this] { return cancelled; });
    if (url == heldUrl) changed_.wait(lock, [this] { return cancelled || released_; });
    // Once cancelled, every address counts as unknown, so held requests and later ones fail alike.
    const auto found = cancelled ? answers.end() : answers.find(url);
    // A copy, because the body is read below after the lock is given up.
    const Answer answer = found == answers.end() ? Answer{false, "", -1} : found->second;
    // Noted before the body is handed on: waitForRequest can return while the receiver is still
    // running and `delivered` has no entry yet.
    answered_.push_back(url);
    // The receiver runs without the lock, so it may call back into this network without deadlock.
    lock.unlock();
    changed_.notify_all();
    std::size_t handedOn = 0;
    const Receiver counting = [&](std::span<const std::uint8_t> piece) {
        // Added before the receiver is asked, so a piece it refuses counts as well.
        handedOn += piece.size();
        return onData(piece);
    };
    BodyLimit body(limit, counting);
    if (!answer.ok) {
        body.refuse();
    } else if (body.announced(answer.announcedLength)) {
        // Delivered in pieces, as a real transfer arrives.
        const std::string& text = answer.body;
        // A body of 2500 bytes arrives as 1024, 1024 and 452; an empty one hands on nothing.
        for (std::size_t at = 0; at < text.size(); at += 1024) {
            const std::size_t size = std::min<std::size_t>(1024, text.size() - at);
            if (!body.take(
                    std::span(reinterpret_cast<const std::uint8_t*>(text.data() + at), size))) {
                break;
            }
        }
    }
    lock.lock();
    delivered[url] = handedOn;
    return body.outcome(answer.ok);
}

// The flag stays set, so later requests to the held address no longer wait. Setting it under the
// lock keeps a request from missing the wake between its check and its sleep.
void FakeNetwork::release() {
    {
        const std::lock_guard lock(lock_);
        released_ = true;
    }
    changed_.notify_all();
}

void FakeNetwork::cancel() {
    {
        const std::lock_guard lock(lock_);
        cancelled = true;
    }
    changed_.notify_all();
}

std::vector<std::string> FakeNetwork::requests() const {
    const std::lock_guard lock(lock_);
    return asked;
}

// Looks through the whole log, so a request made before this call satisfies it at once.
bool FakeNetwork::waitUntilAsked(const std::string& url) const {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, std::chrono::minutes(1), [&] {
        return std::find(asked.begin(), asked.end(), url) != asked.end();
    });
}

bool FakeNetwork::waitForRequest(const std::string& url) const {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, std::chrono::minutes(1), [&] {
        return std::find(answered_.begin(), answered_.end(), url) != answered_.end();
    });
}

// Takes one task at a time and runs it with the lock free, so a task may post another; that one
// runs in the same call and is counted too.
int FakeUiThread::runPosted() {
    int ran = 0;
    for (;;) {
        std::function<void()> task;
        {
            const std::lock_guard lock(lock_);
            if (tasks_.empty()) return ran;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
        ++ran;
    }
}

bool FakeUiThread::waitAndRun() {
    {
        std::unique_lock lock(lock_);
        // The lock ends with this block because runPosted takes the same mutex, which a thread
        // can't lock twice. After a minute without a task, runPosted finds none and the result is
        // false.
        posted_.wait_for(lock, std::chrono::minutes(1), [this] { return !tasks_.empty(); });
    }
    return runPosted() > 0;
}

namespace {

// The lines of a text as the box holds them: broken at line breaks, no line after a final break.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // "a\n\nb\n" gives "a", "" and "b"; an empty text gives no lines.
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) {
        lines.push_back(text.substr(from, at - from));
    }
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

}  // namespace

namespace {

// A fake control of the given type at its bounds, with its making recorded.
template <class Fake>
std::unique_ptr<Fake> make(std::vector<MadeControl>& made, MadeControl::Kind kind, Bounds bounds,
                           const ControlFont& font = {}) {
    // Keeps the bounds given at the making; moving the control later leaves this record as it is.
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
    // Makes click() flip the tick before it runs the handler.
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

// Applies no limit. A final line break is forgotten here: after setText("a\n"), typing "b" gives
// "ab", whereas typing "a\n" and then "b" gives two lines.
void FakeEditBox::setText(const std::string& text) {
    content = linesOf(text);
    openLine_ = false;
}

void FakeEditBox::type(const std::string& typed) {
    std::string text;
    for (std::size_t i = 0; i < content.size(); ++i) text += (i == 0 ? "" : "\n") + content[i];
    // The stored lines don't show a final break, so the flag brings it back before more text is
    // added.
    if (openLine_) text += '\n';
    // Where each whole character of the typed text ends.
    std::vector<std::size_t> ends;
    // For "aé" the ends are 1 and 3, so that a cut can't split a character.
    for (std::size_t i = 1; i <= typed.size(); ++i) {
        if (i == typed.size() || (static_cast<unsigned char>(typed[i]) & 0xC0) != 0x80) {
            ends.push_back(i);
        }
    }
    // The most characters that fit; a longer text fits only when a shorter one does.
    std::size_t low = limit ? 0 : ends.size(), high = ends.size();
    // Binary search: more than `high` characters don't fit, and `low` is 0 or a count that fits.
    // With five characters of which three fit, it tries 3, then 4, and stops at 3. `mid` rounds
    // up, as otherwise low 3 and high 4 would try 3 forever. Without a limit both start equal and
    // the loop is skipped.
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (limit(linesOf(text + typed.substr(0, ends[mid - 1])))) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    // When nothing fits, `low` is 0 and has no entry in `ends`; the box keeps its old text.
    text += typed.substr(0, low == 0 ? 0 : ends[low - 1]);
    content = linesOf(text);
    openLine_ = !text.empty() && text.back() == '\n';
}

std::filesystem::path assetsFolder() {
    return COILIX_ASSETS_DIR;
}

// Starts the record of a drawing call with the current font, brush and pen, so later changes of
// state don't alter it. Also raises the count behind changes(), which clear() leaves alone.
DrawOp FakeCanvas::op(DrawOp::Kind kind) const {
    ++changes_;
    DrawOp o;
    o.kind = kind;
    o.fontSize = fontSize_;
    o.fontColor = fontColor_;
    o.brushClear = brushClear_;
    o.brushColor = brushColor_;
    o.penWidth = penWidth_;
    return o;
}

void FakeCanvas::rectangle(int left, int top, int right, int bottom) {
    DrawOp o = op(DrawOp::Rectangle);
    o.x = left, o.y = top, o.right = right, o.bottom = bottom;
    ops.push_back(o);
}

void FakeCanvas::roundRect(int left, int top, int right, int bottom, int cornerWidth,
                           int cornerHeight) {
    DrawOp o = op(DrawOp::RoundRect);
    o.x = left, o.y = top, o.right = right, o.bottom = bottom;
    o.cornerWidth = cornerWidth, o.cornerHeight = cornerHeight;
    ops.push_back(o);
}

std::vector<DrawOp> FakeCanvas::roundRects() const {
    return opsOf(DrawOp::RoundRect);
}

void FakeCanvas::ellipse(int left, int top, int right, int bottom) {
    DrawOp o = op(DrawOp::Ellipse);
    o.x = left, o.y = top, o.right = right, o.bottom = bottom;
    ops.push_back(o);
}

// The start point is dropped; the end point goes into the corner fields.
void FakeCanvas::pie(int left, int top, int right, int bottom, int, int, int endX, int endY) {
    DrawOp o = op(DrawOp::Pie);
    o.x = left, o.y = top, o.right = right, o.bottom = bottom;
    o.cornerWidth = endX, o.cornerHeight = endY;
    ops.push_back(o);
}

void FakeCanvas::line(int x1, int y1, int x2, int y2) {
    DrawOp o = op(DrawOp::Line);
    // For a line these hold the second end point, not an edge.
    o.x = x1, o.y = y1, o.right = x2, o.bottom = y2;
    ops.push_back(o);
}

std::vector<DrawOp> FakeCanvas::opsOf(DrawOp::Kind kind) const {
    std::vector<DrawOp> out;
    for (const auto& o : ops) {
        if (o.kind == kind) out.push_back(o);
    }
    return out;
}

void FakeCanvas::fillWhite(int left, int top, int right, int bottom) {
    DrawOp o = op(DrawOp::FillWhite);
    o.x = left, o.y = top, o.right = right, o.bottom = bottom;
    ops.push_back(o);
}

void FakeCanvas::polyline(std::span<const Point> points) {
    DrawOp o = op(DrawOp::Polyline);
    // Copied, as the span only borrows the caller's points.
    o.points.assign(points.begin(), points.end());
    ops.push_back(o);
}

void FakeCanvas::floodFill(int x, int y, Color border) {
    DrawOp o = op(DrawOp::FloodFill);
    o.x = x, o.y = y, o.border = border;
    ops.push_back(o);
}

void FakeCanvas::textOut(int x, int y, const std::string& text) {
    DrawOp o = op(DrawOp::Text);
    o.x = x, o.y = y, o.text = text;
    ops.push_back(o);
}

// At font size 8 a character is 4 pixels wide, so "abc" measures 12; size 1 would halve to 0 and
// is raised to 1.
int FakeCanvas::textWidth(const std::string& text) {
    const int perCharacter = fontSize_ / 2 > 0 ? fontSize_ / 2 : 1;
    return static_cast<int>(codePoints(text)) * perCharacter;
}

int FakeCanvas::textHeight(const std::string&) {
    // Whole-number division: size 8 gives 32 / 3 = 10.
    return fontSize_ * 4 / 3;
}

void FakeCanvas::draw(int x, int y, const Bitmap& bitmap) {
    DrawOp o = op(DrawOp::Sprite);
    // The cast is unchecked, so the bitmap must be a FakeBitmap, as FakeResources hands out.
    o.x = x, o.y = y, o.text = static_cast<const FakeBitmap&>(bitmap).name;
    ops.push_back(o);
}

std::vector<std::string> FakeCanvas::texts() const {
    std::vector<std::string> out;
    for (const auto& o : ops) {
        if (o.kind == DrawOp::Text) out.push_back(o.text);
    }
    return out;
}

std::vector<std::string> FakeCanvas::sprites() const {
    std::vector<std::string> out;
    for (const auto& o : ops) {
        if (o.kind == DrawOp::Sprite) out.push_back(o.text);
    }
    return out;
}

std::optional<DrawOp> FakeCanvas::findText(const std::string& text) const {
    // Searches from the end, so a text drawn twice gives its latest position and state.
    for (auto it = ops.rbegin(); it != ops.rend(); ++it) {
        if (it->kind == DrawOp::Text && it->text == text) return *it;
    }
    return std::nullopt;
}

// 2 December 2026 reads "02.12.2026".
std::string FixedClock::shortDate(int year, int month, int day) const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
    return text;
}

bool FakeTimer::fire() {
    if (!running()) return false;
    handler_();
    return true;
}

// The reference stays valid while other names are added, as map entries don't move, and ends when
// release() erases this name.
const Bitmap& FakeResources::bitmap(std::string_view name) {
    if (auto found = bitmaps_.find(name); found != bitmaps_.end()) return *found->second;
    const std::string key(name);
    if (!std::filesystem::exists(assetsFolder() / "sprites" / (key + ".png")) &&
        !std::filesystem::exists(assetsFolder() / "pictures" / (key + ".png"))) {
        throw std::runtime_error("Missing picture resource " + key);
    }
    // The entry is made after the check, so a missing picture leaves no empty entry for a later
    // call to find.
    auto& slot = bitmaps_[key];
    slot = std::make_unique<FakeBitmap>(key);
    return *slot;
}

std::vector<std::uint8_t> FakeResources::text(const std::string& name) {
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    std::filesystem::path file;
    for (const auto& entry : std::filesystem::directory_iterator(assetsFolder())) {
        // Compares without regard to ASCII case. With no match `file` stays empty, and opening it
        // below fails and throws.
        if (lower(entry.path().filename().string()) == lower(name + ".txt")) file = entry.path();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Missing text resource " + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Logs `n` even when it is 0 or less; such a call returns 0 and uses up neither a scripted number
// nor a step of the sequence.
int ScriptedRandom::next(int n) {
    asked.push_back(n);
    if (n <= 0) return 0;
    if (!script.empty()) {
        const int value = script.front();
        script.pop_front();
        // A scripted 7 with n = 5 gives 2. Scripted numbers should not be negative, as the
        // remainder would keep the sign.
        return value % n;
    }
    // A linear congruential step that wraps at 64 bits. The result comes from the upper 31 bits,
    // because the low bits of such a generator repeat soon. seed() only notes its value, so the
    // sequence is the same in each new object.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "coilix-test-XXXXXX").string();
    // mkdtemp creates the folder and writes its unique name over the X's in `pattern`, which is
    // why the path is taken afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code doesn't report a failed removal by throwing, which in a
    // destructor would end the program.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace coilix::fake
