#pragma once

// A deterministic platform for the tests: a canvas that records what is drawn, timers fired by
// hand, the data files in a fresh temporary folder, a fixed clock, scripted random numbers and a
// sound that counts its beeps. Never linked into the program.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/network.h"
#include "platform/platform.h"

namespace coilix::fake {

struct FakeBitmap final : Bitmap {
    explicit FakeBitmap(std::string n) : name(std::move(n)) {}
    int width() const override { return 10; }
    int height() const override { return 10; }
    std::string name;
};

// One drawing operation with the canvas state it was made in.
struct DrawOp {
    enum Kind {
        Rectangle,
        RoundRect,
        Ellipse,
        Pie,
        Line,
        FillWhite,
        Text,
        Sprite,
        Polyline,
        FloodFill
    } kind = Rectangle;
    int x = 0, y = 0, right = 0, bottom = 0;
    int cornerWidth = 0, cornerHeight = 0;  // a pie's end point for Pie
    std::string text;                       // the text, or the sprite's name
    int fontSize = 0;
    Color fontColor = kBlack;
    bool brushClear = false;
    Color brushColor = kWhite;
    int penWidth = 1;
    std::vector<Point> points;  // a polyline's points
    Color border = kBlack;      // a flood fill's border colour
};

// Text metrics are simple and exact: every character is fontSize / 2 pixels wide (at least 1),
// and a line is fontSize * 4 / 3 pixels high.
class FakeCanvas final : public Canvas {
  public:
    FakeCanvas(int width = 600, int height = 600) : width_(width), height_(height) {}
    void resize(int width, int height) override {
        width_ = width, height_ = height;
        ++changes_;
    }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void setFontName(const std::string& name) override { fontName = name; }
    void setFontSize(int points) override { fontSize_ = points; }
    int fontSize() const override { return fontSize_; }
    void setFontColor(Color color) override { fontColor_ = color; }
    void setPenWidth(int width) override { penWidth_ = width; }
    int penWidth() const override { return penWidth_; }
    void setBrushColor(Color color) override { brushColor_ = color, brushClear_ = false; }
    void setBrushClear() override { brushClear_ = true; }
    bool brushClear() const override { return brushClear_; }
    Color brushColor() const override { return brushColor_; }
    void rectangle(int left, int top, int right, int bottom) override;
    void roundRect(int left, int top, int right, int bottom, int cornerWidth,
                   int cornerHeight) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void pie(int left, int top, int right, int bottom, int startX, int startY, int endX,
             int endY) override;
    void line(int x1, int y1, int x2, int y2) override;
    void fillWhite(int left, int top, int right, int bottom) override;
    void polyline(std::span<const Point> points) override;
    void floodFill(int x, int y, Color border) override;
    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    void draw(int x, int y, const Bitmap& bitmap) override;
    std::uint64_t changes() const override { return changes_; }

    Color fontColor() const { return fontColor_; }
    std::vector<DrawOp> ops;
    std::string fontName;
    void clear() { ops.clear(); }
    // The texts drawn since the last clear(), in order.
    std::vector<std::string> texts() const;
    // The sprites drawn since the last clear(), in order.
    std::vector<std::string> sprites() const;
    // The operations of one kind since the last clear(), in order.
    std::vector<DrawOp> opsOf(DrawOp::Kind kind) const;
    // The round rectangles drawn since the last clear(), in order.
    std::vector<DrawOp> roundRects() const;
    // The last text op whose text equals `text`, if any.
    std::optional<DrawOp> findText(const std::string& text) const;

  private:
    DrawOp op(DrawOp::Kind kind) const;
    int width_, height_;
    int fontSize_ = 8;
    Color fontColor_ = kBlack;
    int penWidth_ = 1;
    Color brushColor_ = kWhite;
    bool brushClear_ = false;
    mutable std::uint64_t changes_ = 0;
};

class FakeLineEdit final : public LineEdit {
  public:
    void setVisible(bool v) override { shown = v; }
    bool visible() const override { return shown; }
    void setBounds(int l, int t, int w, int h) override {
        left = l, top = t, width = w, height = h;
    }
    void setFontSize(int points) override { fontSize = points; }
    std::string text() const override { return content; }
    void setText(const std::string& t) override { content = t; }
    void setLimit(std::size_t characters, Accepts rule) override {
        limit = characters, accepts = std::move(rule);
    }
    bool shown = false;
    int left = 0, top = 0, width = 0, height = 0, fontSize = 0;
    std::string content;
    // The limit given last; the fake box does not apply it.
    std::size_t limit = 0;
    Accepts accepts;
};

struct FakeControl {
    bool shown = false;
    bool isEnabled = true;
    std::string content;  // text or caption
};

// Where a control lies; every fake control keeps the bounds it was given last.
struct FakeBounds {
    int left = 0, top = 0, width = 0, height = 0;
    void set(int l, int t, int w, int h) { left = l, top = t, width = w, height = h; }
};

class FakeLabel final : public Label, public FakeBounds {
  public:
    void setVisible(bool v) override { state.shown = v; }
    bool visible() const override { return state.shown; }
    void setBounds(int l, int t, int w, int h) override { set(l, t, w, h); }
    void setText(const std::string& t) override { state.content = t; }
    std::string text() const override { return state.content; }
    FakeControl state;
};

class FakeTextBox final : public TextBox, public FakeBounds {
  public:
    void setVisible(bool v) override { shown = v; }
    bool visible() const override { return shown; }
    void setBounds(int l, int t, int w, int h) override { set(l, t, w, h); }
    void clear() override { lines.clear(); }
    void appendLine(const std::string& line) override { lines.push_back(line); }
    void scrollToTop() override { scrolledToTop = true; }
    bool shown = false;
    bool scrolledToTop = false;
    std::vector<std::string> lines;
};

// Holds its lines as given: setText breaks the text at line breaks only, there is no wrapping.
class FakeEditBox final : public EditBox, public FakeBounds {
  public:
    void setVisible(bool v) override { shown = v; }
    bool visible() const override { return shown; }
    void setBounds(int l, int t, int w, int h) override { set(l, t, w, h); }
    void clear() override { content.clear(), openLine_ = false; }
    void setText(const std::string& text) override;
    std::vector<std::string> lines() const override { return content; }
    void setLimit(Fits fits) override { limit = std::move(fits); }
    // Types or pastes `text` (UTF-8, "\n" for a line break) at the end of the box, as the player
    // does: within the limit, cut after its last whole character that fits.
    void type(const std::string& text);
    // A left press of the mouse in the shown box, as the player's: runs the press handler.
    void press() {
        if (shown && onPress) onPress();
    }
    bool shown = false;
    std::vector<std::string> content;
    Fits limit;
    std::function<void()> onPress;

  private:
    bool openLine_ = false;  // typed text ended with a line break
};

// A push button, or a check box when made as one.
class FakeButton : public CheckBox, public FakeBounds {
  public:
    void setBounds(int l, int t, int w, int h) override { set(l, t, w, h); }
    void setVisible(bool v) override { state.shown = v; }
    bool visible() const override { return state.shown; }
    void setCaption(const std::string& c) override { state.content = c; }
    std::string caption() const override { return state.content; }
    void setEnabled(bool e) override { state.isEnabled = e; }
    bool enabled() const override { return state.isEnabled; }
    bool checked() const override { return ticked; }
    void setChecked(bool c) override { ticked = c; }
    // A click of the player's on the shown and enabled control: a check box changes its tick, then
    // the click handler runs.
    void click() {
        if (!state.shown || !state.isEnabled) return;
        if (checkBox) ticked = !ticked;
        if (onClick) onClick();
    }
    FakeControl state;
    bool ticked = false;
    bool checkBox = false;
    std::function<void()> onClick;
};

class FakeProgressBar final : public ProgressBar, public FakeBounds {
  public:
    void setVisible(bool v) override { shown = v; }
    bool visible() const override { return shown; }
    void setBounds(int l, int t, int w, int h) override { set(l, t, w, h); }
    void setMaximum(std::int64_t m) override { maximum = m; }
    void setPosition(std::int64_t p) override { at = p; }
    std::int64_t position() const override { return at; }
    bool shown = false;
    std::int64_t maximum = 100;
    std::int64_t at = 0;
};

// The fake behind a control that the fake window made.
inline FakeLabel& of(Label& control) {
    return static_cast<FakeLabel&>(control);
}
inline FakeTextBox& of(TextBox& control) {
    return static_cast<FakeTextBox&>(control);
}
inline FakeButton& of(Button& control) {
    return static_cast<FakeButton&>(control);
}
inline FakeProgressBar& of(ProgressBar& control) {
    return static_cast<FakeProgressBar&>(control);
}
inline FakeEditBox& of(EditBox& control) {
    return static_cast<FakeEditBox&>(control);
}

// A control as the fake window made it: its kind, its bounds and its font.
struct MadeControl {
    enum class Kind { Label, TextBox, Button, CheckBox, ProgressBar, EditBox } kind = Kind::Label;
    Bounds bounds;
    ControlFont font;
    bool operator==(const MadeControl&) const = default;
};

class FakeWindow final : public Window {
  public:
    LineEdit& nameBox() override { return nameEdit; }
    std::unique_ptr<Label> addLabel(Bounds bounds, const ControlFont& font) override;
    std::unique_ptr<TextBox> addTextBox(Bounds bounds, const ControlFont& font) override;
    std::unique_ptr<Button> addButton(Bounds bounds, std::function<void()> onClick) override;
    std::unique_ptr<CheckBox> addCheckBox(Bounds bounds, std::function<void()> onClick) override;
    std::unique_ptr<ProgressBar> addProgressBar(Bounds bounds) override;
    std::unique_ptr<EditBox> addEditBox(Bounds bounds, const ControlFont& font,
                                        std::function<void()> onPress) override;
    void setCaption(const std::string& c) override { caption = c; }
    void setCursor(Cursor c) override { cursor = c; }
    void setIcon(const std::string& name) override { icon = name; }
    void setFramed(bool f) override { framed = f; }
    void pinClientSize(int w, int h) override { maximised = false, width = w, height = h; }
    Size maximise() override {
        maximised = true;
        width = maximisedSize.width, height = maximisedSize.height;
        return maximisedSize;
    }
    void setSurfaceVisible(bool v) override { surfaceShown = v; }
    bool surfaceVisible() const override { return surfaceShown; }
    void setBackground(Color c) override { background = c; }
    void terminate() override { terminated = true; }
    void showError(const std::string& message) override {
        errors.push_back(message);
        if (errorShown) errorShown();
    }
    void showMessage(const std::string& message) override { messages.push_back(message); }

    FakeLineEdit nameEdit;
    // The controls made so far, in their order.
    std::vector<MadeControl> made;
    std::string caption;
    std::string icon;
    std::vector<std::string> errors;
    // Called as each error shows, for a test to look at the program while the message is open.
    std::function<void()> errorShown;
    std::vector<std::string> messages;
    bool terminated = false;
    bool framed = true;
    bool maximised = false;
    bool surfaceShown = true;
    Color background = 0;
    Cursor cursor = Cursor::Default;
    int width = 0, height = 0;  // the client area
    // The client area a maximised window gets: 1366 x 768 less a title bar.
    Size maximisedSize{1366, 741};
};

class FakeTimer final : public Timer {
  public:
    explicit FakeTimer(std::function<void()> handler) : handler_(std::move(handler)) {}
    void setInterval(int ms) override { interval_ = ms; }
    int interval() const override { return interval_; }
    void setEnabled(bool e) override { enabled_ = e; }
    bool enabled() const override { return enabled_; }
    // Fires the handler as the message loop would: only while the timer runs.
    // Returns whether it fired.
    bool fire();

  private:
    std::function<void()> handler_;
    int interval_ = 0;
    bool enabled_ = false;
};

class FakeTimers final : public TimerFactory {
  public:
    std::unique_ptr<Timer> createTimer(std::function<void()> onTimer, TimerPrecision) override {
        return std::make_unique<FakeTimer>(std::move(onTimer));
    }
};

// Bitmaps exist for the names of the sprite files in assets/; texts come from assets/ too.
class FakeResources final : public Resources {
  public:
    const Bitmap& bitmap(std::string_view name) override;
    void release(std::string_view name) override {
        if (auto found = bitmaps_.find(name); found != bitmaps_.end()) bitmaps_.erase(found);
    }
    std::vector<std::uint8_t> text(const std::string& name) override;

  private:
    std::map<std::string, std::unique_ptr<FakeBitmap>, std::less<>> bitmaps_;
};

// Dates read day.month.year.
class FixedClock final : public Clock {
  public:
    SystemTime nowUtc() const override { return now; }
    SystemTime nowLocal() const override { return now; }
    std::string shortDate(int year, int month, int day) const override;
    std::int64_t steadyMilliseconds() const override { return steady; }
    SystemTime now{2026, 12, 2, 15, 10, 30, 0, 0};
    std::int64_t steady = 0;
};

// Hands out the scripted numbers first (each taken modulo n), then a fixed sequence.
class ScriptedRandom final : public Random {
  public:
    void seed(std::uint64_t value) override { seeded = value; }
    int next(int n) override;
    std::deque<int> script;
    std::optional<std::uint64_t> seeded;
    std::vector<int> asked;  // the n of every call

  private:
    std::uint64_t state_ = 12345;
};

class CountingSound final : public Sound {
  public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

// Answers requests from a table of addresses: each its body and whether it succeeds. Unknown
// addresses fail with no body. Remembers every address asked for. Requests may come from other
// threads: set the answers before, and read what was asked through `requests`.
class FakeNetwork final : public Network {
  public:
    struct Answer {
        bool ok = true;  // a success status; an error status hands on no body
        std::string body;
        std::int64_t announcedLength = -1;  // the Content-Length sent, -1 for none
    };
    Transfer fetch(const std::string& url, const std::string& agent, std::size_t limit,
                   const Receiver& onData) override;
    void cancel() override;
    // The addresses asked for so far.
    std::vector<std::string> requests() const;
    // Waits until a request for `url` has been made, or answered (at most a minute); returns
    // whether it was.
    bool waitUntilAsked(const std::string& url) const;
    bool waitForRequest(const std::string& url) const;

    std::map<std::string, Answer> answers;
    // A request to this address hangs until the network is cancelled, as a silent server does.
    std::string hangingUrl;
    // A request to this address waits until release(), then gets its answer: a slow server, for a
    // test that must act before the answer arrives.
    std::string heldUrl;
    void release();
    std::vector<std::string> asked;
    std::vector<std::string> agents;
    std::vector<std::size_t> limits;
    // The body bytes handed on before each transfer ended, by address.
    std::map<std::string, std::size_t> delivered;
    bool cancelled = false;

  private:
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::vector<std::string> answered_;
    bool released_ = false;
};

// Keeps the tasks posted to the user-interface thread until the test runs them.
class FakeUiThread final : public UiThread {
  public:
    void post(std::function<void()> task) override {
        {
            const std::lock_guard lock(lock_);
            tasks_.push_back(std::move(task));
        }
        posted_.notify_all();
    }
    // Runs the tasks posted so far, in order; returns how many ran.
    int runPosted();
    // Waits until a task is posted (at most a minute, for a thread that never posts), then runs
    // the posted tasks. Returns whether any ran.
    bool waitAndRun();

  private:
    std::mutex lock_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> tasks_;
};

class FakeProgramHost final : public ProgramHost {
  public:
    std::filesystem::path ownFile() const override { return own; }
    bool canReplaceOwnFile() const override { return replaceable; }
    bool start(const std::filesystem::path& file) override {
        started.push_back(file);
        return true;
    }
    std::string localAddress() const override { return address; }
    Size screenSize() const override { return screen; }
    void openUrl(const std::string& url) override { opened.push_back(url); }
    std::filesystem::path own;
    bool replaceable = true;
    std::vector<std::string> opened;
    std::vector<std::filesystem::path> started;
    std::string address = "192.168.1.20";
    Size screen{1920, 1080};
};

// A temporary folder removed with the object.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct FakePlatform {
    FakePlatform(int width = 600, int height = 600) : canvas(width, height) {
        host.own = folder.path() / "program" / "coilix";
    }

    TempFolder folder;
    FakeCanvas canvas;
    FakeWindow window;
    FakeTimers timers;
    Files files{folder.path()};
    FakeResources resources;
    FixedClock clock;
    ScriptedRandom random;
    CountingSound sound;
    FakeNetwork network;
    FakeUiThread ui;
    FakeProgramHost host;
    // Every online function is off until a test gives it an address.
    Online online{network, ui, host, OnlineAddresses{}, ""};
    Platform platform{canvas, window, timers, files, resources, clock, random, sound, online};
};

// The directory of the program's assets.
std::filesystem::path assetsFolder();

inline bool fire(Timer& timer) {
    return static_cast<FakeTimer&>(timer).fire();
}

}  // namespace coilix::fake
